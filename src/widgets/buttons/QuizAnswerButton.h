#pragma once

#include "widgets/buttons/PressZoom.h"

/// The frame around one answer of a quiz. A tap chooses the answer, or takes the choice back.
class QuizAnswerButton : public engine::MenuItem {
public:
    /// `content`, of `size`, hangs from the middle of its upper edge. The handler sees the new state.
    static QuizAnswerButton* createWithTarget(Handler handler, engine::Size size, Node* content);
    bool initWithTarget(Handler handler, engine::Size size, Node* content);

    bool isToggled() const { return m_bToggled; }
    /// Leaves the frame as it is.
    void toggle() { m_bToggled = !m_bToggled; }
    /// As a tap does, but without calling the handler.
    void toggleWithAnimate();

    void activate() override;
    void selected() override;
    void unselected() override { m_zoom.release(*this); }

private:
    static constexpr float kGrowth = 16;

    Node* m_pUnselectedFrame = nullptr;
    Node* m_pSelectedFrame = nullptr;
    PressZoom m_zoom{kGrowth};
    bool m_bToggled = false;
};
