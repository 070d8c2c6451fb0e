/*
 * Moves a container node beneath a clipped window in answer to touches, the wheel and direct
 * calls. Scrolling ends in `_moveContainer`, which clamps when bouncing is off and tells the
 * delegate. When the last finger lifts from displaced content, a timer on the view runs `_glide`
 * until the speed is spent, and `_settle` then animates to the resting offset. That animation is a
 * separate, tagged action on the container, so the timer and the action are stopped separately.
 * The delegate can call back into the view, so flags are set with care around each move.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/input/TouchDispatcher.h"

namespace engine {

namespace {

constexpr std::string_view kGlideTimer = "glide";
constexpr int kAnimationTag = 0x5C2011;
constexpr size_t kMaxFingers = 2;

// Speeds are in units a second, while the shares kept are for one frame of 1/60 s. A glide counts
// as spent at 60 units a second, which is one unit a frame.
constexpr float kFramesPerSecond = 60;
constexpr float kSpeedKeptPerFrame = 0.95f;
constexpr float kSpeedKeptPastEnd = 0.5f;
constexpr float kRestingSpeed = 1 * kFramesPerSecond;
/// How far a glide may carry the content past its ends, as a share of the view.
constexpr float kOvershoot = 0.2f;

// The offsets between which content may rest, and how far a glide may pass either of them.
struct AxisLimits {
    float low;
    float high;
    float slack;
};

// Advances one axis by one frame, changing both `offset` and `speed`. With limits -300 to 0 and a
// slack of 40, content at -20 moving at 6000 for 1/60 s wants to reach 80, stops at 40 and loses
// its speed.
void glideAlongAxis(float& offset, float& speed, AxisLimits limits, float seconds) {
    // Content that was pulled beyond the slack goes no further, but does not jump back either.
    const float wanted = offset + speed * seconds;
    offset =
        std::clamp(wanted, std::min(offset, limits.low - limits.slack), std::max(offset, limits.high + limits.slack));

    const bool pastEnd = offset < limits.low || offset > limits.high;
    // The power makes the slowing independent of the frame rate: a frame of 1/30 s keeps 0.95
    // squared, about 0.90.
    const float kept = std::pow(pastEnd ? kSpeedKeptPastEnd : kSpeedKeptPerFrame, seconds * kFramesPerSecond);
    // `clamp` returns an unclamped value unchanged, so the exact comparison tells whether a bound
    // was hit.
    speed = offset == wanted ? speed * kept : 0;
}

// A step of 0 leaves the value alone, so an axis without a page size does not snap. With a step of
// 200, -250 becomes -200, and the halfway case -300 goes away from zero to -400.
float nearestMultiple(float value, float step) {
    return step > 0 ? std::round(value / step) * step : value;
}

float sign(float value) {
    return value == 0 ? 0 : std::copysign(1.f, value);
}

// The offset arithmetic takes a node's position to be its lower left corner.
void anchorAtCorner(Node& node) {
    node.setIgnoreAnchorPointForPosition(false);
    node.setAnchorPoint({});
}

}

ScrollView* ScrollView::create(Size viewSize, Node* container) {
    const auto view = makeRef<ScrollView>();
    return view->initWithViewSize(viewSize, container) ? autorelease(view) : nullptr;
}

bool ScrollView::initWithViewSize(Size viewSize, Node* container) {
    if (!Layer::init()) return false;
    if (!container) {
        container = Node::create();
        container->setContentSize(viewSize);
    }
    container->setPosition({});
    // The container must be in place before the calls below, because most getters use it without a
    // check.
    setContainer(container);
    setViewSize(viewSize);
    setClipsToBounds(true);
    setTouchMode(TouchMode::OneByOne);
    setTouchEnabled(true);
    return true;
}

void ScrollView::setContainer(Node* container) {
    if (!container) return;
    m_pContainer = container;
    // The spring back ran on the old container, so its last step cannot be relied on to clear
    // this.
    m_bSettling = false;
    Layer::removeAllChildrenWithCleanup(true);
    anchorAtCorner(*container);
    Layer::addChild(container, container->getZOrder(), container->getTag());
}

void ScrollView::addChild(Node* child, int zOrder, int tag) {
    if (!child) return;
    anchorAtCorner(*child);
    // Without this case the container would be added to itself.
    if (child == m_pContainer) {
        Layer::addChild(child, zOrder, tag);
    } else {
        m_pContainer->addChild(child, zOrder, tag);
    }
}

void ScrollView::setContentSize(Size size) {
    if (m_pContainer) m_pContainer->setContentSize(size);
}

Rect ScrollView::getViewRect() const {
    return getNodeToWorldTransform().apply(Rect({}, getViewSize()));
}

// With an offset of -50, a zoom of 2 and a view 200 wide, this spans 25 to 125 in the container.
Rect ScrollView::getVisibleContentRect() const {
    return m_pContainer->getNodeToParentTransform().inverted().apply(Rect({}, getViewSize()));
}

// An immediate move leaves a running glide timer alone, and the glide goes on from the new offset.
// An animated move ends the glide.
void ScrollView::setContentOffset(Point offset, bool animated) {
    if (animated) return setContentOffsetInDuration(offset, m_fAnimationSeconds);

    // Content that was springing back must not be left hanging past its end.
    const bool wasSettling = m_bSettling;
    // The delegate may drop the view during the move, and `_settle` still needs it.
    const Ref<ScrollView> self = this;
    _stopAnimation();
    _moveContainer(offset);
    if (wasSettling) _settle();
}

void ScrollView::setContentOffsetInDuration(Point offset, float seconds) {
    unschedule(kGlideTimer);
    _stopAnimation();
    const auto step = weakCall(this, [this, from = getContentOffset(), offset](float progress) {
        // Cleared before the move, so that a delegate asking `isAtRest` in the last step is not
        // told of a spring back. The last step also uses `offset` itself, free of rounding.
        if (progress == 1) m_bSettling = false;
        _moveContainer(progress == 1 ? offset : from + (offset - from) * progress);
    });
    m_pContainer->runAction(act::tagged(kAnimationTag, act::tween(seconds, 0, 1, step)));
}

// A view of 200 and content of 500 give -300, or -800 at a zoom of 2. Content of 120 gives +80,
// above the maximum of 0.
Point ScrollView::minContainerOffset() const {
    const Size view = getViewSize();
    const Size content = getContentSize();
    return {view.width - content.width * m_pContainer->getScaleX(),
            view.height - content.height * m_pContainer->getScaleY()};
}

Point ScrollView::clampOffset(Point offset) const {
    const Point min = minContainerOffset();
    // The order of min and max differs on purpose. For small content with a minimum of 80 on both
    // axes, x ends at 0, the left, and y at 80, the top.
    return {std::min(std::max(offset.x, min.x), 0.f), std::max(std::min(offset.y, 0.f), min.y)};
}

void ScrollView::setZoomScale(float scale) {
    _zoomAbout(getViewSize().center(), scale);
}

bool ScrollView::onTouchBegan(const Touch& touch) {
    if (_findFinger(touch)) _liftFingers(&touch, {});  // its end was never passed on
    // Once scrolling has begun no finger is added, so a pinch needs both down before either has
    // moved the content.
    if (m_vFingers.size() == kMaxFingers || m_bTouchMoved || !isVisibleInTree()) return false;
    if (!getViewRect().contains(touch.getLocation())) return false;

    m_vFingers.push_back({touch.getId(), touch.getLocation()});
    m_tracker.reset();
    // Remembered because the timer stops here: a mere tap on gliding content must still let it
    // settle. The `|=` keeps the flag when a second finger lands.
    m_bCaughtGliding |= isScheduled(kGlideTimer);
    unschedule(kGlideTimer);
    return true;
}

void ScrollView::onTouchMoved(const Touch& touch) {
    Finger* finger = _findFinger(touch);
    if (!finger || finger->location == touch.getLocation()) return;
    if (isDragging()) {
        _drag(*finger, touch.getLocation());
    } else {
        _pinch(*finger, touch.getLocation());
    }
}

void ScrollView::onTouchEnded(const Touch& touch) {
    if (_findFinger(touch)) _liftFingers(&touch, m_tracker.velocity());
}

void ScrollView::onTouchCancelled(const Touch* touch) {
    _liftFingers(touch, {});
}

void ScrollView::setTouchEnabled(bool enabled) {
    Layer::setTouchEnabled(enabled);
    if (!enabled) _liftFingers(nullptr, {});
}

void ScrollView::registerWithTouchDispatcher() {
    TouchDispatcher::sharedInstance()->addTargetedHandler(this, getTouchPriority(), false);
}

void ScrollView::onExit() {
    _liftFingers(nullptr, {});
    Layer::onExit();
}

// A plain animated move also counts as rest, since only `_settle` sets `m_bSettling`.
bool ScrollView::isAtRest() const {
    return m_vFingers.empty() && !m_bSettling && !isScheduled(kGlideTimer);
}

bool ScrollView::onWheelScroll(Point distance) {
    const Point min = minContainerOffset();
    // The difference of two converted points leaves out the view's position, which a distance must
    // not contain.
    const Point local = convertToNodeSpace(distance) - convertToNodeSpace({});
    const Point step = _alongDirection({min.x < 0 ? local.x : 0, min.y < 0 ? local.y : 0});
    if (!m_bWheelEnabled || step == Point()) return false;
    if (!m_vFingers.empty()) return true;

    const Point offset = getContentOffset();
    if (!m_bPaging) {
        unschedule(kGlideTimer);
        _stopAnimation();
        _moveContainer(_alongDirection(clampOffset(offset + step), offset));
    } else if (!m_pContainer->getActionByTag(kAnimationTag)) {  // a touch pad sends many steps for one stroke
        // Only the sign of the step counts. With pages 200 wide, a step of -3 from -200 leads to
        // -400.
        setContentOffset(_alongDirection(clampOffset(offsetAfterTurning({sign(step.x), sign(step.y)})), offset), true);
    }
    return true;
}

bool ScrollView::onWheelZoom(Point location, float factor) {
    if (!m_bWheelEnabled || m_fMinScale >= m_fMaxScale) return false;
    _stopAnimation();
    _zoomAbout(convertToNodeSpace(location), getZoomScale() * factor);
    // No finger will lift to start a spring back, so the offset is clamped at once.
    _moveContainer(clampOffset(getContentOffset()));
    return true;
}

Point ScrollView::restingOffset() {
    return m_bPaging ? _nearestPage(getContentOffset()) : getContentOffset();
}

Point ScrollView::offsetAfterTurning(Point pages) {
    return _nearestPage(getContentOffset()) + m_pageSize.at(pages);
}

// The pointer is good only until a finger is added or removed.
ScrollView::Finger* ScrollView::_findFinger(const Touch& touch) {
    const auto found = std::ranges::find(m_vFingers, touch.getId(), &Finger::id);
    return found == m_vFingers.end() ? nullptr : &*found;
}

void ScrollView::_drag(Finger& finger, Point location) {
    // The stored location stays put until the drag starts, so small moves add up to the threshold.
    if (!m_bTouchMoved && _alongDirection(location - finger.location).length() < Touch::dragThreshold()) return;

    // The move that passes the threshold only starts the drag, so that the content does not jump.
    const Point from = m_bTouchMoved ? finger.location : location;
    const Point step = _alongDirection(convertToNodeSpace(location) - convertToNodeSpace(from));
    // Written before the move, since the delegate may lift the fingers and leave `finger`
    // dangling.
    finger.location = location;
    m_bTouchMoved = true;
    m_tracker.addStep(step);
    _stopAnimation();
    _moveContainer(getContentOffset() + step);
}

void ScrollView::_pinch(Finger& finger, Point location) {
    const auto span = [this] { return m_vFingers[0].location.distance(m_vFingers[1].location); };
    const float before = span();
    // `finger` is an element of `m_vFingers`, so this changes what `span` returns. From 100 to 150
    // the zoom grows by half.
    finger.location = location;
    m_bTouchMoved = true;
    if (before == 0 || span() == 0) return;

    _stopAnimation();
    const Point middle = (m_vFingers[0].location + m_vFingers[1].location) / 2;
    _zoomAbout(convertToNodeSpace(middle), getZoomScale() * span() / before);
}

// Lifts all fingers for a null touch.
void ScrollView::_liftFingers(const Touch* touch, Point velocity) {
    const auto lifted = [&](const Finger& finger) { return !touch || finger.id == touch->getId(); };
    // Only the last finger to lift sets the content free.
    if (std::erase_if(m_vFingers, lifted) == 0 || !m_vFingers.empty()) return;

    const bool displaced = m_bTouchMoved || m_bCaughtGliding;
    m_bTouchMoved = m_bCaughtGliding = false;
    if (!displaced) return;
    m_velocity = velocity;
    // Runs even at zero speed, as after a cancelled touch: the first frame then finds the glide
    // spent and settles.
    schedule(kGlideTimer, [this](float seconds) { _glide(seconds); });
}

void ScrollView::_glide(float seconds) {
    Point offset = getContentOffset();
    // Clamping both limits makes them meet for content smaller than the view, so it is drawn to
    // its top left place.
    const Point low = clampOffset(minContainerOffset());
    const Point high = clampOffset(maxContainerOffset());
    const Size slack = getViewSize() * (m_bBounceable ? kOvershoot : 0);
    glideAlongAxis(offset.x, m_velocity.x, {low.x, high.x, slack.width}, seconds);
    glideAlongAxis(offset.y, m_velocity.y, {low.y, high.y, slack.height}, seconds);
    _moveContainer(offset);

    const bool ranOut = std::abs(m_velocity.x) <= kRestingSpeed && std::abs(m_velocity.y) <= kRestingSpeed;
    // The delegate may have ended the glide during the move, for instance with an animated offset,
    // which settling would override.
    if ((ranOut || hasGlidedFarEnough()) && isScheduled(kGlideTimer)) {
        unschedule(kGlideTimer);
        _settle();
    }
}

void ScrollView::_settle() {
    const Point rest = _alongDirection(clampOffset(restingOffset()), getContentOffset());
    if (rest == getContentOffset()) return;
    setContentOffset(rest, true);
    // Set last, because `setContentOffset` clears it through `_stopAnimation`.
    m_bSettling = true;
}

void ScrollView::_stopAnimation() {
    m_pContainer->stopActionByTag(kAnimationTag);
    m_bSettling = false;
}

void ScrollView::_moveContainer(Point offset) {
    m_pContainer->setPosition(m_bBounceable ? offset : clampOffset(offset));
    if (const auto delegate = m_pDelegate.lock()) delegate->scrollViewDidScroll(this);
}

void ScrollView::_zoomAbout(Point viewPoint, float scale) {
    const float before = getZoomScale();
    if (scale == before) return;
    const float after = std::max(m_fMinScale, std::min(scale, m_fMaxScale));
    if (!(after > 0)) return;

    const Ref<ScrollView> self = this;
    m_pContainer->setScale(after);
    // Keeps the content under `viewPoint` in place. At 100, with an offset of -50 and the zoom
    // going from 1 to 2, the offset becomes 100 - 150 * 2 = -200.
    if (after != before) m_pContainer->setPosition(viewPoint + (getContentOffset() - viewPoint) * (after / before));
    if (const auto delegate = m_pDelegate.lock()) delegate->scrollViewDidZoom(this);
    // Clamps the offset if bouncing is off, and reports a scroll after the zoom.
    _moveContainer(getContentOffset());
}

Point ScrollView::_alongDirection(Point moved, Point fixed) const {
    return {m_direction == ScrollDirection::Vertical ? fixed.x : moved.x,
            m_direction == ScrollDirection::Horizontal ? fixed.y : moved.y};
}

Point ScrollView::_nearestPage(Point offset) const {
    return {nearestMultiple(offset.x, m_pageSize.width), nearestMultiple(offset.y, m_pageSize.height)};
}

}
