// The e-mail addresses that grown-ups leave in the app.

#include "service/Area.h"

#include <algorithm>

namespace service {
namespace {

constexpr std::size_t kMaxAddressBytes = 254;

bool looksLikeEmail(std::string_view address) {
    const auto at = address.find('@');
    const auto dot = address.rfind('.');
    return address.size() <= kMaxAddressBytes && std::ranges::count(address, '@') == 1 && at > 0 &&
           dot != std::string_view::npos && dot > at + 1 && dot + 1 < address.size() &&
           std::ranges::none_of(address, [](unsigned char c) { return c <= ' '; });
}

Reply registerEmail(const Request& request, Store& store) {
    const std::string address = request.required("email");
    if (!looksLikeEmail(address)) throw ApiError(Status::BadRequest, "That is not an e-mail address.");
    // The key ignores the case of ASCII letters, so an address that comes again in other capitals
    // adds no row. The first installation and time stay, and the caller hears the same success.
    store.db.run("INSERT INTO newsletter(email, install_id) VALUES (?, ?) ON CONFLICT DO NOTHING", address,
                 request.installId());
    return Reply::ok();
}

}

Area newsletterArea() {
    return {
        .name = "newsletter",
        .migrations = {R"(
            CREATE TABLE newsletter(
                email TEXT PRIMARY KEY COLLATE NOCASE,
                install_id TEXT NOT NULL,
                registered INTEGER NOT NULL DEFAULT (unixepoch())))"},
        .routes = {{Method::Post, "/app/registeremail", registerEmail}},
    };
}

}
