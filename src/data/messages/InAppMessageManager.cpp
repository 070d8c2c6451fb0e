/*
 * Holds the current list of messages in memory and mirrors it in a JSON file, from which the
 * constructor restores it. A successful fetch replaces the whole list, after the viewed marks of
 * the old messages are carried over by group id, then rewrites the file and tells the listeners.
 * Pictures arrive separately through the image cache, whose listener this class is. Display and
 * unread checks pass over messages whose picture is still missing. The id last viewed lives apart
 * from the list, in the preferences.
 */
#include "data/messages/InAppMessageManager.h"

#include "data/i18n/VexlorI18N.h"
#include "data/messages/ImageManager.h"
#include "data/net/JsonReply.h"
#include "data/net/ServiceCall.h"
#include "data/storage/Prefs.h"
#include "engine/core/Immortal.h"
#include "platform/CppUtil.h"
#include "util/JsonUtils.h"
#include "util/Utils.h"

namespace data {

namespace {

using util::JsonUtils;
using Messages = InAppMessageManager::Messages;

constexpr std::string_view kLastViewedKey = "app.last_viewed_msg_id";
constexpr int kMessagesFetched = 5;

std::string messagesFile() {
    return InAppMessageManager::getMessagesPath() + "messages.json";
}

// The records must be an array, which both callers check before. Records without a group id are
// dropped, so the result can be shorter than the input. Creating a message also starts the
// download of its picture if that is not cached.
Messages parseMessages(const util::JsonValue& records) {
    Messages messages;
    for (const util::JsonValue& record : records.GetArray()) {
        if (InAppMessage* message = InAppMessage::create(record)) messages.emplace_back(message);
    }
    return messages;
}

bool isUnread(const InAppMessage* message) {
    return !message->isViewed() && message->isReadyForDisplay();
}

}

InAppMessageManager* InAppMessageManager::sharedInstance() {
    return &engine::immortal<InAppMessageManager>();
}

InAppMessageManager::InAppMessageManager() : m_vMessages(readMessages()) {
    ImageManager::sharedInstance()->setListener(this);
}

InAppMessageManager::~InAppMessageManager() {
    ImageManager* cache = ImageManager::sharedInstance();
    // A newer manager may have taken the listener's place, and must not be cut off when this one
    // goes.
    if (cache->getListener() == this) cache->setListener(nullptr);
}

void InAppMessageManager::updateMessages() {
    if (!CppUtil::isConnected()) return;
    ServiceCall::post("/app/getmessages").param("limit", kMessagesFetched).send([this](const JsonReply& reply) {
        _messagesReceived(reply);
    });
}

void InAppMessageManager::_messagesReceived(const JsonReply& reply) {
    const util::JsonValue* records = JsonUtils::getArray(reply.json(), "list", nullptr);
    // A failed reply or one without a list keeps the old messages, while an empty list replaces
    // them.
    if (!reply || !records) return;

    Messages fetched = parseMessages(*records);
    // The old list is needed for this comparison and for the copy below, so both must come before
    // setMessageList. Once the ids differ, the remembered page is dropped and the display opens on
    // the first unread message.
    if (changed(m_vMessages, fetched)) clearLastViewedId();
    // Without this copy, a message already seen could turn unread again with the fetch, and the
    // file would then record it so.
    copySchedulingState(m_vMessages, fetched);
    setMessageList(std::move(fetched));
    writeMessages(m_vMessages);
    _tellListeners();
}

// The cache reports only the hashed name, so each message's picture is hashed for the comparison.
// Evictions are not passed on to the listeners.
void InAppMessageManager::onImageCacheChanged(const std::string& name, bool added) {
    const auto pictured = [&](const InAppMessage* message) {
        return !message->getImg().empty() && ImageManager::_hashUrl(message->getImg()) == name;
    };
    if (added && std::ranges::any_of(m_vMessages, pictured)) _tellListeners();
}

void InAppMessageManager::_tellListeners() {
    // The loop runs over a copy, so a listener may add or remove listeners while it is being
    // called. One removed during the round is still called in that round if it is alive; those
    // that no longer exist are skipped.
    for (const auto& watched : std::vector(m_vListeners)) {
        if (const auto listener = watched.lock()) listener->onMessagesReceived();
    }
}

InAppMessageManager::Pages InAppMessageManager::getMessagesToDisplay() const {
    Messages shown;
    std::ranges::copy_if(m_vMessages, back_inserter(shown), &InAppMessage::isReadyForDisplay);
    if (shown.empty()) {
        shown.emplace_back(InAppMessage::createNoMessage(VexlorI18N::get("TEXT_NO_MESSAGES_TITLE"),
                                                         VexlorI18N::get("TEXT_NO_MESSAGES_BODY"), "app/home",
                                                         VexlorI18N::get("TEXT_NO_MESSAGES_ACTION")));
    }

    // The page is an index into the filtered list, not into m_vMessages. With A viewed, B unread
    // and C last viewed, the page is first 1, then 2. If C's picture is missing, C is not in the
    // list and the page stays 1. With nothing unread and no match it is 0.
    const auto unread = std::ranges::find_if(shown, isUnread);
    int page = unread == shown.end() ? 0 : static_cast<int>(unread - shown.begin());
    const std::string lastViewed = getLastViewedId();
    for (int i = 0; i < std::ssize(shown); ++i) {
        if (shown[i]->getGrpId() == lastViewed) page = i;
    }
    return {std::move(shown), page};
}

void InAppMessageManager::markViewed(InAppMessage* message) {
    if (!message) return;
    if (!message->isViewed()) {
        message->markViewed();
        writeMessages(m_vMessages);
    }
    // Saved even when the message was viewed before, since the user may have paged back to it.
    saveLastViewedId(message->getGrpId());
}

bool InAppMessageManager::hasUnreadMessage() const {
    return std::ranges::any_of(m_vMessages, isUnread);
}

// Unread messages of other types, such as the default "ad", do not count here, though they do in
// hasUnreadMessage.
bool InAppMessageManager::hasUnreadNotification() const {
    return std::ranges::any_of(m_vMessages, [](const InAppMessage* message) {
        return isUnread(message) && (message->isNotification() || message->isMessage());
    });
}

bool InAppMessageManager::hasUnreadTeacherMessages() const {
    return std::ranges::any_of(m_vMessages,
                               [](const InAppMessage* message) { return isUnread(message) && message->isMessage(); });
}

// Looks at the whole list, so a message still waiting for its picture is not taken for deleted.
bool InAppMessageManager::hasMessageBeenDeleted(std::string_view grpId) const {
    return !CppUtil::isConnected() || std::ranges::count(m_vMessages, grpId, &InAppMessage::getGrpId) == 0;
}

std::string InAppMessageManager::getLastViewedId() {
    return Prefs::prefs()->getValue(kLastViewedKey);
}

void InAppMessageManager::saveLastViewedId(std::string_view grpId) {
    Prefs::prefs()->setValue(kLastViewedKey, grpId);
}

void InAppMessageManager::clearLastViewedId() {
    Prefs::prefs()->removeValue(kLastViewedKey, /*fromDb=*/false);
}

// The folder is ensured on every call, so it is asked for before each read or write of the file.
std::string InAppMessageManager::getMessagesPath() {
    std::string dir = CppUtil::getAppSupportDir() + "messages/";
    runtime::Utils::ensureDir(dir);
    return dir;
}

// An unreadable file, or one whose root is not an array, gives an empty list. The root is checked
// only after a successful read.
Messages InAppMessageManager::readMessages() {
    util::JsonDocument records;
    return JsonUtils::readUnencrypted(records, messagesFile()) && records.IsArray() ? parseMessages(records)
                                                                                    : Messages();
}

void InAppMessageManager::writeMessages(const Messages& messages) {
    util::JsonDocument records(rapidjson::kArrayType);
    for (const InAppMessage* message : messages) {
        util::JsonValue record(rapidjson::kObjectType);
        message->serialize(record, records);
        // PushBack moves the record into the array and leaves it null, hence a new one for each
        // message. Record and array must share the allocator.
        records.PushBack(record, records.GetAllocator());
    }
    JsonUtils::write(records, messagesFile());
}

// Compares group ids in order: A, B against B, A counts as changed, but a new title under the same
// id does not.
bool InAppMessageManager::changed(const Messages& before, const Messages& after) {
    return !std::ranges::equal(before, after, {}, &InAppMessage::getGrpId, &InAppMessage::getGrpId);
}

// The earlier mark overwrites the one in the new message, whichever value it has. Messages without
// a counterpart keep their own.
void InAppMessageManager::copySchedulingState(const Messages& from, const Messages& to) {
    for (const InAppMessage* message : from) {
        const auto twin = std::ranges::find(to, message->getGrpId(), &InAppMessage::getGrpId);
        if (twin != to.end()) message->copySchedulingState(*twin);
    }
}

// Runs at both login and logout, so neither the messages nor the pictures pass from one account to
// the next. The message listeners are not told.
void InAppMessageManager::clearAll() {
    runtime::Utils::removeFile(messagesFile());
    m_vMessages.clear();
    ImageManager::sharedInstance()->clear();
}

}
