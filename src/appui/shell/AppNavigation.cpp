/*
 * Carries out navigation requests for screens that do not talk to the router themselves. Many
 * methods just forward to the shared UIController; the others prepare something first, such as a
 * project copied from a template, a category for a search or a dialog placed on the running scene.
 * The class reads users, projects and courses from the data layer and keeps no state of its own
 * here. One method goes further and runs a stored project as a live backdrop behind a screen.
 */
#include "appui/shell/AppNavigation.h"

#include "appui/account/LogoutDialog.h"
#include "appui/account/MVOLoginRegDialog.h"
#include "appui/mcinstall/MCGrantPermissionsDialog.h"
#include "appui/shell/UIController.h"
#include "command/app/SignOutCommands.h"
#include "data/account/UserItem.h"
#include "data/courses/Course.h"
#include "data/projects/ProjectItem.h"
#include "data/projects/community/BlockedItems.h"
#include "data/projects/community/ProjectCategory.h"
#include "data/projects/store/ProjectCatalog.h"
#include "data/projects/store/ProjectLifecycle.h"
#include "data/projects/store/ProjectMigrator.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "platform/CppUtil.h"
#include "runtime/format/Serialize.h"
#include "runtime/scheduler/Runtime.h"
#include "runtime/stage/Stage.h"
#include "widgets/layout/Layout.h"

