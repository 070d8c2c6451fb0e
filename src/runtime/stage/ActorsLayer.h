#pragma once

#include <string_view>

#include "engine/scene/Layer.h"
#include "runtime/stage/TiltKeys.h"

namespace runtime {

class Sprite;
class Stage;

/// The top layer of the canvas. It holds the actors' nodes in a container that scrolls, and draws their bubbles.
/// While the project plays, touches and tilt start scripts; while it is edited, fingers drag, turn and scale actors.
class ActorsLayer : public engine::Layer {
public:
    /// The stage owns it.
    explicit ActorsLayer(Stage& stage) : m_stage(stage) {}
    bool init() override;

    // Children go into the container.

    using Node::addChild;
    void addChild(Node* child, int zOrder, int tag) override { m_pContainer->addChild(child, zOrder, tag); }
    void removeChild(Node* child, bool cleanup = true) override { m_pContainer->removeChild(child, cleanup); }
    void removeAllChildrenWithCleanup(bool cleanup) override { m_pContainer->removeAllChildrenWithCleanup(cleanup); }
    const Children& getChildren() const override { return m_pContainer->getChildren(); }
    Node* getChildByTag(int tag) const override { return m_pContainer->getChildByTag(tag); }
    void setContentSize(engine::Size size) override;

    /// How far the actors have scrolled, with y pointing up.
    engine::Point getViewportOffset() const { return m_pContainer->getPosition(); }
    float getViewportOffsetX() const { return getViewportOffset().x; }
    float getViewportOffsetY() const { return getViewportOffset().y; }
    void setViewportOffset(engine::Point offset) { m_pContainer->setPosition(offset); }

    /// Keeps the bubbles clear of the editor's buttons at the right.
    void setUseRightPaddingForBgSpeechBubbles(bool pad) { m_bPadBubbles = pad; }
    bool usesRightPaddingForBgSpeechBubbles() const { return m_bPadBubbles; }

    engine::Point getAccelPos() const { return m_acceleration; }
    /// The last touch in stage coordinates; while playing, those of the scrolled world.
    engine::Point getMousePos() const { return m_touchPoint; }
    bool isMouseDown() const { return m_bTouchDown; }

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onTouchCancelled(const engine::Touch* touch) override;
    void didAccelerate(const engine::Acceleration& sample) override;
    void onExit() override;

protected:
    void visitContents() override;

private:
    /// Where things were when a finger went down.
    struct ScrollStart {
        engine::Point touch;
        engine::Point tiles;
        engine::Point actors;
        engine::Point background;
    };
    /// How things were when the second finger went down.
    struct PinchStart {
        engine::Point span;
        double rotation = 0;
        double scale = 1;
    };

    void draw() override;

    engine::Point _toStage(const engine::Touch& touch) const;
    engine::Point _scrolled(engine::Point point) const;
    bool _isInWorld(engine::Point point) const;
    engine::Point _fingerSpan() const;

    void _click(Sprite* actor);
    void _beginEdit(Sprite* actor);
    void _grab(engine::Point point);
    void _editDraggedActor();
    void _scrollWorld();
    void _fingerLifted();

    Stage& m_stage;
    engine::Ref<Node> m_pContainer = engine::makeRef<Node>();
    bool m_bPadBubbles = true;

    engine::Point m_acceleration;
    TiltKeys m_tiltKeys;

    engine::Touches m_vTouches;
    engine::Point m_touchPoint;
    bool m_bTouchDown = false;
    engine::Ref<Sprite> m_pDragged;
    engine::Point m_dragOffset;
    ScrollStart m_scrollStart;
    PinchStart m_pinchStart;
};

}
