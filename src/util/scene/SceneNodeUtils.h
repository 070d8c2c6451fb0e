#pragma once

#include <string>
#include <string_view>

#include "engine/core/Geometry.h"

namespace engine {
class Dictionary;
class NineSlice;
class Node;
class ScrollView;
class Touch;
}

namespace utils {

/// Small helpers for the nodes, touches and rectangles of screens.
class SceneNodeUtils {
public:
    /// A frame from a picture of `width` by `height` points, of which the middle point stretches.
    /// Null when the picture is missing.
    static engine::NineSlice* nineSliceSprite(std::string_view file, int width, int height);

    /// Whether the touch is less than `threshold` points from where it began, on both axes.
    static bool isTapEvent(const engine::Touch& touch, float threshold);
    static bool isDragEvent(const engine::Touch& touch, float threshold) { return !isTapEvent(touch, threshold); }

    static void expandToInclude(engine::Rect& rect, const engine::Rect& other) { rect = rect.united(other); }
    static void growRect(engine::Rect& rect, float amount) { rect = rect.inset(-amount, -amount); }
    /// Shared edges count as inside.
    static bool containsEq(const engine::Rect& outer, const engine::Rect& inner);

    /// The part of the content that is in view.
    static engine::Rect getViewRect(const engine::ScrollView* scrollView);

    /// Sets the priority of every layer in the tree. A dialog answers `getChildren` with the children of its body;
    /// without `useOwnChildren` the real children of `node` are taken.
    static void setCustomTouchPriorityRecursively(engine::Node* node, int priority, bool useOwnChildren = true);

    static void logRect(std::string_view label, const engine::Rect& rect);
    static void logPoint(std::string_view label, engine::Point point);
    static void logNode(std::string_view label, const engine::Node* node, int indent = 0);
    static std::string debugPrettyPrint(const engine::Dictionary& dictionary);
    static void debugLogDictionary(const engine::Dictionary& dictionary);
};

/// Negative sides become 0.
constexpr engine::Size VexlorSafeSizeMake(float width, float height) {
    return {std::max(0.F, width), std::max(0.F, height)};
}

/// A direct child with that tag, else the first found depth first, else null.
engine::Node* VexlorGetChildRecursively(const engine::Node* node, int tag);

/// The bounding box measured from the top of the window: its origin is the lower left corner, so its height is
/// negative.
engine::Rect VexlorGetBoundingBoxInIosWorld(const engine::Node* node);

}
