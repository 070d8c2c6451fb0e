/*
 * Plays a small test course's quiz through the real screens and checks what the learner sees, what
 * is stored and what is sent to the local service. The fixture installs the course files and
 * database tables, and its helpers open the quiz, turn choices on, check them and wait for the
 * flash. Tests that change the preference or the quiz file do so before opening the quiz, because
 * the screen takes its questions and policy from them. Results are then read from the runner, from
 * the stored course and from the recorded requests. The last test needs no screen and checks the
 * pass rule alone.
 */
#include "appui/courses/CourseChapterScrollView.h"
#include "appui/courses/CourseChapterSelector.h"
#include "appui/courses/CourseQuizRunner.h"
#include "appui/shell/AppNavigation.h"
#include "appui/shell/UIController.h"
#include "data/analytics/AppEvent.h"
#include "data/courses/Course.h"
#include "data/courses/CourseModule.h"
#include "data/i18n/VexlorI18N.h"
#include "data/storage/DbGuard.h"
#include "data/storage/Prefs.h"
#include "desktop/host/automation/Target.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionCrossFade.h"
#include "tests/appui/courses/TestCourse.h"
#include "tests/data/support/LocalService.h"
#include "tests/engine/support/EngineTest.h"
#include "util/files/Directories.h"
#include "util/files/Files.h"
#include "widgets/buttons/QuizAnswerButton.h"
#include "widgets/buttons/SystemButton.h"
#include "widgets/coursedialogs/EndOfChapterDialog.h"
#include "widgets/text/VexlorRichText.h"

namespace appui {
namespace {

using namespace engine;
using test::kTestCourseGuid;

constexpr std::string_view kReviewMode = "settings.dbg_review_quizzes_mode";
// One block as raw JSON. It goes unchanged between code tags in plain text, but its quotes must be
// escaped before it can stand inside a quiz file.
constexpr std::string_view kBlock = R"({"func":"blockMotionMove","values":[{"type":"number","value":10}]})";

// During a cross fade the running scene is the transition itself, so the search goes on in the
// scene that is coming in. The result is null when the screen is of another type, which the tests
// also use to show that a screen has been left.
template <class T>
T* runningScreen() {
    Scene* running = Director::sharedInstance()->getRunningScene();
    if (auto* fade = dynamic_cast<TransitionCrossFade*>(running)) running = fade->getIncomingScene();
    return running ? dynamic_cast<T*>(running->getChildByTag(tags::kScreenLayer)) : nullptr;
}

/// Puts the files of an archive where a download would.
void install(const service::Archive& files) {
    const std::string parent = data::Course::getCoursesParentDir();
    for (const auto& [name, bytes] : files) {
        if (name.ends_with('/')) {
            runtime::Utils::makeDirs(parent + name);
        } else {
            runtime::Utils::write(parent + name, bytes);
        }
    }
}

/// The quiz of our small course, taken from its first chapter's module grid.
class CourseQuizTest : public test::OnBothDevices<> {
protected:
    // The navigation is installed first, since the router calls of the tests need it. The course
    // files must be in place before a test calls setCourse or overwrites the quiz file.
    CourseQuizTest() {
        widgets::Navigation::install(&navigation);
        VexlorI18N::initAppLanguage();
        desktop::Target::setTextLookup(&VexlorI18N::find);
        // The controller is shared between tests, so the scenes and the course of an earlier test
        // are dropped here and again in the destructor.
        router.clearSceneBackStack();
        router.clearCourse();
        data::Course::dbCreateTableAndSubtables();
        data::AppEvent::dbCreateTable(*data::DbGuard().getDb());
        install(test::testCourseFiles());
        // Questions and choices in the order of the document.
        data::Prefs::prefs()->setBoolValue(kReviewMode, true);
    }
    ~CourseQuizTest() override {
        // An empty scene takes the place of the last screen, and a short run lets the swap happen
        // while the navigation is still installed. Only then is the navigation taken away, as it
        // is a member and dies right after this body.
        Director::sharedInstance()->replaceScene(Scene::create());
        seconds(0.1);
        router.clearSceneBackStack();
        router.clearCourse();
        widgets::Navigation::install(nullptr);
    }

