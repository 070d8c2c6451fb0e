/*
 * Declares the panels that download the media library and the character builder's assets, and the
 * factory that gives these panels and the project selector to the editor's media pages. Each panel
 * is a thin layer: the hooks to start, cancel or measure a download pass straight to its data
 * manager. The manager's listener callback leads back into the base class through
 * _downloadReceived, and the overrides for completion and cancellation decide where the user goes
 * next. The manager must be set before a hook runs, as the hooks use it without a null test.
 */
#pragma once

#include <string>

#include "appui/media/DialogPanelDownloader.h"
#include "data/content/AssetDownloadManagers.h"
#include "editor/media/MediaScreens.h"

namespace engine {
class Dictionary;
}

namespace editor {
class MediaChooser;
}

namespace appui {

/// Downloads the media library for the media chooser. It returns to the pending theme, or else to the theme list.
class MediaLibraryDownloader : public DialogPanelDownloader, public data::MediaLibraryDownloadManagerListener {
public:
    static MediaLibraryDownloader* create(editor::MediaChooser* host, bool update, engine::Size size) {
        return engine::create<MediaLibraryDownloader>(host, update, size);
    }
    using DialogPanelDownloader::init;
    bool init(editor::MediaChooser* host, bool update, engine::Size size);

    void onExit() override;
    std::string logId() const override { return "medialibrarydownloader"; }
    // The context is passed on unread; what it means for the panel is settled in
    // _downloadReceived.
    void onMediaLibReceived(engine::Object* context) override { _downloadReceived(context); }

protected:
    std::string getHeaderTitle() const override;
    std::string getPreviewImagePath() const override { return "common/media-dld-medialib.png"; }
    void cancelDownload() override { m_pManager->cancelDownload(); }
    void exitOnDownloadComplete() override;
    void exitOnDownloadCanceled() override;
    void startDownload() override { m_pManager->syncMedialibWithProgress(); }
    // Both counts are references handed straight to the manager, so the panel stores no progress
    // of its own.
    void getDownloadProgress(std::uint64_t& total, std::uint64_t& received) override {
        m_pManager->getDownloadProgress(total, received);
    }

private:
    // Held weakly: the panel does not keep the chooser alive, so the chooser may be gone when a
    // download ends.
    engine::WeakRef<editor::MediaChooser> m_pHost;
    engine::Ref<data::MediaLibraryDownloadManager> m_pManager;
};

/// Downloads the character builder's assets. It returns to the pending character's editor or to the presets; a
/// cancel goes back, or closes the builder when there is no way back.
class SkelAssetsDownloader : public DialogPanelDownloader, public data::SkelAssetsDownloadManagerListener {
public:
    static SkelAssetsDownloader* create(editor::SkelAssetsDownloaderHost* host, bool update, engine::Size size,
                                        const std::string& type = {}, engine::Dictionary* character = nullptr,
                                        bool back = true) {
        return engine::create<SkelAssetsDownloader>(host, update, size, type, character, back);
    }
    using DialogPanelDownloader::init;
    bool init(editor::SkelAssetsDownloaderHost* host, bool update, engine::Size size, const std::string& type,
              engine::Dictionary* character, bool back);

    void onExit() override;
    std::string logId() const override { return "skelassetsdownloader"; }
    void onSkelAssetsReceived(engine::Object* context) override { _downloadReceived(context); }

protected:
    std::string getHeaderTitle() const override;
    std::string getPreviewImagePath() const override { return "common/media-dld-skel.png"; }
    void cancelDownload() override { m_pManager->cancelDownload(); }
    void exitOnDownloadComplete() override;
    void exitOnDownloadCanceled() override;
    void startDownload() override { m_pManager->syncSkelAssetsWithProgress(); }
    void getDownloadProgress(std::uint64_t& total, std::uint64_t& received) override {
        m_pManager->getDownloadProgress(total, received);
    }

private:
    void _goBack();

    // A plain pointer, unlike the weak one above: it does not turn null when the host goes away,
    // so the host has to outlive its use here.
    editor::SkelAssetsDownloaderHost* m_pHost = nullptr;
    engine::Ref<data::SkelAssetsDownloadManager> m_pManager;
    std::string m_sCharacterType;
    // A strong reference, so the pending character survives the download even if the caller lets
    // go of it.
    engine::Ref<engine::Dictionary> m_pCharacter;
    bool m_bBack = true;
};

/// Makes the media pages' screens for the levels below.
class AppMediaScreens : public editor::MediaScreens {
public:
    // These methods return plain nodes, so the editor can show the screens without knowing their
    // classes.
    engine::Node* createMediaLibraryDownloader(editor::MediaChooser* host, bool update, engine::Size size) override;
    engine::Node* createSkelAssetsDownloader(editor::SkelAssetsDownloaderHost* host, bool update, engine::Size size,
                                             const std::string& type, engine::Dictionary* character,
                                             bool back) override;
    engine::Node* createProjectSelector(editor::ProjectSelectorDialogListener* listener) override;
};

}
