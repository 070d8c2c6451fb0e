#pragma once

#include "desktop/java/Courier.h"
#include "desktop/java/SystemDialogs.h"

namespace desktop {

/// Shows a page of the service and tells the app how it ended: closed, signed in, or with no result.
class LoginWebView {
public:
    LoginWebView(const Device& device, SystemDialogs& dialogs, Courier& courier)
        : m_device(device), m_dialogs(dialogs), m_courier(courier) {}

    void open(const std::string& url, const engine::java::Map& headers);

private:
    const Device& m_device;
    SystemDialogs& m_dialogs;
    Courier& m_courier;
};

}
