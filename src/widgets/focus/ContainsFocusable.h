#pragma once

#include <vector>

#include "engine/core/WeakRef.h"
#include "widgets/focus/Focusable.h"

/// A screen or a dialog that takes Tab, Enter and Back, or hands them on to the dialog in front of it.
///
/// Dialogs stack: the keys go to the newest one that is still open. A link ends when either side dies.
class ContainsFocusable {
public:
    ContainsFocusable() = default;
    ContainsFocusable(const ContainsFocusable&) = delete;
    ContainsFocusable& operator=(const ContainsFocusable&) = delete;
    virtual ~ContainsFocusable();

    /// Moves the mark to the next control.
    virtual void focusableKeyTabClicked();
    /// Presses the marked control, or else the first.
    virtual void focusableKeyEnterClicked();
    virtual void focusableKeyBackClicked();
    /// What Back means here.
    virtual void doFocusableKeyBackClicked() = 0;

    virtual void setFocus() { m_bFocused = true; }
    /// Gives the keys back to whoever handed them over.
    virtual void removeFocus();
    bool isFocused() const { return m_bFocused; }

    /// Hands the keys to a dialog until it closes.
    void giveFocusTo(ContainsFocusable* child);
    /// The same, but leaves the child's `setFocus` to the caller.
    void setFocusChild(ContainsFocusable* child);
    void removeFocusChild();

    /// Makes `control` the last in the order of Tab.
    void setFocusableIndex(Focusable* control);
    int getNumFocusables() const { return static_cast<int>(m_vFocusables.size()); }

protected:
    /// For a container that builds its controls anew.
    void _clearFocusables();

private:
    static constexpr int kNoMark = -1;

    void setFocusParent(ContainsFocusable* parent);
    ContainsFocusable* _keyReceiver() const;

    ContainsFocusable* m_pFocusParent = nullptr;
    std::vector<ContainsFocusable*> m_vFocusChildren;
    std::vector<engine::WeakRef<Focusable>> m_vFocusables;
    int m_iFocusIndex = kNoMark;
    bool m_bFocused = false;
};
