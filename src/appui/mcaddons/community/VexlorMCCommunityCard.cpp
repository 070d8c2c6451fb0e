/*
 * Builds and refills the card of one community add-on. `init` makes the nodes and lays them out
 * once; `update` swaps in another add-on, rebuilds the publisher link and the picture, then runs
 * `refreshNode`, `setTarget` and `setSize` over the result. The order matters, because `setSize`
 * places the bottom row by the widths of nodes that must already hold their new text. Taps go to
 * the listener as a tag or as the add-on, and both card and listener work on the same add-on
 * object.
 */
#include "appui/mcaddons/community/VexlorMCCommunityCard.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "appui/projects/cards/ProjectCardLayout.h"
#include "data/i18n/Formatters.h"
#include "data/mcaddons/MCAddons.h"
#include "engine/render/NineSlice.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Menu.h"
#include "widgets/buttons/ImageButton.h"
#include "widgets/layout/Layout.h"
#include "widgets/layout/Separator.h"
#include "widgets/menus/FixedSizeMenuItemLabel.h"
#include "widgets/menus/VexlorMenuItem.h"
#include "widgets/text/Ellipsizer.h"
#include "widgets/text/IconLabel.h"

using namespace engine;

namespace appui {

namespace {

// In points.
constexpr float kBand = 200;
constexpr float kMargin = 12.5f;
constexpr Size kScreenshotBox{233, 165};
constexpr float kCountLift = 6;
constexpr float kCountGap = 8;
constexpr float kReportInset = 15;
constexpr float kReportRoom = 40;
constexpr float kPublisherShare = 0.3f;
constexpr float kCountFont = 16;
constexpr float kPublisherFont = 20;
// Two stacks share these values: the placeholder and the screenshot are children of the frame, the
// others of the card itself. So the two 2s do not compete.
enum Depth { kFrame = 1, kText = 2, kPlaceholder = 2, kScreenshot = 3, kSpinner = 4, kMenu = 20 };

constexpr Color kFrameTint = Color::grey(239);
constexpr Color kGrey{190, 188, 189};
constexpr Color kCount = Color::grey(221);
constexpr Color kViews{47, 172, 185};
constexpr Color kLiked = colors::kLikes;
constexpr Color kNotLiked = Color::grey(153);
constexpr Color kPublisher{239, 138, 35};
constexpr ColorF kPublisherNormal{0.937f, 0.541f, 0.137f, 1.0f};
constexpr ColorF kPublisherPressed{0.702f, 0.396f, 0.086f, 1.0f};

// Negative counts become 0 before the cast; -1 would otherwise turn into 4294967295.
std::string shortCount(int value) {
    return util::NumberFormatter::formatShort(static_cast<uint32_t>(std::max(0, value)));
}

/// After `update`, the likes are plain digits.
std::string plainCount(int value) {
    // The longest 32-bit value, -2147483648, takes 11 characters and the closing zero, so 16 are
    // enough.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

}

bool VexlorMCCommunityCard::init(data::MCCommunityAddon* addon, Size cellSize) {
    if (!VexlorCard::init() || !addon) return false;
    m_pAddon = addon;
    m_cellSize = cellSize;
    m_cardSize = projectCard::frameArea(cellSize);
    projectCard::layOutContent(*this, cellSize);

    m_pTitle = projectCard::makeNameLabel();
    addChild(m_pTitle, kText);
    m_pMenu = makeMenu();
    // The menu itself takes no touches; the card hands it out through `getMenu`.
    m_pMenu->setTouchEnabled(false);
    addChild(m_pMenu, kMenu);
    m_pReportButton = ImageButton::create("projects/report-icon.png");
    m_pReportButton->setColor(kGrey);
    m_pReportButton->setTag(kReportTag);
    m_pMenu->addChild(m_pReportButton);

    m_pFrame = projectCard::makeProjectFrame(kFrameTint);
    addChild(place(m_pFrame, Anchor::Center, m_cardSize.center()), kFrame);
    m_pPlaceholder = makeBox({1, 1}, kFrameTint);
    m_pFrame->addChild(place(m_pPlaceholder, Anchor::BottomLeft, {}), kPlaceholder);
    // Needs `m_pFrame`, which becomes the picture's parent.
    initScreenshot();
    projectCard::setName(m_pTitle, addon->getName(), m_cardSize.width - dp(10));
    if (_waitsForScreenshot()) _showSpinner();

    m_pLikesLabel =
        IconLabel::create("projects/heart-icon.png", shortCount(addon->getLikes()), dp(kCountFont), {.color = kCount});
    m_pLikesLabel->setTag(kLikesLabelTag);
    m_pLikeItem = VexlorMenuItem::create(m_pLikesLabel);
    m_pLikeItem->setTag(kLikeTag);
    m_pMenu->addChild(m_pLikeItem);
    addChild(Separator::create(dp(24), kGrey, true), kText, kSeparatorTag);
    auto* views = IconLabel::create("projects/eye-icon.png", shortCount(addon->getViews()), dp(kCountFont));
    views->setIconAndFontColor(kViews);
    addChild(views, kText, kViewsTag);

    setTarget();
    // Comes last, since it reads the frame, placeholder, screenshot, title and both menu items
    // without checking them.
    setSize(m_cardSize);
    return true;
}

// Adds a picture but does not take the old one away; callers remove that first. If the screenshot
// file does not load, the blank picture stands in, and if that fails too, a plain box, so
// `m_pScreenshot` is set either way.
void VexlorMCCommunityCard::initScreenshot() {
    Sprite* picture = m_pAddon->hasScreenshot() ? Sprite::create(m_pAddon->getScreenshotFile()) : nullptr;
    if (!picture) picture = Sprite::create("blank.png");
    if (!picture) picture = makeBox(dpSize(kScreenshotBox.width, kScreenshotBox.height), kFrameTint);
    const Size size = picture->getContentSize();
    // The smaller ratio keeps the proportions and fits both sides. At one pixel per point, a 466
    // by 660 picture gets min(0.5, 0.25) = 0.25 and shows as 116.5 by 165. Smaller pictures are
    // enlarged. An empty size is skipped, as it would divide by zero.
    if (size.width > 0 && size.height > 0) {
        picture->setScale(std::min(dp(kScreenshotBox.width) / size.width, dp(kScreenshotBox.height) / size.height));
    }
    m_pScreenshot = picture;
    m_pFrame->addChild(picture, kScreenshot);
}

// Reads the frame's current size, so the frame must be resized first. At one pixel per point, a
// frame 300 high puts the picture's foot at 12.5 + 300 - 200 = 112.5.
void VexlorMCCommunityCard::_placeScreenshot() {
    const Size frame = m_pFrame->getContentSize();
    // Its foot stands on the lower edge of the frame's top 200 points.
    place(m_pScreenshot, Anchor::BottomLeft,
          {frame.width / 2 - widthOf(m_pScreenshot) / 2, dp(kMargin) + frame.height - std::trunc(dp(kBand))});
}

// A screenshot marked as unavailable will not come, so it gets no spinner.
bool VexlorMCCommunityCard::_waitsForScreenshot() const {
    return !m_pAddon->hasScreenshot() && !m_pAddon->isScreenshotUnavailable();
}

void VexlorMCCommunityCard::_showSpinner() {
    // A card keeps one spinner. Its running action is stopped before a new one starts, so that
    // turns do not add up.
    if (Node* spinner = getChildByTag(kSpinnerTag)) {
        spinner->stopAllActions();
        spin(spinner);
        return;
    }
    Sprite* spinner = makeSprite("controls/spinner.png");
    addChild(place(spinner, Anchor::Center, m_cardSize.center()), kSpinner, kSpinnerTag);
    spin(spinner);
}

void VexlorMCCommunityCard::setSize(Size size) {
    const float margin = dp(kMargin);
    m_pFrame->setPreferredSize(size);
    place(m_pFrame, Anchor::Center, size.center());
    // The box is stretched by scale, not resized: at one pixel per point, a card 300 wide needs
    // 300 - 25 = 275, which is a scale of 275 for a box 1 wide. The lower bound of 1 avoids
    // dividing by zero.
    m_pPlaceholder->setScaleX((size.width - 2 * margin) / std::max(1.f, m_pPlaceholder->getContentSize().width));
    m_pPlaceholder->setScaleY((size.height - 2 * margin) / std::max(1.f, m_pPlaceholder->getContentSize().height));
    place(m_pPlaceholder, Anchor::BottomLeft, {margin, margin});
    _placeScreenshot();

    m_pTitle->setDimensions({size.width - dp(10), dp(48)});
    m_pTitle->setVerticalAlignment(VerticalTextAlignment::Center);
    place(m_pTitle, Anchor::Top, {size.width / 2, dp(5)});

    place(m_pReportButton, Anchor::BottomRight, {size.width - dp(kReportInset), dp(kReportInset)});
    // The row is laid out from the right. At one pixel per point, a card 300 wide with the report
    // button ends the views at 300 - 12.5 - 52.5 = 235; with views 50 wide, the separator stands
    // at 177 and the likes end at 169. Without the button the views end at 287.5. After the button
    // is shown or hidden, the row moves at the next `setSize`.
    float right = size.width - margin - (m_pReportButton->isVisible() ? dp(kReportRoom) + margin : 0);
    const float row = margin + dp(kCountLift);
    const Node* views = getChildByTag(kViewsTag);
    const float viewsWidth = views ? widthOf(views) : 0;
    if (views) place(getChildByTag(kViewsTag), Anchor::BottomRight, {right, row});
    if (Node* separator = getChildByTag(kSeparatorTag)) {
        separator->setPosition({right - viewsWidth - dp(kCountGap), margin + dp(kCountGap)});
    }
    place(m_pLikeItem, Anchor::BottomRight, {right - viewsWidth - 2 * dp(kCountGap), row});
    if (m_pPublisherItem) place(m_pPublisherItem, Anchor::BottomLeft, {margin, dp(5) + margin});
}

void VexlorMCCommunityCard::update(data::MCCommunityAddon* addon) {
    if (!addon) return;
    m_pAddon = addon;
    projectCard::setName(m_pTitle, addon->getName(), m_cardSize.width - dp(10));
    if (auto* views = dynamic_cast<IconLabel*>(getChildByTag(kViewsTag))) views->setText(shortCount(addon->getViews()));

    // The last add-on's publisher is switched off first, because the new one may have no name and
    // then the old item stays in the menu.
    if (m_pPublisherLabel) m_pPublisherLabel->setVisible(false);
    if (m_pPublisherItem) m_pPublisherItem->setEnabled(false);
    const std::string& publisher = addon->getPublisherName();
    if (!publisher.empty()) {
        if (!m_pPublisherLabel) m_pPublisherLabel = makeLabel({}, dp(kPublisherFont), {.color = kPublisher});
        // The old item holds the label, which must outlive it.
        const Ref<Label> label(m_pPublisherLabel);
        m_pPublisherLabel->setVisible(true);
        // The label is reused from one add-on to the next, so its fixed size is cleared before the
        // name is cut to 30% of the card's width: 90 for a card 300 wide.
        m_pPublisherLabel->setDimensions({});
        m_pPublisherLabel->setHorizontalAlignment(TextAlignment::Left);
        m_pPublisherLabel->setVerticalAlignment(VerticalTextAlignment::Center);
        Ellipsizer::ellipsize(publisher, m_pPublisherLabel, kPublisherShare * m_cardSize.width);
        m_pPublisherLabel->setAnchorPoint(Anchor::BottomLeft);
        // A node has one parent at a time, so the label must leave the old item before the new one
        // takes it.
        if (m_pPublisherItem) m_pPublisherItem->removeFromParent();
        if (m_pPublisherLabel->getParent()) m_pPublisherLabel->removeFromParent();
        // The old item greyed its label when it was switched off.
        m_pPublisherLabel->setColor(kPublisher);
        m_pPublisherItem = FixedSizeMenuItemLabel::create(m_pPublisherLabel, kPublisherNormal, kPublisherPressed);
        m_pPublisherItem->setTag(kPublisherTag);
        m_pMenu->addChild(m_pPublisherItem);
    }

    if (addon->hasScreenshot()) {
        refreshView();
    } else {
        // The picture in the frame belongs to the add-on shown before, so it is replaced even when
        // there is nothing new to show yet.
        if (m_pScreenshot) m_pScreenshot->removeFromParent();
        Sprite* blank = Sprite::create("blank.png");
        m_pScreenshot = blank ? static_cast<Node*>(blank) : makeBox({1, 1}, kFrameTint);
        m_pFrame->addChild(m_pScreenshot, kScreenshot);
        if (_waitsForScreenshot()) {
            _showSpinner();
        } else if (Node* spinner = getChildByTag(kSpinnerTag)) {
            // The spinner may be left from an add-on whose screenshot was still awaited.
            removeChild(spinner, true);
        }
    }
    // The new like text sets the item's width, which `setSize` reads, and the new publisher item
    // has no target until `setTarget` runs.
    refreshNode();
    setTarget();
    setSize(m_cardSize);
    // A link only where there is a name to show, and only where the list wants it.
    setPublisherNameVisible(addon->getShowPublisher() && !publisher.empty());
}

// Does nothing until the screenshot is there. Later calls load the picture again in place of the
// old one.
void VexlorMCCommunityCard::refreshView() {
    if (!m_pAddon->hasScreenshot()) return;
    if (Node* spinner = getChildByTag(kSpinnerTag)) removeChild(spinner, true);
    if (!m_pScreenshot) return;
    m_pScreenshot->removeFromParent();
    initScreenshot();
    _placeScreenshot();
}

void VexlorMCCommunityCard::refreshNode() {
    if (!m_pLikesLabel) return;
    m_pLikesLabel->setText(plainCount(m_pAddon->getLikes()));
    // The item does not follow its label's size by itself: from 9 to 10 likes the text grows, and
    // the item must be resized before the label is centred in it.
    m_pLikeItem->setContentSize(m_pLikesLabel->getContentSize());
    place(m_pLikesLabel, Anchor::Center, m_pLikeItem->getContentSize().center());
    m_pLikesLabel->setIconAndFontColor(m_pAddon->isLiked() ? kLiked : kNotLiked);
}

// Writes to the add-on itself and sends nothing. Likes go from 7 to 8 and back to 7; a count of 0
// stays 0 when the like is taken back, and a negative count becomes 1 when liked.
bool VexlorMCCommunityCard::toggleLikeLocally() {
    const bool liked = !m_pAddon->isLiked();
    m_pAddon->setLiked(liked);
    m_pAddon->setLikes(liked ? std::max(0, m_pAddon->getLikes()) + 1 : std::max(0, m_pAddon->getLikes() - 1));
    refreshNode();
    return liked;
}

void VexlorMCCommunityCard::setPublisherNameVisible(bool visible) {
    // Without an item nothing can be shown, so the flag stays false even when asked for true.
    m_bPublisherShown = visible && m_pPublisherItem;
    if (!m_pPublisherItem) return;
    m_pPublisherItem->setVisible(visible);
    m_pPublisherItem->setEnabled(visible);
    if (m_pPublisherLabel) m_pPublisherLabel->setVisible(visible);
}

void VexlorMCCommunityCard::setTarget() {
    // The publisher item is null until a name has come, and `update` makes a new one for each
    // name, so targets are set again there.
    for (MenuItem* item : {m_pLikeItem, m_pReportButton, m_pPublisherItem}) {
        if (item) item->setTarget(this, &VexlorMCCommunityCard::menuItemSelected);
    }
}

void VexlorMCCommunityCard::menuItemSelected(MenuItem* item) {
    if (m_pListener && item) m_pListener->onCardMenuItemSelected(this, item->getTag());
}

void VexlorMCCommunityCard::tableCellTouched() {
    if (m_pListener) m_pListener->onCardTouched(m_pAddon);
}

// Measured up from the foot of the box by the cell's height, not the box's own: at one pixel per
// point, a cell 280 high gives the band from 80 to 280.
Rect VexlorMCCommunityCard::adjustedRect() const {
    const Rect box = getBoundingBox();
    return {box.minX(), box.minY() + m_cellSize.height - dp(kBand), box.size.width, dp(kBand)};
}

}
