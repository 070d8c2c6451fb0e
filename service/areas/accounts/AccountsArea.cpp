// What the app asks about the user who is signed in.

#include "service/areas/accounts/Accounts.h"

#include <ostream>

namespace service {
namespace {

// Answers the app's requests about the signed-in user, the accounts of that user's children, and
// the start and end of a sign-in, and adds a command that lifts the wait after wrong passwords.
// Most handlers build a short-lived Accounts over the Store, ask it for the caller and turn the
// result into a Reply, so what they share lives in the database. One-time tokens run in two
// directions: login issues one for the caller, and mobileLogin redeems one for a user's record.
// accountsArea ties the handlers, their tables and the command together as one Area.
constexpr int kStillHasChildren = 1;

// A request without a recognised user is no error here: the reply is still ok, and the missing
// "user" field is what tells the two cases apart. Handlers that cannot work without a user call
// requireCaller instead.
Reply getUser(const Request& request, Store& store) {
    const std::optional<User> user = Accounts(store).caller(request);
    return user ? Reply::ok({{"user", user->toJson()}}) : Reply::ok();
}

// Lists the accounts whose parent is the caller. A caller without children gets an empty "list",
// not a missing one.
Reply getRelated(const Request& request, Store& store) {
    Accounts accounts(store);
    Json list = Json::array();
    for (const User& child : accounts.childrenOf(accounts.requireCaller(request))) list.push(child.toJson());
    return Reply::ok({{"list", list}});
}

// Works in two stages: without the "delete" flag it reports whether the account could be deleted
// and changes nothing; with the flag it deletes. The check for children runs in both, so a parent
// is refused before anything is removed. The parent column has no cascade, unlike the sign-in
// tables, so children do not go along with their parent.
Reply deleteAccount(const Request& request, Store& store) {
    Accounts accounts(store);
    const User user = accounts.requireCaller(request);
    if (!accounts.childrenOf(user).empty()) {
        return Reply::refusal(kStillHasChildren, "Not yet", "Please delete your children's accounts first.");
    }
    if (request.flag("delete")) accounts.remove(user);
    return Reply::ok();
}

/// Exchanges the one-time token that ends the sign-in page for the user's record.
Reply mobileLogin(const Request& request, Store& store) {
    Accounts accounts(store);
    // An empty result means that the token names nobody who can be signed in, and becomes
    // Unauthorized before signIn is reached.
    const std::optional<User> user = accounts.redeemOneTimeToken(request.required("token"));
    if (!user) throw ApiError(Status::Unauthorized, "Please sign in again.");
    return Reply::json(accounts.signIn(*user, request.text("id")));
}

/// With "c=otu": a one-time token, by which a web page opened in the browser is signed in as the caller.
Reply login(const Request& request, Store& store) {
    // The kind is checked before the caller, so a wrong "c" is a bad request whoever sends it.
    if (request.text("c") != "otu") throw ApiError(Status::BadRequest, "Unknown kind of sign-in.");
    Accounts accounts(store);
    const User user = accounts.requireCaller(request);
    return Reply::ok({{"otu_token", accounts.issueOneTimeToken(user)}});
}

/// Ends the caller's token; the app forgets it by itself.
Reply logout(const Request& request, Store& store) {
    Accounts(store).signOut(request);
    return Reply::ok();
}

// Takes exactly one argument, the user name. The flag that Accounts::unlock returns picks the
// message, so a user with nothing to forget is reported as such and not as an error.
void unlock(Store& store, std::span<const std::string> arguments, std::ostream& out) {
    if (arguments.size() != 1) throw ApiError(Status::BadRequest, "unlock USER");
    Accounts accounts(store);
    const std::optional<User> user = accounts.findByName(arguments[0]);
    if (!user) throw ApiError(Status::NotFound, "There is no user " + arguments[0] + ".");
    const bool waited = accounts.unlock(*user);
    out << user->username << (waited ? " may try to sign in again at once.\n" : " had no wrong tries to forget.\n");
}

/// This service looks no addresses up, so the device's own region decides.
Reply getGeolocation(const Request&, Store&) {
    return Reply::ok({{"region", ""}});
}

// Without a user the && stops before the query, so user->id is not read from an empty optional and
// the answer is false. With one, a stored has_scheduled of 0, the column's default, gives false
// and 1 gives true.
Reply getSchedulingStatus(const Request& request, Store& store) {
    const std::optional<User> user = Accounts(store).caller(request);
    return Reply::ok(
        {{"hasScheduled", user && store.db.number("SELECT has_scheduled FROM users WHERE id = ?", user->id)}});
}

}

// Route handlers and the command are plain functions that are given the Store at each call, so the
// Area itself holds no state.
Area accountsArea() {
    // The order of the migrations matters, as each builds on the tables before it: the second
    // drops the failures and waits_until columns that the first created and counts tries for each
    // pair of user and client instead. It also sets last_used to the present, or existing sign-ins
    // would look unused since time 0. User names are unique without regard to ASCII case: "Anna"
    // and "anna" cannot both exist.
    return {
        .name = "accounts",
        .migrations = {R"(
            CREATE TABLE users(
                id TEXT PRIMARY KEY,
                username TEXT NOT NULL UNIQUE COLLATE NOCASE,
                password_hash TEXT NOT NULL,
                role TEXT NOT NULL,
                first_name TEXT NOT NULL,
                last_name TEXT NOT NULL,
                display_name TEXT NOT NULL,
                contact_email TEXT NOT NULL,
                parent TEXT REFERENCES users,
                has_scheduled INTEGER NOT NULL DEFAULT 0,
                failures INTEGER NOT NULL DEFAULT 0,
                waits_until INTEGER NOT NULL DEFAULT 0);
            CREATE INDEX users_by_parent ON users(parent);
            CREATE TABLE sign_ins(token_digest TEXT PRIMARY KEY, "user" TEXT NOT NULL REFERENCES users ON DELETE CASCADE);
            CREATE TABLE one_time_tokens(
                token_digest TEXT PRIMARY KEY,
                "user" TEXT NOT NULL REFERENCES users ON DELETE CASCADE,
                expires INTEGER NOT NULL))",
                       R"(
            ALTER TABLE users DROP COLUMN failures;
            ALTER TABLE users DROP COLUMN waits_until;
            CREATE TABLE sign_in_tries(
                "user" TEXT NOT NULL REFERENCES users ON DELETE CASCADE,
                client TEXT NOT NULL,
                failures INTEGER NOT NULL,
                waits_until INTEGER NOT NULL,
                PRIMARY KEY("user", client));
            ALTER TABLE sign_ins ADD COLUMN install TEXT NOT NULL DEFAULT '';
            ALTER TABLE sign_ins ADD COLUMN last_used INTEGER NOT NULL DEFAULT 0;
            UPDATE sign_ins SET last_used = unixepoch();
            CREATE INDEX sign_ins_by_user ON sign_ins("user", install);
            CREATE INDEX sign_ins_by_use ON sign_ins(last_used))",
                       // Guessing is counted for an address across all names, for a name across all addresses, and
                       // the devices that signed in once are known; registrations are counted for their address.
                       R"(
            CREATE TABLE sign_in_addresses(
                client TEXT PRIMARY KEY,
                failures INTEGER NOT NULL,
                waits_until INTEGER NOT NULL,
                last_failure INTEGER NOT NULL);
            CREATE TABLE sign_in_accounts(
                "user" TEXT PRIMARY KEY REFERENCES users ON DELETE CASCADE,
                failures INTEGER NOT NULL,
                waits_until INTEGER NOT NULL,
                last_failure INTEGER NOT NULL);
            CREATE TABLE sign_in_devices(
                "user" TEXT NOT NULL REFERENCES users ON DELETE CASCADE,
                install TEXT NOT NULL,
                last_used INTEGER NOT NULL,
                PRIMARY KEY("user", install));
            CREATE TABLE registrations(client TEXT PRIMARY KEY, made INTEGER NOT NULL, since INTEGER NOT NULL))"},
        .routes =
            {
                {Method::Post, "/app/getuser", getUser},
                {Method::Post, "/app/getrelated", getRelated},
                {Method::Post, "/app/deleteaccount", deleteAccount},
                {Method::Post, "/app/login", login},
                {Method::Post, "/app/logout", logout},
                {Method::Post, "/auth/mobilelogin", mobileLogin},
                {Method::Get, "/app/getgeolocation", getGeolocation},
                {Method::Get, "/app/scheduling/getzdkschedulingstatus", getSchedulingStatus},
            },
        .commands = {{"unlock",
                      "USER: forgets the user's wrong passwords, so that nobody has to wait to sign in as them",
                      unlock}},
    };
}

}
