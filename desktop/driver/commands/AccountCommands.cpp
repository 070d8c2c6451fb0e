// A short cut past the sign-in page.

#include "data/account/UserItem.h"
#include "desktop/driver/Driver.h"
#include "service/Service.h"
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

const Commands kCommands{
    {"sign-in NAME [ROLE]", "stores this user as signed in, registering them if need be; no screen is told", signIn},
};

}
}
