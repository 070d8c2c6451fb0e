/*
 * Builds a horizontally scrolling row of tiles, one for the stage and one for each actor that has
 * a preview and is not filtered out, and turns taps, menu choices and drops on them into calls on
 * the studio, the editor or a listener. A button's tag ties its tile to the project: the actor's
 * index in the runtime, or -1 for the stage. The tags are set in refresh, so it has to run again
 * after actors are added, removed or reordered. Between rebuilds a repeating action updates names
 * and badges in place. Touches arrive at the row itself, which passes them on to the scroll view
 * and the menu.
 */
#include "designer/strip/ActorSelector.h"

#include <algorithm>

#include "designer/Designer.h"
#include "designer/DesignerNavigation.h"
#include "designer/Studio.h"
#include "designer/dnd/DragObject.h"
#include "designer/strip/ActorSelectorItem.h"
#include "devices/CppVexlorBLE.h"
#include "editor/blocks/RenderBlock.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "runtime/hardware/DeviceUIHelper.h"
#include "runtime/model/Block.h"
#include "runtime/model/Costume.h"
#include "runtime/model/Sprite.h"
#include "runtime/scheduler/Runtime.h"
#include "widgets/buttons/SpriteButton.h"
#include "widgets/dialogs/InfoDialog.h"
#include "widgets/layout/Layout.h"

using namespace engine;
using Actor = runtime::Sprite;

