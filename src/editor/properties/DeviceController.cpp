/*
 * Opens a dialog nearly as large as the window and fills it with the panel that DeviceUIHelper
 * gives for the actor's device. The panel is sized and laid out before its first refresh.
 */
#include "editor/properties/DeviceController.h"

#include "data/i18n/VexlorI18N.h"
#include "editor/properties/DevicePanel.h"
#include "runtime/hardware/DeviceUIHelper.h"

namespace editor {

namespace {

constexpr float kInset = 40;
constexpr float kSideMargin = 30;
constexpr float kBottom = 20;

}

bool DeviceController::init(engine::Color color, runtime::Sprite* actor) {
    const engine::Size window = windowSize();
    if (!Dialog::init({window.width - dp(kInset), window.height - dp(kInset)},
                      {.title = VexlorI18N::get("TEXT_PROP_CONTROLLER_TITLE"), .padding = 10, .clip = true})) {
        return false;
    }
    m_color = color;
    setIsAccessibilityElement(true);
    setTouchEnabled(true);
    // The cast gives null when there is no DevicePanel for the actor; the dialog then still opens,
    // without one. m_pPanel must be set before layout, which otherwise returns at once.
    if (auto* panel = dynamic_cast<DevicePanel*>(appui::DeviceUIHelper::getPanelForDevice(actor))) {
        m_pPanel = panel;
        addChild(panel, 3);
        layout();
        panel->refresh();
    }
    return true;
}

void DeviceController::layout() {
    // Without a panel there is nothing to lay out.
    if (!m_pPanel) return;
    // In unscaled units, a dialog 800 wide gives a panel of 710, from 30 to 740.
    m_pPanel->setContentSize(
        {getDialogSize().width - dp(3 * kSideMargin), getBody()->getContentSize().height - dp(kBottom)});
    m_pPanel->setPosition({dp(kSideMargin), dp(kBottom)});
    m_pPanel->layout();
}

}
