#include "service/areas/accounts/Accounts.h"

#include "service/support/Secrets.h"

namespace service {
namespace {

constexpr std::size_t kIdBytes = 12;
constexpr std::size_t kTokenBytes = 32;
constexpr int kOneTimeTokenSeconds = 300;

/// Wrong passwords from one address for one name: a few are free, then each waits twice as long as the one before,
/// up to a few minutes. Other addresses, the owner's among them, are not held up.
constexpr std::int64_t kFreeTries = 4;
constexpr std::int64_t kFirstWaitSeconds = 15;
constexpr std::int64_t kMaxDoublings = 4;

/// Wrong passwords from one address across all names, and for one name across all addresses, before either waits;
/// those counts are forgotten after a quiet hour.
constexpr std::int64_t kFreeTriesPerAddress = 10;
constexpr std::int64_t kFreeTriesPerAccount = 10;
constexpr std::int64_t kTriesForgottenAfter = 3600;
/// A class makes its accounts in its first lesson; nobody needs more from one address.
constexpr std::int64_t kRegistrationsPerHour = 30;
constexpr std::int64_t kRegistrationWindow = 3600;

/// A token's time of last use is written again only after this long, so that reading does not mean writing.
constexpr std::int64_t kTokenUseGranularity = 3600;

User userFrom(const Row& row) {
    return {.id = row.text("id"),
            .username = row.text("username"),
            .role = row.text("role"),
            .firstName = row.text("first_name"),
            .lastName = row.text("last_name"),
            .displayName = row.text("display_name"),
            .contactEmail = row.text("contact_email"),
            .parentId = row.isNull("parent") ? std::nullopt : std::optional(row.text("parent"))};
}

std::optional<User> userIfAny(const std::optional<Row>& row) {
    return row ? std::optional(userFrom(*row)) : std::nullopt;
}

std::int64_t secondsToWaitAfter(std::int64_t failures, std::int64_t free = kFreeTries) {
    return failures <= free ? 0 : kFirstWaitSeconds << std::min(failures - free - 1, kMaxDoublings);
}

/// The row of a device's own count among those of the addresses: no address begins so.
std::string deviceKeyOf(std::string_view install) {
    return "install:" + std::string(install);
}

/// The hash that an unknown name is checked against, so that it answers in the time of a known one. Nothing matches
/// it: its password was random and is gone.
const std::string& hashOfNobody() {
    static const std::string hash = hashPassword(randomHex(16));
    return hash;
}

}

Json User::toJson() const {
    return Json::object({{"uid", id},
                         {"username", username},
                         {"fname", firstName},
                         {"lname", lastName},
                         {"dispname", displayName},
                         {"role", role},
                         {"canShare", true},
                         {"contactEmail", contactEmail},
                         {"hasParent", parentId.has_value()}});
}

std::optional<User> Accounts::add(User user, const std::optional<std::string>& password) {
    if (findByName(user.username)) return std::nullopt;
    std::string hash;
    if (password) m_store.outside([&] { hash = hashPassword(*password); });
    return _insert(std::move(user), hash);
}

std::optional<User> Accounts::_insert(User user, const std::string& hash) {
    if (user.id.empty()) user.id = randomHex(kIdBytes);
    if (user.displayName.empty()) user.displayName = user.username;
    const int added =
        m_store.db.run(R"(INSERT INTO users(id, username, password_hash, role, first_name, last_name, display_name,
                                            contact_email, parent) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)
                          ON CONFLICT DO NOTHING)",
                       user.id, user.username, hash, user.role, user.firstName, user.lastName, user.displayName,
                       user.contactEmail, user.parentId);
    if (added == 0) return std::nullopt;  // taken meanwhile
    return user;
}

void Accounts::remove(const User& user) {
    m_store.forget(user.ownerKey());
    m_store.db.run("DELETE FROM users WHERE id = ?", user.id);
}

std::optional<User> Accounts::findById(std::string_view id) {
    return userIfAny(m_store.db.one("SELECT * FROM users WHERE id = ?", id));
}

std::optional<User> Accounts::findByName(std::string_view username) {
    return userIfAny(m_store.db.one("SELECT * FROM users WHERE username = ?", username));
}

std::vector<User> Accounts::childrenOf(const User& parent) {
    std::vector<User> children;
    std::ranges::transform(m_store.db.all("SELECT * FROM users WHERE parent = ? ORDER BY username", parent.id),
                           back_inserter(children), userFrom);
    return children;
}

