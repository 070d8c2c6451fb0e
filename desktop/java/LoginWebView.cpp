/*
 * Opens a page of the service and reports its outcome to the app. open() prepares the token
 * exchange in advance. When the page ends, its answer either reports through finish() or puts the
 * token into the exchange and hands it to the courier, whose reply then reaches finish(). The
 * count of running exchanges is shared with the tasks that lower it.
 */
#include "desktop/java/LoginWebView.h"

#include "engine/core/MainThread.h"
#include "entry/NativeEntry.h"
#include "platform/PlatformTypes.h"

namespace desktop {

namespace {

void finish(WebViewResult result, std::string data = {}) {
    entry::nativeOnWebViewFinishedCallback(static_cast<int>(result), std::move(data));
}

/// The token parameter of the query, still encoded: "token=...". Empty without one.
std::string tokenParameter(std::string_view address) {
    constexpr std::string_view kName = "token=";
    const size_t query = address.find('?');
    if (query == std::string_view::npos) return {};
    address = address.substr(query + 1, address.find('#', query) - query - 1);
    // For "a=1&token=x%2F" the first round drops "a=1&" and the second returns "token=x%2F". A
    // bare "token=" is passed over.
    while (!address.empty()) {
        const std::string_view parameter = address.substr(0, address.find('&'));
        if (parameter.starts_with(kName) && parameter.size() > kName.size()) return std::string(parameter);
        address.remove_prefix(std::min(address.size(), parameter.size() + 1));
    }
    return {};
}

}

void LoginWebView::open(const std::string& url, const engine::java::Map& headers) {
    if (m_dialogs.isPageOpen()) return;

    const std::string host = entry::nativeGetHost();
    const std::string service = "https://" + host;
    const std::string tokenAddress = service + "/app/signinreg_token";
    const WebPage page{.url = url,
                       .headers = headers,
                       .endings = {service + "/app/signinreg_close", service + "/app/close", tokenAddress},
                       .serviceHost = host,
                       .certsPath = m_device.certsPath,
                       .user = entry::nativeGetHttpUser(),
                       .password = entry::nativeGetHttpPwd()};

    // The page ends in a one-time token, which is exchanged for the user's record.
    // The count goes down in a task posted after the app's, so it stays up until the app has handled the reply.
    const auto exchanged = [exchanges = m_pExchanges](std::optional<std::string> reply) {
        finish(reply ? WebViewResult::SignedIn : WebViewResult::None, reply.value_or(""));
        engine::MainThread::post([exchanges] { --*exchanges; });
    };
    Courier::Post exchange{.url = service + "/auth/mobilelogin?" + entry::nativeGetURLParameters(), .done = exchanged};
    if (entry::nativeRequiresHttpAuth()) exchange.credentials = page.user + ':' + page.password;

    // Comes before openPage(), since a page can end within that call and the app would hear of the
    // end first.
    entry::nativeOnWebViewConfigured();
    m_dialogs.openPage(page, [this, tokenAddress, exchange](const std::optional<std::string>& address) mutable {
        if (!address) return finish(WebViewResult::None);
        // Compared by prefix, because the token follows as a query. Any other ending address
        // counts as closed.
        if (!address->starts_with(tokenAddress)) return finish(WebViewResult::Closed);
        exchange.form = tokenParameter(*address);
        if (exchange.form.empty()) return finish(WebViewResult::None);
        // Raised before the post goes out, as the courier's thread could otherwise lower it first.
        ++*m_pExchanges;
        m_courier.send(std::move(exchange));
    });
}

}
