/*
 * Sends the projects that can be uploaded, follows the replies and ends as completed or as an
 * error, unless the user stops it first. init builds the views; onEnter registers _projectSynced
 * and sends, and from then on the replies drive the screen. Once m_bEnded is set, late replies and
 * stop requests are ignored. The action button changes its meaning through its tag, which
 * _setAction writes and onAction reads.
 */
#include "appui/account/SyncProgressScreen.h"

#include "command/app/SignOutCommands.h"
#include "data/net/HttpContexts.h"
#include "data/projects/ProjectItem.h"
#include "data/projects/sync/ProjectCallbacks.h"
#include "data/projects/sync/ProjectRequests.h"
#include "engine/ui/Menu.h"
#include "platform/CppUtil.h"
#include "widgets/buttons/SystemButton.h"
#include "widgets/indicators/ImageSpinner.h"
#include "widgets/layout/Layout.h"
#include "widgets/screen/Navigation.h"

using namespace engine;
using data::ProjectItem;
using data::ProjectRequests;

namespace appui {

namespace {

constexpr float kTitlePoints = 38;
constexpr float kStatusPoints = 32;
constexpr float kButtonPoints = 28;
constexpr float kTitleInset = 64;
constexpr float kStatusGap = 8;
constexpr float kButtonGap = 16;
constexpr float kArrowsOffset = -12;
constexpr Color kStatusColour{153, 153, 153};
constexpr int kEndPictureTag = 7301;

}

bool SyncProgressScreen::init() {
    if (!VexlorLayer::init()) return false;
    setKeypadEnabled(true);
    _configureBackground(ScreenBackground{.image = "common/blue-my-projects-bg.png"});
    const Size window = windowSize();

    m_pTitleLabel =
        makeLabel(tr("TEXT_SYNC_PROGRESS_TITLE"), dp(kTitlePoints), {.width = window.width - dp(kTitleInset)});
    addChild(m_pTitleLabel);
    m_pProjectStore = ProjectItem::create();
    m_pStatusLabel = makeLabel(tr("TEXT_PLACEHOLDER"), dp(kStatusPoints), {.color = kStatusColour});
    addChild(m_pStatusLabel);
    m_pSpinner = ImageSpinner::create("controls/cloud-faded-orange-large.png", "controls/spinner-arrows-large.png",
                                      {0, dp(kArrowsOffset)});
    addChild(m_pSpinner);

    m_pActionButton =
        SystemButton::create(SystemButtonType::Primary, tr("TEXT_SYNC_PROGRESS_STOP"), fonts::kBold, dp(kButtonPoints));
    m_pActionButton->setTag(static_cast<int>(ActionTag::Stop));
    m_pActionButton->setTarget(this, &SyncProgressScreen::onAction);
    m_pSignOutLaterButton = SystemButton::create(SystemButtonType::Secondary, tr("TEXT_SYNC_PROGRESS_SIGN_OUT_LATER"),
                                                 fonts::kBold, dp(kButtonPoints));
    m_pSignOutLaterButton->setVisible(false);
    m_pSignOutLaterButton->setTarget(this, &SyncProgressScreen::onSignOutLater);
    addMenu(this, {m_pActionButton.get(), m_pSignOutLaterButton.get()}, priority::kDialog);

    layout();
    return true;
}

float SyncProgressScreen::_bottomMargin() const {
    const float gap = windowSize().height / 7;
    return data::CppUtil::isPhone() ? _getSafeBottomMargin(dp(kButtonGap)) : gap;
}

// Spinner and status hang from the title, so this runs again after the title's text changes. In a
// window 1400 high the gap is 200: the title's top is at 1200, and below a title 100 high the
// spinner's top is at 1000.
void SyncProgressScreen::layout() {
    const Size window = windowSize();
    const float gap = window.height / 7;
    const float x = window.width / 2;
    place(m_pTitleLabel.get(), Anchor::Top, {x, window.height - gap});
    place(m_pSpinner.get(), Anchor::Top, {x, pointOf(m_pTitleLabel, Anchor::Bottom).y - gap / 2});
    placeBeside(m_pStatusLabel.get(), m_pSpinner, Anchor::Bottom, dp(kStatusGap));
    place(m_pActionButton.get(), Anchor::Bottom, {x, _bottomMargin()});
}

// Centres both buttons as one row. With widths of 200 and 300, a gap of 16 and a window 1000 wide,
// the row runs from 242 to 758. The widths are read here, so the action button needs its final
// text first.
void SyncProgressScreen::layoutOnSyncCompleted() {
    const float x = windowSize().width / 2;
    const float width = widthOf(m_pSignOutLaterButton) + dp(kButtonGap) + widthOf(m_pActionButton);
    place(m_pSignOutLaterButton.get(), Anchor::BottomLeft, {x - width / 2, _bottomMargin()});
    place(m_pActionButton.get(), Anchor::BottomRight, {x + width / 2, _bottomMargin()});
}

void SyncProgressScreen::onEnter() {
    VexlorLayer::onEnter();
    // Old requests are cleared first, since progress is worked out from the number still pending.
    // The target is set before the first send, so that a reply cannot come before its receiver.
    ProjectRequests::clearPendingRequests();
    data::ProjectCallbacks::setSendProjectTarget(weakCall(this, &SyncProgressScreen::_projectSynced));

    // Stored before sending, because refreshStatus, which the replies call, takes the total from
    // this list.
    m_vProjectIds = ProjectItem::getAuthorizedPushableProjectIdsStatic();
    for (const std::string& id : m_vProjectIds) m_pProjectStore->sendProject(id, {.synchronous = true});
    refreshStatus();
    // With nothing to upload no reply will come: the work is done already.
    if (m_vProjectIds.empty() && !m_bEnded) _onSyncCompleted();
}

void SyncProgressScreen::onExit() {
    VexlorLayer::onExit();
    _detach();
}

// The target is cleared before the cancelling, so that a callback set off by it no longer reaches
// the screen.
void SyncProgressScreen::_detach() {
    data::ProjectCallbacks::setSendProjectTarget({});
    if (ProjectRequests::hasPendingRequests()) ProjectRequests::cancelAllPendingStatic(false);
}

void SyncProgressScreen::refreshStatus() {
    const int total = static_cast<int>(m_vProjectIds.size());
    // With nothing to upload there is no count to tell; the title says that all is saved.
    m_pStatusLabel->setVisible(total > 0);
    m_pStatusLabel->setString(formatStatus(ProjectRequests::numPendingRequests(), total, m_iFailures));
}

// With 5 projects, 2 pending and 1 failed, the text gets 3, 5 and 1: the first number counts all
// requests no longer pending, failed ones included. A total of 0 or 1 takes the texts without
// numbers.
std::string SyncProgressScreen::formatStatus(int pending, int total, int failed) {
    if (total < 2) {
        if (failed >= 1) return tr("TEXT_SYNC_PROGRESS_STATUS_1_PROJECTS_FAILED");
        return tr(pending == 1 ? "TEXT_SYNC_PROGRESS_STATUS_1_PROJECTS_PROGRESS"
                               : "TEXT_SYNC_PROGRESS_STATUS_1_PROJECTS_SUCCEEDED");
    }
    if (failed < 1) return tr("TEXT_SYNC_PROGRESS_STATUS_N_PROJECTS_SUCCEEDED", total - pending, total);
    return tr("TEXT_SYNC_PROGRESS_STATUS_N_PROJECTS_FAILED", total - pending, total, failed);
}

// The order of the checks decides the outcome. A stop wins even if this was the last reply and all
// went well. A lost connection ends the screen without waiting for the other requests. Otherwise a
// failure is only counted until nothing is pending, and then one is enough for the error state.
void SyncProgressScreen::_projectSynced(data::SendProjectHttpContext* context) {
    if (!context || m_bEnded) return;
    if (context->getRequestStatus() != data::kRequestOk) ++m_iFailures;
    refreshStatus();

    if (m_bStopRequested) {
        m_bEnded = true;
        _detach();
        widgets::Navigation::current().goBack();
        return;
    }
    if (!data::CppUtil::isConnected()) return _onSyncError(false);
    if (!ProjectRequests::hasPendingRequests()) {
        if (m_iFailures > 0) return _onSyncError(true);
        _onSyncCompleted();
    }
}

// The spinner is hidden but kept, because its centre places the picture and layout hangs the
// status line from it. Removing by tag first leaves at most one end picture.
void SyncProgressScreen::_showEndPicture(std::string_view image) {
    m_pSpinner->stop();
    m_pSpinner->setVisible(false);
    removeChildByTag(kEndPictureTag);
    addAt(this, makeSprite(image), Anchor::Center, pointOf(m_pSpinner, Anchor::Center))->setTag(kEndPictureTag);
}

void SyncProgressScreen::_setAction(ActionTag tag, std::string_view key) {
    m_pActionButton->setText(tr(key));
    m_pActionButton->setTag(static_cast<int>(tag));
}

// Without hasFailures the connection was lost, and the status line gives that reason; with it, the
// last count stays in view.
void SyncProgressScreen::_onSyncError(bool hasFailures) {
    m_bEnded = true;
    m_pTitleLabel->setString(
        tr(hasFailures ? "TEXT_SYNC_PROGRESS_ERROR_TITLE" : "TEXT_SYNC_PROGRESS_ERROR_NO_INTERNET_TITLE"));
    if (!hasFailures) m_pStatusLabel->setString(tr("TEXT_SYNC_PROGRESS_ERROR_NO_INTERNET_STATUS"));
    _showEndPicture("controls/cloud-error-large.png");
    _setAction(ActionTag::Back, "TEXT_SYNC_PROGRESS_ERROR_ACTION");
    layout();
}

void SyncProgressScreen::_onSyncCompleted() {
    m_bEnded = true;
    m_pTitleLabel->setString(tr("TEXT_SYNC_PROGRESS_COMPLETE_TITLE"));
    _showEndPicture("controls/cloud-success-large.png");
    _setAction(ActionTag::Continue, "TEXT_SYNC_PROGRESS_COMPLETE_CONTINUE");
    m_pSignOutLaterButton->setVisible(true);
    layout();
    // Has to follow layout, which puts the action button in the middle.
    layoutOnSyncCompleted();
}

SyncProgressScreen::ActionTag SyncProgressScreen::getActionTag() const {
    return static_cast<ActionTag>(m_pActionButton->getTag());
}

// Goes by the button's current tag, not by the item passed in, so one handler serves all three
// states.
void SyncProgressScreen::onAction(Node* /*item*/) {
    switch (getActionTag()) {
        case ActionTag::Stop: return _onActionCanceled();
        case ActionTag::Continue: return _onActionSuccess();
        case ActionTag::Back: return _onActionError();
    }
}

void SyncProgressScreen::onSignOutLater(Node* /*item*/) {
    widgets::Navigation::current().goBack();
}

void SyncProgressScreen::_onActionSuccess() {
    command::LogoutCommand(true).execute();
}

void SyncProgressScreen::_onActionError() {
    widgets::Navigation::current().goBack();
}

// The back key leads here too. After the end this does nothing, and the buttons are the way out.
void SyncProgressScreen::_onActionCanceled() {
    // Takes effect at the next reply, which is the only moment the store can be left cleanly.
    if (!m_bEnded) m_bStopRequested = true;
}

}
