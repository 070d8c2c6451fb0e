#pragma once

#include "engine/input/HandlerList.h"
#include "engine/input/KeyHandler.h"

namespace engine {

/// Gives each key to every handler, in the order of registration.
class KeyDispatcher {
public:
    static KeyDispatcher* sharedInstance();

    void addHandler(KeyHandler* handler) { m_handlers.add(handler); }
    void removeHandler(const KeyHandler* handler) { m_handlers.remove(handler); }

    /// For the host. While text is being edited, Enter confirms it and Back ends the editing, and neither goes any
    /// further; Tab ends the editing and then moves the focus. While the scene changes no key goes to the handlers
    /// (`Director::isTakingInput`).
    void dispatch(Key key);

private:
    HandlerList<KeyHandler> m_handlers;
};

}
