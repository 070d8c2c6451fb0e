#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Geometry.h"

namespace desktop {

enum class Program { Window, Driver };

/// The command line of both programs.
struct Options {
    Program program = Program::Window;
    std::filesystem::path dataFolder;
    engine::Size size;
    bool phone = false;
    std::string region;
    bool offline = false;
    /// "HOST:PORT" of a shared service; empty when the app runs its own.
    std::string serviceHost;
    std::filesystem::path caFile;
    /// Where the app's own service keeps its store; empty for "service" in the data folder. Two data folders that
    /// name one store are two devices of one service.
    std::filesystem::path serviceData;
    /// The app's own service holds what is published until someone reviews it (`vexlor-service review`), as a
    /// service for several devices does; without this it is public at once.
    bool serviceReview = false;
    bool allFeatures = false;
    /// Scripts run on the interpreter only, as where no machine code can be made.
    bool interpreter = false;
    /// A link to follow once the app has started, as if a message or another app had sent it.
    std::string link;
    /// Where files that the app shares or saves as photos go: the user's download folder, or for the driver
    /// "downloads" in the data folder.
    std::filesystem::path downloadsFolder;

    // The driver's own.
    bool strict = false;
    /// Every frame is drawn on the view, as in a window, where otherwise only those that a command looks at are.
    bool watch = false;
    /// How far the app's clock is off the real one, as on a device whose clock is wrong.
    std::chrono::seconds clockOffset{0};
    /// What the driver hands to itself when it restarts.
    std::optional<std::string> resumedState;

    /// Ends the process after "--help", and with a message after a mistake.
    static Options parse(Program program, int argc, const char* const* argv);
};

}
