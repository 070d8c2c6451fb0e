/*
 * Declares a dialog that is the delegate of its own e-mail box and moves from a form to a
 * confirmation view. Its labels, box, buttons and request are held by Ref, and one flag, false at
 * first, records the confirmation.
 */
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/EditBox.h"
#include "widgets/dialogs/Dialog.h"

namespace data {
class AsyncRPC;
}

class SystemButton;

namespace appui {

/// Asks a user whose work the community features for an e-mail address, sends it, and thanks them.
class FeatureUserDialog : public Dialog, public engine::EditBoxDelegate {
public:
    static constexpr int kSpinnerTag = 123456;
    // Equal to PublishDialog::kButtonMenuTag, so the number alone does not tell the menus of the
    // two dialogs apart.
    static constexpr int kButtonMenuTag = 65482;

    /// `mod`: the featured item is a Minecraft mod.
    static FeatureUserDialog* create(bool mod) { return engine::create<FeatureUserDialog>(mod); }
    using Dialog::init;
    // The using declaration above keeps the base versions callable; without it this overload would
    // hide them.
    bool init(bool mod);

    std::string logId() const override { return "featureuser"; }
    // Gaining focus and pressing return do nothing here, so neither of them submits the form.
    void editBoxEditingDidBegin(engine::EditBox*) override {}
    void editBoxTextChanged(engine::EditBox*, const std::string& text) override;
    void editBoxReturn(engine::EditBox*) override {}

    std::string getEmail() const;
    bool isValidEmail() const;

    void submit(engine::Node* sender);
    void cancel(engine::Node* sender);
    void ok(engine::Node* sender);
    void enableSpinner();
    void disableSpinner();

    void onExit() override;

    // For tests.
    engine::EditBox* getEmailBox() const { return m_pEmail; }
    SystemButton* getSendButton() const { return m_pSend; }
    engine::Label* getErrorLabel() const { return m_pError; }
    bool showsConfirmation() const { return m_bConfirmed; }

private:
    void layout();
    void switchToConfirmationView();
    void layoutConfirmationView();
    // An empty optional can stand for a missing reply, which differs from a reply that is an empty
    // string.
    void _registerEmailReceived(const std::optional<std::string>& reply);

    engine::Ref<engine::Label> m_pTitle;
    engine::Ref<engine::Label> m_pDescription;
    engine::Ref<engine::Label> m_pError;
    engine::Ref<engine::EditBox> m_pEmail;
    engine::Ref<SystemButton> m_pSend;
    engine::Ref<SystemButton> m_pNotInterested;
    // The Ref keeps the request object alive for as long as the dialog refers to it.
    engine::Ref<data::AsyncRPC> m_pRequest;
    bool m_bConfirmed = false;
};

}
