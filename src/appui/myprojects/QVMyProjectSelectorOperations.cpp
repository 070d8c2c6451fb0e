// What the my-projects screen does with a card: open, rename, duplicate, delete, upload, claim, publish, unpublish
// and like. Each operation checks first, and explains a refusal with a prompt.

#include "appui/myprojects/QVMyProjectSelector.h"

#include <utility>

#include "appui/community/ContentTabBar.h"
#include "appui/community/DeclinedReasonsDialog.h"
#include "appui/community/FeatureUserDialog.h"
#include "appui/community/ProjectPublishDialog.h"
#include "appui/shell/UIController.h"
#include "data/AppFeatureFlags.h"
#include "data/content/Privileges.h"
#include "data/i18n/VexlorI18N.h"
#include "data/net/HttpContexts.h"
#include "data/projects/ProjectItem.h"
#include "data/projects/store/ProjectLifecycle.h"
#include "data/storage/Prefs.h"
#include "engine/scene/Director.h"
#include "runtime/format/ProjectMetadata.h"
#include "widgets/dialogs/InfoDialog.h"
#include "widgets/indicators/Spinner.h"

using namespace engine;

namespace appui {

namespace {

constexpr int kUrgent = -10;

// Returns the first key for a Minecraft mod and the second for other projects: pick(true,
// "TEXT_QVMCMOD_DELETE_CONFIRM", "TEXT_PROJECTS_DELETE_CONFIRM") gives the QVMCMOD text. Swapped
// arguments would still compile, so keep the mod key first.
const char* pick(bool mod, const char* modKey, const char* key) {
    return mod ? modKey : key;
}

}

void QVMyProjectSelector::onCardTouched(data::ProjectItem* project) {
    if (!project) return;
    // The card is looked up again by project id, so a touch whose project has no card in the list,
    // or a disabled one, is ignored.
    VexlorMyProjectCard* card = findNode(project->getId());
    if (!card || !card->isEnabled()) return;
    if (!shouldShowDeclinedReasons(project)) return projectSelected(project);

    const data::ProjectRejection& rejection = project->facts().rejection;
    auto* dialog = DeclinedReasonsDialog::create(rejection.title, rejection.timestamp, rejection.message,
                                                 rejection.reasons, project->isMinecraftMod());
    if (!dialog) return;
    dialog->setFixNowTarget(weakCall(this, &QVMyProjectSelector::_confirmFixDeclinedReasons));
    dialog->setFixLaterTarget(weakCall(this, &QVMyProjectSelector::_cancelDialog));
    dialog->setDismissTarget(weakCall(this, &QVMyProjectSelector::_dismissDialog));
    // The project is recorded only once the dialog exists. The dialog's targets carry no project,
    // so they find it again in m_pPending.
    _beginDialog(project);
    presentDialog(dialog);
}

// A pending project counts too, as long as it still carries a rejection with something to read. A
// rejection with only a title does not count: with an empty message and no reasons the result is
// false, and the touch opens the project directly.
bool QVMyProjectSelector::shouldShowDeclinedReasons(const data::ProjectItem* project) {
    if (!project) return false;
    const data::PublishState state = project->facts().publishState;
    if (state != data::PublishState::Rejected && state != data::PublishState::Pending) return false;
    const data::ProjectRejection& rejection = project->facts().rejection;
    return !rejection.message.empty() || !rejection.reasons.empty();
}

// Goes straight to projectSelected and not back through onCardTouched, which would show the same
// reasons again. The exchange empties m_pPending before opening starts, so a second call finds
// null and does nothing.
void QVMyProjectSelector::_confirmFixDeclinedReasons() {
    const Ref<data::ProjectItem> project = std::exchange(m_pPending, nullptr);
    if (project) projectSelected(project);
}

// This guard covers the whole switch: the operations below use card->getProject() without testing
// it again.
void QVMyProjectSelector::onCardMenuItemSelected(VexlorMyProjectCard* card, ProjectOpType operation) {
    if (!card || !card->getProject()) return;
    switch (operation) {
        case ProjectOpType::Edit: return projectSelected(card->getProject());
        case ProjectOpType::Duplicate: return copySelected(card);
        case ProjectOpType::Delete: return deleteSelected(card);
        case ProjectOpType::Rename: return renameSelected(card);
        case ProjectOpType::Sync: return upsyncSelected(card);
        case ProjectOpType::Publish: return publishSelected(card);
        case ProjectOpType::Unpublish: return unpublishSelected(card);
        case ProjectOpType::Like: return likeSelected(card);
        case ProjectOpType::Claim: return claimSelected(card);
        case ProjectOpType::FeatureUser: return featureUser(card);
        case ProjectOpType::RemixTree:
            UIController::sharedInstance()->goQVRemixHistoryScreen(card->getProject());
            return;
        default: return;
    }
}

void QVMyProjectSelector::onCreateProjectCardTouched(data::ProjectItem*) {
    logAnalyticsClick("create_new_project_type_clicked");
    bool left = false;
    if (VexlorI18N::supportsTemplatesFromMyProjects()) {
        left = UIController::sharedInstance()->dispatchFinderForCoding();
    } else {
        onCreateProject();
        left = true;
    }
    // Touches are turned off only when the screen is on its way out. If the finder could not be
    // opened, left stays false and the list remains usable.
    if (left) _setTableTouches(false);
}

// Opening

bool QVMyProjectSelector::_openInEditor(data::ProjectItem* project) {
    // Any pending project is dropped before control passes to the editor. The result tells the
    // caller whether the editor took over; on false the caller must turn the table's touches on
    // again.
    _cancelPending();
    return UIController::sharedInstance()->goProject(project);
}

// Asks the store for the project and leaves the opening to _projectReceived. The target and
// m_bOpening are set before the request goes out, so that a reply finds both in place and is taken
// as the one that opens the editor.
void QVMyProjectSelector::_downloadThenOpen(std::string_view id) {
    Spinner::showSpinner();
    data::ProjectItem::setProjectReceivedTarget(weakCall(this, &QVMyProjectSelector::_projectReceived));
    _cancelPending();
    m_bOpening = true;
    m_pStore->getProject(id, kUrgent);
}

// Chooses between three ways: upload first and then download, open the local copy, or download and
// open. The caller must pass a project that is not null. The local reference keeps it alive to the
// end, even if a step below drops the list's own.
void QVMyProjectSelector::projectSelected(data::ProjectItem* project) {
    const Ref<data::ProjectItem> held(project);
    const bool online = isConnected();
    // Projects marked for an asset upload are dealt with before the ordinary checks, because their
    // local changes must reach the service before a download may replace them. This path needs a
    // connection even when the local copy is ready.
    if (data::AppFeatureFlags::appSupportsAssetDownloads() &&
        data::ProjectItem::projectRequiresUploadDownload(project->getDirWithSingleSlash())) {
        if (!online) return _prompt("TEXT_ASSETS_DL_ULDL_OFFLINE_ERROR");
        if (data::ProjectItem::isAppSyncInProgress()) return _prompt("TEXT_ASSETS_DL_ULDL_ERROR_SYNC_IN_PROGRESS");
        if (project->isSyncing()) return _prompt("TEXT_PROJECT_SYNCING");
        Spinner::showSpinner();
        // Remembered until the download that follows the upload: _projectReceived clears the mark
        // on disk only if this is set and the received project is valid.
        m_bUploadDownloadPending = true;
        _cancelPending();
        // The target must be in place before sendProject, since _uploadCompleted is what continues
        // to the download.
        data::ProjectItem::setSendProjectTarget(weakCall(this, &QVMyProjectSelector::_uploadCompleted));
        m_pStore->sendProject(project->getId());
        return;
    }
    // A prompt is modal by itself; the table stops taking touches only while the screen waits or leaves.
    if (!project->isReady() && !online) return _prompt("TEXT_OFFLINEERROR");
    if (project->isSyncing()) return _prompt("TEXT_PROJECT_SYNCING");
    // A ready copy that does not read is refused here with its own error, before any download is
    // considered.
    if (project->isReady() && !project->isValid()) return (void)_okPrompt(project->getOpenError());
    _setTableTouches(false);
    // Offline, a ready copy opens even if the service has a newer one. Online, it opens only if no
    // pull is due. So ready, offline and pull due opens the local copy, while ready, online and
    // pull due falls through to the download.
    if (project->isReady() && (!online || !project->requiresPull())) {
        // Without the editor the screen stays, and so does the list.
        if (!_openInEditor(project)) _setTableTouches(true);
        return;
    }
    _downloadThenOpen(project->getId());
}

void QVMyProjectSelector::_uploadCompleted(data::SendProjectHttpContext* context) {
    // _uploadCompleted serves one upload only. The usual target is put back first, before any
    // return, so that later sends report to projectSent again.
    data::ProjectItem::setSendProjectTarget(weakCall(this, &QVMyProjectSelector::projectSent));
    // A missing context counts as a failure, just like a status other than kRequestOk, and is
    // tested first because the status is read from it.
    if (!context || context->getRequestStatus() != data::kRequestOk) {
        // The local copy is the only good one: it is not replaced, and stays marked for the next try.
        Spinner::hideSpinner();
        m_bUploadDownloadPending = false;
        refreshList(true, true);
        _prompt("TEXT_SERVER_ERROR");
        return;
    }
    refreshList(true, true);
    if (findModel(context->getProjectId())) _downloadThenOpen(context->getProjectId());
}

void QVMyProjectSelector::_projectReceived(data::ProjectHttpContext* context) {
    // When the last download ends the store calls once more, with null, to the target of that moment: one failed
    // download must not explain itself twice.
    if (!std::exchange(m_bOpening, false)) return projectReceived(context);
    Spinner::hideSpinner();
    data::ProjectItem* project = context ? findModel(context->getProjectId()) : nullptr;
    // Either there was no context or the list no longer has the project. Both end the attempt: the
    // usual target returns, the table takes touches again and the user gets one prompt.
    if (!project) {
        data::ProjectItem::setProjectReceivedTarget(weakCall(this, &QVMyProjectSelector::projectReceived));
        _setTableTouches(true);
        _prompt("TEXT_SERVER_ERROR");
        return;
    }
    // Holds the project through the refresh and the opening, whatever happens to the list
    // meanwhile.
    const Ref<data::ProjectItem> held(project);
    project->refreshModel();
    if (project->isValid()) {
        // The mark goes only now, after a valid copy has arrived. Cleared earlier, a failed
        // download would leave the project looking finished, and the next touch would skip the
        // upload.
        if (m_bUploadDownloadPending) {
            data::ProjectItem::writeRequiresUploadDownload(context->getProjectDir(), false);
            m_bUploadDownloadPending = false;
        }
        data::ProjectItem::setProjectReceivedTarget(weakCall(this, &QVMyProjectSelector::projectReceived));
        if (!_openInEditor(project)) _setTableTouches(true);
        return;
    }
    data::ProjectItem::setProjectReceivedTarget(weakCall(this, &QVMyProjectSelector::projectReceived));
    _okPrompt(project->getOpenError());
    _setTableTouches(true);
    if (!isConnected()) {
        data::ProjectItem::removeFlagsStatic();
        refreshList(true, true);
    }
}

// Rename, duplicate, delete

void QVMyProjectSelector::renameSelected(VexlorMyProjectCard* card) {
    data::ProjectItem* project = card->getProject();
    const bool mod = project->isMinecraftMod();
    // Renaming is refused only when all four hold: the copy is valid, ready, behind the service,
    // and there is a connection to pull with. Offline, the same project can be renamed.
    if (project->isValid() && project->isReady() && project->requiresPull() && isConnected()) {
        return _prompt(
            pick(mod, "TEXT_QVMCMOD_RENAME_SERVER_UPDATED_ONLINE_ERROR", "TEXT_RENAME_SERVER_UPDATED_ONLINE_ERROR"));
    }
    auto* editor = editor::NameEditor::create(project->getName(), mod ? tr("TEXT_QVMCMOD_EDIT_NAME") : std::string());
    editor->setAcceptTarget(this, &QVMyProjectSelector::_confirmRename);
    editor->setDismissTarget(weakCall(this, &QVMyProjectSelector::_dismissDialog));
    editor->enableDismissOnce();
    _beginDialog(project);
    presentDialog(editor);
}

// The exchange takes the project out of m_pPending, so a later _cancelDialog returns at once. The
// cards are flipped and the list refreshed even if no project was pending.
std::string QVMyProjectSelector::_confirmRename(const editor::ProjectNameDef& name) {
    const Ref<data::ProjectItem> project = std::exchange(m_pPending, nullptr);
    if (project) project->userRenameProject(name.name);
    _flipCardsToFront();
    refreshList(true, true);
    _refreshSyncButton();
    return {};
}

void QVMyProjectSelector::copySelected(VexlorMyProjectCard* card) {
    data::ProjectItem* copy = data::ProjectItem::addProjectStatic(card->getProject(), data::CopyInto::MyProjects);
    // A copy that exists but is not ready is treated like no copy at all: it is not renamed, and
    // the prompt depends on whether a kept version is still returning.
    if (!copy || !copy->isReady()) {
        // A version that the child chose to keep, still on its way back, holds the copy up.
        const bool notBack = data::ProjectLifecycle::returnWaitsInto(card->getProject()->getDirWithOrWithoutSlash());
        _prompt(notBack ? "TEXT_PROJECT_RESTORE_FAILED" : "TEXT_PROJECTS_COPY_ERROR");
    } else {
        // The new name is built from the copy's own name, so this runs after the copy is made. The
        // original keeps its name.
        copy->userRenameProject(tr("TEXT_PROJECTS_COPIED_PROJECT_NAME_FORMAT", copy->getName()));
    }
    _flipCardsToFront();
    _setTableTouches(true);
    // The Published filter gives way to Unpublished before the refresh, so the list is rebuilt
    // once under the new filter. Other filters stay as they are.
    if (m_filter == ProjectFilterType::Published) _setFilter(ProjectFilterType::Unpublished);
    refreshList(true, true);
    _refreshSyncButton();
}

void QVMyProjectSelector::deleteSelected(VexlorMyProjectCard* card) {
    data::ProjectItem* project = card->getProject();
    const bool mod = project->isMinecraftMod();
    // Only a project that the service also holds needs a connection. One that is on the device
    // alone can be deleted offline, but still not during a sync.
    if (project->isRemote() && !isConnected()) {
        return _prompt(pick(mod, "TEXT_QVMCMOD_OFFLINE_DELETE_ERROR", "TEXT_OFFLINE_DELETE_ERROR"));
    }
    if (data::ProjectItem::isAppSyncInProgress()) {
        return _prompt(pick(mod, "TEXT_QVMCMOD_DELETE_ERROR_SYNC_IN_PROGRESS", "TEXT_DELETE_ERROR_SYNC_IN_PROGRESS"));
    }
    // A damaged folder can always be deleted: there is nothing left in it to keep.
    _beginDialog(project);
    _yesNoPrompt(tr(pick(mod, "TEXT_QVMCMOD_DELETE_CONFIRM", "TEXT_PROJECTS_DELETE_CONFIRM")),
                 {.yes = tr("TEXT_CONFIRM_YES"),
                  .no = tr("TEXT_CONFIRM_NO"),
                  .accepted = weakCall(this, &QVMyProjectSelector::_confirmDelete),
                  .cancelled = weakCall(this, &QVMyProjectSelector::_cancelDialog),
                  .dismissed = weakCall(this, &QVMyProjectSelector::_dismissDialog)});
}

void QVMyProjectSelector::_confirmDelete() {
    // Unlike the rename and publish handlers, this one copies m_pPending and leaves it set,
    // because a remote delete is not finished when the method returns. The local branch resets it
    // itself, while this reference keeps the project alive.
    const Ref<data::ProjectItem> project = m_pPending;
    if (!project) return;
    if (project->isRemote()) {
        if (VexlorMyProjectCard* card = findNode(project->getId())) card->showBusySpinner(true);
        m_bUseSyncSpinner = false;
        // The list waits for the service; `projectRemoved` clears the pending project.
        project->removeProject();
    } else {
        data::ProjectItem::deleteProjectOnDevice(project.get());
        m_pPending.reset();
        _flipCardsToFront();
        _setTableTouches(true);
        refreshList(true, true);
    }
    _refreshSyncButton();
}

void QVMyProjectSelector::_cancelDialog() {
    // With nothing pending there is nothing to undo, so a call after a confirmed rename or publish
    // does not refresh the list.
    if (!m_pPending) return;
    m_pPending.reset();
    refreshList(true, true);
}

// Transfers

void QVMyProjectSelector::upsyncSelected(VexlorMyProjectCard* card) {
    if (!isConnected()) return _prompt("TEXT_OFFLINEERROR");
    if (data::ProjectItem::isAppSyncInProgress()) return _prompt("TEXT_ERROR_SYNC_IN_PROGRESS");
    card->showPushSpinner(true);
    m_pStore->sendProject(card->getProject()->getId());
    // An upload turns the sync button's spinner on, whereas claim, publish and unpublish set this
    // to false and show a busy spinner on the card. The flag is set before _refreshSyncButton
    // runs.
    m_bUseSyncSpinner = true;
    _refreshSyncButton();
}

void QVMyProjectSelector::claimSelected(VexlorMyProjectCard* card) {
    if (!isConnected()) return _prompt("TEXT_OFFLINE_CLAIM_ERROR");
    if (data::ProjectItem::isAppSyncInProgress()) return _prompt("TEXT_CLAIM_ERROR_SYNC_IN_PROGRESS");
    card->showBusySpinner(true);
    // A claim travels as an ordinary send with the claim option set, which is why it too is
    // refused while a sync is running.
    m_pStore->sendProject(card->getProject()->getId(), {.claim = true});
    m_bUseSyncSpinner = false;
    _refreshSyncButton();
}

void QVMyProjectSelector::publishSelected(VexlorMyProjectCard* card) {
    data::ProjectItem* project = card->getProject();
    // The checks run from the general to the particular: connection, privilege, running sync, then
    // the project itself. The first that fails gives the only prompt.
    if (!isConnected()) return _prompt("TEXT_OFFLINE_PUBLISH_ERROR");
    if (!data::Privileges::canPublish()) return _prompt("TEXT_PUBLISH_PRIVILEGE_DISABLE");
    if (data::ProjectItem::isAppSyncInProgress()) return _prompt("TEXT_PUBLISH_ERROR_SYNC_IN_PROGRESS");
    // Without a document that reads there is nothing to publish.
    if (!project->canPublish() || !project->isValid()) return _prompt("TEXT_PUBLISH_PREREQS_SYNC");
    askUserForPublishInfo(project);
}

void QVMyProjectSelector::askUserForPublishInfo(data::ProjectItem* project) {
    // Without a document that reads there is no name to publish under.
    const Ref<runtime::ProjectMetadata> info = project->createPublishInfo();
    if (!info) return _prompt("TEXT_PUBLISH_PREREQS_SYNC");
    auto* dialog = ProjectPublishDialog::create(info->m_sProjectName, project);
    if (!dialog) return;
    dialog->setAcceptTarget(weakCall(this, &QVMyProjectSelector::_confirmPublish));
    dialog->setCancelTarget(weakCall(this, &QVMyProjectSelector::_cancelDialog));
    dialog->setDismissTarget(weakCall(this, &QVMyProjectSelector::_dismissDialog));
    // Comes after both early returns, so a missing name or dialog leaves no pending project behind
    // for a later dialog to pick up.
    _beginDialog(project);
    presentDialog(dialog);
}

void QVMyProjectSelector::_confirmPublish() {
    const Ref<data::ProjectItem> project = std::exchange(m_pPending, nullptr);
    if (!project) return;
    // The list may have changed while the dialog was open, so the card is looked up by id. Without
    // a card the spinner is skipped, but publishing still goes ahead.
    if (VexlorMyProjectCard* card = findNode(project->getId())) card->showBusySpinner(true);
    m_pStore->publish(project->getId());
    m_bUseSyncSpinner = false;
    _refreshSyncButton();
}

void QVMyProjectSelector::unpublishSelected(VexlorMyProjectCard* card) {
    data::ProjectItem* project = card->getProject();
    if (!isConnected()) return _prompt("TEXT_OFFLINE_UNPUBLISH_ERROR");
    if (data::ProjectItem::isAppSyncInProgress()) return _prompt("TEXT_UNPUBLISH_ERROR_SYNC_IN_PROGRESS");
    if (!project->canUnpublish()) return _prompt("TEXT_UNPUBLISH_PREREQS");
    card->showBusySpinner(true);
    project->unpublish();
    m_bUseSyncSpinner = false;
    _refreshSyncButton();
}

void QVMyProjectSelector::featureUser(VexlorMyProjectCard* card) {
    // The user asked for this dialog, so it opens even if it was shown before;
    // popupFeatureUserDialog, which opens it unasked, is stricter.
    if (!isConnected()) return _prompt("TEXT_OFFLINE_FEATURE_USER_ERROR");
    if (_isDialogOpen()) return;
    _showFeatureUserDialog(card->getProject()->isMinecraftMod());
}

void QVMyProjectSelector::popupFeatureUserDialog(bool allProjectsAreMods) {
    // When kConditionalDialogsKey is set, the inner conditions are skipped. Otherwise the dialog
    // waits until the list has arrived and no requests are pending, and does not appear if it was
    // shown before. The checks after this block apply in both cases.
    if (!data::Prefs::prefs()->getBoolValue(kConditionalDialogsKey)) {
        if (data::Prefs::prefs()->getBoolValue(kFeatureUserShownKey) || !m_bListReceived ||
            data::ProjectItem::hasPendingRequestsForProjectSelector()) {
            return;
        }
    }
    // Not before the screen is up: the dialog would go to the screen being left.
    if (!getParent() || !isConnected() || _isDialogOpen()) return;
    _showFeatureUserDialog(allProjectsAreMods);
}

void QVMyProjectSelector::_showFeatureUserDialog(bool mod) {
    auto* dialog = FeatureUserDialog::create(mod);
    if (!dialog) return;
    // Recorded only after the dialog was created, so a failed creation does not use up its one
    // automatic showing.
    data::Prefs::prefs()->setBoolValue(kFeatureUserShownKey, true);
    data::Prefs::prefs()->flush();
    presentDialog(dialog);
}

void QVMyProjectSelector::onQVTabBarTabSelected(int index) {
    // m_bLeaving stops a second touch from starting the change of screen again. If the change
    // fails it is false once more, and the selection goes back to the coding tab to match the
    // screen still shown.
    if (index != ContentTabBar::kMinecraftTab || m_bLeaving) return;
    // Where the add-ons cannot be shown, the screen stays.
    m_bLeaving = UIController::sharedInstance()->goQVMyMCAddonSelector(ProjectFilterType::Stored);
    if (!m_bLeaving) m_pTabBar->setSelection(ContentTabBar::kCodingTab);
}

void QVMyProjectSelector::likeSelected(VexlorMyProjectCard* card) {
    if (!isConnected()) return _prompt("TEXT_OFFLINE_LIKE_ERROR");
    card->getProject()->likeProject(true);
}

}
