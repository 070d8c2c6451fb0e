#pragma once

#include "designer/players/ProjectPlayerBase.h"

namespace editor {

/// The slimmest way to show a project: it plays at once, offers only play and stop, and stopping or going back hands
/// the project back to the screen of its details.
class ProjectPlayerPlayOnly : public ProjectPlayerBase {
public:
    static ProjectPlayerPlayOnly* create(std::string_view projectDir) {
        return engine::create<ProjectPlayerPlayOnly>(projectDir);
    }

    /// Loads the project and plays it. False when the project could not be read.
    bool start();
    std::string logId() const override { return "playonlyplayer"; }
    bool shouldShowToolbar() const override { return false; }

    void playSelected(engine::MenuItem* toggle) override;
    void _startPlaying();
    void _stopPlaying();
    void keyBackClicked() override;
    void doFocusableKeyBackClicked() override { keyBackClicked(); }

protected:
    engine::Point _togglePosition() const override;
    /// Keeps a running project's bottom controls clear of the play button.
    void _adjustBottomControlRect(engine::Rect& band) const override;

private:
    void _leave();
};

}
