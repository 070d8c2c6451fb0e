/*
 * The "install:" that ownerOf puts before a signed-out caller's installation is what roomOf tests
 * to put the client's address in its place.
 */
#include "service/areas/Owner.h"

#include "service/areas/accounts/Accounts.h"

namespace service {

std::string ownerOf(const Request& request, Store& store) {
    const std::optional<User> user = Accounts(store).caller(request);
    return user ? user->ownerKey() : "install:" + request.installId();
}

std::string roomOf(const Request& request, const std::string& owner) {
    return owner.starts_with("install:") ? "address:" + request.clientAddress() : owner;
}

}
