#pragma once

// The first page of the Minecraft install dialogs: three steps side by side, download, hand over and activate, that
// light up as the page works through them by itself.

#include <string>
#include <vector>

#include "appui/pages/ProductPage.h"
#include "data/mcaddons/MCWorlds.h"
#include "data/mcaddons/MyMCAddonManager.h"
#include "engine/actions/Action.h"
#include "engine/render/Label.h"
#include "platform/PlatformTypes.h"
#include "widgets/buttons/SystemButton.h"
#include "widgets/indicators/AnimatedLine.h"
#include "widgets/indicators/AnimatedSprite.h"
#include "widgets/indicators/ToggleSprite.h"

namespace appui {

/// What an install page tells its dialog.
class MCInstallDialogPageListener {
public:
    virtual void onPageCloseSelected() = 0;
    virtual void onPageHelpSelected() = 0;

protected:
    ~MCInstallDialogPageListener() = default;
};
using QVMCAddonInstallDialogPageListener = MCInstallDialogPageListener;
using QVMCSkinInstallDialogPageListener = MCInstallDialogPageListener;
using QVMCWorldInstallDialogPageListener = MCInstallDialogPageListener;

/// The install page: its layout, its animations and the steps it goes through. The concrete pages say what is
/// downloaded and how it is handed to Minecraft.
class QVMCAddonInstallPage : public ProductPage, public engine::TweenDelegate {
public:
    /// Where the page has got to, as the child sees it.
    enum class Stage { Downloading, Sharing, Finished, Error };

    static constexpr int kHelpTag = 1301;
    static constexpr int kCloseTag = 1302;
    static constexpr int kFinished = 4;
    static constexpr std::string_view kMinecraftTarget = "com.mojang.minecraftpe";
    static constexpr std::string_view kCopyTarget = "com.apple.UIKit.activity.RemoteOpenInApplication-ByCopy";
    static constexpr std::string_view kCantShareTarget = "_cantshare";

    ~QVMCAddonInstallPage() override;

    virtual std::string getImageFile() const { return {}; }
    virtual std::string getTitle() const { return {}; }
    virtual std::string getSubtitle() const { return {}; }

    void scrollViewDidScroll(float visible) override;
    void updateTweenAction(float value, std::string_view key) override;
    void onEnterTransitionDidFinish() override;

    /// Silences the page and cancels its downloads; the dialog calls it when it closes.
    virtual void cancelAllPendingRequests() = 0;

    void _onCancelSelected(engine::MenuItem* sender);
    void _onCloseSelected(engine::MenuItem* sender);
    void _onHelpSelected(engine::MenuItem* sender);
    void _onShareSelected(engine::MenuItem* sender);
    void _checkIfDownloadComplete();

    // What the page shows, for the dialog and for tests.
    Stage getStage() const { return m_eStage; }
    int getState() const { return m_iState; }
    bool isDownloaded() const { return m_bDownloaded; }
    const std::string& getPackagePath() const { return m_sPackagePath; }
    SystemButton* getCancelButton() const { return m_pCancel; }
    SystemButton* getShareButton() const { return m_pShare; }
    SystemButton* getSendingButton() const { return m_pSending; }
    SystemButton* getHelpButton() const { return m_pHelp; }
    SystemButton* getCloseButton() const { return m_pClose; }
    AnimatedSprite* getDownloadAnimation() const { return m_pDownloadAnimation; }
    engine::Label* getErrorLabel() const { return m_pErrorLabel; }

protected:
    /// The page's second step: sharing the package, or saving the picture to the photos.
    enum class Handover { Share, Photo };

    bool init(engine::Size size, MCInstallDialogPageListener* listener, Handover handover);

    // What the concrete pages do.

    /// Starts the download, whose report comes to `_downloaded`.
    virtual void _startDownload() = 0;
    /// Clears the manager's download listener and cancels its requests.
    virtual void _stopDownload() = 0;
    /// Hands the package over.
    virtual void _share() = 0;
    /// Registers the page for the platform's report of the handover, or clears it.
    virtual void _listenForHandover(bool listen) = 0;
    virtual void _stopListeningToDownload() = 0;

    /// Whether the page may set or clear the platform's handover listener: only the page that set it last clears it.
    bool _claimHandover(bool listen);
    void _downloaded(const std::string& path);
    void _handedOver(const std::string& target, bool ok);
    void _savedToPhotos(bool ok);
    void _serverError(const std::string& message);
    /// The anchor of the share sheet, in points from the window's top left, and the page's box in the world.
    engine::Rect _shareAnchor() const;
    engine::Rect _pageBox() const;
    void onExit() override;

    MCInstallDialogPageListener* m_pPageListener = nullptr;

private:
    void _layOut();
    void _downloadTick();
    void _downloadComplete();
    void _downloadCompleteFinished();
    void _shareComplete();
    void _shareCompleteFinished();
    /// The Share button, or the Sending button where add-ons are files.
    SystemButton* _shareButton() const;

    Handover m_eHandover = Handover::Share;
    Stage m_eStage = Stage::Downloading;
    bool m_bDownloaded = false;
    bool m_bTicking = false;
    std::string m_sPackagePath;
    int m_iState = 0;
    std::vector<engine::Ref<engine::Node>> m_vFadeList;

