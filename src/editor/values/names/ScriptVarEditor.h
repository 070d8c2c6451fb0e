/*
 * Declares a dialog that edits a list of names and hands them over as one definition.
 */
#pragma once

#include <vector>

#include "editor/values/ValueEditors.h"
#include "editor/values/names/NamingDialog.h"

namespace editor {

/// The names of a script-variables block, which can be added and removed.
class ScriptVarEditor : public NamingDialog {
public:
    static ScriptVarEditor* create(const std::vector<std::string>& names) {
        return engine::create<ScriptVarEditor>(names);
    }
    using NamingDialog::init;
    bool init(const std::vector<std::string>& names);

    // The receiver answers with a refusal: an empty one closes the dialog, another keeps it open.
    void setTarget(Receiver<ScriptVarDef> receiver) { m_receiver = std::move(receiver); }
    void submit(Node* sender);
    void addArgument(Node* sender);
    void delArgument(Node* sender);

    ScriptVarDef getDefinition() const;
    const std::vector<engine::Ref<engine::EditBox>>& getNameBoxes() const { return m_vNameBoxes; }

    static constexpr int kOkTag = 65484;

private:
    // Rebuilds the content from the texts in m_vNameBoxes, so it must follow each change to that
    // list.
    void update();

    std::vector<engine::Ref<engine::EditBox>> m_vNameBoxes;
    Receiver<ScriptVarDef> m_receiver;
};

}
