#pragma once

#include "designer/players/ProjectPlayerBase.h"
#include "designer/players/ProjectState.h"

namespace data {
class ProjectItem;
}

namespace editor {

/// Plays a project on the whole screen, with a toolbar button that leads to editing a copy. "playonly.txt" in the
/// project's folder forbids editing; "autostart.txt" plays at once and leaves the player when the project stops.
class ProjectPlayer : public ProjectPlayerBase {
public:
    static constexpr std::string_view kPlayOnlyMarker = "playonly.txt";
    static constexpr std::string_view kAutostartMarker = "autostart.txt";

    static ProjectPlayer* create(std::string_view projectDir) { return engine::create<ProjectPlayer>(projectDir); }
    using ProjectPlayerBase::init;
    bool init(std::string_view projectDir);

    /// Loads the project and prepares the stage. False when the project could not be read.
    bool start();
    std::string logId() const override { return "player"; }

    void playSelected(engine::MenuItem* toggle) override;
    void editButtonPressed(engine::MenuItem* sender);
    void buildNewButton(engine::Node* sender);
    void resumeButton(engine::Node* sender);

    void onProjectLoadComplete();
    void onStartPlayingFromDialog(engine::Node* sender);
    void _startPlaying();

    void onEnterTransitionDidFinish() override;
    void doFocusableKeyBackClicked() override;

    bool isPlayOnly() const { return m_bPlayOnly; }
    engine::MenuItem* getEditButton() const { return m_pEditButton; }
    const ProjectStates& getStartState() const { return m_vStartState; }

private:
    void _openCopy();

    bool m_bPlayOnly = false;
    engine::Ref<data::ProjectItem> m_pLatestCopy;
    ProjectStates m_vStartState;
    engine::Ref<engine::MenuItem> m_pEditButton;
};

}
