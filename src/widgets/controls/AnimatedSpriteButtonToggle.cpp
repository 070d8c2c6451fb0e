/*
 * Plays the frames that lead out of the present state, then switches the toggle to the next state,
 * wrapping after the last. `setSelectedIndex` starts this, and `_onAnimateToNextIndexComplete`
 * ends it through `setSelectedIndexWithoutAnimation`. The action tagged `kTransitionTag` is the
 * only record that a change is under way, so taps and index changes check for it.
 */
#include "widgets/controls/AnimatedSpriteButtonToggle.h"

#include "engine/actions/Actions.h"
#include "engine/render/SpriteFrame.h"
#include "widgets/layout/Layout.h"

using namespace engine;

namespace {

constexpr float kFrameDuration = 0.06f;

}

bool AnimatedSpriteButtonToggle::init(Images states, std::vector<Images> transitions) {
    m_vStates = std::move(states);
    m_vTransitions = std::move(transitions);
    // Gives every state an entry, empty if none was passed, so the lookup by state index stays in
    // range. Surplus transitions are dropped.
    m_vTransitions.resize(m_vStates.size());
    for (const std::string& image : m_vStates) addSubItem(MenuItemSprite::create(makeSprite(image)));
    setSelectedIndexWithoutAnimation(0);
    return true;
}

void AnimatedSpriteButtonToggle::setSelectedIndex(int index) {
    if (index != getSelectedIndex() && getSelectedItem() && !_isAnimating()) _animateToNextIndex();
}

void AnimatedSpriteButtonToggle::setSelectedIndexWithoutAnimation(int index) {
    // Ends a running transition first, or its completion would later step on from the index set
    // here.
    stopActionByTag(kTransitionTag);
    MenuItemToggle::setSelectedIndex(index);
    // The picture may have been left on a frame of its transition.
    if (auto* item = dynamic_cast<MenuItemSprite*>(getSelectedItem()))
        item->setNormalImage(makeSprite(m_vStates[getSelectedIndex()]));
}

void AnimatedSpriteButtonToggle::activate() {
    // A tap during a transition is dropped whole: the base class never hears of it.
    if (!_isAnimating()) MenuItemToggle::activate();
}

Node* AnimatedSpriteButtonToggle::_shownImage() const {
    return static_cast<MenuItemSprite*>(getSelectedItem())->getNormalImage();
}

void AnimatedSpriteButtonToggle::_animateToNextIndex() {
    std::vector<Ref<SpriteFrame>> frames;
    for (const std::string& image : m_vTransitions[getSelectedIndex()])
        frames.emplace_back(SpriteFrame::create(image, {{}, getContentSize()}));
    if (frames.empty()) return _onAnimateToNextIndexComplete();

    auto* transition = act::sequence(act::on(_shownImage(), act::animate(kFrameDuration, std::move(frames))),
                                     act::call(this, &AnimatedSpriteButtonToggle::_onAnimateToNextIndexComplete));
    // The tag goes on the whole sequence, so the toggle counts as animating until the completion
    // call too.
    runAction(act::tagged(kTransitionTag, transition));
}

void AnimatedSpriteButtonToggle::_onAnimateToNextIndexComplete() {
    // With three states, 0 leads to 1, and 2 leads to (2 + 1) % 3 = 0.
    setSelectedIndexWithoutAnimation((getSelectedIndex() + 1) % static_cast<int>(m_vStates.size()));
}
