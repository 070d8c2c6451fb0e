#pragma once

// Shares a dialog's touches between a scroll view and the menu inside it: a touch that ends within a tap's slop of
// where it began activates the item under it, a longer one only scrolls.

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {
class Menu;
class ScrollView;
class Touch;
}

namespace editor {

class ScrolledMenuTouches {
public:
    /// Answers whether the scroll view took the touch; a touch outside its view it never sees.
    bool began(engine::ScrollView& view, engine::Menu& menu, const engine::Touch& touch);
    static void moved(engine::ScrollView& view, const engine::Touch& touch);
    /// The menu's item may close the dialog that owns this: the caller keeps the dialog alive meanwhile.
    void ended(engine::ScrollView& view, const engine::Touch& touch);
    void cancelled(engine::ScrollView& view, const engine::Touch* touch);

private:
    engine::Ref<engine::Menu> m_pTrackingMenu;
    engine::Point m_touchStart;
};

}
