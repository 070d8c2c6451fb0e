#pragma once

namespace engine {

enum class Key { Back, Menu, Tab, Enter };

/// Receives the keys that steer the app. Typed text goes through `TextInput` instead.
class KeyHandler {
public:
    virtual ~KeyHandler() = default;

    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
    virtual void keyTabClicked() {}
    virtual void keyEnterClicked() {}
};

}