Accounts::Attempt Accounts::registerFrom(User user, const std::string& password, std::string_view client) {
    // The accounts that the address has made in the hour since its first one.
    const auto made = [&] {
        return m_store.db.number("SELECT made FROM registrations WHERE client = ? AND since > ?", client,
                                 m_store.now() - kRegistrationWindow);
    };
    if (made() >= kRegistrationsPerHour) return {std::nullopt, Refusal::TooManyAccounts};
    if (findByName(user.username)) return {std::nullopt, Refusal::NameTaken};
    std::string hash;
    m_store.outside([&] { hash = hashPassword(password, client); });
    // Registrations from one address at once meet in its one row, so that each is counted before the next.
    const std::int64_t before = made();
    if (before >= kRegistrationsPerHour) return {std::nullopt, Refusal::TooManyAccounts};
    const std::optional<User> added = _insert(std::move(user), hash);
    if (!added) return {std::nullopt, Refusal::NameTaken};
    m_store.db.run(R"(INSERT INTO registrations(client, made, since) VALUES (?, ?, ?)
                      ON CONFLICT(client) DO UPDATE SET made = excluded.made,
                          since = CASE WHEN excluded.made = 1 THEN excluded.since ELSE registrations.since END)",
                   client, before + 1, m_store.now());
    return {added};
}

Accounts::Attempt Accounts::checkPassword(std::string_view username, const std::string& password,
                                          std::string_view client, std::string_view install) {
    const auto row = m_store.db.one("SELECT * FROM users WHERE username = ?", username);
    const std::string id = row ? row->text("id") : std::string();
    const bool knownDevice =
        row && !install.empty() &&
        m_store.db.one(R"(SELECT 1 FROM sign_in_devices WHERE "user" = ? AND install = ?)", id, install);
    const std::string_view device = knownDevice ? install : std::string_view();
    if (_mustWait(id, client, device)) return {std::nullopt, Refusal::TooManyTries};

    const std::string hash = row ? row->text("password_hash") : std::string();
    bool right = false;
    m_store.outside([&] {
        // A name that is unknown, or has no password, costs a hash all the same.
        const bool matches = passwordMatches(password, hash.empty() ? hashOfNobody() : hash, client);
        right = matches && !hash.empty();
    });

    // Other tries may have been counted meanwhile, and the password changed. Tries that came at once were all
    // let through to their hashes; only those that come before the count says wait are taken.
    right = right && m_store.db.number("SELECT count(*) FROM users WHERE id = ? AND password_hash = ?", id, hash) == 1;
    if (_mustWait(id, client, device)) {
        if (!right) _countFailure(id, client, device);
        return {std::nullopt, Refusal::TooManyTries};
    }
    if (right) {
        m_store.db.run(R"(DELETE FROM sign_in_tries WHERE "user" = ? AND client = ?)", id, client);
        return {userFrom(*row)};
    }
    _countFailure(id, client, device);
    return {std::nullopt, Refusal::WrongPassword};
}

bool Accounts::_mustWait(const std::string& user, std::string_view client, std::string_view device) {
    const std::int64_t now = m_store.now();
    if (!user.empty() && m_store.db.number(R"(SELECT waits_until FROM sign_in_tries WHERE "user" = ? AND client = ?)",
                                           user, client) > now) {
        return true;
    }
    const auto waits = [&](std::string_view key) {
        return m_store.db.number("SELECT waits_until FROM sign_in_addresses WHERE client = ?", key) > now;
    };
    // The owner's own device is not held up by what others try, from here or elsewhere; but a device that many
    // children signed in on, as a class's tablet, guesses over their names only as fast as any address does.
    if (!device.empty()) return waits(deviceKeyOf(device));
    if (waits(client)) return true;
    return !user.empty() &&
           m_store.db.number(R"(SELECT waits_until FROM sign_in_accounts WHERE "user" = ?)", user) > now;
}

void Accounts::_countFailure(const std::string& user, std::string_view client, std::string_view device) {
    const std::int64_t now = m_store.now();
    const std::int64_t forgotten = now - kTriesForgottenAfter;
    if (!user.empty()) {
        const std::int64_t failures =
            m_store.db.number(R"(SELECT failures FROM sign_in_tries WHERE "user" = ? AND client = ?)", user, client) +
            1;
        m_store.db.run(R"(INSERT INTO sign_in_tries("user", client, failures, waits_until) VALUES (?, ?, ?, ?)
                          ON CONFLICT("user", client) DO UPDATE SET failures = excluded.failures,
                                                                    waits_until = excluded.waits_until)",
                       user, client, failures, now + secondsToWaitAfter(failures));
        const std::int64_t ofAccount =
            m_store.db.number(
                R"(SELECT CASE WHEN last_failure > ? THEN failures ELSE 0 END FROM sign_in_accounts WHERE "user" = ?)",
                forgotten, user) +
            1;
        m_store.db.run(R"(INSERT INTO sign_in_accounts("user", failures, waits_until, last_failure) VALUES (?, ?, ?, ?)
                          ON CONFLICT("user") DO UPDATE SET failures = excluded.failures,
                              waits_until = excluded.waits_until, last_failure = excluded.last_failure)",
                       user, ofAccount, now + secondsToWaitAfter(ofAccount, kFreeTriesPerAccount), now);
    }
    _countFailureOf(std::string(client), now);
    if (!device.empty()) _countFailureOf(deviceKeyOf(device), now);
}

