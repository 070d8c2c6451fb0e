/*
 * Finds the node that should get the wheel by searching the running scene in reverse order of
 * drawing, and then offers the movement upwards from there until a handler accepts it. A shielding
 * node stops the search like a handler does, so what lies beneath it is not found, though handlers
 * among its own ancestors are still asked.
 */
#include "engine/input/Wheel.h"

#include <cmath>

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

constexpr float kUnitsPerNotch = 120;
constexpr float kZoomPerNotch = 1.1f;

bool shields(const Node& node, Point location) {
    const auto* handler = dynamic_cast<const TouchHandler*>(&node);
    return handler && handler->shieldsFromWheel() && TouchDispatcher::sharedInstance()->isModal(handler) &&
           node.getWorldBoundingBox().contains(location);
}

/// The last drawn of the wheel handlers and shields at `location`.
Node* topmostAt(Node& node, Point location) {
    if (!node.isVisible()) return nullptr;
    const auto* handler = dynamic_cast<const WheelHandler*>(&node);
    // Leaves out the whole subtree, since descendants get the wheel only inside this area.
    if (handler && !handler->getWheelArea().contains(location)) return nullptr;

    // The children must be in drawing order for the reverse walk to meet the topmost first.
    node.sortAllChildren();
    const Node::Children& children = node.Node::getChildren();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if (Node* found = topmostAt(**child, location)) return found;
    }
    return handler || shields(node, location) ? &node : nullptr;
}

/// Offers the wheel to the topmost handler, and then to those that enclose it.
template <class Offer>
bool offerAt(Point location, Offer offer) {
    Scene* scene = Director::sharedInstance()->getRunningScene();
    // The `Ref` keeps the node alive while its handler runs, as its parent is needed afterwards.
    for (Ref<Node> node = scene ? topmostAt(*scene, location) : nullptr; node; node = node->getParent()) {
        if (auto* handler = dynamic_cast<WheelHandler*>(node.get()); handler && offer(*handler)) return true;
    }
    return false;
}

}

bool dispatchWheelScroll(Point location, Point notches) {
    const auto scrollBy = [&](Point distance) {
        return offerAt(location, [&](WheelHandler& handler) { return handler.onWheelScroll(distance); });
    };
    // One notch away from the user gives (0, -120), which moves the content down. If nobody takes
    // that, (120, 0) is offered and the content moves right.
    const Point distance = -notches * kUnitsPerNotch;
    return scrollBy(distance) || (distance.x == 0 && scrollBy({-distance.y, 0}));
}

bool dispatchWheelZoom(Point location, float notches) {
    // Notches multiply: 2 give 1.21, -1 gives about 0.91, and 0 leaves the size alone.
    const float factor = std::pow(kZoomPerNotch, notches);
    return offerAt(location, [&](WheelHandler& handler) { return handler.onWheelZoom(location, factor); });
}

}
