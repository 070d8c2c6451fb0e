/*
 * Declares a dialog that edits a variable's name and scope and hands them to a receiver as a
 * VariableDef.
 */
#pragma once

#include "editor/values/ValueEditors.h"
#include "editor/values/names/NamingDialog.h"

// Enough for the pointer kept below; code that calls the checkbox needs its full header.
class VexlorCheckbox;

namespace editor {

/// A variable's name, and whether all actors share it.
class VariableEditor : public NamingDialog {
public:
    static VariableEditor* create(std::string_view name, bool global, bool createMode) {
        return engine::create<VariableEditor>(name, global, createMode);
    }
    using NamingDialog::init;
    bool init(std::string_view name, bool global, bool createMode);

    // Without a receiver submit only closes and the definition goes nowhere.
    void setTarget(Receiver<VariableDef> receiver) { m_receiver = std::move(receiver); }
    void submit(Node* sender);
    void setScope(engine::MenuItem* checkbox);

    VariableDef getDefinition() const;
    engine::EditBox* getNameBox() const { return m_pNameBox; }

private:
    engine::EditBox* m_pNameBox = nullptr;
    VexlorCheckbox* m_pCheckbox = nullptr;
    Receiver<VariableDef> m_receiver;
    // The scope getDefinition reports; it does not ask the checkbox.
    bool m_bGlobal = false;
};

}
