/*
 * Passes calls on to the platform's Minecraft folder and carries its reports back to a listener
 * that may vanish in the meantime. Each method asks for the folder anew and does nothing, or
 * answers false or an empty string, when there is none. The listener pointer sits in a shared slot
 * that callbacks hold weakly and read only when they fire, so a listener set later also gets the
 * reports of requests already running.
 */
#include "data/mcaddons/MinecraftFileManager.h"

#include "data/AppFeatureFlags.h"
#include "platform/MinecraftFolder.h"

namespace {

using platform::MinecraftFolder;

/// The folder, where add-ons go in as files.
MinecraftFolder* folder() {
    return data::AppFeatureFlags::appUsesFilesForMCAddons() ? MinecraftFolder::current() : nullptr;
}

}

// The slot exists from the start with null in it, so setListener and the destructor can write
// through it without a test.
MinecraftFileManager::MinecraftFileManager() : m_pListener(std::make_shared<MinecraftFileManagerListener*>()) {}

// A running callback has the slot locked and can keep it past this object's end; it then finds
// null instead of an old listener.
MinecraftFileManager::~MinecraftFileManager() {
    *m_pListener = nullptr;
}

bool MinecraftFileManager::hasPermissions() const {
    const MinecraftFolder* target = folder();
    return target && target->hasPermissions();
}

void MinecraftFileManager::requestPermissions() {
    MinecraftFolder* target = folder();
    if (!target) return;
    target->requestPermissions([slot = std::weak_ptr(m_pListener)](MinecraftFolder::Outcome outcome) {
        const auto held = slot.lock();
        // Two cases end here: the slot is gone with its manager, or it is there but holds no
        // listener.
        MinecraftFileManagerListener* listener = held ? *held : nullptr;
        if (!listener) return;
        switch (outcome) {
            case MinecraftFolder::Outcome::Granted: return listener->onRequestPermissionsSuccess();
            case MinecraftFolder::Outcome::Cancelled: return listener->onRequestPermissionsCancelled();
            case MinecraftFolder::Outcome::WrongFolder:
                return listener->onRequestPermissionsFailed(MinecraftFileManagerErrorCode::WrongFolder);
            case MinecraftFolder::Outcome::Failed:
                return listener->onRequestPermissionsFailed(MinecraftFileManagerErrorCode::Other);
        }
    });
}

void MinecraftFileManager::installContent(const std::string& path) {
    MinecraftFolder* target = folder();
    if (!target) return;
    const std::weak_ptr slot(m_pListener);
    target->installContent(
        path,
        [slot](const std::string& text) {
            const auto held = slot.lock();
            if (held && *held) (*held)->onInstallContentProgress(text);
        },
        [slot] {
            const auto held = slot.lock();
            if (held && *held) (*held)->onInstallContentCompleted();
        });
}

void MinecraftFileManager::deleteVexlorContent() {
    if (MinecraftFolder* target = folder()) target->deleteVexlorContent();
}

std::string MinecraftFileManager::debugLogDir() const {
    const MinecraftFolder* target = folder();
    return target ? target->debugLogDir() : std::string();
}
