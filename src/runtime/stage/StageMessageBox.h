#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Layer.h"

namespace runtime {

class Sprite;

enum class eVertPos { Top = 0, Bottom = 1, Center = 2 };
enum class PromptState { Idle = 0, Waiting = 1, Answered = 2 };

/// The stage's say-and-ask box as the blocks know it: it keeps what is said, asked and answered, and shows nothing.
/// The toolkit derives the box that is seen, whose overrides call these.
class StageMessageBox : public engine::Layer {
public:
    using Factory = std::function<StageMessageBox*()>;

    static constexpr float kDefaultFontSize = 36;

    /// Of the kind that the factory makes, when there is one.
    static StageMessageBox* createForStage();
    /// For the stages made from now on.
    static void setFactory(Factory factory);

    /// No message, no question, and the default font. The position and the frame's colours stay.
    virtual void reset();
    /// Fits it to the window.
    virtual void layout() {}

    // Saying

    virtual void setMessage(std::string_view text) { m_sMessage = text; }
    const std::string& getMessage() const { return m_sMessage; }
    /// A box without a message stays hidden.
    virtual void showMessage(bool show, bool /*animate*/) { m_bMessageShown = show && !m_sMessage.empty(); }
    bool isMessageShown() const { return m_bMessageShown; }
    /// The actor whose picture goes beside the text, or null.
    virtual void setSourceSprite(Sprite* /*actor*/) {}

    virtual void setMessagePosition(eVertPos position) { m_ePosition = position; }
    eVertPos getMessagePosition() const { return m_ePosition; }
    virtual void setFontSize(float points) { m_fFontSize = points; }
    float getFontSize() const { return m_fFontSize; }
    virtual void setFontFillColor(engine::Color color) { m_fontColor = color; }
    engine::Color getFontColor() const { return m_fontColor; }
    void setBorderColor(engine::Color color) { m_borderColor = color; }
    engine::Color getBorderColor() const { return m_borderColor; }
    void setBackgroundColor(engine::Color color) { m_backgroundColor = color; }
    engine::Color getBackgroundColor() const { return m_backgroundColor; }

    // Asking

    virtual void promptInput() { m_ePromptState = PromptState::Waiting; }
    virtual void promptChoices(const std::vector<std::string>& /*choices*/) { m_ePromptState = PromptState::Waiting; }
    /// Waits for a tap anywhere, or for `seconds` when that is above 0.
    virtual void fullScreenPrompt(std::string_view /*text*/, int /*seconds*/, bool /*showHint*/) {
        m_ePromptState = PromptState::Waiting;
    }
    virtual void fullScreenDone() { m_ePromptState = PromptState::Answered; }
    /// Ends the wait with the user's answer.
    void answerPrompt(std::string_view response);
    /// Takes the question away, and forgets the answer.
    virtual void promptClear();
    /// Closes a question that is asked in a dialog, as its close button does. False when none is open.
    virtual bool closeDialog() { return false; }

    PromptState getPromptState() const { return m_ePromptState; }
    const std::string& getPromptResponse() const { return m_sResponse; }

private:
    std::string m_sMessage;
    bool m_bMessageShown = false;
    eVertPos m_ePosition = eVertPos::Top;
    float m_fFontSize = kDefaultFontSize;
    engine::Color m_fontColor = engine::kWhite;
    engine::Color m_borderColor;
    engine::Color m_backgroundColor;
    PromptState m_ePromptState = PromptState::Idle;
    std::string m_sResponse;
};

}
