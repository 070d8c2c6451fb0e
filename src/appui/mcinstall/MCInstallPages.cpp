/*
 * Takes a download through three steps: fetch the file, hand it over, and tell the child to
 * activate it in Minecraft. The base class owns the widgets and moves m_eStage from Downloading to
 * Sharing to Finished, or to Error. Results from outside are checked against the stage, and named
 * tweens drive the changes on screen through updateTweenAction(). The subclasses for add-ons,
 * worlds and skins bring the download manager and the platform call for the handover. A download
 * starts in init(), but its result is acted on only after the page has finished its entry
 * transition.
 */
#include "appui/mcinstall/MCInstallPages.h"

#include "data/AppFeatureFlags.h"
#include "data/net/ClientVersionInfo.h"
#include "engine/actions/Actions.h"
#include "platform/CppUtil.h"
#include "widgets/buttons/SystemButton.h"
#include "widgets/indicators/AnimatedLine.h"
#include "widgets/indicators/AnimatedSprite.h"
#include "widgets/indicators/ToggleSprite.h"
#include "widgets/layout/Layout.h"

namespace appui {

namespace {

using engine::Color;
using engine::Point;

constexpr Color kPending{119, 119, 119};
constexpr Color kDone{0, 165, 226};
constexpr int kMenuPriority = -142;
constexpr float kButtonTextSize = 28;
constexpr float kStatusSize = 24;
constexpr float kSkinCancelWidth = 160;

// Clamps before the cast, because converting a float outside the range of uint8_t is undefined.
// Fractions are cut off: 0.5 gives 127.
uint8_t opacityOf(float value) {
    return static_cast<uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255);
}

// Mixes from kPending at 0 to kDone at 1, with fractions cut off: 0.5 gives {59, 142, 172}. The
// value is not clamped, so it must lie between 0 and 1.
Color blend(float value) {
    const auto channel = [value](uint8_t from, uint8_t to) {
        return static_cast<uint8_t>((1 - value) * static_cast<float>(from) + value * static_cast<float>(to));
    };
    return {channel(kPending.r, kDone.r), channel(kPending.g, kDone.g), channel(kPending.b, kDone.b)};
}

// Assumes that the node is positioned by its centre: a node 200 wide with its right edge at 1000
// goes to x = 900. The width must be final before the call, so setFixedWidth() comes first.
void setRightEdge(engine::Node* node, float right, float y) {
    node->setPosition({right - widthOf(node) / 2, y});
}

SystemButton* button(SystemButtonType type, std::string_view key) {
    return SystemButton::create(type, tr(key), fonts::kBold, dp(kButtonTextSize));
}

/// The whole button, its frame and underline too, and not its text alone.
void fadeWhole(SystemButton* item, uint8_t opacity) {
    item->setOpacity(opacity);
    item->setOpacityV1(opacity);
}

// Prepares a button for fading in. The tweens change opacity alone, so the button must be visible
// beforehand, and it stays disabled so that it cannot be pressed before it is seen. The method
// that ends the animation enables it where needed.
void showDisabledAndClear(SystemButton* item) {
    item->setVisible(true);
    item->setEnabled(false);
    fadeWhole(item, 0);
}

}

QVMCAddonInstallPage::~QVMCAddonInstallPage() = default;

bool QVMCAddonInstallPage::init(engine::Size size, MCInstallDialogPageListener* listener, Handover handover) {
    if (!ProductPage::init(size)) return false;
    m_pPageListener = listener;
    m_eHandover = handover;
    // Reads m_eHandover to choose buttons, icons and texts, so the field is set before this call.
    _layOut();
    return true;
}

