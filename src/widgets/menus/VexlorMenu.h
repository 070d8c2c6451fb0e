#pragma once

// The app's menus. They differ from the engine's only in where a touch may begin on an item.

#include "engine/ui/Menu.h"

/// Splits the hit test of a beginning touch into two steps, for subclasses to widen or narrow.
class VexlorMenu : public engine::Menu {
public:
    static VexlorMenu* create(const Items& items = {}) { return engine::create<VexlorMenu>(items); }
    using Menu::init;
    bool init(const Items& items) { return initWithArray(items); }

    /// The first item that `wasTouched` decides: when it fails `additionalTouchCheck`, no later one is tried.
    engine::MenuItem* vexlorItemForTouch(const engine::Touch& touch) const;

protected:
    /// `local` is in the item's own space.
    virtual bool wasTouched(const engine::MenuItem& item, engine::Point local) const;
    virtual bool additionalTouchCheck(const engine::MenuItem&, engine::Point /*world*/) const { return true; }

    engine::MenuItem* itemForNewTouch(const engine::Touch& touch) override { return vexlorItemForTouch(touch); }
};

/// Hits each `VexlorMenuItem` in its touch rectangle, which is given in the menu's space.
class ExtendedTouchMenu : public VexlorMenu {
public:
    static ExtendedTouchMenu* create(const Items& items = {}) { return engine::create<ExtendedTouchMenu>(items); }

protected:
    bool wasTouched(const engine::MenuItem& item, engine::Point local) const override;
};

/// Hits each `VexlorMenuItem` in its touch rectangle, which is given in the item's own space.
class VexlorDropdownMenu : public VexlorMenu {
public:
    static VexlorDropdownMenu* create(const Items& items = {}) { return engine::create<VexlorDropdownMenu>(items); }

protected:
    engine::MenuItem* itemForNewTouch(const engine::Touch& touch) override;
    bool wasTouched(const engine::MenuItem& item, engine::Point local) const override;
};

/// Makes the small drop-down button of an actor card, tagged `tags::kCardMenu`, easier to hit.
class VexlorActorItemMenu : public VexlorMenu {
public:
    static VexlorActorItemMenu* create(const Items& items = {}) { return engine::create<VexlorActorItemMenu>(items); }

protected:
    bool wasTouched(const engine::MenuItem& item, engine::Point local) const override;
};

/// Holds sprite buttons whose user data is the card that they show. A card that is an
/// `appui::ObjectWithAdjustedRect` is hit only inside that rectangle.
class VexlorProjectMenu : public VexlorMenu {
public:
    static VexlorProjectMenu* create(const Items& items = {}) { return engine::create<VexlorProjectMenu>(items); }

    static bool isProjectCard(const engine::MenuItem* item);

protected:
    bool additionalTouchCheck(const engine::MenuItem& item, engine::Point world) const override;
};
