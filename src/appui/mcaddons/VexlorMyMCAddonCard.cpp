/*
 * Draws the cells of the add-on grid: a two-sided card for an existing add-on, and cards that
 * invite the user to start a new one. An add-on card is thrown away and built again on update,
 * then placed in one layout pass, so its part pointers are valid only until the next build. Its
 * buttons carry their operation as a tag, and one handler passes that to the listener, which does
 * the actual work. Turning the card over hides the front buttons and fills the back with a menu; a
 * build counter keeps a late flip from touching newer parts. The create cards share the frame and
 * the cropping of their picture, and differ in where the caption stands.
 */
#include "appui/mcaddons/VexlorMyMCAddonCard.h"

#include <algorithm>

#include "data/AppFeatureFlags.h"
#include "data/account/UserItem.h"
#include "data/i18n/Formatters.h"
#include "data/i18n/VexlorI18N.h"
#include "data/mcaddons/MCAddons.h"
#include "engine/render/Label.h"
#include "engine/render/NineSlice.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Menu.h"
#include "widgets/buttons/ImageButton.h"
#include "widgets/buttons/SpriteButton.h"
#include "widgets/buttons/SystemButton.h"
#include "widgets/layout/Layout.h"
#include "widgets/menus/VexlorMenuItem.h"
#include "widgets/pictures/ClipToFitSprite.h"
#include "widgets/text/Ellipsizer.h"
#include "widgets/text/IconLabel.h"

using namespace engine;

