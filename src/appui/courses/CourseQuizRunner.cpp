/*
 * Runs one quiz module from its intro prompt to its grades. Setup picks which questions to ask and
 * builds the check button and scroll view, which later pages refill instead of being replaced.
 * Once the entry transition ends and the prompt is closed, a question is shown, the check button
 * grades it, and a flash picture's callback moves on to the next question or to the grade page,
 * from which a failed quiz can start again. Answer buttons, the shown answer order and the saved
 * selections are matched by index, so they must be filled and cleared in step.
 */
#include "appui/courses/CourseQuizRunner.h"

#include <fmt/format.h>

#include <algorithm>
#include <numeric>

#include "appui/shell/UIController.h"
#include "data/courses/Course.h"
#include "data/courses/CourseModule.h"
#include "data/storage/Prefs.h"
#include "editor/blocks/RenderBlock.h"
#include "engine/render/RenderTexture.h"
#include "platform/CppUtil.h"
#include "runtime/format/Serialize.h"
#include "runtime/model/Block.h"
#include "util/AlgorithmUtil.h"
#include "util/JsonUtils.h"
#include "util/files/Paths.h"
#include "widgets/buttons/ImageButton.h"
#include "widgets/buttons/QuizAnswerButton.h"
#include "widgets/buttons/SystemButton.h"
#include "widgets/scroll/ScrollViewWithMenu.h"
#include "widgets/text/VexlorRichText.h"

using namespace engine;

