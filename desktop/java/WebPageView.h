#pragma once

#include <atomic>
#include <memory>

#include "desktop/java/Device.h"
#include "desktop/java/SystemDialogs.h"

namespace desktop {

/// Shows a page of the service over the whole app, such as the web game, and hands the page's messages on. When the
/// window goes without being asked to, the app hears {"message":"closed"}.
class WebPageView {
public:
    WebPageView(const Device& device, SystemDialogs& dialogs) : m_device(device), m_dialogs(dialogs) {}

    void show(const std::string& url, const engine::java::Map& headers);
    /// Closes the page without a message.
    void hide();

private:
    const Device& m_device;
    SystemDialogs& m_dialogs;
    /// Whether the page on display still speaks to the app; each page has its own.
    std::shared_ptr<std::atomic<bool>> m_pListening;
};

}
