#pragma once

#include "engine/scene/Node.h"

/// Makes a kind of node deaf to colour and opacity, so that it keeps its look inside something that fades or tints.
template <std::derived_from<engine::Node> Base = engine::Node>
class StubbedRGBAProtocol : public Base {
public:
    void setColor(engine::Color) override {}
    void setOpacity(uint8_t) override {}
    void setCascadeColorEnabled(bool) override {}
    void updateDisplayedColor(engine::Color) override {}
    void updateDisplayedOpacity(uint8_t) override {}

    engine::Color getColor() const override { return engine::kWhite; }
    uint8_t getOpacity() const override { return 0; }
};
