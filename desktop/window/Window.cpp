/*
 * Drives the app from one loop that runs a frame, or a short sleep in the background, and then
 * empties the SDL event queue. An accepted close, the app's own end or a signal ends the loop.
 * Whichever it was, run then sends the app to the background and takes the exit status from
 * whether unsaved work remains.
 */
#include "desktop/window/Window.h"

#include <SDL.h>

#include <atomic>
#include <csignal>
#include <thread>

#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "platform/UnsavedWork.h"

namespace desktop {
namespace {

using engine::Director;
using SteadyClock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds kBackgroundNap{50};

// A signal handler may do little more than set a lock-free atomic, so it stops at that and run
// does the rest.
std::atomic<bool> g_bSignalled = false;

}

void catchQuitSignals() {
    struct sigaction action {};
    action.sa_handler = [](int) { g_bSignalled = true; };
    // SA_RESTART lets interrupted reads and writes go on instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

Window::Window(App& app) : m_app(app), m_view(app.getHost().getView()), m_pointer(m_view), m_keyboard(m_view) {
    _setIcon();
}

int Window::run() {
    while (!m_bClosed && !m_app.hasEnded() && !g_bSignalled) {
        if (m_app.isInBackground())
            std::this_thread::sleep_for(kBackgroundNap);
        else
            _runFrame();
        // Once a close is accepted, events still in the queue are left unhandled.
        for (SDL_Event event; !m_bClosed && SDL_PollEvent(&event);) _handle(event);
    }

    m_pointer.cancelAll();
    m_app.enterBackground();
    if (!platform::UnsavedWork::exists()) return EXIT_SUCCESS;
    engine::log("The open project could not be saved.");
    return EXIT_FAILURE;
}

void Window::_handle(const SDL_Event& event) {
    if (event.type == SDL_QUIT) return _close();
    if (event.type == SDL_WINDOWEVENT) return _handleWindowEvent(event.window);
    // Without the repeat check a held F11 would flip the window back and forth.
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat) return _toggleFullScreen();
    // Key releases still pass, so that a key pressed before the window was minimised can be seen
    // to come up.
    if (m_app.isInBackground() && event.type != SDL_KEYUP) return;
    m_pointer.handle(event);
    m_keyboard.handle(event);
}

void Window::_handleWindowEvent(const SDL_WindowEvent& event) {
    // Whatever covered the window, or the system's changes to it, may have left it showing other than the last frame.
    engine::Renderer::sharedInstance()->forgetShownFrame();
    switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED: m_view.resized(); break;
        case SDL_WINDOWEVENT_MINIMIZED:
            m_pointer.cancelAll();
            m_app.enterBackground();
            break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: m_app.enterForeground(); break;
        default: break;
    }
}

void Window::_runFrame() {
    Director* director = Director::sharedInstance();
    m_keyboard.sampleTilt();
    director->mainLoop();
    m_pointer.frameEnded(director->getDeltaTime());
    _awaitNextFrame();
}

/// Swapping may not wait for the display, and displays differ, but projects count on the app's own frame rate.
void Window::_awaitNextFrame() {
    const std::chrono::duration<double> interval(Director::sharedInstance()->getAnimationInterval());
    // The next frame is due one interval after the last due time, so oversleeping does not add up.
    // With 16 ms frames, one due at 100 that ends at 105 waits until 116; one that ends at 130
    // moves the due time to 130 instead of racing to catch up.
    m_nextFrame = std::max(m_nextFrame + std::chrono::round<SteadyClock::duration>(interval), SteadyClock::now());
    std::this_thread::sleep_until(m_nextFrame);
}

void Window::_close() {
    m_pointer.cancelAll();
    m_bClosed = m_app.close();
    if (m_bClosed) return;
    // The app declined to close, so the window comes forward where the user can see why it stays.
    if (SDL_GetWindowFlags(m_view.getWindow()) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(m_view.getWindow());
    SDL_RaiseWindow(m_view.getWindow());
}

void Window::_toggleFullScreen() {
    const bool isFull = SDL_GetWindowFlags(m_view.getWindow()) & SDL_WINDOW_FULLSCREEN;
    SDL_SetWindowFullscreen(m_view.getWindow(), isFull ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void Window::_setIcon() {
    const auto image = engine::Image::load("app-icon.png");
    if (!image) return;
    // The surface borrows the image's pixels, so the image must outlive it.
    const Handle<SDL_Surface, SDL_FreeSurface> icon(SDL_CreateRGBSurfaceWithFormatFrom(
        image->getPixels().data(), image->getWidth(), image->getHeight(), SDL_BITSPERPIXEL(SDL_PIXELFORMAT_RGBA32),
        image->getWidth() * engine::Image::kBytesPerPixel, SDL_PIXELFORMAT_RGBA32));
    SDL_SetWindowIcon(m_view.getWindow(), icon.get());
}

}
