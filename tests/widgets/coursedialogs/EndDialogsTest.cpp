/*
 * Runs the dialogs that end a module, a chapter or a course against a small course written to disk
 * and a real database. Each test installs the course, wraps it in a progress manager, creates a
 * dialog from that and shows it, then checks texts, stars, badge and positions on the screen.
 * Creating a chapter or course dialog already records the completion, while the module dialogs
 * leave that to their caller. Derived fixtures repeat the layout checks on a phone and in a short
 * window, where pictures have to shrink or go.
 */
#include <fmt/format.h>

#include <functional>

#include "data/analytics/AppEvent.h"
#include "data/courses/Course.h"
#include "data/courses/CourseProgressManager.h"
#include "data/i18n/VexlorI18N.h"
#include "data/storage/DbGuard.h"
#include "desktop/host/automation/Target.h"
#include "engine/core/FileUtils.h"
#include "runtime/scheduler/Runtime.h"
#include "tests/engine/support/EngineTest.h"
#include "util/files/Directories.h"
#include "util/files/Files.h"
#include "widgets/buttons/ImageButton.h"
#include "widgets/buttons/SystemButton.h"
#include "widgets/coursedialogs/CourseProgressDialog.h"
#include "widgets/coursedialogs/EndOfChapterDialog.h"
#include "widgets/coursedialogs/EndOfCourseDialog.h"
#include "widgets/coursedialogs/EndOfCourseDiyModuleDialog.h"
#include "widgets/coursedialogs/EndOfCoursePuzzleModuleDialog.h"

namespace appui {
namespace {

using namespace engine;

constexpr std::string_view kGuid = "58c85737af923147148b45e0";
// Serves both as the chapter's directory name and as its id in course.json, and the two have to
// agree for the chapter to be found.
const std::string kChapter = "dddddddddddddddddddddd01";

/// A course of one chapter of two puzzles, whose badge is `badge`.
engine::Ref<data::Course> installCourse(std::string_view badge) {
    // Both files are written before the Course is created, because create() is given nothing but
    // the guid to find them by. A second call writes the same files again and returns a new
    // object, which a test can use to see what was stored.
    const std::string root = data::Course::getCoursesParentDir() + std::string(kGuid) + "/";
    runtime::Utils::makeDirs(root + kChapter);
    runtime::Utils::write(root + kChapter + "/chapter.json",
                          R"({"modules":[{"id":"1","type":"puzzle","title":"Walk"},{"id":"2","type":"puzzle"}]})");
    // Doubled braces are fmt's escape for a single one, so just the two plain {} are filled: first
    // with the chapter's id, then with the badge's path.
    runtime::Utils::write(root + "course.json",
                          fmt::format(R"({{"usn":1,"title":"Steps","chapters":[{{"id":"{}","title":"Loops",)"
                                      R"("badgePath":"{}"}}]}})",
                                      kChapter, badge));
    engine::Ref<data::Course> course = data::Course::create(kGuid);
    course->getChapters();
    return course;
}

void installBadge() {
    const std::string root = data::Course::getCoursesParentDir() + std::string(kGuid) + "/";
    runtime::Utils::makeDirs(root + "assets");
    // Any picture of the built content serves as a badge.
    const std::string star =
        runtime::Utils::readFile(engine::FileUtils::sharedInstance()->find("course/star-large-fill.png").value_or(""));
    // ASSERT needs a function that returns void, and it leaves just this helper: the test that
    // called it runs on.
    ASSERT_FALSE(star.empty());
    runtime::Utils::write(root + "assets/badge.png", star);
}

class EndDialogs : public test::EngineTest {
protected:
    // The tables have to exist before a test creates a dialog, since creation may write to the
    // database. The text lookup lets tap(), shows() and Target take a text's key, such as
    // TEXT_CONTINUE, in place of the translated words.
    explicit EndDialogs(test::Device device = test::Device::Tablet) : EngineTest(device) {
        VexlorI18N::initAppLanguage();
        desktop::Target::setTextLookup(&VexlorI18N::find);
        data::Course::dbCreateTableAndSubtables();
        data::AppEvent::dbCreateTable(*data::DbGuard().getDb());
    }
    // Muting is a setting of the whole runtime, so it is lifted here, where it also happens after
    // a test that stopped at a failed assertion.
    ~EndDialogs() override { runtime::Runtime::setMute(false); }

