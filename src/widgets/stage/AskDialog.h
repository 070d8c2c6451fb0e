#pragma once

// The dialog that asks for a typed answer or for one of several choices, and reports the answer once, however it is
// closed: the button or the return key give what was chosen or typed, the close button and Back what was typed so far
// or the first choice.

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/EditBox.h"
#include "widgets/dialogs/Dialog.h"

namespace engine {
class Texture;
}

namespace runtime {

class AskDialog : public Dialog, public engine::EditBoxDelegate {
public:
    static constexpr int kMenuTag = 65482;

    using Answer = engine::Callback<std::string>;

    /// Null when the dialog cannot be made. `picture` and `message` may be left out.
    static AskDialog* createInput(engine::Texture* picture, std::string_view message, std::string_view title);
    static AskDialog* createChoices(engine::Texture* picture, std::string_view message,
                                    const std::vector<std::string>& choices, std::string_view title);
    using Dialog::init;
    bool initInput(engine::Texture* picture, std::string_view message, std::string_view title);
    bool initChoices(engine::Texture* picture, std::string_view message, const std::vector<std::string>& choices,
                     std::string_view title);

    void setTarget(Answer answer) { m_answer = std::move(answer); }
    /// The typed text, or the choice.
    std::string getResult() const;
    engine::EditBox* getField() const { return m_pField; }

    void submit(engine::Node* sender);
    void layout();

    void editBoxEditingDidBegin(engine::EditBox* box) override;
    void editBoxReturn(engine::EditBox* box) override;

private:
    float _start(engine::Texture* picture, std::string_view message);
    void _finish();
    void _dismissed();
    void _report();

    std::string m_sResult;
    engine::Sprite* m_pPicture = nullptr;
    engine::Label* m_pMessage = nullptr;
    engine::EditBox* m_pField = nullptr;
    engine::Menu* m_pMenu = nullptr;
    Answer m_answer;
    bool m_bReported = false;
};

}
