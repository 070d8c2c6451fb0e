#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Callback.h"
#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

namespace engine {

class Action;

/// An element of the scene graph: it has a place in its parent, owns its children, and can run actions and timers.
///
/// Y points up and rotation is in clockwise degrees. Children may lie outside a node's size. Main thread only.
class Node : public Object {
public:
    using Children = std::vector<Ref<Node>>;

    static constexpr int kNoTag = -1;

    static Node* create() { return engine::create<Node>(); }
    ~Node() override;
    virtual bool init() { return true; }

    // Geometry

    /// Where the anchor lies in the parent.
    virtual void setPosition(Point position);
    Point getPosition() const { return m_position; }
    void setPositionX(float x) { setPosition({x, m_position.y}); }
    void setPositionY(float y) { setPosition({m_position.x, y}); }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }

    /// In fractions of the content size; it may lie outside 0 to 1. The node turns and scales around it.
    virtual void setAnchorPoint(Point anchor);
    Point getAnchorPoint() const { return m_anchor; }
    Point getAnchorPointInPoints() const { return m_contentSize.at(m_anchor); }

    /// When set, as for layers and scenes, the position is that of the lower left corner, whatever the anchor.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return m_bIgnoreAnchor; }

    virtual void setContentSize(Size size);
    Size getContentSize() const { return m_contentSize; }

    virtual void setScale(float scale);
    virtual void setScaleX(float scale);
    virtual void setScaleY(float scale);
    /// The x scale.
    float getScale() const { return m_fScaleX; }
    float getScaleX() const { return m_fScaleX; }
    float getScaleY() const { return m_fScaleY; }

    virtual void setRotation(float degrees);
    float getRotation() const { return m_fRotation; }

    /// The upright box around the scaled and turned content, in the parent's space.
    virtual Rect getBoundingBox() const;
    /// The same in world space.
    Rect getWorldBoundingBox() const;

    const Transform& getNodeToParentTransform() const;
    Transform getNodeToWorldTransform() const;
    Point convertToWorldSpace(Point local) const { return getNodeToWorldTransform().apply(local); }
    Point convertToNodeSpace(Point world) const { return getNodeToWorldTransform().inverted().apply(world); }

    // The tree

    /// Takes `child` from any other parent; null is ignored. Under a running node it gets `onEnter` and
    /// `onEnterTransitionDidFinish` at once. A class that overrides this also writes `using Node::addChild;`.
    virtual void addChild(Node* child, int zOrder, int tag);
    void addChild(Node* child, int zOrder);
    void addChild(Node* child);

    /// Clean-up stops the actions and timers of the child and all below it. The child dies here unless held elsewhere.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeFromParent(bool cleanup = true);

    /// Copy the list to change the tree while walking it. Drawing sorts it by z order.
    /// Drawing, entering, leaving and clean-up use the real list, whatever an override answers.
    virtual const Children& getChildren() const { return m_vChildren; }
    size_t getChildrenCount() const { return getChildren().size(); }
    /// Looks at direct children only.
    virtual Node* getChildByTag(int tag) const;
    /// Null also when the child is no `T`.
    template <class T>
    T* getChild(int tag) const {
        return dynamic_cast<T*>(getChildByTag(tag));
    }

    Node* getParent() const { return m_pParent; }
    /// Whether this is `ancestor` or lies below it.
    bool isWithin(const Node* ancestor) const;

    /// Children below 0 are drawn behind their parent. Among equals, the last added or reordered is on top.
    virtual void setZOrder(int zOrder);
    int getZOrder() const { return m_iZOrder; }
    void sortAllChildren();

    void setTag(int tag) { m_iTag = tag; }
    int getTag() const { return m_iTag; }

    /// Kept alive by the node.
    void setUserObject(Object* object);
    Object* getUserObject() const { return m_pAttached ? m_pAttached->userObject.get() : nullptr; }
    /// Only watched: null once it has died.
    void setUserData(Object* object);
    Object* getUserData() const { return m_pAttached ? m_pAttached->userData.get() : nullptr; }

    // Appearance

    virtual void setVisible(bool visible);
    bool isVisible() const { return m_bVisible; }
    /// Whether this node and all its ancestors are visible.
    bool isVisibleInTree() const;

    /// A tint; the alpha is ignored.
    virtual void setColor(Color color);
    virtual Color getColor() const { return m_color; }
    virtual void setOpacity(uint8_t opacity);
    virtual uint8_t getOpacity() const { return m_iOpacity; }
    /// Any node can be given an opacity; this tells whether it shows. False for mere containers that don't cascade.
    virtual bool hasOpacity() const { return m_bCascadeOpacity; }

