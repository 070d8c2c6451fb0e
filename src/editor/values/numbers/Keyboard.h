#pragma once

#include <string>

#include "engine/ui/EditBox.h"
#include "widgets/dialogs/Dialog.h"

namespace editor {

/// A field and an OK button, for any text. In multi-line mode each line break shows as a backslash and an "n".
class Keyboard : public Dialog, public engine::EditBoxDelegate {
public:
    using Receiver = engine::Callback<engine::Node*, const std::string&>;

    static Keyboard* create(std::string_view text, engine::Node* node, Receiver receiver, bool multiLine) {
        return engine::create<Keyboard>(text, node, std::move(receiver), multiLine);
    }
    using Dialog::init;
    bool init(std::string_view text, engine::Node* node, Receiver receiver, bool multiLine);

    /// Hands the text over, then closes.
    virtual void submit(Node* sender);
    void focus();
    engine::EditBox* getEditBox() const { return m_pEditBox; }

    void editBoxEditingDidBegin(engine::EditBox* box) override { box->setPosition(box->getPosition()); }
    void editBoxReturn(engine::EditBox*) override { submit(nullptr); }

    static constexpr float kFocusDelay = 0.3f;

private:
    void layout();

    std::string m_sText;
    engine::EditBox* m_pEditBox = nullptr;
    engine::WeakRef<engine::Node> m_pNode;
    Receiver m_receiver;
    bool m_bMultiLine = false;
};

}