// Creates every widget of all stages at once; later methods only show, hide, fade or enable them.
// Cancel, Share, Sending and Close share one right edge and width, so that one can fade into
// another on the same spot. For a photo handover m_pShare and m_pSending stay null.
void QVMCAddonInstallPage::_layOut() {
    const float width = getContentSize().width, height = getContentSize().height;
    const bool files = data::AppFeatureFlags::appUsesFilesForMCAddons();
    const bool photo = m_eHandover == Handover::Photo;
    engine::Menu* menu = addMenu(this, {}, kMenuPriority, 10);
    setMenu(menu);
    const float rowY = height * 6 / 32 - dp(32);
    const float right = width - dp(24);
    const auto add = [&](SystemButton* item, void (QVMCAddonInstallPage::*action)(engine::MenuItem*)) {
        item->setCallback(engine::weakCall(this, action));
        menu->addChild(item);
        m_vFadeList.emplace_back(item);
        return item;
    };

    if (!photo) {
        m_pShare =
            SystemButton::createWithIcon(SystemButtonType::Primary, "controls/mcaddon-btn-icon-share.png",
                                         tr("TEXT_QVMCADDON_INSTALL_ACTION_SHARE"), fonts::kBold, dp(kButtonTextSize));
        m_pShare->setScaleDips(20);
        add(m_pShare, &QVMCAddonInstallPage::_onShareSelected);
        setRightEdge(m_pShare, right, rowY);
        m_pShare->setVisible(false);

        // Shows a state and takes no press, so it gets no callback and bypasses add(). It is still
        // put in the fade list by hand.
        m_pSending = button(SystemButtonType::Secondary, "TEXT_QVMCADDON_INSTALL_ACTION_SENDING");
        m_pSending->setScaleDips(20);
        m_pSending->setFixedWidth(widthOf(m_pShare));
        menu->addChild(m_pSending);
        m_vFadeList.emplace_back(m_pSending);
        setRightEdge(m_pSending, right, rowY);
        m_pSending->setEnabled(false);
        m_pSending->setVisible(false);
    }
    // Without a share button there is no width to copy, so photo pages use a fixed one.
    const float buttonWidth = photo ? dp(kSkinCancelWidth) : widthOf(m_pShare);
    m_pCancel = button(SystemButtonType::Secondary, "TEXT_CANCEL");
    m_pCancel->setFixedWidth(buttonWidth);
    add(m_pCancel, &QVMCAddonInstallPage::_onCancelSelected);
    setRightEdge(m_pCancel, right, rowY);

    m_pClose = button(SystemButtonType::Primary, "TEXT_CLOSE");
    m_pClose->setScaleDips(20);
    m_pClose->setTag(kCloseTag);
    m_pClose->setFixedWidth(buttonWidth);
    add(m_pClose, &QVMCAddonInstallPage::_onCloseSelected);
    setRightEdge(m_pClose, right, rowY);
    m_pClose->setVisible(false);

    m_pHelp = button(SystemButtonType::LinkTight, "TEXT_QVMCADDON_INSTALL_ACTION_HELP_ACTIVATE");
    m_pHelp->setScaleDips(20);
    m_pHelp->setTag(kHelpTag);
    add(m_pHelp, &QVMCAddonInstallPage::_onHelpSelected);
    // Measured from the left edge of Close, which therefore has to be placed first.
    setRightEdge(m_pHelp, pointOf(m_pClose, Anchor::Left).x - dp(24), rowY);
    m_pHelp->setVisible(false);

    // The three steps, in columns as wide as the download animation with equal gaps.
    m_pDownloadAnimation = AnimatedSprite::create();
    const float step = widthOf(m_pDownloadAnimation);
    // Leaves half a gap at both outer edges. With a width of 960 and an animation 200 wide, the
    // gap is 120 and the centres are 160, 480 and 800.
    const float gap = (width - 3 * step) / 3;
    const float x1 = step / 2 + gap / 2, x2 = x1 + step + gap, x3 = x2 + step + gap;
    const float iconY = 2 * height / 3;
    const auto status = [&](std::string_view key, Color colour) {
        return makeLabel(tr(key), dp(kStatusSize), {.color = colour});
    };
    m_pDownloading = status("TEXT_QVMCADDON_INSTALL_STATUS_DOWNLOADING", kDone);
    // Puts the top of a one-line status text 24 dp below the animation. The height of
    // m_pDownloading is needed, so that label is made before it is placed.
    const float statusY = iconY - heightOf(m_pDownloadAnimation) / 2 - heightOf(m_pDownloading) / 2 - dp(24);
    addAt(this, m_pDownloadAnimation.get(), Anchor::Center, {x1, iconY});
    addAt(this, m_pDownloading.get(), Anchor::Center, {x1, statusY});
    // Lies exactly over m_pDownloading, clear at first; the "line1" tween fades from one to the
    // other.
    m_pDownloaded =
        addAt(this, status("TEXT_QVMCADDON_INSTALL_STATUS_DOWNLOADED", kDone), Anchor::Center, {x1, statusY});
    m_pDownloaded->setOpacity(0);

    m_pLine1 = AnimatedLine::create();
    addAt(this, m_pLine1.get(), Anchor::Center, {(x1 + x2) / 2, iconY}, -10);

    m_pShareIcon = photo ? ToggleSprite::create("controls/mcaddon-photo-pending-icon.png",
                                                "controls/mcaddon-photo-current-icon.png")
                         : ToggleSprite::create("controls/mcaddon-share-pending-icon.png",
                                                "controls/mcaddon-share-current-icon.png");
    addAt(this, m_pShareIcon.get(), Anchor::Center, {x2, iconY});
    m_pSharing =
        addAt(this,
              status(photo ? "TEXT_QVMCADDON_INSTALL_STATUS_SAVING_PHOTO" : "TEXT_QVMCADDON_INSTALL_STATUS_SHARING",
                     kPending),
              Anchor::Center, {x2, statusY});
    m_pShared = addAt(
        this,
        status(photo ? "TEXT_QVMCADDON_INSTALL_STATUS_SAVED_PHOTO" : "TEXT_QVMCADDON_INSTALL_STATUS_SHARED", kDone),
        Anchor::Center, {x2, statusY});
    m_pShared->setOpacity(0);

    m_pLine2 = AnimatedLine::create();
    // Stays hidden until _shareComplete() starts to draw it.
    m_pLine2->hideLine(true);
    addAt(this, m_pLine2.get(), Anchor::Center, {(x2 + x3) / 2 - dp(1), iconY}, -10);

    m_pActivateIcon = ToggleSprite::create("controls/mcaddon-activate-pending-icon.png",
                                           "controls/mcaddon-activate-current-icon.png");
    addAt(this, m_pActivateIcon.get(), Anchor::Center, {x3, iconY});
    if (files && !photo) {
        // The restart text wraps at the width of the icon. It hangs from its top edge, so further
        // lines grow downwards while the first stays level with the other status texts.
        m_pActivate = makeLabel(tr("TEXT_QVMCADDON_INSTALL_STATUS_RESTART"), dp(kStatusSize),
                                {.color = kPending, .width = widthOf(m_pActivateIcon)});
        addAt(this, m_pActivate.get(), Anchor::Top, {x3, iconY - heightOf(m_pDownloadAnimation) / 2 - dp(24)});
    } else {
        m_pActivate =
            addAt(this, status("TEXT_QVMCADDON_INSTALL_STATUS_ACTIVATE", kPending), Anchor::Center, {x3, statusY});
    }
}

