#pragma once

// The stage's say-and-ask box as the child sees it: a framed text that slides in from the top, from the bottom or into
// the middle, with the speaking actor's picture beside it, and the three ways a script waits for an answer: a field on
// a bar at the bottom, a row of choice buttons, or a tap anywhere. Questions in the middle go to an `AskDialog`.

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/EditBox.h"
#include "runtime/stage/StageMessageBox.h"

namespace engine {
class LayerColor;
class NineSlice;
class Sprite;
}
class ScrollViewWithScrollArrows;

namespace runtime {

class MessageBox : public StageMessageBox, public engine::EditBoxDelegate {
public:
    static constexpr int kFullScreenPromptTag = 21845;
    static constexpr int kAskDialogTag = 21846;

    static MessageBox* create() { return engine::create<MessageBox>(); }
    /// Makes every stage from now on show its messages with this box.
    static void install();
    bool init() override;

    void reset() override;
    void layout() override;

    void setMessage(std::string_view text) override;
    void showMessage(bool show, bool animate) override;
    void setSourceSprite(Sprite* actor) override;
    void setMessagePosition(eVertPos position) override;
    void setFontSize(float points) override;
    void setFontFillColor(engine::Color color) override;

    void promptInput() override;
    void promptChoices(const std::vector<std::string>& choices) override;
    void fullScreenPrompt(std::string_view text, int seconds, bool showHint) override;
    void fullScreenDone() override;
    void promptClear() override;
    bool closeDialog() override;
    /// The questions of the middle, asked in a dialog.
    void dialogPrompt();
    void dialogPromptChoices(const std::vector<std::string>& choices);

    void markVisible() { m_bVisible = true; }
    void markHidden() { m_bVisible = false; }
    /// Whether the panel has arrived on screen.
    bool isMarkedVisible() const { return m_bVisible; }
    engine::NineSlice* getFrame() const { return m_pFrame; }
    engine::Node* getInputBar() const;
    engine::EditBox* getField() const { return m_pField; }
    ScrollViewWithScrollArrows* getChoices() const { return m_pChoices; }

    void editBoxEditingDidBegin(engine::EditBox* box) override;
    void editBoxEditingDidEnd(engine::EditBox* box) override;
    void editBoxReturn(engine::EditBox* box) override;

private:
    struct Heights {
        float shown;
        float hidden;
    };

    Heights _heights() const;
    float _lift() const;
    void _emptyInputBar();
    void _removeChoices();
    void _answer(std::string_view response);
    void _promptButtonPressed(engine::Node* sender);
    void _promptEditDone();
    void _dialogPromptResult(std::string response);
    void _openDialog(const std::vector<std::string>* choices);
    void _removeTagged(int tag);

    engine::NineSlice* m_pFrame = nullptr;
    bool m_bVisible = false;
    engine::Ref<engine::Sprite> m_pPicture;
    engine::Label* m_pLabel = nullptr;
    engine::LayerColor* m_pInputBar = nullptr;
    engine::EditBox* m_pField = nullptr;
    engine::Ref<ScrollViewWithScrollArrows> m_pChoices;
    engine::Ref<engine::NineSlice> m_pChoicesBackdrop;
    std::string m_sTyped;
};

}
