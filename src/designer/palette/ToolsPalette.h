#pragma once

// The block palette beside the script canvas: a column of category tabs, a search field, and a scrolling list of the
// blocks that the user drags onto the canvas.

#include <string>
#include <string_view>
#include <vector>

#include "designer/dnd/Draggable.h"
#include "designer/palette/PaletteSources.h"
#include "engine/render/DrawNode.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/ScrollView.h"

namespace appui {
class ScrollViewWithMenuV2;
}

namespace runtime {
class Block;
class Sprite;
}

namespace editor {

class RenderBlock;

class ToolsPalette : public engine::LayerColor, public engine::EditBoxDelegate, public Draggable {
public:
    /// Categories of ordinary projects and of device actors, until the editor sets its own.
    static constexpr uint32_t kDefaultCategories = 0x3007;

    static ToolsPalette* create(int width) { return engine::create<ToolsPalette>(width); }
    using LayerColor::init;
    bool init(int width);

    // What is listed

    /// Rebuilds the tabs for the categories whose masks share a bit with `mask`.
    void setCategories(uint32_t mask);
    uint32_t getCategories() const { return m_iCategories; }
    /// Lists a category; null lists the current one again, for instance for another owner.
    void setCategory(const char* name);
    void setCategory(std::string_view name) { setCategory(std::string(name).c_str()); }
    const std::string& getCategory() const { return m_sCategory; }
    void categorySelected(engine::MenuItem* sender);
    /// The actor, or the stage, whose blocks are listed.
    void showForSprite(runtime::Sprite* sprite);
    runtime::Sprite* getSprite() const { return m_pSprite; }

    /// The common blocks of the category "custom". The very blocks are listed, not copies.
    void addCustom(runtime::Block* block);
    void removeAllCustom() { m_pCustomBlocks.clear(); }
    /// Empties everything and shows "custom".
    void reset();
    /// Empties the list and its buttons.
    void removeAll();
    /// Shows exactly these blocks, for a puzzle.
    void installPalette(const std::vector<runtime::Block*>& blocks);

    void addBlock(runtime::Block* block);
    void addBlockNoLayout(runtime::Block* block);
    void addBlocksBatch(const std::vector<runtime::Block*>& blocks);
    /// Builds every view anew from its block, after the look of the code changed.
    void render();
    /// A fresh view of a copy of listed block `index`, at that block's place. Null past the end.
    RenderBlock* getBlock(unsigned index) const;
    unsigned getNumBlocks() const { return static_cast<unsigned>(m_pBlocks.size()); }
    /// The views in the list, in order.
    const std::vector<engine::Ref<RenderBlock>>& getBlockViews() const { return m_pBlocks; }
    const std::vector<engine::Ref<engine::MenuItem>>& getButtons() const { return m_pButtons; }
    const std::vector<engine::Ref<engine::MenuItemToggle>>& getCategoryItems() const { return m_pCategoryItems; }

    // The view

    /// Places everything. `puzzle` leaves more room above the first item.
    void layout(bool puzzle);
    void setPanelSize(engine::Size size);
    void showCategories(bool show);
    bool isShowingCategories() const;
    /// The width that the widest block or button needs.
    float getBlocksWidth() const;
    void setCategoryColor(engine::Color color, uint8_t opacity);
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_bEnabled; }
    int _getNumVisibleCategories() const;

    // Search

    /// Lists the blocks, functions, variables and lists that the text finds.
    void search(std::string_view text);
    const std::string& getSearchText() const { return m_sSearchText; }
    /// Lists again after a function was deleted.
    void deleteDefinition();
    engine::EditBox* getSearchBox() const { return m_pSearchBox; }
    engine::ScrollView* getBlocksScroll() const { return m_pBlocksScroll; }

    void editBoxEditingDidBegin(engine::EditBox* box) override;
    void editBoxEditingDidEnd(engine::EditBox* box) override;
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
    void editBoxReturn(engine::EditBox* box) override;

    // Buttons of the category "user"

    void addButton(std::string_view text, engine::MenuItem::Handler handler);
    void addVariable(engine::MenuItem* sender);
    void addFunction(engine::MenuItem* sender);
    /// Makes a variable of the stage (`global`, or while the stage is shown) or of the actor. Answers why not, or
    /// an empty text.
    std::string _addVariable(std::string_view name, bool global);
    /// Makes a function of the shown owner. Answers why not, or an empty text.
    std::string _addFunction(std::string_view name, const std::vector<std::string>& parameters);
    void removeVariable(engine::Node* sender);

    // Draggable: blocks are dragged out of the list; a block dropped back on the palette is deleted.

    engine::Node* getEditNode(int, int) override { return nullptr; }
    void edit(engine::Node*, int, int) override {}
    bool canDrag(int x, int y) override { return _hitBlock(x, y) != nullptr; }
    DragObject* getDragObject(int x, int y) override;
    void dragOver(DragObject*, int, int) override {}
    bool canDrop(DragObject* drag, int x, int y) override;
    bool drop(DragObject* drag, int x, int y) override;
    void dragCanceled(DragObject* drag, bool animated) override;
    bool viewVisible() override { return isVisible(); }
    engine::Rect getBounds() override { return getBoundingBox(); }
    void dragReset() override {}

    // Touches that start no drag scroll the list.

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onTouchCancelled(const engine::Touch* touch) override;

    /// The listed view under a point of the palette, or null.
    RenderBlock* _hitBlock(int x, int y) const;

private:
    PaletteOwner _owner() const { return PaletteOwner::of(m_pSprite); }
    void _populateBlocksFrom(std::string_view category);
    void _listSource(std::string_view category);
    void _append(const PaletteBlocks& blocks);
    RenderBlock* _makeView(runtime::Block* block) const;
    void _fitBlocks();
    float _widestBlock() const;
    void _showLibraryCategory();
    void _refreshCategoryScrollView();
    void _selectTab(int index);
    void _drawSearchBackground(bool focused, bool clear);
    float _firstTabHeight() const;

    engine::Ref<runtime::Sprite> m_pSprite;
    std::vector<engine::Ref<RenderBlock>> m_pBlocks;
    std::vector<engine::Ref<runtime::Block>> m_pCustomBlocks;
    std::vector<engine::Ref<engine::MenuItemToggle>> m_pCategoryItems;
    engine::LayerColor* m_pCategoryLayer = nullptr;  // children of the node tree from here on
    appui::ScrollViewWithMenuV2* m_pCategoryScroll = nullptr;
    engine::EditBox* m_pSearchBox = nullptr;
    engine::DrawNode* m_pSearchBackground = nullptr;
    engine::Sprite* m_pSearchIcon = nullptr;
    engine::ScrollView* m_pBlocksScroll = nullptr;
    std::vector<engine::Ref<engine::MenuItem>> m_pButtons;
    engine::Menu* m_pButtonMenu = nullptr;
    uint32_t m_iCategories = kDefaultCategories;
    std::string m_sCategory;
    std::string m_sSearchText;
    int m_iLibraryIndex = -1;
    int m_iWidth = 0;
    bool m_bEnabled = true;
};

}