// Returns whether the caller should now set or clear the platform's listener. Take page A
// listening and then page B of the same kind: when A exits, s_pListening is B, so A gets false and
// leaves B's listener in place. A second release by the same page gets false too.
bool QVMCAddonInstallPage::_claimHandover(bool listen) {
    // The platform keeps one listener of each kind: a page that closes after the next one has opened must not clear
    // the next one's.
    static QVMCAddonInstallPage* s_pListening = nullptr;
    if (listen) {
        s_pListening = this;
        return true;
    }
    if (s_pListening != this) return false;
    s_pListening = nullptr;
    return true;
}

// The button shown while the file is handed over: the disabled Sending where the app works with
// files, otherwise Share. Both are null for a photo handover, so callers check for that first.
SystemButton* QVMCAddonInstallPage::_shareButton() const {
    return data::AppFeatureFlags::appUsesFilesForMCAddons() ? m_pSending : m_pShare;
}

void QVMCAddonInstallPage::scrollViewDidScroll(float visible) {
    fade(m_vFadeList, visible);
}

void QVMCAddonInstallPage::onEnterTransitionDidFinish() {
    ProductPage::onEnterTransitionDidFinish();
    // The exchange lets the loop start once, even if the page is entered again.
    if (!std::exchange(m_bTicking, true)) _downloadTick();
}

// Lets go of both listeners before the page leaves the scene, so that no later report arrives at a
// page that may be gone.
void QVMCAddonInstallPage::onExit() {
    _listenForHandover(false);
    _stopListeningToDownload();
    ProductPage::onExit();
}

// The steps

