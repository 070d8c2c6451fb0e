#pragma once

#include "engine/ui/Menu.h"

namespace appui {

/// Feeds one touch to a menu inside something that scrolls. The pressed item fires only if the touch ends as a tap.
class MenuPress {
public:
    /// Whether the finger is within 20 points of where it went down, on both axes.
    static bool isTap(const engine::Touch& touch);

    /// True when `menu`, which may be null, takes the beginning touch.
    bool offer(engine::Menu* menu, const engine::Touch& touch);
    /// The same for the menu of a node that is an `ObjectWithMenu`.
    bool offerMenuOf(engine::Node* node, const engine::Touch& touch);

    /// Whether a menu has the touch.
    bool isPressing() const { return m_pMenu != nullptr; }
    bool isPressing(const engine::Menu* menu) const { return menu && m_pMenu == menu; }
    void cancelIfStrayed(const engine::Touch& touch);
    void finish(const engine::Touch& touch);
    void cancel();

private:
    engine::Ref<engine::Menu> m_pMenu;
    int m_iTouchId = 0;
};

}
