#pragma once

#include "engine/core/Geometry.h"

namespace engine {

/// How the design resolution is fitted into the frame.
enum class ResolutionPolicy {
    ExactFit,  ///< stretched
    NoBorder,  ///< cropped
    ShowAll,   ///< letterboxed
};

/// The surface that the app is drawn on, implemented by the host. It has a current OpenGL ES 2.0 context on the main
/// thread, with 8 stencil bits.
///
/// Frame coordinates are device pixels from the top left. View coordinates are design units from the top left, and
/// world coordinates design units from the bottom left.
class GLView {
public:
    /// The host's view: the last one made, for as long as it lives. Null before.
    static GLView* sharedInstance();

    GLView();
    GLView(const GLView&) = delete;
    GLView& operator=(const GLView&) = delete;
    virtual ~GLView();

    /// Shows the frame that was just drawn.
    virtual void swapBuffers() = 0;
    /// Whether the frame shown stays on display until the next is swapped in: then a frame that would show the same is
    /// neither drawn nor swapped. The host forgets the frame shown (`Renderer::forgetShownFrame`) whenever the system
    /// may have lost it.
    virtual bool keepsShownFrame() const { return false; }
    /// Device pixels to an inch.
    virtual float getDPI() const = 0;
    /// The director has ended: the app wants to quit.
    virtual void end() = 0;

    /// Call again whenever the surface is resized. The design resolution stays.
    void setFrameSize(Size pixels) { m_frameSize = pixels; }
    Size getFrameSize() const { return m_frameSize; }

    /// Until it is set, the design resolution is the frame size.
    void setDesignResolutionSize(Size size, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return m_designSize.isEmpty() ? m_frameSize : m_designSize; }

    /// Where the design area lies in the frame, in whole pixels.
    Rect getViewportRect() const;
    /// Device pixels to a design unit.
    float getScaleX() const;
    float getScaleY() const;

    Point frameToView(Point pixel) const;
    Point viewToFrame(Point view) const;

private:
    Size m_frameSize;
    Size m_designSize;
    ResolutionPolicy m_policy = ResolutionPolicy::ShowAll;
};

}
