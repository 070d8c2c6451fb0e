#pragma once

#include "widgets/scroll/MenuPress.h"
#include "widgets/scroll/VexlorScrollView.h"

namespace appui {

/// What all scroll views with a menu in their content share: every touch both drags the content and presses the item
/// under it, and the item fires if the touch ends as a tap. The view is its own delegate until given another.
template <class Base>
class MenuScrollView : public Base, public engine::ScrollViewDelegate {
public:
    using Items = engine::Menu::Items;

    /// Puts a menu of `items` into the content. Call `initWithViewSize` first.
    virtual bool init(const Items& items, int zOrder);
    using Base::init;

    engine::Menu* getScrollMenu() const { return m_pMenu; }
    void addMenuChild(engine::MenuItem* item) { m_pMenu->addChild(item); }
    /// Empties the content and the menu.
    void removeChildren();

    /// When off, the content stays put and touches reach the menu even outside the view.
    void setScrollingEnabled(bool enabled);
    bool isScrollingEnabled() const { return m_bScrollingEnabled; }

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onTouchCancelled(const engine::Touch* touch) override;

protected:
    virtual engine::Menu* _createScrollMenu() { return engine::Menu::create(); }
    /// Offers a beginning touch to the menus in the content, through `m_press`.
    virtual void _offerTouch(const engine::Touch& touch) { m_press.offer(m_pMenu, touch); }
    /// Whether to claim a touch that the scroll view itself has refused.
    virtual bool _claimsOutsideTouches() const { return true; }

    /// Moves the menu's items and everything else in the content.
    void _shiftChildren(engine::Point distance);

    MenuPress m_press;

private:
    engine::Ref<engine::Menu> m_pMenu;
    bool m_bScrollingEnabled = true;
};

extern template class MenuScrollView<engine::ScrollView>;
extern template class MenuScrollView<VexlorScrollView>;

}
