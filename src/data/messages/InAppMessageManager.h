#pragma once

#include <vector>

#include "data/messages/ImageManager.h"
#include "data/messages/InAppMessage.h"
#include "engine/core/WeakRef.h"

namespace data {

class JsonReply;

class InAppMessageManagerListener {
public:
    virtual ~InAppMessageManagerListener() = default;

    virtual void onMessagesReceived() = 0;
};

/// Fetches the newest in-app messages, keeps them in a file, and remembers which the user has seen. Its listeners hear
/// of a new list, and again when the picture of one of its messages arrives, since that message only then shows.
class InAppMessageManager : public ImageManagerListener {
public:
    using Messages = std::vector<engine::Ref<InAppMessage>>;

    struct Pages {
        Messages messages;  ///< never empty
        int firstPage = 0;
    };

    static InAppMessageManager* sharedInstance();
    /// The newest manager hears of the pictures.
    InAppMessageManager();
    ~InAppMessageManager() override;
    InAppMessageManager(const InAppMessageManager&) = delete;
    InAppMessageManager& operator=(const InAppMessageManager&) = delete;

    void addListener(InAppMessageManagerListener* listener) { m_vListeners.emplace_back(listener); }
    void removeListener(InAppMessageManagerListener* listener) { std::erase(m_vListeners, listener); }

    /// Does nothing offline.
    void updateMessages();

    /// Opens on the message last looked at, else on the first unread one.
    Pages getMessagesToDisplay() const;
    void markViewed(InAppMessage* message);

    // A message counts as unread only once it is ready for display.
    bool hasUnreadMessage() const;
    bool hasUnreadNotification() const;
    bool hasUnreadTeacherMessages() const;
    bool hasNotifications() const { return !m_vMessages.empty(); }
    /// True too when that cannot be told, being offline.
    bool hasMessageBeenDeleted(std::string_view grpId) const;

    static std::string getLastViewedId();
    static void saveLastViewedId(std::string_view grpId);
    static void clearLastViewedId();

    static std::string getMessagesPath();
    static Messages readMessages();
    static void writeMessages(const Messages& messages);
    void setMessageList(Messages messages) { m_vMessages = std::move(messages); }
    static bool changed(const Messages& before, const Messages& after);
    static void copySchedulingState(const Messages& from, const Messages& to);

    void clearAll();
    void login() { clearAll(); }
    void logout() { clearAll(); }

    void onImageCacheChanged(const std::string& name, bool added) override;

private:
    void _messagesReceived(const JsonReply& reply);
    void _tellListeners();

    Messages m_vMessages;
    std::vector<engine::WeakRef<InAppMessageManagerListener>> m_vListeners;
};

}
