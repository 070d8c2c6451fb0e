#include "designer/ProjectSaver.h"

#include <algorithm>

#include "data/net/HttpContexts.h"
#include "data/projects/ProjectItem.h"
#include "data/projects/store/ProjectCleanup.h"
#include "data/projects/store/ProjectFolder.h"
#include "data/projects/store/ProjectLifecycle.h"
#include "data/projects/store/ProjectPaths.h"
#include "data/projects/sync/ProjectCallbacks.h"
#include "data/projects/sync/ProjectRequests.h"
#include "designer/DesignerNavigation.h"
#include "designer/ProjectEditor.h"
#include "designer/ProjectEditorActors.h"
#include "designer/ProjectEditorLayout.h"
#include "designer/ScreenshotManager.h"
#include "designer/dialogs/ProjectSaveDialog.h"
#include "designer/levels/EdittimeLevelManager.h"
#include "designer/levels/LevelNavigator.h"
#include "designer/levels/ProjectEditorLevels.h"
#include "editor/paint/PaintEditor.h"
#include "engine/actions/Actions.h"
#include "engine/core/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/MenuItem.h"
#include "platform/CppUtil.h"
#include "platform/UnsavedWork.h"
#include "runtime/format/ProjectMetadata.h"
#include "runtime/format/Serialize.h"
#include "runtime/hardware/DeviceUIHelper.h"
#include "runtime/model/Sprite.h"
#include "runtime/scheduler/Runtime.h"
#include "widgets/dialogs/InfoDialog.h"
#include "widgets/indicators/Spinner.h"
#include "widgets/toolbar/ToolbarButtonDropdown.h"

using runtime::Runtime;

