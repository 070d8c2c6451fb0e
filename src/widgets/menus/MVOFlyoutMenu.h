#pragma once

// Small framed columns of menu items that unfold from a point and close at a tap outside.
// Make one, add it to a parent and call `present`.

#include "engine/ui/Menu.h"

class DialogMask;

class MVOFlyoutMenuBase : public engine::Node {
public:
    using Items = engine::Menu::Items;

    void present();
    /// Folds the menu up and removes it. No item can be chosen meanwhile.
    void dismiss();
    /// Has `dismiss` remove the menu at once.
    void disableDismissAnimation() { m_bAnimatesDismissal = false; }

    /// Of the frame, and of the items that are a `VexlorMenuItem` showing an `IconLabel`.
    void setOpacity(uint8_t opacity) override;
    bool hasOpacity() const override { return true; }

protected:
    /// Holds the laid-out `items`, moved by `inset`. `foldedScale` is the x and y scale from which it unfolds.
    void _build(const Items& items, engine::Point inset, engine::Point foldedScale);
    /// The frame has two halves, so that the pointer between them does not stretch.
    void _addFrameHalf(std::string_view file, const engine::Rect& area, engine::Point stretch);

private:
    void _onMaskClick();
    bool _lastClickOnDialog() const;

    DialogMask* m_pMask = nullptr;
    engine::Menu* m_pMenu = nullptr;
    std::vector<engine::Node*> m_vFrameHalves;
    engine::Point m_foldedScale;
    bool m_bAnimatesDismissal = true;
};

/// Unfolds to the left of its point.
class MVOFlyoutMenu : public MVOFlyoutMenuBase {
public:
    static MVOFlyoutMenu* create(const Items& items, engine::Point point) {
        return engine::create<MVOFlyoutMenu>(items, point);
    }
    using Node::init;
    bool init(const Items& items, engine::Point point);
};

/// Unfolds downwards from its point. Its items may include `MenuItemSeparator`s.
class MVOVertFlyoutMenu : public MVOFlyoutMenuBase {
public:
    static MVOVertFlyoutMenu* create(const Items& items, engine::Point point) {
        return engine::create<MVOVertFlyoutMenu>(items, point);
    }
    using Node::init;
    bool init(const Items& items, engine::Point point);
};