    engine::Ref<SystemButton> m_pCancel;
    engine::Ref<SystemButton> m_pShare;
    engine::Ref<SystemButton> m_pSending;
    engine::Ref<SystemButton> m_pHelp;
    engine::Ref<SystemButton> m_pClose;
    engine::Ref<AnimatedSprite> m_pDownloadAnimation;
    engine::Ref<engine::Label> m_pDownloading;
    engine::Ref<engine::Label> m_pDownloaded;
    engine::Ref<AnimatedLine> m_pLine1;
    engine::Ref<ToggleSprite> m_pShareIcon;
    engine::Ref<engine::Label> m_pSharing;
    engine::Ref<engine::Label> m_pShared;
    engine::Ref<AnimatedLine> m_pLine2;
    engine::Ref<ToggleSprite> m_pActivateIcon;
    engine::Ref<engine::Label> m_pActivate;
    engine::Ref<engine::Label> m_pErrorLabel;
};
using QVMCWorldInstallPage = QVMCAddonInstallPage;
using QVMCSkinInstallPage = QVMCAddonInstallPage;

/// Installs an add-on: downloads its package and shares it to Minecraft.
class QVMCAddonInstallPage1 : public QVMCAddonInstallPage,
                              public data::DownloadMCAddonManagerListener,
                              public data::MCAddonShareListener {
public:
    static QVMCAddonInstallPage1* create(engine::Size size, const std::string& addonId,
                                         MCInstallDialogPageListener* listener) {
        return engine::create<QVMCAddonInstallPage1>(size, addonId, listener);
    }
    using QVMCAddonInstallPage::init;
    bool init(engine::Size size, const std::string& addonId, MCInstallDialogPageListener* listener);

    std::string logId() const override { return "qvmcaddoninstallpage1"; }
    void onMCAddonDownloaded(const std::string& path) override { _downloaded(path); }
    void onMCAddonShareComplete(const std::string& target, bool ok) override { _handedOver(target, ok); }
    void cancelAllPendingRequests() override;
    void onEnter() override;

    data::MyMCAddonManager* getManager() const { return m_pManager; }

protected:
    void _startDownload() override;
    void _stopDownload() override;
    void _share() override { _shareMCAddon(); }
    void _listenForHandover(bool listen) override;
    void _stopListeningToDownload() override;
    void _shareMCAddon();

private:
    engine::Ref<data::MyMCAddonManager> m_pManager;
    std::string m_sAddonId;
};

/// Installs a world: downloads it from its address and shares it to Minecraft.
class QVMCWorldInstallPage1 : public QVMCWorldInstallPage,
                              public data::DownloadMCWorldManagerListener,
                              public data::MCWorldShareListener {
public:
    static QVMCWorldInstallPage1* create(engine::Size size, const std::string& worldUrl,
                                         MCInstallDialogPageListener* listener) {
        return engine::create<QVMCWorldInstallPage1>(size, worldUrl, listener);
    }
    using QVMCAddonInstallPage::init;
    bool init(engine::Size size, const std::string& worldUrl, MCInstallDialogPageListener* listener);

    std::string logId() const override { return "qvmcworldinstallpage1"; }
    void onMCWorldDownloaded(const std::string& path) override { _downloaded(path); }
    void onMCWorldShareComplete(const std::string& target, bool ok) override { _handedOver(target, ok); }
    void cancelAllPendingRequests() override;
    void onEnter() override;

    data::MyMCWorldManager* getManager() const { return m_pManager; }

protected:
    void _startDownload() override;
    void _stopDownload() override;
    void _share() override { _shareMCWorld(); }
    void _listenForHandover(bool listen) override;
    void _stopListeningToDownload() override;
    void _shareMCWorld();

private:
    engine::Ref<data::MyMCWorldManager> m_pManager;
    std::string m_sWorldUrl;
};

/// Installs a skin: downloads the picture and saves it to the photos, from where Minecraft takes it.
class QVMCSkinInstallPage1 : public QVMCSkinInstallPage,
                             public data::DownloadMCAddonManagerListener,
                             public data::SaveToPhotosListener {
public:
    static QVMCSkinInstallPage1* create(engine::Size size, const std::string& addonId,
                                        MCInstallDialogPageListener* listener) {
        return engine::create<QVMCSkinInstallPage1>(size, addonId, listener);
    }
    using QVMCAddonInstallPage::init;
    bool init(engine::Size size, const std::string& addonId, MCInstallDialogPageListener* listener);

    std::string logId() const override { return "qvmcskininstallpage1"; }
    void onMCAddonDownloaded(const std::string& path) override { _downloaded(path); }
    void onSaveToPhotosComplete(bool ok) override;
    void cancelAllPendingRequests() override;

    data::MyMCAddonManager* getManager() const { return m_pManager; }

protected:
    void _startDownload() override;
    void _stopDownload() override;
    void _share() override { _shareMCAddon(); }
    void _listenForHandover(bool listen) override;
    void _stopListeningToDownload() override;
    void _shareMCAddon();

private:
    engine::Ref<data::MyMCAddonManager> m_pManager;
    std::string m_sAddonId;
};

}