namespace appui {

namespace {

// When this preference is on, the quiz asks its whole pool in file order, and _addAnswer tints the
// correct choices.
constexpr std::string_view kReviewModeKey = "settings.dbg_review_quizzes_mode";
constexpr std::string_view kOpenTag = "<code>";
constexpr std::string_view kCloseTag = "</code>";
// Used both to size the picture and to scale the view drawn into it; the two must agree or the
// block is cropped or leaves a gap.
constexpr float kBlockScale = 0.65f;
constexpr Color kReviewRight{85, 255, 85};
// A question with fewer choices than this is graded on its first check, whatever maxAttempts
// allows.
constexpr unsigned kMinChoicesForRetry = 3;

UIController& router() {
    return *UIController::sharedInstance();
}

/// A block drawn once into a picture, upright; null when the code names no block or the block has no size.
Node* blockPicture(std::string_view code) {
    // The code text is parsed as JSON, turned into a block, laid out as a view and drawn once, so
    // the sprite returned no longer depends on that view.
    util::JsonDocument document;
    if (!util::JsonUtils::readFromString(document, code)) return nullptr;
    runtime::Block* block = runtime::Serialize::deserializeScriptStep(document);
    if (!block) return nullptr;
    const Ref<editor::RenderBlock> view = editor::RenderBlock::createRendered(block);
    const float width = static_cast<float>(std::max(view->getBlockWidth(), view->getBlockMaxWidth())) * kBlockScale;
    const float height = static_cast<float>(view->getBlockTotalHeight()) * kBlockScale;
    const int pixelsWide = static_cast<int>(width);
    const int pixelsHigh = static_cast<int>(height);
    // The casts cut fractions off, so a block 1 unit high scales to 0.65 and becomes 0 pixels.
    // Such a size stops here, before a texture is asked for.
    if (pixelsWide < 1 || pixelsHigh < 1) return nullptr;
    RenderTexture* picture = RenderTexture::create(pixelsWide, pixelsHigh);
    if (!picture) return nullptr;
    view->setScale(kBlockScale);
    view->setAnchorPoint({0, 0});
    // The view's origin goes to the top edge of the picture, not the bottom, so that a block laid
    // out downwards from its origin lands inside it.
    view->setPosition({0, height});
    picture->beginWithClear();
    view->visit();
    picture->end();
    Sprite* sprite = Sprite::createWithTexture(picture->getTexture());
    // The texture's rows come out in the opposite vertical order from a sprite's, so without the
    // flip the block would stand on its head.
    sprite->setFlipY(true);
    return sprite;
}

/// A code part that does not close is not one.
bool isCodePart(std::string_view piece) {
    // The tags take 6 and 7 characters, so a code part has at least 13. That keeps the length
    // subtraction in createRichText from going below zero.
    return piece.starts_with(kOpenTag) && piece.size() >= kOpenTag.size() + kCloseTag.size() &&
           piece.ends_with(kCloseTag);
}

}

CourseQuizRunner::~CourseQuizRunner() = default;

// Fails before anything is built when there is no progress, module or course, since later methods
// use the module and course without asking again.
bool CourseQuizRunner::init(data::CourseProgressManager* progress) {
    data::CourseModule* module = progress ? progress->getCourseModule() : nullptr;
    data::Course* course = progress ? progress->getCourse() : nullptr;
    if (!module || !course) return false;
    m_pProgress = progress;
    m_pQuiz = data::CourseQuiz::create(module->getQuizId(), *course);
    m_answers.quizId = module->getQuizId();
    if (!VexlorLayer::init()) return false;
    setKeypadEnabled(true);
    setTouchEnabled(true);
    _configureBackground(ScreenBackground{.image = "common/quiz-bg.png"});
    addSoundMenuItems();

    const Size window = windowSize();
    m_pCheckButton =
        SystemButton::create(SystemButtonType::Primary, tr("TEXT_QUIZ_CHECK_ANSWER"), fonts::kBold, dp(28));
    m_pCheckButton->setTarget(this, &CourseQuizRunner::_onCheckAnswerSelected);
    m_pCheckButton->setScaleDips(16);
    // Hidden until _showCurrentQuestion, so it cannot be pressed while the intro prompt is up.
    m_pCheckButton->setVisible(false);
    // Must come before the scroll view is sized, because the bottom edge of the answers is
    // measured from the top of the placed button.
    _placeCheckButton();
    addMenu(this, {m_pCheckButton.get()}, priority::kMenu, depth::kControls)->setPosition({0, 0});

    // The answers end above the check button, which would otherwise stand on the last one's frame on a phone, and on
    // whatever scrolls beneath it.
    const float bottom = std::max(dp(60), pointOf(m_pCheckButton.get(), Anchor::Top).y + dp(8));
    m_pScroll = ScrollViewWithMenuV1::create();
    m_pScroll->setDirection(ScrollDirection::Vertical);
    // The view leaves dp(50) on either side and dp(80) above. The content height set next is
    // provisional; _finishContent replaces it for each page.
    m_pScroll->setViewSize({window.width - dp(100), window.height - dp(80) - bottom});
    m_pScroll->setContentSize({window.width - dp(100), window.height});
    m_pScroll->setTouchEnabled(true);
    addAt(this, m_pScroll.get(), Anchor::BottomLeft, {dp(50), bottom});

    _initQuizData();
    return true;
}

std::string CourseQuizRunner::getTitle() const {
    return tr("TEXT_QUIZ_TITLE");
}

// Sets up a fresh run, both on opening and on trying again after a failure. It needs m_pQuiz and
// m_pProgress, and shows nothing itself.
void CourseQuizRunner::_initQuizData() {
    const unsigned count = static_cast<unsigned>(m_pQuiz->getQuestions().size());
    if (data::Prefs::prefs()->getBoolValue(kReviewModeKey, false)) {
        m_policy.shuffleAnswers = false;
        m_policy.randomQuestions = false;
        m_policy.reviewMode = true;
        m_policy.numQuestions = count;
    } else {
        m_policy.numQuestions = m_pProgress->getCourseModule()->getNumQuizQuestions();
    }
    // A module may ask for more questions than the quiz has: 10 wanted from a pool of 8 gives 8,
    // while 5 from 12 gives 5. An empty pool gives 0, which onEnterTransitionDidFinish handles.
    const unsigned asked = std::min(count, m_policy.numQuestions);
    if (m_policy.randomQuestions) {
        // The order holds indexes into the quiz's questions, not the questions themselves. A
        // second run draws again and may ask different ones.
        m_vQuestionOrder = AlgorithmUtil::randomSubset(count, asked);
    } else {
        m_vQuestionOrder.resize(asked);
        std::iota(m_vQuestionOrder.begin(), m_vQuestionOrder.end(), 0u);
    }
    // Results of an earlier run must go before the next one, or the grade page would pair old
    // selections with new questions and the wrong count would carry over.
    m_vSavedAnswerOrders.clear();
    m_vSavedSelections.clear();
    m_answers.answers.clear();
    m_iAttempts = 0;
    m_iWrong = 0;
    m_iPosition = 0;
}

// Gives null when the order is empty or the position is past its end. The pointer leads into the
// quiz's own list, so it is not to be kept beyond the quiz.
const data::CourseQuizQuestion* CourseQuizRunner::getCurrentQuestion() const {
    if (m_iPosition >= m_vQuestionOrder.size()) return nullptr;
    return &m_pQuiz->getQuestions()[m_vQuestionOrder[m_iPosition]];
}

// Entering and leaving

void CourseQuizRunner::onEnterTransitionDidFinish() {
    VexlorLayer::onEnterTransitionDidFinish();
    // A quiz that could not be read has nothing to ask: the learner is told, and nothing is recorded.
    if (m_vQuestionOrder.empty()) {
        auto leave = weakCall(this, [this] { onGoBack(); });
        _okPrompt(tr("TEXT_QUIZ_ERROR_NO_QUESTIONS"), {.accepted = leave, .dismissed = leave});
        return;
    }
    // Reported once the quiz is known to have questions. Trying again does not come through here,
    // so a second run sends no new start.
    m_pProgress->moduleStarted();
    // Closing the prompt either way starts the quiz; otherwise dismissing it would leave an empty
    // page.
    auto start = weakCall(this, [this] { _showCurrentQuestion(); });
    _okPrompt(tr("TEXT_QUIZ_INTRO"), {.accepted = start, .dismissed = start});
}

// Handles only Back and returns false for other ids. After the grades, a pass leaves at once,
// while a failed learner gets a message and leaves on accepting it.
bool CourseQuizRunner::onMenuItemSelected(int id) {
    if (id != MenuId::Back) return false;
    if (m_iState == kGraded) {
        if (_passedQuiz()) {
            onGoBack();
        } else {
            _okPrompt(tr("TEXT_QUIZ_ERROR_BACK_COME_BACK_SOON"), {.accepted = weakCall(this, [this] { onGoBack(); })});
        }
    } else {
        _onSafeGoBack();
    }
    return true;
}

void CourseQuizRunner::_onSafeGoBack() {
    // On the first question there is no earlier progress to warn about, so Back leaves without
    // asking.
    if (m_iPosition == 0) {
        onGoBack();
        return;
    }
    const unsigned asked = _getNumQuestions();
    std::string text;
    if (_passedQuiz()) {
        text = tr("TEXT_QUIZ_ERROR_BACK_FORMAT", m_iPosition, asked);
    } else if (const unsigned left = asked - m_iPosition; left == 1) {
        text = tr("TEXT_QUIZ_ERROR_BACK_FAILING_FORMAT", m_iWrong, 1);
    } else {
        text = tr("TEXT_QUIZ_ERROR_BACK_FAILING_PLURAL_FORMAT", m_iWrong, left);
    }
    _yesNoPrompt(text, {.yes = tr("TEXT_CONFIRM_YES"), .no = tr("TEXT_CONFIRM_NO"), .accepted = weakCall(this, [this] {
                                                                                        _onSafeGoBackConfirmed();
                                                                                    })});
}

void CourseQuizRunner::_onSafeGoBackConfirmed() {
    onGoBack();
}

// A question

void CourseQuizRunner::_showCurrentQuestion() {
    // Rebuilds the scroll content from the top down. y starts at zero and grows more negative with
    // each piece added, so -y at the end is the height used.
    const data::CourseQuizQuestion* question = getCurrentQuestion();
    if (!question) return;
    m_pCheckButton->setVisible(true);
    m_iState = kAnswering;
    m_pScroll->removeChildren();
    m_vAnswerButtons.clear();
    m_vShownAnswerOrder.clear();
    // Tries are counted per question, so the count starts over here, while m_iWrong runs on
    // through the quiz.
    m_iAttempts = 0;
    m_pCheckButton->setText(tr("TEXT_QUIZ_CHECK_ANSWER"));
    // The grade page points this same button at its own handlers. A new run returns through here
    // and needs the checking handler and its text back.
    m_pCheckButton->setTarget(this, &CourseQuizRunner::_onCheckAnswerSelected);

    const float width = m_pScroll->getViewSize().width;
    float y = -dp(24);
    Label* progress = makeLabel(tr("TEXT_QUIZ_QUESTION_PROGRESS_STATUS", m_iPosition + 1, _getNumQuestions()), dp(18),
                                {.font = fonts::kPlain});
    _addToContent(progress, Anchor::Top, {width / 2, y});
    y -= heightOf(progress) + dp(20);
    _addQuestion(y);

    const unsigned choices = static_cast<unsigned>(question->choices.size());
    // The question's own setting wins, and the policy is asked only when the question leaves it
    // open. A question marked kShuffle is therefore shuffled even in review mode.
    const bool shuffle = question->answerOrder == data::CourseQuizQuestion::kShuffle ||
                         (question->answerOrder == data::CourseQuizQuestion::kRunnerDecides && m_policy.shuffleAnswers);
    if (shuffle) {
        // Maps a place on screen to a choice. With an order of 2, 0, 1, the first button shows
        // choices[2]; grading and recording go back through the same map.
        m_vShownAnswerOrder = AlgorithmUtil::randomSubset(choices, choices);
    } else {
        m_vShownAnswerOrder.resize(choices);
        std::iota(m_vShownAnswerOrder.begin(), m_vShownAnswerOrder.end(), 0u);
    }
    y -= dp(40);
    for (unsigned i = 0; i < m_vShownAnswerOrder.size(); ++i) {
        if (i > 0) y -= dp(20);
        _addAnswer(i + 1, question->choices[m_vShownAnswerOrder[i]], y);
    }
    _finishContent(-y);
}

// Takes y as the top of the question and hands it back moved down by the text's height, ready for
// the answers.
void CourseQuizRunner::_addQuestion(float& y) {
    const data::CourseQuizQuestion& question = *getCurrentQuestion();
    const Size window = windowSize();
    const float width = m_pScroll->getViewSize().width;
    VexlorRichText* text =
        createRichText({}, question.question, fonts::kBold, colors::kWhite, dp(22), window.width - dp(250));
    const std::string& folder = m_pProgress->getCourse()->getCourseDir();
    // The audio name comes from the course data, so it is joined to the course folder only if it
    // is a safe relative path.
    if (!question.audio.empty() && util::isSafeRelativePath(question.audio)) {
        text->setIsAccessibilityElement(true);
        text->setAccessibilityAudio(folder + "assets/" + question.audio);
    }
    // Kept so that _replayVoiceover can play the question again, from the replay button or after a
    // wrong try.
    m_pQuestionText = text;
    _addToContent(text, Anchor::Top, {width / 2, y});
    if (!question.audio.empty()) {
        m_pReplayButton = ImageButton::create("controls/replay-audio.png", "controls/replay-audio.png");
        m_pReplayButton->setTarget(this, &CourseQuizRunner::_replayVoiceover);
        m_pReplayButton->setScale(0.7f);
        m_pReplayButton->setOpacity(192);
        // Reads the text's right edge, so the text must already be placed. Half its height below y
        // centres the button on it.
        place(m_pReplayButton.get(), Anchor::Left, {pointOf(text, Anchor::Right).x + dp(8), y - heightOf(text) / 2});
        m_pScroll->addMenuChild(m_pReplayButton.get());
    } else {
        m_pReplayButton.reset();
    }
    y -= heightOf(text);
}

void CourseQuizRunner::_addAnswer(unsigned number, const data::CourseQuizAnswer& answer, float& y) {
    const Size window = windowSize();
    // Outside review mode right and wrong choices look the same, so the colour gives nothing away.
    const Color color = m_policy.reviewMode && answer.correct ? kReviewRight : colors::kWhite;
    Label* label = makeLabel(fmt::format("{}) ", number), dp(18), {.color = color, .align = TextAlignment::Left});
    // The text is dp(52) narrower than its row: dp(22) is the gap after the number, leaving dp(30)
    // for the number itself.
    VexlorRichText* text = createRichText({}, answer.answer, fonts::kPlain, color, dp(18), window.width - dp(302));
    const Size size{window.width - dp(250), std::max(heightOf(text), heightOf(label))};
    Node* content = makeGroup(size);
    addAt(content, label, Anchor::TopLeft, {0, size.height});
    addAt(content, text, Anchor::TopLeft, {widthOf(label) + dp(22), size.height});
    // The group is placed by its top centre, which takes both the anchor and the switch that makes
    // positioning respect it.
    content->setAnchorPoint(Anchor::Top);
    content->setIgnoreAnchorPointForPosition(false);

    auto* button =
        QuizAnswerButton::createWithTarget(weakCall(this, &CourseQuizRunner::_onAnswerToggled), size, content);
    place(button, Anchor::Top, {m_pScroll->getViewSize().width / 2, y});
    m_pScroll->addMenuChild(button);
    // Buttons must be added in the order of m_vShownAnswerOrder, because _correctAnswer and
    // _recordUserSelection use one index for both.
    m_vAnswerButtons.push_back(button);
    y -= heightOf(button);
}

void CourseQuizRunner::_placeCheckButton() {
    // A phone's low window keeps the answers' room; the button stands nearer its corner.
    const float margin = data::CppUtil::isPhone() ? dp(12) : dp(24);
    place(m_pCheckButton.get(), Anchor::BottomRight, {windowSize().width - dp(32), margin});
}

void CourseQuizRunner::_addToContent(Node* node, Point anchor, Point position) {
    // The scroll view anchors what it is given at its lower left corner: the place comes after.
    m_pScroll->addChild(node);
    place(node, anchor, position);
}

// Call last, with the height the page used. The content size goes in first because the starting
// offset is worked out from it.
void CourseQuizRunner::_finishContent(float used) {
    const float width = m_pScroll->getViewSize().width;
    m_pScroll->setContentSize({width, dp(80) + used});
    m_pScroll->positionChildren(0);
    m_pScroll->setContentOffset(m_pScroll->clampOffset(m_pScroll->minContainerOffset()));
}

void CourseQuizRunner::_replayVoiceover(MenuItem* /*sender*/) {
    if (m_pQuestionText) m_pQuestionText->replay();
}

// Rich text

std::vector<std::string> CourseQuizRunner::cutAtCodeParts(std::string_view text) {
    // Plain text and closed code parts come out in reading order, tags kept on the code.
    // "a<code>x</code>b" gives "a", "<code>x</code>" and "b"; empty plain pieces are dropped.
    std::vector<std::string> pieces;
    auto addPlain = [&pieces](std::string_view plain) {
        if (!plain.empty()) pieces.emplace_back(plain);
    };
    size_t from = 0;
    while (from < text.size()) {
        const size_t open = text.find(kOpenTag, from);
        // The closing tag is looked for only after the opening one, so a stray closing tag earlier
        // stays plain text. An unclosed part ends the loop and the rest becomes one piece.
        const size_t close = open == std::string_view::npos ? open : text.find(kCloseTag, open + kOpenTag.size());
        if (close == std::string_view::npos) break;
        addPlain(text.substr(from, open - from));
        pieces.emplace_back(text.substr(open, close + kCloseTag.size() - open));
        from = close + kCloseTag.size();
    }
    addPlain(text.substr(std::min(from, text.size())));
    return pieces;
}

VexlorRichText* CourseQuizRunner::createRichText(std::string_view prefix, std::string_view text, std::string_view font,
                                                 Color color, float size, float width) {
    VexlorRichText* rich = VexlorRichText::create();
    // Keeps the width fixed so that long text wraps; the height is found by formatting.
    rich->ignoreContentAdaptWithSize(false);
    rich->setSize({width, 0});
    std::vector<std::string> pieces = cutAtCodeParts(text);
    if (!prefix.empty()) pieces.insert(pieces.begin(), std::string(prefix));
    for (const std::string& piece : pieces) {
        // Looks for the tag anywhere, not just at the start: an unclosed part arrives as one piece
        // with the plain text before it, and that whole piece is left out.
        if (piece.find(kOpenTag) == std::string::npos) {
            rich->pushBackElement(RichElementText::create(0, color, 255, piece, font, size));
            continue;
        }
        // A code part that is no block, and an unclosed tag, show nothing.
        if (!isCodePart(piece)) continue;
        const std::string_view code =
            std::string_view(piece).substr(kOpenTag.size(), piece.size() - kOpenTag.size() - kCloseTag.size());
        if (Node* picture = blockPicture(code)) {
            rich->pushBackElement(RichElementCustomNode::create(0, colors::kWhite, 255, picture));
        }
    }
    // Formatted twice: the first pass finds the height at this width, the second lays the text out
    // in a box of that height. Callers read the height straight afterwards.
    rich->formatText();
    rich->setSize({width, rich->getHeight()});
    rich->formatText();
    rich->setAnchorPoint(Anchor::Center);
    return rich;
}

// Choosing and checking

void CourseQuizRunner::_onAnswerToggled(MenuItem* sender) {
    auto* tapped = dynamic_cast<QuizAnswerButton*>(sender);
    // With a single right answer the buttons act as a radio group. Turning one off changes no
    // other, so it is possible to have none chosen; the check asks for one then.
    if (!tapped || _isMultipleAnswer() || !tapped->isToggled()) return;
    for (QuizAnswerButton* button : m_vAnswerButtons) {
        if (button != tapped && button->isToggled()) button->toggleWithAnimate();
    }
}

bool CourseQuizRunner::_isAnswerSelected() const {
    return std::ranges::any_of(m_vAnswerButtons, [](const QuizAnswerButton* button) { return button->isToggled(); });
}

// Counts the correct choices of the current question, whether that is none, one or several; 0 when
// there is no question.
unsigned CourseQuizRunner::_getNumMultipleAnswers() const {
    const data::CourseQuizQuestion* question = getCurrentQuestion();
    if (!question) return 0;
    return static_cast<unsigned>(
        std::ranges::count_if(question->choices, [](const data::CourseQuizAnswer& answer) { return answer.correct; }));
}

// Needs an exact match, with no part marks. If the first and third choices are correct, choosing
// only the first fails, and so does choosing a wrong one along with both.
bool CourseQuizRunner::_correctAnswer() const {
    const data::CourseQuizQuestion* question = getCurrentQuestion();
    if (!question) return false;
    for (size_t i = 0; i < m_vAnswerButtons.size(); ++i) {
        if (m_vAnswerButtons[i]->isToggled() != question->choices[m_vShownAnswerOrder[i]].correct) return false;
    }
    return true;
}

void CourseQuizRunner::_onCheckAnswerSelected(MenuItem* /*sender*/) {
    if (m_iState != kAnswering || !getCurrentQuestion()) return;
    if (!_isAnswerSelected()) {
        _okPrompt(tr("TEXT_QUIZ_ERROR_NO_SELECTION"));
        return;
    }
    if (_correctAnswer()) {
        // The selection is saved before the flash, because both methods read the live buttons and
        // the next question clears them. A try that may be repeated saves nothing.
        _recordUserSelection();
        _saveAnswerIndices();
        _showAnsweredCorrectly();
    } else if (m_iAttempts < static_cast<int>(m_policy.maxAttempts) - 1 &&
               getCurrentQuestion()->choices.size() >= kMinChoicesForRetry) {
        ++m_iAttempts;
        _showTryAgain();
    } else {
        // Counts questions lost, not tries, so one question adds at most 1 here.
        ++m_iWrong;
        _recordUserSelection();
        _saveAnswerIndices();
        _showAnsweredIncorrectly();
    }
}

void CourseQuizRunner::_showAnsweredCorrectly() {
    _showFlashAnimation("blank.png", "quiz/passed-1.png", weakCall(this, [this] { _showNextQuestion(); }));
}

void CourseQuizRunner::_showTryAgain() {
    // The question and its buttons stay as they are, with the earlier choices still on; after the
    // flash only the voice-over is repeated.
    _showFlashAnimation("blank.png", "quiz/try-again-1.png", weakCall(this, [this] { _replayVoiceover(); }));
}

void CourseQuizRunner::_showAnsweredIncorrectly() {
    _showFlashAnimation("blank.png", "quiz/failed-1.png", weakCall(this, [this] { _showNextQuestion(); }));
}

void CourseQuizRunner::_recordUserSelection() {
    const data::CourseQuizQuestion& question = *getCurrentQuestion();
    data::CourseQuizUserAnswer answer{.questionGuid = question.id};
    // Ids are stored in the order shown. With choices a, b, c shown as c, a, b and the first
    // button on, answerIds holds c and orderIds holds c, a, b.
    for (size_t i = 0; i < m_vAnswerButtons.size(); ++i) {
        const std::string& id = question.choices[m_vShownAnswerOrder[i]].id;
        if (m_vAnswerButtons[i]->isToggled()) answer.answerIds.push_back(id);
        answer.orderIds.push_back(id);
    }
    m_answers.answers.push_back(std::move(answer));
}

// Keeps indexes and on/off states for the grade page, one entry per finished question in each
// list, both in the order shown.
void CourseQuizRunner::_saveAnswerIndices() {
    m_vSavedAnswerOrders.push_back(m_vShownAnswerOrder);
    std::vector<bool> selection;
    for (const QuizAnswerButton* button : m_vAnswerButtons) selection.push_back(button->isToggled());
    m_vSavedSelections.push_back(std::move(selection));
}

void CourseQuizRunner::_showNextQuestion() {
    // The position is not moved past the last question, so getCurrentQuestion still has one while
    // the grades are up.
    if (_isLastQuestion()) {
        _showGradedQuiz();
        return;
    }
    ++m_iPosition;
    _showCurrentQuestion();
}

// The grades

void CourseQuizRunner::_showGradedQuiz() {
    // From here the check handler ignores presses, and Back takes its graded branch.
    m_iState = kGraded;
    // The answers are handed over first, then the outcome, whether the quiz was passed or failed.
    m_pProgress->moduleActivity(m_answers, false);
    const unsigned asked = _getNumQuestions();
    const unsigned right = asked - static_cast<unsigned>(m_iWrong);
    std::string title;
    if (_passedQuiz()) {
        // A pass with nothing wrong reports 3, a pass with mistakes 2. With 5 asked and 1 wrong,
        // the title shows 4 of 5.
        m_pProgress->moduleCompleted(m_iWrong == 0 ? 3 : 2);
        m_pCheckButton->setText(tr("TEXT_QUIZ_GRADE_PASSED"));
        m_pCheckButton->setTarget(this, &CourseQuizRunner::_onGradedQuizContinue);
        title = tr("TEXT_QUIZ_QUESTION_GRADE_PASSED_STATUS", right, asked);
    } else {
        m_pProgress->moduleFailed();
        m_pCheckButton->setText(tr("TEXT_QUIZ_GRADE_FAILED"));
        m_pCheckButton->setTarget(this, &CourseQuizRunner::_onGradedQuizTryAgain);
        title = tr("TEXT_QUIZ_QUESTION_GRADE_FAILED_STATUS", right, asked);
    }
    // The new text may change the button's width, so it is put back against its right-hand corner.
    _placeCheckButton();

    m_pScroll->removeChildren();
    m_vAnswerButtons.clear();
    m_pReplayButton.reset();
    const Size window = windowSize();
    const float width = m_pScroll->getViewSize().width;
    // Centres a column of window width less dp(250) in a view of window width less dp(100): the
    // spare dp(150) gives dp(75) on each side.
    const float margin = (width - (window.width - dp(250))) / 2;
    float y = -dp(48);
    Label* heading = makeLabel(title, dp(24), {.width = width});
    _addToContent(heading, Anchor::Top, {width / 2, y});
    y -= heightOf(heading) + dp(28);

    const auto& questions = m_pQuiz->getQuestions();
    for (size_t i = 0; i < m_vSavedAnswerOrders.size() && i < m_vQuestionOrder.size(); ++i) {
        const data::CourseQuizQuestion& question = questions[m_vQuestionOrder[i]];
        // From the tenth question on the number has two digits, so its text and answers move right
        // to clear it.
        const float indent = i >= 9 ? dp(8) : 0;
        Label* number = makeLabel(fmt::format("{})", i + 1), dp(24), {.align = TextAlignment::Left});
        _addToContent(number, Anchor::TopLeft, {margin, y});
        VexlorRichText* text =
            createRichText({}, question.question, fonts::kBold, colors::kWhite, dp(22), window.width - dp(250));
        _addToContent(text, Anchor::TopLeft, {margin + dp(32) + indent, y});
        y -= std::max(heightOf(text), heightOf(number)) + dp(16);

        const std::vector<unsigned>& order = m_vSavedAnswerOrders[i];
        for (size_t c = 0; c < order.size(); ++c) {
            if (c > 0) y -= dp(8);
            const data::CourseQuizAnswer& choice = question.choices[order[c]];
            const bool chosen = c < m_vSavedSelections[i].size() && m_vSavedSelections[i][c];
            const float left = margin + dp(32) + indent;
            float rowHeight = 0;
            // A correct choice gets the check mark even if it was not chosen, and a chosen wrong
            // one gets the cross. A wrong choice left alone has no mark, and its row height comes
            // from the texts.
            if (choice.correct || chosen) {
                Sprite* mark = makeSprite(choice.correct ? "quiz/check.png" : "quiz/x.png");
                _addToContent(mark, Anchor::TopRight, {left - dp(8), y});
                rowHeight = heightOf(mark);
            }
            // Numbers follow the saved order, so they match those the learner saw while answering.
            Label* letter = makeLabel(fmt::format("{})", c + 1), dp(20), {.align = TextAlignment::Left});
            _addToContent(letter, Anchor::TopLeft, {left, y});
            VexlorRichText* answer =
                createRichText({}, choice.answer, fonts::kPlain, colors::kWhite, dp(20), window.width - dp(250));
            _addToContent(answer, Anchor::TopLeft, {left + widthOf(letter) + dp(8), y});
            y -= std::max({rowHeight, heightOf(letter), heightOf(answer)});
        }
        y -= dp(28);
    }
    _finishContent(-y);
}

void CourseQuizRunner::_onGradedQuizContinue(MenuItem* /*sender*/) {
    // The exchange lets only the first press through, so completion is handed on once. The state
    // is tested first, so a press outside the grade page does not set the flag.
    if (m_iState != kGraded || std::exchange(m_bLeaving, true)) return;
    router().onCourseModuleComplete(m_pProgress);
}

void CourseQuizRunner::_onGradedQuizTryAgain(MenuItem* /*sender*/) {
    if (m_iState != kGraded || m_bLeaving) return;
    // The reset must come first, since showing a question reads the new order and position.
    // Showing it also sets the state back to kAnswering, so a second press stops at the test
    // above.
    _initQuizData();
    _showCurrentQuestion();
}

}
