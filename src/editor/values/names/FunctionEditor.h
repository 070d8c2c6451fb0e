/*
 * Declares a dialog that keeps one name field and a changeable list of parameter fields, and takes
 * its receiver after creation. create passes its arguments straight on to the three-argument init.
 */
#pragma once

#include <vector>

#include "editor/values/ValueEditors.h"
#include "editor/values/names/NamingDialog.h"

namespace editor {

/// A function's name and the names of its parameters, which can be added and removed.
class FunctionEditor : public NamingDialog {
public:
    static FunctionEditor* create(std::string_view name, const std::vector<std::string>& parameters, bool createMode) {
        return engine::create<FunctionEditor>(name, parameters, createMode);
    }
    using NamingDialog::init;
    // This overload would hide the inherited ones, so the using-declaration above brings them back
    // into scope.
    bool init(std::string_view name, const std::vector<std::string>& parameters, bool createMode);

    /// Without a receiver OK only closes.
    void setTarget(Receiver<FunctionDef> receiver) { m_receiver = std::move(receiver); }
    void submit(Node* sender);
    void addArgument(Node* sender);
    void delArgument(Node* sender);

    FunctionDef getDefinition() const;
    engine::EditBox* getNameBox() const { return m_pNameBox; }
    const std::vector<engine::Ref<engine::EditBox>>& getParameterBoxes() const { return m_vParameterBoxes; }

private:
    void update();

    engine::EditBox* m_pNameBox = nullptr;
    std::string m_sName;
    // Held by Ref, unlike m_pNameBox, which is a plain pointer and does not keep its field alive.
    std::vector<engine::Ref<engine::EditBox>> m_vParameterBoxes;
    Receiver<FunctionDef> m_receiver;
    float m_fNameWidth = 0;
    bool m_bCreateMode = false;
};

}
