/*
 * Draws the actors with their bubbles and turns touches into clicks, drags and scrolls. While the
 * runtime plays, the first finger clicks an actor or the background, and a moving finger carries
 * draggable actors along. Otherwise one finger drags an actor, two turn and scale it, and a drag
 * beside the actors scrolls a tiled world. onTouchBegan records where things stood, the editing
 * moves work from that record, and lifting a finger ends the gesture or starts it afresh.
 */
#include "runtime/stage/ActorsLayer.h"

#include "runtime/model/Sprite.h"
#include "runtime/scheduler/Runtime.h"
#include "runtime/stage/SpriteObj.h"
#include "runtime/stage/Stage.h"
#include "runtime/stage/StageEditor.h"
#include "runtime/stage/TileLayer.h"
#include "runtime/stage/bubbles/BubblePainter.h"

namespace runtime {
namespace {

using engine::Point;
using engine::Touch;

constexpr int kTouchPriority = 1;
/// What a tap beside the actors counts as.
constexpr std::string_view kTapKey = "space";

enum class Among { All, Draggable };

Runtime& runtime() {
    return *Runtime::sharedInstance();
}

// On equal z-order the later actor in the list wins: of hits with orders 3, 5 and 5 the last is
// given. Null means that nothing was hit.
Sprite* topActorAt(Point point, Among among) {
    Sprite* top = nullptr;
    for (Sprite* actor : runtime().getSprites()) {
        const SpriteObj* node = actor->getSpriteObj();
        if (!node || !node->isVisible() || (among == Among::Draggable && !actor->isDraggable())) continue;
        if (top && node->getZOrder() < top->getSpriteObj()->getZOrder()) continue;
        if (node->spriteWithinBounds(point.x, point.y)) top = actor;
    }
    return top;
}

/// The label is copied, since a listener may rename or delete the actor.
void announce(std::string_view event, const Sprite* actor) {
    if (!actor) return runtime().broadcastRuntimeEvent(event);
    runtime().broadcastRuntimeEvent(event, std::string(actor->getLabel()));
}

float headingOf(Point span) {
    return engine::toDegrees(std::atan2(span.y, span.x));
}

}

bool ActorsLayer::init() {
    setTouchMode(engine::TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    setTouchEnabled(true);
    setAccelerometerEnabled(true);
    setKeypadEnabled(true);
    m_pContainer->setContentSize(getContentSize());
    Layer::addChild(m_pContainer, 0, kNoTag);
    return true;
}

void ActorsLayer::setContentSize(engine::Size size) {
    Layer::setContentSize(size);
    m_pContainer->setContentSize(size);
}

void ActorsLayer::onExit() {
    // The fingers that are down will never be heard of again.
    m_vTouches.clear();
    m_bTouchDown = false;
    m_pDragged.reset();
    Layer::onExit();
}

// Drawing

void ActorsLayer::visitContents() {
    // The children come first, so that the bubbles are painted over the actors.
    visitChildren();
    draw();
}

void ActorsLayer::draw() {
    const BubblePainter painter(m_stage.getCanvasSize(), getViewportOffset(), m_bPadBubbles);
    painter.paintForStage(*runtime().getBackground());
    for (const Sprite* actor : runtime().getSprites()) painter.paintForActor(*actor);
}

// Input. Whoever hears of it may load another project, so each handler holds on to the stage.

void ActorsLayer::didAccelerate(const engine::Acceleration& sample) {
    m_acceleration = {sample.x, sample.y};
    m_tiltKeys.sample(sample);
}

// Turns the y axis round: on a stage 360 high a local y of 300 becomes 60. The viewport's scroll
// is taken out only while playing; in editing the point stays unscrolled, and onTouchBegan applies
// _scrolled itself to find the actor.
Point ActorsLayer::_toStage(const Touch& touch) const {
    const Point local = convertToNodeSpace(touch.getLocation());
    const Point point(local.x, m_stage.getHeight() - local.y);
    return runtime().isPlaying() ? _scrolled(point) : point;
}

Point ActorsLayer::_scrolled(Point point) const {
    return {point.x - getViewportOffsetX(), point.y + getViewportOffsetY()};
}

bool ActorsLayer::_isInWorld(Point point) const {
    const TileLayer& tiles = *m_stage.getTileLayer();
    const bool isTiled = tiles.isTilesEnabled() && runtime().isPlaying() && tiles.getNumCols() > 0;
    const engine::Size world = isTiled ? engine::Size(tiles.getWidth(), tiles.getHeight()) : m_stage.getCanvasSize();
    // The far edges are outside: in a world 480 wide, an x of 480 is turned down.
    return point.x >= 0 && point.x < world.width && point.y >= 0 && point.y < world.height;
}

Point ActorsLayer::_fingerSpan() const {
    return _toStage(m_vTouches[1]) - _toStage(m_vTouches[0]);
}

bool ActorsLayer::onTouchBegan(const Touch& touch) {
    const engine::Ref held(&m_stage);
    if (!runtime().isInteractionsEnabled()) return false;
    m_touchPoint = _toStage(touch);
    m_scrollStart = {m_touchPoint, m_stage.getTileLayer()->getPosition(), getViewportOffset(),
                     m_stage.stageGetBackgroundPosition()};
    if (!_isInWorld(m_touchPoint)) return false;

    // A finger that is already listed is replaced, or it would count as two and begin a pinch.
    std::erase_if(m_vTouches, [&](const Touch& each) { return each.getId() == touch.getId(); });
    m_vTouches.push_back(touch);
    m_bTouchDown = true;
    if (!runtime().isPlaying()) {
        _beginEdit(topActorAt(_scrolled(m_touchPoint), Among::All));
    } else if (m_vTouches.size() == 1) {
        _click(topActorAt(m_touchPoint, Among::All));
    }
    return true;
}

void ActorsLayer::_click(Sprite* actor) {
    if (actor) {
        runtime().spriteClicked(actor);
    } else {
        runtime().backgroundClicked();
        runtime().triggerKeyDown(kTapKey);
        runtime().triggerKey(kTapKey);
    }
    runtime().triggerScreen("clicked");
}

// The first finger picks the actor, or none. The second keeps that actor whatever it hits itself,
// and records the start of the pinch. A third changes nothing.
void ActorsLayer::_beginEdit(Sprite* actor) {
    if (m_vTouches.size() == 1) {
        m_pDragged = actor;
        if (actor) _grab(m_touchPoint);
        announce(Runtime::RT_SPRITECLICKED, actor);
    } else if (m_vTouches.size() == 2 && m_pDragged) {
        const SpriteObj& node = *m_pDragged->getSpriteObj();
        m_pinchStart = {_fingerSpan(), node.spriteGetRotation(), node.spriteGetScale()};
    }
}

// Keeps the gap between actor and finger, so that the actor does not jump: one at (100, 50)
// grabbed at (90, 45) keeps (10, 5), and a move to (120, 60) puts it at (130, 65).
void ActorsLayer::_grab(Point point) {
    const SpriteObj& node = *m_pDragged->getSpriteObj();
    m_dragOffset = Point(node.spriteGetPositionX(), node.spriteGetPositionY()) - point;
}

void ActorsLayer::onTouchMoved(const Touch& touch) {
    const engine::Ref held(&m_stage);
    const auto known = std::ranges::find(m_vTouches, touch.getId(), &Touch::getId);
    if (known != m_vTouches.end()) *known = touch;
    m_touchPoint = _toStage(touch);

    if (runtime().isPlaying()) {
        // Looked up anew at each move, so a finger can pick up an actor that it slides onto.
        if (const Sprite* actor = topActorAt(m_touchPoint, Among::Draggable))
            actor->getSpriteObj()->spriteSetPosition(m_touchPoint.x, m_touchPoint.y);
    } else if (m_pDragged) {
        _editDraggedActor();
    } else if (m_stage.getTileLayer()->isTilesEnabled()) {
        _scrollWorld();
    }
}

void ActorsLayer::_editDraggedActor() {
    SpriteObj& node = *m_pDragged->getSpriteObj();
    if (m_vTouches.size() == 1) {
        const Point place = m_touchPoint + m_dragOffset;
        node.spriteSetPosition(place.x, place.y);
    } else if (m_vTouches.size() == 2) {
        const Point span = _fingerSpan();
        const auto& [startSpan, rotation, scale] = m_pinchStart;
        // Worked out from the start of the pinch, so errors do not add up over the moves. A span
        // that grows from 100 to 150 and turns by 30 degrees makes a scale of 1 into 1.5 and adds
        // 30 to the rotation.
        node.spriteSetRotation(rotation + headingOf(span) - headingOf(startSpan));
        // Fingers that began on the same point have a span of length 0, which cannot be divided
        // by.
        if (startSpan != Point()) node.spriteSetScale(scale * span.length() / startSpan.length());
    }
    announce(Runtime::RT_SPRITEMODIFIED, m_pDragged);
    if (StageEditor* editor = StageEditor::installed()) editor->actorEdited();
}

// The actors and the background follow the scroll that the tiles really made within their bounds,
// not the drag. If a drag of 30 to the right moves the tiles by only 20, the actors move by 20 as
// well.
void ActorsLayer::_scrollWorld() {
    TileLayer& tiles = *m_stage.getTileLayer();
    const Point drag = m_touchPoint - m_scrollStart.touch;
    const Point scroll = tiles.setPositionBounded(m_scrollStart.tiles + Point(drag.x, -drag.y)) - m_scrollStart.tiles;
    setViewportOffset(m_scrollStart.actors + scroll);
    m_stage.stageSetBackgroundOffset(m_scrollStart.background + tiles.getParallax(scroll));
}

void ActorsLayer::onTouchEnded(const Touch& touch) {
    m_touchPoint = _toStage(touch);
    onTouchCancelled(&touch);
}

void ActorsLayer::onTouchCancelled(const Touch* touch) {
    const engine::Ref held(&m_stage);
    std::erase_if(m_vTouches, [&](const Touch& each) { return !touch || each.getId() == touch->getId(); });
    _fingerLifted();
}

void ActorsLayer::_fingerLifted() {
    if (runtime().isPlaying()) {
        m_bTouchDown = false;
        m_pDragged.reset();
        runtime().triggerKeyUp(kTapKey);
    } else if (m_vTouches.empty()) {
        m_bTouchDown = false;
        // The exchange empties m_pDragged before the event goes out, so a listener finds no drag
        // under way.
        announce(Runtime::RT_SPRITERELEASED, std::exchange(m_pDragged, nullptr));
    } else if (m_pDragged) {
        // The fingers that stay carry on from where the actor is now.
        _grab(_toStage(m_vTouches.front()));
        // When three fingers become two, the pinch restarts from this pair and the actor's present
        // rotation and scale; the old start would make it jump.
        if (m_vTouches.size() == 2) _beginEdit(m_pDragged);
    }
}

}
