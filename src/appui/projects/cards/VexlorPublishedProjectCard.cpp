/*
 * Builds a card once and then reuses its nodes when it is given another project. init makes the
 * nodes; update swaps the project and replaces the publisher item and the screenshot. Both end in
 * setSize, which lays out the frame, the name and the bottom row from the text widths known by
 * then. A button carries its operation in its tag, and menuItemSelected passes that to the
 * listener. The like count lives in the project's facts, and refreshNode copies it to the label.
 * _isCommunityCard chooses between two families of cards with different publishing rules and count
 * formats.
 */
#include "appui/projects/cards/VexlorPublishedProjectCard.h"

#include "appui/projects/cards/ProjectCardLayout.h"
#include "data/i18n/Formatters.h"
#include "data/projects/ProjectItem.h"
#include "engine/render/NineSlice.h"
#include "engine/ui/Menu.h"
#include "util/TrackingUtils.h"
#include "widgets/buttons/ImageButton.h"
#include "widgets/layout/Layout.h"
#include "widgets/menus/FixedSizeMenuItemLabel.h"
#include "widgets/menus/VexlorMenuItem.h"
#include "widgets/pictures/ClipToFitSprite.h"
#include "widgets/text/Ellipsizer.h"
#include "widgets/text/IconLabel.h"

using namespace engine;

