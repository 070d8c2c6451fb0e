#pragma once

#include "engine/scene/Layer.h"
#include "engine/ui/MenuItem.h"

namespace engine {

/// Follows one finger over its items, shows the one under it pressed, and activates it when the finger lifts.
///
/// It starts at (0, 0), swallows the touches that it takes, and cascades its colour and opacity. Its touch handlers
/// may be called by hand, in any order, also while its own touches are off.
class Menu : public Layer {
public:
    using Items = std::vector<Ref<MenuItem>>;

    static constexpr int kDefaultTouchPriority = -128;

    static Menu* create(const Items& items = {});
    static Menu* createWithItem(MenuItem* item) { return create({item}); }

    bool init() override { return initWithArray({}); }
    /// Each item gets its index as its z order.
    bool initWithArray(const Items& items);

    void setEnabled(bool enabled) { m_bEnabled = enabled; }
    bool isEnabled() const { return m_bEnabled; }

    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch* touch) override;
    bool shieldsFromWheel() const override { return false; }

    /// Switching touches off, like leaving the scene, lets go of the pressed item.
    void setTouchEnabled(bool enabled) override;
    void onExit() override;

    /// The first visible, enabled item whose box holds the touch.
    MenuItem* itemForTouch(const Touch& touch) const;

protected:
    /// The item that a beginning touch presses. Later moves go by `itemForTouch`.
    virtual MenuItem* itemForNewTouch(const Touch& touch) { return itemForTouch(touch); }

    /// Null also when the item has been removed since it was pressed.
    MenuItem* getPressedItem() const;
    /// Makes `item` the one that the end of the touch activates, without telling it or the one before.
    void setPressedItem(MenuItem* item) { m_pPressed = item; }

private:
    void _press(MenuItem* item);

    Ref<MenuItem> m_pPressed;
    std::optional<int> m_trackedTouch;
    bool m_bEnabled = true;
};

}
