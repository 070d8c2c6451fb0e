/*
 * Moves account data between the service's JSON, the fields of a `UserItem` and the "user."
 * preferences. The static methods work on the preferences alone, `deserialize` fills only the
 * fields, and `update` writes both. `syncAddData` feeds its reply to `update`, while
 * `syncChildren` saves its reply to a file and rebuilds the list of children from it. `logout`
 * empties the preferences, removes the children's file and cancels requests before it tells the
 * service.
 */
#include "data/account/UserItem.h"

#include "data/content/Privileges.h"
#include "data/messages/InAppMessageManager.h"
#include "data/net/HttpRequest.h"
#include "data/net/JsonReply.h"
#include "data/net/ServiceCall.h"
#include "data/storage/Prefs.h"
#include "engine/core/Immortal.h"
#include "platform/CppUtil.h"
#include "util/JsonUtils.h"
#include "util/Utils.h"

namespace data {

namespace {

namespace Utils = runtime::Utils;
using util::JsonUtils;

// Accounts stored by earlier runs are found under these names, so a changed key loses that value
// for users already signed in.
constexpr std::string_view kUsernameKey = "user.username";
constexpr std::string_view kFirstNameKey = "user.fname";
constexpr std::string_view kLastNameKey = "user.lname";
constexpr std::string_view kUserIdKey = "user.id";
constexpr std::string_view kDisplayNameKey = "user.dispname";
constexpr std::string_view kContactEmailKey = "user.contactEmail";
constexpr std::string_view kHasParentKey = "user.hasParent";
constexpr std::string_view kCanShareKey = "user.canshare";
constexpr std::string_view kTokenKey = "user.token";
constexpr std::string_view kRoleKey = "user.role";

constexpr std::string_view kUnknown = "unknown";
constexpr std::string_view kChildrenFile = "children.json";

// `_childrenReceived` writes here and `removeChildren` deletes here; both must use the same
// folder, or a child list would outlive signing out.
std::string relatedDataDir() {
    return CppUtil::getAppSupportDir() + "relateddata/";
}

// The document is filled by the first operand and examined by the second, so the order matters.
// Text that cannot be parsed and a reply without success both give false.
bool parseSuccess(util::JsonDocument& document, std::string_view reply, std::string_view successKey) {
    return JsonUtils::readFromString(document, reply) && JsonUtils::getBoolean(document, successKey);
}

}

bool UserItem::init(bool fromPrefs) {
    if (!fromPrefs) return true;
    const Prefs* prefs = Prefs::prefs();
    m_sUsername = prefs->getValue(kUsernameKey);
    m_sFirstName = prefs->getValue(kFirstNameKey);
    m_sLastName = prefs->getValue(kLastNameKey);
    m_sUserId = prefs->getValue(kUserIdKey);
    m_sDisplayName = prefs->getValue(kDisplayNameKey);
    m_sToken = prefs->getValue(kTokenKey);
    m_sRole = prefs->getValue(kRoleKey);
    // `isSignedIn()` looks at `m_sToken`, so the token has to be loaded before this line. With no
    // stored address, a signed-in account gets "unknown" and a signed-out one an empty string.
    m_sContactEmail = prefs->getValue(kContactEmailKey, isSignedIn() ? kUnknown : "");
    m_bHasParent = prefs->getBoolValue(kHasParentKey);
    m_bCanShare = prefs->getBoolValue(kCanShareKey);
    return true;
}

// With no role stored, the comparison is against "unknown", which matches neither "teacher" nor
// "parent".
bool UserItem::isRole(std::string_view role) {
    return Prefs::prefs()->getValue(kRoleKey, kUnknown) == role;
}

std::string UserItem::staticUserToken() {
    return Prefs::prefs()->getValue(kTokenKey);
}

std::string UserItem::staticUsername() {
    return Prefs::prefs()->getValue(kUsernameKey);
}

std::string UserItem::staticDisplayName() {
    return Prefs::prefs()->getValue(kDisplayNameKey);
}

UserItem* UserItem::sharedInstanceForMigration() {
    return &engine::immortal<UserItem>();
}

void UserItem::logout() {
    // Read before the loop below erases it, because the last request of this method still needs
    // it.
    const std::string token = staticUserToken();
    Prefs* prefs = Prefs::prefs();
    for (const auto key :
         {kUserIdKey, kUsernameKey, kTokenKey, kFirstNameKey, kLastNameKey, kDisplayNameKey, kRoleKey}) {
        // These writes stay in memory until the single `flush()` below, which stores the whole
        // change at once.
        prefs->setValue(key, "", Prefs::Write::Memory);
    }
    prefs->setValue(kContactEmailKey, kUnknown, Prefs::Write::Memory);
    prefs->setBoolValue(kCanShareKey, false, Prefs::Write::Memory);
    prefs->setBoolValue(kHasParentKey, false, Prefs::Write::Memory);
    prefs->removeValue("featureuser.shown", /*fromDb=*/false);
    prefs->flush();

    removeChildren();
    Privileges::logout();
    InAppMessageManager::sharedInstance()->logout();
    // Must come before the logout request is sent, or that request would be cancelled with the
    // others.
    HttpRequest::sharedHttpRequest()->cancelPendingRequests(/*stopWorker=*/true);
    // The service ends the token too, so that nobody who copied it can use it. It is no longer stored, so it goes
    // in a header of its own.
    if (!token.empty()) ServiceCall::post("/app/logout").header("X-Vexlor-Authorization: t=" + token).send();
}

void UserItem::removeChildren() {
    Utils::removeFileFromDir(relatedDataDir(), kChildrenFile);
}

// Takes no token, so a child made with `create(false)` counts as not signed in and `canShare()` is
// false for it.
void UserItem::deserialize(const util::JsonValue& record) {
    _readProfile(record);
    m_sFirstName = JsonUtils::getString(record, "fname");
    m_sUserId = JsonUtils::getString(record, "uid");
}

// On false the fields are untouched, as nothing is read before the success test.
bool UserItem::deserialize(std::string_view reply, std::string_view successKey) {
    util::JsonDocument record;
    if (!parseSuccess(record, reply, successKey)) return false;
    _readProfile(record);
    // `_readProfile` has to run first: it sets the username that stands in for a missing first
    // name.
    m_sFirstName = JsonUtils::getString(record, "fname", m_sUsername);
    m_sToken = JsonUtils::getString(record, "token");
    m_bCanShare = JsonUtils::getBoolean(record, "canShare");
    return true;
}

void UserItem::_readProfile(const util::JsonValue& record) {
    m_sUsername = JsonUtils::getString(record, "username");
    m_sLastName = JsonUtils::getString(record, "lname");
    m_sDisplayName = JsonUtils::getString(record, "dispname");
    m_sRole = JsonUtils::getString(record, "role");
    m_sContactEmail = JsonUtils::getString(record, "contactEmail", kUnknown);
    m_bHasParent = JsonUtils::getBoolean(record, "hasParent");
}

void UserItem::update(const util::JsonValue& record) {
    Prefs* prefs = Prefs::prefs();
    // A member that is no text gives `otherwise`, or is ignored when there is none.
    const auto takeText = [&](std::string_view member, std::string& field, std::string_view key,
                              std::optional<std::string> otherwise = {}) {
        // Four cases: an absent member changes nothing, a text is taken, another type takes
        // `otherwise`, and another type without `otherwise` is ignored.
        const util::JsonValue* value = JsonUtils::find(record, member);
        if (!value || !(value->IsString() || otherwise)) return;
        field = value->IsString() ? std::string(JsonUtils::view(*value)) : *otherwise;
        prefs->setValueIfDifferent(key, field);
    };
    const auto takeFlag = [&](std::string_view member, bool& field, std::string_view key) {
        if (!JsonUtils::find(record, member)) return;
        field = JsonUtils::getBoolean(record, member);
        prefs->setBoolValueIfDifferent(key, field);
    };

    // The username comes before the first name, which falls back to it: {"username": "kid7",
    // "fname": 5} gives the first name "kid7".
    takeText("username", m_sUsername, kUsernameKey);
    takeText("token", m_sToken, kTokenKey);
    takeText("fname", m_sFirstName, kFirstNameKey, m_sUsername);
    takeText("lname", m_sLastName, kLastNameKey, "");
    takeText("dispname", m_sDisplayName, kDisplayNameKey);
    takeFlag("canShare", m_bCanShare, kCanShareKey);
    if (JsonUtils::find(record, "role")) {
        m_sRole = JsonUtils::getString(record, "role");
        // An empty role clears the field only; the stored role stays.
        if (!m_sRole.empty()) prefs->setValueIfDifferent(kRoleKey, m_sRole);
    }
    // The current value is its own fallback, so a member that is no text keeps the address and
    // still brings the preference in line with it.
    takeText("contactEmail", m_sContactEmail, kContactEmailKey, m_sContactEmail);
    takeFlag("hasParent", m_bHasParent, kHasParentKey);
}

bool UserItem::update(std::string_view reply, std::string_view successKey) {
    util::JsonDocument record;
    if (!parseSuccess(record, reply, successKey)) return false;
    update(record);
    return true;
}

HttpQueueResult UserItem::syncAddData() {
    // Should another user have signed in by the time of the reply, it is not about them.
    const auto received = [this, asker = staticUserToken()](const JsonReply& reply) {
        // Compares stored tokens, so a reply that arrives after `logout` has emptied the token is
        // dropped as well.
        if (reply && asker == staticUserToken()) update(reply.object("user"));
    };
    return ServiceCall::post("/app/getuser").param("select", "adddata").send(engine::owningCall(this, received));
}

void UserItem::syncChildren() {
    // Without a token no request is made. The callback still gets this user, as after a success,
    // with the list of children as it was.
    if (!isSignedIn()) return engine::notify(m_childrenSynced, this);
    ServiceCall::post("/app/getrelated")
        .param("type", "child")
        .send(engine::owningCall(this, &UserItem::_childrenReceived));
}

void UserItem::_childrenReceived(const JsonReply& reply) {
    // A failure leaves both the saved file and the present list alone.
    if (!reply) return engine::notify(m_childrenSynced, nullptr);

    Utils::ensureDir(relatedDataDir());
    Utils::writeFileWithValue(relatedDataDir(), kChildrenFile, reply.response().body, "UserItem::_childrenReceived");
    // Releases the previous children, so a pointer from `firstChild` or `findChildById` must not
    // be kept across a sync without a `Ref` of its own.
    m_vChildren.clear();
    for (const util::JsonValue& record : reply.array("list"))
        m_vChildren.emplace_back(create(false))->deserialize(record);
    // Comes last, so that the callback finds the list complete.
    engine::notify(m_childrenSynced, this);
}

// Gives the first match, or null. The list keeps ownership of the child.
UserItem* UserItem::findChildById(std::string_view id) const {
    const auto found = std::ranges::find(m_vChildren, id, &UserItem::m_sUserId);
    return found == m_vChildren.end() ? nullptr : found->get();
}

}
