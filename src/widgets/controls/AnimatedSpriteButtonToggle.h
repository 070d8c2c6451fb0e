#pragma once

#include <string>
#include <vector>

#include "widgets/buttons/PressZoom.h"

/// Steps through its pictures when tapped, with a few frames of animation in between. It makes no sound.
class AnimatedSpriteButtonToggle : public engine::MenuItemToggle {
public:
    using Images = std::vector<std::string>;

    /// `transitions[i]` leads from state i to the next. A state without one changes at once.
    static AnimatedSpriteButtonToggle* create(Images states, std::vector<Images> transitions) {
        return engine::create<AnimatedSpriteButtonToggle>(std::move(states), std::move(transitions));
    }
    using MenuItemToggle::init;
    bool init(Images states, std::vector<Images> transitions);

    /// Any index but the present one starts the change to the next state, unless one is under way.
    void setSelectedIndex(int index) override;
    void setSelectedIndexWithoutAnimation(int index);

    void activate() override;
    void selected() override { m_zoom.press(*this); }
    void unselected() override { m_zoom.release(*this); }

private:
    static constexpr int kZoomTag = 11;
    static constexpr int kTransitionTag = 12;

    bool _isAnimating() const { return getActionByTag(kTransitionTag) != nullptr; }
    Node* _shownImage() const;
    void _animateToNextIndex();
    void _onAnimateToNextIndexComplete();

    Images m_vStates;
    std::vector<Images> m_vTransitions;
    PressZoom m_zoom{PressZoom::kPictureGrowth, kZoomTag};
};
