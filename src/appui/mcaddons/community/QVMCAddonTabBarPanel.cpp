/*
 * Sets up what the add-on tabs share and leaves filling the list to the subclass. `init` makes the
 * manager before the card actions that use it, and a subclass then calls `_buildGrid`.
 */
#include "appui/mcaddons/community/QVMCAddonTabBarPanel.h"

#include "appui/shell/UIController.h"
#include "widgets/layout/Layout.h"

using namespace engine;

namespace appui {

QVMCAddonTabBarPanel::~QVMCAddonTabBarPanel() = default;

bool QVMCAddonTabBarPanel::init(Size size) {
    if (!TabBarPanel::init(size)) return false;
    m_pManager = data::MyMCAddonManager::create();
    // The card actions work through these hooks. `reported` goes through the virtual
    // `onMCAddonReported`, so a subclass's override can rebuild its list as well.
    m_pActions = std::make_unique<MCAddonCardActions>(
        this, m_pManager,
        MCAddonCardActions::Hooks{
            .okPrompt = [this](std::string_view text, PromptOptions options) { _okPrompt(text, std::move(options)); },
            .yesNoPrompt = [this](std::string_view text,
                                  PromptOptions options) { _yesNoPrompt(text, std::move(options)); },
            .redraw = [this](const std::string& id) { updateCellForId(id); },
            .reported = [this] { onMCAddonReported(); }});
    return true;
}

void QVMCAddonTabBarPanel::onExit() {
    TabBarPanel::onExit();
    // Requests still open are dropped, as the tab they would answer has left.
    m_pManager->cancelAllPendingRequests(false);
}

void QVMCAddonTabBarPanel::_buildGrid(const BackStackState* state) {
    m_grid.build(this, getContentSize(), this, state);
}

void QVMCAddonTabBarPanel::onMCAddonReported() {
    m_pActions->endReport();
}

void QVMCAddonTabBarPanel::addonSelected(data::MCCommunityAddon* addon) {
    if (addon) UIController::sharedInstance()->goQVMCAddonPlayer(addon, false);
}

}
