/*
 * Keeps one page in the dialog's body and swaps it as the user moves between theme list, theme,
 * project and download. Clicks arrive from inside the page that a swap would remove, so theme
 * clicks are queued as actions and the swap runs after the click has returned. The last opened
 * theme is static and so outlives the chooser, which lets the next one reopen it, while the list's
 * scroll offset and the pending theme belong to one chooser. A pick ends the run: the dialog
 * closes first, then the target's selector gets the result, then notices about hardware follow.
 */
#include "editor/media/MediaChooser.h"

#include "data/AppFeatureFlags.h"
#include "data/content/AssetDownloadManagers.h"
#include "data/content/MediaLibrary.h"
#include "data/i18n/VexlorI18N.h"
#include "editor/media/ActorSelectorPanel.h"
#include "editor/media/AssetsPanel.h"
#include "editor/media/MediaScreens.h"
#include "editor/media/ThemePanel.h"
#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Containers.h"
#include "engine/render/NineSlice.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "platform/CppUtil.h"
#include "widgets/dialogs/Prompts.h"
#include "widgets/layout/Layout.h"

using namespace engine;

namespace editor {

namespace {

constexpr float kWindowMargin = 40;  // points, on each side
constexpr float kPadding = 10;
constexpr int kNoticePriority = -140;

void stopPreview() {
    AudioEngine::sharedInstance()->stopBackgroundMusic();
}

// A null asset reads as empty strings, so selectAsset can test its fields without a check of its
// own.
std::string text(const Dictionary* asset, std::string_view key) {
    return asset ? unbox<std::string>(asset->objectForKey(key)) : std::string();
}

void showNotice(std::string_view message) {
    appui::showOkPrompt(message, {.yes = tr("TEXT_OK"), .touchPriority = kNoticePriority});
}

}

MediaChooser::~MediaChooser() = default;

bool MediaChooser::init(MediaTypes kinds, bool reopenLastTheme) {
    m_kinds = kinds;
    const Size size = windowSize() - Size(dp(kWindowMargin), dp(kWindowMargin));
    if (!Dialog::init(size, {.title = std::string("Media"), .padding = kPadding, .clip = true})) return false;
    setIsAccessibilityElement(true);
    setProperlyCenterContentOnRetinaDevices(true);
    setTouchEnabled(true);

    // Filled before the first page is created, because pages receive the chooser and can ask it
    // for a theme's neighbours.
    m_vThemeIds = data::MediaLibrary().getThemeIds();

    if (reopenLastTheme && !m_sLastTheme.empty()) {
        auto* page = AssetsPanel::create(this, m_sLastTheme, m_kinds);
        if (page) page->setContentSize(getBodySize());
        _showPage(page);
    } else {
        _showThemePage();
    }
    showTopDown();
    return true;
}

NineSlice* MediaChooser::createDialogBodySprite() {
    return makeFrame("controls/dialog-media.png", dpSize(40, 40), {dpPoint(18, 18), dpSize(2, 2)});
}

// The old target is held until the function returns, so its release cannot run while target and
// selector are only half replaced.
void MediaChooser::setTarget(Object* target, Selector selector) {
    const Ref<Object> previous = std::exchange(m_pTarget, target);
    m_selector = std::move(selector);
}

// Shares the target slot with setTarget but leaves m_selector alone; selectAsset looks at the
// sound selector first, so that one wins when both are set.
void MediaChooser::setSoundTarget(Object* target, SoundSelector selector) {
    const Ref<Object> previous = std::exchange(m_pTarget, target);
    m_soundSelector = std::move(selector);
}

// A null page leaves the body empty after the old page has gone.
void MediaChooser::_showPage(Node* page) {
    if (m_pCurrentPage) {
        // A page's own callback may have asked for this: it lives on to the end of the frame.
        autorelease(m_pCurrentPage);
        removeChild(m_pCurrentPage);
    }
    m_pCurrentPage = page;
    if (!page) return;
    // A page created after setCustomTouchPriority would otherwise keep its own priority.
    // AssetsPanel is tested first because it takes the value through its own setter; other layers
    // get the plain one.
    if (m_bCustomPriority) {
        if (auto* assets = dynamic_cast<AssetsPanel*>(page)) {
            assets->setCustomTouchPriority(getCustomTouchPriority());
        } else if (auto* layer = dynamic_cast<Layer*>(page)) {
            layer->setTouchPriority(getCustomTouchPriority());
        }
    }
    page->setPosition({0, 0});
    addChild(page);
}

void MediaChooser::_showThemePage() {
    auto* page = ThemePanel::create(this, m_kinds);
    if (page) {
        page->setListener(this);
        // The stored offset puts the list back where it stood when a theme was opened; it is 0 for
        // a new chooser.
        page->setContentSize(getBodySize(), m_fThemeListOffset);
    }
    _showPage(page);
}

void MediaChooser::onThemesClicked(MenuItem* /*item*/) {
    Dialog::runAction(act::call(this, &MediaChooser::showThemes));
}

// Clearing the last theme means that a chooser opened after this starts with the list again.
void MediaChooser::showThemes() {
    stopPreview();
    m_sLastTheme.clear();
    _showThemePage();
}

void MediaChooser::onThemeSelected(MenuItem* item) {
    const auto* theme = item ? dynamic_cast<const String*>(item->getUserObject()) : nullptr;
    if (!theme) return;
    // The queued action carries no argument, so the id waits in this member for selectTheme.
    m_sPendingTheme = theme->getValue();
    Dialog::runAction(act::call(this, &MediaChooser::selectTheme));
}

void MediaChooser::selectTheme() {
    stopPreview();
    // Returning here leaves m_sPendingTheme filled, so a later call of selectTheme can still open
    // the theme once the library is there.
    if (data::AppFeatureFlags::appSupportsAssetDownloads() && showMedialibDownloaderIfNecessary()) return;
    m_sLastTheme = std::exchange(m_sPendingTheme, {});
    // A library that was downloaded while this chooser was open brings the themes' neighbours along.
    if (m_vThemeIds.empty()) m_vThemeIds = data::MediaLibrary().getThemeIds();
    // Must be read before _showPage replaces the list. When another page is on show the cast gives
    // null and the earlier offset stays.
    if (auto* themes = dynamic_cast<ThemePanel*>(m_pCurrentPage.get())) m_fThemeListOffset = themes->getScrollOffset();
    auto* page = AssetsPanel::create(this, m_sLastTheme, m_kinds);
    if (page) page->setContentSize(getBodySize());
    _showPage(page);
}

// A library that is present and current needs no page. Otherwise the panel is told whether this is
// an update (`downloaded` is true) or a first download. If no panel can be made the answer is
// false, and selectTheme opens the theme with what is there.
bool MediaChooser::showMedialibDownloaderIfNecessary() {
    const bool downloaded = data::MediaLibraryDownloadManager::hasDownloadedMedialib();
    if (downloaded && !data::MediaLibraryDownloadManager::medialibRequiresUpdate()) return false;
    Node* panel = MediaScreens::current().createMediaLibraryDownloader(this, downloaded, getBodySize());
    if (!panel) return false;
    _showPage(panel);
    return true;
}

// Does not touch m_sLastTheme, so a project is not what a later chooser reopens.
void MediaChooser::onPublishedProjectSelected(data::ProjectItem* project) {
    auto* page = ActorSelectorPanel::create(this, project);
    if (page) page->setContentSize(getBodySize());
    _showPage(page);
}

void MediaChooser::selectAsset(Dictionary* asset) {
    // Closing may drop the last reference to the page's dictionary and to the chooser itself, yet
    // both are used after dismiss(). These two references keep them alive until the function ends.
    const Ref<Dictionary> chosen = asset;
    const Ref<MediaChooser> self = this;
    const std::string hw = text(chosen, "hw_reqs");
    dismiss();
    // Without a target nothing is delivered, even if a selector is set.
    if (m_pTarget) {
        if (m_soundSelector) {
            m_soundSelector(SoundAssetDef{text(chosen, "name"), text(chosen, "file")});
        } else if (m_selector) {
            m_selector(chosen);
        }
    }
    // The notices only inform: the asset has already been delivered by now, whatever the device
    // supports.
    const bool android = !data::CppUtil::isIOS();
    if (hw == "btle" && !data::CppUtil::supportsBTLE()) {
        showNotice(VexlorI18N::formatForDevice(tr("CONNECTED_TOY_REQUIRES_BTLE")));
    }
    if (hw == "wifi" && android) showNotice(tr("JUMPING_SUMO_ONLY_ON_IPAD"));
    if (text(chosen, "actor") == "wedo2" && android) showNotice(tr("WEDO2_ONLY_ON_IPAD"));
}

// Wraps round at the start: with three themes, index 0 gives (0 + 3 - 1) % 3 = 2. Adding n first
// keeps the unsigned index from underflowing. A single theme is its own neighbour, and an unknown
// id or an empty list gives an empty string.
std::string MediaChooser::getThemeBefore(std::string_view theme) const {
    const size_t n = m_vThemeIds.size();
    for (size_t i = 0; i < n; ++i) {
        if (m_vThemeIds[i] == theme) return m_vThemeIds[(i + n - 1) % n];
    }
    return {};
}

// Wraps round at the end: with three themes, index 2 gives (2 + 1) % 3 = 0.
std::string MediaChooser::getThemeAfter(std::string_view theme) const {
    const size_t n = m_vThemeIds.size();
    for (size_t i = 0; i < n; ++i) {
        if (m_vThemeIds[i] == theme) return m_vThemeIds[(i + 1) % n];
    }
    return {};
}

// Reaches the page on show now; _showPage does the same for those that follow.
void MediaChooser::setCustomTouchPriority(int priority) {
    m_bCustomPriority = true;
    Dialog::setCustomTouchPriority(priority);
    if (auto* assets = dynamic_cast<AssetsPanel*>(m_pCurrentPage.get())) {
        assets->setCustomTouchPriority(priority);
    } else if (auto* layer = dynamic_cast<Layer*>(m_pCurrentPage.get())) {
        layer->setTouchPriority(priority);
    }
}

int MediaChooser::getCustomTouchPriority() const {
    return m_bCustomPriority ? getTouchPriority() : Dialog::getCustomTouchPriority();
}

// Closing by whatever route comes through here, so a sound preview does not play on after the
// dialog.
void MediaChooser::dismiss(Node* sender) {
    Dialog::dismiss(sender);
    stopPreview();
}

void MediaChooser::onThemePanelPaintSelected() {
    // The listener is optional and hears of the choice while the chooser is still open.
    if (m_pListener) m_pListener->onMediaChooserPaintSelected();
    dismiss();
}

namespace {

// Without a running scene the chooser is returned but not added to anything.
MediaChooser* openOnScene(MediaChooser* chooser) {
    if (!chooser) return nullptr;
    if (Scene* scene = Director::sharedInstance()->getRunningScene()) scene->addChild(chooser, depth::kDialog);
    return chooser;
}

}

// `stage` selects scenes instead of images. The plain Object exists because selectAsset delivers
// only when a target is set.
MediaChooser* MediaChooser::openForCostumes(bool stage, std::function<void(Dictionary*)> picked) {
    MediaChooser* chooser = create(stage ? MediaTypes(MediaTypes::xScene) : MediaTypes(MediaTypes::xImage), true);
    if (!chooser) return nullptr;
    // The callback is the target's, so the target is the chooser's own holder of it.
    chooser->setTarget(engine::create<Object>(), std::move(picked));
    return openOnScene(chooser);
}

MediaChooser* MediaChooser::openForSounds(std::function<void(const SoundAssetDef&)> picked) {
    MediaChooser* chooser = create(MediaTypes(MediaTypes::xSound), true);
    if (!chooser) return nullptr;
    chooser->setSoundTarget(engine::create<Object>(), std::move(picked));
    return openOnScene(chooser);
}

}
