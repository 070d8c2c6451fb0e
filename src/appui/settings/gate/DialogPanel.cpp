/*
 * Sets the size once Node::init() succeeds, and logs the view after Node::onEnter() has run.
 */
#include "appui/settings/gate/DialogPanel.h"

#include "appui/settings/gate/ParentalGateListener.h"

namespace appui {

bool DialogPanel::init(engine::Size size) {
    if (!Node::init()) return false;
    setContentSize(size);
    return true;
}

void DialogPanel::onEnter() {
    Node::onEnter();
    logOnEnter();
}

}
