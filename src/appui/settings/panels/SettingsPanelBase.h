#pragma once

#include <string>
#include <string_view>

#include "data/account/AccountManager.h"
#include "engine/core/Ref.h"
#include "engine/scene/Node.h"
#include "widgets/dialogs/Prompts.h"
#include "widgets/layout/Layout.h"
#include "widgets/scroll/ScrollViewWithMenuV2.h"

namespace data {
class JsonReply;
}

namespace appui {

/// The base of the settings panels: a node of the tab's size whose scroll view holds what the panel adds, with the
/// services they share: prompts on the screen, the spinner, a one-time sign-in token, and deleting the account.
class SettingsPanelBase : public engine::Node, public data::AccountManagerListener {
public:
    static constexpr int kScrollPriority = priority::kAboveMenus;

    using Node::init;
    bool init(engine::Size size);
    void onExit() override;

    void onAccountManagerDeleteAccount(bool checkOnly, bool success, const std::string& message,
                                       const data::APIError& error) override;

    /// Adds the panel's contents from y = 0 downwards, and answers the y of their bottom, 0 or less.
    virtual float initScrollViewControls(ScrollViewWithMenuV2* /*scrollView*/) { return 0; }

    /// A plain child of the content, else a button, with that tag.
    engine::Node* getScrollViewChildByTag(int tag) const;
    ScrollViewWithMenuV2* getScrollView() const { return m_pScrollView; }

    /// The screen runs the start-up routing again, the tour requested.
    void switchSeedNextScene();
    /// The delete-account button's handler.
    void _deleteAccountSelected();
    bool isDeletingAccount() const { return m_bDeleting; }

protected:
    void _okPrompt(std::string_view text, PromptOptions options = {});
    void _yesNoPrompt(std::string_view text, PromptOptions options);
    static void _showSpinner();
    static void _hideSpinner();

    // Layout, from y = 0 downwards. Lengths are points times the UI multiplier.

    static constexpr float kColumn = 240;  ///< where the values of a row begin
    static constexpr float kGap = 20;
    static constexpr float kHeaderSize = 24;
    static constexpr engine::Color kSeparatorColor{190, 188, 189};

    /// A label in the content that hangs from `top` at `x`.
    engine::Label* _addLabel(std::string_view text, float fontSize, float x, float top,
                             const LabelOptions& options = {});
    /// A button in the content's menu, its left edge at `x` and its top at `top`.
    template <class Item>
    Item* _addButton(Item* item, float x, float top) {
        m_pScrollView->addMenuChild(place(item, Anchor::Center, {x + widthOf(item) / 2, top - heightOf(item) / 2}));
        return item;
    }
    /// A line across the panel `kGap` below `bottom`; answers where the next section begins.
    float _addSeparator(float bottom);

    data::AccountManager* _getAccountManager();
    /// Asks the service for a token that signs a web page in once.
    void _fetchOneTimeToken();
    virtual void _onOneTimeTokenReceivedSuccess(const std::string& /*token*/) {}
    virtual void _onOneTimeTokenReceivedError() {}

    virtual void _checkIfAccountIsDeletable();
    virtual void _onDeleteAccountExecute();
    virtual void _onDeleteAccountCancelled();

private:
    void _onOneTimeTokenReceived(const data::JsonReply& reply);
    void _onFinalMessageDismissed();

    engine::Ref<ScrollViewWithMenuV2> m_pScrollView;
    engine::Ref<data::AccountManager> m_pAccountManager;
    bool m_bDeleting = false;
};

}
