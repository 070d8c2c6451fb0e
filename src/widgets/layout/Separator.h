#pragma once

#include "engine/render/DrawNode.h"

/// A thin line, upwards or to the right from its position. It has no content size, so it takes no room in a layout.
class Separator : public engine::DrawNode {
public:
    static Separator* create(float length, engine::Color color, bool vertical) {
        return engine::create<Separator>(length, color, vertical);
    }
    using DrawNode::init;
    bool init(float length, engine::Color color, bool vertical);

    void setLength(float length);

private:
    engine::Color m_lineColor;
    bool m_bVertical = true;
};
