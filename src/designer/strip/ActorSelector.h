#pragma once

// The row of actor tiles along the project editor: the stage first, then every actor. A tap selects the actor whose
// scripts are shown; a block dropped on a tile is copied to that actor.

#include <functional>
#include <vector>

#include "designer/dnd/Draggable.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/Menu.h"
#include "engine/ui/ScrollView.h"
#include "widgets/toolbar/ToolbarButtonDropdown.h"

class SpriteButton;

namespace runtime {
class Block;
class Sprite;
}

namespace editor {

class ActorSelectorItem;
class DragObject;

class ActorSelectorListener {
public:
    /// `copy` is a copy of the dropped script for the actor with runtime index `index`, -1 for the stage.
    virtual void onActorSelectorCodeDropped(runtime::Block* copy, DragObject* payload, int index) = 0;

protected:
    ~ActorSelectorListener() = default;
};

/// It hosts the tiles' drop-down menus itself, so that they hang below the row instead of being cut off by its
/// scrolling.
class ActorSelector : public engine::LayerColor, public Draggable, public ObjectWithToolbarButtonDropdown {
public:
    /// The tag of the stage's tile.
    static constexpr int kStageTag = -1;

    static ActorSelector* create() { return engine::create<ActorSelector>(); }
    bool init() override;

    /// Builds every tile anew.
    virtual void refresh();
    /// Updates the badges and the name of the actor's tile.
    virtual void refreshSprite(runtime::Sprite* actor);
    virtual void updateStates();
    /// Marks the actor's tile selected and scrolls it into view. An actor that is not in the project selects the stage.
    virtual void selectSprite(runtime::Sprite* actor);
    void startPolling();

    void setBoxSize(engine::Size size) { m_tBoxSize = size; }
    engine::Size getBoxSize() const { return m_tBoxSize; }
    void setListener(ActorSelectorListener* listener) { m_pListener = listener; }
    void setShouldHideSpriteFunc(std::function<bool(runtime::Sprite*)> predicate) {
        m_fnShouldHideSprite = std::move(predicate);
    }

    void spriteSelected(engine::MenuItem* button);
    void onActorOpInvoked(engine::MenuItem* item);
    void deleteActor(engine::Node* sender);

    const std::vector<engine::Ref<SpriteButton>>& getItems() const { return m_pItems; }
    static ActorSelectorItem* tileOf(const SpriteButton* button);
    engine::ScrollView* getScrollView() const { return m_pScrollView; }

    // Draggable: takes drops, never starts a drag.

    engine::Node* getEditNode(int, int) override { return nullptr; }
    void edit(engine::Node*, int, int) override {}
    bool canDrag(int, int) override { return false; }
    DragObject* getDragObject(int, int) override { return nullptr; }
    void dragOver(DragObject* drag, int x, int y) override;
    bool canDrop(DragObject* drag, int x, int y) override;
    bool drop(DragObject* drag, int x, int y) override;
    void dragCanceled(DragObject*, bool) override {}
    bool viewVisible() override { return isVisible(); }
    engine::Rect getBounds() override { return getBoundingBox(); }
    void dragReset() override;

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onTouchCancelled(const engine::Touch* touch) override;

private:
    SpriteButton* _addTile(ActorSelectorItem* tile, int tag, engine::Point centre);
    /// The first tile button whose box, moved with the scrolling, holds the point.
    SpriteButton* _buttonAt(int x, int y) const;
    engine::Rect _boxOf(const SpriteButton* button) const;

    engine::Ref<engine::Menu> m_pMenu;
    std::vector<engine::Ref<SpriteButton>> m_pItems;
    engine::Size m_tBoxSize;
    engine::Ref<engine::ScrollView> m_pScrollView;
    engine::Ref<engine::Menu> m_pTouchedMenu;
    engine::Point m_tTouchStart;
    ActorSelectorListener* m_pListener = nullptr;
    std::function<bool(runtime::Sprite*)> m_fnShouldHideSprite;
};

}
