#pragma once

#include "engine/scene/Node.h"

/// A thin upright bar that shows which part of a long content is in view. It fades out when left alone for a second.
class ScrollViewScrollbar : public engine::Node {
public:
    static ScrollViewScrollbar* create(float height) { return engine::create<ScrollViewScrollbar>(height); }
    using Node::init;
    bool init(float height);

    /// The height of the track.
    void setContentHeight(float height);
    /// Both are fractions of the content: what is in view, and what lies above that.
    void setIndicator(float visible, float position, bool interact = false);

    /// Shows the bar, or keeps it showing.
    void onUserInteraction();
    /// With fading off the bar always shows.
    void setFade(bool fade);

private:
    void _fade(float seconds);

    engine::Node* m_pBar = nullptr;
    float m_fIdleSeconds = 0;
    float m_fAlpha = 0;
    bool m_bFades = true;
};
