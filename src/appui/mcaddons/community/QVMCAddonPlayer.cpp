/*
 * Builds one add-on's page and answers its taps. `init` adds the nodes in a fixed order, then
 * `layout` sizes the side backdrop and places the three actions on it. A tap on an action reaches
 * `onMenuItemSelected`, which hands it to the like, remix or report method. Likes and reports
 * change local state first and then go to the manager, without waiting for an answer. Opening a
 * remix's source may need a fetch: `originalProjectSelected` starts it and
 * `onMCAddonScreenshotReceived` finishes it.
 */
#include "appui/mcaddons/community/QVMCAddonPlayer.h"

#include <algorithm>

#include "appui/community/details/CreditLinks.h"
#include "appui/shell/UIController.h"
#include "data/i18n/Formatters.h"
#include "data/mcaddons/MCAddonLikes.h"
#include "engine/render/NineSlice.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Menu.h"
#include "platform/CppUtil.h"
#include "widgets/buttons/SystemButton.h"
#include "widgets/indicators/Spinner.h"
#include "widgets/text/Ellipsizer.h"
#include "widgets/text/IconLabel.h"

using namespace engine;

namespace appui {

namespace {

// In points.
constexpr int kMenuDepth = 2;
constexpr int kScreenshotDepth = 3;
constexpr float kTitleFont = 40;
constexpr float kActionFont = 22;
constexpr float kMoreFont = 26;
constexpr Size kScreenshotBox{550, 450};
constexpr float kPhoneShare = 0.6f;
constexpr float kColumnItem = 90;
constexpr float kColumnHalfWidth = 45;
constexpr float kReserved = 90;
constexpr float kTopMargin = 32;
constexpr float kGap = 40;
// The most that `layout` adds to the backdrop. `_addSideBackdrop` leaves 80 points free above it,
// so 8 remain at full growth.
constexpr float kMostGrowth = 72;
// What the column can give up: the margin below its first item frees 24 on the way from 32 to 8,
// and the two gaps free 32 each from 40 to 8, which makes 88. Change it together with those three
// values.
constexpr float kGapRange = 88;
constexpr float kLeast = 8;
constexpr Color kCount = Color::grey(221);

IconLabel* makeAction(std::string_view icon, std::string_view text) {
    auto* label =
        IconLabel::create(icon, text, dp(kActionFont), {.color = kCount, .orientation = OrientationType::Vertical});
    label->setIconAndFontColor(colors::kWhite);
    return label;
}

float sideMargin() {
    return VexlorLayer::_getSafeMargin(dp(16));
}

}

QVMCAddonPlayer::~QVMCAddonPlayer() = default;

bool QVMCAddonPlayer::init(data::MCCommunityAddon* addon) {
    // A null add-on becomes an empty one, so the methods below read `m_pAddon` without a check.
    m_pAddon = addon ? addon : data::MCCommunityAddon::create({});
    m_pManager = data::MyMCAddonManager::create();
    m_pBlocked = std::make_unique<data::BlockedMCAddons>();
    if (!VexlorLayer::init()) return false;
    setKeypadEnabled(true);
    setTouchEnabled(true);
    _configureBackground(ScreenBackground{.image = "common/mcaddon-player-bg.png"});
    _addTitle();

    // From here the order matters: `_addActions` puts its items into this menu, the picture and
    // the backdrop read the column width, and `layout` needs the items and the backdrop to exist.
    m_pMenu = makeMenu();
    addChild(m_pMenu, kMenuDepth);
    // With a side margin of 16 points this is 16 + 90 + 16 = 122, and `layout` centres the items
    // 16 + 45 = 61 from the right edge, the middle of the column.
    m_fColumnWidth = dp(16 + kColumnItem) + sideMargin();
    _addScreenshot();
    _addActions();
    _addPublisherLinks();
    _addSideBackdrop();
    layout();
    return true;
}

void QVMCAddonPlayer::_addTitle() {
    AppToolbar* toolbar = getToolbar();
    if (!toolbar || m_pAddon->getName().empty()) return;
    Label* label = makeLabel({}, dp(kTitleFont));
    Ellipsizer::ellipsize(m_pAddon->getName(), label, windowSize().width / 2);
    auto* item = MenuItemLabel::create(label);
    item->setEnabled(false);
    // A disabled title is not greyed.
    label->setColor(colors::kWhite);
    toolbar->addButtonLeft(item);
    toolbar->layout();
}

// The source's picture is tried only when the add-on has none of its own; an own file that fails
// to load goes straight to the blank picture.
void QVMCAddonPlayer::_addScreenshot() {
    Sprite* picture = nullptr;
    if (m_pAddon->hasScreenshot()) {
        picture = Sprite::create(m_pAddon->getScreenshotFile());
    } else if (m_pAddon->hasOriginalScreenshot()) {
        picture = Sprite::create(m_pAddon->getOriginalScreenshotFile());
    }
    if (!picture) picture = Sprite::create("blank.png");
    if (!picture) picture = makeBox(dpSize(kScreenshotBox.width, kScreenshotBox.height), colors::kWhite);
    const float share = data::CppUtil::isPhone() ? kPhoneShare : 1;
    const Size box{dp(kScreenshotBox.width) * share, dp(kScreenshotBox.height) * share};
    const Size size = picture->getContentSize();
    // The smaller ratio fits the whole picture into the box. In points, a 1100 x 600 picture in
    // the 550 x 450 box gives 0.5 and 0.75, so it is shown at 550 x 300. A picture without a size
    // stays unscaled, as the division needs both sides above zero.
    if (size.width > 0 && size.height > 0)
        picture->setScale(std::min(box.width / size.width, box.height / size.height));
    const Size window = windowSize();
    m_pScreenshot = addAt(this, picture, Anchor::Center, {(window.width - m_fColumnWidth) / 2, window.height / 2},
                          kScreenshotDepth);
}

void QVMCAddonPlayer::_addActions() {
    m_pLikeLabel = makeAction("projects/qv-heart-icon-details-page.png", {});
    refreshLikeUI();
    IconLabel* remix = makeAction("projects/qv-remix-icon-details-page.png", tr("TEXT_QVMCADDON_DETAILS_REMIX"));
    IconLabel* report = makeAction("projects/qv-report-icon-details-page.png", tr("TEXT_QVMCADDON_DETAILS_REPORT"));
    // The three items share one callback, so the tag is what tells them apart. It must be one of
    // the ids that `onMenuItemSelected` knows.
    const auto item = [this](Node* look, int id) {
        auto* made = MenuItemLabel::create(look, weakCall(this, &QVMCAddonPlayer::_onMenuItemSelected));
        made->setTag(id);
        m_pMenu->addChild(made);
        return made;
    };
    m_pLikeItem = item(m_pLikeLabel, kLike);
    m_pRemixItem = item(remix, kRemix);
    m_pReportItem = item(report, kReport);
}

void QVMCAddonPlayer::_addPublisherLinks() {
    const std::string& publisher = m_pAddon->getPublisherName();
    // Without a publisher there is nobody to credit or to show more of.
    if (publisher.empty()) return;
    AppToolbar* toolbar = getToolbar();
    // A page opened from the publisher's profile does not lead back to it. Until the page is shown, the profile is
    // the router's current screen; once it is, the one before.
    UIController* router = UIController::sharedInstance();
    const bool fromProfile = router->cameFromQVUserProfile() || router->getCurrentSceneId() == SceneId::UserProfile;
    if (toolbar && !fromProfile) {
        // Measured at 33.8 points but shown at 26, so the text is cut early and has room to spare
        // in the button. The label gets no parent, so the `Ref` keeps it for the measuring.
        const Ref<Label> measure = makeLabel({}, dp(kMoreFont * 1.3f));
        const std::string text = Ellipsizer::ellipsize(tr("TEXT_QVMCADDON_DETAILS_MORE_FROM_USER_FORMAT", publisher),
                                                       measure, windowSize().width * 7 / 16);
        m_pMoreFromUser =
            SystemButton::createWithIcon(SystemButtonType::IconLink, "controls/arrow-right-details-page.png", text,
                                         fonts::kBold, dp(kMoreFont), colors::kWhite);
        m_pMoreFromUser->setScaleDips(20);
        m_pMoreFromUser->setLayoutGravity(LayoutGravity::Center);
        m_pMoreFromUser->setTarget(this, &QVMCAddonPlayer::_onShowProjectsForUser);
        toolbar->addButtonRight(m_pMoreFromUser);
        toolbar->layout();
    }
    if (m_pAddon->isOriginal()) return;
    auto* thanks = ThanksToLinks::create(m_pAddon->getOriginalPublisherName(), m_pAddon->getOriginalAddonName());
    if (!thanks) return;
    thanks->setOriginalUserLinkTarget(this, &QVMCAddonPlayer::originalUserSelected);
    thanks->setOriginalProjectLinkTarget(this, &QVMCAddonPlayer::originalProjectSelected);
    m_pCredit =
        addAt(this, thanks, Anchor::BottomLeft, {_getSafeMargin(0), _getSafeBottomMargin(dp(10))}, depth::kControls);
}

void QVMCAddonPlayer::_addSideBackdrop() {
    // The picture is 50 x 53 points, and stretches at its lower right corner.
    auto* backdrop = NineSlice::create("controls/9-slice-side-control-backdrop.png", {{}, dpSize(50, 53)},
                                       {dpPoint(48, 51), dpSize(1, 1)});
    if (!backdrop) return;
    m_fBackdropHeight = getSizeExcludingToolbar().height - dp(80);
    backdrop->setContentSize({m_fColumnWidth, m_fBackdropHeight});
    addAt(this, backdrop, Anchor::BottomLeft, {windowSize().width - m_fColumnWidth, 0}, depth::kContent);
    backdrop->setTag(kSideBackdropTag);
}

// Grows the backdrop first and squeezes the gaps only for what is still missing. In points, with
// items 60 high and a bottom margin of 10, the column needs 120 + 180 = 300. A backdrop of 360
// leaves 260, so it grows by 40 and the gaps stay full. One of 284 leaves 184, grows by the full
// 72 to 356 and still lacks 44.
void QVMCAddonPlayer::layout() {
    const Size window = windowSize();
    const float bottom = _getSafeBottomMargin(dp(10));
    // From the bottom up: remix, report, like.
    const std::vector<MenuItem*> column{m_pRemixItem.get(), m_pReportItem.get(), m_pLikeItem.get()};
    float heights = 0;
    for (const MenuItem* item : column) heights += heightOf(item);
    const float needed = dp(kTopMargin + kLeast + 2 * kGap) + heights;

    auto* backdrop = dynamic_cast<NineSlice*>(getChildByTag(kSideBackdropTag));
    float height = backdrop ? backdrop->getContentSize().height : m_fBackdropHeight;
    float available = height - bottom - dp(kReserved);
    if (needed > available) {
        height += std::min(needed - available, dp(kMostGrowth));
        available = height - bottom - dp(kReserved);
    }
    float top = dp(kTopMargin);
    float gap = dp(kGap);
    if (needed > available) {
        const float overflow = needed - available;
        if (overflow < dp(kGapRange)) {
            // The margin and the gaps shrink by the same share. A lack of 44 is half of 88, so the
            // gap goes from 40 to 24 and the margin from 32 to 20, which frees 12 + 2 * 16 = 44.
            const float share = overflow / dp(kGapRange);
            gap = dp(kGap) - dp(kGap - kLeast) * share;
            top = dp(kTopMargin) - dp(kTopMargin - kLeast) * share;
        } else {
            top = gap = dp(kLeast);
        }
    }
    m_gaps = {top, gap};
    if (backdrop) backdrop->setContentSize({backdrop->getContentSize().width, height});

    const float x = window.width - sideMargin() - dp(kColumnHalfWidth);
    // The column is stacked upwards. In the squeezed example it starts at 90 + 10 + 20 = 120, the
    // centres land at 150, 234 and 318, and the last item ends at 348, 8 below the backdrop's top.
    float y = dp(kReserved) + bottom + top;
    for (MenuItem* item : column) {
        const float half = heightOf(item) / 2;
        place(item, Anchor::Center, {x, y + half});
        y += 2 * half + gap;
    }
}

bool QVMCAddonPlayer::onMenuItemSelected(int id) {
    switch (id) {
        case kLike: onLike(); return true;
        case kRemix: onPlay(); return true;
        case kReport: onReport(); return true;
        default: return false;
    }
}

void QVMCAddonPlayer::onPlay() {
    UIController::sharedInstance()->goQVMCAddonEditor(m_pAddon->getId());
}

void QVMCAddonPlayer::onExplore() {
    UIController::sharedInstance()->goBack();
}

// Liking

void QVMCAddonPlayer::onLike() {
    // Checked before anything changes, so a like made offline leaves the count, the colour and the
    // cached lists as they were.
    if (!data::CppUtil::isConnected()) {
        _okPrompt(tr("TEXT_OFFLINE_LIKE_ERROR"));
        return;
    }
    const bool liked = !m_pAddon->isLiked();
    // The page shows the new state at once; the request below carries that state, not a toggle.
    m_pAddon->setLiked(liked);
    // A count below zero is treated as zero: liking at -1 gives 1, unliking at 0 gives 0, and
    // unliking at 13 gives 12.
    m_pAddon->setLikes(liked ? std::max(0, m_pAddon->getLikes()) + 1 : std::max(0, m_pAddon->getLikes() - 1));
    refreshLikeUI();
    m_pManager->likeMCAddon(m_pAddon->getId(), liked);
    // The list that opened this page may be rebuilt from its cache when the user goes back to it.
    data::recordLikeInCachedLists(m_pAddon->getFolder(), m_pAddon->getId(), liked, m_pAddon->getLikes());
}

void QVMCAddonPlayer::refreshLikeUI() {
    if (!m_pLikeLabel) return;
    // The clamp must come before the cast, since -1 as an unsigned number would show as over four
    // billion.
    m_pLikeLabel->setText(util::NumberFormatter::formatShort(static_cast<uint32_t>(std::max(0, m_pAddon->getLikes()))));
    m_pLikeLabel->setIconAndFontColor(m_pAddon->isLiked() ? colors::kLikes : colors::kWhite);
}

// Reporting

void QVMCAddonPlayer::onReport() {
    // Nothing is blocked or sent until the user says yes; no and dismissal end in the same empty
    // method.
    _yesNoPrompt(tr("TEXT_PROJECTS_REPORT_CONFIRM"), {.yes = tr("TEXT_CONFIRM_YES"),
                                                      .no = tr("TEXT_CONFIRM_NO"),
                                                      .accepted = weakCall(this, &QVMCAddonPlayer::_confirmReport),
                                                      .cancelled = weakCall(this, &QVMCAddonPlayer::_cancelDialog),
                                                      .dismissed = weakCall(this, &QVMCAddonPlayer::_cancelDialog)});
}

void QVMCAddonPlayer::_confirmReport() {
    // Hidden from every list that is built from now on; the page itself stays.
    m_pBlocked->block(m_pAddon->getId());
    m_pManager->reportMCAddon(m_pAddon->getId());
    const Callback<> close = weakCall(this, &QVMCAddonPlayer::_closeReportThanks);
    _okPrompt(tr("TEXT_PROJECTS_REPORT_THANK_YOU"), {.accepted = close, .dismissed = close});
}

// Where it came from, and who made it

void QVMCAddonPlayer::_onShowProjectsForUser() {
    const std::string& publisher = m_pAddon->getPublisherName();
    const Ref<data::MCAddonCategory> category = data::MCAddonCategory::create("recent", publisher, false);
    category->setUserMCAddonId(m_pAddon->getId());
    UIController::sharedInstance()->goQVUserRecentProjects(publisher, nullptr, category);
}

// Builds the source anew from this add-on's fields on each call. `originalProjectSelected` and the
// fetch's answer both use it, and the same id and publisher give both the same folder, so the
// second call can see a picture that arrived in between.
Ref<data::MCCommunityAddon> QVMCAddonPlayer::_original() const {
    const std::string& id = m_pAddon->getOriginalAddonId();
    // The folder is derived from the id, so an id that fails the check stops here, before a
    // category is made from it.
    if (!data::isSafeAddonId(id)) return {};
    const Ref<data::MCAddonCategory> category =
        data::MCAddonCategory::create(id, m_pAddon->getOriginalPublisherName(), true);
    category->setUserMCAddonId(id);
    Ref<data::MCCommunityAddon> original = data::MCCommunityAddon::create(category->getDir());
    original->setInfoFromOriginal(id, m_pAddon->getOriginalPublisherName(), m_pAddon->getOriginalAddonName());
    return original;
}

void QVMCAddonPlayer::originalUserSelected() {
    const std::string& id = m_pAddon->getOriginalAddonId();
    if (!data::isSafeAddonId(id)) {
        _okPrompt(tr("TEXT_QVMCADDON_DETAILS_INVALID_ORIGINAL_ADDON_ERROR"));
        return;
    }
    const std::string& publisher = m_pAddon->getOriginalPublisherName();
    const Ref<data::MCAddonCategory> category = data::MCAddonCategory::create(id, publisher, true);
    category->setUserMCAddonId(id);
    UIController::sharedInstance()->dispatchUserRecentProjects(publisher, nullptr, category);
}

void QVMCAddonPlayer::originalProjectSelected() {
    const Ref<data::MCCommunityAddon> original = _original();
    if (!original) {
        _okPrompt(tr("TEXT_QVMCADDON_DETAILS_INVALID_ORIGINAL_ADDON_ERROR"));
        return;
    }
    if (original->hasOriginalScreenshot()) {
        UIController::sharedInstance()->goQVMCAddonPlayer(original, false);
        return;
    }
    Spinner::showSpinner();
    // Set before the fetch, so an answer finds its listener however soon it comes.
    m_pManager->setOriginalAddonListener(this);
    m_pManager->fetchOriginalMCAddonScreenshot(original->getId());
}

// Ends the wait begun in `originalProjectSelected`. The id is not looked at: success is judged by
// whether the rebuilt source now has its picture, and without one the user gets the error prompt.
void QVMCAddonPlayer::onMCAddonScreenshotReceived(const std::string& /*id*/) {
    m_pManager->setOriginalAddonListener(nullptr);
    const Ref<data::MCCommunityAddon> original = _original();
    Spinner::hideSpinner();
    if (original && original->hasOriginalScreenshot()) {
        UIController::sharedInstance()->goQVMCAddonPlayer(original, false);
        return;
    }
    _okPrompt(tr("TEXT_QVMCADDON_DETAILS_INVALID_ORIGINAL_ADDON_ERROR"));
}

// Life

void QVMCAddonPlayer::onSaveInstanceState(BackStackState& state) {
    VexlorLayer::onSaveInstanceState(state);
    state.setCommunityAddon(m_pAddon);
}

void QVMCAddonPlayer::onExit() {
    VexlorLayer::onExit();
    m_pManager->cancelAllPendingRequests(false);
    // The manager was given this page as its listener, so the page is taken out before it can go
    // away.
    m_pManager->setOriginalAddonListener(nullptr);
}

}
