#pragma once

#include "desktop/java/LoginWebView.h"
#include "desktop/java/Tracker.h"
#include "desktop/java/WebPageView.h"

namespace desktop {

class PangoRasterizer;

/// Stands in for the app's Java part: while it lives, its methods answer the library's static calls.
/// There are no drones on a desktop, so their classes are absent.
class JavaPart {
public:
    JavaPart(const Device& device, SystemDialogs& dialogs, PangoRasterizer& text);
    ~JavaPart();

    /// Whether a sign-in page has ended and the app has not yet heard the service's answer.
    bool isSigningIn() const { return m_webView.isSigningIn(); }

private:
    void _defineDeviceFacts();
    void _defineScreen();
    void _defineDialogs();
    void _defineFilesAndFonts();
    void _defineAnalytics();

    const Device& m_device;
    SystemDialogs& m_dialogs;
    PangoRasterizer& m_text;
    Tracker m_tracker;
    Courier m_courier;
    LoginWebView m_webView;
    WebPageView m_pageView;
};

}