    /// A cascading node multiplies its displayed value into that of its children, present and future.
    /// It reaches the grandchildren only through children that cascade too.
    virtual void setCascadeColorEnabled(bool enabled);
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return m_bCascadeColor; }
    bool isCascadeOpacityEnabled() const { return m_bCascadeOpacity; }

    /// The node's own value times the inherited one.
    Color getDisplayedColor() const { return m_displayedColor.withAlpha(255); }
    uint8_t getDisplayedOpacity() const { return m_displayedColor.a; }
    /// Inherits a value as if from a cascading parent.
    virtual void updateDisplayedColor(Color inherited);
    virtual void updateDisplayedOpacity(uint8_t inherited);

    /// Cuts the drawing of this node and all below it to the upright box around its content.
    void setClipsToBounds(bool clips);
    bool isClipsToBounds() const { return m_bClipsToBounds; }

    // Life cycle. Overrides call the base, which passes the call on to the children, hidden ones too.

    virtual void onEnter();
    /// Follows each `onEnter` once, with or without a transition.
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    /// Stops all actions and timers.
    virtual void cleanup();
    /// True from `onEnter` to `onExit`.
    bool isRunning() const { return m_bRunning; }

    // Actions and timers. On a node that is not running they wait until it enters.

    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActions();
    Action* getActionByTag(int tag) const;
    int numberOfRunningActions() const;

    /// Has `update` called every frame.
    void scheduleUpdate();
    virtual void unscheduleUpdate();
    virtual void update(float /*seconds*/) {}

    /// Calls back with the elapsed time every `interval` seconds, or every frame for 0. One timer for each `key`.
    void schedule(std::string_view key, Callback<float> callback, float interval = 0);
    void scheduleOnce(std::string_view key, Callback<float> callback, float delay);
    void unschedule(std::string_view key);
    bool isScheduled(std::string_view key) const;

    /// Called on leaving and entering. Resume by hand to let actions and timers run on a node in no scene.
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // Drawing

    /// Draws this node and its children, at once, into the current target; the node need not be in a scene.
    /// A parent leaves out a child of which nothing can be seen, so work for every frame belongs in `draw`.
    virtual void visit();

protected:
    /// Draws the node's own picture, in its own space and within `getDrawBounds`.
    virtual void drawSelf() {}
    /// The area that `drawSelf` may touch; nothing when it draws nothing. Call `invalidateBounds` when it changes
    /// other than with the content size.
    virtual std::optional<Rect> getDrawBounds() const { return std::nullopt; }
    void invalidateBounds();

    /// What `visit` does once in the node's own space: the children behind, `draw`, then the other children.
    virtual void visitContents();
    /// Visits all children, in z order: for an override of `visitContents` that draws on top of them.
    void visitChildren();

    /// The displayed colour and opacity as the renderer wants them: premultiplied.
    Color getVertexColor() const;

private:
    friend class Director;

    /// What a node and all below it can draw on.
    struct Bounds {
        enum class Kind : uint8_t { Nothing, Box, Everything };

        Rect box;
        Kind kind = Kind::Nothing;

        void add(const Bounds& other);
    };

    /// Override this to draw freely in the node's own space, and call `drawSelf` for the usual picture. An override
    /// runs in every frame in which the node is visible, wherever the node lies. It is private so that the base is
    /// reached only when there is no override, which is how a node learns that it may be culled.
    virtual void draw();

    void _transformChanged();
    void _invalidateBoundsInParent();
    const Bounds& _getBoundsInParent();
    void _refreshBounds();
    Bounds _measureBounds();
    void _visitChildren(size_t begin, size_t end);

    void _detach(const Children& leavers, bool cleanup);
    void _finishEntering();
    void _tellOfExit(void (Node::*handler)());
    void _inheritColor();
    void _inheritOpacity();

    /// What few nodes carry, apart, so that the many others are smaller.
    struct Attached {
        Ref<Object> userObject;
        WeakRef<Object> userData;
    };

    // The fields are grouped by the cache lines of a node that its walks read. The first line, with the object's own
    // header, holds the links of the tree, which every walk down it follows.
    Node* m_pParent = nullptr;
    Children m_vChildren;

    // What a parent reads of each child in every frame, and what entering and leaving a scene change, share the
    // second line.
    Bounds m_boundsInParent;
    bool m_bBoundsInParentStale = true;
    bool m_bVisible = true;
    bool m_bRunning = false;
    bool m_bEnterFinished = false;
    bool m_bHearingOfExit = false;
    bool m_bChildrenUnsorted = false;
    mutable bool m_bTransformStale = false;
    int m_iZOrder = 0;
    mutable Transform m_transform;

    Bounds m_bounds;
    bool m_bBoundsStale = true;
    bool m_bMayDrawAnywhere = true;
    bool m_bClipsToBounds = false;
    bool m_bIgnoreAnchor = false;
    Point m_position;
    Point m_anchor;
    Size m_contentSize;
    float m_fScaleX = 1;
    float m_fScaleY = 1;
    float m_fRotation = 0;

    Color m_color = kWhite;
    Color m_displayedColor = kWhite;  // its alpha is the displayed opacity
    uint8_t m_iOpacity = 255;
    bool m_bCascadeColor = false;
    bool m_bCascadeOpacity = false;

    int m_iTag = kNoTag;
    uint64_t m_iArrival = 0;
    std::unique_ptr<Attached> m_pAttached;
};

}