    // The pointer is borrowed from the chapter's module list, so it must not be kept longer than
    // the course that holds it.
    static data::CourseModule* quizModule() {
        return UIController::sharedInstance()->setCourse(kTestCourseGuid)->getChapters()[0]->getModules()[0].get();
    }

    /// Opens the quiz from the module grid of its chapter and passes the intro.
    CourseQuizRunner* open() {
        data::Course* course = router.setCourse(kTestCourseGuid);
        router.goCourseModuleSelector(course, course->getChapters()[0].get(), false, nullptr);
        // The waits give the scene changes time to end before the next step acts on the new
        // screen.
        seconds(0.6);
        EXPECT_TRUE(router.goCourseModule(course, quizModule()));
        seconds(0.6);
        CourseQuizRunner* runner = runningScreen<CourseQuizRunner>();
        // A test must check for null before it uses the runner; the helpers that take one do not.
        if (!runner) return nullptr;
        EXPECT_TRUE(shows("TEXT_QUIZ_INTRO"));
        tap("TEXT_OK");
        // Closing the intro does not put the question up at once. The helpers index the answer
        // buttons, so the quiz counts as open only when there are some.
        waitUntil([&] { return !runner->getAnswerButtons().empty(); }, "the first question");
        return runner;
    }

    /// Turns on the choices that are right, or else the first wrong one alone.
    static void choose(CourseQuizRunner* runner, bool right) {
        // Works from whatever state the buttons are in, so it can be called again between two
        // tries at one question.
        const data::CourseQuizQuestion* question = runner->getCurrentQuestion();
        const auto& buttons = runner->getAnswerButtons();
        bool wrongChosen = false;
        for (size_t i = 0; i < buttons.size(); ++i) {
            // Buttons stand in the order shown, choices in the order of the file. The shown order
            // maps one to the other, which keeps this right when review mode is off.
            const bool correct = question->choices[runner->getShownAnswerOrder()[i]].correct;
            // With q1, where only the first choice is right, a wrong answer goes like this: button
            // 0 is right and stays off, button 1 is the first wrong one and goes on, button 2 is
            // wrong too but stays off because wrongChosen is already set.
            bool on = right ? correct : !correct && !wrongChosen;
            wrongChosen |= on && !correct;
            // Activating a button flips it, so one that is already as wanted must be left alone. A
            // second call with the same argument therefore presses nothing.
            if (buttons[i]->isToggled() != on) buttons[i]->activate();
        }
    }

    /// Checks and waits for the flash to end.
    void check(CourseQuizRunner* runner) {
        // Position and attempts are read before the check, as the wait looks for a change in
        // either. The graded state is a third way out, for the last question, which has no next
        // position. A choice must be on: with none, the runner only shows an error and the wait
        // would see no change.
        const unsigned position = runner->getPosition();
        const int attempts = runner->getAttempts();
        runner->_onCheckAnswerSelected();
        waitUntil(
            [&] {
                return runner->getPosition() != position || runner->getAttempts() != attempts ||
                       runner->getQuizState() == CourseQuizRunner::kGraded;
            },
            "the answer's flash");
        // A new question comes once the flash is over; a second try comes while it plays.
        if (runner->getAttempts() != attempts) seconds(1.6);
    }

    /// Answers the current question, wrongly to the end when `right` is false.
    void answer(CourseQuizRunner* runner, bool right) {
        // A wrong answer to q1 takes two checks: the first raises the attempts from 0 to 1 and
        // leaves the position at 0, the second moves on to position 1. The choice is not made
        // again in between, because the wrong button is still on. A right answer, or a wrong one
        // among two choices, is done after the first check.
        choose(runner, right);
        const unsigned position = runner->getPosition();
        check(runner);
        if (runner->getPosition() == position && runner->getQuizState() != CourseQuizRunner::kGraded) check(runner);
    }

    bool sentEvent(std::string_view type) {
        // Events are looked for in the bodies of the requests that reached the service, so it is
        // settled first. The type is matched as a substring of the events text.
        test::LocalService::settle();
        for (const service::Request& request : server.requests("/app/saveevents")) {
            if (request.text("events").find(type) != std::string::npos) return true;
        }
        return false;
    }

