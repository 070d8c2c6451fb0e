/*
 * Builds the scroll view that every settings panel sits in and lets the derived panel fill it
 * through `initScrollViewControls`. It also runs two exchanges with the service: one fetches a
 * one-time token and ends in a success or an error hook, the other deletes the account. Deletion
 * goes through the account manager twice, first as a check and then for real, and both answers
 * arrive in `onAccountManagerDeleteAccount`. `m_bDeleting` spans the whole exchange and keeps a
 * second one from starting.
 */
#include "appui/settings/panels/SettingsPanelBase.h"

#include "appui/settings/SettingsScreen.h"
#include "appui/shell/UIController.h"
#include "command/app/SignOutCommands.h"
#include "data/net/ClientVersionInfo.h"
#include "data/net/JsonReply.h"
#include "data/net/Query.h"
#include "data/net/ServiceCall.h"
#include "platform/CppUtil.h"
#include "widgets/indicators/Spinner.h"
#include "widgets/layout/Separator.h"
#include "widgets/screen/VexlorLayer.h"

using namespace engine;

namespace appui {

bool SettingsPanelBase::init(Size size) {
    if (!Node::init()) return false;
    // Set before the content is built, because the panels read their width from it.
    setContentSize(size);

    m_pScrollView = ScrollViewWithMenuV2::create(size, true);
    m_pScrollView->setPosition({-size.width / 2, -size.height / 2});
    m_pScrollView->setTouchPriority(kScrollPriority);
    addChild(m_pScrollView);

    m_pScrollView->startRefresh(false);
    const float bottom = initScrollViewControls(m_pScrollView);
    // `bottom` is 0 or less, so its negative is the height of the content: a bottom of -900 gives
    // 900. In a panel 600 high that scrolls, while content of 600 or less stays fixed.
    m_pScrollView->endAddingChildren({size.width, -bottom});
    m_pScrollView->endRefresh();
    m_pScrollView->setScrollingEnabled(size.height < -bottom);
    return true;
}

void SettingsPanelBase::onExit() {
    Node::onExit();
    // The listener is cleared only if it is still this panel, so that one set by somebody else
    // stays in place.
    if (m_pAccountManager && m_pAccountManager->getListener() == this) m_pAccountManager->setListener(nullptr);
}

Node* SettingsPanelBase::getScrollViewChildByTag(int tag) const {
    if (Node* child = m_pScrollView->getContainer()->getChildByTag(tag)) return child;
    return m_pScrollView->getMenuChildByTag(tag);
}

void SettingsPanelBase::switchSeedNextScene() {
    // Works only while the panel is a direct child of the settings screen; otherwise nothing
    // happens.
    auto* screen = dynamic_cast<SettingsScreen*>(getParent());
    if (screen) screen->switchSeedNextScene(true);
}

void SettingsPanelBase::_okPrompt(std::string_view text, PromptOptions options) {
    // The prompt belongs to the screen around the panel. With no such ancestor, as when the panel
    // is out of the scene, it is silently dropped.
    if (auto* screen = findAncestor<VexlorLayer>(this)) screen->_okPrompt(text, std::move(options));
}

void SettingsPanelBase::_yesNoPrompt(std::string_view text, PromptOptions options) {
    if (auto* screen = findAncestor<VexlorLayer>(this)) screen->_yesNoPrompt(text, std::move(options));
}

void SettingsPanelBase::_showSpinner() {
    Spinner::showSpinner();
}

void SettingsPanelBase::_hideSpinner() {
    Spinner::hideSpinner();
}

Label* SettingsPanelBase::_addLabel(std::string_view text, float fontSize, float x, float top,
                                    const LabelOptions& options) {
    Label* label = makeLabel(text, fontSize, options);
    m_pScrollView->addStaticChild(place(label, Anchor::TopLeft, {x, top}));
    return label;
}

float SettingsPanelBase::_addSeparator(float bottom) {
    const float y = bottom - dp(kGap);
    m_pScrollView->addStaticChild(
        place(Separator::create(getContentSize().width, kSeparatorColor, false), Anchor::BottomLeft, {0, y}));
    // With a multiplier of 1 and a bottom of -100, the line lies at -120 and the next section
    // begins at -141.
    return y - dp(kGap) - 1;
}

data::AccountManager* SettingsPanelBase::_getAccountManager() {
    // Made on first use, so a panel that never deletes an account has no manager and `onExit` has
    // nothing to detach.
    if (!m_pAccountManager) {
        m_pAccountManager = data::AccountManager::create();
        m_pAccountManager->setListener(this);
    }
    return m_pAccountManager;
}

// The one-time token. Neither the token nor a URL that carries it is ever logged.

void SettingsPanelBase::_fetchOneTimeToken() {
    std::string body = "c=otu&" + data::Query().addId("id", data::CppUtil::getGUID()).str() +
                       data::ClientVersionInfo::getVersionInfoForURL();
    // The id travels in the body, and the query of the URL stays empty.
    data::ServiceCall::post("/app/login", data::Query())
        .body(std::move(body))
        .timeouts({10, 60})
        .send(weakCall(this, &SettingsPanelBase::_onOneTimeTokenReceived));
}

void SettingsPanelBase::_onOneTimeTokenReceived(const data::JsonReply& reply) {
    // A token that is not a text is no token.
    const rapidjson::Value& json = reply.json();
    // The order matters: rapidjson allows `HasMember` only on an object, and `[]` on a constant
    // value only for a member that exists.
    const bool ok = reply && json.IsObject() && json.HasMember("otu_token") && json["otu_token"].IsString();
    if (!ok) return _onOneTimeTokenReceivedError();
    _onOneTimeTokenReceivedSuccess(json["otu_token"].GetString());
}

// Deleting the account

void SettingsPanelBase::_deleteAccountSelected() {
    if (!data::CppUtil::isConnected()) return _okPrompt(tr("TEXT_SETTINGS_MANAGE_OFFLINE_ERROR"));
    if (m_bDeleting) return;
    // Set before the request, so a second tap is ignored while the first is under way. A failure,
    // a "no" or the closing of the final message clears it again.
    m_bDeleting = true;
    _checkIfAccountIsDeletable();
}

void SettingsPanelBase::_checkIfAccountIsDeletable() {
    // True asks only whether the account can be deleted; `_onDeleteAccountExecute` passes false to
    // delete it.
    _getAccountManager()->deleteAccount(true, "");
}

void SettingsPanelBase::_onDeleteAccountExecute() {
    _getAccountManager()->deleteAccount(false, "");
}

void SettingsPanelBase::_onDeleteAccountCancelled() {
    m_bDeleting = false;
}

void SettingsPanelBase::onAccountManagerDeleteAccount(bool checkOnly, bool success, const std::string& message,
                                                      const data::APIError& error) {
    if (checkOnly && success) {
        // Closing the question any other way counts as no, so that a new attempt can start.
        return _yesNoPrompt(message, {.yes = tr("TEXT_DELETE"),
                                      .no = tr("TEXT_CANCEL"),
                                      .accepted = weakCall(this,
                                                           [this] {
                                                               // The spinner goes up only for the real deletion,
                                                               // which is why the answer to the check does not hide
                                                               // it.
                                                               _showSpinner();
                                                               _onDeleteAccountExecute();
                                                           }),
                                      .cancelled = weakCall(this, &SettingsPanelBase::_onDeleteAccountCancelled),
                                      .dismissed = weakCall(this, &SettingsPanelBase::_onDeleteAccountCancelled)});
    }
    if (!checkOnly) _hideSpinner();
    // Reached by a failure of either pass, and both end the attempt.
    if (!success) {
        m_bDeleting = false;
        return _okPrompt(error.message);
    }
    // The user chose to delete the account, with all of its projects.
    command::LogoutCommand(false, true).execute();
    const auto done = weakCall(this, &SettingsPanelBase::_onFinalMessageDismissed);
    _okPrompt(message, {.accepted = done, .dismissed = done});
}

void SettingsPanelBase::_onFinalMessageDismissed() {
    // Cleared before `goHome`, so that no member is touched once the app has begun to leave this
    // screen.
    m_bDeleting = false;
    UIController::sharedInstance()->goHome();
}

}