namespace appui {

namespace {

using namespace projectCard;

// In points.
constexpr float kBand = 200;
constexpr float kCountGap = 8;
constexpr float kReportInset = 15;
constexpr float kReportRoom = 40;
// Largest part of the card's width that the publisher's name may take: on a card 300 wide, 90.
constexpr float kPublisherShare = 0.3F;
// A depth counts among siblings. kFill and kScreenshot order the children of m_pFrame, the rest
// order the children of the card, so kText and kFill can both be 2 without competing.
enum Depth { kFrame = 1, kText = 2, kFill = 2, kScreenshot = 3, kSpinner = 4, kMenu = 20 };

constexpr Color kFrameTint = Color::grey(239);
constexpr Color kReportTint{190, 188, 189};
constexpr Color kPublisher{239, 138, 35};
constexpr Color kPublisherPressed{179, 101, 22};
constexpr Color kLiked{211, 94, 41};
constexpr Color kNotLiked = Color::grey(153);
constexpr Color kViews{47, 172, 185};
constexpr Color kPlayOnlyBand{128, 0, 128};
/// Under the publisher and the counts: their orange, teal and greys read on it, which they do not on the light frame.
constexpr Color kInfoBand{17, 20, 44};

// Negative counts become 0 before the cast, because as an unsigned number -1 would turn into
// 4294967295.
std::string shortCount(int value) {
    return util::NumberFormatter::formatShort(static_cast<uint32_t>(std::max(0, value)));
}

}

VexlorPublishedProjectCard::~VexlorPublishedProjectCard() {
    m_bDestructorCalled = true;
}

bool VexlorPublishedProjectCard::init(data::ProjectItem* project, Size cellSize) {
    if (!VexlorCard::init()) return false;
    if (!project) {
        // Nothing to show: the list gets no card for it.
        util::TrackingUtils::trackSystemError("VexlorPublishedProjectCard::init", "pProject == nullptr");
        return false;
    }
    // From here on m_pProject is not null, and toggleLikeLocally and _likesText rely on that.
    m_pProject = project;
    m_cardSize = frameArea(cellSize);
    layOutContent(*this, cellSize);

    m_pName = makeNameLabel();
    addChild(m_pName, kText);
    m_pMenu = makeMenu();
    m_pMenu->setTouchEnabled(false);
    // With the menu at the origin, its items share the card's coordinates, so setSize can place
    // buttons and plain children from the same running position.
    m_pMenu->setPosition({});
    addChild(m_pMenu, kMenu);
    m_pReportButton = ImageButton::create("projects/report-icon.png");
    m_pReportButton->setColor(kReportTint);
    m_pReportButton->setTag(static_cast<int>(ProjectOpType::Report));
    m_pMenu->addChild(m_pReportButton);

    m_pFrame = makeProjectFrame(kFrameTint);
    addChild(place(m_pFrame, Anchor::Center, m_cardSize.center()), kFrame);
    // The size here is a placeholder. setSize scales this box and the info band to the frame.
    m_pFill = makeBox({1, 1}, kFrameTint);
    m_pFrame->addChild(m_pFill, kFill);
    m_pInfoBand = makeBox({1, 1}, kInfoBand);
    m_pFrame->addChild(m_pInfoBand, kFill);
    // A project can name a screenshot file that yields no sprite. The blank picture then stands
    // in, so that _placeScreenshot has a node to work on.
    auto* screenshot = project->hasScreenshot() ? ClipToFitSprite::create(project->getScreenshotFile()) : nullptr;
    m_pScreenshot = screenshot ? screenshot : ClipToFitSprite::create("blank.png");
    m_pFrame->addChild(m_pScreenshot, kScreenshot);
    setLabel(project->getName());
    _showSpinner(shouldShowSpinner());

    // This must come before the counts are made and before refreshNode, since both look at
    // isPublished: an unpublished project gets its counts hidden and its likes label left alone.
    if (_isCommunityCard()) {
        if (!project->facts().isPublished) {
            util::TrackingUtils::trackSystemError("VexlorPublishedProjectCard::init", project->getId());
        }
        // A community card always treats its project as published.
        project->facts().isPublished = true;
    }
    _addPlayOnlyStatus();

    const float countFont = _isCommunityCard() ? 16 : 20;
    m_pLikesLabel = IconLabel::create("projects/heart-icon.png", _likesText(), dp(countFont));
    m_pLikesLabel->setTag(0);
    m_pLikesItem = VexlorMenuItem::create(m_pLikesLabel);
    m_pLikesItem->setTag(static_cast<int>(ProjectOpType::Like));
    m_pMenu->addChild(m_pLikesItem);
    addChild(makeBox({dp(1.5F), dp(24)}, kReportTint), kText, kSeparatorTag);
    auto* views = IconLabel::create("projects/eye-icon.png", shortCount(project->facts().views), dp(countFont),
                                    {.color = kViews});
    views->setIconColor(kViews);
    addChild(views, kText, kViewsTag);
    if (!project->facts().isPublished) {
        // Only the older family gets here: what is not shared has nothing to count.
        for (Node* count :
             {static_cast<Node*>(m_pLikesItem), getChildByTag(kSeparatorTag), static_cast<Node*>(views)}) {
            count->setVisible(false);
        }
    }

    // init makes no publisher item, so setTarget finds that pointer null and skips it. The
    // publisher appears with the first update.
    setTarget();
    refreshNode();
    setSize(m_cardSize);
    return true;
}

// Gives the card another project, or the same one with new facts. A null project leaves the card
// as it was. The publisher flag is worked out afresh each time, which overrides an earlier
// setShowPublisherName.
void VexlorPublishedProjectCard::update(data::ProjectItem* project) {
    if (!project) return;
    m_bShowPublisherName = !_isCommunityCard() || !project->cameFromUsersProjects();
    m_pProject = project;
    if (_isCommunityCard()) project->facts().isPublished = true;
    setLabel(project->getName());
    if (auto* views = dynamic_cast<IconLabel*>(getChildByTag(kViewsTag))) {
        views->setText(shortCount(project->facts().views));
    }

    // The former project's publisher is switched off first. The block below brings it back when
    // the new project has a publisher name and the card may show it.
    if (m_pPublisherLabel) m_pPublisherLabel->setVisible(false);
    if (m_pPublisherItem) m_pPublisherItem->setEnabled(false);
    const std::string& publisher = project->facts().publisherName;
    if (!publisher.empty() && m_bShowPublisherName) {
        if (!m_pPublisherLabel) m_pPublisherLabel = makeLabel({}, dp(20), {.color = kPublisher});
        // The old item holds the label, which must outlive it.
        const Ref<Label> label(m_pPublisherLabel);
        m_pPublisherLabel->setVisible(true);
        // The fixed dimensions are dropped before the new name is fitted to its share of the
        // width.
        m_pPublisherLabel->setDimensions({});
        Ellipsizer::ellipsize(publisher, m_pPublisherLabel, kPublisherShare * m_cardSize.width);
        m_pPublisherLabel->setAnchorPoint(Anchor::BottomLeft);
        if (m_pPublisherItem) m_pPublisherItem->removeFromParent();
        if (m_pPublisherLabel->getParent()) m_pPublisherLabel->removeFromParent();
        // The old item greyed its label when it was switched off.
        m_pPublisherLabel->setColor(kPublisher);
        // The item is made anew for each name, so it starts without a target. The setTarget call
        // near the end of update connects it.
        m_pPublisherItem = FixedSizeMenuItemLabel::create(m_pPublisherLabel, kPublisher, kPublisherPressed);
        m_pPublisherItem->setTag(static_cast<int>(ProjectOpType::ShowPublisher));
        m_pMenu->addChild(m_pPublisherItem);
    }

    if (project->hasScreenshot()) {
        _refreshViewAfterScreenshotDownloaded();
    } else {
        if (m_pScreenshot) m_pScreenshot->removeFromParent();
        m_pScreenshot = ClipToFitSprite::create("blank.png");
        m_pFrame->addChild(m_pScreenshot, kScreenshot);
        _showSpinner(shouldShowSpinner());
    }
    // refreshNode sizes the likes item and setTarget connects the new publisher item. setSize
    // comes last because it measures the texts that were changed above.
    refreshNode();
    setTarget();
    setSize(m_cardSize);
}

// The limit matches the width that setSize gives the name's box: the card's width less 10 points.
void VexlorPublishedProjectCard::setLabel(std::string_view text) {
    setName(m_pName, text, m_cardSize.width - dp(10));
}

void VexlorPublishedProjectCard::tableCellTouched() {
    if (m_pListener) m_pListener->onCardTouched(m_pProject);
}

// Turns the tag back into the operation it was made from, so a tap on the likes, tagged 8, arrives
// as ProjectOpType::Like. The count does not change here; that is the work of toggleLikeLocally.
void VexlorPublishedProjectCard::menuItemSelected(MenuItem* item) {
    if (m_pListener && item) m_pListener->onCardMenuItemSelected(this, static_cast<ProjectOpType>(item->getTag()));
}

// Needed again whenever an item is replaced. Items that do not exist yet are skipped.
void VexlorPublishedProjectCard::setTarget() {
    for (MenuItem* item : {m_pLikesItem, m_pReportButton, m_pPublisherItem}) {
        if (item) item->setTarget(this, &VexlorPublishedProjectCard::menuItemSelected);
    }
}

// Covers the 200 point band at the top of the frame, where the screenshot lies, and not the row of
// counts below it. The name strip is added because the frame stands above the name.
Rect VexlorPublishedProjectCard::adjustedRect() const {
    const Rect box = getBoundingBox();
    return {box.minX(), box.minY() + m_cardSize.height - dp(kBand) + dp(kNameStrip), box.size.width, dp(kBand)};
}

// The change is made in the project's own facts, not in a copy held by the card. With 5 likes,
// liking gives 6 and taking it back gives 5. A negative count is treated as 0, so -1 becomes 1 on
// a like and 0 on an unlike.
bool VexlorPublishedProjectCard::toggleLikeLocally() {
    data::ProjectFacts& facts = m_pProject->facts();
    facts.liked = !facts.liked;
    facts.likes = facts.liked ? std::max(0, facts.likes) + 1 : std::max(0, facts.likes - 1);
    refreshNode();
    return facts.liked;
}

std::string VexlorPublishedProjectCard::_likesText() const {
    const int likes = std::max(0, m_pProject->facts().likes);
    return _isCommunityCard() ? shortCount(likes) : std::to_string(likes);
}

void VexlorPublishedProjectCard::_addPlayOnlyStatus() {
    if (_isCommunityCard() || !m_pProject->isPlayOnly()) return;
    auto* band = makeBox({m_cardSize.width / 4 - dp(13), dp(24)}, kPlayOnlyBand);
    band->setOpacity(250);
    auto* label = makeLabel(tr("PROJECTS_PLAY_ONLY_TEXT"), dp(14));
    // The band has to be placed before the label, whose position is read from the band's centre.
    addChild(place(band, Anchor::TopRight, {m_cardSize.width - dp(kFrameMargin), m_cardSize.height - dp(kFrameMargin)}),
             kSpinner);
    addChild(place(label, Anchor::Center, pointOf(band, Anchor::Center)), kSpinner);
}

bool VexlorPublishedProjectCard::userLikesProject(const data::ProjectItem* project) {
    return project && project->facts().liked;
}

void VexlorPublishedProjectCard::refreshNode() {
    if (!m_pLikesLabel && m_bDestructorCalled) {
        util::TrackingUtils::trackSystemError("VexlorPublishedProjectCard::refreshNode",
                                              "!m_pLikesLabel && m_bDestructorCalled");
    }
    // Without a published project the label keeps its text and colour, so a like on an unpublished
    // one changes the facts but not the display.
    if (!m_pProject || !m_pLikesLabel || !m_pProject->facts().isPublished) return;
    m_pLikesLabel->setText(_likesText());
    // The item takes the size of the new text before the label is centred in it; otherwise the
    // label would be centred in the room of the old number.
    m_pLikesItem->setContentSize(m_pLikesLabel->getContentSize());
    place(m_pLikesLabel, Anchor::Center, m_pLikesItem->getContentSize().center());
    m_pLikesLabel->setIconAndFontColor(userLikesProject(m_pProject) ? kLiked : kNotLiked);
}

void VexlorPublishedProjectCard::setShowPublisherName(bool show) {
    m_bShowPublisherName = show;
    if (!m_pPublisherLabel) return;
    m_pPublisherLabel->setVisible(show);
    if (!show && m_pPublisherItem) {
        m_pPublisherItem->removeFromParent();
        m_pPublisherItem = nullptr;
    }
}

// The order of the tests matters: syncing shows the spinner even when the screenshot is known to
// be unavailable. After that, a placeholder waits for its screenshot and a real project waits
// until it is ready. A placeholder that has its screenshot therefore shows no spinner.
bool VexlorPublishedProjectCard::shouldShowSpinner() const {
    if (!m_pProject) return false;
    if (m_pProject->isSyncing()) return true;
    // A screenshot that did not come leaves the blank picture, and nothing is loading any more.
    if (m_pProject->isScreenshotUnavailable() && !m_pProject->hasScreenshot()) return false;
    const bool placeholder = m_pProject->isPlaceholder();
    return (placeholder && !m_pProject->hasScreenshot()) || (!placeholder && !m_pProject->isReady());
}

// Values other than ScreenshotArrived are ignored.
void VexlorPublishedProjectCard::refreshView(int refreshType) {
    if (refreshType == static_cast<int>(VexlorPublishedProjectCardRefreshType::ScreenshotArrived)) {
        _refreshViewAfterScreenshotDownloaded();
    }
}

// Swaps the picture in place and positions it from the frame's present size, so the rest of the
// card needs no new layout. Does nothing while the project has no screenshot.
void VexlorPublishedProjectCard::_refreshViewAfterScreenshotDownloaded() {
    if (!m_pProject->hasScreenshot()) return;
    _showSpinner(false);
    if (!m_pScreenshot) return;
    m_pScreenshot->removeFromParent();
    ClipToFitSprite* screenshot = ClipToFitSprite::create(m_pProject->getScreenshotFile());
    m_pScreenshot = screenshot ? static_cast<Node*>(screenshot) : ClipToFitSprite::create("blank.png");
    m_pFrame->addChild(m_pScreenshot, kScreenshot);
    _placeScreenshot();
}

// The tag keeps the spinner to one at a time, and repeated calls with the same value change
// nothing.
void VexlorPublishedProjectCard::_showSpinner(bool show) {
    Node* spinner = getChildByTag(kBusySpinnerTag);
    if (!show) {
        if (spinner) removeChild(spinner, true);
        return;
    }
    if (spinner) return;  // the one there keeps turning
    auto* sprite = makeSprite("controls/spinner.png");
    addChild(place(sprite, Anchor::Center, m_cardSize.center()), kSpinner, kBusySpinnerTag);
    spin(sprite);
}

// Reads the frame's content size, so setSize must size the frame first. In a frame 300 points
// high, the picture's bottom lies 100 points plus the margin up, and its top ends one margin below
// the frame's top.
void VexlorPublishedProjectCard::_placeScreenshot() {
    const Size size = m_pFrame->getContentSize();
    const float margin = dp(kFrameMargin);
    m_pScreenshot->setContentSize({size.width - 2 * margin, dp(kBand) - 2 * margin});
    place(m_pScreenshot, Anchor::BottomLeft, {margin, margin + size.height - dp(kBand)});
}

void VexlorPublishedProjectCard::setSize(Size size) {
    const float margin = dp(kFrameMargin);
    m_pFrame->setPreferredSize(size);
    place(m_pFrame, Anchor::Center, size.center());
    _placeScreenshot();
    // The boxes are stretched by scale. The divisor is at least 1, so an empty box cannot cause a
    // division by zero.
    m_pFill->setScaleX((size.width - 2 * margin) / std::max(1.f, m_pFill->getContentSize().width));
    m_pFill->setScaleY((size.height - 2 * margin) / std::max(1.f, m_pFill->getContentSize().height));
    place(m_pFill, Anchor::BottomLeft, {margin, margin});
    m_pInfoBand->setScaleX((size.width - 2 * margin) / std::max(1.f, m_pInfoBand->getContentSize().width));
    // The band's height is what the screenshot band leaves over: 100 points in a frame of 300. It
    // starts at the margin and so ends exactly where the screenshot begins. A frame lower than 200
    // points gets a height of 0.
    m_pInfoBand->setScaleY(std::max(0.f, size.height - dp(kBand)) /
                           std::max(1.f, m_pInfoBand->getContentSize().height));
    place(m_pInfoBand, Anchor::BottomLeft, {margin, margin});

    m_pName->setDimensions({size.width - dp(10), dp(48)});
    m_pName->setVerticalAlignment(VerticalTextAlignment::Center);
    place(m_pName, Anchor::Top, {size.width / 2, dp(5)});

    place(m_pReportButton, Anchor::BottomRight, {size.width - dp(kReportInset), dp(kReportInset)});
    // The row is filled from right to left, and `right` is the right edge of the next piece. Views
    // 50 points wide move it 58 to the left: their width and the gap of 8. A hidden report button
    // gives its room to the counts.
    float right = size.width - margin - (m_pReportButton->isVisible() ? dp(kReportRoom) + margin : 0);
    if (Node* views = getChildByTag(kViewsTag)) {
        place(views, Anchor::BottomRight, {right, margin + dp(6)});
        right -= widthOf(views) + dp(kCountGap);
    }
    if (Node* separator = getChildByTag(kSeparatorTag)) {
        place(separator, Anchor::BottomRight, {right, margin + dp(8)});
        right -= widthOf(separator) + dp(kCountGap);
    }
    place(m_pLikesItem, Anchor::BottomRight, {right, margin + dp(6)});
    if (m_pPublisherItem) place(m_pPublisherItem, Anchor::BottomLeft, {margin, dp(5) + margin});
}

}
