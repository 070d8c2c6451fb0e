/*
 * Offers a key first to the text field being edited, by way of `TextInput`, and then, if it was
 * not used up there and the director takes input, to the registered handlers.
 */
#include "engine/input/KeyDispatcher.h"

#include "engine/core/Immortal.h"
#include "engine/input/TextInput.h"
#include "engine/scene/Director.h"

namespace engine {

KeyDispatcher* KeyDispatcher::sharedInstance() {
    return &immortal<KeyDispatcher>();
}

void KeyDispatcher::dispatch(Key key) {
    if (TextInput* input = TextInput::sharedInstance(); input->isActive()) {
        // Menu ends the editing just as Tab does, and both go on to the check below.
        input->perform(key == Key::Enter ? EditCommand::Confirm : EditCommand::Leave);
        if (key == Key::Enter || key == Key::Back) return;
    }
    if (!Director::sharedInstance()->isTakingInput()) return;
    m_handlers.forEach([key](KeyHandler& handler) {
        switch (key) {
            case Key::Back: handler.keyBackClicked(); break;
            case Key::Menu: handler.keyMenuClicked(); break;
            case Key::Tab: handler.keyTabClicked(); break;
            case Key::Enter: handler.keyEnterClicked(); break;
        }
    });
}

}
