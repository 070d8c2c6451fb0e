#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "designer/ProjectBackgroundForegroundState.h"
#include "engine/core/Callback.h"

namespace data {
class ProjectItem;
}

namespace engine {
class Node;
}

namespace editor {

/// Where the editors and players go when they are left. The router implements it; this base goes nowhere.
class DesignerNavigation {
public:
    virtual ~DesignerNavigation() = default;

    /// Does not take ownership. Null removes it.
    static void install(DesignerNavigation* navigation) { s_pInstalled = navigation; }
    static DesignerNavigation& current() {
        static DesignerNavigation none;
        return s_pInstalled ? *s_pInstalled : none;
    }

    /// Leaves the editor of the project in `dir` without saving.
    virtual void goBackFromProjectEditor(std::string_view /*dir*/) {}
    /// Leaves the editor after saving: the user's projects show.
    virtual void goBackFromProjectEditorAfterSavingProject() {}
    /// Opens the project in `dir` again in a new editor that shows what `state` remembers.
    virtual void reopenProject(std::string_view /*dir*/, std::unique_ptr<ProjectBackgroundForegroundState> /*state*/) {}
    /// Tells the user the text of `key` on the screen that the editor goes back to.
    virtual void tellOnNextScreen(std::string_view /*key*/) {}

    // The players

    /// Leaves a player for the screen before it.
    virtual void goBackFromPlayer() {}
    /// Opens an editable copy of the project in `dir`.
    virtual void goCopyOfProject(std::string_view /*dir*/) {}
    /// Opens the project in the project editor.
    virtual void goProject(data::ProjectItem* /*project*/) {}
    /// Leaves the play-only player for the screen that shows the details of the project in `dir`.
    virtual void goBackAndShowProjectDetails(std::string_view /*dir*/) {}

    // The guides that the editor's menu opens, added to `parent`.

    /// `page` is the device's own start page, its hardware help id.
    virtual void showPairingGuide(engine::Node* /*parent*/, int /*page*/ = 0) {}
    virtual void showMicrobitGuide(engine::Node* /*parent*/) {}
    /// The guide that play opens for a project with a board: it uploads the board's code, out of sight when a board
    /// is connected, and runs `uploaded` (when given) once the code is on the board. False when it could not be made.
    virtual bool showMicrobitGuideForPlay(engine::Node* /*parent*/, engine::Callback<> /*uploaded*/) { return false; }
    /// With the command that connects the game to the deployed world; empty before any deploy.
    virtual void showMinecraftGuide(engine::Node* /*parent*/, const std::string& /*command*/) {}

private:
    static inline DesignerNavigation* s_pInstalled = nullptr;
};

}
