#pragma once

// The screen on which a learner takes the quiz of a quiz module: an intro, one question at a time with numbered
// answers and a check button, a second try on questions with three choices or more, and a graded summary at the end.
// Passing completes the module with 2 or 3 stars; failing offers a new try.

#include <vector>

#include "appui/courses/QuizPolicy.h"
#include "data/courses/CourseProgressManager.h"
#include "data/courses/CourseQuiz.h"
#include "widgets/screen/VexlorLayer.h"

class ImageButton;
class QuizAnswerButton;
class SystemButton;

namespace appui {

class ScrollViewWithMenuV1;
class VexlorRichText;

class CourseQuizRunner : public VexlorLayer {
public:
    enum State { kAnswering = 0, kGraded = 1 };

    static CourseQuizRunner* create(data::CourseProgressManager* progress) {
        return engine::create<CourseQuizRunner>(progress);
    }
    ~CourseQuizRunner() override;
    using VexlorLayer::init;
    bool init(data::CourseProgressManager* progress);

    std::string getTitle() const override;
    std::string logId() const override { return "coursequizrunner"; }
    void onEnterTransitionDidFinish() override;
    bool onMenuItemSelected(int id) override;

    /// A paragraph of `text` in which each "<code>…</code>" part shows as a picture of its block.
    static VexlorRichText* createRichText(std::string_view prefix, std::string_view text, std::string_view font,
                                          engine::Color color, float size, float width);
    /// The pieces of `text`: plain runs and whole code parts, tags included.
    static std::vector<std::string> cutAtCodeParts(std::string_view text);

    void _showCurrentQuestion();
    void _showNextQuestion();
    void _onCheckAnswerSelected(engine::MenuItem* sender = nullptr);
    void _onAnswerToggled(engine::MenuItem* sender);
    void _replayVoiceover(engine::MenuItem* sender = nullptr);
    void _onGradedQuizContinue(engine::MenuItem* sender = nullptr);
    void _onGradedQuizTryAgain(engine::MenuItem* sender = nullptr);
    void _onSafeGoBackConfirmed();

    // What the screen shows and counts

    const QuizPolicy& getPolicy() const { return m_policy; }
    const std::vector<unsigned>& getQuestionOrder() const { return m_vQuestionOrder; }
    const std::vector<QuizAnswerButton*>& getAnswerButtons() const { return m_vAnswerButtons; }
    /// The choice that each answer button shows.
    const std::vector<unsigned>& getShownAnswerOrder() const { return m_vShownAnswerOrder; }
    const data::CourseQuizUserAnswerSet& getAnswerSet() const { return m_answers; }
    const data::CourseQuizQuestion* getCurrentQuestion() const;
    SystemButton* getCheckButton() const { return m_pCheckButton; }
    ScrollViewWithMenuV1* getScrollView() const { return m_pScroll; }
    VexlorRichText* getQuestionText() const { return m_pQuestionText; }
    int getQuizState() const { return m_iState; }
    int getWrongCount() const { return m_iWrong; }
    int getAttempts() const { return m_iAttempts; }
    unsigned getPosition() const { return m_iPosition; }

private:
    void _initQuizData();
    void _addQuestion(float& y);
    void _addAnswer(unsigned number, const data::CourseQuizAnswer& answer, float& y);
    void _showGradedQuiz();
    void _onSafeGoBack();
    void _recordUserSelection();
    void _saveAnswerIndices();
    void _showTryAgain();
    void _showAnsweredCorrectly();
    void _showAnsweredIncorrectly();
    void _placeCheckButton();
    void _addToContent(engine::Node* node, engine::Point anchor, engine::Point position);
    /// Lays the content out downwards from its top, `used` high, and scrolls to the top.
    void _finishContent(float used);

    bool _isMultipleAnswer() const { return _getNumMultipleAnswers() > 1; }
    bool _isAnswerSelected() const;
    bool _correctAnswer() const;
    unsigned _getNumMultipleAnswers() const;
    bool _isLastQuestion() const { return m_iPosition + 1 >= m_vQuestionOrder.size(); }
    bool _passedQuiz() const { return m_policy.passed(m_iWrong); }
    unsigned _getNumQuestions() const { return static_cast<unsigned>(m_vQuestionOrder.size()); }
    unsigned _getNumCompletedQuestions() const { return m_iPosition; }

    engine::Ref<data::CourseProgressManager> m_pProgress;
    engine::Ref<data::CourseQuiz> m_pQuiz;
    engine::Ref<ScrollViewWithMenuV1> m_pScroll;
    engine::Ref<SystemButton> m_pCheckButton;
    engine::Ref<ImageButton> m_pReplayButton;
    engine::Ref<VexlorRichText> m_pQuestionText;
    QuizPolicy m_policy;
    std::vector<unsigned> m_vQuestionOrder;
    std::vector<QuizAnswerButton*> m_vAnswerButtons;  // children of the scroll view's menu
    std::vector<unsigned> m_vShownAnswerOrder;
    std::vector<std::vector<unsigned>> m_vSavedAnswerOrders;
    /// For the graded view: which choices were on, per question, in the order shown.
    std::vector<std::vector<bool>> m_vSavedSelections;
    int m_iAttempts = 0;
    int m_iWrong = 0;
    unsigned m_iPosition = 0;
    int m_iState = kAnswering;
    bool m_bLeaving = false;
    data::CourseQuizUserAnswerSet m_answers;
};

}