void QVMCAddonInstallPage::_downloadTick() {
    // One round of the waiting loop: a tween of length 1 that keeps the animation going, then the
    // check, which starts the next round if there is no result yet.
    runAction(engine::act::sequence(engine::act::tween(1, "download", 0, 1),
                                    engine::act::call(this, &QVMCAddonInstallPage::_checkIfDownloadComplete)));
}

// Picks up the result at the end of a round, so the animation runs for at least one. The flag is
// tested before the path, because an empty path means failure only once the download has ended.
void QVMCAddonInstallPage::_checkIfDownloadComplete() {
    if (m_eStage != Stage::Downloading) return;
    if (!m_bDownloaded) return _downloadTick();
    if (m_sPackagePath.empty()) return _serverError(tr("TEXT_QVMCADDON_INSTALL_ERROR_SERVER"));
    m_pDownloadAnimation->stopAnimation();
    _downloadComplete();
}

// Just records the result, so it may arrive before the page is on screen; the loop acts on it
// later. An empty path stands for a failed download.
void QVMCAddonInstallPage::_downloaded(const std::string& path) {
    m_bDownloaded = true;
    m_sPackagePath = path;
}

void QVMCAddonInstallPage::_downloadComplete() {
    m_eStage = Stage::Sharing;
    using namespace engine::act;
    if (m_eHandover == Handover::Photo) {
        // The tweens are started before _share(), so that if a failure is reported during that
        // call, _serverError() finds them running and can stop them. Cancel stays visible while
        // the photo is being saved.
        runAction(sequence(tween(0.2f, "line1", 0, 1), tween(0.6f, "enable-share", 0, 1)));
        _share();
        return;
    }
    m_pCancel->setVisible(false);
    showDisabledAndClear(_shareButton());
    showDisabledAndClear(m_pHelp);
    // Here the handover waits for the end of the fade, unlike the photo case.
    runAction(sequence(tween(0.2f, "line1", 0, 1), tween(0.6f, "enable-share", 0, 1),
                       call(this, &QVMCAddonInstallPage::_downloadCompleteFinished)));
}

// Queued only for the share handover, so m_pShare exists. Sharing starts without a press; the
// enabled Share button serves for another try. Sending stays disabled.
void QVMCAddonInstallPage::_downloadCompleteFinished() {
    if (m_eStage != Stage::Sharing) return;
    if (!data::AppFeatureFlags::appUsesFilesForMCAddons()) m_pShare->setEnabled(true);
    m_pHelp->setEnabled(true);
    _share();
}

// Sorts the report into three cases: success with Minecraft or a copy finishes the page, a
// handover that is impossible shows the error, and the rest leaves the page in the Sharing stage.
void QVMCAddonInstallPage::_handedOver(const std::string& target, bool ok) {
    // Once finished, or failed, no report changes the page.
    if (m_eStage == Stage::Error || m_eStage == Stage::Finished || m_iState == kFinished) return;
    if (ok && (target == kMinecraftTarget || target == kCopyTarget)) {
        _shareComplete();
    } else if (target == kCantShareTarget) {
        _serverError(tr("TEXT_QVMCADDON_INSTALL_ERROR_SHARE"));
    } else if (m_pShare) {
        // The child may have closed the share sheet or picked another target, so the button offers
        // another try. _onShareSelected() puts the normal text back.
        m_pShare->setText(tr("TEXT_QVMCADDON_INSTALL_STATUS_SHARE_AGAIN"));
    }
}

void QVMCAddonInstallPage::_savedToPhotos(bool ok) {
    if (m_eStage == Stage::Error || m_eStage == Stage::Finished) return;
    if (!ok) {
        return _serverError(
            tr("TEXT_QVMCADDON_INSTALL_ERROR_SAVE_TO_PHOTOS_FMT", data::ClientVersionInfo::getAppProductName()));
    }
    _shareComplete();
}

void QVMCAddonInstallPage::_shareComplete() {
    // Set before the animation starts, so that a second report is ignored while it runs.
    m_eStage = Stage::Finished;
    using namespace engine::act;
    m_pLine2->hideLine(false);
    if (m_eHandover == Handover::Photo) {
        // Help is still hidden on photo pages and fades in together with Close. On the other pages
        // it has been visible since the download ended, so only Close is prepared there.
        showDisabledAndClear(m_pClose);
        showDisabledAndClear(m_pHelp);
    } else {
        if (m_pShare) m_pShare->setEnabled(false);
        showDisabledAndClear(m_pClose);
    }
    runAction(sequence(tween(0.2f, "line2", 0, 1), tween(0.6f, "enable-activate", 0, 1),
                       call(this, &QVMCAddonInstallPage::_shareCompleteFinished)));
}

