/*
 * Holds up to three child nodes, one for each look, and lets _show make one of them visible.
 * Activation is kept in m_bActivated, which setActivatedState and setUnselectedState change; a
 * press shows another look but leaves the flag alone, so unselected can go back to the right one.
 */
#include "widgets/buttons/ButtonWithTouchdownState.h"

#include "widgets/layout/Layout.h"

using namespace engine;

namespace {

constexpr uint8_t kOpaque = 255;
constexpr uint8_t kHalfOpaque = 127;

Node* optionalSprite(std::string_view file) {
    return file.empty() ? nullptr : Sprite::create(file);
}

}

ButtonWithTouchdownState* ButtonWithTouchdownState::create(std::string_view unselected, std::string_view activated,
                                                           std::string_view touched, Handler handler) {
    auto* button = engine::create<ButtonWithTouchdownState>();
    return button->initWithUnselectedImage(unselected, activated, touched, std::move(handler)) ? button : nullptr;
}

bool ButtonWithTouchdownState::initWithUnselectedImage(std::string_view unselected, std::string_view activated,
                                                       std::string_view touched, Handler handler) {
    return initWithUnselectedSprite(optionalSprite(unselected), optionalSprite(activated), optionalSprite(touched),
                                    std::move(handler));
}

bool ButtonWithTouchdownState::initWithUnselectedSprite(Node* unselected, Node* activated, Node* touched,
                                                        Handler handler) {
    m_pUnselected = unselected;
    m_pActivated = activated;
    m_pTouched = touched;
    // A look keeps the position it came with, and a missing one is skipped.
    for (Node* look : {unselected, touched, activated}) {
        if (look) addAt(this, look, Anchor::BottomLeft, look->getPosition());
    }
    if (unselected) setContentSize(unselected->getContentSize());
    setCallback(std::move(handler));
    setUnselectedState();
    return true;
}

void ButtonWithTouchdownState::setActivatedState() {
    m_bActivated = true;
    _show(m_pActivated, kOpaque);
}

void ButtonWithTouchdownState::setUnselectedState() {
    m_bActivated = false;
    _show(m_pUnselected, kOpaque);
}

void ButtonWithTouchdownState::setSelectedState() {
    // Without a touched look the activated one stands in at half opacity, and without either the
    // look at rest.
    _show(m_pTouched ? m_pTouched : m_pActivated, kHalfOpaque);
}

void ButtonWithTouchdownState::selected() {
    // The check is made here alone: setSelectedState gives a disabled button the look as well.
    if (isEnabled()) setSelectedState();
}

void ButtonWithTouchdownState::unselected() {
    _show(m_bActivated ? m_pActivated : m_pUnselected, kOpaque);
}

void ButtonWithTouchdownState::_show(Node* look, uint8_t activatedOpacity) {
    if (!look) look = m_pUnselected;
    for (Node* each : {m_pUnselected, m_pTouched, m_pActivated}) {
        if (each) each->setVisible(each == look);
    }
    // Set even while that look is hidden, so the half opacity of a press is gone at the next
    // setActivatedState or unselected.
    if (m_pActivated) m_pActivated->setOpacity(activatedOpacity);
}
