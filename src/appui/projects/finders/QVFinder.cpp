/*
 * Lays out three screens of category tiles, each from the categories that refreshListBase hands to
 * its refreshList. A refreshList adds its tiles first, works out the content's height from their
 * count, and then places them in the order they were added. The running y counts up from the
 * bottom of the content while children are placed from its top, which is why the height is taken
 * off each position. A tap plays the sound, then passes the tile's category, where the next screen
 * needs one, to UIController.
 */
#include "appui/projects/finders/QVFinder.h"

#include "appui/projects/finders/FinderGrid.h"
#include "appui/shell/UIController.h"
#include "data/i18n/VexlorI18N.h"
#include "data/projects/community/ProjectCategory.h"

namespace appui {

namespace {

constexpr float kLineGap = 30;    // points, around the line
constexpr float kLineInset = 40;  // points, at either end of the line
/// Below the last row, and no more: a swipe never carries every tile out of sight.
constexpr float kBottomMargin = 30;
constexpr float kSmallShare = 0.7304348F;
constexpr int kSmallRow = 4;
constexpr const char* kTutorialsId = "explore:tutorials";
constexpr const char* kAddonsId = "mcpeaddons";
constexpr engine::Color kLineColour{117, 155, 177};

engine::Node* makeLine(float width) {
    // The line stays at least one point long, even when the insets take up the whole width.
    return makeBox({std::max(dp(1), width - 2 * dp(kLineInset)), dp(1)}, kLineColour);
}

/// Moves the line to `y`, measured from the bottom of a content `height` high.
void placeLine(ScrollViewWithMenuV2* scroll, engine::Node* line, float y, float height) {
    // The screen keeps one line across refreshes, so it is added only while it has no parent.
    if (!line->getParent()) scroll->addStaticChild(line);
    place(line, Anchor::BottomLeft, {dp(kLineInset), y - height});
}

/// The grid of the big tiles: rows of `grid.columns` from `y` down, each centred in `width`. Answers the next free y.
float placeRows(const std::vector<engine::MenuItem*>& tiles, size_t first, const FinderGrid& grid, float width, float y,
                float height, const std::function<void(float)>& rowEnded = {}) {
    const float start = (width - static_cast<float>(grid.columns) * grid.cell.width) / 2;
    float x = start;
    for (size_t i = first; i < tiles.size(); ++i) {
        tiles[i]->setPosition({x + grid.cell.width / 2, y - grid.cell.height / 2 - height});
        x += grid.cell.width;
        // x is now the left edge of the next tile, and the row ends when that tile's centre would
        // reach the right edge. With cells of 300 in a width of 960, start is 30: after two tiles
        // 630 + 150 is below 960, after three 930 + 150 is past it. This agrees with grid.columns
        // only while the spare room on either side is at most half a cell.
        if (x + grid.cell.width / 2 >= width) {
            y -= grid.cell.height;
            x = start;
            if (rowEnded) rowEnded(y);
        }
    }
    return y;
}

// Rounds up: 7 tiles in 3 columns take 3 rows, 6 take 2. The columns must not be zero.
int rowsOf(int count, int columns) {
    return count / columns + (count % columns != 0 ? 1 : 0);
}

}

// QVFinder

float QVFinder::refreshList(const Categories& categories, float width) {
    if (!m_pSeparator) m_pSeparator = makeLine(width);

    // The two blank tiles and the first two categories fill the kSmallRow places of the top row,
    // so the blank ones must be added first and the small ones must number four.
    addBlankTile(true, "TEXT_FINDER_BLANK_TEMPLATE", "projects/stack-new-small.png", {}, MenuId::CreateProject);
    addBlankTile(true, "TEXT_FINDER_BLANK_MCPE_TEMPLATE", "projects/stack-newmcpe-small.png",
                 "TEXT_QVFINDER_BLANK_MCPE_INFO", MenuId::CreateMinecraftProject);
    for (size_t i = 0; i < categories.size(); ++i) {
        data::ProjectCategory* category = categories[i];
        const std::string id = category->getCategoryId();
        engine::MenuItem::Handler onTap = id == kTutorialsId ? weakCall(this, &QVFinder::showMCAddonTutorials)
                                          : id == kAddonsId  ? weakCall(this, &QVFinder::showMCAddonCategories)
                                                             : weakCall(this, &QVFinder::showSamples);
        addItem(category, i > 1 ? false : true, std::move(onTap));
    }

    const float window = windowSize().width;
    const FinderGrid grid = FinderGrid::forWidth(window);
    // Four small tiles of 0.73 of a cell come to about 2.92 cells, so they nearly span the three
    // columns below, from the same left edge. With two columns each takes a quarter of the window
    // instead, while the height keeps its share of the cell.
    engine::Size small{kSmallShare * grid.cell.width, kSmallShare * grid.cell.height};
    float smallStart = (width - 3 * grid.cell.width) / 2;
    if (grid.columns == 2) {
        small.width = window / 4;
        smallStart = 0;
    }
    const std::vector<engine::MenuItem*>& tiles = getTiles();
    const int count = static_cast<int>(tiles.size());
    // Only tiles past the small row count here: 9 tiles in 3 columns leave 5 big ones, thus 2
    // rows.
    const int rows = count > kSmallRow ? rowsOf(count - kSmallRow, grid.columns) : 0;
    const float height =
        std::max(dp(kLineGap) + small.height + grid.cell.height * static_cast<float>(rows) + dp(kBottomMargin),
                 getScrollView()->getViewSize().height);

    float y = height;
    float x = smallStart;
    for (int i = 0; i < std::min(count, kSmallRow); ++i) {
        tiles[i]->setPosition({x + small.width / 2, y - small.height / 2 - height});
        x += small.width;
    }
    if (count > kSmallRow) {
        y -= small.height;
        // The line sits on the upper edge of the first big row, with the whole gap above it.
        m_fSeparatorY = y - dp(kLineGap);
        y -= dp(kLineGap);
        placeRows(tiles, kSmallRow, grid, width, y, height);
    }
    placeLine(getScrollView(), m_pSeparator, m_fSeparatorY, height);
    return height;
}

void QVFinder::showSamples(engine::MenuItem* sender) {
    playInterfaceSound();
    // Without a category tile behind the sender this is null, and the tap does no more than play
    // the sound.
    if (data::ProjectCategory* category = categoryOf(sender)) {
        UIController::sharedInstance()->goQVSearch(category, {}, CommunityCategoryType::Stored,
                                                   data::CommunityActivityType::Stored);
    }
}

void QVFinder::showMCAddonTutorials(engine::MenuItem* sender) {
    playInterfaceSound();
    if (data::ProjectCategory* category = categoryOf(sender)) {
        UIController::sharedInstance()->goQVMCAddonSelector(category);
    }
}

void QVFinder::showMCAddonCategories(engine::MenuItem*) {
    playInterfaceSound();
    UIController::sharedInstance()->goQVMCAddonCategorySelector();
}

// QVFinderForCoding

float QVFinderForCoding::refreshList(const Categories& categories, float width) {
    if (!m_pSeparator) m_pSeparator = makeLine(width);

    addBlankTile(false, "TEXT_FINDER_BLANK_TEMPLATE", "projects/stack-new.png", {}, MenuId::CreateProject);
    if (VexlorI18N::supportsMinecraft()) {
        addBlankTile(false, "TEXT_FINDER_BLANK_MCPE_TEMPLATE", "projects/stack-newmcpe.png",
                     "TEXT_QVFINDER_BLANK_MCPE_INFO", MenuId::CreateMinecraftProject);
    }
    for (const engine::Ref<data::ProjectCategory>& category : categories) {
        addItem(category, false,
                category->getCategoryId() == kAddonsId ? weakCall(this, &QVFinderForCoding::showMCAddonCategories)
                                                       : weakCall(this, &QVFinderForCoding::showSamples));
    }

    const FinderGrid grid = FinderGrid::forWidth(windowSize().width);
    const std::vector<engine::MenuItem*>& tiles = getTiles();
    const int rows = rowsOf(static_cast<int>(tiles.size()), grid.columns);
    const float height = std::max(dp(kLineGap) + grid.cell.height * static_cast<float>(rows) + dp(kBottomMargin),
                                  getScrollView()->getViewSize().height);

    bool firstRow = true;
    // The line follows the first row; every later row sits below it.
    const float start = (width - static_cast<float>(grid.columns) * grid.cell.width) / 2;
    float x = start;
    float y = height;
    for (engine::MenuItem* tile : tiles) {
        tile->setPosition({x + grid.cell.width / 2, y - grid.cell.height / 2 - height});
        x += grid.cell.width;
        if (x + grid.cell.width / 2 >= width) {
            y -= grid.cell.height;
            x = start;
            // The gap is taken once, as the first row fills, to match the single kLineGap in the
            // height. With cells 200 high, 7 tiles in 3 columns and one unit to the point, the
            // height is 30 + 600 + 30 = 660: the first row ends at 460, the line and the second
            // row start at 430, and the third reaches down to 30, the bottom margin.
            if (firstRow) {
                firstRow = false;
                m_fSeparatorY = y - dp(kLineGap);
                y -= dp(kLineGap);
            }
        }
    }
    placeLine(getScrollView(), m_pSeparator, m_fSeparatorY, height);
    return height;
}

void QVFinderForCoding::showSamples(engine::MenuItem* sender) {
    playInterfaceSound();
    if (data::ProjectCategory* category = categoryOf(sender)) {
        UIController::sharedInstance()->goQVSearch(category, {}, CommunityCategoryType::Stored,
                                                   data::CommunityActivityType::Stored);
    }
}

void QVFinderForCoding::showMCAddonCategories(engine::MenuItem*) {
    playInterfaceSound();
    UIController::sharedInstance()->goQVMCAddonCategorySelector();
}

// QVMCAddonCategorySelector

float QVMCAddonCategorySelector::refreshList(const Categories& categories, float width) {
    for (const engine::Ref<data::ProjectCategory>& category : categories) {
        addItem(category, false, weakCall(this, &QVMCAddonCategorySelector::showAddons));
    }
    const FinderGrid grid = FinderGrid::forWidth(windowSize().width);
    const int rows = rowsOf(static_cast<int>(getTiles().size()), grid.columns);
    // There is no line on this screen; the gap leaves at least 30 points free below the last row.
    const float height =
        std::max(dp(kLineGap) + grid.cell.height * static_cast<float>(rows), getScrollView()->getViewSize().height);
    // The height serves twice: as the y where the first row starts, which puts it at the top, and
    // as the amount taken off each position.
    placeRows(getTiles(), 0, grid, width, height, height);
    return height;
}

void QVMCAddonCategorySelector::showAddons(engine::MenuItem* sender) {
    playInterfaceSound();
    if (data::ProjectCategory* category = categoryOf(sender)) {
        UIController::sharedInstance()->goQVMCAddonSelector(category);
    }
}

}
