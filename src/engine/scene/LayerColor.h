#pragma once

#include "engine/scene/Layer.h"

namespace engine {

/// A layer filled with its colour, at its opacity. Its size is the window's unless given.
class LayerColor : public Layer {
public:
    /// The colour's alpha becomes the opacity.
    static LayerColor* create(Color color = kTransparent) { return engine::create<LayerColor>(color); }
    static LayerColor* create(Color color, Size size) { return engine::create<LayerColor>(color, size); }

    /// Transparent.
    bool init() override { return initWithColor(kTransparent); }
    bool init(Color color) { return initWithColor(color); }
    bool init(Color color, Size size) { return initWithColor(color, size); }
    bool initWithColor(Color color, std::optional<Size> size = std::nullopt);

    bool hasOpacity() const override { return true; }
    /// Does nothing: the colour is the layer's paint, not a tint for what lies on it.
    void setCascadeColorEnabled(bool) override {}

protected:
    void drawSelf() override;
    std::optional<Rect> getDrawBounds() const override { return Rect({}, getContentSize()); }
};

/// A layer filled with a blend from one colour to another.
class LayerGradient : public LayerColor {
public:
    static constexpr Point kDownwards{0, -1};

    /// `direction` points from the start colour to the end colour. Their alphas count, times the layer's opacity.
    static LayerGradient* create(Color start, Color end, Point direction = kDownwards) {
        return engine::create<LayerGradient>(start, end, direction);
    }
    using LayerColor::init;
    bool init(Color start, Color end, Point direction = kDownwards);

protected:
    void drawSelf() override;

private:
    Color m_start;
    Color m_end;
    Point m_direction = kDownwards;
};

}
