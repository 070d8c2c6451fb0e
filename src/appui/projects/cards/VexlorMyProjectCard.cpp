/*
 * Shows one of the user's projects as a card with two sides: a picture with buttons and counts in
 * front, a menu of operations behind. init builds the nodes, the refresh methods replace the parts
 * that depend on the project's state, and layout then places whatever exists. Buttons carry their
 * operation as a tag, which onProjectCardOperationSelected reads and passes to the card target and
 * the listener. Turning the card ends in _showSide, which swaps the two sides. Nodes that come and
 * go are held by raw pointers, so removing one must also null its pointer.
 */
#include "appui/projects/cards/VexlorMyProjectCard.h"

#include "data/AppFeatureFlags.h"
#include "data/account/UserItem.h"
#include "data/i18n/Formatters.h"
#include "data/i18n/VexlorI18N.h"
#include "data/projects/ProjectItem.h"
#include "engine/actions/Actions.h"
#include "engine/render/Label.h"
#include "engine/render/NineSlice.h"
#include "engine/render/Sprite.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/Menu.h"
#include "widgets/buttons/ImageButton.h"
#include "widgets/buttons/SpriteButton.h"
#include "widgets/buttons/SystemButton.h"
#include "widgets/indicators/ImageSpinner.h"
#include "widgets/layout/Layout.h"
#include "widgets/menus/VexlorMenuItem.h"
#include "widgets/text/IconLabel.h"

using namespace engine;

