#pragma once

#include <memory>

#include "engine/scene/GLView.h"

struct SDL_Window;

namespace desktop {

/// The surface that the app is drawn on: a window, or one that needs no display.
class SdlView final : public engine::GLView {
public:
    enum class Kind { Window, Offscreen };

    /// Throws a `StartError` when there is no display or no OpenGL ES.
    SdlView(Kind kind, engine::Size size);
    ~SdlView() override;

    SDL_Window* getWindow() const;
    /// Device pixels to one of the window's units, in which SDL reports the mouse: 2 on a dense screen.
    float getPixelDensity() const;
    /// Takes the frame size from the window again.
    void resized();
    /// Replaces the GL context with a new one, as a phone may at any time.
    void recreateContext();

    bool hasEnded() const { return m_bEnded; }

    void swapBuffers() override;
    bool keepsShownFrame() const override { return true; }
    float getDPI() const override;
    void end() override { m_bEnded = true; }

private:
    struct Resources;

    void _createContext();

    std::unique_ptr<Resources> m_pResources;
    Kind m_kind;
    bool m_bEnded = false;
};

}
