/*
 * Fills a scrolling screen with tappable tiles, first the blank ones and then one for each
 * category read from a file. Each rebuild runs through refreshList: it opens a refresh on the
 * scroll view, appends buttons to both the view and m_vTiles, places them on the grid and closes
 * the refresh. A button carries its tile as user object, and a tap finds its category again
 * through that. Subclasses choose the category file and may change what a category tap does.
 */
#include "appui/projects/finders/FinderBase.h"

#include "appui/projects/finders/BlankTemplateCard.h"
#include "appui/projects/finders/FinderCategoryFile.h"
#include "appui/projects/finders/FinderGrid.h"
#include "appui/projects/finders/FinderNode.h"
#include "appui/shell/UIController.h"
#include "data/AppFeatureFlags.h"
#include "data/projects/ProjectItem.h"
#include "data/projects/community/ProjectCategory.h"
#include "data/projects/store/ProjectLifecycle.h"
#include "data/projects/sync/ProjectRequests.h"
#include "widgets/buttons/SpriteButton.h"

namespace appui {

namespace {

constexpr float kToolbarRoom = 80;
constexpr float kBottomMargin = 30;
// Shared by all category tiles: they are told apart by their user object, not by their tag.
constexpr int kCategoryTag = -1;
constexpr engine::Size kTile = FinderTileStyle::kBig.size;
/// A tile's name hangs below its picture, and can be tapped too.
constexpr float kNameRoom = 48;

/// The button's look: the tile with room for its name below.
engine::Node* withNameRoom(engine::Node* tile) {
    const engine::Size size = tile->getContentSize();
    auto* look = makeGroup({size.width, size.height + dp(kNameRoom)});
    // The tile's centre ends up 24 dp above the centre of the whole look, half of kNameRoom;
    // _layOutTiles evens this out.
    addAt(look, tile, Anchor::Center, {size.width / 2, dp(kNameRoom) + size.height / 2});
    return look;
}

}

bool FinderBase::init(BackStackState* state) {
    if (!VexlorLayer::init()) return false;
    setTouchEnabled(true);
    setKeypadEnabled(true);
    m_pProjectHandle = data::ProjectItem::create();

    auto* background = makeSprite(kBackground);
    const engine::Size window = windowSize();
    const engine::Size picture = background->getContentSize();
    // An empty picture would make the scales below divide by zero. Width and height scale
    // separately, so the picture fills the window whatever its proportions.
    if (!picture.isEmpty()) {
        background->setScaleX(window.width / picture.width);
        background->setScaleY(window.height / picture.height);
    }
    addChild(place(background, Anchor::Center, window.center()), depth::kBackground);

    addMenuItem(MenuId::Login);
    addMenuItem(MenuId::Home);
    addMenuItem(MenuId::Logout);
    addSoundMenuItems();

    m_pScroll = ScrollViewWithMenuV2::create({window.width, window.height - dp(kToolbarRoom)}, true);
    addChild(place(m_pScroll, Anchor::BottomLeft, {0, _getSafeBottomMargin(0)}), depth::kContent);
    m_pScroll->onRestoreInstanceState(state);
    // Needs m_pScroll, and calls the subclass's getFinderResourceFile, so it must not move into a
    // constructor, where the override is not yet reachable.
    refreshList(false);
    return true;
}

void FinderBase::refreshList(bool keepScrollPosition) {
    if (!isConnected()) data::ProjectRequests::cancelAllPendingStatic(true);
    m_pScroll->startRefresh(keepScrollPosition);
    // These are bare pointers to the buttons of the previous build; left in, they would take up
    // grid cells and be positioned again.
    m_vTiles.clear();

    _addBlankTile("TEXT_FINDER_BLANK_TEMPLATE", "projects/stack-new.png", {}, MenuId::CreateProject);
    if (data::AppFeatureFlags::appSupportsMinecraft()) {
        _addBlankTile("TEXT_FINDER_BLANK_MCPE_TEMPLATE", "projects/stack-newmcpe.png", "TEXT_FINDER_BLANK_MCPE_INFO",
                      MenuId::CreateMinecraftProject);
    }
    FinderCategoryFile::readTree(getFinderResourceFile(), [this](FinderCategoryFile::Tile tile) {
        // showSamples is virtual, so the handler reaches a subclass's override even though it
        // names FinderBase.
        addItem(tile.name, tile.image, weakCall(this, &FinderBase::showSamples), tile.category);
    });

    // Waits until all tiles are in, as the row count and the scroll height depend on their number.
    _layOutTiles();
    m_pScroll->endRefresh();
    data::ProjectLifecycle::purgeTempProjectsStatic();
}

void FinderBase::_addBlankTile(std::string_view titleKey, std::string_view image, std::string_view infoKey, int tag) {
    auto* tile = BlankTemplateCard::create(dpSize(kTile.width, kTile.height), tr(titleKey), image,
                                           infoKey.empty() ? "" : tr(infoKey));
    auto* button = SpriteButton::create(withNameRoom(tile), weakCall(this, &FinderBase::_onMenuItemSelected));
    button->setTag(tag);
    // A BlankTemplateCard is not a FinderNode, so categoryOf gives null for this button.
    button->setUserObject(tile);
    m_pScroll->addMenuChild(button);
    m_vTiles.push_back(button);
}

void FinderBase::addItem(std::string_view name, std::string_view image, engine::MenuItem::Handler onTap,
                         data::ProjectCategory* category) {
    auto* tile = FinderNode::create(nullptr, dpSize(kTile.width, kTile.height), name, image, category);
    auto* button = SpriteButton::create(withNameRoom(tile), std::move(onTap));
    button->setTag(kCategoryTag);
    button->setUserObject(tile);
    m_pScroll->addMenuChild(button);
    m_vTiles.push_back(button);
}

void FinderBase::_layOutTiles() {
    const float width = windowSize().width;
    const FinderGrid grid = FinderGrid::forWidth(width);
    const int rows = grid.rowsFor(static_cast<int>(m_vTiles.size()));
    // The list ends a margin below its last row: a swipe never carries every tile out of sight.
    const float height =
        std::max(dp(kBottomMargin) + grid.cell.height * static_cast<float>(rows), m_pScroll->getViewSize().height);
    // Rows run downwards from y = 0. The shift lowers each button by 24 dp, so that the picture,
    // not the picture with its name room, is centred in the cell. Three rows need 30 + 3 * 300 =
    // 930 dp of height, or the view's height if that is more.
    grid.place({m_vTiles.begin(), m_vTiles.end()}, width, 0, -dp(kNameRoom) / 2);
    m_pScroll->endAddingChildren({width, height});
}

float FinderBase::getScrollState() const {
    return m_pScroll->getContentOffset().y;
}

void FinderBase::onSaveInstanceState(BackStackState& state) {
    VexlorLayer::onSaveInstanceState(state);
    m_pScroll->onSaveInstanceState(state);
}

bool FinderBase::onMenuItemSelected(int id) {
    // Only logs the tap; the result is false for every id.
    if (id == MenuId::CreateProject) logAnalyticsClick("finder_create_new_project_type_clicked");
    return false;
}

data::ProjectCategory* FinderBase::categoryOf(const engine::MenuItem* sender) {
    // A null sender, a missing user object and a tile of another type all end as null, so callers
    // need just one check.
    auto* tile = sender ? dynamic_cast<FinderNode*>(sender->getUserObject()) : nullptr;
    return tile ? tile->getProjectCategory() : nullptr;
}

void FinderBase::showSamples(engine::MenuItem* sender) {
    playInterfaceSound();
    if (data::ProjectCategory* category = categoryOf(sender)) UIController::sharedInstance()->goSearch(category);
}

// Being static, it cannot ask the virtual getFinderResourceFile, and looks in the language's
// kTreeFile whichever file a screen lists.
data::ProjectCategory* FinderBase::createProjectCategory(std::string_view id) {
    return FinderCategoryFile::findInTree(VexlorI18N::getFinderResourceFile(kTreeFile), id);
}

}
