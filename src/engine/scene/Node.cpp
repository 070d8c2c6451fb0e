/*
 * Keeps the tree of nodes, with their placement, colours, life cycle and drawing. Setters only
 * mark transforms and bounds as stale, and these are worked out when next read. Drawing goes down
 * the tree in z order and passes over subtrees whose bounds lie out of view. A parent holds its
 * children, while a child's m_pParent is a plain pointer that addChild, _detach and the destructor
 * keep in step. Handlers for entering and leaving may change the tree under way, so the walks hold
 * the children and check their state again before each call.
 */
#include "engine/scene/Node.h"

#include "engine/actions/ActionManager.h"
#include "engine/actions/Scheduler.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

// update runs as an ordinary timer under this key, so a node's other timers need different ones.
constexpr std::string_view kUpdateKey = "Node::update";

/// Counts additions and reorderings, to break ties in z order.
uint64_t g_arrivals = 0;

/// Calls `function` for each child that `parent` has now and still has when its turn comes.
template <class Function>
void forEachChild(const Node& parent, Function function) {
    const Node::Children& children = parent.Node::getChildren();
    if (children.empty()) return;
    // The children of all the walks under way, each walk's at the end, so that a walk down a tree of thousands of
    // nodes allocates nothing. They are held, since a function may remove or destroy any of them.
    static std::vector<Ref<Node>> held;
    const size_t start = held.size();
    held.insert(held.end(), children.begin(), children.end());
    const size_t end = held.size();
    const auto letGo = [start] {
        // One at a time: a child that dies here may take a walk of its own, which uses the end of the list too.
        while (held.size() > start) {
            // Taken out before the pop, so that a child whose last reference this is dies at the
            // end of the pass, when the list is in order again.
            const Ref<Node> last = std::move(held.back());
            held.pop_back();
        }
    };
    try {
        for (size_t i = start; i < end; ++i) {
            // A pointer of its own, not a reference into the list: a nested walk may grow the
            // vector and move its storage. The entry goes on holding the child.
            Node* child = held[i];
            if (child->getParent() == &parent) function(*child);
        }
    } catch (...) {
        // The list is static, so entries left behind by an exception would go on holding their
        // nodes.
        letGo();
        throw;
    }
    letGo();
}

/// Whether any of `area`, in the renderer's current space, can be seen.
bool isInView(const std::optional<Rect>& area) {
    const Renderer* renderer = Renderer::sharedInstance();
    return area && renderer->getTransform().apply(*area).intersects(renderer->getVisibleArea());
}

bool isFinite(const Rect& rect) {
    // Checking the far corner is enough, since an infinity or NaN in the origin or the size
    // carries over into their sum.
    return std::isfinite(rect.maxX()) && std::isfinite(rect.maxY());
}

}

Node::~Node() {
    // Children that someone else holds outlive this node, and their plain parent pointer would
    // dangle.
    for (const Ref<Node>& child : m_vChildren) child->m_pParent = nullptr;
}

// Geometry

void Node::setPosition(Point position) {
    // exchange stores the new value and returns the old one, so setting an equal value leaves the
    // caches as they are.
    if (std::exchange(m_position, position) != position) _transformChanged();
}

void Node::setAnchorPoint(Point anchor) {
    if (std::exchange(m_anchor, anchor) != anchor) _transformChanged();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    if (std::exchange(m_bIgnoreAnchor, ignore) != ignore) _transformChanged();
}

void Node::setContentSize(Size size) {
    if (std::exchange(m_contentSize, size) == size) return;
    // The anchor in points depends on the size, and so does the transform. What is drawn may
    // change too, so the node's own bounds go stale and not only their image in the parent.
    m_bTransformStale = true;
    invalidateBounds();
}

void Node::setScale(float scale) {
    Node::setScaleX(scale);
    Node::setScaleY(scale);
}

void Node::setScaleX(float scale) {
    if (std::exchange(m_fScaleX, scale) != scale) _transformChanged();
}

void Node::setScaleY(float scale) {
    if (std::exchange(m_fScaleY, scale) != scale) _transformChanged();
}

void Node::setRotation(float degrees) {
    if (std::exchange(m_fRotation, degrees) != degrees) _transformChanged();
}

void Node::_transformChanged() {
    // The node's own bounds are kept in its own space and stay good when it moves; only their
    // image in the parent has to be mapped anew.
    m_bTransformStale = true;
    _invalidateBoundsInParent();
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().apply(Rect({}, m_contentSize));
}

