/*
 * Lets the user pick a colour with a ring for the hue and a square for saturation and brightness.
 * `m_fHue` and `m_shade` hold the choice: a drag changes one of them, and `_picked` derives the
 * colour, redraws and notifies. `setColor` goes the other way, from a colour to hue and shade, and
 * does not notify. The pictures are painted once; afterwards only the knobs move and the square's
 * hue is tinted.
 */
#include "engine/ui/ColorWheel.h"

#include <algorithm>
#include <functional>

#include "engine/render/Sprite.h"

namespace engine {

namespace {

constexpr float kTurn = 2 * std::numbers::pi_v<float>;
constexpr float kOuterRadius = ColorWheel::kDiameter / 2;
constexpr float kInnerRadius = 57;
// Half the diagonal is about 52.3, less than the inner radius of 57, so the corners do not touch
// the ring.
constexpr float kSquareSide = 74;
constexpr float kKnobRadius = 7;
constexpr float kPixelsPerUnit = 4;
constexpr Size kWheelSize{ColorWheel::kDiameter, ColorWheel::kDiameter};
constexpr Size kSquareSize{kSquareSide, kSquareSide};

/// A part of the wheel: it reports where in its box the finger is.
class Part final : public Control {
public:
    Part(std::function<bool(Point)> hitTest, Callback<Point> moved)
        : m_hitTest(std::move(hitTest)), m_moved(std::move(moved)) {}

private:
    bool isHit(Point point) const override { return m_hitTest(point); }
    void dragged(Point point) override { notify(m_moved, point); }

