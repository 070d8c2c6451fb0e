/*
 * Builds the details screen of one community project and carries out its actions. Init creates the
 * toolbar texts, the side column, the credit line and the backdrop, and layout then fits the
 * column into the height there is. Liking changes the project's facts at once and sends the new
 * state afterwards. The source of a remix is opened from its folder when it is already on the
 * device; otherwise it is downloaded, and the reply comes back through a static target that is set
 * just while the screen is entered.
 */
#include "appui/community/details/QVProjectDetails.h"

#include <algorithm>

#include "appui/community/details/CreditLinks.h"
#include "appui/shell/UIController.h"
#include "data/i18n/Formatters.h"
#include "data/net/HttpContexts.h"
#include "data/projects/ProjectItem.h"
#include "data/projects/community/ProjectCategory.h"
#include "engine/scene/LayerColor.h"
#include "platform/CppUtil.h"
#include "util/files/Files.h"
#include "util/files/Paths.h"
#include "widgets/buttons/ImageButton.h"
#include "widgets/buttons/SystemButton.h"
#include "widgets/indicators/Spinner.h"
#include "widgets/text/Ellipsizer.h"
#include "widgets/text/IconLabel.h"

using namespace engine;

namespace appui {

namespace {

constexpr int kMenuDepth = 20;
constexpr float kCaptionFont = 40;
constexpr float kActionFont = 22;
constexpr float kMoreFont = 26;
constexpr float kBadgeFont = 40;
constexpr float kShadeWidth = 250;
constexpr Color kShadeStart{0, 0, 0, 128};
constexpr float kPlayArea = 90;
// Half of kPlayArea, which puts the column's centre line in the middle of the play button's strip.
constexpr float kColumnHalfWidth = 45;
constexpr float kMostBackdropGrowth = 72;
// How much the gaps can give in all: the lowest one shrinks from 32 to 8 and two others from 40 to
// 8, so 24 + 2 * 32 = 88. Change it together with the gap sizes in layout.
constexpr float kGapRange = 88;

/// A text of the side column: icon above, words below.
IconLabel* makeAction(std::string_view icon, std::string_view text) {
    return IconLabel::create(icon, text, dp(kActionFont), {.orientation = OrientationType::Vertical});
}

float sideMargin() {
    return VexlorLayer::_getSafeMargin(dp(16));
}

float columnBottomMargin() {
    return VexlorLayer::_getSafeBottomMargin(dp(10));
}

}

QVProjectDetails::~QVProjectDetails() = default;

bool QVProjectDetails::init(data::ProjectItem* project) {
    if (!ProjectDetailsBase::init(project)) return false;
    setKeypadEnabled(true);
    setTouchEnabled(true);

    // Must exist before _addActions, which puts its items into this menu.
    m_pMenu = makeMenu();
    addChild(m_pMenu, kMenuDepth);
    _addCaption();

    const Size window = windowSize();
    // The direction points left: half-transparent black at the right edge fades to nothing 250
    // points further in, so that the white column stands out from a bright screenshot.
    auto* shade = LayerGradient::create(kShadeStart, colors::kTransparent, {-1, 0});
    shade->setContentSize({dp(kShadeWidth), window.height});
    addAt(this, shade, Anchor::BottomRight, {window.width, 0});

    _addActions();
    _addMoreFromUser();
    _addCreditLine();
    _addSideBackdrop();
    // Comes last, since it measures the items and starts from the height that _addSideBackdrop
    // stored.
    layout();
    return true;
}

void QVProjectDetails::_addCaption() {
    AppToolbar* toolbar = getToolbar();
    const std::string caption = getCaption();
    if (!toolbar || caption.empty()) return;
    Label* label = makeLabel({}, dp(kCaptionFont));
    Ellipsizer::ellipsize(caption, label, windowSize().width / 2);
    // Without a handler the item takes no taps, and unlike a disabled one it is not greyed.
    toolbar->addButtonLeft(MenuItemLabel::create(label));
    toolbar->layout();
}

void QVProjectDetails::_addActions() {
    m_pLikeLabel = makeAction("projects/qv-heart-icon-details-page.png", {});
    m_pRemixLabel = makeAction("projects/qv-remix-icon-details-page.png", tr("TEXT_QVPROJECT_DETAILS_REMIX"));
    m_pReportLabel = makeAction("projects/qv-report-icon-details-page.png", tr("PROJECT_DETAILS_REPORT"));
    // Puts the count into the like label, which was made empty, before the widths are compared.
    // The like item does not exist yet, so this call touches the label alone.
    refreshLikeUI();
    // The column's items are as wide as the widest of them.
    float widest = 0;
    for (const IconLabel* label : {m_pLikeLabel.get(), m_pRemixLabel.get(), m_pReportLabel.get()}) {
        widest = std::max(widest, widthOf(label));
    }
    for (IconLabel* label : {m_pLikeLabel.get(), m_pRemixLabel.get(), m_pReportLabel.get()}) label->setMinWidth(widest);

    m_pLikeItem = _makeActionItem(m_pLikeLabel, kLike);
    m_pRemixItem = _makeActionItem(m_pRemixLabel, kRemix);
    m_pReportItem = _makeActionItem(m_pReportLabel, kReport);
    // A handle made from a folder learns that the project is play-only from the folder's mark.
    const bool playOnly = m_pProject && (m_pProject->isPlayOnly() ||
                                         data::ProjectItem::hasPlayOnlyMark(m_pProject->getDirWithOrWithoutSlash()));
    // A hidden item stays in the menu, but layout leaves it out, so the column closes up without a
    // hole.
    m_pRemixItem->setVisible(!playOnly);
    for (MenuItem* item : {m_pLikeItem.get(), m_pRemixItem.get(), m_pReportItem.get()}) m_pMenu->addChild(item);

    m_pPlayButton = ImageButton::create("ide/play.png", weakCall(this, &QVProjectDetails::_onMenuItemSelected));
    m_pPlayButton->setTag(kPlay);
    shrinkToFit(m_pPlayButton, dpSize(kPlayArea, kPlayArea));
    m_pMenu->addChild(m_pPlayButton);
}

void QVProjectDetails::_addMoreFromUser() {
    AppToolbar* toolbar = getToolbar();
    if (!toolbar || !m_pProject || m_pProject->facts().publisherName.empty()) return;
    // The text is measured at 26 * 1.3 = 33.8 points but shown at 26, which leaves room to spare.
    // In a window 1600 wide it is cut to 700 at the larger size and comes out near 540 on the
    // button, apart from the difference that bold letters make.
    const Ref<Label> measure = makeLabel({}, dp(kMoreFont * 1.3f));
    const std::string text = tr("PROJECT_DETAILS_MORE_FROM_USER_FORMAT", m_pProject->facts().publisherName);
    const std::string shown = Ellipsizer::ellipsize(text, measure, windowSize().width * 7 / 16);
    if (!_offersMoreFromUser()) return;
    m_pMoreFromUser = SystemButton::createWithIcon(SystemButtonType::IconLink, "controls/arrow-right-details-page.png",
                                                   shown, fonts::kBold, dp(kMoreFont), colors::kWhite);
    m_pMoreFromUser->setScaleDips(20);
    m_pMoreFromUser->setLayoutGravity(LayoutGravity::Center);
    m_pMoreFromUser->setTarget(this, &QVProjectDetails::_onShowProjectsForUser);
    toolbar->addButtonRight(m_pMoreFromUser);
    toolbar->layout();
}

// Reads m_pProject unchecked, so the caller must have tested it, as _addMoreFromUser does. Either
// way of having come from the user's projects is enough to drop the link.
bool QVProjectDetails::_offersMoreFromUser() const {
    return !m_pProject->cameFromUsersProjects() && !UIController::sharedInstance()->cameFromQVUserProfile();
}

void QVProjectDetails::_onShowProjectsForUser() {
    if (m_pProject) onShowProjectsForUser(m_pProject);
}

void QVProjectDetails::_addCreditLine() {
    if (!m_pProject) return;
    const data::ProjectFacts& facts = m_pProject->facts();
    // A remix gets the thanks line alone and returns early. An original gets the badge, with the
    // remix link below it once there is at least one remix.
    if (!m_pProject->isOriginalCommunityProject()) {
        auto* thanks = ThanksToLinks::create(facts.originalPublisherName, facts.originalProjectName);
        if (!thanks) return;
        thanks->setOriginalUserLinkTarget(this, &QVProjectDetails::originalUserSelected);
        thanks->setOriginalProjectLinkTarget(this, &QVProjectDetails::originalProjectSelected);
        m_pCredit = addAt(this, thanks, Anchor::BottomLeft, {_getSafeMargin(dp(10)), _getSafeBottomMargin(dp(10))},
                          depth::kControls);
        return;
    }
    const bool linked = m_pProject->getNumRemixes() >= 1;
    if (linked) {
        if (auto* remixes = RemixInfoLink::create(m_pProject->getNumRemixes())) {
            remixes->setViewRemixHistoryLinkTarget(this, &QVProjectDetails::onRemixHistoryClicked);
            m_pCredit = addAt(this, remixes, Anchor::BottomLeft, {_getSafeMargin(0), _getSafeBottomMargin(0)},
                              depth::kControls);
        }
    }
    auto* badge = IconLabel::create("controls/original-project-star.png", tr("TEXT_QVDETAILS_ORIGINAL_PROJECT_BADGE"),
                                    dp(kBadgeFont), {.spacing = dp(5)});
    // Placed after the remix link, because _originalBadgeBottom looks at m_pCredit to decide how
    // high the badge must stand.
    m_pBadge = addAt(this, badge, Anchor::BottomLeft, {_getSafeMargin(dp(15)), _originalBadgeBottom(heightOf(badge))},
                     depth::kControls);
}

// Where the margin calls return just what they are given and dp is 1, a badge 48 high stands at 25
// without a remix link and at 25 + 0 + 48 = 73 above one.
float QVProjectDetails::_originalBadgeBottom(float badgeHeight) const {
    float y = _getSafeBottomMargin(dp(25));
    if (m_pCredit) y += _getSafeBottomMargin(0) + badgeHeight;
    return y;
}

void QVProjectDetails::_addSideBackdrop() {
    // The picture is 50 x 53 points, and stretches at its lower right corner.
    auto* backdrop = NineSlice::create("controls/9-slice-side-control-backdrop.png", {{}, dpSize(50, 53)},
                                       {dpPoint(48, 51), dpSize(1, 1)});
    if (!backdrop) return;
    // Remembered as the unstretched height. Layout starts from it on each call, so repeated calls
    // do not add growth to growth.
    m_backdropHeight = getSizeExcludingToolbar().height - dp(80);
    backdrop->setContentSize({dp(16 + kPlayArea) + sideMargin(), m_backdropHeight});
    backdrop->setAnchorPoint(Anchor::BottomLeft);
    addChild(backdrop, depth::kContent, kSideBackdropTag);
}

// Places the play button in the lower right corner and stacks the visible items above it. When the
// column does not fit, the backdrop grows first, by at most 72, and only then do the gaps shrink,
// down to 8 at the least. It can be called again at any time after init, since it works from
// stored sizes and not from its own last result.
void QVProjectDetails::layout() {
    ProjectDetailsBase::layout();
    const Size window = windowSize();
    const float bottom = columnBottomMargin();

    const Size play = sizeOf(m_pPlayButton);
    place(m_pPlayButton.get(), Anchor::Center,
          {window.width - _getSafeMargin(dp(10)) - play.width / 2, _getSafeBottomMargin(dp(10)) + play.height / 2});

    std::vector<MenuItem*> column;
    // Listed from the bottom up, because y grows upwards: remix stands just above the play button
    // and like at the top.
    for (MenuItem* item : {m_pRemixItem.get(), m_pReportItem.get(), m_pLikeItem.get()}) {
        if (item->isVisible()) column.push_back(item);
    }
    float heights = 0;
    for (const MenuItem* item : column) heights += heightOf(item);
    // The full wish: 32 below the column, 8 above it and two gaps of 40, which makes 120, plus the
    // items themselves. Two gaps are counted even when the remix item is hidden.
    const float needed = dp(32 + 8 + 2 * 40) + heights;

    auto* backdrop = dynamic_cast<NineSlice*>(getChildByTag(kSideBackdropTag));
    float height = m_backdropHeight;
    // What the backdrop leaves for the column once the bottom margin and the play button's strip
    // are taken off.
    float room = height - bottom - dp(kPlayArea);
    if (room < needed) {
        // With 420 needed and 380 of room, the backdrop grows by 40 and the gaps stay whole. With
        // 304 of room it grows by the full 72 to 376, and the missing 44 must come from the gaps.
        const float growth = std::min(needed - room, dp(kMostBackdropGrowth));
        height += growth;
        room += growth;
    }
    float below = dp(32);
    float between = dp(40);
    if (room < needed) {
        // The share of the possible shrinking that is needed. For the missing 44 it is 44 / 88 =
        // 0.5, so the lowest gap becomes 32 - 12 = 20 and the others 40 - 16 = 24, which saves 12
        // + 2 * 16 = 44.
        const float ratio = (needed - room) / dp(kGapRange);
        if (ratio < 1) {
            below = dp(32) - dp(24) * ratio;
            between = dp(40) - dp(32) * ratio;
        } else {
            // From a ratio of 1 on, the formulas above would go below 8, so the gaps stop there,
            // and a column that is still too tall runs past the backdrop.
            below = between = dp(8);
        }
    }
    m_gaps = {below, between};
    if (backdrop) {
        backdrop->setContentSize({backdrop->getContentSize().width, height});
        backdrop->setPosition({window.width - backdrop->getContentSize().width, 0});
    }

    const float x = window.width - sideMargin() - dp(kColumnHalfWidth);
    // Starts above the same strip and margin that were taken off the room; y is then the lower
    // edge of the next item.
    float y = dp(kPlayArea) + bottom + below;
    for (MenuItem* item : column) {
        const float half = heightOf(item) / 2;
        place(item, Anchor::Center, {x, y + half});
        y += 2 * half + between;
    }
}

// Life

void QVProjectDetails::onEnter() {
    ProjectDetailsBase::onEnter();
    // Here rather than at init: the screen being left clears its targets on exit, after this one was made.
    data::ProjectItem::setSampleReceivedTarget(weakCall(this, &QVProjectDetails::originalProjectReceived));
}

void QVProjectDetails::onExit() {
    ProjectDetailsBase::onExit();
    // The target belongs to the class and not to this screen, so a download that ends after the
    // exit must not find it still set.
    data::ProjectItem::setSampleReceivedTarget({});
}

void QVProjectDetails::keyBackClicked() {
    // An open dialog uses up the back key; the screen is left on the next press.
    if (closedStandardDialog()) return;
    onGoBack();
}

void QVProjectDetails::onSaveInstanceState(BackStackState& state) {
    if (m_pProject) state.setString("projectPath", m_pProject->getDirWithOrWithoutSlash());
}

bool QVProjectDetails::onMenuItemSelected(int id) {
    // The two ids handled here are taken before the base class sees them; the others go on to it.
    if (id == kRemix) {
        if (m_pProject) UIController::sharedInstance()->goSeeCode(m_pProject->getDirWithOrWithoutSlash());
        return true;
    }
    if (id == kRemixCount) {
        const int count = m_pProject ? m_pProject->getNumRemixes() : 0;
        _okPrompt(count == 1 ? tr("PROJECT_DETAILS_REMIXED_ONE_TIME") : tr("PROJECT_DETAILS_REMIXED_N_TIMES", count));
        return true;
    }
    return ProjectDetailsBase::onMenuItemSelected(id);
}

// Liking

void QVProjectDetails::onLike() {
    if (!m_pProject) return;
    // Tested before anything changes, so that an offline tap does not leave a like on the screen
    // that was never sent.
    if (!data::CppUtil::isConnected()) {
        _okPrompt(tr("TEXT_OFFLINE_LIKE_ERROR"));
        return;
    }
    data::ProjectFacts& facts = m_pProject->facts();
    // The facts are changed by reference, ahead of the server's answer. 7 likes become 8 on liking
    // and 7 again on unliking, while unliking at 0 stays at 0.
    facts.liked = !facts.liked;
    facts.likes = facts.liked ? facts.likes + 1 : std::max(facts.likes - 1, 0);
    refreshLikeUI();
    // Sends the state after the flip, so it must stay below it.
    m_pProject->likeProject(facts.liked);
}

void QVProjectDetails::refreshLikeUI() {
    if (!m_pLikeLabel) return;
    const bool liked = m_pProject && m_pProject->facts().liked;
    // A negative count is raised to 0 before the cast below, where -1 would turn into 4294967295.
    const int likes = m_pProject ? std::max(m_pProject->facts().likes, 0) : 0;
    m_pLikeLabel->setText(util::NumberFormatter::formatShort(static_cast<uint32_t>(likes)));
    m_pLikeLabel->setFontColor(liked ? colors::kLikes : colors::kWhite);
    // A new count can change the label's width, so the item around it takes on the label's size
    // again.
    if (m_pLikeItem) m_pLikeItem->setContentSize(m_pLikeLabel->getContentSize());
}

// Where it came from

void QVProjectDetails::onRemixHistoryClicked() {
    if (m_pProject) UIController::sharedInstance()->goQVRemixHistoryScreen(m_pProject, {});
}

// Also answers for m_pProject: after true, the callers read it without a test of their own. The
// check matters because the id becomes part of a folder path.
bool QVProjectDetails::_hasSafeOriginalId() {
    if (m_pProject && util::isSafeName(m_pProject->facts().originalId)) return true;
    _okPrompt(_invalidOriginalMessage());
    return false;
}

std::string QVProjectDetails::_invalidOriginalMessage() const {
    return tr("TEXT_QVPROJECT_DETAILS_INVALID_ORIGINAL_PROJECT_ERROR");
}

void QVProjectDetails::originalUserSelected() {
    if (!_hasSafeOriginalId()) return;
    const data::ProjectFacts& facts = m_pProject->facts();
    Ref<data::ProjectCategory> category =
        data::ProjectCategory::create({.id = "recent", .name = facts.originalPublisherName, .published = true});
    // The publisher is known here by a name and by one of their projects, so the category carries
    // that project's id.
    category->setUserProjectId(facts.originalId);
    UIController::sharedInstance()->dispatchUserRecentProjects(facts.originalPublisherName, category, nullptr);
}

void QVProjectDetails::originalProjectSelected() {
    if (!_hasSafeOriginalId()) return;
    const std::string& id = m_pProject->facts().originalId;
    // The source gets a folder named by its id: the id abc gives op/abc/ under the support
    // directory.
    const std::string folder = data::CppUtil::getAppSupportDir() + "op/" + id + "/";
    const Ref<data::ProjectItem> original = data::ProjectItem::create({.id = id, .path = folder});
    if (original->isReady()) return _playOriginal(original);

    Spinner::showSpinner();
    // Without the shutdown mark, so that the download below is not refused.
    data::ProjectItem::cancelAllPendingStatic(false);
    // The reply does not come back through this handle but through the static target set in
    // onEnter, to originalProjectReceived.
    data::ProjectItem::create()->getOriginalCommunityProject(id);
}

void QVProjectDetails::originalProjectReceived(data::SampleHttpContext* context) {
    Spinner::hideSpinner();
    // A reply alone does not prove a usable download; the folder must also hold its index.json.
    if (context && m_pProject && runtime::Utils::fileExists(util::joinPath(context->getProjectDir(), "index.json"))) {
        const Ref<data::ProjectItem> original =
            data::ProjectItem::create({.id = m_pProject->facts().originalId, .path = context->getProjectDir()});
        if (original->isReady()) return _playOriginal(original);
    }
    // Reached by a failed download, a missing file and a project that is not ready alike.
    _okPrompt(_invalidOriginalMessage());
}

void QVProjectDetails::_playOriginal(data::ProjectItem* original) {
    // The handle was made from an id and a folder alone, so the publisher's name is taken over
    // from the remix's facts before the player opens.
    original->facts().publisherName = m_pProject->facts().originalPublisherName;
    UIController::sharedInstance()->goPlayOnlyPlayer(original);
}

}
