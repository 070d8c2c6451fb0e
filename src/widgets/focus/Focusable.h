#pragma once

/// A control that Tab can mark and Enter can press, once it is registered with a `ContainsFocusable`.
class Focusable {
public:
    static constexpr int kNotRegistered = -1;

    virtual ~Focusable() = default;

    virtual void focusableKeyTabClicked() {}
    virtual void focusableKeyBackClicked() {}
    virtual void focusableKeyEnterClicked() {}

    /// The control now carries the mark.
    virtual void setFocus() {}
    virtual void doFocusedAction() {}
    virtual void removeFocus() {}

    int getFocusableIndex() const { return m_iFocusableIndex; }
    void setFocusableIndex(int index) { m_iFocusableIndex = index; }

private:
    int m_iFocusableIndex = kNotRegistered;
};
