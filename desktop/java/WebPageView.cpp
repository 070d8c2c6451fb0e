/*
 * Opens a page through the dialogs and passes its messages to the app for as long as a flag,
 * shared with the page's callbacks, stays true.
 */
#include "desktop/java/WebPageView.h"

#include "entry/NativeEntry.h"

namespace desktop {

void WebPageView::show(const std::string& url, const engine::java::Map& headers) {
    hide();
    // The callbacks hold this flag themselves, so a late one from an earlier page finds its own
    // flag false.
    auto listening = std::make_shared<std::atomic<bool>>(true);
    m_pListening = listening;
    WebPage page{.url = url,
                 .headers = headers,
                 .serviceHost = entry::nativeGetHost(),
                 .certsPath = m_device.certsPath,
                 .user = entry::nativeGetHttpUser(),
                 .password = entry::nativeGetHttpPwd(),
                 .message = [listening](const std::string& message) {
                     if (*listening) entry::nativeOnWebPageMessage(message);
                 }};
    m_dialogs.openPage(page, [listening](const std::optional<std::string>&) {
        if (listening->exchange(false)) entry::nativeOnWebPageMessage(R"({"message":"closed"})");
    });
}

void WebPageView::hide() {
    if (!m_pListening) return;
    *std::exchange(m_pListening, nullptr) = false;
    // The flag falls before this call, so an answer that closing causes sends no "closed".
    m_dialogs.closePage();
}

}