// Runs when Close has fully faded in. The buttons that faded out lie on the same spot and are
// merely transparent, so they are hidden here to be out of the way of Close.
void QVMCAddonInstallPage::_shareCompleteFinished() {
    if (m_eStage != Stage::Finished) return;
    m_pClose->setEnabled(true);
    if (m_eHandover == Handover::Photo) {
        m_pCancel->setVisible(false);
        m_pHelp->setEnabled(true);
    } else {
        m_pShare->setVisible(false);
        m_pSending->setVisible(false);
    }
    m_iState = kFinished;
}

// Final state of the page: the steps give way to a picture, the message and Close. It can be
// reached from a failed download as well as from a failed handover, so it relies on no particular
// state of the widgets.
void QVMCAddonInstallPage::_serverError(const std::string& message) {
    m_eStage = Stage::Error;
    // Without this, running tweens would go on fading buttons, and the call at their end would
    // still run.
    stopAllActions();
    for (SystemButton* item : {m_pCancel.get(), m_pShare.get(), m_pSending.get(), m_pHelp.get()}) {
        // Share and Sending are null on photo pages.
        if (item) item->setVisible(false);
    }
    m_pClose->setVisible(true);
    m_pClose->setEnabled(true);
    // Close may still be clear, or halfway through its fade, when the error arrives.
    fadeWhole(m_pClose, 255);
    m_pDownloadAnimation->stopAnimation();
    // The members are references to different types; the explicit list type turns them into node
    // pointers that one loop can handle.
    for (engine::Node* node : std::initializer_list<engine::Node*>{m_pDownloadAnimation, m_pDownloading, m_pDownloaded,
                                                                   m_pLine1, m_pShareIcon, m_pSharing, m_pShared,
                                                                   m_pLine2, m_pActivateIcon, m_pActivate}) {
        node->setVisible(false);
    }
    const float width = getContentSize().width, height = getContentSize().height;
    engine::Sprite* mascot = makeSprite("purchase/mascot-error.png");
    const float picture = widthOf(mascot);
    addAt(this, mascot, Anchor::Center, {dp(128) + picture / 2, height / 2 + dp(32)});
    m_pErrorLabel = makeLabel(message, dp(28), {.width = 2 * width / 5});
    // Puts the left edge of the text 50 dp to the right of the picture. With dp(1) = 1 and a
    // picture 300 wide, the picture spans 128 to 428 and the text starts at 478.
    addAt(this, m_pErrorLabel.get(), Anchor::Center,
          {dp(128) + picture + dp(50) + widthOf(m_pErrorLabel) / 2, height / 2 + dp(32)});
}

// Receives the progress of the tweens, from 0 to 1, under the names given where they are started;
// other names do nothing. Pairs of widgets on one spot get opposite opacities: at 0.25, "line1"
// gives Downloading 191 and Downloaded 63.
void QVMCAddonInstallPage::updateTweenAction(float value, std::string_view key) {
    const bool photo = m_eHandover == Handover::Photo;
    if (key == "download") {
        // Called again and again during a round, so a running animation is left alone instead of
        // being restarted.
        if (!m_pDownloadAnimation->isAnimationRunning()) m_pDownloadAnimation->startAnimation();
    } else if (key == "line1") {
        m_pLine1->updateTweenAction(value, key);
        m_pDownloading->setOpacity(opacityOf(1 - value));
        m_pDownloaded->setOpacity(opacityOf(value));
    } else if (key == "enable-share") {
        m_pShareIcon->updateTweenAction(value, key);
        m_pSharing->setColor(blend(value));
        // Photo pages keep Cancel until the picture is saved; their buttons change in
        // "enable-activate" instead.
        if (!photo) {
            fadeWhole(m_pCancel, opacityOf(1 - value));
            fadeWhole(_shareButton(), opacityOf(value));
            fadeWhole(m_pHelp, opacityOf(value));
        }
    } else if (key == "line2") {
        m_pLine2->updateTweenAction(value, key);
        m_pSharing->setOpacity(opacityOf(1 - value));
        m_pShared->setOpacity(opacityOf(value));
    } else if (key == "enable-activate") {
        m_pActivateIcon->updateTweenAction(value, key);
        m_pActivate->setColor(blend(value));
        if (photo) {
            fadeWhole(m_pCancel, opacityOf(1 - value));
            fadeWhole(m_pHelp, opacityOf(value));
        } else {
            // Share or Sending fades out while Close fades in over it.
            fadeWhole(_shareButton(), opacityOf(1 - value));
        }
        fadeWhole(m_pClose, opacityOf(value));
    }
}

