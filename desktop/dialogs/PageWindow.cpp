#include <unistd.h>
#include <webkit2/webkit2.h>

#include "desktop/dialogs/Dialogs.h"
#include "desktop/host/Handle.h"
#include "desktop/java/SystemDialogs.h"

namespace desktop {

namespace {

constexpr int kWindowWidth = 900;
constexpr int kWindowHeight = 720;
// The web view hands an allowed certificate to its network process on a way of its own, which can come after the load
// that follows it when the machine is busy. The same certificate refused again is loaded again, a little later each
// time.
constexpr int kMostLoadsAgain = 10;
constexpr guint kLoadAgainMilliseconds = 100;
// A load of the service's page that breaks off on its way is tried again a few times, a little later each time, before
// the web view shows its error, which leaves the child nothing to do but close the page. On a busy machine the very
// first load sometimes ends as cancelled by the network process, before the certificate is even refused.
constexpr int kMostTriesAfterFailure = 5;
constexpr guint kTryAgainMilliseconds = 250;

/// A failure of the way to the service, which may pass. Not a refused certificate, a policy, or a load that the web
/// view gave up itself, as when the child goes elsewhere: that one ends as the web view's own cancellation.
bool mayPass(const GError* error) {
    if (error->domain == G_IO_ERROR) {
        switch (error->code) {
            case G_IO_ERROR_CANCELLED:  // by the network process on its own; nothing here cancels a load
            case G_IO_ERROR_PARTIAL_INPUT:
            case G_IO_ERROR_CONNECTION_CLOSED:
            case G_IO_ERROR_NOT_CONNECTED:
            case G_IO_ERROR_TIMED_OUT:
            case G_IO_ERROR_CONNECTION_REFUSED:
            case G_IO_ERROR_HOST_UNREACHABLE:
            case G_IO_ERROR_NETWORK_UNREACHABLE:
            case G_IO_ERROR_HOST_NOT_FOUND:
            case G_IO_ERROR_FAILED: return true;
            default: return false;
        }
    }
    if (error->domain == G_RESOLVER_ERROR) return error->code != G_RESOLVER_ERROR_INTERNAL;
    return error->domain == WEBKIT_NETWORK_ERROR &&
           (error->code == WEBKIT_NETWORK_ERROR_FAILED || error->code == WEBKIT_NETWORK_ERROR_TRANSPORT);
}

template <class T>
using Owned = Handle<T, g_object_unref>;

/// A window with a web view that keeps nothing once it is closed.
class PageWindow {
public:
    std::optional<std::string> run();

private:
    static gboolean _hostSpoke(GIOChannel* channel, GIOCondition, gpointer window);
    static gboolean _decide(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                            PageWindow* self);
    static gboolean _certificateRefused(WebKitWebView* view, const char* address, GTlsCertificate* certificate,
                                        GTlsCertificateFlags, PageWindow* self);
    static gboolean _authenticate(WebKitWebView*, WebKitAuthenticationRequest* request, PageWindow* self);
    static gboolean _loadFailed(WebKitWebView* view, WebKitLoadEvent, const char* address, GError* error,
                                PageWindow* self);
    static gboolean _loadAgain(gpointer window);
    static void _loadChanged(WebKitWebView* view, WebKitLoadEvent event, PageWindow* self);
    static void _pagePosted(WebKitUserContentManager*, WebKitJavascriptResult* posted, PageWindow* self);

    void _obey(const protocol::Line& line);
    void _load(const char* address);
    /// At once for no delay; replaces a load that waits.
    void _loadLater(std::string address, guint milliseconds);
    void _forgetLoadLater();
    bool _isOfService(std::string_view address) const;
    bool _trusts(GTlsCertificate* certificate, GSocketConnectable* server) const;

    WebKitWebView* m_pView = nullptr;
    WebPage m_page;
    std::optional<std::string> m_ending;
    Owned<GTlsCertificate> m_pAllowedCertificate;
    std::string m_sLoadAgainAddress;
    int m_iLoadsAgain = 0;
    guint m_iLoadAgainSource = 0;
    int m_iTriesAfterFailure = 0;
    bool m_bLoadFailed = false;
    std::string m_sOnItsWay;      // the address of the navigation asked for last
    bool m_bSendingForm = false;  // that navigation sends what a page holds
};

std::optional<std::string> PageWindow::run() {
    const Owned<WebKitWebContext> context(webkit_web_context_new_ephemeral());
    m_pView = WEBKIT_WEB_VIEW(webkit_web_view_new_with_context(context.get()));
    g_signal_connect(m_pView, "decide-policy", G_CALLBACK(_decide), this);
    g_signal_connect(m_pView, "load-failed-with-tls-errors", G_CALLBACK(_certificateRefused), this);
    g_signal_connect(m_pView, "authenticate", G_CALLBACK(_authenticate), this);
    g_signal_connect(m_pView, "load-failed", G_CALLBACK(_loadFailed), this);
    g_signal_connect(m_pView, "load-changed", G_CALLBACK(_loadChanged), this);
    g_signal_connect(m_pView, "web-process-terminated", gtk_main_quit, nullptr);

    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "Vexlor");
    gtk_window_set_default_size(GTK_WINDOW(window), kWindowWidth, kWindowHeight);
    gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(m_pView));
    g_signal_connect(window, "destroy", gtk_main_quit, nullptr);
    gtk_widget_show_all(window);

