/*
 * Walks the scene's node tree in drawing order and lists the texts and pictures it meets, and
 * beside them the opaque planes that may hide them. The world transform and the clip are handed
 * down the tree, and a node is described between the children behind it and those in front. Each
 * plane notes how many entries came before it, so the covered ones can be dropped once the walk is
 * done.
 */
#include "desktop/host/automation/ShownNodes.h"

#include <algorithm>

#include "engine/render/Label.h"
#include "engine/render/NineSlice.h"
#include "engine/render/OwnParts.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/TransitionCrossFade.h"

namespace desktop {
namespace {

using namespace engine;

const Texture* textureOf(const Node& node) {
    if (const auto* sprite = dynamic_cast<const Sprite*>(&node)) return sprite->getTexture();
    if (const auto* slices = dynamic_cast<const NineSlice*>(&node)) return slices->getTexture();
    return nullptr;
}

/// A plane of one colour that nothing shows through, such as the ground of a layer that opens over a screen.
struct Cover {
    size_t drawnBefore;  ///< the number of shown nodes drawn before it
    Rect area;
};

struct Collected {
    std::vector<ShownNode> shown;
    std::vector<Cover> covers;
};

// Without turn or skew a node's box is exactly its area. The box around a turned plane is larger
// than the plane, so it would hide too much.
bool isUpright(const Transform& transform) {
    return transform.b == 0 && transform.c == 0;
}

/// The texts and pictures that a node draws itself, each as if it were a node of its own.
void describeParts(Node& node, const ShowsOwnParts& owner, const Transform& toWorld, const Rect& clip,
                   Collected& result) {
    std::vector<ShowsOwnParts::Part> parts;
    owner.listOwnParts(parts);
    for (const ShowsOwnParts::Part& part : parts) {
        const Rect box = toWorld.apply(part.box);
        ShownNode shown{
            .node = &node, .text = std::string(part.text), .box = box, .visiblePart = box.intersection(clip)};
        if (part.picture) shown.picture = part.picture->getName();
        if (shown.visiblePart.isEmpty() || (shown.text.empty() && shown.picture.empty())) continue;
        result.shown.push_back(std::move(shown));
    }
}

void describe(Node& node, const Transform& toWorld, const Rect& box, const Rect& clip, Collected& result) {
    // Own parts enter the list before the node itself, and so count as drawn before it.
    if (const auto* owner = dynamic_cast<const ShowsOwnParts*>(&node))
        describeParts(node, *owner, toWorld, clip, result);
    ShownNode shown{.node = &node, .box = box, .visiblePart = box.intersection(clip)};
    if (shown.visiblePart.isEmpty() || node.getDisplayedOpacity() == 0) return;
    if (dynamic_cast<const LayerColor*>(&node) && node.getDisplayedOpacity() == 255 && isUpright(toWorld)) {
        // Notes the length of the list so far: a plane met after three entries can hide entries 0
        // to 2, but none that follow.
        result.covers.push_back({result.shown.size(), shown.visiblePart});
    }
    if (const auto* label = dynamic_cast<const Label*>(&node)) shown.text = label->getString();
    if (const Texture* texture = textureOf(node)) shown.picture = texture->getName();
    if (!shown.text.empty() || !shown.picture.empty()) result.shown.push_back(std::move(shown));
}

void collect(Node& node, const Transform& parentToWorld, Rect clip, Collected& result) {
    // Leaves out the whole subtree, not just this node.
    if (!node.isVisible()) return;
    const Transform toWorld = parentToWorld * node.getNodeToParentTransform();
    const Rect box = toWorld.apply(Rect({}, node.getContentSize()));
    // The clip is this call's own copy, so narrowing it affects the node and its children but not
    // its siblings.
    if (node.isClipsToBounds()) clip = clip.intersection(box);

    // The split below needs the children in z-order, and a change of order may still be pending.
    node.sortAllChildren();
    // The qualified call gets the base class's list even where a subclass has a getChildren of its
    // own.
    const Node::Children& children = node.Node::getChildren();
    auto child = children.begin();
    // Children with a negative z-order lie behind their parent: orders 1, -1 and 0 come out as -1,
    // the node, 0, 1.
    for (; child != children.end() && (*child)->getZOrder() < 0; ++child) collect(**child, toWorld, clip, result);
    describe(node, toWorld, box, clip, result);
    for (; child != children.end(); ++child) collect(**child, toWorld, clip, result);
}

bool holds(const Rect& outer, const Rect& inner) {
    return outer.minX() <= inner.minX() && outer.minY() <= inner.minY() && inner.maxX() <= outer.maxX() &&
           inner.maxY() <= outer.maxY();
}

/// What an opaque plane drawn later lies over whole cannot be seen.
std::vector<ShownNode> uncovered(Collected& collected) {
    std::vector<ShownNode> result;
    for (size_t index = 0; index < collected.shown.size(); ++index) {
        ShownNode& shown = collected.shown[index];
        // One plane must hold the visible part whole, shared edges included. Two planes that hide
        // half each leave the node in the list.
        const bool covered = std::ranges::any_of(collected.covers, [&](const Cover& cover) {
            return cover.drawnBefore > index && holds(cover.area, shown.visiblePart);
        });
        if (!covered) result.push_back(std::move(shown));
    }
    return result;
}

}

std::vector<ShownNode> listShownNodes() {
    const Director* director = Director::sharedInstance();
    Scene* scene = director->getRunningScene();
    // While one scene fades into another, just the incoming one is listed.
    if (const auto* fade = dynamic_cast<TransitionCrossFade*>(scene)) scene = fade->getIncomingScene();

    Collected collected;
    if (scene) collect(*scene, {}, Rect({}, director->getWinSize()), collected);
    return uncovered(collected);
}

}
