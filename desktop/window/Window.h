#pragma once

#include <chrono>

#include "desktop/app/App.h"
#include "desktop/host/input/KeyboardInput.h"
#include "desktop/host/input/PointerInput.h"

namespace desktop {

/// Runs the app's frames in its window and feeds it the user's input.
class Window {
public:
    explicit Window(App& app);

    /// Returns, with the exit status, when the window is closed, the app ends, or a signal asks to quit.
    int run();

private:
    void _handle(const SDL_Event& event);
    void _handleWindowEvent(const SDL_WindowEvent& event);
    void _runFrame();
    void _awaitNextFrame();
    void _close();
    void _toggleFullScreen();
    void _setIcon();

    App& m_app;
    SdlView& m_view;
    PointerInput m_pointer;
    KeyboardInput m_keyboard;
    std::chrono::steady_clock::time_point m_nextFrame;
    bool m_bClosed = false;
};

/// From now on SIGINT, SIGTERM and SIGHUP make `Window::run` save and return.
void catchQuitSignals();

}
