#pragma once

#include "engine/ui/Control.h"

namespace engine {

class Sprite;

/// Picks a colour with a ring of hues around a square of saturation and brightness. It is centred on its position,
/// and stays sharp when scaled up some four times.
class ColorWheel : public Node {
public:
    static constexpr float kDiameter = 150;

    static ColorWheel* create() { return engine::create<ColorWheel>(); }
    bool init() override;

    /// Hears every change that the user makes.
    void setValueChangedCallback(Callback<ColorWheel*> callback) { m_valueChanged = std::move(callback); }

    /// The picked colour, not a tint. Setting it calls nobody.
    void setColor(Color color) override;
    Color getColor() const override { return m_picked; }

    /// Sets the priority of both parts.
    void setTouchPriority(int priority);
    Control* getHueRing() const { return m_pRing; }
    Control* getShadeSquare() const { return m_pSquare; }

private:
    void _addRing();
    void _addSquare();
    void _picked();
    void _show();

    Callback<ColorWheel*> m_valueChanged;
    Control* m_pRing = nullptr;
    Control* m_pSquare = nullptr;
    Sprite* m_pPureHue = nullptr;
    Node* m_pRingKnob = nullptr;
    Node* m_pSquareKnob = nullptr;

    Color m_picked = kWhite;
    float m_fHue = 0;     // in turns
    Point m_shade{0, 1};  // saturation and brightness
};

}
