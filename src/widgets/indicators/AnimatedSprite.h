#pragma once

#include "engine/render/Sprite.h"

/// The download step of an installation: an arrow that bounces over a computer.
class AnimatedSprite : public engine::Sprite {
public:
    static AnimatedSprite* create() { return engine::create<AnimatedSprite>(); }
    bool init() override;

    void startAnimation();
    /// Puts the arrow back.
    void stopAnimation();
    bool isAnimationRunning() const { return m_pArrow->numberOfRunningActions() > 0; }

private:
    Node* m_pArrow = nullptr;
    engine::Point m_arrowRest;
};