// The buttons

void QVMCAddonInstallPage::_onCancelSelected(engine::MenuItem*) {
    // Closing may release the last other reference to the page, so this one keeps it alive until
    // the method returns.
    const engine::Ref<QVMCAddonInstallPage> self = this;
    _stopDownload();
    // A photo handover keeps its listener here and gives it up in onExit().
    if (m_eHandover == Handover::Share) _listenForHandover(false);
    if (m_pPageListener) m_pPageListener->onPageCloseSelected();
}

void QVMCAddonInstallPage::_onCloseSelected(engine::MenuItem*) {
    if (m_pPageListener) m_pPageListener->onPageCloseSelected();
}

void QVMCAddonInstallPage::_onHelpSelected(engine::MenuItem*) {
    if (m_pPageListener) m_pPageListener->onPageHelpSelected();
}

void QVMCAddonInstallPage::_onShareSelected(engine::MenuItem*) {
    if (m_pShare) m_pShare->setText(tr("TEXT_QVMCADDON_INSTALL_ACTION_SHARE"));
    _share();
}

// Gives the platform a place to attach its share sheet, in dp and measured from the top of the
// window. The origin is the middle of the button's left edge. Close is used because it exists for
// both handovers and covers the same spot as Share. With dp(1) = 2 and a window 1536 high, the
// point (1600, 200) becomes (800, 668).
engine::Rect QVMCAddonInstallPage::_shareAnchor() const {
    const engine::Rect box = m_pClose->getBoundingBox();
    const Point left = m_pClose->getParent()->convertToWorldSpace({box.origin.x, box.origin.y + box.size.height / 2});
    const float scale = dp(1);
    const float windowHeight = windowSize().height;
    return {{left.x / scale, (windowHeight - left.y) / scale}, {box.size.width / scale, box.size.height / scale}};
}

// Unlike _shareAnchor(), this stays in the engine's units and counts from the bottom. A page
// without a parent returns its own box unchanged.
engine::Rect QVMCAddonInstallPage::_pageBox() const {
    const engine::Rect box = getBoundingBox();
    const Point origin = getParent() ? getParent()->convertToWorldSpace(box.origin) : box.origin;
    return {origin, box.size};
}

// Add-ons

bool QVMCAddonInstallPage1::init(engine::Size size, const std::string& addonId, MCInstallDialogPageListener* listener) {
    if (!QVMCAddonInstallPage::init(size, listener, Handover::Share)) return false;
    m_sAddonId = addonId;
    m_pManager = data::MyMCAddonManager::create();
    // The listener is set before the fetch begins, so that even an immediate answer is received.
    m_pManager->setDownloadListener(this);
    _startDownload();
    return true;
}

void QVMCAddonInstallPage1::onEnter() {
    QVMCAddonInstallPage::onEnter();
    // The counterpart of onExit(): a page that enters again listens again.
    _listenForHandover(true);
}

void QVMCAddonInstallPage1::_startDownload() {
    m_pManager->fetchMCAddon(m_sAddonId);
}

void QVMCAddonInstallPage1::_stopDownload() {
    // Detached before cancelling, so that the page hears nothing of the cancelled request.
    m_pManager->setDownloadListener(nullptr);
    m_pManager->cancelAllPendingRequests(false);
}

void QVMCAddonInstallPage1::_listenForHandover(bool listen) {
    // The claim comes first; only the page that holds it may clear the platform's listener.
    if (_claimHandover(listen)) data::CppUtil::setMCAddonShareListener(listen ? this : nullptr);
}

