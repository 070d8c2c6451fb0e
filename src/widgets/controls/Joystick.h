#pragma once

#include <string_view>

#include "engine/scene/Layer.h"

class Joystick;

class JoystickDelegate {
public:
    virtual ~JoystickDelegate() = default;
    /// After every move of the puck, and after its release.
    virtual void onJoystickChanged(Joystick* joystick) = 0;
};

/// A thumb stick: a puck that follows the finger within a circle, and springs back when let go.
class Joystick : public engine::Layer {
public:
    /// An empty name gives the plain background.
    static Joystick* create(std::string_view background = {}) { return engine::create<Joystick>(background); }
    using Layer::init;
    bool init(std::string_view background);

    void setDelegate(JoystickDelegate* delegate) { m_pDelegate = delegate; }

    /// From -1 (left) to 1.
    float getX() const { return m_deflection.x; }
    /// From -1 (up) to 1.
    float getY() const { return m_deflection.y; }
    /// From 0 to 1.
    float getAmount() const { return m_deflection.length(); }
    /// In radians, clockwise from the right. It keeps its value after the release.
    float getAngle() const { return m_fAngle; }

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch&) override { _release(); }
    void onTouchCancelled(const engine::Touch*) override { _release(); }
    void onExit() override;

private:
    void _release();
    void _deflect(engine::Point deflection);

    Node* m_pPuck = nullptr;
    engine::WeakRef<JoystickDelegate> m_pDelegate;
    engine::Point m_deflection;
    float m_fAngle = 0;
    bool m_bHeld = false;
};
