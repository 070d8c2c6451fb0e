/*
 * Registers a user in the service's store and signs the app in as them, within a single
 * withStore() call.
 */
#include "tests/data/support/SignIn.h"

#include "data/account/UserItem.h"

namespace test {

service::User signIn(TestService& server, const service::User& user) {
    return server.withStore([&](service::Store& store) {
        service::Accounts accounts(store);
        // The result is not used: for a new or a known name, the lookup below gives the stored
        // user.
        accounts.add(user, std::nullopt);
        const service::User registered = accounts.findByName(user.username).value();
        data::UserItem::create(false)->update(accounts.signIn(registered).text(), "status");
        return registered;
    });
}

}
