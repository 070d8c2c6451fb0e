/*
 * Builds a vertical column of actor tiles and decides whether a touch scrolls it or taps a tile.
 * refresh wraps the tiles in buttons that sit both in the item list and in the menu inside the
 * scroll view. A button's tag holds the actor's index in the runtime's sprite list, or kStageTag
 * for the stage, and a tap reads it to choose what the editor shows. Touches arrive at this layer,
 * which passes them by hand to the scroll view and the menu. init must come before refresh, which
 * needs the box size, the scroll view and the menu.
 */
#include "designer/strip/PuzzleActorSelector.h"

#include <cmath>

#include "designer/Studio.h"
#include "designer/canvas/CodeCanvas.h"
#include "designer/dnd/DragLayer.h"
#include "designer/strip/ActorSelectorItem.h"
#include "engine/scene/Director.h"
#include "runtime/model/Costume.h"
#include "runtime/model/Sprite.h"
#include "runtime/scheduler/Runtime.h"
#include "widgets/buttons/SpriteButton.h"
#include "widgets/layout/Layout.h"

using namespace engine;
using Actor = runtime::Sprite;

namespace editor {

namespace {

runtime::Runtime& project() {
    return *runtime::Runtime::sharedInstance();
}

// Null when there is no actor, no current costume or no preview. refresh then gives the stage a
// default picture but leaves an actor out.
Texture* previewOf(Actor* actor) {
    runtime::Costume* costume = actor ? actor->getCostume(actor->getCurrentCostume()) : nullptr;
    return costume ? costume->getPreviewTexture() : nullptr;
}

// The tile is the button's normal image, so the selection loops get from a button back to its tile
// here. Null for other kinds of button or image, hence the tests in the callers.
ActorSelectorItem* tileOf(const MenuItem* button) {
    const auto* sprite = dynamic_cast<const SpriteButton*>(button);
    return sprite ? dynamic_cast<ActorSelectorItem*>(sprite->getNormalImage()) : nullptr;
}

/// The width of the column: the box of construction and its margins.
float columnWidth() {
    return dp(100) * 4 / 3 + dp(8);
}

}

bool PuzzleActorSelector::init() {
    if (!initWithColor(Color(255, 255, 255, 200))) return false;
    setTouchMode(TouchMode::OneByOne);
    setTouchEnabled(true);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    setTouchPriority(kTouchPriority);
    m_tBoxSize = {dp(100) * 4 / 3, dp(100)};

    const Size view{columnWidth(), windowSize().height};
    m_pScrollView = ScrollView::create(view);
    // The scroll view takes no touches by itself: the onTouch methods below hand them on, so that
    // this layer can also judge whether a touch was a tap.
    m_pScrollView->setTouchEnabled(false);
    m_pScrollView->setContentSize(view);
    m_pScrollView->setViewSize(view);
    m_pScrollView->setDirection(ScrollDirection::Vertical);
    m_pScrollView->setContentOffset({0, 0});
    m_pScrollView->setBounceable(false);
    m_pScrollView->setAnchorPoint(Anchor::BottomLeft);
    m_pScrollView->setPosition({0, 0});
    addChild(m_pScrollView);

    m_pMenu = Menu::create();
    m_pMenu->setAnchorPoint(Anchor::BottomLeft);
    m_pMenu->setPosition({0, 0});
    m_pScrollView->getContainer()->addChild(m_pMenu);
    return true;
}

// y is the top edge of the next tile and runs downwards, so it is negative. Counting dp(1) as 1,
// with a box 100 high and y = -4 the button's centre lands at -54 and y becomes -112.
void PuzzleActorSelector::_addTile(Node* tile, int tag, float& y) {
    auto* button = SpriteButton::create(tile);
    button->setTag(tag);
    button->setTarget(this, &PuzzleActorSelector::onActorSelected);
    button->setAnchorPoint(Anchor::Center);
    button->setPosition({m_tBoxSize.width / 2 + dp(4), y - m_tBoxSize.height / 2});
    m_pItems.emplace_back(button);
    m_pMenu->addChild(button);
    y -= m_tBoxSize.height + dp(8);
}

void PuzzleActorSelector::refresh(const std::vector<std::string>& names, std::string_view selected) {
    m_pItems.clear();
    m_pMenu->removeAllChildren();
    float y = -dp(4);
    const auto& actors = project().getSprites();
    for (const std::string& name : names) {
        const bool chosen = name == selected;
        if (name == "stage") {
            Actor* stage = project().getBackground();
            Texture* backdrop = previewOf(stage);
            ActorSelectorItem* tile =
                backdrop ? ActorSelectorItem::createWithTexture(stage, backdrop, m_tBoxSize, nullptr, {}, {})
                         : ActorSelectorItem::create(stage, "common/defaultbg.jpg", m_tBoxSize, nullptr, {}, {});
            if (tile) {
                // The stage keeps its name in every language.
                tile->setLabel("Stage");
                tile->setSelected(chosen);
                _addTile(tile, kStageTag, y);
            }
        }
        for (int i = 0; i < static_cast<int>(actors.size()); ++i) {
            Actor* actor = actors[i];
            if (!actor || actor->getLabel() != name) continue;
            Texture* picture = previewOf(actor);
            // Skipping an actor does not shift the tags of the others, since i counts places in
            // the runtime's list, not tiles.
            if (!picture) continue;
            ActorSelectorItem* tile = ActorSelectorItem::createWithTexture(actor, picture, m_tBoxSize, nullptr, {}, {});
            if (!tile) continue;
            tile->setLabel(actor->getLabel());
            tile->setSelected(chosen);
            _addTile(tile, i, y);
        }
    }
    // The column hangs from the top of the container, 4 points below it, and ends 8 points above its bottom.
    for (const auto& item : m_pItems) item->setPosition(item->getPosition() + Point{0, -y});
    // Worked through for two tiles 100 high: y ends at -4 - 108 - 108 = -220, so the content is
    // 220 high. The first centre moves from -54 to 166, the second from -162 to 58.
    m_pScrollView->setContentSize({columnWidth(), -y});
    m_pScrollView->setContentOffset(m_pScrollView->minContainerOffset());
}

void PuzzleActorSelector::onActorSelected(MenuItem* button) {
    if (!isVisible() || !button) return;
    if (const DragLayer* drags = DragLayer::getCurrent(); drags && drags->isCancelingDrags()) return;
    for (const auto& item : m_pItems) {
        // Compares buttons, not names, so one tile is marked even when several actors share a
        // label.
        if (ActorSelectorItem* tile = tileOf(item)) tile->setSelected(item.get() == button);
    }
    Studio* hub = Studio::sharedInstance();
    // The stage has no index in the sprite list, so its negative tag must be caught before
    // getSprite is asked.
    if (button->getTag() < 0) {
        if (CodeCanvas* canvas = hub->getEditor()) canvas->editSprite(project().getBackground());
        return;
    }
    if (Actor* actor = project().getSprite(button->getTag())) hub->editSprite(actor);
}

// Searches by pointer and marks by index. The tags date from the last refresh, so they match only
// while the runtime's list keeps its order.
void PuzzleActorSelector::selectSprite(Actor* actor) {
    const auto& actors = project().getSprites();
    const bool stage = actor == project().getBackground();
    size_t index = 0;
    while (index < actors.size() && !stage && actors[index].get() != actor) ++index;
    if (index >= actors.size()) return;
    const int tag = stage ? kStageTag : static_cast<int>(index);
    for (const auto& item : m_pItems) {
        if (ActorSelectorItem* tile = tileOf(item)) tile->setSelected(item->getTag() == tag);
    }
}

void PuzzleActorSelector::setPanelSize(Size size, float reduction) {
    setContentSize(size);
    m_pScrollView->setViewSize({size.width, size.height - reduction});
}

void PuzzleActorSelector::removeAllActors() {
    m_pMenu->removeAllChildren();
}

bool PuzzleActorSelector::onTouchBegan(const Touch& touch) {
    // A menu still held from an earlier touch is cancelled first, so that its button does not stay
    // pressed.
    if (m_pTouchedMenu) {
        m_pTouchedMenu->onTouchCancelled(&touch);
        m_pTouchedMenu = nullptr;
    }
    if (!m_pScrollView->onTouchBegan(touch)) return false;
    if (m_pMenu->onTouchBegan(touch)) {
        // Measured in the scroll view's space, not the container's: the container moves with the
        // finger, which would hide the distance travelled.
        m_tTouchStart = m_pScrollView->convertToNodeSpace(touch.getLocation());
        m_pTouchedMenu = m_pMenu;
    }
    return true;
}

void PuzzleActorSelector::onTouchMoved(const Touch& touch) {
    m_pScrollView->onTouchMoved(touch);
}

void PuzzleActorSelector::onTouchEnded(const Touch& touch) {
    m_pScrollView->onTouchEnded(touch);
    if (!m_pTouchedMenu) return;
    // Taken out of the member before the menu is told, so the member is already free when the
    // tap's callback runs, while the local reference keeps the menu alive.
    Ref<Menu> menu = std::move(m_pTouchedMenu);
    const Point end = m_pScrollView->convertToNodeSpace(touch.getLocation());
    const float slack = dp(20);
    // A tap may stray up to dp(20) on each axis. A move of 15 across and 18 up still counts; 25
    // across cancels the press, as it was a scroll.
    if (std::abs(end.x - m_tTouchStart.x) <= slack && std::abs(end.y - m_tTouchStart.y) <= slack) {
        menu->onTouchEnded(touch);
    } else {
        menu->onTouchCancelled(&touch);
    }
}

void PuzzleActorSelector::onTouchCancelled(const Touch* touch) {
    m_pScrollView->onTouchCancelled(touch);
    if (!m_pTouchedMenu) return;
    Ref<Menu> menu = std::move(m_pTouchedMenu);
    menu->onTouchCancelled(touch);
}

}