    // Differs from quizModule in passing true to setCourse. The tests use this one to see what a
    // run has recorded, and fetch it anew after the run.
    static data::CourseModule* storedQuizModule() {
        return UIController::sharedInstance()
            ->setCourse(kTestCourseGuid, true)
            ->getChapters()[0]
            ->getModules()[0]
            .get();
    }

    // Members are built before the constructor's body and destroyed after the destructor's, so the
    // navigation exists for as long as it is installed.
    AppNavigation navigation;
    test::LocalService server;
    UIController& router = *UIController::sharedInstance();
};

TEST_P(CourseQuizTest, TwoWrongAnswersFailAndASecondRunWithOneWrongEarnsTwoStars) {
    CourseQuizRunner* runner = open();
    ASSERT_NE(runner, nullptr);
    EXPECT_EQ(router.getCurrentSceneId(), SceneId::CourseQuiz);
    EXPECT_EQ(runner->getQuestionOrder().size(), 5u);
    EXPECT_TRUE(shows(VexlorI18N::format("TEXT_QUIZ_QUESTION_PROGRESS_STATUS", 1, 5)));
    shot("question");

    // The first and fourth answers are wrong, which leaves 3 right of 5. Two wrong are one too
    // many for five questions, so the run fails.
    for (const bool right : {false, true, true, false, true}) answer(runner, right);
    ASSERT_EQ(runner->getQuizState(), CourseQuizRunner::kGraded);
    EXPECT_EQ(runner->getWrongCount(), 2);
    EXPECT_TRUE(shows(VexlorI18N::format("TEXT_QUIZ_QUESTION_GRADE_FAILED_STATUS", 3, 5)));
    EXPECT_EQ(runner->getCheckButton()->getText(), VexlorI18N::get("TEXT_QUIZ_GRADE_FAILED"));
    // The graded list holds wrong and right answers, so both marks must be there.
    EXPECT_TRUE(shows("x.png"));
    EXPECT_TRUE(shows("check.png"));
    shot("failed");
    EXPECT_TRUE(sentEvent("module.failed"));
    EXPECT_FALSE(storedQuizModule()->isCompleted());
    // Each question gave one answer, made on its last check.
    ASSERT_EQ(runner->getAnswerSet().answers.size(), 5u);
    EXPECT_EQ(runner->getAnswerSet().answers[0].questionGuid, "q1");
    // The choice q1-a is right, so the first wrong one is q1-b. Both tries were made with it, yet
    // it is recorded once.
    EXPECT_THAT(runner->getAnswerSet().answers[0].answerIds, testing::ElementsAre("q1-b"));
    // The order recorded is the one shown, which is the file's order because review mode is on.
    EXPECT_THAT(runner->getAnswerSet().answers[0].orderIds, testing::ElementsAre("q1-a", "q1-b", "q1-c"));
    // The third question was answered rightly, and that takes both of its right choices.
    EXPECT_THAT(runner->getAnswerSet().answers[2].answerIds, testing::ElementsAre("q3-a", "q3-c"));

    runner->getCheckButton()->activate();  // try again: a new run from the first question, with no intro
    EXPECT_EQ(runner->getQuizState(), CourseQuizRunner::kAnswering);
    EXPECT_EQ(runner->getPosition(), 0u);
    EXPECT_FALSE(shows("TEXT_QUIZ_INTRO"));
    // One wrong answer of five gives 4 right, which passes and earns two stars.
    for (const bool right : {true, true, false, true, true}) answer(runner, right);
    ASSERT_EQ(runner->getQuizState(), CourseQuizRunner::kGraded);
    EXPECT_TRUE(shows(VexlorI18N::format("TEXT_QUIZ_QUESTION_GRADE_PASSED_STATUS", 4, 5)));
    shot("passed");
    const data::CourseModule* stored = storedQuizModule();
    EXPECT_TRUE(stored->isCompleted());
    EXPECT_EQ(stored->getNumStars(), 2u);
    EXPECT_TRUE(sentEvent("module.complete"));
    EXPECT_TRUE(sentEvent("quizresults"));
}

TEST_P(CourseQuizTest, ARightSecondTryCostsNoStarAndTwoChoicesGetNoSecondTry) {
    CourseQuizRunner* runner = open();
    ASSERT_NE(runner, nullptr);
    // The first question has three choices, so a wrong first check only uses up a try: attempts
    // become 1, while the position and the wrong count stay at 0.
    choose(runner, false);
    check(runner);
    EXPECT_EQ(runner->getAttempts(), 1);
    EXPECT_EQ(runner->getPosition(), 0u);
    EXPECT_EQ(runner->getWrongCount(), 0);
    choose(runner, true);
    choose(runner, true);  // the wrong choice went off when the right one came on
    check(runner);
    EXPECT_EQ(runner->getPosition(), 1u);
    EXPECT_EQ(runner->getWrongCount(), 0);

    // These three answers go from position 1 to position 4, the last question.
    answer(runner, true);
    answer(runner, true);
    answer(runner, true);
    ASSERT_EQ(runner->getCurrentQuestion()->choices.size(), 2u);
    choose(runner, false);
    check(runner);  // the last question has two choices: a wrong one counts at once
    ASSERT_EQ(runner->getQuizState(), CourseQuizRunner::kGraded);
    EXPECT_EQ(runner->getWrongCount(), 1);
    // Only the last question counts as wrong. Had the first try at question one counted too, the
    // run would have two wrong and fail.
    EXPECT_EQ(storedQuizModule()->getNumStars(), 2u);
}

TEST_P(CourseQuizTest, OneAnswerAtATimeUnlessSeveralAreRight) {
    CourseQuizRunner* runner = open();
    ASSERT_NE(runner, nullptr);
    const auto& buttons = runner->getAnswerButtons();
    ASSERT_EQ(buttons.size(), 3u);
    // Review mode marks the right answers.
    buttons[0]->activate();
    buttons[1]->activate();
    EXPECT_FALSE(buttons[0]->isToggled());
    EXPECT_TRUE(buttons[1]->isToggled());
    // Pressing the chosen button again turns it off, so nothing is selected when the check comes.
    buttons[1]->activate();
    // The handler is called directly because the check helper would wait for a change that an
    // empty selection does not bring. No try is used up by it.
    runner->_onCheckAnswerSelected();
    seconds(1);
    EXPECT_TRUE(shows("TEXT_QUIZ_ERROR_NO_SELECTION"));
    EXPECT_EQ(runner->getAttempts(), 0);
    tap("TEXT_OK");
    seconds(1);

    answer(runner, true);
    answer(runner, true);
    // The third has two right answers: both stay on, and only both are right.
    ASSERT_EQ(runner->getPosition(), 2u);
    const auto& third = runner->getAnswerButtons();
    third[0]->activate();
    // Turning on one right answer must not give away the other.
    EXPECT_FALSE(third[2]->isToggled());
    third[2]->activate();
    EXPECT_TRUE(third[0]->isToggled());
    check(runner);
    EXPECT_EQ(runner->getPosition(), 3u);
    EXPECT_EQ(runner->getWrongCount(), 0);
}

TEST_P(CourseQuizTest, PassingTheLastQuizOfAChapterEndsOnTheCarouselWithTheChaptersBadge) {
    // The fixture turned review mode on, so it is switched off before the runner is made.
    // Questions and choices may now come in another order, which the helpers allow for.
    data::Prefs::prefs()->setBoolValue(kReviewMode, false);
    data::Course* course = router.setCourse(kTestCourseGuid);
    // The carousel is visited first, as it is in the course of normal use, and is where the passed
    // quiz must end.
    router.goChapterSelector(course, nullptr, false, nullptr);
    seconds(0.6);
    CourseQuizRunner* runner = open();
    ASSERT_NE(runner, nullptr);
    EXPECT_FALSE(runner->getPolicy().reviewMode);
    for (int i = 0; i < 5; ++i) answer(runner, true);
    ASSERT_EQ(runner->getQuizState(), CourseQuizRunner::kGraded);
    EXPECT_EQ(storedQuizModule()->getNumStars(), 3u);

    tap("TEXT_QUIZ_GRADE_PASSED");
    seconds(1);
    auto* chapters = runningScreen<CourseChapterSelector>();
    ASSERT_NE(chapters, nullptr);
    EXPECT_EQ(router.getCurrentSceneId(), SceneId::CourseChapters);
    // Nothing is left to go back to behind the carousel, so Back cannot lead into the finished
    // quiz.
    EXPECT_EQ(router.getPreviousSceneId(), SceneId::Invalid);
    // The dialog is a sibling of the screen layer, not its child, so it is looked up in the
    // parent.
    Node* dialog = chapters->getParent()->getChildByTag(CourseChapterSelector::kChapterEndDialogTag);
    ASSERT_NE(dynamic_cast<EndOfChapterDialog*>(dialog), nullptr);
    EXPECT_TRUE(shows(VexlorI18N::format("TEXT_CHAPTER_BADGE_EARNED_FORMAT", "Quiz time")));
    shot("chapter-end");
    EXPECT_TRUE(router.setCourse(kTestCourseGuid, true)->getChapters()[0]->isCompleted());

    CourseChapterScrollView* carousel = chapters->getCarousel();
    ASSERT_NE(carousel, nullptr);
    ASSERT_EQ(carousel->getCards().size(), 2u);
    // The cast is unchecked and relies on the carousel holding chapter cards. The pointer is used
    // again after the dialog closes, to watch the same card change.
    auto* finished = static_cast<CourseChapterCard*>(carousel->getCards()[0].get());
    EXPECT_TRUE(finished->showingAsIncomplete()) << "the island turns only after Continue";

    tap("TEXT_CONTINUE");
    seconds(1.5);
    EXPECT_EQ(chapters->getParent()->getChildByTag(CourseChapterSelector::kChapterEndDialogTag), nullptr);
    EXPECT_EQ(runningScreen<CourseChapterSelector>(), chapters);
    // The finished chapter's island turns completed, and the carousel moves on to the next unfinished chapter.
    seconds(3);
    EXPECT_FALSE(finished->showingAsIncomplete());
    EXPECT_EQ(carousel->getPageOrClickedIndex(), 1);
}

TEST_P(CourseQuizTest, TheLastChapterOfACourseEndsWithItsCertificate) {
    data::Course* course = router.setCourse(kTestCourseGuid);
    // The quiz is in the first chapter, so the second is completed beforehand. Passing the quiz
    // then finishes the whole course, where otherwise the carousel would move on to the second
    // chapter.
    data::CourseProgressManager::create(course, course->getChapters()[1].get(), nullptr)->chapterCompleted();
    data::Prefs::prefs()->setBoolValue(kReviewMode, false);
    router.goChapterSelector(course, nullptr, false, nullptr);
    seconds(0.6);
    CourseQuizRunner* runner = open();
    ASSERT_NE(runner, nullptr);
    for (int i = 0; i < 5; ++i) answer(runner, true);
    tap("TEXT_QUIZ_GRADE_PASSED");
    seconds(1);
    tap("TEXT_CONTINUE");
    auto* chapters = runningScreen<CourseChapterSelector>();
    ASSERT_NE(chapters, nullptr);
    // The certificate follows the chapter's dialog only after a while, so the test waits for its
    // tag and then a second more before it reads the texts.
    waitUntil([&] { return chapters->getParent()->getChildByTag(CourseChapterSelector::kCourseEndDialogTag); },
              "the certificate");
    seconds(1);
    EXPECT_TRUE(shows("TEXT_COURSE_CERTIFICATE_EARNED"));
    EXPECT_TRUE(router.setCourse(kTestCourseGuid, true)->isCompleted());
    shot("course-end");
    tap("TEXT_COURSE_BACK_TO_HOME");
    seconds(1);
    EXPECT_EQ(runningScreen<CourseChapterSelector>(), nullptr);
}

TEST_P(CourseQuizTest, AQuizShorterThanItsModuleAsksAllAndStillGradesAgainstTheModule) {
    service::Archive files = test::testCourseFiles();
    // A reference into the archive copy, so the edit below changes what is installed. The text is
    // cut at the comma before q4, and the closing brackets of the list and the object are put
    // back.
    std::string& quiz = files[std::string(kTestCourseGuid) + "/quizzes/q1.json"];
    // Keep the first three questions.
    quiz = quiz.substr(0, quiz.find(R"(,{"id":"q4")")) + "]}";
    install(files);
    data::Prefs::prefs()->setBoolValue(kReviewMode, false);
    CourseQuizRunner* runner = open();
    ASSERT_NE(runner, nullptr);
    // The runner asks the 3 questions there are, but the policy keeps the module's 5. One wrong
    // answer is allowed for five, so 2 right of 3 passes with two stars.
    EXPECT_EQ(runner->getQuestionOrder().size(), 3u);
    EXPECT_EQ(runner->getPolicy().numQuestions, 5u);
    answer(runner, false);
    answer(runner, true);
    answer(runner, true);
    ASSERT_EQ(runner->getQuizState(), CourseQuizRunner::kGraded);
    EXPECT_TRUE(shows(VexlorI18N::format("TEXT_QUIZ_QUESTION_GRADE_PASSED_STATUS", 2, 3)));
    EXPECT_EQ(storedQuizModule()->getNumStars(), 2u);
}

TEST_P(CourseQuizTest, BackLeavesAtOnceOnTheFirstQuestionAndAsksLater) {
    CourseQuizRunner* runner = open();
    ASSERT_NE(runner, nullptr);
    // Moves past the first question, so that there is progress to lose: Back then asks, naming 1
    // of 5, and answering no keeps the same runner.
    answer(runner, true);
    EXPECT_TRUE(runner->onMenuItemSelected(MenuId::Back));
    seconds(1);
    EXPECT_TRUE(shows(VexlorI18N::format("TEXT_QUIZ_ERROR_BACK_FORMAT", 1, 5)));
    tap("TEXT_CONFIRM_NO");
    seconds(1);
    EXPECT_EQ(runningScreen<CourseQuizRunner>(), runner);
    // An id the runner does not know is reported as not handled.
    EXPECT_FALSE(runner->onMenuItemSelected(MenuId::Home + 1000));

    // A new run starts on its first question, where Back asks nothing.
    router.goCourseModule(router.getCurrentCourse(), quizModule());
    seconds(0.6);
    // The new run has its own runner, so the old pointer must be replaced before anything else is
    // called on it.
    runner = runningScreen<CourseQuizRunner>();
    ASSERT_NE(runner, nullptr);
    tap("TEXT_OK");
    seconds(1);
    EXPECT_TRUE(runner->onMenuItemSelected(MenuId::Back));
    seconds(0.6);
    EXPECT_EQ(runningScreen<CourseQuizRunner>(), nullptr);
    EXPECT_FALSE(storedQuizModule()->isCompleted());
}

TEST_P(CourseQuizTest, AQuizWithoutQuestionsSaysSoAndRecordsNothing) {
    runtime::Utils::removeFile(data::Course::getCoursesParentDir() + std::string(kTestCourseGuid) + "/quizzes/q1.json");
    data::Course* course = router.setCourse(kTestCourseGuid);
    router.goCourseModuleSelector(course, course->getChapters()[0].get(), false, nullptr);
    seconds(0.6);
    // The open helper cannot be used here, as it expects the intro and waits for answer buttons,
    // and neither comes without questions.
    ASSERT_TRUE(router.goCourseModule(course, quizModule()));
    seconds(0.6);
    ASSERT_NE(runningScreen<CourseQuizRunner>(), nullptr);
    EXPECT_TRUE(shows("TEXT_QUIZ_ERROR_NO_QUESTIONS"));
    EXPECT_FALSE(shows("TEXT_QUIZ_INTRO"));
    tap("TEXT_OK");
    seconds(1.5);
    EXPECT_EQ(runningScreen<CourseQuizRunner>(), nullptr);
    // Leaving must not even mark the module as started.
    EXPECT_FALSE(storedQuizModule()->isStarted());
}

TEST_P(CourseQuizTest, ALongQuestionWrapsWithinTheScreen) {
    // Only quotes are escaped, which is enough for the block's text because it has no backslashes
    // or control characters. Unescaped, the first quote would end the question's string.
    auto escaped = [](std::string_view json) {
        std::string out;
        for (const char c : json) (c == '"' ? out += "\\\"" : out += c);
        return out;
    };
    const std::string question = "When the cat has walked ten steps to the right with <code>" + escaped(kBlock) +
                                 "</code> and then turns around to face the other way, "
                                 "how many steps must it walk to come back to exactly where it started from?";
    // Doubled braces come out of the format as single ones, and the lone pair takes the question.
    runtime::Utils::write(
        data::Course::getCoursesParentDir() + std::string(kTestCourseGuid) + "/quizzes/q1.json",
        fmt::format(R"({{"name":"Long","questions":[{{"id":"q1","question":"{}","fixedChoices":true,)"
                    R"("choices":[{{"id":"a","answer":"Ten","correct":true}},{{"id":"b","answer":"Five"}}]}}]}})",
                    question));
    CourseQuizRunner* runner = open();
    ASSERT_NE(runner, nullptr);
    seconds(0.5);
    shot("long");
    const VexlorRichText* text = runner->getQuestionText();
    ASSERT_NE(text, nullptr);
    const Rect box = text->getWorldBoundingBox();
    EXPECT_GT(box.size.height, 0);
    EXPECT_GE(box.minX(), 0);
    EXPECT_LE(box.maxX(), winSize().width);
    // Centred under the progress line, and the pieces stay inside the text's own width.
    EXPECT_NEAR(box.midX(), winSize().width / 2, 1);
    // The text has one holder node, and its children are the pieces of text and picture. Half a
    // unit is allowed for rounding.
    for (const Node* piece : text->getChildren().front()->getChildren()) {
        const Rect each = piece->getWorldBoundingBox();
        EXPECT_GE(each.minX(), box.minX() - 0.5f);
        EXPECT_LE(each.maxX(), box.maxX() + 0.5f);
    }

    // The graded view shows it again, from the left margin.
    answer(runner, false);
    ASSERT_EQ(runner->getQuizState(), CourseQuizRunner::kGraded);
    seconds(0.5);
    shot("graded");
    int texts = 0;
    // A std::function, because the lambda has to call itself for the children. It walks the whole
    // scroll view and checks the width of the rich texts it meets.
    std::function<void(const Node*)> visit = [&](const Node* node) {
        if (dynamic_cast<const VexlorRichText*>(node)) {
            const Rect shown = node->getWorldBoundingBox();
            EXPECT_GE(shown.minX(), 0);
            EXPECT_LE(shown.maxX(), winSize().width);
            ++texts;
        }
        for (const Node* child : node->getChildren()) visit(child);
    };
    visit(runner->getScrollView());
    // The count also makes sure that the walk found the texts, since the checks inside it would
    // pass if it met none.
    EXPECT_EQ(texts, 3);
}

TEST_P(CourseQuizTest, ThreeAnswersStandWholeAboveTheCheckButton) {
    runtime::Utils::write(
        data::Course::getCoursesParentDir() + std::string(kTestCourseGuid) + "/quizzes/q1.json",
        R"({"name":"Dance","questions":[{"id":"q1","question":"How does a dance go on for longer?","fixedChoices":true,)"
        R"("choices":[{"id":"a","answer":"put it inside a repeat","correct":true},{"id":"b","answer":"add a hat"},)"
        R"({"id":"c","answer":"delete the wait"}]}]})");
    CourseQuizRunner* runner = open();
    ASSERT_NE(runner, nullptr);
    runner->getAnswerButtons().front()->activate();
    seconds(0.5);
    shot("answers");
    const Rect check = runner->getCheckButton()->getWorldBoundingBox();
    // The part of the scroll view that can be seen: its origin in world space with the view's
    // size, not the content's.
    const Rect view(runner->getScrollView()->convertToWorldSpace({}), runner->getScrollView()->getViewSize());
    ASSERT_EQ(runner->getAnswerButtons().size(), 3u);
    for (const QuizAnswerButton* button : runner->getAnswerButtons()) {
        const Rect frame = button->getWorldBoundingBox();
        // Y grows upwards, so an answer's lower edge must not be below the view's, and must clear
        // the top of the check button by at least 4.
        EXPECT_GE(frame.minY(), view.minY()) << "an answer runs out of sight";
        EXPECT_GE(frame.minY(), check.maxY() + 4) << "the check button stands on an answer's frame";
    }
    EXPECT_GE(check.minY(), 0);
}

TEST_P(CourseQuizTest, CodePartsShowAsPicturesOfTheirBlocks) {
    const std::string code = "<code>" + std::string(kBlock) + "</code>";
    // The first text gives "Move ", the block's picture and " now", so 3 pieces. Code that is not
    // JSON or names an unknown block gives no picture and leaves the 2 texts around it. In the
    // last text, the unclosed part takes the " and " before it along, so only "Move " and the
    // first picture remain.
    const struct {
        std::string text;
        size_t pieces;
        bool picture;
    } cases[] = {
        {"Move " + code + " now", 3, true},
        {"Move <code>{not json</code> now", 2, false},
        {"Move <code>{\"func\":\"noSuchBlock\"}</code> now", 2, false},
        // Unclosed: the piece that holds it shows nothing, however short.
        {"Move <code>", 0, false},
        {"Move " + code + " and <code>" + std::string(kBlock), 2, true},
    };
    for (const auto& each : cases) {
        // The reference keeps the text alive while it is put into a scene and taken out again.
        const Ref<VexlorRichText> text =
            CourseQuizRunner::createRichText({}, each.text, "Helvetica", colors::kWhite, 30, 2000);
        ASSERT_FALSE(text->getChildren().empty()) << each.text;
        const auto& pieces = text->getChildren().front()->getChildren();
        EXPECT_EQ(pieces.size(), each.pieces) << each.text;
        bool picture = false;
        for (const Node* piece : pieces) {
            // Pieces that are not labels count as pictures, and must have a real size rather than
            // be empty nodes.
            if (dynamic_cast<const Label*>(piece)) continue;
            picture = true;
            EXPECT_GT(piece->getContentSize().width, 10) << each.text;
            EXPECT_GT(piece->getContentSize().height, 10) << each.text;
        }
        EXPECT_EQ(picture, each.picture) << each.text;
        if (each.pieces == 3) {
            Director::sharedInstance()->replaceScene(Scene::create());
            seconds(0.1);
            Director::sharedInstance()->getRunningScene()->addChild(
                place(text.get(), Anchor::Center, winSize().center()));
            seconds(0.1);
            shot("code");
            text->removeFromParent();
        }
    }
    // Two code parts in a row stay separate, with no empty string between them. An unclosed tag is
    // not cut at all.
    EXPECT_THAT(CourseQuizRunner::cutAtCodeParts("a" + code + code + "b"), testing::ElementsAre("a", code, code, "b"));
    EXPECT_THAT(CourseQuizRunner::cutAtCodeParts("<code>x"), testing::ElementsAre("<code>x"));
}

TEST(QuizPolicy, GradesAgainstTheNumberToAsk) {
    // One wrong answer in five is allowed: 8 right of 10 pass and 7 do not. A quiz of one question
    // allows none, and with zero questions nothing passes, even with none wrong.
    const struct {
        std::uint32_t questions;
        int wrong;
        bool passed;
    } cases[] = {
        {5, 0, true},   {5, 1, true}, {5, 2, false}, {10, 2, true},
        {10, 3, false}, {1, 0, true}, {1, 1, false}, {0, 0, false},
    };
    for (const auto& each : cases) {
        QuizPolicy policy;
        policy.numQuestions = each.questions;
        EXPECT_EQ(policy.passed(each.wrong), each.passed) << each.questions << " " << each.wrong;
    }
}

// Runs the fixture's tests once for each device, with the device's name in the test's name. The
// policy test is a plain one and runs once.
INSTANTIATE_TEST_SUITE_P(, CourseQuizTest, test::kBothDevices, test::deviceName);

}
}