namespace editor {

namespace {

// Marks the polling action, so that startPolling can find and stop an earlier one.
constexpr int kPollTag = 0x5701;
constexpr int kDialogPriority = -140;

runtime::Runtime& project() {
    return *runtime::Runtime::sharedInstance();
}

/// The actor's index in the runtime, or -1 when it is not there.
int indexOf(const Actor* actor) {
    const auto& actors = project().getSprites();
    for (size_t i = 0; i < actors.size(); ++i) {
        if (actors[i].get() == actor) return static_cast<int>(i);
    }
    return -1;
}

// Null when there is no actor, no current costume or no preview. In refresh the stage then falls
// back to a default picture, while an actor gets no tile.
Texture* previewOf(Actor* actor) {
    if (!actor) return nullptr;
    runtime::Costume* costume = actor->getCostume(actor->getCurrentCostume());
    return costume ? costume->getPreviewTexture() : nullptr;
}

/// A plain message with an OK button over the editor. It lies beside the editor, whose own place moves with its view
/// on phones.
void tellPlainly(std::string_view key) {
    Designer* editor = Studio::sharedInstance()->getProjectEditor();
    if (!editor) return;
    editor->_okPrompt(tr(key), {.yes = std::string(tr("TEXT_OK")), .touchPriority = kDialogPriority});
}

}

// Sets up the empty row; the tiles come with the first refresh.
bool ActorSelector::init() {
    if (!initWithColor(Color(64, 65, 69, 255))) return false;
    setTouchMode(TouchMode::OneByOne);
    setTouchEnabled(true);
    m_pScrollView = ScrollView::create(getContentSize());
    m_pScrollView->setDirection(ScrollDirection::Horizontal);
    m_pScrollView->setAnchorPoint(Anchor::BottomLeft);
    m_pScrollView->setPosition({0, 0});
    // The scroll view and the menu take no touches of their own, because the onTouch methods below
    // decide which of them gets each one. Enabling either would let it react to the same touch a
    // second time.
    m_pScrollView->setTouchEnabled(false);
    addChild(m_pScrollView);
    m_pMenu = Menu::create();
    m_pMenu->setPosition({0, 0});
    m_pMenu->setTouchEnabled(false);
    m_pScrollView->getContainer()->addChild(m_pMenu);
    const int m = static_cast<int>(dp(1));
    // Multiplies before dividing, in integers, so the fraction is dropped: with m = 1 the width is
    // 133, with m = 2 it is 266, and with m = 3 exactly 400. The box size is read by refresh, so a
    // later setBoxSize shows at the next rebuild.
    const int boxWidth = 400 * m / 3;  // in whole points
    m_tBoxSize = {static_cast<float>(boxWidth), static_cast<float>(100 * m)};
    startPolling();
    return true;
}

void ActorSelector::startPolling() {
    // Stopping the old action first keeps a second call from leaving two polls running side by
    // side.
    stopActionByTag(kPollTag);
    // The call stands before the delay, so each round updates first and then waits one second.
    Action* poll = act::forever(act::sequence(act::call(this, &ActorSelector::updateStates), act::delay(1)));
    poll->setTag(kPollTag);
    runAction(poll);
}

// The tile is the button's normal image. A null button, or one with another kind of image, gives
// null, which the callers test for.
ActorSelectorItem* ActorSelector::tileOf(const SpriteButton* button) {
    return button ? dynamic_cast<ActorSelectorItem*>(button->getNormalImage()) : nullptr;
}

// A null tile adds nothing and returns null, so refresh can pass on a failed creation unchecked.
// The button is kept in m_pItems, which the searches walk, as well as in the menu, which draws it
// and handles its presses.
SpriteButton* ActorSelector::_addTile(ActorSelectorItem* tile, int tag, Point centre) {
    if (!tile) return nullptr;
    auto* button = SpriteButton::create(tile);
    button->setTag(tag);
    button->setTarget(this, &ActorSelector::spriteSelected);
    button->setAnchorPoint(Anchor::Center);
    button->setPosition(centre);
    m_pItems.emplace_back(button);
    m_pMenu->addChild(button);
    return button;
}

void ActorSelector::refresh() {
    // The list and the menu hold the same buttons, so both are emptied together; a button left in
    // the list would still be found by drops and selection.
    m_pItems.clear();
    m_pMenu->removeAllChildren();
    m_pScrollView->setViewSize(getContentSize());
    const float d = static_cast<int>(getContentSize().height);
    const float bw = m_tBoxSize.width;
    const float bh = m_tBoxSize.height;
    auto operation = weakCall(this, &ActorSelector::onActorOpInvoked);

    Actor* stage = project().getBackground();
    Texture* backdrop = previewOf(stage);
    ActorSelectorItem* stageTile =
        backdrop ? ActorSelectorItem::createWithTexture(stage, backdrop, m_tBoxSize, this, {}, operation)
                 : ActorSelectorItem::create(stage, "common/defaultbg.jpg", m_tBoxSize, this, {}, operation);
    if (stageTile) stageTile->setLabel(tr("TEXT_ACTOR_STAGE"));
    // The centre is half a box below the row's top edge, which puts the tiles flush with the top:
    // in a row 130 high, a box 100 high is centred at 80 and covers 30 to 130.
    _addTile(stageTile, kStageTag, {bw / 2 + dp(8), d - bh / 2});

    // Running offset for the next actor. With dp(1) = 1 and a box 133 wide, the stage covers 8 to
    // 141 and x starts at 145; the first actor's centre is 66.5 + 145 + 4 = 215.5, so it starts at
    // 149, a gap of 8. Then x becomes 286, which is also the content width if no actor follows, 4
    // past that tile's end at 282.
    float x = static_cast<int>(bw + dp(12));
    Actor* editing = Studio::sharedInstance()->getEditingSprite();
    const auto& actors = project().getSprites();
    for (int i = 0; i < static_cast<int>(actors.size()); ++i) {
        Actor* actor = actors[i];
        // Skipped actors still use up their index, so the tags can have gaps and a button's
        // position in m_pItems is not its actor's index.
        if (!actor || (m_fnShouldHideSprite && m_fnShouldHideSprite(actor))) continue;
        Texture* picture = previewOf(actor);
        if (!picture) continue;
        auto* tile = ActorSelectorItem::createWithTexture(actor, picture, m_tBoxSize, this,
                                                          weakCall(this, &ActorSelector::deleteActor), operation);
        if (!tile) continue;
        tile->setLabel(actor->getLabel());
        // The connection comes before the battery level, because the battery badge takes its place
        // from the connection badge that exists at that moment.
        tile->setConnected(appui::DeviceUIHelper::getConnectionState(actor));
        tile->setBatteryLevel(appui::DeviceUIHelper::getBatteryLevel(actor));
        tile->setSelected(actor == editing);
        _addTile(tile, i, {bw / 2 + x + dp(4), d - bh / 2});
        x = static_cast<int>(bw + dp(8) + x);
    }
    m_pScrollView->setContentSize({x, d});
    m_pScrollView->setContentOffset({0, 0});
}

// Clears the mark on every tile before setting the new one, so that one tile at most is selected.
// The tag is then turned back into an actor, with a missing button counting as the stage; a tag
// without an actor stops before the studio is told.
void ActorSelector::spriteSelected(MenuItem* button) {
    for (const auto& item : m_pItems) {
        if (ActorSelectorItem* tile = tileOf(item)) tile->setSelected(false);
    }
    if (ActorSelectorItem* tile = tileOf(dynamic_cast<SpriteButton*>(button))) tile->setSelected(true);
    const int tag = button ? button->getTag() : kStageTag;
    Actor* actor = tag < 0 ? project().getBackground() : project().getSprite(tag);
    if (!actor) return;
    Studio::sharedInstance()->onSpriteSelected(actor);
}

void ActorSelector::selectSprite(Actor* actor) {
    // An actor that is not found gives -1, the same number as kStageTag, so the loop then matches
    // the stage's tile.
    const int index = indexOf(actor);
    for (const auto& item : m_pItems) {
        ActorSelectorItem* tile = tileOf(item);
        if (!tile) continue;
        const bool chosen = item->getTag() == index;
        tile->setSelected(chosen);
        if (!chosen) continue;
        // The tile's left edge in the scrolled content; adding the offset, which is negative once
        // the row has moved left, gives its place in the view.
        const float left = item->getPosition().x - item->getContentSize().width * item->getAnchorPoint().x;
        const float offset = m_pScrollView->getContentOffset().x;
        const float width = item->getContentSize().width;
        const float view = m_pScrollView->getViewSize().width;
        if (left + offset + width < 0 || left + offset + width > view) {
            const float content = m_pScrollView->getContentSize().width;
            // Brings the tile to the left edge, but not further than the end of the content. With
            // a tile at 713, content 1000 wide and a view of 500, min(713, 500) gives an offset of
            // -500, and the tile shows at 213.
            m_pScrollView->setContentOffset({-std::min(left, content - view), 0});
        }
    }
}

void ActorSelector::refreshSprite(Actor* actor) {
    const int index = indexOf(actor);
    // Without this return, -1 would match the stage's tag, and the stage's tile would get the name
    // and badges of an actor that has left the project.
    if (index < 0) return;
    for (const auto& item : m_pItems) {
        if (item->getTag() != index) continue;
        if (ActorSelectorItem* tile = tileOf(item)) {
            tile->setConnected(appui::DeviceUIHelper::getConnectionState(actor));
            tile->setBatteryLevel(appui::DeviceUIHelper::getBatteryLevel(actor));
            tile->setLabel(actor->getLabel());
        }
    }
}

void ActorSelector::updateStates() {
    // An actor whose tile was left out matches no tag and is passed over.
    for (Actor* actor : project().getSprites()) refreshSprite(actor);
}

void ActorSelector::deleteActor(Node*) {
    Studio* studio = Studio::sharedInstance();
    // The editor asks first, and marks the project changed only once the actor is gone.
    studio->deleteCurrentActor();
}

// Acts on the sprite being edited and not on the tile that sent the item. The two agree because a
// tile shows its menu only while it is selected. With no sprite being edited the stage is assumed,
// which rules out the hardware entries.
void ActorSelector::onActorOpInvoked(MenuItem* item) {
    if (!item) return;
    Studio* studio = Studio::sharedInstance();
    Designer* editor = studio->getProjectEditor();
    Actor* selected = studio->getEditingSprite();
    const bool stage = !selected || selected == project().getBackground();
    switch (item->getTag()) {
        case ActorSelectorItem::kOpDelete: studio->deleteCurrentActor(); break;
        case ActorSelectorItem::kOpDuplicate:
            studio->cloneCurrentActor();
            // Set here after cloning; the delete case leaves this to the studio.
            studio->setDirty();
            break;
        case ActorSelectorItem::kOpProperties:
            if (editor) editor->showProperties();
            break;
        case ActorSelectorItem::kOpCustomize:
            if (!editor) break;
            if (editor->currentCharacterIsBuildable()) {
                editor->showCharacterBuilder();
            } else {
                tellPlainly("TEXT_CHARACTER_NOT_CUSTOMIZABLE");
            }
            break;
        case ActorSelectorItem::kOpControl:
            if (!editor || stage) break;
            if (appui::DeviceUIHelper::hasHardware(selected)) {
                editor->showController(true);
            } else {
                tellPlainly("TEXT_CHARACTER_NOT_CONTROLLABLE");
            }
            break;
        case ActorSelectorItem::kOpDevices:
            if (editor && selected && !stage) {
                DesignerNavigation::current().showPairingGuide(editor,
                                                               appui::DeviceUIHelper::getHardwareHelpId(selected));
            }
            break;
        case ActorSelectorItem::kOpDisconnect:
            data::CppVexlorBLE::disconnectDevice();
            data::CppVexlorBLE::stopDiscovery();
            break;
        case ActorSelectorItem::kOpStageProperties:
            if (editor) editor->showProperties();
            break;
        default: break;
    }
}

// Drops

Rect ActorSelector::_boxOf(const SpriteButton* button) const {
    Rect box = button->getBoundingBox();
    // Button boxes are in the content's coordinates, while drag points are in the row's. At an
    // offset of -200, a button at 290 is hit from 90 on. The row scrolls sideways only, so y stays
    // as it is.
    box.origin.x += m_pScrollView->getContentOffset().x;
    return box;
}

SpriteButton* ActorSelector::_buttonAt(int x, int y) const {
    const Point point{static_cast<float>(x), static_cast<float>(y)};
    for (const auto& item : m_pItems) {
        if (_boxOf(item).contains(point)) return item;
    }
    return nullptr;
}

void ActorSelector::dragOver(DragObject* drag, int x, int y) {
    const Point point{static_cast<float>(x), static_cast<float>(y)};
    for (const auto& item : m_pItems) {
        // Sets the highlight on every tile and not just the one under the point, so the tile that
        // the drag has left loses it. A null drag clears them all.
        if (ActorSelectorItem* tile = tileOf(item)) tile->setHilight(drag && _boxOf(item).contains(point));
    }
}

bool ActorSelector::canDrop(DragObject*, int x, int y) {
    return _buttonAt(x, y) != nullptr;
}

bool ActorSelector::drop(DragObject* drag, int x, int y) {
    SpriteButton* button = _buttonAt(x, y);
    // A drop that hits no tile or carries nothing still counts as handled.
    if (!button || !drag) return true;
    const auto* view = dynamic_cast<RenderBlock*>(drag->getObject());
    runtime::Block* block = view ? view->getBlock() : nullptr;
    // The copy is made before the source hears that its drag is over, so it does not depend on
    // what the source then does with its block. The reference holds the copy during the listener's
    // call; a listener that wants it longer has to keep its own.
    Ref<runtime::Block> copy(block ? block->clone(true) : nullptr);
    if (Draggable* source = drag->getSource()) source->dragCanceled(drag, false);
    if (m_pListener && copy) m_pListener->onActorSelectorCodeDropped(copy, drag, button->getTag());
    return true;
}

void ActorSelector::dragReset() {
    for (const auto& item : m_pItems) {
        if (ActorSelectorItem* tile = tileOf(item)) tile->setHilight(false);
    }
}

// Touches: a tap presses a tile, a swipe scrolls the row.

bool ActorSelector::onTouchBegan(const Touch& touch) {
    // A press left over from an earlier touch is cancelled first, so its button does not stay
    // pressed when the new touch takes over.
    if (m_pTouchedMenu) {
        m_pTouchedMenu->onTouchCancelled(&touch);
        m_pTouchedMenu = nullptr;
    }
    // The scroll view has the first say: a touch it refuses does not reach the tiles.
    if (!m_pScrollView->onTouchBegan(touch)) return false;
    if (m_pMenu->onTouchBegan(touch)) {
        // Measured in the scroll view's space and not in the moving content's, so the distance
        // checked in onTouchEnded is the finger's own, however far the row has scrolled.
        m_tTouchStart = m_pScrollView->convertToNodeSpace(touch.getLocation());
        m_pTouchedMenu = m_pMenu;
    }
    // The touch is kept even when no button took it, since a swipe may start between the tiles.
    return true;
}

void ActorSelector::onTouchMoved(const Touch& touch) {
    m_pScrollView->onTouchMoved(touch);
}

void ActorSelector::onTouchEnded(const Touch& touch) {
    m_pScrollView->onTouchEnded(touch);
    if (!m_pTouchedMenu) return;
    // Taken out of the member before the menu is told, because the tap may run spriteSelected and
    // whatever follows from it. The local reference holds the menu until the call returns.
    Ref<Menu> menu = std::move(m_pTouchedMenu);
    const Point end = m_pScrollView->convertToNodeSpace(touch.getLocation());
    const float slack = dp(20);
    // Each axis is checked alone, and the limit itself still counts as a tap: with a slack of 20,
    // moving 20 across and 20 up selects, while 21 across cancels. Start and end are compared, so
    // a swipe that returns to its start is a tap too.
    if (std::abs(end.x - m_tTouchStart.x) <= slack && std::abs(end.y - m_tTouchStart.y) <= slack) {
        menu->onTouchEnded(touch);
    } else {
        menu->onTouchCancelled(&touch);
    }
}

void ActorSelector::onTouchCancelled(const Touch* touch) {
    m_pScrollView->onTouchCancelled(touch);
    if (!m_pTouchedMenu) return;
    Ref<Menu> menu = std::move(m_pTouchedMenu);
    menu->onTouchCancelled(touch);
}

}