Rect Node::getWorldBoundingBox() const {
    return getNodeToWorldTransform().apply(Rect({}, m_contentSize));
}

const Transform& Node::getNodeToParentTransform() const {
    if (std::exchange(m_bTransformStale, false)) {
        m_transform = Transform::scaling(m_fScaleX, m_fScaleY);
        // The right factor acts first, so the node is scaled along its own axes and then rotated.
        if (m_fRotation != 0) m_transform = Transform::rotation(m_fRotation) * m_transform;

        const Point anchor = getAnchorPointInPoints();
        // Finds the translation that puts the anchor at the position, or at position plus anchor
        // when it is ignored. With size 100 by 50, anchor (0.5, 0.5), scale 2 and position (200,
        // 100), the anchor (50, 25) scales to (100, 50). The origin is then (100, 50), or (150,
        // 75) when ignored. This needs m_transform to have no translation yet.
        const Point origin = m_position + ((m_bIgnoreAnchor ? anchor : Point()) - m_transform.apply(anchor));
        m_transform.tx = origin.x;
        m_transform.ty = origin.y;
    }
    return m_transform;
}

Transform Node::getNodeToWorldTransform() const {
    // Multiplied anew on each call, as only the step from a node to its parent is cached.
    // Ancestors go on the left, so that the innermost transform acts first.
    Transform transform = getNodeToParentTransform();
    for (const Node* node = m_pParent; node; node = node->m_pParent)
        transform = node->getNodeToParentTransform() * transform;
    return transform;
}

// The tree

void Node::addChild(Node* child) {
    if (child) addChild(child, child->m_iZOrder, child->m_iTag);
}

void Node::addChild(Node* child, int zOrder) {
    if (child) addChild(child, zOrder, child->m_iTag);
}

void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child) return;
    // A child without children cannot be an ancestor of this node, which spares the usual new leaf
    // the walk up to the root.
    const bool makesCycle = child == this || (!child->m_vChildren.empty() && isWithin(child));
    if (!expect(!makesCycle)) return;

    // The old parent's list may have the last reference, which _detach gives up.
    const Ref<Node> held = child;
    // No cleanup here, so a node that moves to another parent keeps its actions and timers.
    if (child->m_pParent) child->m_pParent->_detach({held}, false);

    child->m_pParent = this;
    child->m_iTag = tag;
    child->m_iZOrder = zOrder;
    child->m_iArrival = ++g_arrivals;
    // The newcomer has the latest arrival number, so the list stays sorted unless the last child
    // has a higher z order: after 0 and 5, another 5 needs no sort but a 3 does.
    m_bChildrenUnsorted |= !m_vChildren.empty() && m_vChildren.back()->m_iZOrder > zOrder;
    m_vChildren.push_back(held);
    invalidateBounds();

    // Done before the child enters, so that its onEnter already finds the inherited colour and
    // opacity.
    if (m_bCascadeColor) child->_inheritColor();
    if (m_bCascadeOpacity) child->_inheritOpacity();
    if (m_bRunning && !child->m_bRunning) {
        child->onEnter();
        child->_finishEntering();
    }
}

