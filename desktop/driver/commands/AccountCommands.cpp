// A short cut past the sign-in page.

#include "data/account/UserItem.h"
#include "desktop/driver/Driver.h"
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
        data::UserItem::create(false)->update(accounts.signIn(*accounts.findByName(user.username)).text(), "status");
    });
}

/// The user signs in on another device, which ends the token that this one holds.
void signInElsewhere(Call& call) {
    service::Service* service = call.driver.getApp().getNetwork().getOwnService();
    if (!service) throw AutomationError("the app runs no service of its own");
    service->store().transaction([&] {
        service::Accounts accounts(service->store());
        const std::optional<service::User> user = accounts.findByName(call.args[0]);
        if (!user) throw AutomationError("the service has no user " + call.args[0]);
        accounts.signIn(*user);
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
    {"sign-in-elsewhere NAME", "this user signs in on another device, which ends the token of this one",
     signInElsewhere},
    {"join-class NAME CLASS [TEACHER]", "puts this user, registering them if need be, into a class of the service",
     joinClass},
};

}
}
