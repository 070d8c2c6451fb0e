/*
 * Builds nodes with ready defaults, measures them by their bounding boxes, and lines them up or
 * scales them. The row and column functions move the nodes themselves and return only the size of
 * the line; makeRow, makeMenuRow and their column twins then wrap the nodes in a group or menu of
 * that size. Since a line starts at the origin, the positions stay right inside the wrapper.
 * Scaling works from the unscaled content size, so a new scale replaces the old one.
 */
#include "widgets/layout/Layout.h"

#include <limits>

#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"

using namespace engine;

namespace {

NodeList shownOf(NodeList nodes) {
    // The list is a copy, so the caller's own keeps its null and hidden nodes.
    std::erase_if(nodes, [](const Node* node) { return !node || !node->isVisible(); });
    return nodes;
}

/// Places a node by the lower left corner of its box. It keeps its anchor, so a button still zooms about its middle.
void moveCornerTo(Node* node, Point corner) {
    // Shifts by the distance from the present corner: at position 50 with a box that starts at 30,
    // a corner of 0 gives position 20.
    node->setPosition(node->getPosition() + corner - node->getBoundingBox().origin);
}

Node* groupOf(const NodeList& nodes, Size size) {
    Node* group = makeGroup(size);
    // Hidden nodes join as well, though the line gave them no room.
    for (Node* node : nodes) group->addChild(node);
    return group;
}

Menu* sizedMenu(const Menu::Items& items, Size size, int touchPriority) {
    Menu* menu = makeMenu(items, touchPriority);
    menu->setContentSize(size);
    return place(menu, Anchor::Center, {});
}

std::optional<float> fittingScale(const Node* node, Size box) {
    const Size size = node->getContentSize();
    // Keeps out a division by 0, and a box without any limit, which would leave the scale
    // infinite.
    if (size.isEmpty() || box == Size()) return std::nullopt;
    // A length of 0 sets no limit.
    float scale = std::numeric_limits<float>::infinity();
    // A 200 by 100 node gets min(0.5, 0.8) = 0.5 in a 100 by 80 box, and 0.8 in a 0 by 80 box.
    if (box.width != 0) scale = box.width / size.width;
    if (box.height != 0) scale = std::min(scale, box.height / size.height);
    return std::max(0.f, scale);
}

}

Size windowSize() {
    return Director::sharedInstance()->getWinSize();
}

Size sizeOf(const Node* node) {
    return node ? node->getBoundingBox().size : Size();
}

// Unlike sizeOf, this needs a node: null is dereferenced.
Point pointOf(const Node* node, Point anchor) {
    const Rect box = node->getBoundingBox();
    return box.origin + box.size.at(anchor);
}

Label* makeLabel(std::string_view text, float fontSize, const LabelOptions& options) {
    Label* label = Label::create(text, options.font, fontSize, {options.width, options.height}, options.align,
                                 options.verticalAlign);
    label->setColor(options.color);
    return label;
}

Sprite* makeSprite(std::string_view file, Color tint) {
    Sprite* sprite = Sprite::create(file);
    // An empty sprite stands in when the file gives none, so callers can use the result unchecked.
    if (!sprite) sprite = Sprite::create();
    sprite->setColor(tint);
    return sprite;
}

Sprite* makeBox(Size size, Color color) {
    Sprite* box = Sprite::create();
    box->setContentSize(size);
    box->setColor(color);
    box->setOpacity(color.a);
    return box;
}

NineSlice* makeFrame(std::string_view file, Size size) {
    // The middle is known only once the picture is there, so the insets follow in a second step.
    // They are rounded down to whole points: a picture of 41 by 31 points has its 1 by 1
    // stretching cell at 20, 15.
    NineSlice* frame = makeFrame(file, size, {});
    const Size points = frame->getOriginalSize() / dp(1);
    frame->setCapInsets({dpPoint(std::floor(points.width / 2), std::floor(points.height / 2)), dpSize(1, 1)});
    return frame;
}

