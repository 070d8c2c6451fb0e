#pragma once

#include "desktop/java/LoginWebView.h"
#include "desktop/java/Tracker.h"

namespace desktop {

class PangoRasterizer;

/// Stands in for the app's Java part: while it lives, its methods answer the library's static calls.
/// There are no drones on a desktop, so their classes are absent.
class JavaPart {
public:
    JavaPart(const Device& device, std::unique_ptr<SystemDialogs> dialogs, PangoRasterizer& text);
    ~JavaPart();

private:
    void _defineDeviceFacts();
    void _defineScreen();
    void _defineDialogs();
    void _defineFilesAndFonts();
    void _defineAnalytics();

    const Device& m_device;
    PangoRasterizer& m_text;
    Tracker m_tracker;
    Courier m_courier;
    std::unique_ptr<SystemDialogs> m_pDialogs;  // after the courier, which an ending page may still use
    LoginWebView m_webView;
};

}
