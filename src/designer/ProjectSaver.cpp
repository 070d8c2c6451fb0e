#include "designer/ProjectSaver.h"

#include "data/projects/ProjectItem.h"
#include "data/projects/store/ProjectCleanup.h"
#include "data/projects/store/ProjectFolder.h"
#include "data/projects/store/ProjectLifecycle.h"
#include "data/projects/sync/ProjectCallbacks.h"
#include "data/projects/sync/ProjectRequests.h"
#include "designer/DesignerNavigation.h"
#include "designer/ProjectEditor.h"
#include "engine/actions/Actions.h"
#include "engine/core/FileUtils.h"
#include "engine/ui/MenuItem.h"
#include "platform/CppUtil.h"
#include "platform/UnsavedWork.h"
#include "runtime/format/Serialize.h"
#include "runtime/hardware/DeviceUIHelper.h"
#include "runtime/model/Sprite.h"
#include "runtime/scheduler/Runtime.h"
#include "widgets/dialogs/InfoDialog.h"
#include "widgets/indicators/Spinner.h"

using runtime::Runtime;

namespace editor {

namespace {

constexpr int kStopIndex = 1;
constexpr int kPlayIndex = 0;

bool isLandscape() {
    const engine::Size window = windowSize();
    return window.width > window.height;
}

/// The standard dialog, if one is open over the editor.
engine::Node* openDialog(const ProjectEditor& editor) {
    if (engine::Node* dialog = editor.getChildByTag(tags::kStandardDialog)) return dialog;
    engine::Node* parent = editor.getParent();
    return parent ? parent->getChildByTag(tags::kStandardDialog) : nullptr;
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
    if (isLandscape()) m_editor._handleBack();
}

void ProjectSaver::leaveClean() {
    // A project that could not be read is left exactly as it was found.
    if (!m_editor.m_bLoadFailed) data::ProjectLifecycle::afterClosingProjectWithoutSaving(m_editor.m_sProjectDir);
    _leaving();
    DesignerNavigation::current().goBackFromProjectEditor(m_editor.m_sProjectDir);
}

void ProjectSaver::askToSave() {
    // Back while the question is open closes it, and the editor stays.
    if (engine::Node* dialog = openDialog(m_editor)) {
        dialog->removeFromParent();
        return;
    }
    appui::InfoDialog* prompt = m_editor._yesNoPrompt(tr("TEXT_SAVE_PROJECT_CHANGES"),
                                                      {.yes = tr("TEXT_CONFIRM_YES"),
                                                       .no = tr("TEXT_CONFIRM_NO"),
                                                       .accepted = weakCall(&m_editor, [this] { saveAnsweredYes(); }),
                                                       .cancelled = weakCall(&m_editor, [this] { saveAnsweredNo(); })});
    if (prompt) prompt->setTag(tags::kStandardDialog);
}

void ProjectSaver::saveAnsweredYes() {
    ProjectEditor& e = m_editor;
    const std::string moved = saveProjectAndRemoveCourseMarker();
    if (e.m_bSaveFailed) return _tellSaveFailed();
    e.m_bSaved = true;

    if (e.m_bSendOnSave && data::CppUtil::isConnected()) {
        // The editor stays, behind the spinner, until the service has the project or the upload failed; the saved
        // project is on the device either way.
        const std::string dir = moved.empty() ? e.m_sProjectDir : moved;
        e.m_pSendItem = data::ProjectItem::create();
        data::ProjectCallbacks::setSendProjectTarget(
            weakCall(&e, [this, dir](data::SendProjectHttpContext*) { _projectSent(dir); }));
        e.m_pSendItem->sendProject(data::ProjectItem::getProjectIdFromPath(dir));
        ::Spinner::showSpinner();
        return;
    }
    _leaving();
    DesignerNavigation::current().goBackFromProjectEditorAfterSavingProject();
}

void ProjectSaver::_projectSent(const std::string& dir) {
    ::Spinner::hideSpinner();
    data::ProjectCallbacks::setSendProjectTarget({});
    _leaving();
    DesignerNavigation::current().goBackFromProjectEditor(dir);
}

void ProjectSaver::saveAnsweredNo() {
    if (!m_editor.m_bLoadFailed) data::ProjectLifecycle::afterClosingProjectWithoutSaving(m_editor.m_sProjectDir);
    _leaving();
    DesignerNavigation::current().goBackFromProjectEditor(m_editor.m_sProjectDir);
}

void ProjectSaver::_tellSaveFailed() {
    // After the question that led here has gone, since it takes the standard dialog's place with it.
    m_editor.runAction(engine::act::sequence(engine::act::delay(0), engine::act::call(weakCall(&m_editor, [this] {
                                                 m_editor._okPrompt(tr("TEXT_PROJECT_SAVE_FAILED"));
                                             }))));
}

std::string ProjectSaver::saveProject() {
    ProjectEditor& e = m_editor;
    e.m_bSaveFailed = false;
    if (e.m_bPlayOnly) return {};
    // Never write an empty project over one that could not be read.
    if (e.m_bLoadFailed) {
        e.m_bSaveFailed = true;
        return {};
    }
    Runtime* runtime = Runtime::sharedInstance();
    if (runtime->getCurrentLevel() > 0) return {};

    runtime->setPlaying(false);
    runtime->stopScripts();
    // The file is replaced whole or not at all: a failed write keeps the last good one.
    if (!runtime::Serialize::serialize(e._getProjectDir() + "index.json", runtime::SerializeContext{})) {
        e.m_bSaveFailed = true;
        return {};
    }
    data::ProjectCleanup::cleanProjectAssets(e.m_sProjectDir);
    std::string moved = data::ProjectLifecycle::afterSaveProjectStatic(runtime->getProjectPath());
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
    // The paint editor is not part of the app yet; the edited actor is remembered all the same (none is the stage).
    if (!e.m_pBackgroundState) e.m_pBackgroundState = std::make_unique<ProjectBackgroundForegroundState>();
    e.m_pBackgroundState->actorName = e._getSelectedActorName();
    e.m_pBackgroundState->levelId = 0;

    const std::string moved = saveProject();
    if (e.m_bSaveFailed) {
        // Nobody can be told in the background: the user hears of it on the way back.
        platform::UnsavedWork::report(weakCall(&e, [this] { _tellSaveFailed(); }));
    }
    if (!moved.empty()) {
        DesignerNavigation::current().reopenProject(moved, std::move(e.m_pBackgroundState));
        return;
    }
    if (e.m_pPlayStopToggle && e.m_pPlayStopToggle->getSelectedIndex() == kStopIndex) {
        e.m_pPlayStopToggle->setSelectedIndex(kPlayIndex);
        e.onPlayOrStopSelected(e.m_pPlayStopToggle);
    }
    reopenPaintEditorIfNecessary();
}

void ProjectSaver::reopenPaintEditorIfNecessary() {
    ProjectEditor& e = m_editor;
    if (!e.m_pBackgroundState || !e.m_pBackgroundState->reopen) return;
    e._setSelectedActorByName(e.m_pBackgroundState->actorName);
    e.m_pBackgroundState.reset();
}

void ProjectSaver::_leaving() {
    if (data::AppFeatureFlags::appSupportsAssetDownloads()) {
        engine::FileUtils::sharedInstance()->removeSearchPath(m_editor._getAssetDir());
    }
}

void ProjectSaver::onExit() {
    // An upload that completes after the editor has gone finds no one to tell.
    data::ProjectCallbacks::setSendProjectTarget({});
    data::ProjectRequests::cancelAllPendingRequests(false);
}

}