    // A negative index gives a manager without a module, as the chapter and course dialogs use it.
    // Otherwise the index picks a module of the first chapter: 0 is "Walk", 1 is the one without a
    // title. The index is not checked against the number of modules.
    static data::CourseProgressManager* progressOf(data::Course* course, int module = -1) {
        data::CourseChapter* chapter = course->getChapters()[0].get();
        return data::CourseProgressManager::create(course, chapter,
                                                   module < 0 ? nullptr : chapter->getModules()[module].get());
    }
};

TEST_F(EndDialogs, TheChapterDialogRecordsTheChapterAndGoesOnWithItsTarget) {
    installBadge();
    const engine::Ref<data::Course> course = installCourse("assets/badge.png");
    EXPECT_FALSE(course->getChapters()[0]->isCompleted());
    // Held here, since the tap that answers it also lets the scene free it.
    const engine::Ref<EndOfChapterDialog> dialog = show(EndOfChapterDialog::create(progressOf(course.get())));
    ASSERT_NE(dialog, nullptr);
    // The dialog has not been shown yet: creating it is enough to complete the chapter.
    EXPECT_TRUE(course->getChapters()[0]->isCompleted());
    // A newly created course reports the completion too, so it was stored and not just set on the
    // object the dialog was given.
    EXPECT_TRUE(installCourse("assets/badge.png")->getChapters()[0]->isCompleted());
    ASSERT_NE(dialog->getBadge(), nullptr);
    EXPECT_NEAR(widthOf(dialog->getBadge()), dp(240), 1);

    int accepted = 0;
    dialog->setAcceptTarget([&] { ++accepted; });
    dialog->showTopDown();
    seconds(1);
    EXPECT_TRUE(shows(VexlorI18N::format("TEXT_CHAPTER_COMPLETED_FORMAT", 1)));
    EXPECT_TRUE(shows(VexlorI18N::format("TEXT_CHAPTER_BADGE_EARNED_FORMAT", "Loops")));
    shot("chapter");
    tap("TEXT_CONTINUE");
    seconds(0.5);
    // The tap has run the target once, and half a second later the dialog has left the scene by
    // itself.
    EXPECT_EQ(accepted, 1);
    EXPECT_EQ(dialog->getParent(), nullptr);
}

TEST_F(EndDialogs, ABadgeThatDoesNotLoadOrLeadsOutOfTheCourseIsLeftOut) {
    // The three paths name a file that does not exist, a place above the course's directory, and
    // nothing at all. A good badge is installed in each round, so the dialog must go by the path
    // it is given and not fall back on the picture that lies there.
    for (const std::string_view badge : {"assets/none.png", "../../badge.png", ""}) {
        installBadge();
        const engine::Ref<data::Course> course = installCourse(badge);
        auto* dialog = show(EndOfChapterDialog::create(progressOf(course.get())));
        ASSERT_NE(dialog, nullptr) << badge;
        EXPECT_EQ(dialog->getBadge(), nullptr) << badge;
        dialog->showTopDown();
        seconds(1);
        // Without a badge its shadow and the caption stay, unlike on a card that has no room for
        // them.
        EXPECT_TRUE(shows("award-shadow.png")) << badge;
        EXPECT_TRUE(shows(VexlorI18N::format("TEXT_CHAPTER_BADGE_EARNED_FORMAT", "Loops"))) << badge;
        // Taken out before the next round, whose shows() could otherwise find the shadow and
        // caption of this dialog.
        dialog->removeFromParent();
    }
}

TEST_F(EndDialogs, TheCourseDialogRecordsTheCourse) {
    const engine::Ref<data::Course> course = installCourse("");
    auto* dialog = show(EndOfCourseDialog::create(progressOf(course.get())));
    ASSERT_NE(dialog, nullptr);
    // A fresh object with the same guid finds its row, which the creation of the dialog has put
    // there.
    EXPECT_TRUE(data::Course::create(kGuid)->dbRead(*data::DbGuard().getDb()));
    engine::Ref<data::Course> stored = data::Course::create(kGuid);
    stored->getChapters();
    EXPECT_TRUE(stored->isCompleted());
    bool accepted = false;
    dialog->setAcceptTarget([&] { accepted = true; });
    dialog->showTopDown();
    seconds(1);
    shot("course");
    EXPECT_TRUE(shows("TEXT_COURSE_CERTIFICATE_EARNED"));
    // The certificate is turned, and stands in the middle above its shadow all the same.
    const engine::Rect certificate = wait("course/icon-certificate.png").box;
    const engine::Rect shadow = wait("course/award-shadow.png").box;
    // Both boxes are compared by their middles, since turning a picture changes the width of its
    // box but not its centre.
    EXPECT_NEAR(certificate.midX(), shadow.midX(), 1);
    EXPECT_NEAR(certificate.midX(), winSize().width / 2, 1);
    tap("TEXT_COURSE_BACK_TO_HOME");
    EXPECT_TRUE(accepted);
}

TEST_F(EndDialogs, TheModuleDialogFillsTheStarsItIsGivenOnTime) {
    const engine::Ref<data::Course> course = installCourse("");
    // Numbers outside 0 to 3 are brought to the nearer end: -1 fills no star and 7 fills three.
    const struct {
        int stars;
        int filled;
    } cases[] = {{0, 0}, {-1, 0}, {2, 2}, {3, 3}, {7, 3}};
    for (const auto& each : cases) {
        auto* dialog = show(EndOfCourseDiyModuleDialog::create(progressOf(course.get(), 0)));
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->getTag(), EndOfModuleDialog::kTag);
        dialog->show(each.stars);
        seconds(1.5);  // the first star has begun to grow, the second not yet
        // With fewer than two stars there is no second one to compare with, so the staggered start
        // is checked from two stars on.
        if (each.filled >= 2) {
            // The size of the scale is what counts here, so its sign is dropped while the star is
            // still growing.
            EXPECT_GT(std::abs(dialog->getFilledStar(0)->getScale()), 0.01f);
            EXPECT_LT(std::abs(dialog->getFilledStar(1)->getScale()), 0.001f);
        }
        seconds(2.5);
        for (int i = 0; i < 3; ++i) {
            // With two stars given, those at 0 and 1 show and the one at 2 stays hidden.
            EXPECT_EQ(dialog->getFilledStar(i)->isVisible(), i < each.filled) << each.stars << " " << i;
            if (i < each.filled) {
                EXPECT_NEAR(dialog->getFilledStar(i)->getScale(), 1, 1e-3) << each.stars;
            }
        }
        if (each.stars == 2) shot("module");
        dialog->removeFromParent();
    }
    EXPECT_FALSE(installCourse("")->getChapters()[0]->getModules()[0]->isCompleted());  // the caller records
}

TEST_F(EndDialogs, AMutedRuntimeShowsTheStarsInSilence) {
    const engine::Ref<data::Course> course = installCourse("");
    // Set before show(), so that no star can sound before the mute takes hold.
    runtime::Runtime::setMute(true);
    auto* dialog = show(EndOfCourseDiyModuleDialog::create(progressOf(course.get(), 0)));
    dialog->show(3);
    seconds(3.5);
    EXPECT_EQ(loudness(), 0);
    // The last star has appeared, so the silence does not come from the stars having failed to
    // run.
    EXPECT_TRUE(dialog->getFilledStar(2)->isVisible());
}

TEST_F(EndDialogs, OnlyTheButtonsThatAreAskedForShow) {
    const engine::Ref<data::Course> course = installCourse("");
    auto* dialog = show(EndOfCourseDiyModuleDialog::create(progressOf(course.get(), 0)));
    int levels = 0;
    dialog->setHomeClick([&](MenuItem*) { ++levels; });
    dialog->setNextClick([&](MenuItem*) {});
    // An empty handler takes the earlier one back and hides the button again. The redo button was
    // not given a handler in this test and is hidden as well.
    dialog->setNextClick({});
    EXPECT_TRUE(dialog->getLevelsButton()->isVisible());
    EXPECT_FALSE(dialog->getRedoButton()->isVisible());
    EXPECT_FALSE(dialog->getForwardButton()->isVisible());
    // activate() goes straight to the item without a touch. The hidden button has no handler left
    // to run, so levels counts just the levels button.
    dialog->getForwardButton()->activate();
    dialog->getLevelsButton()->activate();
    EXPECT_EQ(levels, 1);
}

TEST_F(EndDialogs, APuzzleReportsItsBlocksHintsAndTime) {
    const engine::Ref<data::Course> course = installCourse("");
    const Color secondary = CourseDialogBase::getSecondaryTextColor();
    const Color best = EndOfModuleDialog::getBestTextColor();
    // A bestBlocks of 0 stands for no best count, and the text then names the used blocks alone.
    // With a best of 4, using 4 gives the text and colour of a best result, while using 5 gives
    // both numbers in the secondary colour. The rows with three stars celebrate, those with two do
    // not.
    const struct {
        int stars, blocks, bestBlocks, hints, seconds;
        std::string text;
        Color colour;
        bool celebrates;
    } cases[] = {
        {3, 6, 0, 0, 125, VexlorI18N::format("TEXT_BLOCKS_USED_DEFAULT_FORMAT", 6), secondary, true},
        {2, 6, 0, 1, 59, VexlorI18N::format("TEXT_BLOCKS_USED_DEFAULT_FORMAT", 6), secondary, false},
        {3, 4, 4, 0, 0, VexlorI18N::format("TEXT_BLOCKS_USED_COUNT_BEST", 4), best, true},
        {2, 5, 4, 2, 0, VexlorI18N::format("TEXT_BLOCKS_USED_COUNT", 5, 4), secondary, false},
    };
    for (const auto& each : cases) {
        auto* dialog = show(EndOfCoursePuzzleModuleDialog::create(progressOf(course.get(), 1)));
        // Until show() is called the label holds a placeholder, not a count.
        EXPECT_EQ(dialog->getBlocksLabel()->getString(), VexlorI18N::get("TEXT_PLACEHOLDER"));
        dialog->show(each.stars, each.blocks, each.bestBlocks, each.hints, each.seconds);
        EXPECT_EQ(dialog->getBlocksLabel()->getString(), each.text);
        EXPECT_EQ(dialog->getBlocksLabel()->getColor(), each.colour) << each.text;
        EXPECT_EQ(dialog->isCelebrating(), each.celebrates) << each.text;
        // Solving without hints earns the colour of a best result, whatever the count of blocks
        // did.
        EXPECT_EQ(dialog->getHintsLabel()->getColor(), each.hints == 0 ? best : secondary);
        // The seconds are split into minutes and a remainder: 125 gives 2 and 5, and the format
        // pads the remainder to "2:05". 59 gives 0 and 59.
        EXPECT_EQ(dialog->getTimeLabel()->getString(),
                  VexlorI18N::format("TEXT_TIME_USED_FORMAT", each.seconds / 60, each.seconds % 60));
        if (each.seconds == 125) {
            EXPECT_EQ(dialog->getTimeLabel()->getString(), "2:05");
            seconds(3);
            shot("puzzle");
        }
        dialog->removeFromParent();
    }
}

/// A chapter dialog on a card far too short for any badge.
class SquashedChapterDialog : public EndOfChapterDialog {
public:
    static SquashedChapterDialog* create(data::CourseProgressManager* progress) {
        return engine::create<SquashedChapterDialog>(progress);
    }

protected:
    // The card is 200dp high, less than the 240dp that the badge measures at full size, before any
    // text or button has taken its share.
    Node* getBackgroundSprite() override { return makeFrame("course/9-slice-long-gradientbg.png", {dp(480), dp(200)}); }
};

TEST_F(EndDialogs, WithNoRoomAtAllTheBadgeAndItsShadowAreLeftOut) {
    installBadge();
    const engine::Ref<data::Course> course = installCourse("assets/badge.png");
    auto* dialog = show(SquashedChapterDialog::create(progressOf(course.get())));
    ASSERT_NE(dialog, nullptr);
    dialog->showTopDown();
    seconds(1);
    EXPECT_EQ(dialog->getBadge(), nullptr);
    // Here the shadow goes along with the badge, whereas a badge that merely fails to load leaves
    // its shadow standing.
    EXPECT_FALSE(shows("award-shadow.png"));
    EXPECT_TRUE(shows(VexlorI18N::format("TEXT_CHAPTER_BADGE_EARNED_FORMAT", "Loops")));
    EXPECT_TRUE(shows("TEXT_CONTINUE"));
}

/// A window too short for the badge.
class ShortWindowEndDialogs : public EndDialogs {
protected:
    ShortWindowEndDialogs() : EndDialogs(test::Device::Exact) {}
};

TEST_F(ShortWindowEndDialogs, TheBadgeShrinksOrGoesButTheButtonStays) {
    installBadge();
    const engine::Ref<data::Course> course = installCourse("assets/badge.png");
    auto* dialog = show(EndOfChapterDialog::create(progressOf(course.get())));
    ASSERT_NE(dialog, nullptr);
    dialog->showTopDown();
    seconds(1);
    // Both outcomes are accepted: no badge at all, or one that is narrower than its full 240dp and
    // still has a scale above 0.
    if (Node* badge = dialog->getBadge()) {
        EXPECT_GT(badge->getScale(), 0);
        EXPECT_LT(widthOf(badge), dp(240));
    }
    const Rect button = dialog->getAcceptButton()->getBoundingBox();
    EXPECT_GE(button.origin.y, 0);
    EXPECT_TRUE(shows("TEXT_CONTINUE"));
}

/// A phone, whose multiplier the module dialogs cap.
class PhoneEndDialogs : public EndDialogs {
protected:
    PhoneEndDialogs() : EndDialogs(test::Device::Phone) {}
};

TEST_F(PhoneEndDialogs, TheStarsOfAModuleStandApartAndAboveTheFigures) {
    const engine::Ref<data::Course> course = installCourse("");
    auto* dialog = show(EndOfCoursePuzzleModuleDialog::create(progressOf(course.get(), 0)));
    ASSERT_NE(dialog, nullptr);
    dialog->show(3, 5, 5, 0, 9);
    seconds(4);
    const auto boxOf = [](const Node* node) { return node->getWorldBoundingBox(); };
    // The pictures have a margin of their own: a star may reach a little into the box of the next.
    for (int i = 0; i < 2; ++i) {
        const Rect star = boxOf(dialog->getEmptyStar(i));
        // The distance runs from centre to centre. At least 0.9 of a star's width is asked for, so
        // stars 100 wide may stand 90 apart and overlap by 10.
        const float gap = boxOf(dialog->getEmptyStar(i + 1)).midX() - star.midX();
        EXPECT_GE(gap, 0.9f * star.size.width) << i;
    }
    const auto blocks = desktop::Target("TEXT_COURSE_COMPLETED_BLOCKS").find();
    // FAIL() returns from the test, so blocks is not dereferenced when the search found nothing.
    if (!blocks) FAIL() << "no count of blocks";
    // Heights grow upwards, so maxY() is the top edge of the figures, and the stars' lower edges
    // must not fall below it.
    const float figuresTop = blocks->box.maxY();
    for (int i = 0; i < 3; ++i) EXPECT_GE(boxOf(dialog->getEmptyStar(i)).minY(), figuresTop) << i;
    shot("stars");
}

TEST_F(PhoneEndDialogs, TheCertificateShrinksSoThatItsCaptionStandsAboveTheButton) {
    const engine::Ref<data::Course> course = installCourse("");
    auto* dialog = show(EndOfCourseDialog::create(progressOf(course.get())));
    ASSERT_NE(dialog, nullptr);
    dialog->showTopDown();
    seconds(1);
    shot("course");
    const auto caption = desktop::Target("TEXT_COURSE_CERTIFICATE_EARNED").find();
    const auto shadow = desktop::Target("course/award-shadow.png").find();
    const auto button = desktop::Target("TEXT_COURSE_BACK_TO_HOME").find();
    if (!caption || !shadow || !button) FAIL() << "the caption, the shadow or the button does not show";
    // World coordinates are needed here, because the boxes found by Target are in the window's
    // coordinates and not in those of the button's parent.
    const Rect frame = dialog->getAcceptButton()->getWorldBoundingBox();
    // From bottom to top the order is button, caption, shadow, with a strict gap between each
    // pair.
    EXPECT_GT(caption->box.minY(), frame.maxY());
    EXPECT_GT(shadow->box.minY(), caption->box.maxY());
    EXPECT_TRUE(shows("course/icon-certificate.png"));
}

TEST_F(PhoneEndDialogs, TheCloseButtonStandsClearOfTheWindowsTop) {
    const engine::Ref<data::Course> course = installCourse("");
    // The list holds functions and not dialogs, so each dialog is created when its turn comes and
    // not while an earlier one is still on the screen.
    const std::pair<const char*, std::function<CourseProgressDialog*()>> dialogs[] = {
        {"puzzle", [&] { return EndOfCoursePuzzleModuleDialog::create(progressOf(course.get(), 0)); }},
        {"chapter", [&] { return EndOfChapterDialog::create(progressOf(course.get())); }},
        {"course", [&] { return EndOfCourseDialog::create(progressOf(course.get())); }},
    };
    for (const auto& [name, make] : dialogs) {
        CourseProgressDialog* dialog = make();
        ASSERT_NE(dialog, nullptr) << name;
        show(dialog)->showTopDown();
        seconds(1);
        const Node* content = dialog->getContent();
        // Two opposite corners of the content are converted to the window, which gives the frame
        // as it is drawn, with its scaling, and without the close button that sticks out of it.
        const Point bottomLeft = content->convertToWorldSpace({0, 0});
        const Point topRight = content->convertToWorldSpace(Point(widthOf(content), heightOf(content)));
        const Rect frame = Rect::fromEdges(bottomLeft.x, bottomLeft.y, topRight.x, topRight.y);
        const auto close = desktop::Target("course/button-close.png").find();
        if (!close) FAIL() << name << ": no close button";
        // The button overhangs the frame's corner, and a finger needs room above it.
        EXPECT_GT(close->box.maxY(), frame.maxY()) << name;
        // The button may overhang the frame but has to leave 8dp below the window's top, and the
        // frame leaves as much at the bottom.
        EXPECT_LE(close->box.maxY(), winSize().height - dp(8)) << name;
        EXPECT_GE(frame.minY(), dp(8)) << name;
        shot(name);
        // The close button is searched for by its picture, which the dialogs share, so this one
        // has to go before the next is shown.
        dialog->removeFromParent();
    }
}

}
}
