/*
 * Turns a JSON record into a message and back, and ties the message to its picture in the image
 * cache. The picture's address is reduced to a path on the service before it is used, and that
 * path is the key for every cache lookup. A message with a picture is ready only while the cache
 * lists it; one without is ready at once.
 */
#include "data/messages/InAppMessage.h"

#include <Poco/Exception.h>
#include <Poco/URI.h>

#include "data/i18n/DateFormatter.h"
#include "data/i18n/VexlorI18N.h"
#include "data/messages/ImageManager.h"
#include "platform/Settings.h"
#include "util/JsonUtils.h"

namespace data {

namespace {

using util::JsonUtils;

constexpr std::string_view kViewedKey = "m::viewed";

// The leading dot makes the match fall on a whole label, so a host that merely ends in the same
// letters is refused, and so is the bare service host. A port is cut off first: "service:8443" is
// compared as ".service".
bool isSubdomainOfService(const std::string& host) {
    const std::string& service = platform::Settings::current().serviceHost;
    return host.ends_with('.' + service.substr(0, service.find(':')));
}

}

InAppMessage* InAppMessage::create(const util::JsonValue& record) {
    InAppMessage* message = create();
    message->m_sGrpId = JsonUtils::getString(record, "grpId");
    if (message->m_sGrpId.empty()) return nullptr;

    message->m_sType = JsonUtils::getString(record, "type", message->m_sType);
    message->m_sTitle = JsonUtils::getString(record, "title");
    message->m_sBody = JsonUtils::getString(record, "body");
    // Both forms are kept. serialize writes the received one, so that the next create sanitizes it
    // afresh, while display and cache use the sanitized one.
    message->m_sImgAsReceived = JsonUtils::getString(record, "img");
    message->m_sImg = sanitizeImg(message->m_sImgAsReceived);
    message->m_sAction = JsonUtils::getString(record, "action");
    message->m_sActionText = JsonUtils::getString(record, "actionText", VexlorI18N::get("TEXT_OK"));
    message->m_iSentTime = JsonUtils::getLong(record, "date", message->m_iSentTime);
    message->m_sSenderId = JsonUtils::getString(record, "senderId");
    message->m_sSenderDisplayName = JsonUtils::getString(record, "senderDisplayName");
    message->m_bViewed = JsonUtils::getBoolean(record, kViewedKey);

    if (!message->isReadyForDisplay()) ImageManager::sharedInstance()->getImage(message->m_sImg);
    return message;
}

InAppMessage* InAppMessage::createNoMessage(std::string title, std::string body, std::string action,
                                            std::string actionText) {
    InAppMessage* message = create();
    message->m_sGrpId = "NoMessage";
    message->m_sTitle = std::move(title);
    message->m_sBody = std::move(body);
    message->m_sAction = std::move(action);
    message->m_sActionText = std::move(actionText);
    // Being viewed and without a picture, the placeholder is ready for display but never counts as
    // unread.
    message->markViewed();
    return message;
}

std::string InAppMessage::sanitizeImg(const std::string& reference) try {
    // The parser would take the host of "//host/path" for a part of the path.
    if (reference.empty() || reference.starts_with("//")) return {};

    const Poco::URI uri(reference);
    const bool isHttps = uri.getScheme() == "https";
    // getSpecifiedPort gives 0 when the text names no port, so an explicit port is refused, even
    // the usual one for https.
    if (uri.getSpecifiedPort() != 0 || !(isHttps || uri.getScheme().empty())) return {};
    const std::string path = uri.getPathAndQuery();
    // Without a host the text is taken as a path on the service: "pics/a.png?v=2" gives
    // "/pics/a.png?v=2". The slash is needed, as getImage ignores a reference that does not start
    // with one.
    if (uri.getHost().empty()) return path.starts_with('/') ? path : '/' + path;
    // An address with no path names no picture of the service.
    if (!isHttps || !isSubdomainOfService(uri.getHost()) || !path.starts_with('/')) return {};
    return path;
} catch (const Poco::SyntaxException&) {
    return {};
}

// The keys must stay the same as those create reads, or the field is lost at the next start. The
// record's memory comes from the document, so the record must end up in that same document.
void InAppMessage::serialize(util::JsonValue& record, util::JsonDocument& document) const {
    const auto add = [&](std::string_view key, const auto& value) {
        JsonUtils::add(record, key, value, document.GetAllocator());
    };
    add("type", m_sType);
    add("grpId", m_sGrpId);
    add("title", m_sTitle);
    add("body", m_sBody);
    add("img", m_sImgAsReceived);
    add("action", m_sAction);
    add("actionText", m_sActionText);
    add("date", m_iSentTime);
    add("senderId", m_sSenderId);
    add("senderDisplayName", m_sSenderDisplayName);
    add(kViewedKey, m_bViewed);
}

// Only a negative time, such as the default -1, means no date; 0 is still formatted.
std::string InAppMessage::getSentDate() const {
    return m_iSentTime < 0 ? std::string() : util::DateFormatter::date(m_iSentTime);
}

std::string InAppMessage::getImgPath() const {
    return m_sImg.empty() ? std::string() : ImageManager::sharedInstance()->fetchImage(m_sImg).value_or("");
}

// The cache is asked on each call, so a message whose picture is evicted stops being ready. Unlike
// getImgPath, this starts no download.
bool InAppMessage::isReadyForDisplay() const {
    return m_sImg.empty() || ImageManager::sharedInstance()->available(m_sImg);
}

}
