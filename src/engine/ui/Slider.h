#pragma once

#include <string_view>

#include "engine/ui/Control.h"

namespace engine {

class Sprite;

/// Picks a number with a thumb on a horizontal track, which is filled up to the thumb. From 0 to 1 by default.
/// It is as wide as the track and as high as its tallest picture.
class Slider : public Control {
public:
    /// Null when a picture is missing.
    static Slider* create(std::string_view track, std::string_view progress, std::string_view thumb) {
        return engine::create<Slider>(track, progress, thumb);
    }
    using Control::init;
    bool init(std::string_view track, std::string_view progress, std::string_view thumb);

    void setValueChangedCallback(Callback<Slider*> callback) { m_valueChanged = std::move(callback); }

    /// Clamps the value, and calls nobody.
    void setRange(float minimum, float maximum);
    /// Clamps the value and calls back at once, as a drag does, even when it is the same as before.
    void setValue(float value);
    float getValue() const { return m_fValue; }

protected:
    bool isHit(Point point) const override;
    void dragged(Point point) override;

private:
    void _show(float value);

    Callback<Slider*> m_valueChanged;
    Sprite* m_pProgress = nullptr;
    Sprite* m_pThumb = nullptr;
    Size m_progressSize;
    float m_fMinimum = 0;
    float m_fMaximum = 1;
    float m_fValue = 0;
};

}
