#pragma once

// The small variations on a scroll view with a menu. For a list of cards see `ScrollViewWithMenuV2`.

#include "widgets/scroll/MenuScrollView.h"

namespace appui {

/// Its items can be replaced while one is pressed. A subclass calls `initWithViewSize` and then `init(items, z)`.
class ScrollViewWithMenu : public MenuScrollView<engine::ScrollView> {
public:
    void updateMenuItems(const Items& items);

protected:
    engine::Menu* _createScrollMenu() override;
};

/// For content that is laid out downwards before its height is known. Set its direction and sizes after making it.
class ScrollViewWithMenuV1 : public MenuScrollView<engine::ScrollView> {
public:
    static ScrollViewWithMenuV1* create() { return engine::create<ScrollViewWithMenuV1>(Items(), 0); }
    bool init(const Items& items, int zOrder) override;
    using MenuScrollView::init;

    /// Moves everything up so that the line at `top` becomes the top of the content. Set the content size first.
    void positionChildren(float top) { _shiftChildren({0, getContentSize().height - top}); }

    void onTouchCancelled(const engine::Touch* touch) override;
};

/// Pages with buttons on them.
class VexlorScrollViewWithMenu : public MenuScrollView<VexlorScrollView> {
public:
    static VexlorScrollViewWithMenu* create(engine::Size viewSize, const Items& items = {}, int zOrder = 0);
};

/// Pages that bring their own buttons: children of the container that are an `ObjectWithAltMenu`.
class VexlorScrollViewWithCardsWithMenus : public MenuScrollView<VexlorScrollView> {
protected:
    void _offerTouch(const engine::Touch& touch) override;
};

}
