#pragma once

#include <string>
#include <string_view>

#include "engine/core/AutoreleasePool.h"
#include "util/json/JsonFwd.h"

namespace data {

/// A message from the service: a teacher's note, a notification or a house ad.
class InAppMessage : public engine::Object {
public:
    static InAppMessage* create() { return engine::create<InAppMessage>(); }
    /// Null without a group id. Starts the download of a picture that is not cached.
    static InAppMessage* create(const util::JsonValue& record);
    /// What is shown when there is nothing to show.
    static InAppMessage* createNoMessage(std::string title, std::string body, std::string action,
                                         std::string actionText);

    /// The path and query of a picture on the service; empty for a picture anywhere else.
    static std::string sanitizeImg(const std::string& reference);

    void serialize(util::JsonValue& record, util::JsonDocument& document) const;

    const std::string& getType() const { return m_sType; }
    const std::string& getGrpId() const { return m_sGrpId; }
    const std::string& getTitle() const { return m_sTitle; }
    const std::string& getBody() const { return m_sBody; }
    const std::string& getAction() const { return m_sAction; }
    void setAction(std::string action) { m_sAction = std::move(action); }
    const std::string& getActionText() const { return m_sActionText; }
    const std::string& getSenderId() const { return m_sSenderId; }
    const std::string& getSenderDisplayName() const { return m_sSenderDisplayName; }
    /// Empty when the service gave no date.
    std::string getSentDate() const;
    bool isNotification() const { return m_sType == "n10n"; }
    bool isMessage() const { return m_sType == "msg"; }

    const std::string& getImg() const { return m_sImg; }
    /// The picture's file. Empty when there is none, or none yet: its download then starts.
    std::string getImgPath() const;
    /// False while the picture is missing.
    bool isReadyForDisplay() const;

    bool isViewed() const { return m_bViewed; }
    void markViewed() { m_bViewed = true; }
    void display() { markViewed(); }
    void copySchedulingState(InAppMessage* to) const { to->m_bViewed = m_bViewed; }

private:
    std::string m_sType = "ad";
    std::string m_sGrpId;
    std::string m_sTitle;
    std::string m_sBody;
    std::string m_sImgAsReceived;
    std::string m_sImg;
    std::string m_sAction;
    std::string m_sActionText;
    std::string m_sSenderId;
    std::string m_sSenderDisplayName;
    int64_t m_iSentTime = -1;
    bool m_bViewed = false;
};

}
