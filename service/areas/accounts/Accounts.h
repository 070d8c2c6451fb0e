#pragma once

#include <optional>
#include <string>

#include "service/Area.h"
#include "service/support/Json.h"

namespace service {

struct User {
    static constexpr std::string_view kStudent = "student";
    static constexpr std::string_view kParent = "parent";
    static constexpr std::string_view kTeacher = "teacher";

    /// Random, and public: lists of published things show it.
    std::string id{};
    std::string username;
    std::string role{kStudent};
    std::string firstName{};
    std::string lastName{};
    std::string displayName{};
    std::string contactEmail{};
    std::optional<std::string> parentId{};

    /// As `ownerOf` gives it.
    std::string ownerKey() const { return "user:" + id; }
    /// The record that the app reads.
    Json toJson() const;
};

/// The users, their passwords (as Argon2id hashes) and their tokens (as digests).
class Accounts {
public:
    enum class Refusal { None, WrongPassword, TooManyTries, NameTaken, TooManyAccounts };
    struct Attempt {
        std::optional<User> user;
        Refusal refusal = Refusal::None;
    };

    explicit Accounts(Store& store) : m_store(store) {}

    /// Nothing when the name is taken, in any letter case. Without a password nobody can sign in as this user.
    std::optional<User> add(User user, const std::optional<std::string>& password);
    /// `add` for somebody who registers from an address, which makes only so many accounts an hour.
    Attempt registerFrom(User user, const std::string& password, std::string_view client);
    /// Deletes the user and all that any area keeps for them.
    void remove(const User& user);

    std::optional<User> findById(std::string_view id);
    std::optional<User> findByName(std::string_view username);
    std::vector<User> childrenOf(const User& parent);

    /// After a few wrong passwords from one client address, that address waits, longer each time; others do not.
    /// Wrong passwords are counted for the address across all names too, and for the name across all addresses,
    /// where only the installations on which the user has signed in before go on at once (`install`). An unknown
    /// name takes as long as a known one. Answer a refusal without throwing, or the count is rolled back.
    Attempt checkPassword(std::string_view username, const std::string& password, std::string_view client,
                          std::string_view install = {});
    /// Lets every address try again at once. False when none had to wait or had failed.
    bool unlock(const User& user);

    /// The reply of a completed sign-in on an installation, with a new token. The user's earlier token on the same
    /// installation ends.
    Json signIn(const User& user, std::string_view install = {});
    /// Ends the token that the request carries, if any.
    void signOut(const Request& request);
    /// Who calls; nothing when signed out. A token that is not, or no longer, good ends the request: one ends when
    /// its user signs in again on the same installation or out, and when it goes unused for the options' idle time.
    std::optional<User> caller(const Request& request);
    /// As `caller`, but being signed out ends the request too.
    User requireCaller(const Request& request);

    /// A token that can pass through an address: it works once, and only for a few minutes.
    std::string issueOneTimeToken(const User& user);
    std::optional<User> redeemOneTimeToken(std::string_view token);

private:
    /// A token last used at this time or before has ended.
    std::int64_t _oldestUse() const;
    /// Whether tries for this user (empty for an unknown name) from this address must wait now.
    /// `device` is the installation when its user has signed in on it before, and empty otherwise.
    bool _mustWait(const std::string& user, std::string_view client, std::string_view device);
    void _countFailure(const std::string& user, std::string_view client, std::string_view device);
    void _countFailureOf(const std::string& key, std::int64_t now);
    /// Nothing when the name was taken meanwhile.
    std::optional<User> _insert(User user, const std::string& hash);

    Store& m_store;
};

}
