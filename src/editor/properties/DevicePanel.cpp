/*
 * Sets up the title, actor and help button that device panels share, and opens the pairing guide
 * for the actor's device on request.
 */
#include "editor/properties/DevicePanel.h"

#include "editor/EditorHost.h"
#include "engine/render/Label.h"
#include "runtime/hardware/DeviceUIHelper.h"
#include "widgets/buttons/ImageButton.h"

namespace editor {

bool DevicePanel::init(runtime::Sprite* actor, std::string_view title) {
    // Starts without a size; the owner sets one later and then calls layout.
    if (!PropertiesPanel::init(engine::Size{})) return false;
    m_pTitle = makeLabel(title, dp(30), {.color = kLabelColor});
    m_pTitle->setAnchorPoint(Anchor::Left);
    addChild(m_pTitle);
    m_pActor = actor;
    // The button is not added to a parent here, so the Ref member keeps it until a panel places
    // it.
    m_pHelpButton = ImageButton::create("ide/menu-hint.png", weakCall(this, &DevicePanel::help));
    return true;
}

void DevicePanel::help(engine::MenuItem* /*sender*/) {
    EditorHost::current().showPairingGuide(appui::DeviceUIHelper::getHardwareHelpId(m_pActor));
}

}
