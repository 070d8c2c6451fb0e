#pragma once

#include "widgets/dialogs/Dialog.h"

namespace appui {

/// A small question that is open as soon as it is made. The dismiss target follows either answer.
class PromptDialog : public Dialog {
public:
    /// With no cancel text there is one button.
    static PromptDialog* create(std::string_view message, std::string_view acceptText,
                                std::string_view cancelText = {}) {
        return engine::create<PromptDialog>(message, acceptText, cancelText);
    }
    using Dialog::init;
    bool init(std::string_view message, std::string_view acceptText, std::string_view cancelText);

    void setAcceptTarget(engine::Callback<> target) { m_acceptTarget = std::move(target); }
    void setCancelTarget(engine::Callback<> target) { m_cancelTarget = std::move(target); }

private:
    void _layout(engine::Label* message, engine::Menu* buttons);
    void _accept() { _answer(m_acceptTarget); }
    void _cancel() { _answer(m_cancelTarget); }
    void _answer(const engine::Callback<>& target);

    engine::Callback<> m_acceptTarget;
    engine::Callback<> m_cancelTarget;
    bool m_bAnswered = false;
};

}
