#pragma once

#include "engine/core/Geometry.h"

namespace runtime {

class Sprite;

/// Places speech bubbles on a canvas and draws them, in the canvas's own space (y up). Those who say nothing get none.
class BubblePainter {
public:
    /// `scroll` is how far the actors have scrolled. With `padRight`, bubbles keep away from the right edge.
    BubblePainter(engine::Size canvas, engine::Point scroll, bool padRight);

    /// A banner along the top.
    void paintForStage(const Sprite& background) const;
    /// Above the actor, on the side that has more room.
    void paintForActor(const Sprite& actor) const;

private:
    engine::Size m_canvas;
    engine::Point m_scroll;
    float m_fPadding;
};

}
