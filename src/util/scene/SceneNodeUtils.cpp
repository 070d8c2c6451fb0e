/*
 * Builds frames, tests touches and rectangles, walks node trees and writes nodes and dictionaries
 * to the log. The functions keep no state of their own, so they can be called in any order. The
 * logging ones build on each other: a node is logged through the rectangle and point loggers, and
 * a dictionary is turned into text by probing each value against a list of box types. The tree
 * walks recurse through `getChildren`, parent before child.
 */
#include "util/scene/SceneNodeUtils.h"

#include "engine/core/Containers.h"
#include "engine/core/Log.h"
#include "engine/input/Touch.h"
#include "engine/render/NineSlice.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/ui/ScrollView.h"
#include "util/BlockValue.h"
#include "util/Dp.h"

namespace utils {

namespace {

using engine::Node;
using engine::Point;
using engine::Rect;

constexpr int kIndentStep = 4;

template <class Value>
bool describeBox(const engine::Object* object, std::string& text) {
    // A failed cast leaves `text` alone, so the caller's default survives.
    const auto* box = dynamic_cast<const engine::Box<Value>*>(object);
    if (box) text = runtime::BlockValue(box->getValue()).getString();
    return box != nullptr;
}

/// The text of a box of any of these types.
template <class... Values>
std::string describe(const engine::Object* object) {
    // The fold below stops at the first type that fits. An object that fits none, or a null one,
    // keeps this text, so nested containers are not expanded.
    std::string text = "<object>";
    (describeBox<Values>(object, text) || ...);
    return text;
}

}

engine::NineSlice* SceneNodeUtils::nineSliceSprite(std::string_view file, int width, int height) {
    // Integer division: a width of 25 gives 12.
    const Point middle(width / 2, height / 2);
    return engine::NineSlice::create(file, {Point(), dpSize(width, height)},
                                     {dpPoint(middle.x, middle.y), dpSize(1, 1)});
}

bool SceneNodeUtils::isTapEvent(const engine::Touch& touch, float threshold) {
    // Each axis is tested alone. With a limit of 10, a move of (9, 9) is still a tap though it is
    // longer than 10, and a move of (10, 0) is not.
    const Point moved = touch.getLocation() - touch.getStartLocation();
    return std::abs(moved.x) < dp(threshold) && std::abs(moved.y) < dp(threshold);
}

bool SceneNodeUtils::containsEq(const Rect& outer, const Rect& inner) {
    // Both rectangles are parallel to the axes, so two opposite corners decide for the whole.
    return outer.contains(inner.origin) && outer.contains({inner.maxX(), inner.maxY()});
}

Rect SceneNodeUtils::getViewRect(const engine::ScrollView* scrollView) {
    // The offset moves the content, so the view lies the opposite way: at offset (0, -200) it
    // begins at y = 200 of the content.
    return {-scrollView->getContentOffset(), scrollView->getViewSize()};
}

void SceneNodeUtils::setCustomTouchPriorityRecursively(Node* node, int priority, bool useOwnChildren) {
    if (!node) return;
    if (auto* layer = dynamic_cast<engine::Layer*>(node)) layer->setTouchPriority(priority);
    // The qualified call bypasses an override of `getChildren`. The flag is not handed down, so it
    // affects this node only and deeper levels use the default.
    for (Node* child : useOwnChildren ? node->getChildren() : node->Node::getChildren()) {
        setCustomTouchPriorityRecursively(child, priority);
    }
}

void SceneNodeUtils::logRect(std::string_view label, const Rect& rect) {
    engine::log("{} [{:f},{:f},{:f},{:f}]", label, rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
}

void SceneNodeUtils::logPoint(std::string_view label, Point point) {
    engine::log("{} [{:f},{:f}]", label, point.x, point.y);
}

void SceneNodeUtils::logNode(std::string_view label, const Node* node, int indent) {
    // The values stand one step deeper than the label: at indent 4 the label starts after 4 spaces
    // and the values after 8. `indent` must not be negative.
    const std::string margin(indent + kIndentStep, ' ');
    engine::log("{:{}}{}", "", indent, label);
    logRect(margin + "boundingBox=", node->getBoundingBox());
    logPoint(margin + "pos=", node->getPosition());
    logPoint(margin + "contentSize=", {node->getContentSize().width, node->getContentSize().height});
    engine::log("{}scale={:f}", margin, node->getScale());
}

std::string SceneNodeUtils::debugPrettyPrint(const engine::Dictionary& dictionary) {
    std::string text = "{\n";
    for (const auto& [key, object] : dictionary) {
        const std::string value = describe<std::string, int, float, double, bool, runtime::BlockValue>(object);
        text += fmt::format("{:{}}{}: {}\n", "", kIndentStep, key, value);
    }
    return text + '}';
}

void SceneNodeUtils::debugLogDictionary(const engine::Dictionary& dictionary) {
    engine::logLine(debugPrettyPrint(dictionary));
}

Node* VexlorGetChildRecursively(const Node* node, int tag) {
    // `node` must not be null, and its own tag is not tested. Direct children are asked at each
    // level before descending, but the whole subtree of the first child still comes before the
    // children of the second.
    if (Node* child = node->getChildByTag(tag)) return child;
    for (const Node* child : node->getChildren()) {
        if (Node* found = VexlorGetChildRecursively(child, tag)) return found;
    }
    return nullptr;
}

Rect VexlorGetBoundingBoxInIosWorld(const Node* node) {
    const auto fromTop = [parent = node->getParent()](Point corner) {
        // A bounding box is in the coordinates of the parent. Without a parent they are taken as
        // world coordinates already.
        const Point world = parent ? parent->convertToWorldSpace(corner) : corner;
        return Point(world.x, engine::Director::sharedInstance()->getWinSize().height - world.y);
    };
    const Rect box = node->getBoundingBox();
    const Point lowerLeft = fromTop(box.origin);
    const Point upperRight = fromTop({box.maxX(), box.maxY()});
    // In a window 320 high, a box from y = 100 to 150 gets the edges 220 and 170, hence the height
    // of -50.
    return Rect::fromEdges(lowerLeft.x, lowerLeft.y, upperRight.x, upperRight.y);
}

}