void QVMCAddonInstallPage1::_stopListeningToDownload() {
    // Leaves the download itself running, in contrast to _stopDownload().
    m_pManager->setDownloadListener(nullptr);
}

// Called when the dialog is dismissed. After Cancel, _stopDownload() has already run and the same
// calls are made a second time.
void QVMCAddonInstallPage1::cancelAllPendingRequests() {
    m_pManager->setDownloadListener(nullptr);
    _listenForHandover(false);
    m_pManager->cancelAllPendingRequests(false);
}

void QVMCAddonInstallPage1::_shareMCAddon() {
    data::CppUtil::shareMCAddon(getPackagePath(), _shareAnchor(), _pageBox());
}

// Worlds

bool QVMCWorldInstallPage1::init(engine::Size size, const std::string& worldUrl,
                                 MCInstallDialogPageListener* listener) {
    // Follows the same path as the add-on page, with a world address instead of an id and with its
    // own manager and share listener.
    if (!QVMCAddonInstallPage::init(size, listener, Handover::Share)) return false;
    m_sWorldUrl = worldUrl;
    m_pManager = data::MyMCWorldManager::create();
    m_pManager->setDownloadListener(this);
    _startDownload();
    return true;
}

void QVMCWorldInstallPage1::onEnter() {
    QVMCAddonInstallPage::onEnter();
    _listenForHandover(true);
}

void QVMCWorldInstallPage1::_startDownload() {
    m_pManager->fetchMCWorld(m_sWorldUrl);
}

void QVMCWorldInstallPage1::_stopDownload() {
    m_pManager->setDownloadListener(nullptr);
    m_pManager->cancelAllPendingRequests(false);
}

void QVMCWorldInstallPage1::_listenForHandover(bool listen) {
    if (_claimHandover(listen)) data::CppUtil::setMCWorldShareListener(listen ? this : nullptr);
}

void QVMCWorldInstallPage1::_stopListeningToDownload() {
    m_pManager->setDownloadListener(nullptr);
}

void QVMCWorldInstallPage1::cancelAllPendingRequests() {
    m_pManager->setDownloadListener(nullptr);
    _listenForHandover(false);
    m_pManager->cancelAllPendingRequests(false);
}

void QVMCWorldInstallPage1::_shareMCWorld() {
    data::CppUtil::shareMCWorld(getPackagePath(), _shareAnchor(), _pageBox());
}

// Skins

bool QVMCSkinInstallPage1::init(engine::Size size, const std::string& addonId, MCInstallDialogPageListener* listener) {
    // Uses the add-on manager like the first page, but hands over through the photos. There is no
    // onEnter() here, because this page starts to listen only when it saves.
    if (!QVMCAddonInstallPage::init(size, listener, Handover::Photo)) return false;
    m_sAddonId = addonId;
    m_pManager = data::MyMCAddonManager::create();
    m_pManager->setDownloadListener(this);
    _startDownload();
    return true;
}

void QVMCSkinInstallPage1::_startDownload() {
    m_pManager->fetchMCAddon(m_sAddonId);
}

void QVMCSkinInstallPage1::_stopDownload() {
    m_pManager->setDownloadListener(nullptr);
    m_pManager->cancelAllPendingRequests(false);
}

void QVMCSkinInstallPage1::_listenForHandover(bool listen) {
    if (_claimHandover(listen)) data::CppUtil::setSaveToPhotosListener(listen ? this : nullptr);
}

void QVMCSkinInstallPage1::_stopListeningToDownload() {
    m_pManager->setDownloadListener(nullptr);
}

// Leaves the photo listener alone; onExit() or the report itself releases it.
void QVMCSkinInstallPage1::cancelAllPendingRequests() {
    m_pManager->setDownloadListener(nullptr);
    m_pManager->cancelAllPendingRequests(false);
}

void QVMCSkinInstallPage1::onSaveToPhotosComplete(bool ok) {
    // One report only: the next one would find no listener.
    _listenForHandover(false);
    _savedToPhotos(ok);
}

void QVMCSkinInstallPage1::_shareMCAddon() {
    // Listens before saving starts, so that a report made during the call is not lost.
    _listenForHandover(true);
    // For a skin, the downloaded package is itself the image file.
    data::CppUtil::saveImageToPhotos(getPackagePath());
}

}
