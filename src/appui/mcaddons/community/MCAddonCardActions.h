#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "data/mcaddons/MyMCAddonManager.h"
#include "data/projects/community/BlockedItems.h"
#include "widgets/dialogs/Prompts.h"

namespace appui {

class VexlorMCCommunityCard;

/// What the items of community add-on cards do, for the list that shows them: a like shows at once and is sent, a
/// report is asked, blocked on this device, sent and thanked for, and a publisher's name opens their profile. The
/// list says where its prompts show, which cell to redraw and what follows the thanks. It also keeps the device's
/// list of reported add-ons, which the list leaves out.
class MCAddonCardActions {
public:
    using Prompt = std::function<void(std::string_view text, PromptOptions options)>;
    struct Hooks {
        Prompt okPrompt;
        Prompt yesNoPrompt;
        std::function<void(const std::string& id)> redraw;
        /// The thanks for a report were closed.
        std::function<void()> reported;
    };

    /// The answers to its prompts arrive only while `owner` lives, which holds this and `manager`.
    MCAddonCardActions(engine::Object* owner, data::MyMCAddonManager* manager, Hooks hooks)
        : m_pOwner(owner), m_pManager(manager), m_hooks(std::move(hooks)) {}

    /// 8 likes, 9 reports, 11 shows the publisher; other tags do nothing.
    void onCardOperationSelected(VexlorMCCommunityCard* card, int tag);
    /// Offline the user is told and nothing changes.
    void like(VexlorMCCommunityCard* card);
    void report(data::MCCommunityAddon* addon);
    void confirmReport();
    void cancelReport() { m_pTarget.reset(); }
    void closeReportThanks();
    void endReport() { m_pTarget.reset(); }
    void showPublisher(data::MCCommunityAddon* addon);

    data::MCCommunityAddon* getReportTarget() const { return m_pTarget; }
    const data::BlockedMCAddons& getBlocked() const { return m_blocked; }

private:
    engine::Object* m_pOwner;
    data::MyMCAddonManager* m_pManager;
    Hooks m_hooks;
    data::BlockedMCAddons m_blocked;
    engine::Ref<data::MCCommunityAddon> m_pTarget;
};

}
