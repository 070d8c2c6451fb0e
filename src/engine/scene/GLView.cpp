/*
 * Places the design area in the frame and converts points between the two. The scales and both
 * conversions work from getViewportRect on each call, so a new frame size or policy takes effect
 * at once, with nothing to refresh.
 */
#include "engine/scene/GLView.h"

#include "engine/scene/Director.h"

namespace engine {

namespace {

GLView* g_view = nullptr;

}

GLView* GLView::sharedInstance() {
    return g_view;
}

GLView::GLView() {
    g_view = this;
}

GLView::~GLView() {
    if (g_view == this) g_view = nullptr;
    Director* director = Director::sharedInstance();
    // The director holds a plain pointer, which would dangle once this view is gone. A newer view
    // that has taken its place is left alone.
    if (director->getOpenGLView() == this) director->setOpenGLView(nullptr);
}

void GLView::setDesignResolutionSize(Size size, ResolutionPolicy policy) {
    m_designSize = size;
    m_policy = policy;
}

Rect GLView::getViewportRect() const {
    const Size design = getDesignResolutionSize();
    if (m_policy == ResolutionPolicy::ExactFit || m_frameSize.isEmpty()) return {{}, m_frameSize};

    const float across = m_frameSize.width / design.width;
    const float up = m_frameSize.height / design.height;
    // A 400 by 300 design in a 1000 by 600 frame gives 2.5 and 2. ShowAll takes 2: 800 by 600,
    // with 100 pixels free on the left. NoBorder takes 2.5: 1000 by 750, starting 75 pixels above
    // the frame.
    const float scale = m_policy == ResolutionPolicy::ShowAll ? std::min(across, up) : std::max(across, up);
    const Size size(std::round(design.width * scale), std::round(design.height * scale));
    const Point margin = (m_frameSize - size).center();
    return {{std::floor(margin.x), std::floor(margin.y)}, size};
}

float GLView::getScaleX() const {
    return m_frameSize.isEmpty() ? 1 : getViewportRect().size.width / getDesignResolutionSize().width;
}

float GLView::getScaleY() const {
    return m_frameSize.isEmpty() ? 1 : getViewportRect().size.height / getDesignResolutionSize().height;
}

Point GLView::frameToView(Point pixel) const {
    const Point inViewport = pixel - getViewportRect().origin;
    return {inViewport.x / getScaleX(), inViewport.y / getScaleY()};
}

Point GLView::viewToFrame(Point view) const {
    return getViewportRect().origin + Point(view.x * getScaleX(), view.y * getScaleY());
}

}