namespace appui {

namespace {

constexpr float kNameStrip = 50;  // points below the frame
constexpr float kFrameMargin = 12.5f;
constexpr float kTouchHeight = 200;  // points of the frame that its status band keeps to
constexpr Color kFrameTint{239, 239, 239};
constexpr Color kDots{190, 188, 189};
constexpr Color kBackText{71, 158, 208};
constexpr Color kBand{128, 0, 128};
constexpr Color kRemixes{131, 196, 114};
constexpr Color kSaving{242, 167, 0};
constexpr float kShadeHeight = 44;  // points behind the buttons and counts, at the foot of the picture

// Each operation that _doShowProjectMenu can add has its row here; a new one needs an icon and a
// text key too.
constexpr CardBack::Entry kBackEntries[] = {
    {ProjectOpType::Edit, "projects/rename-icon.png", "TEXT_PROJECTS_TILE_EDIT"},
    {ProjectOpType::Duplicate, "projects/duplicate-icon.png", "TEXT_PROJECTS_TILE_DUPLICATE"},
    {ProjectOpType::Delete, "projects/delete-icon.png", "TEXT_PROJECTS_TILE_DELETE"},
    {ProjectOpType::Rename, "projects/rename-icon.png", "TEXT_PROJECTS_TILE_RENAME"},
    {ProjectOpType::Publish, "projects/rename-icon.png", "TEXT_PROJECTS_TILE_PUBLISH"},
    {ProjectOpType::Unpublish, "projects/unpublish-icon.png", "TEXT_PROJECTS_TILE_UNPUBLISH"},
};

bool isPublishStatusShown(const data::ProjectFacts& facts) {
    using enum data::PublishState;
    // Unpublished projects show no status, whatever their publish state says. A published one
    // shows it just for the four states below.
    if (!facts.isPublished) return false;
    return facts.publishState == Pending || facts.publishState == Rejected ||
           facts.publishState == PublishedAndPending || facts.publishState == PublishedAndRejected;
}

/// The middle of a picture, cut to the shape of `size` and scaled to fill it; null when the file does not read.
Node* makeCoverPicture(std::string_view file, Size size) {
    Sprite* whole = Sprite::create(file);
    // The size check also keeps the divisions below from meeting a zero height.
    if (!whole || size.width <= 0 || size.height <= 0) return nullptr;
    Rect rect = whole->getTextureRect();
    const float aspect = size.width / size.height;
    // For a target of 255 by 170 the aspect is 1.5. A 400 by 200 picture is wider, so 50 is cut
    // from each side, leaving 300 by 200. A 300 by 300 picture loses 50 at top and bottom instead.
    // Both are then scaled by 0.85 to 255 by 170.
    if (rect.size.width / rect.size.height > aspect) {
        const float width = rect.size.height * aspect;
        rect.origin.x += (rect.size.width - width) / 2;
        rect.size.width = width;
    } else {
        const float height = rect.size.width / aspect;
        rect.origin.y += (rect.size.height - height) / 2;
        rect.size.height = height;
    }
    whole->setTextureRect(rect);
    whole->setScale(size.width / rect.size.width);
    whole->setAnchorPoint(Anchor::BottomLeft);
    // The group has the exact target size and no scale of its own, so callers can measure it and
    // add children, such as the damage text, without their being scaled with the picture.
    Node* picture = makeGroup(size);
    picture->addChild(whole);
    return picture;
}

// Takes the pointer by reference to null it as well, since the node may be destroyed once its
// parent lets go. A null pointer is fine.
void removeNode(Node*& node) {
    if (node) node->removeFromParent();
    node = nullptr;
}

template <class T>
void removeItem(T*& item) {
    if (item) item->removeFromParent();
    item = nullptr;
}

}

// Also runs on a card already in use, when update() has removed its children. The pointers to
// optional nodes are therefore dropped before anything is built.
bool VexlorMyProjectCard::init(data::ProjectItem* project, Size cellSize) {
    if (!VexlorCard::init()) return false;
    m_pProject = project;
    m_back.forget();
    // The children of an earlier content node are gone with it.
    m_pStatusLabel = nullptr;
    // _buildScreenshot and the refresh methods remove whatever these pointers name, so a value
    // left from an earlier build would reach a node that is gone.
    m_pStatusBand = nullptr;
    m_pScreenshot = nullptr;
    m_pShade = nullptr;
    m_pPublishButton = m_pClaimButton = m_pFeaturedButton = m_pLikesItem = m_pRemixItem = m_pSyncButton = nullptr;

    // The size of the frame alone: a cell of 280 by 250 points gives 280 by 200. Unlike the shared
    // card layout, the content is not lifted here, so y 0 is the foot of the cell and the frame
    // starts at 50.
    m_cardSize = {cellSize.width, cellSize.height - dp(kNameStrip)};
    setContentSize(cellSize);
    layoutCardContent(cellSize, {cellSize.width / 2, cellSize.height / 2});

    m_pName = makeLabel(project ? project->getName() : std::string(), dp(24),
                        {.width = cellSize.width - dp(10), .height = dp(48)});
    addChild(m_pName, 2);

    m_pDotsButton =
        ImageButton::create("projects/dots-icon.png", weakCall(this, &VexlorMyProjectCard::showProjectMenu));
    m_pDotsButton->setColor(kDots);
    m_pCheckButton =
        ImageButton::create("projects/check-icon.png", weakCall(this, &VexlorMyProjectCard::hideProjectMenu));
    m_pCheckButton->setVisible(false);
    m_pMenu = makeMenu({m_pDotsButton, m_pCheckButton});
    m_pMenu->setTouchEnabled(false);
    // With the menu at its parent's origin, buttons inside it and nodes beside it share the same
    // coordinates, which layout() and _layoutStatus() count on.
    m_pMenu->setPosition({});
    addChild(m_pMenu, 20, tags::kCardMenu);
    refreshInfoButton();

    m_pBackFrame = makeFrame("projects/project.png", m_cardSize);
    m_pBackFrame->setVisible(false);
    // At depth 10 the back covers the front's picture, counts and status at 1 to 5, while the menu
    // at 20 stays above both sides.
    addChild(m_pBackFrame, 10);
    m_pFrame = makeFrame("projects/project.png", m_cardSize);
    m_pFrame->setColor(kFrameTint);
    addChild(m_pFrame, 1);
    m_pFill = makeBox(m_cardSize - Size{dp(2 * kFrameMargin), dp(2 * kFrameMargin)}, kFrameTint);
    addChild(m_pFill, 2);

    _buildScreenshot();
    m_pShade = makeBox({m_cardSize.width - dp(2 * kFrameMargin), dp(kShadeHeight)}, colors::kIndigo);
    m_pShade->setOpacity(150);
    addChild(m_pShade, 3);
    refreshClaimOrSyncButton();
    refreshFeaturedAdornment();
    refreshPublishControls();
    // Comes after the refresh calls, because it places only the buttons, counts and status that
    // exist by now.
    layout();
    showBusySpinner(shouldShowSpinner());
    // At most one spinner appears here: this one needs the parent scene to be syncing, and
    // shouldShowSpinner() is false in that case. It comes last because it hides parts built above.
    showPushSpinner(project && project->getParentSceneIsSyncing() &&
                    project->getSyncState() == data::ProjectSyncState::Sending);
    return true;
}

void VexlorMyProjectCard::update(data::ProjectItem* project) {
    // Read before the rebuild, as init needs the whole cell size, name strip included.
    const Size cellSize = getContentSize();
    // Scale and actions are reset so that a card caught while animating starts again at full width
    // with nothing running on it.
    setScaleX(1);
    stopAllActions();
    removeAllChildrenWithCleanup(true);
    init(project, cellSize);
}

void VexlorMyProjectCard::tableCellTouched() {
    if (m_pListener) m_pListener->onCardTouched(m_pProject);
}

Rect VexlorMyProjectCard::adjustedRect() const {
    const Rect box = getBoundingBox();
    // Leaves out the name strip: a box from y 100 to 350 becomes 150 to 350, the part the frame
    // covers.
    return Rect::fromEdges(box.minX(), box.minY() + dp(kNameStrip), box.maxX(), box.maxY());
}

void VexlorMyProjectCard::setLabel(std::string_view text) {
    // Changes the shown text alone. The next update() takes the name from the project again.
    m_pName->setString(text);
}

// Tries the project's own screenshot, then the damaged or the missing picture, then the blank one,
// and at last an empty group. m_pScreenshot is thus not null afterwards, which layout() relies on.
void VexlorMyProjectCard::_buildScreenshot() {
    removeNode(m_pScreenshot);
    const Size size = m_cardSize - Size{dp(2 * kFrameMargin), dp(2 * kFrameMargin)};
    Node* picture = nullptr;
    if (m_pProject && m_pProject->hasScreenshot()) picture = makeCoverPicture(m_pProject->getScreenshotFile(), size);
    if (!picture) {
        picture =
            makeCoverPicture(_isDamaged() ? "projects/damaged-screenshot.png" : "projects/no-screenshot.png", size);
    }
    if (!picture) picture = makeCoverPicture("blank.png", size);
    if (!picture) picture = makeGroup(size);
    m_pScreenshot = picture;
    addChild(m_pScreenshot, 3);
    // True only with a project, so m_pProject can be used here without a check.
    if (_isDamaged()) {
        // Says why it cannot be opened, on the picture.
        auto* why =
            makeLabel(tr(m_pProject->isKeptElsewhere() ? "TEXT_MYPROJECTS_ELSEWHERE" : "TEXT_MYPROJECTS_DAMAGED"),
                      dp(20), {.color = colors::kIndigo, .width = m_cardSize.width - dp(60)});
        shrinkToFit(why, {m_cardSize.width - dp(60), m_cardSize.height / 2});
        m_pScreenshot->addChild(why, 1);
        place(why, Anchor::Center, {widthOf(m_pScreenshot) / 2, heightOf(m_pScreenshot) * 0.4f});
    }
}

void VexlorMyProjectCard::refreshScreenshot() {
    // Without a screenshot the present picture stays. A rebuilt one has no position yet, hence the
    // layout() call.
    if (m_pProject && m_pProject->hasScreenshot() && m_pScreenshot) {
        _buildScreenshot();
        layout();
    }
}

void VexlorMyProjectCard::refreshInfoButton() {
    bool hidden = false;
    if (const data::ProjectItem* p = m_pProject) {
        // A folder whose document does not read keeps its button, so that it can still be deleted.
        hidden = (p->isPlaceholder() && !p->hasScreenshot()) || p->isSyncing();
    }
    // The check button lies at the same spot, so the dots must stay hidden while the back is
    // shown, even if the project's state changes meanwhile.
    m_pDotsButton->setVisible(!hidden && isFrontShown());
}

bool VexlorMyProjectCard::_isDamaged() const {
    // A placeholder does not count as damaged, since its document may still arrive; anything else
    // must be both ready and valid.
    return m_pProject && !m_pProject->isPlaceholder() && (!m_pProject->isReady() || !m_pProject->isValid());
}

bool VexlorMyProjectCard::_isClaimable() const {
    return m_pProject && m_pProject->isAnonymous() && data::UserItem::create(true)->isSignedIn();
}

// Either argument may be null. The caller has to store the result in place of the old pointer,
// which must not be used after this.
MenuItem* VexlorMyProjectCard::_replaceButton(MenuItem* old, MenuItem* fresh) {
    if (old) old->removeFromParent();
    if (fresh) m_pMenu->addChild(fresh);
    return fresh;
}

void VexlorMyProjectCard::refreshClaimOrSyncButton() {
    const bool claimable = _isClaimable();
    MenuItem* claim = nullptr;
    if (claimable) {
        auto* button = SystemButton::create(SystemButtonType::BlueSmall, tr("TEXT_MYPROJECTS_CARD_CLAIM"), fonts::kBold,
                                            dp(24), colors::kWhite);
        button->setTarget(this, &VexlorMyProjectCard::onProjectCardOperationSelected);
        button->setScale(0.7f);
        // The tag tells onProjectCardOperationSelected which operation was chosen, as that one
        // handler serves the operation buttons.
        button->setTag(static_cast<int>(ProjectOpType::Claim));
        claim = button;
    }
    // Replaces the claim button on each call, and removes it when the project can no longer be
    // claimed.
    m_pClaimButton = _replaceButton(m_pClaimButton, claim);
    if (claimable || !m_pProject) return;
    // A document that does not read has nothing worth sending.
    if (_isDamaged()) return removeItem(m_pSyncButton);
    // Sync is offered for a project that is not remote yet or that has changes to push. A button
    // already there is kept, so repeated refreshes do not add a second one.
    if (!m_pProject->isRemote() || m_pProject->requiresPush()) {
        if (!m_pSyncButton) {
            m_pSyncButton = ImageButton::create("projects/cloud-sync-icon.png",
                                                weakCall(this, &VexlorMyProjectCard::onProjectCardOperationSelected));
            m_pSyncButton->setTag(static_cast<int>(ProjectOpType::Sync));
            m_pMenu->addChild(m_pSyncButton);
        }
    } else {
        removeItem(m_pSyncButton);
    }
}

void VexlorMyProjectCard::refreshFeaturedAdornment() {
    removeItem(m_pFeaturedButton);
    if (!m_pProject || !m_pProject->facts().isFeatured) return;
    auto* button = ImageButton::create("projects/featured-icon.png",
                                       weakCall(this, &VexlorMyProjectCard::onProjectCardOperationSelected));
    button->setTag(static_cast<int>(ProjectOpType::FeatureUser));
    // Where featuring users is not supported the mark still shows, but cannot be pressed.
    button->setEnabled(VexlorI18N::supportsFeatureUser());
    button->setPressGrowth(3);  // a small mark in the corner
    m_pFeaturedButton = button;
    m_pMenu->addChild(button);
}

// The label and its band go together: _layoutStatus() checks the label alone before it places
// both.
void VexlorMyProjectCard::_removeStatus() {
    if (m_pStatusLabel) m_pStatusLabel->removeFromParent();
    m_pStatusLabel = nullptr;
    removeNode(m_pStatusBand);
}

void VexlorMyProjectCard::_removeCounts() {
    // Views and separators have no member of their own and are found by tag; likes and remixes are
    // menu items with a pointer each.
    for (int tag : {int(kViewsTag), int(kSeparatorTag), int(kRemixSeparatorTag)}) {
        if (Node* child = getChildByTag(tag)) child->removeFromParent();
    }
    removeItem(m_pLikesItem);
    removeItem(m_pRemixItem);
}

// Needs a project, and the earlier counts removed first, or nodes with the same tags would pile
// up. refreshPublishControls() sees to both.
void VexlorMyProjectCard::_addCounts() {
    const data::ProjectFacts& facts = m_pProject->facts();
    auto count = [](int value) {
        // Negative counts become 0 before the cast; otherwise -1 would turn into 4294967295.
        return util::NumberFormatter::formatShort(static_cast<uint32_t>(std::max(0, value)));
    };
    // The white icons take the colour of their counts.
    auto* views = IconLabel::create("projects/eye-icon.png", count(facts.views), dp(20));
    views->setIconAndFontColor(colors::kViews);
    addChild(views, 4, kViewsTag);
    addChild(makeBox({dp(1.5f), dp(24)}, kDots), 4, kSeparatorTag);
    auto* likes = IconLabel::create("projects/heart-icon.png", count(facts.likes), dp(20));
    likes->setIconAndFontColor(colors::kLikes);
    m_pLikesItem = VexlorMenuItem::create(likes);
    m_pLikesItem->setTag(static_cast<int>(ProjectOpType::Like));
    // The likes show a number and take no press, unlike the remixes below.
    m_pLikesItem->setEnabled(false);
    m_pMenu->addChild(m_pLikesItem);
    // Remixes appear only when there is at least one and the project is remote, with nothing left
    // to push and no claim open.
    if (_showsRemixCount() && !_isClaimable() && m_pProject->isRemote() && !m_pProject->requiresPush() &&
        facts.remixes > 0) {
        addChild(makeBox({dp(1.5f), dp(24)}, kDots), 4, kRemixSeparatorTag);
        auto* remixes =
            IconLabel::create("projects/remix-tree-card-icon.png", count(facts.remixes), dp(20), {.color = kRemixes});
        m_pRemixItem =
            VexlorMenuItem::create(remixes, weakCall(this, &VexlorMyProjectCard::onProjectCardOperationSelected));
        m_pRemixItem->setTag(static_cast<int>(ProjectOpType::RemixTree));
        m_pMenu->addChild(m_pRemixItem);
    }
}

void VexlorMyProjectCard::refreshPublishControls() {
    // Everything is removed before the null check, so a card without a project ends up with none
    // of these controls.
    _removeStatus();
    _removeCounts();
    removeItem(m_pPublishButton);
    if (!m_pProject) return;
    const data::ProjectFacts& facts = m_pProject->facts();
    if (isPublishStatusShown(facts)) {
        using enum data::PublishState;
        const bool inReview = facts.publishState == Pending || facts.publishState == PublishedAndPending;
        m_pStatusLabel = makeLabel(tr(inReview ? "TEXT_MYPROJECTS_CARD_PUBLISH_STATUS_IN_REVIEW"
                                               : "TEXT_MYPROJECTS_CARD_PUBLISH_STATUS_REJECTED"),
                                   dp(12));
        shrinkToFit(m_pStatusLabel, {m_cardSize.width / 4 - dp(kFrameMargin), dp(24)});
        addChild(m_pStatusLabel, 5);
        // On a card 280 points wide the band is 57 wide and starts at 210, so it ends at 267, just
        // inside the picture's right edge at 267.5.
        auto* band = makeBox({m_cardSize.width / 4 - dp(13), dp(24)}, kBand);
        band->setOpacity(250);
        m_pStatusBand = band;
        addChild(m_pStatusBand, 4);
    }
    if (facts.isPublished) _addCounts();
    // Counts need a published project and this button an unpublished one, so the two do not
    // compete for the same place by the frame's foot.
    if (m_pProject->isValid() && !facts.isPublished && data::AppFeatureFlags::appSupportsCommunity() &&
        _offersSharing()) {
        auto* button = SystemButton::create(SystemButtonType::GraySmall, tr("TEXT_PROJECTS_TILE_PUBLISH"), fonts::kBold,
                                            dp(24), colors::kWhite);
        button->setTarget(this, &VexlorMyProjectCard::onProjectCardOperationSelected);
        button->setScale(0.7f);
        button->setTag(static_cast<int>(ProjectOpType::Publish));
        m_pPublishButton = button;
        m_pMenu->addChild(button);
    }
}

void VexlorMyProjectCard::refreshView(RefreshType type) {
    // WithSpinner derives the busy spinner from the project's own state, while Full goes by its
    // sync state, which can also bring up the saving display.
    if (type == RefreshType::WithSpinner) showBusySpinner(shouldShowSpinner());
    refreshScreenshot();
    refreshInfoButton();
    refreshPublishControls();
    refreshClaimOrSyncButton();
    if (type == RefreshType::Full) refreshSpinner();
    // Must stay last: rebuilt nodes have no position yet, and the row of counts depends on whether
    // the dots button is visible.
    layout();
}

void VexlorMyProjectCard::layout() {
    const float margin = dp(kFrameMargin);
    const float bottom = dp(kNameStrip);  // the frame's lower edge in the content node
    const Size inner = m_cardSize - Size{2 * margin, 2 * margin};
    for (auto* frame : {m_pFrame, m_pBackFrame}) {
        frame->setContentSize(m_cardSize);
        place(frame, Anchor::BottomLeft, {0, bottom});
    }
    place(m_pFill, Anchor::BottomLeft, {margin, bottom + margin});
    place(m_pScreenshot, Anchor::BottomLeft, {margin, bottom + margin});
    place(m_pShade, Anchor::BottomLeft, {margin, bottom + margin});
    place(m_pName, Anchor::Top, {m_cardSize.width / 2, bottom - dp(5)});
    (void)inner;

    const float controlsY = bottom + dp(15);
    const float right = m_cardSize.width - dp(15);
    place(m_pDotsButton, Anchor::BottomRight, {right, controlsY});
    place(m_pCheckButton, Anchor::BottomRight, {right, controlsY});
    // The row starts left of the dots when they show. On a 280 point card with dots 30 wide that
    // is 265 - 30 - 12.5 = 222.5; with hidden dots it is 265.
    float rowRight = m_pDotsButton->isVisible() ? right - widthOf(m_pDotsButton) - dp(kFrameMargin) : right;

    if (m_pClaimButton) place(m_pClaimButton, Anchor::BottomLeft, {dp(15), controlsY});
    if (m_pSyncButton) place(m_pSyncButton, Anchor::BottomLeft, {dp(15), controlsY});
    if (m_pPublishButton) place(m_pPublishButton, Anchor::BottomRight, {rowRight, controlsY});
    if (m_pFeaturedButton) {
        place(m_pFeaturedButton, Anchor::TopRight, {m_cardSize.width - dp(4), bottom + m_cardSize.height - dp(4)});
    }
    // The counts run from the right, along the frame's lower edge.
    std::vector<Node*> row;
    // Listed from right to left, so the card reads views, likes, remixes, with a separator between
    // neighbours.
    for (Node* node : {static_cast<Node*>(m_pRemixItem), getChildByTag(kRemixSeparatorTag),
                       static_cast<Node*>(m_pLikesItem), getChildByTag(kSeparatorTag), getChildByTag(kViewsTag)}) {
        if (node) row.push_back(node);
    }
    if (!row.empty() && !m_pPublishButton) {
        for (Node* node : row) {
            // Some kinds of node ignore their anchor when positioned; without this the Right
            // anchor would not hold for them and the row would be uneven.
            node->setIgnoreAnchorPointForPosition(false);
            place(node, Anchor::Right, {rowRight, controlsY + dp(14)});
            rowRight -= widthOf(node) + dp(kFrameMargin);
        }
    }
    // Reads the bounding boxes of the controls, so it has to run once they are in place.
    _layoutStatus(controlsY);
}

void VexlorMyProjectCard::_layoutStatus(float controlsY) {
    if (!m_pStatusLabel) return;
    const float bottom = dp(kNameStrip);
    // A frame 300 points tall puts the band at 50 + 12.5 + 100 = 162.5, and one of 200 at 62.5. If
    // the controls reach up to 95, the second is raised to 99 while the first stays.
    float bandBottom = bottom + dp(kFrameMargin) + (m_cardSize.height - dp(kTouchHeight));
    // On a short card the band would come down onto the counts and buttons along the frame's lower edge: it stays
    // just above them.
    float controlsTop = controlsY;
    for (Node* node :
         {static_cast<Node*>(m_pDotsButton), static_cast<Node*>(m_pPublishButton), static_cast<Node*>(m_pClaimButton),
          static_cast<Node*>(m_pSyncButton), static_cast<Node*>(m_pLikesItem), static_cast<Node*>(m_pRemixItem),
          getChildByTag(kViewsTag), getChildByTag(kSeparatorTag), getChildByTag(kRemixSeparatorTag)}) {
        // Hidden controls take no room. Buttons in the menu and counts outside it can be compared
        // because the menu sits at the origin.
        if (node && node->isVisible()) controlsTop = std::max(controlsTop, node->getBoundingBox().maxY());
    }
    bandBottom = std::max(bandBottom, controlsTop + dp(4));
    place(m_pStatusBand, Anchor::BottomLeft, {m_cardSize.width * 3 / 4, bandBottom});
    place(m_pStatusLabel, Anchor::Center, {m_cardSize.width * 3 / 4 + widthOf(m_pStatusBand) / 2, bandBottom + dp(12)});
}

bool VexlorMyProjectCard::shouldShowSpinner() const {
    if (!m_pProject || m_pProject->getParentSceneIsSyncing()) return false;
    const data::ProjectItem& p = *m_pProject;
    // Three cases count as busy: a running sync, a placeholder with no screenshot yet, and a
    // remote project whose document is not ready. A damaged local project does not, so it gets no
    // endless spinner.
    return p.isSyncing() || (p.isPlaceholder() && !p.hasScreenshot()) ||
           (!p.isPlaceholder() && !p.isReady() && p.isRemote());
}

void VexlorMyProjectCard::showBusySpinner(bool show) {
    Node* spinner = getChildByTag(kBusySpinnerTag);
    if (!show) {
        if (spinner) spinner->removeFromParent();
        return;
    }
    // A spinner already turning is left alone, so repeated refreshes neither restart it nor add
    // another.
    if (spinner) return;
    spinner = makeSprite("controls/spinner.png");
    spinner->setPosition({m_cardSize.width / 2, dp(kNameStrip) + m_cardSize.height / 2});
    addChild(spinner, 4, kBusySpinnerTag);
    spin(spinner);
}

void VexlorMyProjectCard::showPushSpinner(bool show) {
    Node* spinner = getChildByTag(kPushSpinnerTag);
    Node* label = getChildByTag(kPushLabelTag);
    if (!show) {
        if (spinner) spinner->removeFromParent();
        if (label) label->removeFromParent();
        return;
    }
    if (spinner) return;
    auto* cloud = ImageSpinner::create("controls/cloud-faded-orange-medium.png", "controls/spinner-arrows-medium.png",
                                       {0, -dp(12)});
    auto* saving = makeLabel(tr("TEXT_MYPROJECTS_CARD_SAVING_PROJECT"), dp(24), {.color = kSaving});
    shrinkToFit(saving, {m_cardSize.width - dp(20), dp(30)});
    Node* column = makeColumn({cloud, saving}, dp(16));
    const Size size = sizeOf(column);
    (void)size;
    addChild(cloud, 4, kPushSpinnerTag);
    addChild(saving, 4, kPushLabelTag);
    const Point center{m_cardSize.width / 2, dp(kNameStrip) + m_cardSize.height / 2};
    // The cloud stands 8 points below the centre and the text hangs from 16 below it, which leaves
    // a gap of 8 between them.
    place(cloud, Anchor::Bottom, {center.x, center.y - dp(8)});
    place(saving, Anchor::Top, {center.x, center.y - dp(16)});
    // With the menu hidden and disabled, none of its operations can be started while the project
    // is being sent.
    m_pMenu->setVisible(false);
    m_pMenu->setEnabled(false);
    for (Node* hidden : {getChildByTag(kViewsTag), getChildByTag(kSeparatorTag), static_cast<Node*>(m_pStatusLabel),
                         m_pStatusBand, m_pScreenshot, m_pFill, m_pShade}) {
        // Counts and status exist only for some projects, so null entries are skipped.
        if (hidden) hidden->setVisible(false);
    }
}

void VexlorMyProjectCard::refreshSpinner() {
    // Without a project the state is None, which removes both spinners.
    const data::ProjectSyncState state = m_pProject ? m_pProject->getSyncState() : data::ProjectSyncState::None;
    if (state == data::ProjectSyncState::Sending) {
        showPushSpinner(true);
    } else if (state == data::ProjectSyncState::Receiving) {
        showBusySpinner(true);
    } else {
        showPushSpinner(false);
        showBusySpinner(false);
    }
}

void VexlorMyProjectCard::onProjectCardOperationSelected(MenuItem* item) {
    const auto operation = static_cast<ProjectOpType>(item->getTag());
    // Holds the card until both calls are done. If the target drops it from the list, reading
    // m_pListener afterwards would otherwise touch a destroyed object.
    const Ref<VexlorMyProjectCard> self(this);  // the screen may rebuild the list
    if (m_cardTarget) m_cardTarget(this, operation);
    if (m_pListener) m_pListener->onCardMenuItemSelected(this, operation);
}

void VexlorMyProjectCard::showProjectMenu(MenuItem*) {
    // The sides are not swapped here: turnTo is handed _showSide, which shows the side it is told.
    turnTo(true, weakCall(this, &VexlorMyProjectCard::_showSide));
}

void VexlorMyProjectCard::hideProjectMenu(MenuItem*) {
    turnTo(false, weakCall(this, &VexlorMyProjectCard::_showSide));
}

void VexlorMyProjectCard::_showSide(bool back) {
    back ? _doShowProjectMenu() : _doHideProjectMenu();
}

void VexlorMyProjectCard::_doShowProjectMenu() {
    m_pBackFrame->setVisible(true);
    m_pShade->setVisible(false);
    m_pCheckButton->setVisible(true);
    for (MenuItem* item : {m_pDotsButton, m_pPublishButton, m_pFeaturedButton, m_pLikesItem}) {
        if (item) item->setVisible(false);
    }
    if (m_pRemixItem) {
        // The remix item is pressable on the front, so it is disabled as well as hidden while the
        // back shows.
        m_pRemixItem->setEnabled(false);
        m_pRemixItem->setVisible(false);
    }
    // Starts from an empty back, so opening the menu again does not double its items.
    m_back.clear();
    // A valid project gets rename, duplicate, delete and, where sharing is offered, publish or
    // unpublish. A damaged one gets delete alone. A placeholder that is not ready gets edit and
    // delete.
    if (!m_pProject->isPlaceholder() || m_pProject->isReady()) {
        if (m_pProject->isValid()) {
            _addBacksideMenuItem(ProjectOpType::Rename);
            _addBacksideMenuItem(ProjectOpType::Duplicate);
        }
        _addBacksideMenuItem(ProjectOpType::Delete);
        if (m_pProject->isValid() && data::AppFeatureFlags::appSupportsCommunity() && _offersSharing()) {
            _addBacksideMenuItem(m_pProject->facts().isPublished ? ProjectOpType::Unpublish : ProjectOpType::Publish);
        }
    } else {
        _addBacksideMenuItem(ProjectOpType::Edit);
        _addBacksideMenuItem(ProjectOpType::Delete);
    }
    _layoutBacksideMenuItems();
}

void VexlorMyProjectCard::_doHideProjectMenu() {
    m_pBackFrame->setVisible(false);
    m_pShade->setVisible(true);
    m_pCheckButton->setVisible(false);
    for (MenuItem* item : {m_pDotsButton, m_pPublishButton, m_pFeaturedButton, m_pLikesItem}) {
        if (item) item->setVisible(true);
    }
    // Must follow the loop, which shows the dots whatever the state; this hides them again for a
    // project that is syncing or still an empty placeholder.
    refreshInfoButton();
    if (m_pRemixItem) {
        m_pRemixItem->setEnabled(true);
        m_pRemixItem->setVisible(true);
    }
    m_back.clear();
}

void VexlorMyProjectCard::_addBacksideMenuItem(ProjectOpType operation) {
    m_back.add(m_pMenu, static_cast<int>(operation),
               weakCall(this, &VexlorMyProjectCard::onProjectCardOperationSelected));
}

void VexlorMyProjectCard::_layoutBacksideMenuItems() {
    // The back frame spans the card size above the name strip.
    m_back.layout({m_cardSize.width / 2, dp(kNameStrip) + m_cardSize.height / 2});
}

CardBack VexlorMyProjectCard::_makeBack() {
    return CardBack(kBackEntries, kBackText);
}

const std::map<int, MenuItemDescription>& VexlorMyProjectCard::getMenuItemDescriptions() {
    // Built once on the first call and kept until the program ends, so the returned reference
    // stays valid for callers that hold on to it.
    static const CardBack table = _makeBack();
    return table.descriptions();
}

}
