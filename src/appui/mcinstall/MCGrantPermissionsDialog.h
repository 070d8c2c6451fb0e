#pragma once

#include "data/mcaddons/MinecraftFileManager.h"
#include "widgets/buttons/SystemButton.h"
#include "widgets/dialogs/Dialog.h"

namespace appui {

/// Which screen flow asks for access.
enum class MCGrantPermissionFlow : int {
    Required = 0,     ///< one button
    MayContinue = 1,  ///< a second button continues without access
};

/// What is about to be installed.
enum class MCGrantPermissionData : int { Addons = 0, World = 1 };

class MCGrantPermissionsDialogListener {
public:
    virtual void onMCGrantPermissionsDialogGrantSuccess() = 0;
    virtual void onMCGrantPermissionsDialogContinueWithoutAccess() = 0;

protected:
    ~MCGrantPermissionsDialogListener() = default;
};

/// Tells the child how to let the app into Minecraft's content folder, and asks the platform for it. Only where
/// add-ons are installed as files.
class MCGrantPermissionsDialog : public Dialog, public MinecraftFileManagerListener {
public:
    static MCGrantPermissionsDialog* create(MCGrantPermissionFlow flow, MCGrantPermissionData data) {
        return engine::create<MCGrantPermissionsDialog>(flow, data);
    }
    using Dialog::init;
    bool init(MCGrantPermissionFlow flow, MCGrantPermissionData data);
    ~MCGrantPermissionsDialog() override;

    /// Not owned; null clears it.
    void setListener(MCGrantPermissionsDialogListener* listener) { m_pListener = listener; }

    void onRequestPermissionsSuccess() override;
    void onRequestPermissionsCancelled() override;
    void onRequestPermissionsFailed(MinecraftFileManagerErrorCode code) override;
    void onInstallContentProgress(const std::string&) override {}
    void onInstallContentCompleted() override {}

    void _onGrant(engine::MenuItem* sender);
    void _onContinue(engine::MenuItem* sender);

    // The parts, for tests.
    SystemButton* getPrimaryButton() const { return m_pPrimary; }
    SystemButton* getSecondaryButton() const { return m_pSecondary; }
    engine::Label* getErrorLabel() const { return m_pErrorLabel; }
    engine::Label* getHeading() const { return m_pHeading; }
    MinecraftFileManager& getFileManager() { return *m_pFileManager; }

private:
    std::unique_ptr<MinecraftFileManager> m_pFileManager;
    MCGrantPermissionFlow m_eFlow = MCGrantPermissionFlow::Required;
    engine::Ref<engine::Label> m_pErrorLabel;
    engine::Label* m_pHeading = nullptr;
    SystemButton* m_pPrimary = nullptr;
    SystemButton* m_pSecondary = nullptr;
    MCGrantPermissionsDialogListener* m_pListener = nullptr;
    bool m_bContinued = false;
};

}