namespace appui {

namespace {

// In points, like every length here.
constexpr float kNameStrip = 50;
// Serves both as the inset of the picture and as the spacing of the bottom row. The separator
// between likes and views also stands one margin to the left of the views.
constexpr float kMargin = 12.5f;
// The upper part of the card, measured down from its top edge. Whatever height is left below it
// holds the row of buttons and counts.
constexpr float kPictureBand = 200;
constexpr Size kPictureBox{233, 165};
constexpr float kPictureBackgroundHeight = 175;
constexpr Size kFrameImage{40, 45};
constexpr Color kFrameTint = Color::grey(239);
constexpr Color kPictureGround = Color::grey(247);
constexpr Color kGrey{190, 188, 189};
constexpr Color kBackText{71, 158, 208};
constexpr Color kBand{128, 0, 128, 250};
// Width kept free at the right of the bottom row while the dots button is visible; see _rowRight.
constexpr float kDotsRoom = 52.5f;
constexpr float kStatusHeight = 24;

// Depths compare only among children of the same parent. Ground and picture are children of the
// frame, while the others are children of the card or its menu. The menu lies above the back
// frame, so the back does not cover front buttons, and they have to be hidden one by one when the
// card turns.
enum Depth {
    kFrameDepth = 1,
    kNameDepth = 2,
    kGroundDepth = 2,
    kPictureDepth = 3,
    kSpinnerDepth = 4,
    kCountsDepth = 4,
    kStatusDepth = 5,
    kBackDepth = 10,
    kMenuDepth = 20
};

// Holds the text key and not the text, so that the table can be constant while the words follow
// the language; getMenuItemDescriptions does the translation.
struct BackEntry {
    ProjectOpType operation;
    const char* image;
    const char* key;
};

constexpr BackEntry kBackEntries[] = {
    {ProjectOpType::Edit, "projects/rename-icon.png", "TEXT_PROJECTS_TILE_EDIT"},
    {ProjectOpType::Duplicate, "projects/duplicate-icon.png", "TEXT_PROJECTS_TILE_DUPLICATE"},
    {ProjectOpType::Delete, "projects/delete-icon.png", "TEXT_PROJECTS_TILE_DELETE"},
    {ProjectOpType::Rename, "projects/rename-icon.png", "TEXT_PROJECTS_TILE_RENAME"},
    {ProjectOpType::Publish, "projects/rename-icon.png", "TEXT_PROJECTS_TILE_PUBLISH"},
    {ProjectOpType::Unpublish, "projects/unpublish-icon.png", "TEXT_PROJECTS_TILE_UNPUBLISH"},
    {ProjectOpType::Install, "projects/mcaddon-install-icon-blue.png", "TEXT_MCADDON_CARD_INSTALL"},
};

NineSlice* makeCardFrame() {
    // The nine-slice centre is a 1 by 1 patch at half the 40 by 45 image, that is at 20 and 22.5,
    // so the corners keep their shape at whatever size _layout asks for.
    auto* frame = makeFrame("projects/project.png", dpSize(280, 200),
                            {dp(kFrameImage.width) / 2, dp(kFrameImage.height) / 2, 1, 1});
    frame->setColor(kFrameTint);
    return frame;
}

std::string shortCount(int value) {
    // Negative counts are raised to 0 before the cast, because -1 as an unsigned 32-bit number
    // would show as more than four billion.
    return util::NumberFormatter::formatShort(static_cast<uint32_t>(std::max(0, value)));
}

/// The in-review or rejected text of a published add-on, or nothing.
const char* statusKey(const data::MyMCAddon& addon) {
    // An add-on that is not published gets no status text, even when its state is "rejected".
    if (!addon.isPublished()) return nullptr;
    const std::string& state = addon.getPublishState();
    if (state == "pending") return "TEXT_MYMCADDON_CARD_PUBLISH_STATUS_IN_REVIEW";
    if (state == "published+rejected" || state == "rejected") return "TEXT_MYMCADDON_CARD_PUBLISH_STATUS_REJECTED";
    return nullptr;
}

// Takes the pointer by reference, so the caller's variable becomes null along with the removal. A
// null item is accepted.
template <class T>
void removeItem(T*& item) {
    if (item) item->removeFromParent();
    item = nullptr;
}

}

// VexlorMyMCAddonCard

VexlorMyMCAddonCard::~VexlorMyMCAddonCard() = default;

bool VexlorMyMCAddonCard::init(data::MyMCAddon* addon, Size cellSize) {
    if (!VexlorCard::init()) return false;
    m_pAddon = addon;
    // Kept because update builds the card again without being told a size.
    m_cellSize = cellSize;
    _build();
    return true;
}

void VexlorMyMCAddonCard::update(data::MyMCAddon* addon) {
    // Running actions are stopped and the horizontal scale is put back, so an animation cut short
    // cannot leave the rebuilt card squeezed.
    stopAllActions();
    setScaleX(1);
    removeAllChildrenWithCleanup(true);
    // Removing all children took the base card's content with it, so the base has to be
    // initialised again before _build adds parts.
    if (!VexlorCard::init()) return;
    m_pAddon = addon;
    _build();
}

void VexlorMyMCAddonCard::_build() {
    // Marks the parts of this build as new. A flip started before it compares its own number with
    // this one and then does nothing.
    ++m_iBuild;
    m_bFrontShown = true;
    // The list is only emptied, without removing the items from the menu, because the old menu has
    // already gone with the content.
    m_vBackItems.clear();
    // The parts of an earlier build went with its content.
    m_pStatusLabel = nullptr;
    m_pStatusBand = nullptr;
    m_pPicture = nullptr;
    m_pInstallButton = m_pClaimButton = m_pPublishButton = m_pFeaturedBadge = m_pLikesItem = nullptr;

    const Size cell = m_cellSize;
    // The cell is the card plus the strip under it that holds the name. A cell 250 points high
    // gives a card 200 points high.
    m_cardSize = {cell.width, cell.height - dp(kNameStrip)};
    setContentSize(cell);
    layoutCardContent(cell, {cell.width / 2, cell.height / 2});

    // The label starts empty and is handed to the ellipsizer, which fits the name into the cell's
    // width less 10 points. Without an add-on the name is empty.
    m_pName = makeLabel({}, dp(24));
    Ellipsizer::ellipsize(m_pAddon ? m_pAddon->getName() : std::string(), m_pName, cell.width - dp(10));
    m_pName->setDimensions({cell.width - dp(10), dp(48)});
    m_pName->setVerticalAlignment(VerticalTextAlignment::Center);
    addChild(m_pName, kNameDepth);

    // The grid hands the menu its touches, so that a drag across a button fires nothing.
    m_pMenu = makeMenu();
    m_pMenu->setTouchEnabled(false);
    // With the menu at the origin, its buttons share the coordinates of the parts added directly
    // to the card, which _layout relies on.
    m_pMenu->setPosition({});
    addChild(m_pMenu.get(), kMenuDepth, tags::kCardMenu);
    m_pDotsButton =
        ImageButton::create("projects/dots-icon.png", weakCall(this, &VexlorMyMCAddonCard::showProjectMenu));
    m_pDotsButton->setColor(kGrey);
    m_pCheckButton =
        ImageButton::create("projects/check-icon.png", weakCall(this, &VexlorMyMCAddonCard::hideProjectMenu));
    // Dots and check take turns: the first belongs to the front, the second to the back, and the
    // flip swaps their visibility.
    m_pCheckButton->setVisible(false);
    m_pMenu->addChild(m_pDotsButton);
    m_pMenu->addChild(m_pCheckButton);

    m_pBackFrame = makeCardFrame();
    m_pBackFrame->setColor(colors::kWhite);
    m_pBackFrame->setVisible(false);
    addChild(m_pBackFrame, kBackDepth);
    m_pFrame = makeCardFrame();
    addChild(m_pFrame, kFrameDepth);
    m_pPictureBackground = makeBox({m_cardSize.width - dp(2 * kMargin), dp(kPictureBackgroundHeight)}, kPictureGround);
    m_pFrame->addChild(m_pPictureBackground, kGroundDepth);
    _buildPicture();

    // Claiming needs both an anonymous add-on and a signed-in user. The claim button then takes
    // the place of the install button, so the front never has both.
    const bool claimable = m_pAddon && m_pAddon->isAnonymous() && data::UserItem::create(true)->isSignedIn();
    if (claimable) {
        m_pClaimButton = _systemButton(nullptr, static_cast<int>(SystemButtonType::BlueSmall),
                                       "TEXT_MYPROJECTS_CARD_CLAIM", ProjectOpType::Claim);
    } else {
        m_pInstallButton = ImageButton::create("projects/mcaddon-install-icon.png",
                                               weakCall(this, &VexlorMyMCAddonCard::_onOperation));
        m_pInstallButton->setColor(kGrey);
        // The tag is how _onOperation learns what was pressed; a button that uses that handler
        // without one would report the wrong operation.
        m_pInstallButton->setTag(static_cast<int>(ProjectOpType::Install));
        m_pMenu->addChild(m_pInstallButton);
    }
    if (m_pAddon && m_pAddon->isFeatured()) {
        m_pFeaturedBadge = ImageButton::create("projects/featured-icon.png");
        // Disabled, because the badge only shows something and has no action.
        m_pFeaturedBadge->setEnabled(false);
        m_pMenu->addChild(m_pFeaturedBadge);
    }
    _buildPublishControls();
    // Comes after all the parts exist, since it reads their sizes and visibility.
    _layout();
    // A rebuild therefore drops a spinner shown for a running request. Whoever updates a busy card
    // has to show it again afterwards.
    showBusySpinner(shouldShowSpinner());
}

void VexlorMyMCAddonCard::_buildPicture() {
    // Matters when a screenshot arrives later: the old picture leaves the frame before the new one
    // goes in. During a full build the pointer is already null.
    if (m_pPicture) m_pPicture->removeFromParent();
    Sprite* picture = nullptr;
    if (m_pAddon && m_pAddon->hasScreenshot()) picture = Sprite::create(m_pAddon->getScreenshotFile());
    // A screenshot file that does not load falls back to the blank picture, and that to a plain
    // white box, so _layout always has a picture to place.
    if (!picture) picture = Sprite::create("blank.png");
    if (!picture) picture = makeBox(dpSize(kPictureBox.width, kPictureBox.height), colors::kWhite);
    const Size size = picture->getContentSize();
    // The smaller ratio keeps the whole picture inside the box without distorting it. A picture of
    // 466 by 330 points gets 0.5, and one of 100 by 100 is enlarged by 1.65, where the height is
    // the limit. An empty size is left unscaled, to avoid dividing by zero.
    if (size.width > 0 && size.height > 0) {
        picture->setScale(std::min(dp(kPictureBox.width) / size.width, dp(kPictureBox.height) / size.height));
    }
    picture->setAnchorPoint(Anchor::BottomLeft);
    m_pPicture = picture;
    m_pFrame->addChild(m_pPicture, kPictureDepth);
}

MenuItem* VexlorMyMCAddonCard::_systemButton(MenuItem* existing, int type, std::string_view key, ProjectOpType op) {
    removeItem(existing);
    auto* button =
        SystemButton::create(static_cast<SystemButtonType>(type), tr(key), fonts::kBold, dp(24), colors::kWhite);
    button->setTarget(this, &VexlorMyMCAddonCard::_onOperation);
    button->setScale(0.7f);
    // Sets the operation that _onOperation reads back when the button is pressed.
    button->setTag(static_cast<int>(op));
    button->setAnchorPoint(Anchor::Center);
    m_pMenu->addChild(button);
    return button;
}

void VexlorMyMCAddonCard::_buildPublishControls() {
    if (!m_pAddon) return;
    if (const char* key = statusKey(*m_pAddon)) {
        // The text stands in the middle of its band, smaller where it would not fit.
        const Size box{m_cardSize.width / 4 - dp(kMargin), dp(kStatusHeight)};
        m_pStatusLabel = makeLabel(tr(key), dp(12));
        const float width = widthOf(m_pStatusLabel);
        const float scale = width > box.width ? box.width / width : 1;
        // The box is divided by the scale, so that after scaling it has its intended size again.
        // Text 100 points wide in a box of 50 gets the scale 0.5 and dimensions of 100 by 48,
        // which appear as 50 by 24.
        m_pStatusLabel->setDimensions({box.width / scale, box.height / scale});
        m_pStatusLabel->setVerticalAlignment(VerticalTextAlignment::Center);
        m_pStatusLabel->setScale(scale);
        addChild(m_pStatusLabel, kStatusDepth);
        m_pStatusBand = makeBox({m_cardSize.width / 4 - dp(13), dp(kStatusHeight)}, kBand);
        addChild(m_pStatusBand, kCountsDepth);
    }
    // The right of the bottom row holds either the likes and views of a published add-on or the
    // publish button of an unpublished one.
    if (m_pAddon->isPublished()) {
        auto* likes = IconLabel::create("projects/heart-icon.png", shortCount(m_pAddon->getLikes()), dp(20),
                                        {.color = colors::kLikes});
        likes->setIconAndFontColor(colors::kLikes);
        m_pLikesItem = VexlorMenuItem::create(likes);
        m_pLikesItem->setTag(static_cast<int>(ProjectOpType::Like));
        // The likes are only displayed here; a disabled item sends no operation despite its tag.
        m_pLikesItem->setEnabled(false);
        m_pMenu->addChild(m_pLikesItem);
        // The separator and the views have no member of their own, so _layout finds them again by
        // their tags.
        addChild(makeBox({dp(1.5f), dp(24)}, kGrey), kCountsDepth, kSeparatorTag);
        auto* views = IconLabel::create("projects/eye-icon.png", shortCount(m_pAddon->getViews()), dp(20),
                                        {.color = colors::kViews});
        views->setIconAndFontColor(colors::kViews);
        addChild(views, kCountsDepth, kViewsTag);
    } else {
        m_pPublishButton = _systemButton(nullptr, static_cast<int>(SystemButtonType::GraySmall),
                                         "TEXT_PROJECTS_TILE_PUBLISH", ProjectOpType::Publish);
        // Where there is no community the button is made but never offered.
        if (!data::AppFeatureFlags::appSupportsCommunity()) removeItem(m_pPublishButton);
    }
}

// Gives the right edge for the row's contents. On a card 280 points wide with a margin of 12.5, it
// is 215 while the dots button is visible, and 267.5 when it is hidden.
float VexlorMyMCAddonCard::_rowRight(float fromRight) const {
    float x = m_cardSize.width - fromRight;
    if (m_pDotsButton->isVisible()) x -= dp(kDotsRoom);
    return x;
}

void VexlorMyMCAddonCard::_layout() {
    const Size card = m_cardSize;
    const float bottom = dp(kNameStrip);  // the card's lower edge in the content node
    const float band = card.height - dp(kPictureBand);
    for (NineSlice* frame : {m_pFrame, m_pBackFrame}) {
        frame->setPreferredSize(card);
        place(frame, Anchor::BottomLeft, {0, bottom});
    }
    // The background and the picture are children of the frame, which already stands above the
    // name strip, so the strip's height is not added for them. Parts placed on the card itself or
    // in its menu do add it.
    place(m_pPictureBackground, Anchor::BottomLeft, {dp(kMargin), dp(kMargin) + band});
    place(m_pPicture, Anchor::BottomLeft, {card.width / 2 - widthOf(m_pPicture) / 2, dp(kMargin) + band + dp(5)});
    place(m_pName, Anchor::Top, {card.width / 2, bottom - dp(5)});

    // Places menu buttons by their centre, with y counted from the card's lower edge. Null is
    // accepted, for parts that this build did not make.
    auto at = [bottom](Node* node, float x, float y) {
        if (node) place(node, Anchor::Center, {x, bottom + y});
    };
    const Size dots = sizeOf(m_pDotsButton);
    at(m_pDotsButton, card.width - dots.width / 2 - dp(15), dp(15) + dots.height / 2);
    at(m_pCheckButton, card.width - widthOf(m_pCheckButton) / 2 - dp(15), dp(15) + heightOf(m_pCheckButton) / 2);
    // Uses half the height of the dots button and not its own, which keeps the two centres nearly
    // level whatever the claim button's height.
    if (m_pClaimButton) at(m_pClaimButton, dp(14) + widthOf(m_pClaimButton) / 2, dp(17) + dots.height / 2);
    if (m_pInstallButton) {
        at(m_pInstallButton, dp(19) + widthOf(m_pInstallButton) / 2, dp(18) + heightOf(m_pInstallButton) / 2);
    }
    if (m_pPublishButton) {
        at(m_pPublishButton, _rowRight(dp(kMargin)) - widthOf(m_pPublishButton) / 2,
           dp(16.5f) + heightOf(m_pPublishButton) / 2);
    }
    if (m_pFeaturedBadge) {
        at(m_pFeaturedBadge, card.width - widthOf(m_pFeaturedBadge) / 2 - dp(4),
           card.height - heightOf(m_pFeaturedBadge) / 2 - dp(4));
    }
    // The label and its band are made together, so testing the label covers both.
    if (m_pStatusLabel) {
        place(m_pStatusBand, Anchor::BottomLeft, {card.width * 3 / 4, bottom + dp(kMargin) + band});
        // Anchored at the middle of its right side, 12 points above the band's lower edge: half
        // the band's height of 24, so the text is centred in it.
        place(m_pStatusLabel, Anchor::Right, {card.width - dp(kMargin), bottom + dp(kMargin + 12) + band});
    }
    if (Node* views = getChildByTag(kViewsTag)) {
        // The row is laid out from right to left, starting at the views. With a right limit of 215
        // and views 40 wide, g is 175; the separator then stands at 162.5, and the likes end at
        // 150, so both gaps are equal.
        const float g = _rowRight(dp(kMargin)) - widthOf(views);
        place(views, Anchor::Left, {g, bottom + dp(5 + kMargin) + heightOf(views) / 2});
        if (Node* separator = getChildByTag(kSeparatorTag)) {
            place(separator, Anchor::Center, {g - dp(kMargin), bottom + dp(kMargin + 8)});
        }
        if (m_pLikesItem) {
            place(m_pLikesItem, Anchor::Left,
                  {g - dp(25) - widthOf(m_pLikesItem), bottom + dp(5 + kMargin) + heightOf(m_pLikesItem) / 2});
        }
    }
}

void VexlorMyMCAddonCard::tableCellTouched() {
    if (m_pListener) m_pListener->onCardTouched(m_pAddon);
}

// Covers the top 200 points of the card in its parent's coordinates, leaving out the name strip
// and the bottom row. For a card 250 points high and anchored at its lower left, it runs from 100
// to 300 above the cell's position.
Rect VexlorMyMCAddonCard::adjustedRect() const {
    const Point position = getPosition();
    const Point anchor = getAnchorPoint();
    const float band = dp(kPictureBand);
    return {position.x - m_cardSize.width * anchor.x,
            position.y - m_cardSize.height * anchor.y + dp(kNameStrip) + (m_cardSize.height - band), m_cardSize.width,
            band};
}

void VexlorMyMCAddonCard::setLabel(std::string_view text) {
    m_pName->setString(text);
}

// This is the test used after a build: a missing screenshot or an add-on still to be downloaded.
// refreshSpinner goes by the sync state instead, so the two can give different answers for the
// same add-on.
bool VexlorMyMCAddonCard::shouldShowSpinner() const {
    return m_pAddon && (!m_pAddon->hasScreenshot() || m_pAddon->requiresDownload());
}

void VexlorMyMCAddonCard::showBusySpinner(bool show) {
    // The spinner is known only by its tag, which makes repeated calls harmless: showing it twice
    // adds no second one, and hiding a missing one does nothing.
    Node* spinner = getChildByTag(kSpinnerTag);
    if (!show) {
        if (spinner) spinner->removeFromParent();
        return;
    }
    if (spinner) return;
    spinner = makeSprite("controls/spinner.png");
    spinner->setPosition({m_cardSize.width / 2, dp(kNameStrip) + m_cardSize.height / 2});
    addChild(spinner, kSpinnerDepth, kSpinnerTag);
    spin(spinner);
}

void VexlorMyMCAddonCard::refreshSpinner() {
    // Shows the spinner only while the add-on is being received. In other states it also removes
    // one that was shown for another reason, such as a missing screenshot.
    showBusySpinner(m_pAddon && m_pAddon->getSyncState() == data::MCAddonSyncState::Receiving);
}

void VexlorMyMCAddonCard::refreshScreenshot() {
    if (!m_pAddon || !m_pAddon->hasScreenshot()) return;
    // Replaces just the picture and places the parts again, without a full rebuild, so the spinner
    // and the side being shown are left alone.
    _buildPicture();
    _layout();
}

void VexlorMyMCAddonCard::refreshInfoButton() {
    m_pDotsButton->setVisible(true);
}

void VexlorMyMCAddonCard::refreshView(MyMCAddonCardRefreshType /*type*/) {
    // Whatever the kind of refresh, the card is built anew, which also brings it back to its
    // front.
    update(m_pAddon);
}

void VexlorMyMCAddonCard::_onOperation(MenuItem* item) {
    const auto operation = static_cast<ProjectOpType>(item->getTag());
    const Ref<VexlorMyMCAddonCard> self(this);  // the screen may rebuild the list
    if (m_pListener) m_pListener->onCardMenuItemSelected(this, operation);
}

// The back

void VexlorMyMCAddonCard::showProjectMenu(MenuItem*) {
    if (!m_bFrontShown) return;
    // Changed before the flip is started, so a second tap during the animation finds the card
    // already turned and is ignored.
    m_bFrontShown = false;
    _flip(true);
}

void VexlorMyMCAddonCard::hideProjectMenu(MenuItem*) {
    if (m_bFrontShown) return;
    m_bFrontShown = true;
    _flip(false);
}

void VexlorMyMCAddonCard::_flip(bool toBack) {
    // A card built again meanwhile has other parts, and shows its front.
    const int build = m_iBuild;
    flipOver([this, toBack, build] {
        if (build != m_iBuild || !m_pMenu || m_pMenu->getParent() != getCardContent()) return;
        toBack ? _setUpBack() : _setUpFront();
    });
}

void VexlorMyMCAddonCard::_setUpBack() {
    m_pBackFrame->setVisible(true);
    m_pDotsButton->setVisible(false);
    m_pCheckButton->setVisible(true);
    for (MenuItem* item : {m_pPublishButton, m_pFeaturedBadge, m_pLikesItem, m_pInstallButton}) {
        // Which of these exist depends on the add-on: a published one has likes and no publish
        // button, and a claimable one has no install button.
        if (item) item->setVisible(false);
    }
    _clearBackItems();
    _addBackItem(ProjectOpType::Delete);
    _addBackItem(ProjectOpType::Install);
    // Offers the one that fits the add-on's present state, so publish and unpublish never appear
    // together.
    _addBackItem(m_pAddon && m_pAddon->isPublished() ? ProjectOpType::Unpublish : ProjectOpType::Publish);
    if (m_vBackItems.empty()) return;

    const auto n = static_cast<float>(m_vBackItems.size());
    // The first item's height stands for all of them when the menu is spaced.
    const float b = heightOf(m_vBackItems.front());
    float y = dp(kNameStrip) + m_cardSize.height / 2 + (n * b + (n - 1) * b / 2) / 2 - b / 4;
    for (MenuItem* item : m_vBackItems) {
        item->setPosition({m_cardSize.width / 2, y});
        // One and a half heights from centre to centre leaves a gap of half an item. Items 40
        // points high stand 60 apart, with 20 free between them.
        y -= 1.5f * b;
    }
}

void VexlorMyMCAddonCard::_setUpFront() {
    m_pBackFrame->setVisible(false);
    m_pDotsButton->setVisible(true);
    m_pCheckButton->setVisible(false);
    for (MenuItem* item : {m_pPublishButton, m_pFeaturedBadge, m_pLikesItem, m_pInstallButton}) {
        if (item) item->setVisible(true);
    }
    // The back's items live in the same menu as the front's buttons, so they have to be removed
    // and not merely covered.
    _clearBackItems();
}

void VexlorMyMCAddonCard::_clearBackItems() {
    // The items leave the menu before the list is emptied, as the list is what tells them apart
    // from the front's buttons.
    for (MenuItem* item : m_vBackItems) item->removeFromParent();
    m_vBackItems.clear();
}

void VexlorMyMCAddonCard::_addBackItem(ProjectOpType operation) {
    const auto& descriptions = getMenuItemDescriptions();
    const auto found = descriptions.find(static_cast<int>(operation));
    // An operation without an entry in the table is left out of the back silently. This is why
    // _setUpBack tests for an empty list before it takes the first item.
    if (found == descriptions.end()) return;
    auto* look = IconLabel::create(found->second.image, found->second.text, dp(25), {.color = kBackText});
    look->setIconColor(kBackText);
    auto* item = SpriteButton::create(look, weakCall(this, &VexlorMyMCAddonCard::_onOperation));
    item->setTag(static_cast<int>(operation));
    item->setAnchorPoint(Anchor::Center);
    m_pMenu->addChild(item);
    m_vBackItems.push_back(item);
}

const std::map<int, MenuItemDescription>& VexlorMyMCAddonCard::getMenuItemDescriptions() {
    // Shared by all cards and filled on first use. It is translated again when the language
    // differs from the one it was filled in, and the returned reference then shows the new texts.
    static std::map<int, MenuItemDescription> descriptions;
    static std::string language;
    const std::string current = VexlorI18N::getLanguage();
    if (descriptions.empty() || language != current) {
        language = current;
        descriptions.clear();
        for (const BackEntry& entry : kBackEntries) {
            descriptions[static_cast<int>(entry.operation)] = {entry.image, tr(entry.key)};
        }
    }
    return descriptions;
}

// The create cards

Node* makeCreatePicture(std::string_view image, Size cardSize) {
    const Size cut{cardSize.width - dp(2 * kMargin), cardSize.height - dp(2 * kMargin)};
    Sprite* picture = Sprite::create(image);
    if (!picture) picture = Sprite::create("blank.png");
    // A card no larger than its margins leaves nothing to cut, and a missing picture nothing to
    // show. Both get an empty group, so callers can place the result without a check.
    if (!picture || cut.width <= 0 || cut.height <= 0) return makeGroup(cut);
    const Rect whole = picture->getTextureRect();
    // Being too small in one direction is enough, because the cut would then reach past the edge
    // of the texture.
    if (whole.size.width < cut.width || whole.size.height < cut.height) {
        // A picture smaller than the card is shown whole.
        scaleToFit(picture, cut);
        return picture;
    }
    // The middle of the picture, unscaled.
    picture->setTextureRect({whole.origin.x + (whole.size.width - cut.width) / 2,
                             whole.origin.y + (whole.size.height - cut.height) / 2, cut.width, cut.height});
    return picture;
}

bool VexlorCreateMCAddonCard::init(data::MyMCAddon* entry, Size cellSize) {
    if (!VexlorCard::init()) return false;
    m_cellSize = cellSize;
    m_cardSize = {cellSize.width, cellSize.height - dp(kNameStrip)};
    setContentSize(cellSize);
    layoutCardContent(cellSize, {cellSize.width / 2, cellSize.height / 2});

    // The caption and the picture fall back to their defaults separately, so an entry may give
    // just one of them. A null entry gets both defaults.
    const std::string caption =
        entry && !entry->getCreateCaption().empty() ? entry->getCreateCaption() : tr(kDefaultCaptionKey);
    m_sImage = entry && !entry->getCreateImage().empty() ? entry->getCreateImage() : std::string(kDefaultImage);

    m_pFrame = makeCardFrame();
    addChild(m_pFrame, kFrameDepth);
    m_pPicture = makeCreatePicture(m_sImage, m_cardSize);
    m_pFrame->addChild(m_pPicture, kPictureDepth);
    m_pCaption = makeLabel({}, dp(24));
    Ellipsizer::ellipsize(caption, m_pCaption, cellSize.width - dp(10));
    addChild(m_pCaption, kNameDepth);
    // Sets the positions, so it has to come after the frame, the picture and the caption exist.
    setSize(cellSize);
    return true;
}

void VexlorCreateMCAddonCard::setSize(Size cellSize) {
    setContentSize(cellSize);
    m_pFrame->setPreferredSize(m_cardSize);
    place(m_pFrame, Anchor::BottomLeft, {0, dp(kNameStrip)});
    place(m_pPicture, Anchor::Center, m_cardSize.center());
    m_pCaption->setDimensions({cellSize.width - dp(10), dp(48)});
    m_pCaption->setVerticalAlignment(VerticalTextAlignment::Center);
    place(m_pCaption, Anchor::Top, {cellSize.width / 2, dp(kNameStrip) - dp(5)});
}

void VexlorCreateMCAddonCard::update(data::MyMCAddon* entry) {
    // The old parts have to go first, since init adds a complete new set in the remembered cell
    // size.
    removeAllChildrenWithCleanup(true);
    init(entry, m_cellSize);
}

void VexlorCreateMCAddonCard::tableCellTouched() {
    // There is no add-on behind this card, so the listener gets null; the screen's handler ignores
    // the argument.
    if (m_pListener) m_pListener->onCreateMCAddonCardTouched(nullptr);
}

// Unlike the grid's create card, this one has no name strip: the frame takes the full size, and an
// empty image name selects the same default picture.
bool CreateMCAddonCard::init(Size size, std::string_view caption, std::string_view image) {
    if (!ProjectCardBase::init()) return false;
    m_size = size;
    setContentSize(size);
    m_pFrame = makeCardFrame();
    addChild(m_pFrame, kFrameDepth);
    m_pPicture = makeCreatePicture(image.empty() ? VexlorCreateMCAddonCard::kDefaultImage : image, size);
    m_pFrame->addChild(m_pPicture, kPictureDepth);
    m_pCaption = makeLabel(caption, dp(24));
    addChild(place(m_pCaption, Anchor::Bottom, {size.width / 2, dp(5)}), kNameDepth);
    setSize(size);
    return true;
}

// Resizes the frame and moves the parts, but does not cut the picture again; it keeps the size it
// was given in init.
void CreateMCAddonCard::setSize(Size size) {
    m_size = size;
    setContentSize(size);
    m_pFrame->setPreferredSize(size);
    place(m_pFrame, Anchor::Center, size.center());
    place(m_pPicture, Anchor::Center, size.center());
    m_pCaption->setDimensions({size.width - dp(10), dp(48)});
    place(m_pCaption, Anchor::Top, {size.width / 2, dp(5)});
}

}
