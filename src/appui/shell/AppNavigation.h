/*
 * Lets screens that know only the widgets layer ask the app for moves between screens, sign-in and
 * logout, project housekeeping and MC permissions. The class declares no data, so an instance
 * carries nothing from one call to the next, and what a request needs has to travel in its
 * arguments.
 */
#pragma once

#include "widgets/screen/Navigation.h"

namespace appui {

/// What the screen base asks of the app, answered by the router and the runtime.
class AppNavigation : public widgets::Navigation {
public:
    void goBack() override;
    void goBackTwoScreens() override;
    void switchSeedNextScene(bool requested) override;
    void goSecretSettings() override;

    void goToHome() override;
    void goToCreate() override;
    void goToProjects() override;
    void goToExplore(std::string_view title) override;
    void createProject(ProjectKind kind) override;
    void goToProjectsOfPublisher(data::ProjectItem* project) override;
    void reportProject(data::ProjectItem* project) override;

    std::optional<std::string> getSignedInName() const override;
    void goLoginScreen(std::string_view context, std::string_view origin) override;
    // Fixed at true whatever the state of the account, so it tells nothing about whether somebody
    // is signed in.
    bool hasLoginScreen() const override { return true; }
    void goLoginScreenFromDialog(std::string_view context, std::string_view origin) override;
    void showLoginRegDialog(engine::Node* parent, const LoginRequest& request,
                            vxlrapp::appui::MVOLoginRegDialogListener* listener) override;
    UnsavedProjects getUnsavedProjects() const override;
    // Both callbacks arrive by reference, so whatever outlives this call must keep copies of its
    // own.
    void showLogoutDialog(const engine::Callback<>& sync, const engine::Callback<>& discard) override;
    void goLogoutSync() override;
    void logOut(bool discardUnsentWork) override;
    void reloadCurrentCourse() override;
    void handleLogoutNavigation() override;
    void migrateProjects() override;
    void clearProjectCaches() override;

    bool playProjectBehind(engine::Node* screen, std::string_view folder, std::string_view json) override;

    bool hasMCPermissions() const override;
    void showMCPermissionsDialog(bool mayContinue, const engine::Callback<>& dismissed) override;
};

}
