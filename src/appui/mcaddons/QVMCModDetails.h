#pragma once

#include <string>

#include "appui/community/details/QVProjectDetails.h"
#include "data/mcaddons/MCWorlds.h"

namespace appui {

/// A Minecraft mod of the community, over its own background: the details of a project, where play deploys the mod
/// to a world and shows how to join it from the game, and the source of a remix opens as a mod too.
class QVMCModDetails : public QVProjectDetails, public data::MCModManagerListener {
public:
    static constexpr const char* kShowMoreKey = "showMore";
    static constexpr const char* kDeployFailedText = "Oops, we could not deploy your mod.";

    /// From an entry that holds the project and "showMore". Null when the page cannot be built.
    static QVMCModDetails* create(BackStackState* state) { return engine::create<QVMCModDetails>(state); }
    ~QVMCModDetails() override;
    using QVProjectDetails::init;
    bool init(BackStackState* state);

    std::string logId() const override { return "qvmcmoddetails"; }
    bool shouldShowScreenshot() const override { return false; }
    void onExit() override;
    void onSaveInstanceState(BackStackState& state) override;
    bool onMenuItemSelected(int id) override;

    void deploy();
    void onMCModDeployed(const std::string& worldName) override;
    /// The chat command that joins the game to the world.
    static std::string connectCommand(std::string_view worldName);

    /// The credits' link to the mod that this one was remixed from.
    void originalModSelected() { originalProjectSelected(); }

    bool showsMore() const { return m_bShowMore; }
    data::MCModManager* getModManager() const { return m_pModManager; }

protected:
    bool _offersMoreFromUser() const override { return m_bShowMore; }
    void _playOriginal(data::ProjectItem* original) override;
    std::string _invalidOriginalMessage() const override;
    float _originalBadgeBottom(float badgeHeight) const override;

private:
    engine::Ref<data::MCModManager> m_pModManager;
    bool m_bShowMore = true;
};

}
