#pragma once

// What menus and scrolling lists ask of the cards in them.

#include "engine/core/Geometry.h"

namespace engine {
class Menu;
}

/// A card, header or footer with buttons of its own. Their menu has its touches off: the list around it feeds it.
class ObjectWithMenu {
public:
    virtual ~ObjectWithMenu() = default;

    /// May be null.
    virtual engine::Menu* getMenu() = 0;
};

namespace appui {

/// The same for a page of a `VexlorScrollViewWithCardsWithMenus`.
class ObjectWithAltMenu {
public:
    virtual ~ObjectWithAltMenu() = default;

    virtual engine::Menu* getAltMenu() = 0;
};

/// A card of which only a part can be tapped.
class ObjectWithAdjustedRect {
public:
    virtual ~ObjectWithAdjustedRect() = default;

    virtual bool hasAdjustedRect() const = 0;
    /// In the space of the card's parent, as is `point` below.
    virtual engine::Rect adjustedRect() const = 0;

    bool takesTouchAt(engine::Point point) const { return !hasAdjustedRect() || adjustedRect().contains(point); }
};

/// An item of a `VexlorUpdateableMenu` that can take over a press from the item that it replaces.
class ObjectWithAnimationState {
public:
    virtual ~ObjectWithAnimationState() = default;

    /// Looks pressed at once.
    virtual void selectedWithAnimationState() = 0;
};

}
