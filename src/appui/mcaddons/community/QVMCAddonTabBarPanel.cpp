#include "appui/mcaddons/community/QVMCAddonTabBarPanel.h"

#include "appui/shell/UIController.h"
#include "platform/CppUtil.h"
#include "widgets/layout/Layout.h"

using namespace engine;

namespace appui {

QVMCAddonTabBarPanel::~QVMCAddonTabBarPanel() = default;

bool QVMCAddonTabBarPanel::init(Size size) {
    if (!TabBarPanel::init(size)) return false;
    m_pManager = data::MyMCAddonManager::create();
    m_pBlocked = std::make_unique<data::BlockedMCAddons>();
    return true;
}

void QVMCAddonTabBarPanel::onExit() {
    TabBarPanel::onExit();
    m_pManager->cancelAllPendingRequests(false);
}

void QVMCAddonTabBarPanel::_buildGrid(const BackStackState* state) {
    m_grid.build(this, getContentSize(), this, state);
}

void QVMCAddonTabBarPanel::onCardOperationSelected(VexlorMCCommunityCard* card, int tag) {
    if (!card) return;
    switch (tag) {
        case VexlorMCCommunityCard::kLikeTag: likeSelected(card); break;
        case VexlorMCCommunityCard::kReportTag: reportSelected(card->getMCCommunityAddon()); break;
        case VexlorMCCommunityCard::kPublisherTag: onShowMCAddonsForUser(card->getMCCommunityAddon()); break;
        default: break;
    }
}

void QVMCAddonTabBarPanel::likeSelected(VexlorMCCommunityCard* card) {
    if (!card || !card->getMCCommunityAddon()) return;
    if (!data::CppUtil::isConnected()) {
        _okPrompt(tr("TEXT_OFFLINE_LIKE_ERROR"));
        return;
    }
    // Shown at once, and neither waited for nor undone.
    const bool liked = card->toggleLikeLocally();
    const std::string id = card->getMCCommunityAddon()->getId();
    m_pManager->likeMCAddon(id, liked);
    updateCellForId(id);
}

void QVMCAddonTabBarPanel::reportSelected(data::MCCommunityAddon* addon) {
    m_pReportTarget = addon;
    _yesNoPrompt(tr("TEXT_PROJECTS_REPORT_CONFIRM"),
                 {.yes = tr("TEXT_CONFIRM_YES"),
                  .no = tr("TEXT_CONFIRM_NO"),
                  .accepted = weakCall(this, &QVMCAddonTabBarPanel::_confirmReport),
                  .cancelled = weakCall(this, &QVMCAddonTabBarPanel::_cancelDialog),
                  .dismissed = weakCall(this, &QVMCAddonTabBarPanel::_cancelDialog)});
}

void QVMCAddonTabBarPanel::_cancelDialog() {
    m_pReportTarget.reset();
}

void QVMCAddonTabBarPanel::_confirmReport() {
    if (m_pReportTarget) {
        // Hidden on this device at once, whatever the service does with the report.
        m_pBlocked->block(m_pReportTarget->getId());
        m_pManager->reportMCAddon(m_pReportTarget->getId());
    }
    const Callback<> close = weakCall(this, &QVMCAddonTabBarPanel::_closeReportThanks);
    _okPrompt(tr("TEXT_PROJECTS_REPORT_THANK_YOU"), {.accepted = close, .dismissed = close});
}

void QVMCAddonTabBarPanel::_closeReportThanks() {
    onMCAddonReported();
}

void QVMCAddonTabBarPanel::onMCAddonReported() {
    m_pReportTarget.reset();
}

void QVMCAddonTabBarPanel::onShowMCAddonsForUser(data::MCCommunityAddon* addon) {
    if (!addon) return;
    const std::string& publisher = addon->getPublisherName();
    const Ref<data::MCAddonCategory> category = data::MCAddonCategory::create("recent", publisher, false);
    category->setUserMCAddonId(addon->getId());
    UIController::sharedInstance()->dispatchUserRecentProjects(publisher, nullptr, category);
}

void QVMCAddonTabBarPanel::addonSelected(data::MCCommunityAddon* addon) {
    if (addon) UIController::sharedInstance()->goQVMCAddonPlayer(addon, false);
}

}