/// One more wrong password for an address, or for a device wherever it is, over any names.
void Accounts::_countFailureOf(const std::string& key, std::int64_t now) {
    const std::int64_t forgotten = now - kTriesForgottenAfter;
    const std::int64_t failures =
        m_store.db.number(
            "SELECT CASE WHEN last_failure > ? THEN failures ELSE 0 END FROM sign_in_addresses WHERE client = ?",
            forgotten, key) +
        1;
    m_store.db.run(R"(INSERT INTO sign_in_addresses(client, failures, waits_until, last_failure) VALUES (?, ?, ?, ?)
                      ON CONFLICT(client) DO UPDATE SET failures = excluded.failures,
                          waits_until = excluded.waits_until, last_failure = excluded.last_failure)",
                   key, failures, now + secondsToWaitAfter(failures, kFreeTriesPerAddress), now);
}

bool Accounts::unlock(const User& user) {
    const int tries = m_store.db.run(R"(DELETE FROM sign_in_tries WHERE "user" = ?)", user.id);
    const int devices = m_store.db.run(
        R"(DELETE FROM sign_in_addresses WHERE client IN (SELECT 'install:' || install FROM sign_in_devices
                                                          WHERE "user" = ?))",
        user.id);
    return m_store.db.run(R"(DELETE FROM sign_in_accounts WHERE "user" = ?)", user.id) + tries + devices > 0;
}

Json Accounts::signIn(const User& user, std::string_view install) {
    const std::string token = randomHex(kTokenBytes);
    // Signing in again ends the user's earlier token on that installation, and the tokens of anybody that went unused
    // too long end with it. Those of the user's other devices stay.
    m_store.db.run(R"(DELETE FROM sign_ins WHERE ("user" = ? AND install = ?) OR last_used <= ?)", user.id, install,
                   _oldestUse());
    m_store.db.run(R"(INSERT INTO sign_ins(token_digest, "user", install, last_used) VALUES (?, ?, ?, ?))",
                   digestOf(token), user.id, install, m_store.now());
    if (!install.empty()) {
        m_store.db.run(R"(INSERT INTO sign_in_devices("user", install, last_used) VALUES (?, ?, ?)
                          ON CONFLICT("user", install) DO UPDATE SET last_used = excluded.last_used)",
                       user.id, install, m_store.now());
    }
    return user.toJson().add("token", token).add("status", true);
}

void Accounts::signOut(const Request& request) {
    if (const std::string token = request.token(); !token.empty()) {
        m_store.db.run("DELETE FROM sign_ins WHERE token_digest = ?", digestOf(token));
    }
}

std::optional<User> Accounts::caller(const Request& request) {
    const std::string token = request.token();
    if (token.empty()) return std::nullopt;
    const std::string digest = digestOf(token);
    const auto row = m_store.db.one(
        R"(SELECT users.*, last_used FROM sign_ins JOIN users ON "user" = id WHERE token_digest = ?)", digest);
    if (!row || row->integer("last_used") <= _oldestUse())
        throw ApiError(Status::Unauthorized, "Please sign in again.");
    if (const std::int64_t now = m_store.now(); now - row->integer("last_used") >= kTokenUseGranularity) {
        m_store.db.run("UPDATE sign_ins SET last_used = ? WHERE token_digest = ?", now, digest);
    }
    return userFrom(*row);
}

std::int64_t Accounts::_oldestUse() const {
    return m_store.now() - m_store.options.tokenIdleTime.count();
}

User Accounts::requireCaller(const Request& request) {
    if (std::optional<User> user = caller(request)) return *user;
    throw ApiError(Status::Unauthorized, "Please sign in first.");
}

std::string Accounts::issueOneTimeToken(const User& user) {
    std::string token = randomHex(kTokenBytes);
    m_store.db.run("INSERT INTO one_time_tokens VALUES (?, ?, ?)", digestOf(token), user.id,
                   m_store.now() + kOneTimeTokenSeconds);
    return token;
}

std::optional<User> Accounts::redeemOneTimeToken(std::string_view token) {
    m_store.db.run("DELETE FROM one_time_tokens WHERE expires < ?", m_store.now());
    const auto row =
        m_store.db.one(R"(DELETE FROM one_time_tokens WHERE token_digest = ? RETURNING "user")", digestOf(token));
    return row ? findById(row->text("user")) : std::nullopt;
}

}
