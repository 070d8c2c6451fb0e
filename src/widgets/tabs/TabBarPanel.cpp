/*
 * Gives a tab's page its size, logs a view each time the page enters the scene, and passes its
 * prompts on to the `VexlorLayer` above it.
 */
#include "widgets/tabs/TabBarPanel.h"

#include "widgets/layout/Layout.h"
#include "widgets/screen/VexlorLayer.h"

using namespace engine;

namespace appui {

bool TabBarPanel::init(Size size) {
    setContentSize(size);
    return true;
}

void TabBarPanel::onEnter() {
    Node::onEnter();
    logOnEnter();
}

InfoDialog* TabBarPanel::_okPrompt(std::string_view text, PromptOptions options) {
    // Looked up on each call rather than stored, so it follows the page's current parent.
    auto* screen = findAncestor<VexlorLayer>(this);
    return screen ? screen->_okPrompt(text, std::move(options)) : nullptr;
}

InfoDialog* TabBarPanel::_yesNoPrompt(std::string_view text, PromptOptions options) {
    auto* screen = findAncestor<VexlorLayer>(this);
    return screen ? screen->_yesNoPrompt(text, std::move(options)) : nullptr;
}

}
