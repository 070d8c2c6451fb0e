#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/Menu.h"
#include "engine/ui/ScrollView.h"

class SpriteButton;

namespace runtime {
class Sprite;
}

namespace editor {

/// The course puzzle player's column of actor tiles: only the actors that the puzzle names, in its order, top to
/// bottom. A tap shows that actor's scripts. No menus, badges, drops or polling.
class PuzzleActorSelector : public engine::LayerColor {
public:
    /// The tag of the stage's tile.
    static constexpr int kStageTag = -1;
    static constexpr int kTouchPriority = -149;

    static PuzzleActorSelector* create() { return engine::create<PuzzleActorSelector>(); }
    bool init() override;

    /// One tile per name ("stage" is the stage), and as many as the runtime has actors of that name.
    void refresh(const std::vector<std::string>& names, std::string_view selected);
    void onActorSelected(engine::MenuItem* button);
    /// Marks the actor's tile, and no other. Changes nothing when the actor is not in the runtime.
    void selectSprite(runtime::Sprite* actor);
    /// The strip takes `size`; its scroll view is `reduction` lower.
    void setPanelSize(engine::Size size, float reduction);
    void removeAllActors();
    /// For the next `refresh`.
    void setBoxSize(engine::Size size) { m_tBoxSize = size; }
    engine::Size getBoxSize() const { return m_tBoxSize; }

    const std::vector<engine::Ref<SpriteButton>>& getItems() const { return m_pItems; }
    engine::ScrollView* getScrollView() const { return m_pScrollView; }

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onTouchCancelled(const engine::Touch* touch) override;

private:
    void _addTile(engine::Node* tile, int tag, float& y);

    engine::Ref<engine::Menu> m_pMenu;
    std::vector<engine::Ref<SpriteButton>> m_pItems;
    engine::Ref<engine::ScrollView> m_pScrollView;
    engine::Size m_tBoxSize;
    engine::Ref<engine::Menu> m_pTouchedMenu;
    engine::Point m_tTouchStart;
};

}