    const Handle<GIOChannel, g_io_channel_unref> input(g_io_channel_unix_new(STDIN_FILENO));
    g_io_channel_set_encoding(input.get(), nullptr, nullptr);
    g_io_add_watch(input.get(), static_cast<GIOCondition>(G_IO_IN | G_IO_HUP), _hostSpoke, this);
    gtk_main();
    _forgetLoadLater();
    return m_ending;
}

gboolean PageWindow::_hostSpoke(GIOChannel* channel, GIOCondition, gpointer window) {
    char* text = nullptr;
    if (g_io_channel_read_line(channel, &text, nullptr, nullptr, nullptr) != G_IO_STATUS_NORMAL) {
        gtk_main_quit();
        return G_SOURCE_REMOVE;
    }
    static_cast<PageWindow*>(window)->_obey(protocol::Line::parse(Handle<char, g_free>(text).get()));
    return G_SOURCE_CONTINUE;
}

void PageWindow::_obey(const protocol::Line& line) {
    if (line.word == protocol::kService) {
        m_page.serviceHost = line.at(0);
        m_page.certsPath = line.at(1);
        m_page.user = line.at(2);
        m_page.password = line.at(3);
    } else if (line.word == protocol::kEndings) {
        m_page.endings = line.values;
    } else if (line.word == protocol::kHeader) {
        m_page.headers.emplace_back(line.at(0), line.at(1));
    } else if (line.word == protocol::kOpen) {
        m_page.url = line.at(0);
        _load(m_page.url.c_str());
    } else if (line.word == protocol::kBack) {
        _forgetLoadLater();
        webkit_web_view_go_back(m_pView);
    } else if (line.word == protocol::kMessages) {
        WebKitUserContentManager* scripts = webkit_web_view_get_user_content_manager(m_pView);
        g_signal_connect(scripts, "script-message-received::vexlor", G_CALLBACK(_pagePosted), this);
        webkit_user_content_manager_register_script_message_handler(scripts, "vexlor");
    } else if (line.word == protocol::kScript) {
        webkit_web_view_evaluate_javascript(m_pView, line.at(0).c_str(), -1, nullptr, nullptr, nullptr, nullptr,
                                            nullptr);
    }
}

void PageWindow::_load(const char* address) {
    const Owned<WebKitURIRequest> request(webkit_uri_request_new(address));
    if (SoupMessageHeaders* headers = webkit_uri_request_get_http_headers(request.get())) {
        for (const auto& [name, value] : m_page.headers)
            soup_message_headers_replace(headers, name.c_str(), value.c_str());
    }
    webkit_web_view_load_request(m_pView, request.get());
}

void PageWindow::_loadLater(std::string address, guint milliseconds) {
    _forgetLoadLater();
    if (milliseconds == 0) return _load(address.c_str());
    m_sLoadAgainAddress = std::move(address);
    m_iLoadAgainSource = g_timeout_add(milliseconds, _loadAgain, this);
}

void PageWindow::_forgetLoadLater() {
    if (m_iLoadAgainSource) g_source_remove(std::exchange(m_iLoadAgainSource, 0));
}

gboolean PageWindow::_decide(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                             PageWindow* self) {
    if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) return false;
    auto* action = webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    WebKitURIRequest* request = webkit_navigation_action_get_request(action);
    const char* address = webkit_uri_request_get_uri(request);
    // What the child chose, or the page itself, goes before a page that was to load again.
    self->_forgetLoadLater();
    self->m_sOnItsWay = address;
    const char* method = webkit_uri_request_get_http_method(request);
    self->m_bSendingForm = method && std::string_view(method) != "GET";
    if (!self->m_page.endsAt(address)) return false;

    self->m_ending = address;
    webkit_policy_decision_ignore(decision);
    gtk_main_quit();
    return true;
}

