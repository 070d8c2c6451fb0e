/*
 * Builds the desktop app from its options, passes pauses and resumes on to it, and wraps the main
 * of a program. The constructor sets up data folder, device, host, Java part and network in the
 * order the header declares them, since later ones take earlier ones. Settings and the choice of
 * interpreter come before nativeInit, and the view's size and a link after it.
 */
#include "desktop/app/App.h"

#include <fmt/core.h>

#include <csignal>

#include "data/i18n/VexlorI18N.h"
#include "desktop/app/CrashReport.h"
#include "desktop/host/StartError.h"
#include "entry/NativeEntry.h"
#include "platform/Settings.h"
#include "platform/UnsavedWork.h"
#include "runtime/machine/MachineCode.h"

namespace desktop {

App::App(const Options& options, SystemDialogs& dialogs)
    : m_dataFolder(options.dataFolder),
      m_device{.phone = options.phone,
               .region = options.region,
               .downloadsDir = options.downloadsFolder.string(),
               .connected = !options.offline},
      m_host(options.program == Program::Window ? SdlView::Kind::Window : SdlView::Kind::Offscreen, options.size,
             m_dataFolder.getDevicePath()),
      m_javaPart(m_device, dialogs, m_host.getRasterizer()),
      m_network(options, m_dataFolder, m_device) {
    platform::Settings::current().allFeatures = options.allFeatures;
    runtime::MachineCode::chooseInterpreter(options.interpreter);
    // The weak pointer is checked before the rasterizer is touched. As m_pAlive is the last member
    // it is destroyed first, while the host still stands.
    VexlorI18N::addLanguageListener([alive = std::weak_ptr(m_pAlive), &text = m_host.getRasterizer()] {
        if (alive.lock()) text.setLanguage(VexlorI18N::getLanguage());
    });
    // The design takes its shape from the size that was asked for, whatever a window manager has made of that.
    entry::nativeInit(static_cast<int>(options.size.width), static_cast<int>(options.size.height));
    m_host.getView().resized();
    if (!options.link.empty()) entry::nativeOnDeepLink(options.link);
}

void App::enterBackground() {
    if (!std::exchange(m_bInBackground, true)) entry::nativeOnPause();
}

void App::enterForeground() {
    if (std::exchange(m_bInBackground, false)) entry::nativeOnResume();
}

bool App::close() {
    // Does nothing when already in the background, but work left unsaved then still brings the app
    // to the front.
    enterBackground();
    if (!platform::UnsavedWork::exists()) return true;
    enterForeground();
    return false;
}

int runProgram(const std::function<int()>& body) {
    // A closed socket or pipe, or a file over its quota, is an error for the writer to handle.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    installCrashReport();
    try {
        // Exceptions other than a StartError pass through to the caller.
        return body();
    } catch (const StartError& error) {
        fmt::print(stderr, "Vexlor cannot start. {}\n", error.what());
        return EXIT_FAILURE;
    }
}

}