NineSlice* makeFrame(std::string_view file, Size size, const Rect& stretch) {
    NineSlice* frame = NineSlice::create(file, {}, stretch);
    if (!frame) frame = create<NineSlice>();
    frame->setContentSize(size);
    return frame;
}

Node* makeGroup(Size size) {
    Node* group = Node::create();
    group->setContentSize(size);
    group->setAnchorPoint(Anchor::Center);
    group->setCascadeOpacityEnabled(true);
    return group;
}

Menu* makeMenu(const Menu::Items& items, int touchPriority) {
    Menu* menu = Menu::create(items);
    menu->setTouchPriority(touchPriority);
    return menu;
}

Menu* addMenu(Node* parent, const Menu::Items& items, int touchPriority, int zOrder) {
    Menu* menu = makeMenu(items, touchPriority);
    parent->addChild(menu, zOrder);
    return menu;
}

Size layOutRow(const NodeList& nodes, float gap, Point align) {
    const NodeList shown = shownOf(nodes);
    // std::ranges::max below must not be given an empty range.
    if (shown.empty()) return {};

    const float height = heightOf(std::ranges::max(shown, {}, heightOf));
    // Widths of 30 and 50 with a gap of 10 put the corners at 0 and 40; left ends at 100, and
    // taking off the last gap gives 90.
    float left = 0;
    for (Node* node : shown) {
        moveCornerTo(node, {left, (height - heightOf(node)) * align.y});
        left += widthOf(node) + gap;
    }
    return {left - gap, height};
}

Size layOutColumn(const NodeList& nodes, float gap, Point align) {
    NodeList shown = shownOf(nodes);
    if (shown.empty()) return {};

    // y grows upwards, so stacking begins with the last node. Heights of 20 and 30 with a gap of 5
    // put the second node at 0 and the first at 35, for 55 in all.
    std::ranges::reverse(shown);
    const float width = widthOf(std::ranges::max(shown, {}, widthOf));
    float bottom = 0;
    for (Node* node : shown) {
        moveCornerTo(node, {(width - widthOf(node)) * align.x, bottom});
        bottom += heightOf(node) + gap;
    }
    return {width, bottom - gap};
}

Node* makeRow(const NodeList& nodes, float gap, Point align) {
    return groupOf(nodes, layOutRow(nodes, gap, align));
}

Node* makeColumn(const NodeList& nodes, float gap, Point align) {
    return groupOf(nodes, layOutColumn(nodes, gap, align));
}

Menu* makeMenuRow(const Menu::Items& items, float gap, int touchPriority) {
    return sizedMenu(items, layOutRow({items.begin(), items.end()}, gap), touchPriority);
}

Menu* makeMenuColumn(const Menu::Items& items, float gap, int touchPriority) {
    return sizedMenu(items, layOutColumn({items.begin(), items.end()}, gap), touchPriority);
}

void scaleToFit(Node* node, Size box) {
    if (const auto scale = fittingScale(node, box)) node->setScale(*scale);
}

void shrinkToFit(Node* node, Size box) {
    // A node at scale 0.5 whose fitting scale is 0.8 stays at 0.5.
    if (const auto scale = fittingScale(node, box); scale && *scale < node->getScale()) node->setScale(*scale);
}

void scaleToCover(Node* node, Size box) {
    const Size size = node->getContentSize();
    // The larger ratio wins: a 200 by 100 node over a 100 by 80 box is scaled by 0.8 to 160 by 80,
    // and its width sticks out.
    if (!size.isEmpty()) node->setScale(std::max(box.width / size.width, box.height / size.height));
}

void spin(Node* node) {
    constexpr float kFullTurn = 360;
    // The turn is relative, so each repeat goes on from the angle that the last one reached.
    node->runAction(act::forever(act::rotateBy(1, kFullTurn)));
}
