#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Callback.h"
#include "widgets/screen/PermissionsUIConfig.h"

namespace data {
class ProjectItem;
}
namespace engine {
class Node;
}

namespace widgets {

/// What the screen base asks of the app around it. The app shell implements it; until then every call does nothing.
class Navigation {
public:
    enum class ProjectKind { Coding, Minecraft };

    /// The projects on this device that signing out would lose.
    struct UnsavedProjects {
        int unsynced = 0;      ///< the user's own, new or changed
        int unknownOwner = 0;  ///< neither the user's nor anonymous
        bool migrated = true;  ///< whether the projects folder has the current layout
    };

    struct LoginRequest {
        vxlrapp::appui::MVOLoginRegInitialState state;
        vxlrapp::appui::PermissionsUIConfig texts;
        std::string context;
    };

    virtual ~Navigation() = default;

    static Navigation& current();
    /// Does not take ownership. Null removes it.
    static void install(Navigation* navigation);

    // Between screens

    virtual void goBack() {}
    virtual void goBackTwoScreens() {}
    virtual void switchSeedNextScene(bool /*flag*/) {}
    virtual void goSecretSettings() {}
    /// The recent projects of whoever published `project`.
    virtual void goToProjectsOfPublisher(data::ProjectItem* /*project*/) {}

    // The four main places. Each clears the back stack first.

    virtual void goToHome() {}
    virtual void goToCreate() {}
    /// With the filter and the kind of activity that were last chosen.
    virtual void goToProjects() {}
    /// The published projects under this title, with the list and the kind of activity that were last chosen.
    virtual void goToExplore(std::string_view /*title*/) {}

    // The user

    /// The display name; nothing when nobody is signed in.
    virtual std::optional<std::string> getSignedInName() const { return std::nullopt; }
    virtual void goLoginScreen(std::string_view /*context*/, std::string_view /*origin*/) {}
    /// Whether `goLoginScreen` has a page to show. Screens offer no way to sign in while it has none.
    virtual bool hasLoginScreen() const { return false; }
    virtual void goLoginScreenFromDialog(std::string_view /*context*/, std::string_view /*origin*/) {}
    /// Adds the sign-in dialog to `parent` at `depth::kControls`, and shows it from the centre.
    virtual void showLoginRegDialog(engine::Node* /*parent*/, const LoginRequest&,
                                    vxlrapp::appui::MVOLoginRegDialogListener*) {}

    virtual UnsavedProjects getUnsavedProjects() const { return {}; }
    /// Asks, on the running scene, whether to save or to delete them.
    virtual void showLogoutDialog(const engine::Callback<>& /*sync*/, const engine::Callback<>& /*discard*/) {}
    /// The screen that uploads them and then signs out.
    virtual void goLogoutSync() {}
    /// Signs out at once, and moves to the signed-out screen. Work that the service has not seen stays on the device
    /// unless the user chose to delete it.
    virtual void logOut(bool /*discardUnsentWork*/ = false) {}
    /// After a sign-out: reads the current course and its progress again, and leaves the signed-in screens.
    virtual void reloadCurrentCourse() {}
    virtual void handleLogoutNavigation() {}

    // Projects

    /// Opens a uniquely named copy of the first template, made in the temporary projects folder; nothing without one.
    virtual void createProject(ProjectKind) {}
    /// Adds it to the blocked projects, and reports it to the service.
    virtual void reportProject(data::ProjectItem* /*project*/) {}
    /// Moves the projects to the current layout, and opens their list.
    virtual void migrateProjects() {}
    virtual void clearProjectCaches() {}
    /// Loads the document `json` of the project in `folder`, and plays it in `screen` at `depth::kBackground`.
    /// False when it cannot.
    virtual bool playProjectBehind(engine::Node* /*screen*/, std::string_view /*folder*/, std::string_view /*json*/) {
        return false;
    }

    // Minecraft's folder

    virtual bool hasMCPermissions() const { return false; }
    /// Asks for access to Minecraft's folder. `mayContinue` offers to go on without it, for a caller that goes on
    /// either way.
    virtual void showMCPermissionsDialog(bool /*mayContinue*/, const engine::Callback<>& /*dismissed*/) {}
};

}
