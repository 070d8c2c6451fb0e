#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/net/HttpPackets.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Callback.h"
#include "util/json/JsonFwd.h"

namespace data {

class JsonReply;

/// An account: the one signed in, which lives in the "user." preferences, or one of a parent's children.
class UserItem : public engine::Object {
public:
    static UserItem* create(bool fromPrefs) { return engine::create<UserItem>(fromPrefs); }
    bool init(bool fromPrefs);

    // The stored account.
    static bool staticIsSignedIn() { return !staticUserToken().empty(); }
    static bool staticIsTeacher() { return isRole("teacher"); }
    static bool staticIsParent() { return isRole("parent"); }
    static bool isRole(std::string_view role);
    /// Never log it.
    static std::string staticUserToken();
    static std::string staticUsername();
    static std::string staticDisplayName();

    /// Refreshes the stored account from the service. Silent when that fails.
    static void syncAddDataIfNecessary() { sharedInstanceForMigration()->syncAddData(); }
    static UserItem* sharedInstanceForMigration();

    /// Forgets the account with its children, rights and messages, and cancels all requests.
    /// `command::LogoutCommand` does the whole of signing out.
    static void logout();
    static void removeChildren();

    const std::string& getUsername() const { return m_sUsername; }
    const std::string& getDisplayName() const { return m_sDisplayName; }
    const std::string& getFirstName() const { return m_sFirstName; }
    const std::string& getUserID() const { return m_sUserId; }
    const std::string& getRole() const { return m_sRole; }
    const std::string& getContactEmail() const { return m_sContactEmail; }
    bool hasParent() const { return m_bHasParent; }
    bool isSignedIn() const { return !m_sToken.empty(); }
    bool canShare() const { return isSignedIn() && m_bCanShare; }
    bool isSameUserAs(const UserItem* other) const { return other && m_sUsername == other->m_sUsername; }

    /// Reads a child's record. Stores nothing.
    void deserialize(const util::JsonValue& record);
    /// Reads a sign-in reply whose member `successKey` is true. Stores nothing.
    bool deserialize(std::string_view reply, std::string_view successKey);
    /// Takes over the members that the record has, and stores them.
    void update(const util::JsonValue& record);
    bool update(std::string_view reply, std::string_view successKey);

    HttpQueueResult syncAddData();

    /// `childrenSynced` gets this user, or null when `syncChildren` failed.
    void setTarget(engine::Callback<UserItem*> childrenSynced) { m_childrenSynced = std::move(childrenSynced); }
    void syncChildren();
    const std::vector<engine::Ref<UserItem>>& getChildren() const { return m_vChildren; }
    UserItem* firstChild() const { return m_vChildren.empty() ? nullptr : m_vChildren.front().get(); }
    UserItem* findChildById(std::string_view id) const;

private:
    void _readProfile(const util::JsonValue& record);
    void _childrenReceived(const JsonReply& reply);

    std::string m_sUsername;
    std::string m_sFirstName;
    std::string m_sLastName;
    std::string m_sUserId;
    std::string m_sDisplayName;
    std::string m_sContactEmail;
    std::string m_sToken;
    std::string m_sRole;
    bool m_bHasParent = false;
    bool m_bCanShare = false;

    engine::Callback<UserItem*> m_childrenSynced;
    std::vector<engine::Ref<UserItem>> m_vChildren;
};

}
