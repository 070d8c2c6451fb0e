#include "service/areas/accounts/Accounts.h"

#include "service/support/Secrets.h"

namespace service {
namespace {

constexpr std::size_t kIdBytes = 12;
constexpr std::size_t kTokenBytes = 32;
constexpr int kOneTimeTokenSeconds = 300;

constexpr std::int64_t kFreeTries = 4;
constexpr std::int64_t kFirstWaitSeconds = 15;
constexpr std::int64_t kMaxDoublings = 6;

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

Accounts::Attempt Accounts::checkPassword(std::string_view username, const std::string& password) {
    const auto row =
        m_store.db.one("SELECT *, waits_until > unixepoch() AS waits FROM users WHERE username = ?", username);
    if (!row) return {std::nullopt, Refusal::WrongPassword};
    if (row->flag("waits")) return {std::nullopt, Refusal::TooManyTries};

    const std::string hash = row->text("password_hash");
    bool right = false;
    m_store.outside([&] { right = passwordMatches(password, hash); });

    // Other tries may have been counted meanwhile, and the password changed.
    const auto now = m_store.db.one("SELECT failures, password_hash FROM users WHERE id = ?", row->text("id"));
    if (!now) return {std::nullopt, Refusal::WrongPassword};
    right = right && now->text("password_hash") == hash;
    const std::int64_t failures = right ? 0 : now->integer("failures") + 1;
    if (failures != now->integer("failures")) {
        m_store.db.run("UPDATE users SET failures = ?, waits_until = unixepoch() + ? WHERE id = ?", failures,
                       secondsToWaitAfter(failures), row->text("id"));
    }
    if (!right) return {std::nullopt, Refusal::WrongPassword};
    return {userFrom(*row)};
}

Json Accounts::signIn(const User& user) {
    const std::string token = randomHex(kTokenBytes);
    m_store.db.run(R"(INSERT INTO sign_ins(token_digest, "user") VALUES (?, ?))", digestOf(token), user.id);
    return user.toJson().add("token", token).add("status", true);
}

std::optional<User> Accounts::caller(const Request& request) {
    const std::string token = request.token();
    if (token.empty()) return std::nullopt;
    const auto row = m_store.db.one(R"(SELECT users.* FROM sign_ins JOIN users ON "user" = id WHERE token_digest = ?)",
                                    digestOf(token));
    if (!row) throw ApiError(Status::Unauthorized, "Please sign in again.");
    return userFrom(*row);
}

User Accounts::requireCaller(const Request& request) {
    if (std::optional<User> user = caller(request)) return *user;
    throw ApiError(Status::Unauthorized, "Please sign in first.");
}

std::string Accounts::issueOneTimeToken(const User& user) {
    std::string token = randomHex(kTokenBytes);
    m_store.db.run("INSERT INTO one_time_tokens VALUES (?, ?, unixepoch() + ?)", digestOf(token), user.id,
                   kOneTimeTokenSeconds);
    return token;
}

std::optional<User> Accounts::redeemOneTimeToken(std::string_view token) {
    m_store.db.run("DELETE FROM one_time_tokens WHERE expires < unixepoch()");
    const auto row =
        m_store.db.one(R"(DELETE FROM one_time_tokens WHERE token_digest = ? RETURNING "user")", digestOf(token));
    return row ? findById(row->text("user")) : std::nullopt;
}

}
