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

std::int64_t secondsToWaitAfter(std::int64_t failures) {
    return failures <= kFreeTries ? 0 : kFirstWaitSeconds << std::min(failures - kFreeTries - 1, kMaxDoublings);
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
    if (user.id.empty()) user.id = randomHex(kIdBytes);
    if (user.displayName.empty()) user.displayName = user.username;
    std::string hash;
    if (password) m_store.outside([&] { hash = hashPassword(*password); });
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

Accounts::Attempt Accounts::checkPassword(std::string_view username, const std::string& password,
                                          std::string_view client) {
    const auto row = m_store.db.one("SELECT * FROM users WHERE username = ?", username);
    if (!row) return {std::nullopt, Refusal::WrongPassword};
    const std::string id = row->text("id");
    const auto triesNow = [&] {
        return m_store.db.one(R"(SELECT failures, waits_until FROM sign_in_tries WHERE "user" = ? AND client = ?)", id,
                              client);
    };
    if (const auto tries = triesNow(); tries && tries->integer("waits_until") > m_store.now()) {
        return {std::nullopt, Refusal::TooManyTries};
    }

    const std::string hash = row->text("password_hash");
    bool right = false;
    m_store.outside([&] { right = passwordMatches(password, hash); });

    // Other tries may have been counted meanwhile, and the password changed.
    right = right && m_store.db.number("SELECT count(*) FROM users WHERE id = ? AND password_hash = ?", id, hash) == 1;
    if (right) {
        m_store.db.run(R"(DELETE FROM sign_in_tries WHERE "user" = ? AND client = ?)", id, client);
        return {userFrom(*row)};
    }
    const auto tries = triesNow();
    const std::int64_t failures = (tries ? tries->integer("failures") : 0) + 1;
    m_store.db.run(R"(INSERT INTO sign_in_tries("user", client, failures, waits_until) VALUES (?, ?, ?, ?)
                      ON CONFLICT("user", client) DO UPDATE SET failures = excluded.failures,
                                                                waits_until = excluded.waits_until)",
                   id, client, failures, m_store.now() + secondsToWaitAfter(failures));
    return {std::nullopt, Refusal::WrongPassword};
}

bool Accounts::unlock(const User& user) {
    return m_store.db.run(R"(DELETE FROM sign_in_tries WHERE "user" = ?)", user.id) > 0;
}

Json Accounts::signIn(const User& user, std::string_view install) {
    const std::string token = randomHex(kTokenBytes);
    // Signing in again ends the user's earlier token on that installation, and the tokens of anybody that went unused
    // too long end with it. Those of the user's other devices stay.
    m_store.db.run(R"(DELETE FROM sign_ins WHERE ("user" = ? AND install = ?) OR last_used <= ?)", user.id, install,
                   _oldestUse());
    m_store.db.run(R"(INSERT INTO sign_ins(token_digest, "user", install, last_used) VALUES (?, ?, ?, ?))",
                   digestOf(token), user.id, install, m_store.now());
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
