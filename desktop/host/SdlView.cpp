#include "desktop/host/SdlView.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <fmt/core.h>

#include "desktop/host/Handle.h"
#include "desktop/host/LeakChecking.h"
#include "desktop/host/StartError.h"

namespace desktop {
namespace {

/// A window stands in for a device, so it claims the density of one, whatever the monitor.
constexpr float kDeviceDpi = 160;
constexpr int kSmallestWidth = 320;
constexpr int kSmallestHeight = 180;

/// Keeps SDL's video part running.
struct Video {
    explicit Video(SdlView::Kind kind) {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
        SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
        // Left to itself, SDL would answer the lack of a display with a window that nobody can see.
        if (kind == SdlView::Kind::Window)
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland");
        else
            SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            throw StartError(fmt::format("There is no display to open a window on ({}).", SDL_GetError()));
    }
    Video(const Video&) = delete;
    ~Video() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

void askForGles2() {
    constexpr int kBits = 8;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    for (const auto size : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE, SDL_GL_STENCIL_SIZE})
        SDL_GL_SetAttribute(size, kBits);
}

[[noreturn]] void failForLackOfGl() {
    throw StartError(fmt::format("OpenGL ES 2.0 is not available ({}).", SDL_GetError()));
}

}

struct SdlView::Resources {
    explicit Resources(Kind kind) : video(kind) {}

    Video video;
    Handle<SDL_Window, SDL_DestroyWindow> window;
    Handle<void, SDL_GL_DeleteContext> context;
};

SdlView::SdlView(Kind kind, engine::Size size) : m_pResources(std::make_unique<Resources>(kind)), m_kind(kind) {
    askForGles2();
    m_pResources->window.reset(SDL_CreateWindow("Vexlor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                                static_cast<int>(size.width), static_cast<int>(size.height),
                                                SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!getWindow()) failForLackOfGl();
    if (kind == Kind::Window) SDL_SetWindowMinimumSize(getWindow(), kSmallestWidth, kSmallestHeight);
    _createContext();
    keepLibrariesLoaded();
    resized();
}

SdlView::~SdlView() = default;

SDL_Window* SdlView::getWindow() const {
    return m_pResources->window.get();
}

float SdlView::getPixelDensity() const {
    int width = 0;
    SDL_GetWindowSize(getWindow(), &width, nullptr);
    return width > 0 ? getFrameSize().width / static_cast<float>(width) : 1;
}

void SdlView::resized() {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(getWindow(), &width, &height);
    setFrameSize({width, height});
}

void SdlView::recreateContext() {
    m_pResources->context.reset();
    _createContext();
}

void SdlView::swapBuffers() {
    if (m_kind == Kind::Window) {
        SDL_GL_SwapWindow(getWindow());
        return;
    }
    // Nothing presents an offscreen frame, so hand it to the driver here as a swap would. A software driver otherwise
    // keeps the commands and stream buffers of every frame queued, over a hundred kilobytes each, until it runs out.
    glFlush();
}

float SdlView::getDPI() const {
    return kDeviceDpi * getPixelDensity();
}

void SdlView::_createContext() {
    m_pResources->context.reset(SDL_GL_CreateContext(getWindow()));
    if (!m_pResources->context) failForLackOfGl();
    if (m_kind == Kind::Window) SDL_GL_SetSwapInterval(1);
}

}
