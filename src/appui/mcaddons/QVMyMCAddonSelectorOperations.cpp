// What the my-add-ons screen does with a card: open, delete, publish, unpublish, claim and install. Each operation
// checks first, and explains a refusal with a prompt.

#include "appui/community/DeclinedReasonsDialog.h"
#include "appui/mcaddons/MCAddonPublishDialog.h"
#include "appui/mcaddons/QVMyMCAddonSelector.h"
#include "appui/mcinstall/MCGrantPermissionsDialog.h"
#include "appui/mcinstall/MCInstallDialogs.h"
#include "appui/shell/UIController.h"
#include "data/AppFeatureFlags.h"
#include "data/content/Privileges.h"
#include "data/mcaddons/MinecraftFileManager.h"

using namespace engine;

namespace appui {

// Only the exact states "rejected" and "pending" qualify, and only when there is something to
// show: a rejection message or at least one declined reason. A rejected add-on with neither opens
// in the editor on touch, like any other.
bool QVMyMCAddonSelector::shouldShowDeclinedReasons(const data::MyMCAddon* addon) {
    if (!addon) return false;
    const std::string& state = addon->getPublishState();
    if (state != "rejected" && state != "pending") return false;
    return !addon->getRejectionMessage().empty() || !addon->getDeclinedReasons().empty();
}

void QVMyMCAddonSelector::onCardTouched(data::MyMCAddon* addon) {
    if (!addon) return;
    VexlorMyMCAddonCard* card = findCard(addon->getId());
    // A disabled card swallows the touch. An add-on that has no card on screen is still handled,
    // since the lookup only serves this check.
    if (card && !card->isEnabled()) return;
    if (!shouldShowDeclinedReasons(addon)) return _open(addon);

    auto* dialog = DeclinedReasonsDialog::create(addon->getRejectionTitle(), addon->getRejectionTime(),
                                                 addon->getRejectionMessage(), addon->getDeclinedReasons(), true);
    // The pending id is set further down, so a dialog that could not be made leaves no id behind
    // to hold up refreshes.
    if (!dialog) return;
    dialog->setFixNowTarget([this](DeclinedReasonsDialog*) { _confirmFixDeclinedReasons(); });
    dialog->setFixLaterTarget(weakCall(this, &QVMyMCAddonSelector::_clearPending));
    dialog->setDismissTarget(weakCall(this, &QVMyMCAddonSelector::_clearPending));
    m_sPendingId = addon->getId();
    presentDialog(dialog);
}

void QVMyMCAddonSelector::_confirmFixDeclinedReasons() {
    // The id is taken and cleared before anything else, so it is gone whether or not the add-on is
    // still found. An add-on that has left the list meanwhile is simply not opened.
    const std::string id = std::exchange(m_sPendingId, {});
    if (data::MyMCAddon* addon = findModel(id)) _open(addon);
}

void QVMyMCAddonSelector::_clearPending() {
    // The common end of the dialogs that are cancelled or dismissed. Clearing an id that is
    // already empty changes nothing, so it does no harm when it follows an accepting handler that
    // has taken the id.
    m_sPendingId.clear();
}

void QVMyMCAddonSelector::onCardMenuItemSelected(VexlorMyMCAddonCard* card, ProjectOpType operation) {
    if (!card || !card->getMyMCAddon()) return;
    // Holds the add-on through the whole method, because its id is still read after the operation
    // and after the card may have been drawn again.
    const Ref<data::MyMCAddon> addon(card->getMyMCAddon());
    bool started = false;
    switch (operation) {
        // Edit leaves at once, with no card flipped back. The other handled operations fall
        // through to the steps below, even when their checks refused them.
        case ProjectOpType::Edit: return _open(addon);
        case ProjectOpType::Delete: _delete(addon); break;
        case ProjectOpType::Publish: _publish(addon); break;
        case ProjectOpType::Unpublish: started = _unpublish(card); break;
        case ProjectOpType::Claim: started = _claim(card); break;
        case ProjectOpType::Install: _install(addon); break;
        default: return;
    }
    _flipCardsToFront();
    _enableListMenu(true);
    // Publish, unpublish and claim have their cell updated whatever came of them. Publish leaves
    // started false, because at this point it has at most opened its dialog; _confirmPublish shows
    // the spinner later.
    if (operation == ProjectOpType::Publish || operation == ProjectOpType::Unpublish ||
        operation == ProjectOpType::Claim) {
        updateCellForId(addon->getId());
        // The card drawn again still shows that the service is at work on it.
        if (VexlorMyMCAddonCard* shown = started ? findCard(addon->getId()) : nullptr) shown->showBusySpinner(true);
    }
}

void QVMyMCAddonSelector::onCreateMCAddonCardTouched(data::MyMCAddon*) {
    onCreateMCAddonSelected();
}

void QVMyMCAddonSelector::onCreateMCAddonSelected() {
    // The menu is switched off before the chooser is asked for, and switched on again here only if
    // the chooser reports that it did not open.
    _enableListMenu(false);
    // Where the chooser cannot be shown, the list stays usable.
    if (!UIController::sharedInstance()->goQVMCAddonCategorySelector()) _enableListMenu(true);
}

// Open

void QVMyMCAddonSelector::_open(data::MyMCAddon* addon) {
    if (!isConnected()) return _prompt("TEXT_MCADDON_OFFLINE_EDIT_ERROR", true);
    UIController::sharedInstance()->goQVMCAddonEditor(addon->getId());
}

// Delete

void QVMyMCAddonSelector::_delete(data::MyMCAddon* addon) {
    if (!isConnected()) return _prompt("TEXT_MCADDON_OFFLINE_DELETE_ERROR");
    // Both refusals come before the pending id is set, so a refused delete leaves nothing pending.
    if (m_pManager->isAppSyncInProgress()) return _prompt("TEXT_MCADDON_DELETE_ERROR_SYNC_IN_PROGRESS");
    m_sPendingId = addon->getId();
    _yesNoPrompt(tr("TEXT_MCADDON_DELETE_CONFIRM"), {.yes = tr("TEXT_CONFIRM_YES"),
                                                     .no = tr("TEXT_CONFIRM_NO"),
                                                     .accepted = weakCall(this, &QVMyMCAddonSelector::_confirmDelete),
                                                     .cancelled = weakCall(this, &QVMyMCAddonSelector::_clearPending),
                                                     .dismissed = weakCall(this, &QVMyMCAddonSelector::_clearPending)});
}

void QVMyMCAddonSelector::_confirmDelete() {
    // The card is looked up by id again, because the one that was touched may have been replaced
    // while the prompt was open.
    VexlorMyMCAddonCard* card = findCard(m_sPendingId);
    if (!card) {
        // Nothing on screen to delete: the id goes, or it would hold up every refresh.
        m_sPendingId.clear();
        return;
    }
    // The id is read from the member and not cleared here, unlike in _confirmPublish, which takes
    // it out first.
    m_pManager->removeMCAddon(m_sPendingId);
    card->showBusySpinner(true);
    _refreshSyncButton();
}

// Publish, unpublish, claim

void QVMyMCAddonSelector::_publish(data::MyMCAddon* addon) {
    if (!isConnected()) return _prompt("TEXT_MCADDON_OFFLINE_PUBLISH_ERROR");
    // The privilege is checked after the connection and before the running sync, so a user who may
    // not publish sees that reason and not the sync prompt.
    if (!data::Privileges::canPublish()) return _prompt("TEXT_MCADDON_PUBLISH_PRIVILEGE_DISABLE");
    if (m_pManager->isAppSyncInProgress()) return _prompt("TEXT_MCADDON_PUBLISH_ERROR_SYNC_IN_PROGRESS");
    askUserForPublishInfo(addon);
}

// Makes none of the checks of _publish itself, so a caller coming from elsewhere has to make them
// first. The handlers are set before the dialog is presented, and the id is recorded only once the
// dialog exists.
void QVMyMCAddonSelector::askUserForPublishInfo(data::MyMCAddon* addon) {
    auto* dialog = MCAddonPublishDialog::create(addon);
    if (!dialog) return;
    dialog->setAcceptTarget([this](PublishDialog*) { _confirmPublish(); });
    dialog->setCancelTarget(weakCall(this, &QVMyMCAddonSelector::_clearPending));
    dialog->setDismissTarget(weakCall(this, &QVMyMCAddonSelector::_clearPending));
    m_sPendingId = addon->getId();
    presentDialog(dialog);
}

void QVMyMCAddonSelector::_confirmPublish() {
    // The member is emptied first, so the rest works on a local copy and the list is free to
    // refresh even if the card is gone and nothing is published.
    const std::string id = std::exchange(m_sPendingId, {});
    VexlorMyMCAddonCard* card = findCard(id);
    if (!card) return;
    m_pManager->publishMCAddon(id);
    _refreshSyncButton();
    // The order matters: update rebuilds the card and sets the spinner from the add-on's own
    // state, so a spinner shown before it would be lost.
    if (data::MyMCAddon* addon = findModel(id)) card->update(addon);
    card->showBusySpinner(true);
}

// Returns true only after the request was sent. onCardMenuItemSelected needs that to put the
// spinner back, because the cell is updated after this method returns.
bool QVMyMCAddonSelector::_unpublish(VexlorMyMCAddonCard* card) {
    if (!isConnected()) {
        _prompt("TEXT_MCADDON_OFFLINE_UNPUBLISH_ERROR");
        return false;
    }
    if (m_pManager->isAppSyncInProgress()) {
        _prompt("TEXT_MCADDON_UNPUBLISH_ERROR_SYNC_IN_PROGRESS");
        return false;
    }
    card->showBusySpinner(true);
    m_pManager->unpublishMCAddon(card->getMyMCAddon()->getId());
    _refreshSyncButton();
    return true;
}

// Follows the same steps as _unpublish: a refusal prompts and returns false, and true means that
// the claim was sent and the card is marked busy.
bool QVMyMCAddonSelector::_claim(VexlorMyMCAddonCard* card) {
    if (!isConnected()) {
        _prompt("TEXT_MCADDON_OFFLINE_CLAIM_ERROR");
        return false;
    }
    if (m_pManager->isAppSyncInProgress()) {
        _prompt("TEXT_MCADDON_CLAIM_ERROR_SYNC_IN_PROGRESS");
        return false;
    }
    card->showBusySpinner(true);
    m_pManager->claimMCAddon(card->getMyMCAddon()->getId());
    _refreshSyncButton();
    return true;
}

// Install

void QVMyMCAddonSelector::_install(data::MyMCAddon* addon) {
    if (!isConnected()) return _prompt("TEXT_MCADDON_OFFLINE_INSTALL_ERROR");
    using Kind = data::MyMCAddon::FileKind;
    // Drops an id left from an earlier dialog before the kind of file decides which path is taken.
    m_sPendingId.clear();
    // A skin goes straight to its own dialog, which gets the id directly, and skips the permission
    // check that add-ons may need.
    if (addon->getFileKind() == Kind::Skin) {
        m_pManager->cancelAllPendingRequests(true);
        auto* dialog = QVMCSkinInstallDialog::create(addon->getId());
        if (!dialog) return;
        dialog->setDismissTarget(weakCall(this, &QVMyMCAddonSelector::_installDialogClosed));
        presentDialog(dialog);
        return;
    }
    // Whatever is neither a skin nor an add-on is refused here with a prompt, before an id becomes
    // pending.
    if (addon->getFileKind() != Kind::Addon) return _prompt("TEXT_QVMCADDON_ERRORINSTALL");

    // Set before the permission check, because _permissionDialogClosed and _openInstallDialog take
    // no argument and read the add-on's id from this member.
    m_sPendingId = addon->getId();
    if (data::AppFeatureFlags::appUsesFilesForMCAddons() && !MinecraftFileManager().hasPermissions()) {
        auto* dialog = MCGrantPermissionsDialog::create(MCGrantPermissionFlow::Required, MCGrantPermissionData::Addons);
        if (!dialog) return _clearPending();
        dialog->setDismissTarget(weakCall(this, &QVMyMCAddonSelector::_permissionDialogClosed));
        presentDialog(dialog);
        return;
    }
    _openInstallDialog();
}

void QVMyMCAddonSelector::_permissionDialogClosed() {
    // Closing the dialog does not say what the user chose, so the permissions are asked for again.
    // Without them the installation ends here and the id is released.
    if (!MinecraftFileManager().hasPermissions()) return _clearPending();
    _openInstallDialog();
}

void QVMyMCAddonSelector::_openInstallDialog() {
    // Needs m_sPendingId to be set. Running requests are cancelled before the dialog opens, and
    // the sync button is refreshed straight after, so that it reflects the cancellation.
    m_pManager->cancelAllPendingRequests(true);
    _refreshSyncButton();
    auto* dialog = QVMCAddonInstallDialog::create(m_sPendingId);
    if (!dialog) return _clearPending();
    dialog->setDismissTarget(weakCall(this, &QVMyMCAddonSelector::_installDialogClosed));
    presentDialog(dialog);
}

void QVMyMCAddonSelector::_installDialogClosed() {
    // The id has to go before the refresh, since a pending id holds refreshes up.
    m_sPendingId.clear();
    refreshList(true);
    _refreshSyncButton();
}

}
