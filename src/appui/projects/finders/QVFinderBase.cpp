/*
 * Runs what the finder screens share: the scroll view, the reading of the category file and the
 * making of tiles. init sets up the view, then refreshListBase reads the file and calls the
 * screen's refreshList, which adds tiles through addBlankTile and addItem, both ending in
 * _addTile. m_vTiles keeps the buttons in the order they were added, and the screens rely on that
 * order to place them.
 */
#include "appui/projects/finders/QVFinderBase.h"

#include "appui/projects/finders/BlankTemplateCard.h"
#include "appui/projects/finders/FinderCategoryFile.h"
#include "appui/projects/finders/FinderNode.h"
#include "data/projects/community/ProjectCategory.h"
#include "data/projects/store/ProjectLifecycle.h"
#include "widgets/buttons/SpriteButton.h"

namespace appui {

namespace {

constexpr int kCategoryTag = -1;
constexpr float kBelowToolbar = 16;  // points
/// A tile's name hangs below its picture, and can be tapped too.
constexpr float kNameRoom = 48;

engine::Node* withNameRoom(engine::Node* tile) {
    const engine::Size size = tile->getContentSize();
    // The tile sits above the extra room, its lower edge at 48 points. A big tile of 280 by 230
    // gives a group of 280 by 278, with the box of its name between 53 and 5 points from the
    // bottom, inside the area that takes the tap.
    auto* look = makeGroup({size.width, size.height + dp(kNameRoom)});
    addAt(look, tile, Anchor::Center, {size.width / 2, dp(kNameRoom) + size.height / 2});
    return look;
}

engine::Size tileSize(bool small) {
    const FinderTileStyle& style = small ? FinderTileStyle::kSmall : FinderTileStyle::kBig;
    return dpSize(style.size.width, style.size.height);
}

}

bool QVFinderBase::init(BackStackState* state) {
    if (!VexlorLayer::init()) return false;
    setTouchEnabled(true);
    setKeypadEnabled(true);
    _configureBackground(ScreenBackground{.image = "common/create-bg.png"});

    addMenuItem(MenuId::Login);
    addMenuItem(MenuId::Home);
    addMenuItem(MenuId::Logout);
    addMCPermissionsMenuItems();
    addSoundMenuItems();

    const engine::Size window = windowSize();
    const float side = _getSafeMargin(0);
    const float bottom = _getSafeBottomMargin(0);
    const float toolbar = getToolbar() ? heightOf(getToolbar()) : 0;
    // The height is held to at least one point, so a very low window can't give a zero or negative
    // view.
    m_pScroll = ScrollViewWithMenuV2::create(
        {window.width - 2 * side, std::max(dp(1), window.height - toolbar - dp(kBelowToolbar) - bottom)}, true);
    addChild(place(m_pScroll, Anchor::BottomLeft, {side, bottom}), depth::kContent);
    m_pScroll->onRestoreInstanceState(state);
    refreshListBase();
    return true;
}

void QVFinderBase::refreshListBase() {
    m_pScroll->startRefresh(false);
    // The old pointers must go before refreshList runs, as it appends to this list and counts it
    // to work out the rows.
    m_vTiles.clear();
    const float width = m_pScroll->getViewSize().width;
    // The list of categories lasts only for this call; a category tile holds its own reference to
    // its category.
    const float height = refreshList(FinderCategoryFile::readFlat(getCategoryFileAbsolutePath()), width);
    m_pScroll->endAddingChildren({width, std::max(height, m_pScroll->getViewSize().height)});
    m_pScroll->endRefresh();
    data::ProjectLifecycle::purgeTempProjectsStatic();
}

std::string QVFinderBase::getCategoryFileAbsolutePath() const {
    return FinderCategoryFile::resolveForLanguage(getCategoryFilename());
}

data::ProjectCategory* QVFinderBase::createProjectCategory(std::string_view id, std::string_view file) {
    return FinderCategoryFile::findInFlat(file, id);
}

float QVFinderBase::getScrollState() const {
    return m_pScroll->getContentOffset().y;
}

void QVFinderBase::onSaveInstanceState(BackStackState& state) {
    VexlorLayer::onSaveInstanceState(state);
    m_pScroll->onSaveInstanceState(state);
}

engine::MenuItem* QVFinderBase::addBlankTile(bool small, std::string_view titleKey, std::string_view image,
                                             std::string_view infoKey, int tag) {
    const std::string info = infoKey.empty() ? std::string() : tr(infoKey);
    engine::Node* tile = small ? QVSmallBlankTemplateCard::create(tileSize(true), tr(titleKey), image, info)
                               : BlankTemplateCard::create(tileSize(false), tr(titleKey), image, info);
    return _addTile(tile, weakCall(this, &QVFinderBase::_onMenuItemSelected), tag);
}

engine::MenuItem* QVFinderBase::addItem(data::ProjectCategory* category, bool small, engine::MenuItem::Handler onTap) {
    const std::string name = tr(category->getName());
    // A category tile has no project, so getProject on it gives null.
    engine::Node* tile = small ? QVSmallFinderCard::create(nullptr, tileSize(true), name, category->getImg(), category)
                               : FinderNode::create(nullptr, tileSize(false), name, category->getImg(), category);
    return _addTile(tile, std::move(onTap), kCategoryTag);
}

engine::MenuItem* QVFinderBase::_addTile(engine::Node* tile, engine::MenuItem::Handler onTap, int tag) {
    auto* button = SpriteButton::create(withNameRoom(tile), std::move(onTap));
    button->setTag(tag);
    // The button is made from the group with the name room, not from the tile itself, so the tile
    // is attached here for categoryOf to find.
    button->setUserObject(tile);
    m_pScroll->addMenuChild(button);
    m_vTiles.push_back(button);
    return button;
}

data::ProjectCategory* QVFinderBase::categoryOf(const engine::MenuItem* sender) {
    // The small category tile is a category tile too.
    auto* tile = sender ? dynamic_cast<FinderNode*>(sender->getUserObject()) : nullptr;
    return tile ? tile->getProjectCategory() : nullptr;
}

}
