/*
 * Gives tests a running screen and a recorder in place of the app's navigation. The screen's
 * requests become short texts, which a test reads and clears with take(), while public fields hold
 * the answers that the recorder gives back. The recorder is a member of the fixture, so it is
 * installed before the constructor's body creates the screen.
 */
#pragma once

#include <gmock/gmock.h>

#include "tests/engine/support/EngineTest.h"
#include "widgets/screen/Navigation.h"
#include "widgets/screen/VexlorLayer.h"

namespace test {

/// Stands in for the app around a screen while it lives, and notes what is asked of it.
class RecordingNavigation : public widgets::Navigation {
public:
    RecordingNavigation() { install(this); }
    // This installs null rather than whatever was there before, so the lifetimes of two recorders
    // must not overlap.
    ~RecordingNavigation() override { install(nullptr); }

    void goBack() override { calls.emplace_back("back"); }
    void goBackTwoScreens() override { calls.emplace_back("back twice"); }
    void goSecretSettings() override { calls.emplace_back("secret settings"); }
    void goToHome() override { calls.emplace_back("home"); }
    void goToExplore(std::string_view title) override { calls.push_back("explore " + std::string(title)); }
    void goLogoutSync() override { calls.emplace_back("sync"); }
    void logOut(bool discardUnsentWork) override {
        calls.emplace_back(discardUnsentWork ? "log out, deleting unsent work" : "log out");
    }
    void migrateProjects() override { calls.emplace_back("migrate"); }
    // Notes only that a report was asked for, not for which project.
    void reportProject(data::ProjectItem*) override { calls.emplace_back("report"); }
    void showLoginRegDialog(engine::Node*, const LoginRequest& request,
                            vxlrapp::appui::MVOLoginRegDialogListener*) override {
        // The state is written as its number, so a state of 1 gives "login dialog 1".
        calls.push_back("login dialog " + std::to_string(static_cast<int>(request.state)));
    }
    void showLogoutDialog(const engine::Callback<>& sync, const engine::Callback<>& discard) override {
        calls.emplace_back("logout dialog");
        // Kept but not called: a test makes the user's choice by calling one of the two.
        chooseSync = sync;
        chooseDiscard = discard;
    }
    std::optional<std::string> getSignedInName() const override { return user; }
    bool hasLoginScreen() const override { return loginScreen; }
    UnsavedProjects getUnsavedProjects() const override { return unsaved; }

    /// The calls since the last time.
    std::vector<std::string> take() { return std::exchange(calls, {}); }

    // Answers for the overrides above, to be set before the screen asks. By default there is no
    // name and no login screen.
    std::optional<std::string> user;
    bool loginScreen = false;
    UnsavedProjects unsaved;
    engine::Callback<> chooseSync;
    engine::Callback<> chooseDiscard;

private:
    std::vector<std::string> calls;
};

/// A screen with nothing on it.
class PlainScreen : public appui::VexlorLayer {
public:
    using VexlorLayer::_configureBackground;
    using VexlorLayer::_showFlashAnimation;

    PlainScreen() { setKeypadEnabled(true); }

    std::string getTitle() const override { return "My projects"; }
    void onSaveInstanceState(appui::BackStackState& state) override { state.setFloat("scroll", scroll); }
    // Claims just the item whose id is `ownId`, which is 0 until a test changes it.
    bool onMenuItemSelected(int id) override { return id == ownId; }
    void onProjectReported() override {
        // Counts the call, then still runs the base class's own handling.
        ++reports;
        VexlorLayer::onProjectReported();
    }

    float scroll = 0;
    int ownId = 0;
    int reports = 0;
};

/// A running screen, to open menus and dialogs on.
class ScreenTest : public EngineTest {
protected:
    explicit ScreenTest(Device device = Device::Tablet);

    /// Long enough for any dialog to come or to go.
    void settle() { seconds(1.1); }
    static void setConnected(bool connected);

    RecordingNavigation app;
    // A plain pointer that keeps nothing alive: it is usable only while something else, such as
    // the scene, holds the screen.
    PlainScreen* screen = nullptr;
};

}
