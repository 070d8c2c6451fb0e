/*
 * Routes a tap on a community card's item by its tag to a like, a report or the publisher's list.
 * The work goes out through the add-on manager, the owner's hooks and the shared UI controller. A
 * report spans several calls linked by m_pTarget: report() sets it, the prompt's answer runs
 * confirmReport() or cancelReport(), and closing the thanks runs the reported hook. The target is
 * still set when that hook runs, and stays so until endReport(), cancelReport() or another
 * report() changes it.
 */
#include "appui/mcaddons/community/MCAddonCardActions.h"

#include "appui/mcaddons/community/VexlorMCCommunityCard.h"
#include "appui/shell/UIController.h"
#include "data/mcaddons/MCAddonLikes.h"
#include "platform/CppUtil.h"
#include "widgets/layout/Layout.h"

using namespace engine;

namespace appui {

void MCAddonCardActions::onCardOperationSelected(VexlorMCCommunityCard* card, int tag) {
    if (!card) return;
    switch (tag) {
        case VexlorMCCommunityCard::kLikeTag: like(card); break;
        case VexlorMCCommunityCard::kReportTag: report(card->getMCCommunityAddon()); break;
        case VexlorMCCommunityCard::kPublisherTag: showPublisher(card->getMCCommunityAddon()); break;
        default: break;
    }
}

void MCAddonCardActions::like(VexlorMCCommunityCard* card) {
    if (!card || !card->getMCCommunityAddon()) return;
    // Tested before the toggle, because nothing further down takes a like back.
    if (!data::CppUtil::isConnected()) {
        m_hooks.okPrompt(tr("TEXT_OFFLINE_LIKE_ERROR"), {});
        return;
    }
    // Shown at once, and neither waited for nor undone.
    const bool liked = card->toggleLikeLocally();
    data::MCCommunityAddon* addon = card->getMCCommunityAddon();
    const std::string id = addon->getId();
    m_pManager->likeMCAddon(id, liked);
    // The cached lists get the same liked value as the service, with the count read after the
    // toggle.
    data::recordLikeInCachedLists(addon->getFolder(), id, liked, addon->getLikes());
    m_hooks.redraw(id);
}

void MCAddonCardActions::report(data::MCCommunityAddon* addon) {
    // The answers carry no add-on, so the target is kept here for confirmReport() to find.
    m_pTarget = addon;
    m_hooks.yesNoPrompt(tr("TEXT_PROJECTS_REPORT_CONFIRM"),
                        {.yes = tr("TEXT_CONFIRM_YES"),
                         .no = tr("TEXT_CONFIRM_NO"),
                         .accepted = weakCall(m_pOwner, [this] { confirmReport(); }),
                         .cancelled = weakCall(m_pOwner, [this] { cancelReport(); }),
                         .dismissed = weakCall(m_pOwner, [this] { cancelReport(); })});
}

void MCAddonCardActions::confirmReport() {
    if (m_pTarget) {
        // Hidden on this device at once, whatever the service does with the report.
        m_blocked.block(m_pTarget->getId());
        m_pManager->reportMCAddon(m_pTarget->getId());
    }
    // One callback serves both ways of closing the thanks, so the hook runs on either.
    const Callback<> close = weakCall(m_pOwner, [this] { closeReportThanks(); });
    m_hooks.okPrompt(tr("TEXT_PROJECTS_REPORT_THANK_YOU"), {.accepted = close, .dismissed = close});
}

void MCAddonCardActions::closeReportThanks() {
    m_hooks.reported();
}

void MCAddonCardActions::showPublisher(data::MCCommunityAddon* addon) {
    if (!addon) return;
    const std::string& publisher = addon->getPublisherName();
    const Ref<data::MCAddonCategory> category = data::MCAddonCategory::create("recent", publisher, false);
    category->setUserMCAddonId(addon->getId());
    UIController::sharedInstance()->dispatchUserRecentProjects(publisher, nullptr, category);
}

}