namespace appui {

namespace {

// Fetched anew at each call instead of being cached. The pointer is not checked, so the controller
// must exist before any method that uses it is called.
UIController& router() {
    return *UIController::sharedInstance();
}

}

void AppNavigation::goBack() {
    router().goBack();
}

void AppNavigation::goBackTwoScreens() {
    router().goBackTwoScreens();
}

void AppNavigation::switchSeedNextScene(bool requested) {
    router().switchSeedNextScene(requested);
}

void AppNavigation::goSecretSettings() {
    router().goSecretSettings();
}

void AppNavigation::goToHome() {
    router().goHome();
}

// This and the next two methods clear the back stack before they dispatch, so that going back from
// the new screen does not lead to the one the user left.
void AppNavigation::goToCreate() {
    router().clearSceneBackStack();
    router().dispatchFinder();
}

void AppNavigation::goToProjects() {
    router().clearSceneBackStack();
    router().dispatchProjects();
}

void AppNavigation::goToExplore(std::string_view title) {
    router().clearSceneBackStack();
    // The title is copied into the category, which therefore does not depend on the caller's
    // characters staying alive.
    router().dispatchSearch(data::ProjectCategory::create({.name = std::string(title), .published = true}));
}

void AppNavigation::createProject(ProjectKind kind) {
    // A new project starts as a temporary copy of the first template of its kind, which becomes one of the user's
    // projects at its first save. Being derived from a template is what makes a published project the user's own
    // work, whose actors the media chooser offers. Without a template there is nothing to start from.
    const data::ProjectList templates = kind == ProjectKind::Minecraft ? data::ProjectCatalog::getMCPETemplates()
                                                                       : data::ProjectCatalog::getProjectTemplates();
    if (templates.empty()) return;
    data::ProjectItem* project =
        data::ProjectLifecycle::addProjectStatic(templates.front().get(), data::CopyInto::Temporary);
    // Covers both a copy that could not be made and one that is not ready to open. The user sees
    // an error and stays on the current screen, and the rename below works only on a usable
    // project.
    if (!project || !project->isReady()) {
        router().showError("TEXT_PROJECTS_ERROROPEN");
        return;
    }
    project->renameUnique(data::ProjectItem::Renaming::Always);
    router().goProject(project);
}

// Builds a category of published projects under the publisher's name. The publisher is identified
// by the id of one of their projects, the one passed in, and not by an id of their own.
void AppNavigation::goToProjectsOfPublisher(data::ProjectItem* project) {
    if (!project) return;
    const std::string name = project->facts().publisherName;
    engine::Ref<data::ProjectCategory> category =
        data::ProjectCategory::create({.id = "recent", .name = name, .published = true});
    category->setUserProjectId(project->getId());
    router().dispatchUserRecentProjects(name, category, nullptr);
}

void AppNavigation::reportProject(data::ProjectItem* project) {
    if (!project) return;
    // Blocked on this device at once, whatever the service answers.
    data::BlockedProjects().block(project->getId());
    project->reportProject();
}

// The user

std::optional<std::string> AppNavigation::getSignedInName() const {
    if (!data::UserItem::staticIsSignedIn()) return std::nullopt;
    return data::UserItem::staticDisplayName();
}

void AppNavigation::goLoginScreen(std::string_view context, std::string_view origin) {
    router().goLoginScreen(context, origin);
}

void AppNavigation::goLoginScreenFromDialog(std::string_view context, std::string_view origin) {
    router().goLoginScreenFromDialog(context, origin);
}

void AppNavigation::showLoginRegDialog(engine::Node* parent, const LoginRequest& request,
                                       vxlrapp::appui::MVOLoginRegDialogListener* listener) {
    auto* dialog = vxlrapp::appui::MVOLoginRegDialog::create(request.state, request.texts, request.context);
    if (!dialog || !parent) return;
    // Set before the dialog is shown, so the listener is in place for whatever the user does
    // first. If there is no dialog or no parent, nothing appears and the listener hears nothing
    // from here.
    dialog->setListener(listener);
    parent->addChild(dialog, depth::kControls);
    dialog->showFromCenter(true);
}

// Unsynced work is the sum of two groups of the signed-in user: 2 new projects and 3 that the
// server already has give 5. Projects of unknown owner are reported separately and are not part of
// that sum.
widgets::Navigation::UnsavedProjects AppNavigation::getUnsavedProjects() const {
    const data::UnsyncedProjectInfo info = data::ProjectItem::getUnsyncedProjectInfoStatic();
    return {.unsynced = info.numNewSignedIn + info.numSignedInOnServer,
            .unknownOwner = info.numUnknownOwner,
            .migrated = data::ProjectMigrator::projectsMigrated()};
}

// Without a running scene or a dialog neither callback runs, so the caller must not count on an
// answer.
void AppNavigation::showLogoutDialog(const engine::Callback<>& sync, const engine::Callback<>& discard) {
    engine::Scene* running = engine::Director::sharedInstance()->getRunningScene();
    LogoutDialog* dialog = running ? LogoutDialog::create() : nullptr;
    if (!dialog) return;
    // The callbacks are captured by value because the dialog is answered after this method has
    // returned, when the references passed in may no longer be valid.
    dialog->setSyncTarget([sync](engine::Object*) { engine::notify(sync); });
    dialog->setDeleteTarget([discard](engine::Object*) { engine::notify(discard); });
    running->addChild(dialog, depth::kDialog);
}

bool AppNavigation::hasMCPermissions() const {
    return MinecraftFileManager().hasPermissions();
}

void AppNavigation::showMCPermissionsDialog(bool mayContinue, const engine::Callback<>& dismissed) {
    engine::Scene* running = engine::Director::sharedInstance()->getRunningScene();
    const MCGrantPermissionFlow flow =
        mayContinue ? MCGrantPermissionFlow::MayContinue : MCGrantPermissionFlow::Required;
    auto* dialog = running ? MCGrantPermissionsDialog::create(flow, MCGrantPermissionData::Addons) : nullptr;
    // Whoever asked goes on however the question ends.
    if (!dialog) return engine::notify(dismissed);
    dialog->setDismissTarget(dismissed);
    running->addChild(dialog, depth::kDialog);
}

void AppNavigation::goLogoutSync() {
    router().goLogoutSync();
}

void AppNavigation::logOut(bool discardUnsentWork) {
    command::LogoutCommand(true, discardUnsentWork).execute();
}

// Does nothing when no course is open. The guid is copied into a string of its own first, so that
// setCourse does not read it from the course that it may be replacing.
void AppNavigation::reloadCurrentCourse() {
    if (data::Course* course = router().getCurrentCourse()) router().setCourse(std::string(course->getGuid()), true);
}

void AppNavigation::handleLogoutNavigation() {
    router().handleLogoutNavigation();
}

void AppNavigation::migrateProjects() {
    router()._migrateProjects();
}

void AppNavigation::clearProjectCaches() {
    data::ProjectItem::clearProjectCachesStatic();
}

// Returns true only once the project is on the screen and its scripts have been started. The
// folder is appended to the support directory as it stands, so any separator between the two has
// to be part of one of them.
bool AppNavigation::playProjectBehind(engine::Node* screen, std::string_view folder, std::string_view json) {
    runtime::Runtime* runtime = runtime::Runtime::sharedInstance();
    runtime->init(data::CppUtil::getAppSupportDir() + std::string(folder));
    // The runtime has already been initialised for the folder, so a failed load resets it before
    // reporting failure.
    if (!runtime::Serialize::deserialize(json, runtime::SerializeContext{})) {
        runtime->reset(true);
        return false;
    }

    // The canvas covers the whole screen: what does not fit is cut off evenly at two opposite sides.
    runtime::Stage* stage = runtime->getStage();
    const engine::Size window = windowSize();
    const engine::Size canvas = stage->getCanvasSize();
    // An empty canvas would make the divisions below divide by zero.
    if (canvas.isEmpty()) return false;
    // The larger ratio makes the canvas cover the window: a window of 1000 by 800 and a canvas of
    // 500 by 500 give ratios of 2 and 1.6, so the scale is 2 and the viewport 1000 by 1000. The
    // position becomes 0 and -100, which cuts 100 off at the top and at the bottom.
    const float scale = std::max(window.width / canvas.width, window.height / canvas.height);
    const engine::Size viewport{canvas.width * scale, canvas.height * scale};
    stage->setViewportSize(viewport);
    stage->setPosition({(window.width - viewport.width) / 2, (window.height - viewport.height) / 2});
    screen->addChild(stage, depth::kBackground);
    // Started last, when the stage has its final size and place and is part of the screen.
    runtime->startScripts();
    return true;
}

}
