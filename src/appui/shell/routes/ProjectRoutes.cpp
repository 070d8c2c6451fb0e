// The editor and the players: opening a project in the editor hub, and where leaving it leads.

#include "appui/shell/UIController.h"
#include "data/AppFeatureFlags.h"
#include "data/net/HttpContexts.h"
#include "data/projects/ProjectItem.h"
#include "data/projects/store/ProjectCatalog.h"
#include "data/projects/store/ProjectLifecycle.h"
#include "data/storage/Prefs.h"
#include "designer/ProjectBackgroundForegroundState.h"
#include "designer/ProjectEditor.h"
#include "designer/Studio.h"
#include "designer/players/ProjectPlayer.h"
#include "designer/players/ProjectPlayerPlayOnly.h"
#include "engine/scene/Director.h"
#include "platform/CppUtil.h"

namespace appui {

namespace {

constexpr std::string_view kCannotOpen = "TEXT_PROJECTS_ERROROPEN";
constexpr std::string_view kNotBackYet = "TEXT_PROJECT_RESTORE_FAILED";

bool hubIsRunning() {
    return editor::Studio::isOnDisplay();
}

}

bool UIController::goProject(data::ProjectItem* project, bool requiresBLE, bool startWithPaint,
                             std::unique_ptr<editor::ProjectBackgroundForegroundState> state, bool sendOnSave,
                             bool saveWithTutorial) {
    if (!project) return false;
    // A version that the child chose to keep comes back whole first; until it can, the folder is no project to edit.
    if (!data::ProjectLifecycle::finishRestoresInto(project->getDirWithOrWithoutSlash())) {
        showError(kNotBackYet);
        return false;
    }
    editor::ProjectEditor* projectEditor =
        editor::ProjectEditor::create(project->getDirWithOrWithoutSlash(), project->isPlayOnly(), requiresBLE,
                                      startWithPaint, std::move(state), sendOnSave, saveWithTutorial);
    if (!projectEditor) return false;

    editor::Studio* hub = editor::Studio::sharedInstance();
    editor::Designer* previous = hub->getProjectEditor();
    hub->setProjectEditor(projectEditor);
    if (!projectEditor->start()) {
        hub->setProjectEditor(previous);
        showError(kCannotOpen);
        return false;
    }
    // Already on display (a project opened from the editor itself): nothing to save or push, and no transition
    // to end, so the editor's tutorial is entered here.
    if (hubIsRunning()) {
        projectEditor->simulateOnEnterForTutorials();
        return true;
    }
    return _show(hub, {.push = SceneId::Project, .save = true, .fade = true});
}

bool UIController::reopenProject(std::string_view folder,
                                 std::unique_ptr<editor::ProjectBackgroundForegroundState> state) {
    const std::string path(folder);
    data::ProjectItem* project =
        data::ProjectItem::create({.id = data::ProjectItem::getProjectIdFromPath(path), .path = path});
    return goProject(project, false, false, std::move(state));
}

bool UIController::goCopyOfProject(const std::string& folder, bool sendOnSave, bool saveWithTutorial) {
    const engine::Ref<data::ProjectItem> source = data::ProjectItem::create({.path = folder});
    data::ProjectItem* copy = data::ProjectLifecycle::addProjectStatic(source, data::CopyInto::Temporary);
    // A copy that did not appear whole is never opened.
    if (!copy || !copy->isReady()) {
        showError(kCannotOpen);
        return false;
    }
    copy->renameUnique(data::ProjectItem::Renaming::Always);
    return goProject(copy, false, false, nullptr, sendOnSave, saveWithTutorial);
}

bool UIController::goDerivedClassProjectFromTeacherProject(data::ProjectItem* teacherProject) {
    if (!teacherProject) return false;
    // The child goes on with the project made from this one before; only the first visit makes a copy.
    if (const engine::Ref<data::ProjectItem> own =
            data::ProjectCatalog::findMyDerivedClassProjectFromTeacherProject(teacherProject->getId())) {
        return goProject(own.get(), false, false, nullptr, true, true);
    }
    return goCopyOfProject(teacherProject->getDirWithOrWithoutSlash(), true, true);
}

bool UIController::goSeeCode(const std::string& folder) {
    if (!data::AppFeatureFlags::appIsEnglishApp() && isCurrentState(SceneId::ProjectDetails)) popSceneBackStack();
    return goCopyOfProject(folder);
}

bool UIController::goPlayer(const std::string& folder, bool back) {
    editor::Studio* hub = editor::Studio::sharedInstance();
    editor::Designer* previous = hub->getProjectEditor();
    editor::ProjectPlayer* player = editor::ProjectPlayer::create(folder);
    if (!player) return false;
    hub->setProjectEditor(player);
    if (!player->start()) {
        hub->setProjectEditor(previous);
        showError(kCannotOpen);
        return false;
    }
    if (hubIsRunning()) return true;
    // The template lists that lead here keep their page and scroll in their entry, unless this is a return.
    return _show(hub, {.push = SceneId::Project, .save = !back, .fade = true});
}

bool UIController::goPlayOnlyPlayer(data::ProjectItem* project) {
    if (!project) return false;
    setLastProject(project);
    editor::Studio* hub = editor::Studio::sharedInstance();
    editor::Designer* previous = hub->getProjectEditor();
    editor::ProjectPlayerPlayOnly* player = editor::ProjectPlayerPlayOnly::create(project->getDirWithOrWithoutSlash());
    if (!player) return false;
    hub->setProjectEditor(player);
    if (!player->start()) {
        hub->setProjectEditor(previous);
        showError(kCannotOpen);
        return false;
    }
    if (hubIsRunning()) return true;

    saveInstanceState();
    // In the English app the project's details lie under the player, so that leaving it shows them.
    if (data::AppFeatureFlags::appIsEnglishApp()) {
        const data::ProjectItem* shown =
            isCurrentState(SceneId::RemixHistory) || getCurrentSceneId() == SceneId::Invalid
                ? nullptr
                : getCurrentState().getProject();
        if (!shown || shown->getId() != project->getId()) {
            rememberScene(SceneId::ProjectDetails);
            getCurrentState().setString("projectPath", project->getDirWithOrWithoutSlash());
            getCurrentState().setProject(project);
        }
    }
    return _show(hub, {.push = SceneId::PlayOnlyPlayer, .fade = true});
}

bool UIController::goDownloadAndPlayer(const std::string& projectId) {
    // Even a cached project is played only online, as the message that points at it expects.
    if (!data::CppUtil::isConnected()) {
        showError("TEXT_OFFLINE_PLAY_PROJECT_ERROR");
        return false;
    }
    if (!m_pInAppMessageLoader) m_pInAppMessageLoader = data::IDEProject::create();
    if (!m_pInAppMessageLoader) return false;
    if (data::IDEProject::hasInAppMessageProject(projectId)) {
        return _playMessageProject(projectId, data::IDEProject::getInAppMessageProjectPath(projectId));
    }
    startBlockingSpinner();
    m_pInAppMessageLoader->setCallback(weakCall(this, &UIController::_projectReceived));
    m_pInAppMessageLoader->getInAppMessageProject(projectId);
    return true;
}

void UIController::_projectReceived(engine::Object* result) {
    if (m_pInAppMessageLoader) m_pInAppMessageLoader->setCallback({});
    stopBlockingSpinner();
    data::IDEProject::deleteExcessiveInAppMessageProjects();
    if (auto* context = dynamic_cast<data::ProjectHttpContext*>(result)) {
        _playMessageProject(context->getProjectId(), context->getProjectDir());
        return;
    }
    showError("TEXT_SERVER_ERROR");
}

bool UIController::_playMessageProject(const std::string& id, const std::string& folder) {
    data::ProjectItem* project = data::ProjectItem::create({.id = id, .path = folder});
    if (!project || !project->isValid()) {
        showError(kCannotOpen);
        return false;
    }
    return goPlayOnlyPlayer(project);
}

void UIController::goBackFromProjectEditor(std::string_view folder) {
    _leaveProject();
    // An editor opened from a community project's details leads back to them.
    if (getPreviousSceneId() == SceneId::ProjectDetails && data::AppFeatureFlags::appIsEnglishApp() &&
        isCurrentState(SceneId::Project)) {
        popSceneBackStack();
        goBackAndShowQVProjectDetails(std::string(folder));
        return;
    }
    goBack();
}

void UIController::goBackFromProjectEditorAfterSavingProject() {
    _leaveProject();
    clearSceneBackStack();
    bool shown = false;
    if (!data::AppFeatureFlags::appIsEnglishApp()) {
        shown = goI18NProjects(ProjectFilterType::Stored);
    } else if (data::Prefs::prefs()->getMyActivityType() == data::ActivityType::MinecraftResource) {
        shown = goQVMyMCAddonSelector(ProjectFilterType::Stored);
    } else {
        shown = goQVProjects(ProjectFilterType::Stored);
    }
    // Without a list to show, the saved project waits at home.
    if (!shown) goHome();
}

}
