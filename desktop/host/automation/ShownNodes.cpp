#include "desktop/host/automation/ShownNodes.h"

#include "engine/render/Label.h"
#include "engine/render/NineSlice.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionCrossFade.h"

namespace desktop {
namespace {

using namespace engine;

const Texture* textureOf(const Node& node) {
    if (const auto* sprite = dynamic_cast<const Sprite*>(&node)) return sprite->getTexture();
    if (const auto* slices = dynamic_cast<const NineSlice*>(&node)) return slices->getTexture();
    return nullptr;
}

void describe(Node& node, const Rect& box, const Rect& clip, std::vector<ShownNode>& result) {
    ShownNode shown{.node = &node, .box = box, .visiblePart = box.intersection(clip)};
    if (shown.visiblePart.isEmpty() || node.getDisplayedOpacity() == 0) return;
    if (const auto* label = dynamic_cast<const Label*>(&node)) shown.text = label->getString();
    if (const Texture* texture = textureOf(node)) shown.picture = texture->getName();
    if (!shown.text.empty() || !shown.picture.empty()) result.push_back(std::move(shown));
}

void collect(Node& node, const Transform& parentToWorld, Rect clip, std::vector<ShownNode>& result) {
    if (!node.isVisible()) return;
    const Transform toWorld = parentToWorld * node.getNodeToParentTransform();
    const Rect box = toWorld.apply(Rect({}, node.getContentSize()));
    if (node.isClipsToBounds()) clip = clip.intersection(box);

    node.sortAllChildren();
    const Node::Children& children = node.Node::getChildren();
    auto child = children.begin();
    for (; child != children.end() && (*child)->getZOrder() < 0; ++child) collect(**child, toWorld, clip, result);
    describe(node, box, clip, result);
    for (; child != children.end(); ++child) collect(**child, toWorld, clip, result);
}

}

std::vector<ShownNode> listShownNodes() {
    const Director* director = Director::sharedInstance();
    Scene* scene = director->getRunningScene();
    if (const auto* fade = dynamic_cast<TransitionCrossFade*>(scene)) scene = fade->getIncomingScene();

    std::vector<ShownNode> result;
    if (scene) collect(*scene, {}, Rect({}, director->getWinSize()), result);
    return result;
}

}
