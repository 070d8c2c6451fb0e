#pragma once

#include <vector>

#include "engine/input/Wheel.h"
#include "engine/scene/Layer.h"
#include "engine/ui/VelocityTracker.h"

namespace engine {

class ScrollView;

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;

    /// Follows every setting of the offset at once, and every step of a drag, glide or animation.
    virtual void scrollViewDidScroll(ScrollView*) {}
    virtual void scrollViewDidZoom(ScrollView*) {}
};

enum class ScrollDirection { Horizontal = 0, Vertical = 1, Both = 2 };

/// A clipped window onto a larger container, which can be dragged, flung, pinched and turned with the wheel.
///
/// The content offset is the container's position. It runs from `minContainerOffset`, which shows the top and the right
/// end, up to (0, 0). The view does not swallow touches, and its touch handlers may be called by hand, in any order,
/// also while its own touches are off.
class ScrollView : public Layer, public WheelHandler {
public:
    static constexpr Size kDefaultViewSize{200, 200};

    /// Without a container the view makes one of its own size.
    static ScrollView* create(Size viewSize = kDefaultViewSize, Node* container = nullptr);
    bool init() override { return initWithViewSize(kDefaultViewSize); }
    bool initWithViewSize(Size viewSize, Node* container = nullptr);

    void setDelegate(ScrollViewDelegate* delegate) { m_pDelegate = delegate; }
    ScrollViewDelegate* getDelegate() const { return m_pDelegate; }

    // Contents

    /// Replaces all children.
    void setContainer(Node* container);
    Node* getContainer() const { return m_pContainer; }
    /// The child goes into the container, anchored at its lower left corner.
    void addChild(Node* child, int zOrder, int tag) override;
    using Layer::addChild;

    /// The size of the window. To code that knows only a `Node`, this is the view's content size.
    virtual void setViewSize(Size size) { Layer::setContentSize(size); }
    Size getViewSize() const { return Layer::getContentSize(); }
    /// The size of the container, not counting the zoom.
    void setContentSize(Size size) override;
    Size getContentSize() const { return m_pContainer->getContentSize(); }

    /// The window in world space.
    Rect getViewRect() const;
    /// The part of the container that shows, in the container's space.
    Rect getVisibleContentRect() const;
    /// For a child of the container.
    bool isNodeVisible(const Node* node) const { return getVisibleContentRect().intersects(node->getBoundingBox()); }

    // Scrolling

    /// Both by default.
    virtual void setDirection(ScrollDirection direction) { m_direction = direction; }
    ScrollDirection getDirection() const { return m_direction; }

    /// On by default: the content can be pulled past its ends and springs back. When off, every offset is clamped.
    void setBounceable(bool bounceable) { m_bBounceable = bounceable; }
    bool isBounceable() const { return m_bBounceable; }

    void setContentOffset(Point offset, bool animated = false);
    void setContentOffsetInDuration(Point offset, float seconds);
    Point getContentOffset() const { return m_pContainer->getPosition(); }
    Point minContainerOffset() const;
    Point maxContainerOffset() const { return {}; }
    /// The nearest offset within the limits. Content that is smaller than the view lies at its top left.
    Point clampOffset(Point offset) const;

    /// How long an animated move and the spring back take; 0.15 s by default.
    void setAnimationDuration(float seconds) { m_fAnimationSeconds = seconds; }

    /// With paging on, the content comes to rest on the nearest multiple of the page size.
    void setPagingEnabled(bool enabled) { m_bPaging = enabled; }
    bool isPagingEnabled() const { return m_bPaging; }
    void setPageSize(Size size) { m_pageSize = size; }
    Size getPageSize() const { return m_pageSize; }

    /// On by default, whether or not the view's own touches are. Switch it off where the user may not scroll.
    void setWheelEnabled(bool enabled) { m_bWheelEnabled = enabled; }

    // Zoom

    /// Zooms about the middle of the view, within the limits. Both limits are 1 by default.
    void setZoomScale(float scale);
    float getZoomScale() const { return m_pContainer->getScale(); }
    void setMinScale(float scale) { m_fMinScale = scale; }
    void setMaxScale(float scale) { m_fMaxScale = scale; }
    float getMinScale() const { return m_fMinScale; }
    float getMaxScale() const { return m_fMaxScale; }

    // Input

    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch* touch) override;
    /// Switching touches off forgets the fingers that are down.
    void setTouchEnabled(bool enabled) override;
    void registerWithTouchDispatcher() override;
    void onExit() override;

    size_t getTouchCount() const { return m_vFingers.size(); }
    /// Exactly one finger is down.
    bool isDragging() const { return m_vFingers.size() == 1; }
    /// The fingers that are down have started to scroll or to zoom.
    bool isTouchMoved() const { return m_bTouchMoved; }
    /// No finger is down, and the content neither glides nor springs back.
    bool isAtRest() const;

    Rect getWheelArea() const override { return getViewRect(); }
    bool onWheelScroll(Point distance) override;
    bool onWheelZoom(Point location, float factor) override;

protected:
    /// Asked in every frame of a glide, to end it before it has run out.
    virtual bool hasGlidedFarEnough() const { return false; }
    /// Where the content goes once it is let go and has glided out. The answer is clamped afterwards.
    virtual Point restingOffset();
    /// Where a turn of the wheel takes the content of a paged view; `pages` holds -1, 0 or 1 for each axis.
    virtual Point offsetAfterTurning(Point pages);

private:
    struct Finger {
        int id;
        Point location;  // in the world, when the content last followed it
    };

    Finger* _findFinger(const Touch& touch);
    void _drag(Finger& finger, Point location);
    void _pinch(Finger& finger, Point location);
    void _liftFingers(const Touch* touch, Point velocity);

    void _glide(float seconds);
    void _settle();
    void _stopAnimation();
    void _moveContainer(Point offset);
    void _zoomAbout(Point viewPoint, float scale);

    /// `moved` along the directions of scrolling, `fixed` along any other.
    Point _alongDirection(Point moved, Point fixed = {}) const;
    Point _nearestPage(Point offset) const;

    Ref<Node> m_pContainer;
    WeakRef<ScrollViewDelegate> m_pDelegate;
    ScrollDirection m_direction = ScrollDirection::Both;
    Size m_pageSize;
    float m_fAnimationSeconds = 0.15f;
    float m_fMinScale = 1;
    float m_fMaxScale = 1;
    bool m_bBounceable = true;
    bool m_bPaging = false;
    bool m_bWheelEnabled = true;

    std::vector<Finger> m_vFingers;
    VelocityTracker m_tracker;
    Point m_velocity;  // of the glide, in units a second
    bool m_bTouchMoved = false;
    bool m_bCaughtGliding = false;
    bool m_bSettling = false;
};

}
