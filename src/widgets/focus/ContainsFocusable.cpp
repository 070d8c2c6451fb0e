/*
 * Routes Tab, Enter and Back through a tree of screens and dialogs. A container handles a key
 * itself if it is focused or has no children, and otherwise passes it to its newest child. Parent
 * and child hold plain pointers to each other, so linking, unlinking and destruction must keep
 * both sides in step.
 */
#include "widgets/focus/ContainsFocusable.h"

#include <utility>

ContainsFocusable::~ContainsFocusable() {
    // Cleared directly, because `setFocusParent` would erase from the list being walked.
    for (ContainsFocusable* child : m_vFocusChildren) child->m_pFocusParent = nullptr;
    setFocusParent(nullptr);
}

void ContainsFocusable::focusableKeyTabClicked() {
    if (ContainsFocusable* child = _keyReceiver()) return child->focusableKeyTabClicked();

    // With three controls the mark goes from -1 to 0, 1, 2 and back to 0.
    m_iFocusIndex = m_iFocusIndex + 1 < getNumFocusables() ? m_iFocusIndex + 1 : 0;
    // Walks a copy, as a control's focus handler may register or clear controls.
    for (const auto& weak : std::vector(m_vFocusables)) {
        const engine::Ref<Focusable> control = weak.lock();
        if (!control) continue;
        if (control->getFocusableIndex() == m_iFocusIndex) {
            control->setFocus();
        } else {
            control->removeFocus();
        }
    }
}

void ContainsFocusable::focusableKeyEnterClicked() {
    if (ContainsFocusable* child = _keyReceiver()) return child->focusableKeyEnterClicked();

    if (m_iFocusIndex == kNoMark) m_iFocusIndex = 0;
    if (m_vFocusables.empty()) return;
    if (const engine::Ref<Focusable> control = m_vFocusables[m_iFocusIndex].lock()) control->doFocusedAction();
}

void ContainsFocusable::focusableKeyBackClicked() {
    // Unlike Tab and Enter, Back is not passed further down by the child.
    ContainsFocusable* child = _keyReceiver();
    (child ? child : this)->doFocusableKeyBackClicked();
}

void ContainsFocusable::removeFocus() {
    m_bFocused = false;
    setFocusParent(nullptr);
}

void ContainsFocusable::giveFocusTo(ContainsFocusable* child) {
    setFocusChild(child);
    child->setFocus();
}

void ContainsFocusable::setFocusChild(ContainsFocusable* child) {
    // Unlinking comes first, so a child handed over twice is listed once. It may also focus this
    // container again, which is why the flag is cleared last.
    child->setFocusParent(this);
    m_vFocusChildren.push_back(child);
    m_bFocused = false;
}

void ContainsFocusable::removeFocusChild() {
    if (!m_vFocusChildren.empty()) m_vFocusChildren.back()->removeFocus();
}

void ContainsFocusable::setFocusableIndex(Focusable* control) {
    if (!control) return;
    // The index equals the position in the list. Dead controls keep their slots, so the later ones
    // stay valid.
    control->setFocusableIndex(getNumFocusables());
    m_vFocusables.emplace_back(control);
}

void ContainsFocusable::_clearFocusables() {
    m_vFocusables.clear();
    m_iFocusIndex = kNoMark;
}

void ContainsFocusable::setFocusParent(ContainsFocusable* parent) {
    ContainsFocusable* former = std::exchange(m_pFocusParent, parent);
    if (!former) return;
    std::erase(former->m_vFocusChildren, this);
    // The former parent takes the keys back only when its last child has left.
    if (former->m_vFocusChildren.empty()) former->setFocus();
}

ContainsFocusable* ContainsFocusable::_keyReceiver() const {
    return m_bFocused || m_vFocusChildren.empty() ? nullptr : m_vFocusChildren.back();
}
