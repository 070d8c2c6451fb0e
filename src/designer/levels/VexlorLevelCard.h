#pragma once

#include <map>
#include <vector>

#include "designer/levels/LevelCardListeners.h"
#include "widgets/cards/VexlorCard.h"
#include "widgets/menus/MenuInterfaces.h"
#include "widgets/menus/MenuItemDescription.h"

namespace engine {
class Label;
class Menu;
class MenuItem;
class NineSlice;
}

namespace runtime {
class LevelSummary;
}

namespace appui {

/// One level in the level navigator: its picture in a frame and its name. The dots button turns the card round to a
/// back with rename, duplicate and delete. The card knows its level by id only.
class VexlorLevelCard : public VexlorCard, public ObjectWithAdjustedRect, public ObjectWithMenu {
public:
    static VexlorLevelCard* create(runtime::LevelSummary* level, engine::Size cellSize) {
        return engine::create<VexlorLevelCard>(level, cellSize);
    }
    using VexlorCard::init;
    bool init(runtime::LevelSummary* level, engine::Size cellSize);
    using Node::update;
    void update(runtime::LevelSummary* level);
    void tableCellTouched() override;
    bool hasAdjustedRect() const override { return true; }
    /// The frame, without the name below it.
    engine::Rect adjustedRect() const override;
    engine::Menu* getMenu() override { return m_pMenu; }

    void setListener(VexlorLevelCardListener* listener) { m_pListener = listener; }
    int getLevelId() const { return m_iLevelId; }
    bool isFrontShown() const { return m_bFrontShown; }
    /// The back's entries, in the language in which they were first asked for.
    static const std::map<int, MenuItemDescription>& getMenuItemDescriptions();

    void hideBacksideMenu() { _onHideBacksideMenuSelected(nullptr); }
    void _onShowBacksideMenuSelected(engine::MenuItem* item);
    void _onHideBacksideMenuSelected(engine::MenuItem* item);

private:
    void _flip(bool toBack);
    void _showBacksideMenu();
    void _hideBacksideMenu();
    void _addBacksideMenuItem(int operation);
    void _onCardMenuItemSelected(engine::MenuItem* item);
    void _buildScreenshot(const runtime::LevelSummary* level);
    void layout();

    engine::NineSlice* m_pFrame = nullptr;
    engine::Node* m_pFill = nullptr;
    engine::Node* m_pScreenshot = nullptr;
    engine::Label* m_pName = nullptr;
    engine::NineSlice* m_pBackFrame = nullptr;
    engine::Menu* m_pMenu = nullptr;
    engine::MenuItem* m_pDotsButton = nullptr;
    engine::MenuItem* m_pCheckButton = nullptr;
    std::vector<engine::MenuItem*> m_vBackItems;
    VexlorLevelCardListener* m_pListener = nullptr;
    engine::Size m_cardSize;
    int m_iLevelId = -1;
    bool m_bFrontShown = true;
    bool m_bDamaged = false;
};

}