gboolean PageWindow::_certificateRefused(WebKitWebView* view, const char* address, GTlsCertificate* certificate,
                                         GTlsCertificateFlags, PageWindow* self) {
    constexpr guint16 kHttpsPort = 443;
    if (!self->_isOfService(address)) return false;
    const Owned<GSocketConnectable> server(g_network_address_parse_uri(address, kHttpsPort, nullptr));
    if (!server || !self->_trusts(certificate, server.get())) return false;

    // Only the one certificate is allowed, and it is loaded again only so often. A refusal is no page that loaded.
    self->m_bLoadFailed = true;
    if (GTlsCertificate* allowed = self->m_pAllowedCertificate.get()) {
        if (!g_tls_certificate_is_same(allowed, certificate) || self->m_iLoadsAgain == kMostLoadsAgain) return false;
        ++self->m_iLoadsAgain;
    } else {
        self->m_pAllowedCertificate.reset(G_TLS_CERTIFICATE(g_object_ref(certificate)));
    }
    webkit_web_context_allow_tls_certificate_for_host(webkit_web_view_get_context(view), certificate,
                                                      g_network_address_get_hostname(G_NETWORK_ADDRESS(server.get())));
    self->_loadLater(address, kLoadAgainMilliseconds * self->m_iLoadsAgain);
    return true;
}

gboolean PageWindow::_loadFailed(WebKitWebView* view, WebKitLoadEvent, const char* address, GError* error,
                                 PageWindow* self) {
    self->m_bLoadFailed = true;
    // A load that the child left may tell of its failure only after their choice is on its way, which it would cover.
    const auto withoutFragment = [](std::string_view text) { return text.substr(0, text.find('#')); };
    if (address && withoutFragment(address) != withoutFragment(self->m_sOnItsWay)) return true;
    if (!address || !self->_isOfService(address) || !mayPass(error) ||
        self->m_iTriesAfterFailure == kMostTriesAfterFailure)
        return false;
    ++self->m_iTriesAfterFailure;
    // A form that may have arrived is not sent twice: the page that holds it comes again.
    std::string again = address;
    if (self->m_bSendingForm) {
        WebKitBackForwardListItem* shown =
            webkit_back_forward_list_get_current_item(webkit_web_view_get_back_forward_list(view));
        again = shown ? webkit_back_forward_list_item_get_uri(shown) : self->m_page.url;
    }
    self->_loadLater(std::move(again), kTryAgainMilliseconds * self->m_iTriesAfterFailure);
    return true;
}

gboolean PageWindow::_loadAgain(gpointer window) {
    auto* self = static_cast<PageWindow*>(window);
    self->m_iLoadAgainSource = 0;
    self->_load(self->m_sLoadAgainAddress.c_str());
    return G_SOURCE_REMOVE;
}

gboolean PageWindow::_authenticate(WebKitWebView*, WebKitAuthenticationRequest* request, PageWindow* self) {
    const WebPage& page = self->m_page;
    const std::string host = webkit_authentication_request_get_host(request);
    const std::string hostAndPort = host + ':' + std::to_string(webkit_authentication_request_get_port(request));
    const bool isService = page.serviceHost == hostAndPort || page.serviceHost + ":443" == hostAndPort;
    if (!isService || page.user.empty() || webkit_authentication_request_is_retry(request)) return false;

    const Handle<WebKitCredential, webkit_credential_free> credential(
        webkit_credential_new(page.user.c_str(), page.password.c_str(), WEBKIT_CREDENTIAL_PERSISTENCE_FOR_SESSION));
    webkit_authentication_request_authenticate(request, credential.get());
    return true;
}

void PageWindow::_loadChanged(WebKitWebView* view, WebKitLoadEvent event, PageWindow* self) {
    // Tries count again once a page has loaded.
    if (event == WEBKIT_LOAD_STARTED) self->m_bLoadFailed = false;
    if (event == WEBKIT_LOAD_FINISHED && !self->m_bLoadFailed) self->m_iTriesAfterFailure = 0;
    tellHost(protocol::kCanGoBack, webkit_web_view_can_go_back(view) ? "true" : "false");
}

void PageWindow::_pagePosted(WebKitUserContentManager*, WebKitJavascriptResult* posted, PageWindow* self) {
    // Only the service's own pages may speak to the app.
    JSCValue* value = webkit_javascript_result_get_js_value(posted);
    const char* address = webkit_web_view_get_uri(self->m_pView);
    if (!address || !self->_isOfService(address) || !jsc_value_is_object(value)) return;
    const Handle<char, g_free> json(jsc_value_to_json(value, 0));
    if (json) tellHost(protocol::kMessage, json.get());
}

bool PageWindow::_isOfService(std::string_view address) const {
    return address.starts_with("https://" + m_page.serviceHost + '/');
}

bool PageWindow::_trusts(GTlsCertificate* certificate, GSocketConnectable* server) const {
    const Owned<GTlsDatabase> trusted(g_tls_file_database_new(m_page.certsPath.c_str(), nullptr));
    return trusted &&
           g_tls_database_verify_chain(trusted.get(), certificate, G_TLS_DATABASE_PURPOSE_AUTHENTICATE_SERVER, server,
                                       nullptr, G_TLS_DATABASE_VERIFY_NONE, nullptr, nullptr) == 0;
}

}

std::optional<std::string> runPageWindow() {
    return PageWindow().run();
}

}
