#pragma once

#include <functional>
#include <string>

namespace platform {

/// Minecraft's content folder, on a platform that lets the app write into it. A host that has one installs it;
/// without one the app has no access.
class MinecraftFolder {
public:
    enum class Outcome { Granted, Cancelled, WrongFolder, Failed };

    virtual ~MinecraftFolder() = default;

    virtual bool hasPermissions() const = 0;
    /// Asks the user for the folder; `done` hears the outcome once, on the main thread.
    virtual void requestPermissions(std::function<void(Outcome)> done) = 0;
    /// Copies a content package into the folder, telling `progress` as it goes and `done` at the end.
    virtual void installContent(const std::string& path, std::function<void(const std::string&)> progress,
                                std::function<void()> done) = 0;
    /// Removes what this app has put into the folder.
    virtual void deleteVexlorContent() = 0;
    virtual std::string debugLogDir() const { return {}; }

    /// Null when the platform offers none.
    static MinecraftFolder* current();
    /// Not owned; null takes it away again.
    static void install(MinecraftFolder* folder);
};

}
