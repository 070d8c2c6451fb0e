#pragma once

#include <string>

#include "appui/settings/gate/StatusPanel.h"

namespace appui {

/// An arithmetic question with a one-digit answer, and a keypad of the ten digits. Each press reports at once.
class ParentalGatePanel : public StatusPanel {
public:
    enum Operator { kPlus = 0, kMinus = 1, kTimes = 2, kDivide = 3 };
    static constexpr int kKeypadPriority = priority::kOverlay;

    struct Question {
        int first = 1;
        int second = 0;
        int op = kPlus;
        int answer = 1;
    };

    static ParentalGatePanel* create(engine::Size size) { return engine::create<ParentalGatePanel>(size); }
    using StatusPanel::init;
    bool init(engine::Size size);

    std::string logId() const override { return "parentalgatepanel"; }

    /// A keypad button's handler; its tag is its digit.
    void buttonPressed(engine::MenuItem* sender);

    static std::string getNumber(int n);
    static std::string getOp(int op);
    /// Draws from the app's random source. Every answer is a single digit.
    static Question makeQuestion();
    /// The text that asks `question`.
    static std::string questionText(const Question& question);

    const Question& getQuestion() const { return m_question; }
    engine::Menu* getKeypad() const { return m_pKeypad; }

private:
    void _addKeypad(float top);

    Question m_question;
    engine::Menu* m_pKeypad = nullptr;
};

}
