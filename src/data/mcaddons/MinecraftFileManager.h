#pragma once

// Access to Minecraft's content folder, where a platform installs add-ons as plain files.

#include <memory>
#include <string>

/// Why a request for the folder failed.
enum class MinecraftFileManagerErrorCode : int {
    WrongFolder = 0,
    Other = 1,
};

class MinecraftFileManagerListener {
public:
    virtual void onRequestPermissionsSuccess() = 0;
    virtual void onRequestPermissionsCancelled() = 0;
    virtual void onRequestPermissionsFailed(MinecraftFileManagerErrorCode code) = 0;
    virtual void onInstallContentProgress(const std::string& text) = 0;
    virtual void onInstallContentCompleted() = 0;

protected:
    ~MinecraftFileManagerListener() = default;
};

/// Made on the stack by whoever needs the folder. Where add-ons are not files (`appUsesFilesForMCAddons` is off),
/// or the platform has no such folder, no permission is held and nothing is done. Reports that come after the
/// manager is gone are dropped.
class MinecraftFileManager {
public:
    MinecraftFileManager();
    ~MinecraftFileManager();
    MinecraftFileManager(const MinecraftFileManager&) = delete;
    MinecraftFileManager& operator=(const MinecraftFileManager&) = delete;

    /// Not owned; null clears it.
    void setListener(MinecraftFileManagerListener* listener) { *m_pListener = listener; }

    bool hasPermissions() const;
    /// The outcome arrives as one of the listener's three request reports.
    void requestPermissions();
    void installContent(const std::string& path);
    void deleteVexlorContent();
    std::string debugLogDir() const;

private:
    std::shared_ptr<MinecraftFileManagerListener*> m_pListener;
};
