#include "appui/media/MediaDownloadPanels.h"

#include "appui/media/ProjectSelectorDialog.h"
#include "editor/media/MediaButtons.h"
#include "editor/media/MediaChooser.h"
#include "engine/core/Containers.h"
#include "widgets/dialogs/Dialog.h"
#include "widgets/layout/Layout.h"

using namespace engine;

namespace appui {

bool MediaLibraryDownloader::init(editor::MediaChooser* host, bool update, Size size) {
    if (!host || !DialogPanelDownloader::init(update, size)) return false;
    m_pHost = host;
    host->setTitle(tr("TEXT_DIALOG_PANEL_DWNLDR_TITLE"));
    host->setLeftButton(editor::makeMediaBackButton(weakCall(host, &editor::MediaChooser::onThemesClicked)));
    m_pManager = data::MediaLibraryDownloadManager::create();
    m_pManager->setListener(this);
    return true;
}

void MediaLibraryDownloader::onExit() {
    DialogPanelDownloader::onExit();
    m_pManager->setListener(nullptr);
}

std::string MediaLibraryDownloader::getHeaderTitle() const {
    return tr("TEXT_MEDIALIB_DWNLDR_TITLE");
}

void MediaLibraryDownloader::exitOnDownloadComplete() {
    // The host replaces this page; it stays alive until the frame ends, since its button is still being handled.
    autorelease(this);
    if (editor::MediaChooser* host = m_pHost.get()) host->selectTheme();
}

void MediaLibraryDownloader::exitOnDownloadCanceled() {
    autorelease(this);
    if (editor::MediaChooser* host = m_pHost.get()) host->showThemes();
}

bool SkelAssetsDownloader::init(editor::SkelAssetsDownloaderHost* host, bool update, Size size, const std::string& type,
                                Dictionary* character, bool back) {
    if (!host || !DialogPanelDownloader::init(update, size)) return false;
    m_pHost = host;
    m_sCharacterType = type;
    m_pCharacter = character;
    m_bBack = back;
    if (Dialog* dialog = host->getDownloaderDialog()) {
        dialog->setTitle(tr("TEXT_DIALOG_PANEL_DWNLDR_TITLE"));
        if (back) dialog->setLeftButton(editor::makeMediaBackButton(weakCall(this, &SkelAssetsDownloader::_goBack)));
    }
    m_pManager = data::SkelAssetsDownloadManager::create();
    m_pManager->setListener(this);
    return true;
}

void SkelAssetsDownloader::onExit() {
    DialogPanelDownloader::onExit();
    m_pManager->setListener(nullptr);
}

std::string SkelAssetsDownloader::getHeaderTitle() const {
    return tr("TEXT_SKELASSETS_DWNLDR_TITLE");
}

void SkelAssetsDownloader::_goBack() {
    autorelease(this);
    m_pHost->goBackFromDownloader();
}

void SkelAssetsDownloader::exitOnDownloadComplete() {
    // The host removes this panel, so what it is handed is copied first.
    autorelease(this);
    const std::string type = m_sCharacterType;
    const Ref<Dictionary> character = m_pCharacter;
    if (!type.empty() && character) {
        m_pHost->showEditor(type, character, m_bBack);
    } else {
        m_pHost->showPresets();
    }
}

void SkelAssetsDownloader::exitOnDownloadCanceled() {
    autorelease(this);
    if (m_bBack) {
        m_pHost->goBackFromDownloader();
    } else if (Dialog* dialog = m_pHost->getDownloaderDialog()) {
        dialog->dismiss(nullptr);
    }
}

Node* AppMediaScreens::createMediaLibraryDownloader(editor::MediaChooser* host, bool update, Size size) {
    return MediaLibraryDownloader::create(host, update, size);
}

Node* AppMediaScreens::createSkelAssetsDownloader(editor::SkelAssetsDownloaderHost* host, bool update, Size size,
                                                  const std::string& type, Dictionary* character, bool back) {
    return SkelAssetsDownloader::create(host, update, size, type, character, back);
}

Node* AppMediaScreens::createProjectSelector(editor::ProjectSelectorDialogListener* listener) {
    auto* dialog = editor::ProjectSelectorDialog::create();
    if (dialog) dialog->setListener(listener);
    return dialog;
}

}
