/*
 * Puts a badge on a node or takes it off without keeping any state: the badge is found again by
 * its tag among the node's children. An update clears, creates and lays out in that order, so
 * repeating it does not pile up badges.
 */
#include "widgets/mixins/ObjectWithNewFeatureIcon.h"

#include "widgets/buttons/SystemButton.h"

using namespace engine;

namespace vxlrapp {

namespace {

constexpr int kBadgeDepth = 5;

Node* makeBadge(NewFeatureIconPosition position) {
    if (position == NewFeatureIconPosition::TopRightCorner) return makeSprite("controls/icon-new.png");
    return SystemButton::create(SystemButtonType::NewBadge, tr("TEXT_NEW_FEATURE"), fonts::kBold, dp(14));
}

}

void ObjectWithNewFeatureIcon::_showFeatureIcon(Node* node, bool show, NewFeatureIconPosition position) {
    if (show) {
        _updateAndLayoutFeatureIcon(node, position, kBadgeDepth);
    } else {
        _clearIcon(node);
    }
}

void ObjectWithNewFeatureIcon::_updateAndLayoutFeatureIcon(Node* node, NewFeatureIconPosition position, int zOrder) {
    _clearIcon(node);
    _createIcon(node, position, zOrder);
    _layoutFeatureIcon(node, node->getContentSize(), position);
}

void ObjectWithNewFeatureIcon::_createIcon(Node* node, NewFeatureIconPosition position, int zOrder) {
    // Does not look for an earlier badge, so a direct caller has to clear that first.
    node->addChild(makeBadge(position), zOrder, tags::kNewFeatureIcon);
}

void ObjectWithNewFeatureIcon::_layoutFeatureIcon(Node* node, Size size, NewFeatureIconPosition position) {
    Node* badge = node->getChildByTag(tags::kNewFeatureIcon);
    // Without a badge this does nothing, so a widget can call it on a resize whether or not it is
    // marked.
    if (!badge) return;
    if (position == NewFeatureIconPosition::TopRightCorner) {
        pin(badge, size, Anchor::TopRight);
    } else {
        // On a node of 100 by 40, with a dp of one point, the badge's left middle lands at (108,
        // 17).
        place(badge, Anchor::Left, size.at(Anchor::Right) + dpPoint(8, -3));
    }
}

void ObjectWithNewFeatureIcon::_clearIcon(Node* node) {
    node->removeChildByTag(tags::kNewFeatureIcon);
}

}