namespace editor {

namespace {

constexpr int kStopIndex = 1;
constexpr int kPlayIndex = 0;

bool isLandscape() {
    const engine::Size window = windowSize();
    return window.width > window.height;
}

/// The frontmost standard dialog among the children of `host`: one dialog may open over another, such as the user's
/// published projects over the media chooser, and Back closes the one on top.
engine::Node* frontDialog(engine::Node* host) {
    if (!host) return nullptr;
    host->sortAllChildren();
    const auto& children = host->getChildren();
    const auto front = std::find_if(children.rbegin(), children.rend(),
                                    [](const engine::Node* node) { return node->getTag() == tags::kStandardDialog; });
    return front == children.rend() ? nullptr : front->get();
}

/// The standard dialog, if one is open over the editor.
engine::Node* openDialog(ProjectEditor& editor) {
    if (engine::Node* dialog = frontDialog(&editor)) return dialog;
    return frontDialog(editor.getParent());
}

}

void ProjectSaver::handleBack() {
    appui::DeviceUIHelper::shutdownHardware();
    if (m_editor.m_bSaved) return;
    if (m_editor._isProjectOrLevelsDirty()) {
        m_editor._handleBackWhenDirty();
    } else {
        m_editor._handleBackWhenClean();
    }
}

void ProjectSaver::keyBackClicked() {
    if (engine::Node* dialog = openDialog(m_editor)) {
        dialog->removeFromParent();
        return;
    }
    if (Designer::closeStageQuestion()) return;
    if (PaintEditor* paint = ProjectEditorActors::openPaintEditor()) {
        paint->dismiss();
        return;
    }
    // The level navigator over the editor goes first, as its own back button would.
    if (auto* navigator = dynamic_cast<vxlrapp::editor::LevelNavigator*>(
            m_editor.getChildByTag(ProjectEditorLevels::kNavigatorTag))) {
        navigator->onMenuItemSelected(appui::MenuId::Back);
        return;
    }
    if (isLandscape()) m_editor._handleBack();
}

void ProjectSaver::leaveClean() {
    // A project that could not be read is left exactly as it was found.
    if (!m_editor.m_bLoadFailed) {
        restoreChosenVersion();
        _dropUnsavedLevels();
        data::ProjectLifecycle::afterClosingProjectWithoutSaving(m_editor.m_sProjectDir);
    }
    _leaving();
    DesignerNavigation::current().goBackFromProjectEditor(m_editor.m_sProjectDir);
}

void ProjectSaver::askToSave() {
    ProjectEditor& e = m_editor;
    // Back while the question is open closes it, and the editor stays.
    if (engine::Node* dialog = openDialog(e)) {
        dialog->removeFromParent();
        return;
    }
    // The question takes the screen: the editor's menu does not stay open behind it.
    if (e.getMainMenu()) e.getMainMenu()->showDropdown(false);
    const std::string preview = _prepareSavePreview();
    const bool keepTutorial = e.m_bSaveWithTutorial && e.m_bHasTutorial && !e.m_bOffTrack;
    // The tutorial belongs to the first level, whichever level is edited now.
    ProjectSaveDialog* dialog =
        ProjectSaveDialog::create(Runtime::sharedInstance()->getTitle(), static_cast<unsigned>(e.m_iProjectKind),
                                  preview, keepTutorial, e.m_bHasTutorial);
    if (!dialog) return;
    dialog->setAcceptTarget(weakCall(&e, [this](ProjectSaveDialog* answer) { saveAnsweredYes(answer); }));
    dialog->setCancelTarget(weakCall(&e, [this](ProjectSaveDialog* answer) { saveAnsweredNo(answer); }));
    e.addChild(dialog, depth::kDialog, tags::kStandardDialog);
    // Tab and Enter answer it until it closes.
    e.giveFocusTo(dialog);
}

std::string ProjectSaver::_prepareSavePreview() {
    const std::string preview = _takeSavePreview();
    if (!preview.empty()) return preview;
    // Without a new picture, such as while one of the stage's pictures does not read, the save keeps the old one.
    ScreenshotManager screenshots(m_editor._getProjectDir());
    if (screenshots.hasScreenshot()) return screenshots.getScreenshotPath();
    return engine::FileUtils::sharedInstance()->fullPathForFilename(ScreenshotManager::kBlankPicture);
}

std::string ProjectSaver::_takeSavePreview() {
    ProjectEditor& e = m_editor;
    ScreenshotManager screenshots(e._getProjectDir());
    if (!e.m_pLevels->_supportsLevels()) {
        if (Runtime::sharedInstance()->getCurrentLevel() != 0) return {};
        screenshots.updateScreenshotPreview();
        return screenshots.hasScreenshotPreview() ? screenshots.getScreenshotPreviewPath() : std::string();
    }
    // The level on the stage gets its own picture first; a project of several levels then shows them side by side.
    EdittimeLevelManager& manager = *e.getLevelManager();
    manager.cacheCurrentLevelIfModified(true);
    // A level that is only looked at has no picture yet, though the stage shows it.
    ScreenshotManager shown(manager.getScreenshotDir(manager.getCurrentLevelId(), true));
    if (!Runtime::sharedInstance()->isPlaying() && !shown.hasScreenshotPreview() && !shown.hasScreenshot()) {
        shown.updateScreenshotPreview();
    }
    _updateLevelsPicture();
    if (screenshots.hasLevelsScreenshotPreview()) return screenshots.getLevelsScreenshotPreviewPath();
    return screenshots.hasScreenshotPreview() ? screenshots.getScreenshotPreviewPath() : std::string();
}

void ProjectSaver::_updateLevelsPicture() {
    const EdittimeLevelManager& manager = *m_editor.getLevelManager();
    ScreenshotManager screenshots(m_editor._getProjectDir());
    // One made while there were more levels must not become the picture of fewer.
    if (manager.getNumLevels() < 2) return screenshots.deleteLevelsScreenshotPreview();
    screenshots.updateLevelsScreenshotPreview(manager.getLevelDirs());
}

void ProjectSaver::saveAnsweredYes(ProjectSaveDialog* dialog) {
    ProjectEditor& e = m_editor;
    const std::string moved = updateAndSaveProject(dialog, false);
    if (e.m_bSaveFailed) return _tellSaveFailed();
    dropChosenVersion();
    // The child stays with the project, which is safe, and hears why it is not among the others.
    if (e.m_bSaveKeptAside) return _tell("TEXT_PROJECT_SAVE_KEPT_ASIDE");

    if (e.m_bSendOnSave && data::CppUtil::isConnected()) {
        // The editor stays, behind the spinner, until the upload has answered.
        const std::string dir = moved.empty() ? e.m_sProjectDir : moved;
        e.m_pSendItem = data::ProjectItem::create();
        data::ProjectCallbacks::setSendProjectTarget(
            weakCall(&e, [this, dir](data::SendProjectHttpContext* sent) { _projectSent(dir, sent); }));
        e.m_pSendItem->sendProject(data::ProjectItem::getProjectIdFromPath(dir));
        Spinner::showSpinner(&e);
        return;
    }
    _leaving();
    DesignerNavigation::current().goBackFromProjectEditorAfterSavingProject();
}

void ProjectSaver::_projectSent(const std::string& dir, const data::SendProjectHttpContext* sent) {
    Spinner::hideSpinner(&m_editor);
    data::ProjectCallbacks::setSendProjectTarget({});
    const auto leave = [this, dir] {
        _leaving();
        DesignerNavigation::current().goBackFromProjectEditor(dir);
    };
    // The project is saved on the device and goes up with a later sync; the child learns why not now.
    if (sent && sent->serviceIsFull()) {
        m_editor._okPrompt(tr("TEXT_SERVICE_FULL"),
                           {.accepted = weakCall(&m_editor, leave), .dismissed = weakCall(&m_editor, leave)});
        return;
    }
    leave();
}

std::string ProjectSaver::updateAndSaveProject(ProjectSaveDialog* dialog, bool dropTutorial) {
    ProjectEditor& e = m_editor;
    Runtime* runtime = Runtime::sharedInstance();
    if (dialog) {
        runtime->setTitle(dialog->getProjectTitle());
        if (runtime::ProjectMetadata* metadata = runtime->getProjectMetadata()) metadata->m_vTags = dialog->getTags();
        e.m_pLayout->refreshProjectName();
    }
    if (dropTutorial || (dialog && !dialog->shouldKeepTutorial())) {
        runtime->setTutorial(nullptr);
        // The tutorial lives in the first level's document, which may be kept from before and not written anew.
        if (e.m_pLevels->_supportsLevels()) e.getLevelManager()->removeTutorialFromFirstLevel();
        data::ProjectCleanup::removeNotesFromSummary(runtime->getProjectPath());
    }
    std::string moved = saveProjectAndRemoveCourseMarker();
    // Only a save that reached the disk ends the editing; after a failed one the user may try again.
    if (!e.m_bSaveFailed && !e.m_bSaveKeptAside) e.m_bSaved = true;
    return moved;
}

void ProjectSaver::saveAnsweredNo(ProjectSaveDialog* /*dialog*/) {
    if (!m_editor.m_bLoadFailed) {
        restoreChosenVersion();
        _dropUnsavedLevels();
        data::ProjectLifecycle::afterClosingProjectWithoutSaving(m_editor.m_sProjectDir);
    } else {
        ScreenshotManager(m_editor._getProjectDir()).ensureScreenshotWhenNotSavingProject();
    }
    _leaving();
    DesignerNavigation::current().goBackFromProjectEditor(m_editor.m_sProjectDir);
}

void ProjectSaver::keepChosenVersion(bool changed) {
    ProjectEditor& e = m_editor;
    if (e.m_sChosenVersion.empty() && (changed || data::ProjectPaths::isTemporaryProjectDir(e.m_sProjectDir))) {
        e.m_sChosenVersion = data::ProjectLifecycle::keepChosenVersion(e.m_sProjectDir);
    }
}

std::string ProjectSaver::saveUnasked() {
    m_editor.m_bSavingUnasked = true;
    std::string moved = saveProject();
    m_editor.m_bSavingUnasked = false;
    return moved;
}

void ProjectSaver::dropChosenVersion() {
    data::ProjectLifecycle::dropChosenVersion(m_editor.m_sChosenVersion);
    m_editor.m_sChosenVersion.clear();
}

void ProjectSaver::restoreChosenVersion() {
    ProjectEditor& e = m_editor;
    if (e.m_sChosenVersion.empty()) return;
    // A save on going to the background wrote what the user turns down now: what they kept before comes back.
    // When it cannot come back whole, as on a full disk, it comes back once it can, and the project stays closed
    // until then; the user hears of it where the editor goes.
    if (!data::ProjectLifecycle::restoreChosenVersion(e.m_sChosenVersion, e.m_sProjectDir))
        DesignerNavigation::current().tellOnNextScreen("TEXT_PROJECT_RESTORE_FAILED");
    e.m_sChosenVersion.clear();
}

void ProjectSaver::_dropUnsavedLevels() {
    m_editor.getLevelManager()->onSaveProjectNo();
    // The previews would otherwise become the pictures of the next save.
    ScreenshotManager pictures(m_editor._getProjectDir());
    pictures.ensureScreenshotWhenNotSavingProject();
    pictures.deleteLevelsScreenshotPreview();
}

void ProjectSaver::_tellSaveFailed() {
    _tell("TEXT_PROJECT_SAVE_FAILED");
}

void ProjectSaver::_tell(std::string_view key) {
    // After the question that led here has gone, since it takes the standard dialog's place with it.
    m_editor.runAction(engine::act::sequence(engine::act::delay(0), engine::act::call(weakCall(&m_editor, [this, key] {
                                                 m_editor._okPrompt(tr(std::string(key)));
                                             }))));
}

std::string ProjectSaver::saveProject() {
    ProjectEditor& e = m_editor;
    e.m_bSaveFailed = false;
    e.m_bSaveKeptAside = false;
    if (e.m_bPlayOnly) return {};
    // Never write an empty project over one that could not be read.
    if (e.m_bLoadFailed) {
        e.m_bSaveFailed = true;
        return {};
    }
    Runtime* runtime = Runtime::sharedInstance();
    const bool levels = e.m_pLevels->_supportsLevels();
    if (!levels && runtime->getCurrentLevel() > 0) return {};

    runtime->setPlaying(false);
    runtime->stopScripts();
    if (levels) {
        // Every visited level's document is written; each file is replaced whole or not at all.
        EdittimeLevelManager& manager = *e.getLevelManager();
        manager.updateProjectNameFromRuntime();
        manager.updateProjectMetadataFromRuntime();
        if (!manager.onSaveProject()) {
            e.m_bSaveFailed = true;
            return {};
        }
    } else if (!runtime::Serialize::serialize(e._getProjectDir() + "index.json", runtime::SerializeContext{})) {
        // The file is replaced whole or not at all: a failed write keeps the last good one, and its picture.
        e.m_bSaveFailed = true;
        return {};
    }
    ScreenshotManager(e._getProjectDir()).ensureScreenshotWhenSavingProject();
    // The version put aside may name media that this one no longer does.
    if (!e.m_bSavingUnasked) data::ProjectCleanup::cleanProjectAssets(e.m_sProjectDir);
    std::string moved = data::ProjectLifecycle::afterSaveProjectStatic(runtime->getProjectPath());
    // A temporary project that could not move is kept where it is, marked as saved: the next list moves it.
    e.m_bSaveKeptAside = moved.empty() && data::ProjectPaths::isTemporaryProjectDir(runtime->getProjectPath());
    e.setDirty(false);
    return moved;
}

std::string ProjectSaver::saveProjectAndRemoveCourseMarker() {
    std::string moved = saveProject();
    if (!m_editor.m_bSaveFailed) data::ProjectFolder::clearCourseModule(moved.empty() ? m_editor.m_sProjectDir : moved);
    return moved;
}

void ProjectSaver::onAppEnterBackground() {
    ProjectEditor& e = m_editor;
    if (!e.m_bStarted) return;
    // The paint editor saves first, so that the project saved below holds its pictures. It hands them on before the
    // actor is named, which may be the one that its drawing has just made.
    auto state = std::make_unique<ProjectBackgroundForegroundState>();
    if (PaintEditor* paint = ProjectEditorActors::openPaintEditor()) {
        const engine::Ref<PaintEditor> held = paint;
        state->reopen = paint->onAppEnterBackground(&state->costumeName);
    }
    e.m_pBackgroundState = std::move(state);
    // None is the stage.
    e.m_pBackgroundState->actorName = e._getSelectedActorName();
    e.m_pBackgroundState->levelId = 0;
    e.m_pBackgroundState->showingCode = e.isShowingCode();
    // The save below keeps the work safe while the app is away; the user's own answer is still to be asked for.
    const bool changed = e._isProjectOrLevelsDirty();
    e.m_pBackgroundState->changed = changed;
    keepChosenVersion(changed);

    // The level to come back to, found again after the save has numbered the levels anew.
    std::shared_ptr<runtime::LevelSummary> shown;
    if (e.m_pLevels->_supportsLevels()) {
        EdittimeLevelManager& manager = *e.getLevelManager();
        if (auto* navigator =
                dynamic_cast<vxlrapp::editor::LevelNavigator*>(e.getChildByTag(ProjectEditorLevels::kNavigatorTag))) {
            navigator->onAppEnterBackground();
        }
        // During a run the stage holds the run, not the edited level, whose document was kept when the run began
        // and is loaded again at stop: caching the stage now would write the running level over it.
        if (e.m_pPlayStopToggle && e.m_pPlayStopToggle->getSelectedIndex() == kStopIndex) {
            manager.setCurrentLevelModified(false);
        }
        manager.cacheCurrentLevelIfModified(true);
        const int id = manager.onAppEnterBackground();
        for (const auto& level : Runtime::sharedInstance()->getRuntimeLevelManager()->getSharedLevelSummaries()) {
            if (level->getLevelId() == id) shown = level;
        }
        // The project's picture shows every level, as a save from the dialog would make it.
        _updateLevelsPicture();
        // The level menu's choices may name a level that the save renumbers.
        if (engine::Scene* scene = engine::Director::sharedInstance()->getRunningScene()) {
            scene->removeChildByTag(ProjectEditorLevels::kLevelMenuTag);
        }
    }
    const std::string moved = saveUnasked();
    e.m_pBackgroundState->chosenVersion = e.m_sChosenVersion;
    if (shown) {
        e.m_pBackgroundState->levelId = static_cast<uint32_t>(shown->getLevelId());
        // A level deleted in the navigator is gone now: the editor moves to its neighbour.
        if (!e.m_bSaveFailed && moved.empty() && shown->getLevelId() != e.getLevelManager()->getCurrentLevelId()) {
            e.getLevels().loadLevel(shown->getLevelId(), true);
            e.getLevels()._configureLevelsButton();
        }
    }
    if (e.m_bSaveFailed) {
        // Nobody can be told in the background: the user hears of it on the way back.
        platform::UnsavedWork::report(weakCall(&e, [this] { _tellSaveFailed(); }));
    } else {
        if (changed) e.Designer::setDirty(true);
        e.afterSaveOnGoingAway(moved.empty() ? e._getProjectDir() : moved);
    }
    if (!moved.empty()) {
        e._reopenMovedProject(moved, std::move(e.m_pBackgroundState));
        return;
    }
    if (e.m_pPlayStopToggle && e.m_pPlayStopToggle->getSelectedIndex() == kStopIndex) {
        e.m_pPlayStopToggle->setSelectedIndex(kPlayIndex);
        e.onPlayOrStopSelected(e.m_pPlayStopToggle);
    }
    reopenPaintEditorIfNecessary();
}

void ProjectSaver::restoreAfterReopening() {
    ProjectEditor& e = m_editor;
    const ProjectBackgroundForegroundState* state = e.m_pBackgroundState.get();
    if (!state) return;
    e._setSelectedActorByName(state->actorName);
    if (state->showingCode && !e.isShowingCode()) e._showEditor(true, false);
    if (state->changed) e.Designer::setDirty(true);
}

void ProjectSaver::reopenPaintEditorIfNecessary() {
    ProjectEditor& e = m_editor;
    if (!e.m_pBackgroundState || !e.m_pBackgroundState->reopen) return;
    e._setSelectedActorByName(e.m_pBackgroundState->actorName);
    e.m_pActorOps->reopenPaintEditor(*e.m_pBackgroundState);
    e.m_pBackgroundState.reset();
}

void ProjectSaver::_leaving() {
    m_editor.m_assetSearchPath.release();
}

void ProjectSaver::onExit() {
    // An upload that completes after the editor has gone finds no one to tell.
    data::ProjectCallbacks::setSendProjectTarget({});
    data::ProjectRequests::cancelAllPendingRequests(false);
}

}
