// A short cut past the sign-in page.

#include "data/account/UserItem.h"
#include "desktop/driver/Driver.h"
#include "platform/CppUtil.h"
#include "service/Service.h"
#include "service/areas/Classrooms.h"
#include "service/areas/accounts/Accounts.h"

namespace desktop {
namespace {

void signIn(Call& call) {
    service::Service* service = call.driver.getApp().getNetwork().getOwnService();
    if (!service) throw AutomationError("the app runs no service of its own");

    service::User user{.username = call.args[0]};
    if (call.args.size() > 1) user.role = call.args[1];
    service->store().transaction([&] {
        service::Accounts accounts(service->store());
        accounts.add(user, std::nullopt);
        const service::User known = *accounts.findByName(user.username);
        data::UserItem::create(false)->update(accounts.signIn(known, data::CppUtil::getGUID()).text(), "status");
    });
}

/// Every token of the service was last used that many days earlier, as if its device had been put away so long.
void ageTokens(Call& call) {
    service::Service* service = call.driver.getApp().getNetwork().getOwnService();
    if (!service) throw AutomationError("the app runs no service of its own");
    constexpr std::int64_t kSecondsADay = 86'400;
    service->store().transaction([&] {
        service->store().db.run("UPDATE sign_ins SET last_used = last_used - ?", call.count(0) * kSecondsADay);
    });
}

/// Signs in on the open page as if the user had filled it in: the page ends in a one-time token for the user.
void signInOnPage(Call& call) {
    service::Service* service = call.driver.getApp().getNetwork().getOwnService();
    if (!service) throw AutomationError("the app runs no service of its own");
    ScriptedDialogs& dialogs = call.driver.getDialogs();
    call.robot.waitUntil([&] { return dialogs.isPageOpen(); }, "a web page");

    std::string token;
    service->store().transaction([&] {
        service::Accounts accounts(service->store());
        accounts.add({.username = call.args[0]}, std::nullopt);
        token = accounts.issueOneTimeToken(*accounts.findByName(call.args[0]));
    });
    dialogs.navigate("https://" + dialogs.getPage().serviceHost + "/app/signinreg_token?token=" + token);
}

/// As a teacher would outside the app: the user, registered if need be, joins a class of the service.
void joinClass(Call& call) {
    service::Service* service = call.driver.getApp().getNetwork().getOwnService();
    if (!service) throw AutomationError("the app runs no service of its own");
    service->store().transaction([&] {
        service::Accounts accounts(service->store());
        accounts.add({.username = call.args[0]}, std::nullopt);
        service::joinClassroom(service->store(), *accounts.findByName(call.args[0]), call.args[1],
                               call.args.size() > 2 ? call.args[2] : std::string());
    });
}

const Commands kCommands{
    {"sign-in NAME [ROLE]", "stores this user as signed in, registering them if need be; no screen is told", signIn},
    {"page-sign-in NAME", "signs in on the open web page as this user, registering them if need be", signInOnPage},
    {"service-age-tokens DAYS", "every token of the service was last used DAYS days earlier than it was", ageTokens},
    {"join-class NAME CLASS [TEACHER]", "puts this user, registering them if need be, into a class of the service",
     joinClass},
};

}
}