void Node::removeChild(Node* child, bool cleanup) {
    if (child && child->m_pParent == this) _detach({child}, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // Passes a copy, since _detach and the handlers it calls change m_vChildren while the argument
    // is still being read.
    _detach(Children(m_vChildren), cleanup);
}

void Node::removeFromParent(bool cleanup) {
    if (m_pParent) m_pParent->removeChild(this, cleanup);
}

void Node::_detach(const Children& leavers, bool cleanup) {
    // They hear first, while they still have their parent. What they do in answer may move them, or destroy us.
    for (const Ref<Node>& child : leavers) {
        // A handler of an earlier child may have moved this one away.
        if (child->m_pParent != this) continue;
        // The order matters: onExit clears m_bRunning, after which _tellOfExit tells a node
        // nothing more.
        child->_tellOfExit(&Node::onExitTransitionDidStart);
        child->_tellOfExit(&Node::onExit);
        if (cleanup) child->cleanup();
    }

    bool anyLeft = false;
    for (const Ref<Node>& child : leavers) {
        if (child->m_pParent != this) continue;
        anyLeft = true;
        // Cleared before the inherit calls, which then find no parent and go back to the node's
        // own colour and opacity.
        child->m_pParent = nullptr;
        if (m_bCascadeColor) child->_inheritColor();
        if (m_bCascadeOpacity) child->_inheritOpacity();
    }
    // If a handler destroyed this node, its destructor cleared the children's parent pointers. No
    // child then matches above, and this return comes before any member is touched.
    if (!anyLeft) return;
    std::erase_if(m_vChildren, [this](const Ref<Node>& child) { return child->m_pParent != this; });
    invalidateBounds();
}

Node* Node::getChildByTag(int tag) const {
    // Among children with the same tag the first in the list wins, and sorting can change which
    // one that is.
    const auto found = std::ranges::find(m_vChildren, tag, [](const Ref<Node>& child) { return child->m_iTag; });
    return found == m_vChildren.end() ? nullptr : found->get();
}

void Node::setUserObject(Object* object) {
    // The side record is made when a value is first set; clearing one that was never set makes
    // none.
    if (!object && !m_pAttached) return;
    if (!m_pAttached) m_pAttached = std::make_unique<Attached>();
    m_pAttached->userObject = object;
}

void Node::setUserData(Object* object) {
    if (!object && !m_pAttached) return;
    if (!m_pAttached) m_pAttached = std::make_unique<Attached>();
    m_pAttached->userData = object;
}

bool Node::isWithin(const Node* ancestor) const {
    // Starts at the node itself, so a node counts as within itself.
    for (const Node* node = this; node; node = node->m_pParent) {
        if (node == ancestor) return true;
    }
    return false;
}

void Node::setZOrder(int zOrder) {
    m_iZOrder = zOrder;
    // Renewed even when the z order is the same, so the call brings the node in front of its
    // equals.
    m_iArrival = ++g_arrivals;
    if (m_pParent) m_pParent->m_bChildrenUnsorted = true;
}

void Node::sortAllChildren() {
    if (!std::exchange(m_bChildrenUnsorted, false)) return;
    // No two arrival numbers are equal, so the order is fully determined and the sort need not be
    // stable.
    std::ranges::sort(m_vChildren, {},
                      [](const Ref<Node>& child) { return std::pair(child->m_iZOrder, child->m_iArrival); });
}

// Appearance

void Node::setVisible(bool visible) {
    // A node's own bounds do not depend on its visibility, but its parent leaves hidden children
    // out of the sum.
    if (std::exchange(m_bVisible, visible) != visible && m_pParent) m_pParent->invalidateBounds();
}

bool Node::isVisibleInTree() const {
    for (const Node* node = this; node; node = node->m_pParent) {
        if (!node->m_bVisible) return false;
    }
    return true;
}

void Node::setColor(Color color) {
    m_color = color.withAlpha(255);
    _inheritColor();
}

void Node::setOpacity(uint8_t opacity) {
    m_iOpacity = opacity;
    _inheritOpacity();
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (std::exchange(m_bCascadeColor, enabled) == enabled) return;
    // The new setting is already stored, so the children now take either this node's colour or
    // plain white.
    for (const Ref<Node>& child : m_vChildren) child->_inheritColor();
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (std::exchange(m_bCascadeOpacity, enabled) == enabled) return;
    for (const Ref<Node>& child : m_vChildren) child->_inheritOpacity();
}

void Node::_inheritColor() {
    // White, like 255 for opacity, is the neutral factor: without a cascading parent a node shows
    // its own value.
    updateDisplayedColor(m_pParent && m_pParent->m_bCascadeColor ? m_pParent->getDisplayedColor() : kWhite);
}

void Node::_inheritOpacity() {
    updateDisplayedOpacity(m_pParent && m_pParent->m_bCascadeOpacity ? m_pParent->getDisplayedOpacity() : 255);
}

void Node::updateDisplayedColor(Color inherited) {
    // The alpha of m_displayedColor is the displayed opacity, which a change of colour must not
    // disturb.
    m_displayedColor = modulated(m_color, inherited).withAlpha(m_displayedColor.a);
    if (!m_bCascadeColor) return;
    for (const Ref<Node>& child : m_vChildren) child->_inheritColor();
}

void Node::updateDisplayedOpacity(uint8_t inherited) {
    m_displayedColor.a = multiplyLevels(m_iOpacity, inherited);
    if (!m_bCascadeOpacity) return;
    for (const Ref<Node>& child : m_vChildren) child->_inheritOpacity();
}

Color Node::getVertexColor() const {
    return premultiplied(m_displayedColor);
}

void Node::setClipsToBounds(bool clips) {
    if (std::exchange(m_bClipsToBounds, clips) != clips) invalidateBounds();
}

// Life cycle

void Node::onEnter() {
    // Set before the children enter, so that a child added by one of their handlers enters at once
    // through addChild.
    m_bRunning = true;
    m_bEnterFinished = false;
    forEachChild(*this, [&](Node& child) {
        // A handler may have made this node leave, or have taken a child out and added it again,
        // in which case it has already entered.
        if (m_bRunning && !child.m_bRunning) child.onEnter();
    });
    if (m_bRunning) resumeSchedulerAndActions();
}

void Node::_finishEntering() {
    // onEnter resets the flag, so the end of each entry is reported at most once, however often
    // this is called.
    if (m_bRunning && !std::exchange(m_bEnterFinished, true)) onEnterTransitionDidFinish();
}

void Node::onEnterTransitionDidFinish() {
    forEachChild(*this, [](Node& child) { child._finishEntering(); });
}

void Node::_tellOfExit(void (Node::*handler)()) {
    // A node that removes itself in answer is not told again.
    if (!m_bRunning || std::exchange(m_bHearingOfExit, true)) return;
    (this->*handler)();
    // One flag serves both exit handlers, so it must be clear again before the next one is due.
    m_bHearingOfExit = false;
}

void Node::onExitTransitionDidStart() {
    forEachChild(*this, [](Node& child) { child._tellOfExit(&Node::onExitTransitionDidStart); });
}

void Node::onExit() {
    pauseSchedulerAndActions();
    // Cleared before the children hear, so that a child added by one of their handlers does not
    // enter a node that is leaving.
    m_bRunning = false;
    forEachChild(*this, [](Node& child) { child._tellOfExit(&Node::onExit); });
}

// Where onExit only pauses actions and timers, this drops them, for the whole subtree and whether
// or not it is running.
void Node::cleanup() {
    stopAllActions();
    Scheduler::sharedInstance()->unscheduleAllForTarget(this);
    forEachChild(*this, [](Node& child) { child.cleanup(); });
}

// Actions and timers

Action* Node::runAction(Action* action) {
    // On a node that is not running the action starts out paused, as timers do, until onEnter
    // resumes both.
    if (action) ActionManager::sharedInstance()->addAction(action, this, !m_bRunning);
    return action;
}

void Node::stopAction(Action* action) {
    if (action) ActionManager::sharedInstance()->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    ActionManager::sharedInstance()->removeActionByTag(tag, this);
}

void Node::stopAllActions() {
    ActionManager::sharedInstance()->removeAllActionsFromTarget(this);
}

Action* Node::getActionByTag(int tag) const {
    return ActionManager::sharedInstance()->getActionByTag(tag, this);
}

int Node::numberOfRunningActions() const {
    return ActionManager::sharedInstance()->numberOfRunningActionsInTarget(this);
}

void Node::scheduleUpdate() {
    schedule(kUpdateKey, [this](float seconds) { update(seconds); });
}

void Node::unscheduleUpdate() {
    unschedule(kUpdateKey);
}

void Node::schedule(std::string_view key, Callback<float> callback, float interval) {
    Scheduler::sharedInstance()->schedule(this, key, std::move(callback), interval, !m_bRunning);
}

void Node::scheduleOnce(std::string_view key, Callback<float> callback, float delay) {
    Scheduler::sharedInstance()->scheduleOnce(this, key, std::move(callback), delay, !m_bRunning);
}

void Node::unschedule(std::string_view key) {
    Scheduler::sharedInstance()->unschedule(this, key);
}

bool Node::isScheduled(std::string_view key) const {
    return Scheduler::sharedInstance()->isScheduled(this, key);
}

void Node::pauseSchedulerAndActions() {
    Scheduler::sharedInstance()->pauseTarget(this);
    ActionManager::sharedInstance()->pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    Scheduler::sharedInstance()->resumeTarget(this);
    ActionManager::sharedInstance()->resumeTarget(this);
}

// Drawing

void Node::visit() {
    if (!m_bVisible) return;
    const TransformScope space(getNodeToParentTransform());
    std::optional<ScissorScope> clip;
    // The box is in the node's own space, so the transform has to be in place first. Leaving the
    // function undoes the two in reverse order.
    if (m_bClipsToBounds) clip.emplace(Rect({}, m_contentSize));
    visitContents();
}

void Node::visitContents() {
    sortAllChildren();
    const auto isBehind = [](const Ref<Node>& child) { return child->m_iZOrder < 0; };
    // The list is sorted, so the children with negative z order come first: -2, -1, 0 and 3 give
    // 2, and the node draws itself between the second child and the third.
    const size_t behind = std::ranges::partition_point(m_vChildren, isBehind) - m_vChildren.begin();
    _visitChildren(0, behind);
    draw();
    _visitChildren(behind, m_vChildren.size());
}

void Node::visitChildren() {
    sortAllChildren();
    _visitChildren(0, m_vChildren.size());
}

void Node::draw() {
    // While the flag is set the bounds count as Everything, so the parent visits the node wherever
    // it lies. The first time through here clears it, and from then on getDrawBounds decides.
    const bool isFirst = std::exchange(m_bMayDrawAnywhere, false);
    if (isFirst) invalidateBounds();
    // A leaf whose bounds were known has just passed its parent's test.
    if ((!isFirst && m_vChildren.empty()) || isInView(getDrawBounds())) drawSelf();
}

void Node::_visitChildren(size_t begin, size_t end) {
    // Spares a node with nothing to visit the inversion below.
    if (begin >= end) return;
    const Renderer* renderer = Renderer::sharedInstance();
    // Brings the visible area into this node's space, where the children's bounds are kept, so
    // that each child costs only a comparison of boxes.
    const Rect window = renderer->getTransform().inverted().apply(renderer->getVisibleArea());

    // By index, since a child's drawing may add and remove children.
    for (size_t i = begin; i < end && i < m_vChildren.size(); ++i) {
        Node& child = *m_vChildren[i];
        if (!child.m_bVisible) continue;
        const Bounds& bounds = child._getBoundsInParent();
        // A child of neither kind has nothing to draw in its whole subtree and is passed over.
        if (bounds.kind == Bounds::Kind::Everything ||
            (bounds.kind == Bounds::Kind::Box && bounds.box.intersects(window)))
            Ref(&child)->visit();
    }
}

// Bounds. Those of a visible node are never stale unless those of its parent are, so invalidating can stop early.

void Node::Bounds::add(const Bounds& other) {
    // Two boxes grow into one around both; otherwise the wider kind wins, which relies on the
    // enumerators standing in order of reach.
    if (kind == Kind::Box && other.kind == Kind::Box) {
        box = box.united(other.box);
    } else if (other.kind > kind) {
        *this = other;
    }
}

void Node::invalidateBounds() {
    m_bBoundsStale = true;
    _invalidateBoundsInParent();
}

void Node::_invalidateBoundsInParent() {
    m_bBoundsInParentStale = true;
    // When a hundred siblings move in one frame, the first marks the path to the root and the
    // others stop at their parent.
    for (Node* node = m_pParent; node && !node->m_bBoundsStale; node = node->m_pParent)
        node->m_bBoundsStale = node->m_bBoundsInParentStale = true;
}

const Node::Bounds& Node::_getBoundsInParent() {
    // This flag is enough to ask, since whatever marks the node's own bounds as stale marks it
    // too.
    if (m_bBoundsInParentStale) _refreshBounds();
    return m_boundsInParent;
}

void Node::_refreshBounds() {
    if (m_bBoundsStale) m_bounds = _measureBounds();
    // After a mere move only this mapping is redone, and the children are not measured again.
    m_boundsInParent = {getNodeToParentTransform().apply(m_bounds.box), m_bounds.kind};
    // One node gone astray must not spoil the box that it shares with its siblings.
    if (m_bounds.kind == Bounds::Kind::Box && !isFinite(m_boundsInParent.box))
        m_boundsInParent.kind = Bounds::Kind::Everything;
    m_bBoundsStale = m_bBoundsInParentStale = false;
}

Node::Bounds Node::_measureBounds() {
    Bounds bounds;
    if (m_bMayDrawAnywhere) {
        bounds.kind = Bounds::Kind::Everything;
    } else if (const std::optional<Rect> own = getDrawBounds()) {
        bounds = {Transform().apply(*own), Bounds::Kind::Box};  // mapping rights a negative size
    }
    for (const Ref<Node>& child : m_vChildren) {
        // Asked even when the kind is already Everything, because the call also refreshes the
        // child. A visible child left stale under a fresh parent would stop later invalidations
        // before they reached that parent.
        if (child->m_bVisible) bounds.add(child->_getBoundsInParent());
    }
    // Only the box is cut. The kind stays, so a clipping node with an Everything child is still
    // visited wherever it lies.
    if (m_bClipsToBounds) bounds.box = bounds.box.intersection({{}, m_contentSize});
    return bounds;
}

}
