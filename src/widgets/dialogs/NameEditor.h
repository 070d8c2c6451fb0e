#pragma once

#include <functional>
#include <string>

#include "engine/ui/EditBox.h"
#include "widgets/dialogs/Dialog.h"

namespace editor {

struct ProjectNameDef {
    std::string name;
};

/// Asks for a name. The rules are the owner's: it takes the name, or says what is wrong with it.
class NameEditor : public Dialog, public engine::EditBoxDelegate {
public:
    /// Answers the error to show, or an empty text to close the dialog.
    using Validator = std::function<std::string(const ProjectNameDef&)>;

    /// The texts are those for renaming a project unless given.
    static NameEditor* create(std::string_view name, std::string_view title = {}, std::string_view buttonText = {}) {
        return engine::create<NameEditor>(name, title, buttonText);
    }
    using Dialog::init;
    bool init(std::string_view name, std::string_view title, std::string_view buttonText);

    void setAcceptTarget(Validator validator) { m_validator = std::move(validator); }
    /// A member function of `target`, which is not kept alive.
    template <class T, class Function>
    void setAcceptTarget(T* target, Function function) {
        setAcceptTarget([weak = engine::WeakRef<T>(target), function](const ProjectNameDef& name) {
            const engine::Ref<T> held = weak.lock();
            return held ? std::invoke(function, held.get(), name) : std::string();
        });
    }

    void submit(Node* sender = nullptr);
    void setCustomTouchPriority(int priority) override;

private:
    void editBoxTextChanged(engine::EditBox*, const std::string&) override { m_pError->setVisible(false); }

    void _addField(std::string_view name);
    void _initErrorLabel();
    void layout();
    void _showError(std::string_view error);

    engine::EditBox* m_pField = nullptr;
    engine::Label* m_pError = nullptr;
    engine::Menu* m_pButtons = nullptr;
    Validator m_validator;
    bool m_bSubmitting = false;
};

}
