#pragma once

// What every screen is laid out with; see docs/screens.md. Lengths are design units: write them with `dp`.
// Like `dp`, these are in the global namespace.

#include <string_view>
#include <vector>

#include "data/i18n/VexlorI18N.h"
#include "engine/render/Label.h"
#include "engine/render/NineSlice.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Menu.h"
#include "util/Dp.h"
#include "widgets/layout/Style.h"

/// The points of a box, as fractions of its size: for `place`, `setAnchorPoint` and `Size::at`.
namespace Anchor {

inline constexpr engine::Point TopLeft{0, 1};
inline constexpr engine::Point Top{0.5, 1};
inline constexpr engine::Point TopRight{1, 1};
inline constexpr engine::Point Left{0, 0.5};
inline constexpr engine::Point Center{0.5, 0.5};
inline constexpr engine::Point Right{1, 0.5};
inline constexpr engine::Point BottomLeft{0, 0};
inline constexpr engine::Point Bottom{0.5, 0};
inline constexpr engine::Point BottomRight{1, 0};

}

// Measuring

engine::Size windowSize();

/// The size that a node takes in its parent, scale included; 0 for null.
engine::Size sizeOf(const engine::Node* node);
inline float widthOf(const engine::Node* node) {
    return sizeOf(node).width;
}
inline float heightOf(const engine::Node* node) {
    return sizeOf(node).height;
}

/// A point of a node's box, in its parent: `pointOf(title, Anchor::Bottom)`.
engine::Point pointOf(const engine::Node* node, engine::Point anchor);

// Making. None of these gives null: a missing picture is reported, and shows nothing.

/// The text of `key` in the current language, with `args` filled in.
template <class... Args>
std::string tr(std::string_view key, const Args&... args) {
    if constexpr (sizeof...(args) == 0) {
        return VexlorI18N::get(key);
    } else {
        return VexlorI18N::format(key, args...);
    }
}

/// What a label may have besides a text and a size: `{.color = colors::kSun, .width = dp(300)}`.
struct LabelOptions {
    engine::Color color = colors::kWhite;
    std::string_view font = fonts::kBold;
    float width = 0;   ///< lines wrap here; 0 for no wrapping
    float height = 0;  ///< 0 for as high as the text needs
    engine::TextAlignment align = engine::TextAlignment::Center;
    engine::VerticalTextAlignment verticalAlign = engine::VerticalTextAlignment::Top;
};

engine::Label* makeLabel(std::string_view text, float fontSize, const LabelOptions& options = {});
engine::Sprite* makeSprite(std::string_view file, engine::Color tint = colors::kWhite);
/// A plain rectangle. The colour's alpha becomes its opacity.
engine::Sprite* makeBox(engine::Size size, engine::Color color);
/// A nine-slice of `size` that stretches at the middle point of its picture.
engine::NineSlice* makeFrame(std::string_view file, engine::Size size);
/// The same for a picture that stretches elsewhere: `stretch` is measured from its top left.
engine::NineSlice* makeFrame(std::string_view file, engine::Size size, const engine::Rect& stretch);
/// An empty node of `size`, to hold others. Its opacity cascades.
engine::Node* makeGroup(engine::Size size = {});
/// A menu at the origin, so that its items are placed as if they were children of its parent.
engine::Menu* makeMenu(const engine::Menu::Items& items = {}, int touchPriority = priority::kMenu);
/// The same, added to `parent`.
engine::Menu* addMenu(engine::Node* parent, const engine::Menu::Items& items = {}, int touchPriority = priority::kMenu,
                      int zOrder = depth::kContent);

// Placing. Each gives its node back.

/// Puts the `anchor` of `node` at `position`. Layers and menus too.
template <class T>
T* place(T* node, engine::Point anchor, engine::Point position) {
    node->setIgnoreAnchorPointForPosition(false);
    node->setAnchorPoint(anchor);
    node->setPosition(position);
    return node;
}

/// `place`, and add to `parent`.
template <class T>
T* addAt(engine::Node* parent, T* node, engine::Point anchor, engine::Point position, int zOrder = depth::kContent) {
    parent->addChild(place(node, anchor, position), zOrder);
    return node;
}

/// Puts `node` against that side or corner of an area, `inset` inwards from it. On a centred axis `inset` is an offset.
template <class T>
T* pin(T* node, engine::Size area, engine::Point anchor, engine::Point inset = {}) {
    const engine::Point inwards{anchor.x == 1 ? -inset.x : inset.x, anchor.y == 1 ? -inset.y : inset.y};
    return place(node, anchor, area.at(anchor) + inwards);
}

/// `pin` within `parent`, and add to it.
template <class T>
T* addPinned(engine::Node* parent, T* node, engine::Point anchor = Anchor::Center, engine::Point inset = {},
             int zOrder = depth::kContent) {
    parent->addChild(pin(node, parent->getContentSize(), anchor, inset), zOrder);
    return node;
}

/// Puts `node` outside that side of `sibling`, `gap` away: `placeBeside(text, title, Anchor::Bottom, dp(8))`.
template <class T>
T* placeBeside(T* node, const engine::Node* sibling, engine::Point side, float gap = 0) {
    return place(node, Anchor::TopRight - side, pointOf(sibling, side) + (side - Anchor::Center) * (2 * gap));
}

// Rows and columns. Null and hidden nodes take no room. `align` says where the smaller ones go, across the line.

using NodeList = std::vector<engine::Node*>;

/// Lines `nodes` up from left to right, or from the top down, in a box at the origin, and answers its size.
engine::Size layOutRow(const NodeList& nodes, float gap, engine::Point align = Anchor::Center);
engine::Size layOutColumn(const NodeList& nodes, float gap, engine::Point align = Anchor::Center);

/// A group that holds the lined-up nodes and is just as large, to be placed as one.
engine::Node* makeRow(const NodeList& nodes, float gap, engine::Point align = Anchor::Center);
engine::Node* makeColumn(const NodeList& nodes, float gap, engine::Point align = Anchor::Center);
/// The same as a menu.
engine::Menu* makeMenuRow(const engine::Menu::Items& items, float gap, int touchPriority = priority::kMenu);
engine::Menu* makeMenuColumn(const engine::Menu::Items& items, float gap, int touchPriority = priority::kMenu);

// Scaling. A side of `box` that is 0 sets no limit; a node without a size keeps its scale.

/// As large as fits into `box`.
void scaleToFit(engine::Node* node, engine::Size box);
/// The same, but never larger than it is.
void shrinkToFit(engine::Node* node, engine::Size box);
/// As small as covers `box`.
void scaleToCover(engine::Node* node, engine::Size box);

/// Turns `node` once a second until its actions are stopped.
void spin(engine::Node* node);

/// The nearest ancestor of `node` that is a `T`, or null.
template <class T>
T* findAncestor(const engine::Node* node) {
    for (engine::Node* above = node->getParent(); above; above = above->getParent()) {
        if (auto* found = dynamic_cast<T*>(above)) return found;
    }
    return nullptr;
}
