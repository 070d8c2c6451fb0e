#pragma once

#include "tests/engine/support/EngineTest.h"
#include "widgets/layout/Layout.h"

namespace test {

/// Shows a family of widgets at tablet and at phone size, and leaves pictures of it in "BUILD/shots".
///
///     TEST_P(Gallery, Sliders) {
///         exhibit("plain", Slider::create());
///         hang();
///     }
class Gallery : public OnBothDevices<> {
protected:
    Gallery();

    /// Adds `node` to the page, above its caption, and gives it back. Exhibits flow in rows from the top left.
    template <class T>
    T* exhibit(std::string_view caption, T* node) {
        _add(caption, node);
        return node;
    }

    /// Saves the frame, expects that every exhibit is on it and that nothing was missing, and starts a new page.
    /// Whatever fills the screen, such as a dialog, is simply shown before this is called.
    void hang(std::string_view name = {});

private:
    void _add(std::string_view caption, engine::Node* node);
    void _startPage();

    engine::Node* m_pPage = nullptr;
    engine::Point m_cursor;
    float m_fRowHeight = 0;
};

}
