#pragma once

#include <functional>
#include <memory>

#include "desktop/app/DataFolder.h"
#include "desktop/app/Network.h"
#include "desktop/app/Options.h"
#include "desktop/host/Host.h"
#include "desktop/java/JavaPart.h"

namespace desktop {

/// The app on this desktop, as both programs run it: its data folder, its host, and its life cycle.
class App {
public:
    /// Launches the app; no frame has run yet. Throws a `StartError` when it cannot.
    App(const Options& options, SystemDialogs& dialogs);

    Host& getHost() { return m_host; }
    Device& getDevice() { return m_device; }
    Network& getNetwork() { return m_network; }
    const DataFolder& getDataFolder() const { return m_dataFolder; }
    const JavaPart& getJavaPart() const { return m_javaPart; }

    /// The app hears of these only in alternation.
    void enterBackground();
    void enterForeground();
    bool isInBackground() const { return m_bInBackground; }

    /// Goes to the background, which saves an open project. When that fails the app comes back to show the error,
    /// and the answer is false: it must not quit.
    bool close();
    /// Whether the app has asked to quit.
    bool hasEnded() { return m_host.getView().hasEnded(); }

private:
    DataFolder m_dataFolder;
    Device m_device;
    Host m_host;
    JavaPart m_javaPart;
    Network m_network;  // last, since the requests that it ends may hold nodes
    bool m_bInBackground = false;
    /// The language listeners stay for the process; the app's own falls silent once the app is gone.
    std::shared_ptr<bool> m_pAlive = std::make_shared<bool>(true);
};

/// The frame of a program's `main`: gives what `body` gives, or explains a `StartError` and gives a failure.
int runProgram(const std::function<int()>& body);

}
