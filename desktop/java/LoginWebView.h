#pragma once

#include <atomic>
#include <memory>

#include "desktop/java/Courier.h"
#include "desktop/java/SystemDialogs.h"

namespace desktop {

/// Shows a page of the service and tells the app how it ended: closed, signed in, or with no result.
class LoginWebView {
public:
    LoginWebView(const Device& device, SystemDialogs& dialogs, Courier& courier)
        : m_device(device), m_dialogs(dialogs), m_courier(courier) {}

    void open(const std::string& url, const engine::java::Map& headers);
    /// From the page's end in a token until the app has heard how the exchange for the user's record went.
    bool isSigningIn() const { return *m_pExchanges > 0; }

private:
    const Device& m_device;
    SystemDialogs& m_dialogs;
    Courier& m_courier;
    // Counted down on the main thread, after the app has heard the result; shared, since that may come after us.
    std::shared_ptr<std::atomic<int>> m_pExchanges = std::make_shared<std::atomic<int>>(0);
};

}