    std::function<bool(Point)> m_hitTest;
    Callback<Point> m_moved;
};

// Each channel is the same trapezoid over the hue, shifted by a third of a turn. For hue 1/3 the
// phases are 1, 5 and 3, which at full saturation and brightness gives (0, 1, 0).
ColorF fromHsv(float hue, float saturation, float brightness) {
    const auto channel = [&](float sixths) {
        const float phase = std::fmod(sixths + hue * 6, 6.f);
        return brightness * (1 - saturation * std::clamp(std::min(phase, 4 - phase), 0.f, 1.f));
    };
    return {channel(5), channel(3), channel(1)};
}

/// In turns, for a colour that is no grey.
float hueOf(ColorF color, float brightest, float chroma) {
    // The offset of 6 keeps reds that lean to blue positive: (1, 0, 1) gives -1 + 6 = 5 sixths.
    // `chroma` must not be 0.
    const float sixths = brightest == color.r   ? (color.g - color.b) / chroma + 6
                         : brightest == color.g ? (color.b - color.r) / chroma + 2
                                                : (color.r - color.g) / chroma + 4;
    return std::fmod(sixths / 6, 1.f);
}

float hueToward(Point direction) {
    // The angle lies between -0.5 and 0.5 turns; adding 1 before the remainder makes it positive,
    // so straight down gives 0.75 and not -0.25.
    return std::fmod(std::atan2(direction.y, direction.x) / kTurn + 1, 1.f);
}

/// How much of a pixel at `radius` lies between two circles.
float coverage(float radius, float inner, float outer) {
    // Exactly on a circle the result is 0.5, and half a pixel further in it is 1, which smooths
    // the edges.
    return std::clamp(std::min(radius - inner, outer - radius) * kPixelsPerUnit + 0.5f, 0.f, 1.f);
}

/// A square sprite, centred in a box of its own size. `paint` gives the premultiplied colour at each point of it.
template <class Paint>
Sprite* paintSprite(float side, Paint paint) {
    const int pixels = static_cast<int>(side * kPixelsPerUnit);
    std::vector<uint8_t> rgba;
    // Rows are written from the greatest y down, and each pixel is sampled at its centre.
    for (int row = pixels - 1; row >= 0; --row) {
        for (int column = 0; column < pixels; ++column) {
            const Color color = paint(Point(column + 0.5f, row + 0.5f) / kPixelsPerUnit).toColor();
            rgba.insert(rgba.end(), {color.r, color.g, color.b, color.a});
        }
    }
    Sprite* sprite = Sprite::createWithTexture(Texture::createWithPixels(rgba, pixels, pixels));
    sprite->setContentSize({side, side});
    sprite->setPosition({side / 2, side / 2});
    return sprite;
}

/// A white ring with dark edges, which shows on any colour.
Sprite* makeKnob() {
    return paintSprite(2 * kKnobRadius, [](Point point) {
        constexpr float kEdge = 0.6f;
        constexpr float kHole = 4;
        const float radius = point.distance({kKnobRadius, kKnobRadius});
        const float white = coverage(radius, kHole + kEdge, kKnobRadius - kEdge);
        // Outside the white band the colour is black at half opacity, which makes the dark edges.
        return ColorF(white, white, white, std::max(white, coverage(radius, kHole, kKnobRadius) / 2));
    });
}

}

bool ColorWheel::init() {
    setContentSize(kWheelSize);
    setAnchorPoint({0.5f, 0.5f});
    setCascadeOpacityEnabled(true);
    // Both parts must exist before `_show`, which moves their knobs.
    _addRing();
    _addSquare();
    _show();
    return true;
}

void ColorWheel::setColor(Color color) {
    // The given colour is kept as it is, not recomputed from hue and shade, so rounding cannot
    // alter it.
    m_picked = color.withAlpha(255);
    const ColorF levels = color;
    const auto [darkest, brightest] = std::minmax({levels.r, levels.g, levels.b});
    const float chroma = brightest - darkest;
    if (chroma > 0) m_fHue = hueOf(levels, brightest, chroma);  // a grey leaves the ring where it is
    // Black has no saturation of its own; 0 avoids dividing by zero.
    m_shade = {brightest > 0 ? chroma / brightest : 0, brightest};
    _show();
}

void ColorWheel::setTouchPriority(int priority) {
    m_pRing->setTouchPriority(priority);
    m_pSquare->setTouchPriority(priority);
}

void ColorWheel::_addRing() {
    const auto isOnRing = [](Point point) {
        const float radius = point.distance(kWheelSize.center());
        // The finger may stray past the outer edge by a knob's radius. The inner limit belongs to
        // the ring, as the square takes only what is strictly closer to its centre.
        return radius >= kInnerRadius && radius <= kOuterRadius + kKnobRadius;
    };
    const auto turned = [this](Point point) {
        m_fHue = hueToward(point - kWheelSize.center());
        _picked();
    };
    m_pRing = engine::create<Part>(isOnRing, weakCall(this, turned));
    m_pRing->setContentSize(kWheelSize);
    m_pRing->setPosition(kWheelSize.center());
    m_pRing->addChild(paintSprite(kDiameter, [](Point point) {
        const Point spoke = point - kWheelSize.center();
        const float alpha = coverage(spoke.length(), kInnerRadius, kOuterRadius);
        if (alpha == 0) return ColorF(kTransparent);
        // Passing the coverage as brightness multiplies the pure hue by it, which gives the
        // premultiplied colour.
        const ColorF hue = fromHsv(hueToward(spoke), 1, alpha);
        return ColorF(hue.r, hue.g, hue.b, alpha);
    }));
    m_pRingKnob = makeKnob();
    m_pRing->addChild(m_pRingKnob);
    addChild(m_pRing);
}

void ColorWheel::_addSquare() {
    // The whole round hole reacts, not just the square.
    const auto isInsideRing = [](Point point) { return point.distance(kSquareSize.center()) < kInnerRadius; };
    const auto moved = [this](Point point) {
        // Points beside the square count as its nearest edge: (80, 37) gives saturation 1 and
        // brightness 0.5.
        m_shade = {std::clamp(point.x / kSquareSide, 0.f, 1.f), std::clamp(point.y / kSquareSide, 0.f, 1.f)};
        _picked();
    };
    m_pSquare = engine::create<Part>(isInsideRing, weakCall(this, moved));
    m_pSquare->setContentSize(kSquareSize);
    m_pSquare->setPosition(kWheelSize.center());

    // The pure hue lies under a veil of white and black that is the same for every hue.
    m_pPureHue = Sprite::create();
    m_pPureHue->setContentSize(kSquareSize);
    m_pPureHue->setPosition(kSquareSize.center());
    m_pSquare->addChild(m_pPureHue);
    m_pSquare->addChild(paintSprite(kSquareSide, [](Point point) {
        const auto [saturation, brightness] = point / kSquareSide;
        // Over the pure hue this veil yields the same as `fromHsv`. Saturation 0.5 and brightness
        // 0.8 give white 0.4 and alpha 0.6, so a hue channel of 1 ends at 0.4 + 0.4 = 0.8 and one
        // of 0 at 0.4.
        const float white = brightness * (1 - saturation);
        return ColorF(white, white, white, 1 - brightness * saturation);
    }));
    m_pSquareKnob = makeKnob();
    m_pSquare->addChild(m_pSquareKnob);
    addChild(m_pSquare);
}

void ColorWheel::_picked() {
    m_picked = fromHsv(m_fHue, m_shade.x, m_shade.y).toColor();
    // The display is brought up to date before the callback runs, so a `setColor` from there is
    // not overwritten afterwards.
    _show();
    notify(m_valueChanged, this);
}

void ColorWheel::_show() {
    const Point spoke(std::cos(m_fHue * kTurn), std::sin(m_fHue * kTurn));
    // The knob sits midway between the ring's two edges, at the angle that `hueToward` would turn
    // back into this hue.
    m_pRingKnob->setPosition(kWheelSize.center() + spoke * ((kInnerRadius + kOuterRadius) / 2));
    m_pSquareKnob->setPosition(kSquareSize.at(m_shade));
    m_pPureHue->setColor(fromHsv(m_fHue, 1, 1).toColor());
}

}
