/*
 * Plays built courses and small made-up ones through the course player, and checks where it leads,
 * what it scores, how its panels and hint hand behave, and what it leaves behind. A test gets a
 * course from installCourse, which unpacks an archive, or from writeCourse, which writes the files
 * from strings; open then puts a player for one module into the shared Studio and starts it. Input
 * goes in as runtime broadcasts, touches and direct calls, and the outcome is read from the
 * RecordingNavigation, the player and the shared Runtime. Studio, Runtime and preferences outlive
 * a player, so several tests put back what they changed there.
 */
#include <algorithm>
#include <filesystem>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "data/analytics/AppEvent.h"
#include "data/courses/Course.h"
#include "data/courses/CourseChapter.h"
#include "data/courses/CourseModule.h"
#include "data/courses/CourseProgressManager.h"
#include "data/i18n/VexlorI18N.h"
#include "data/storage/DbGuard.h"
#include "data/storage/Prefs.h"
#include "designer/Studio.h"
#include "designer/canvas/CodeCanvas.h"
#include "designer/canvas/ZoomView.h"
#include "designer/course/CourseNavigation.h"
#include "designer/course/CoursePuzzlePlayer.h"
#include "designer/course/HelpOverlay.h"
#include "designer/course/PuzzleConfigurator.h"
#include "designer/course/PuzzleScore.h"
#include "designer/dnd/DragLayer.h"
#include "designer/palette/ToolsPalette.h"
#include "designer/strip/ActorSelectorItem.h"
#include "designer/strip/PuzzleActorSelector.h"
#include "editor/blocks/RenderBlock.h"
#include "editor/blocks/RenderCode.h"
#include "editor/blocks/RenderLabelInput.h"
#include "engine/core/FileUtils.h"
#include "engine/core/MainThread.h"
#include "engine/core/WeakRef.h"
#include "engine/render/Label.h"
#include "engine/render/NineSlice.h"
#include "runtime/format/Serialize.h"
#include "runtime/model/Block.h"
#include "runtime/model/Sprite.h"
#include "runtime/scheduler/Runtime.h"
#include "runtime/sound/SoundPolicy.h"
#include "tests/engine/support/EngineTest.h"
#include "tests/engine/support/Matchers.h"
#include "tests/runtime/support/Program.h"
#include "util/JsonUtils.h"
#include "util/files/Archives.h"
#include "util/files/Directories.h"
#include "util/files/Files.h"
#include "widgets/buttons/SpriteButton.h"
#include "widgets/layout/Layout.h"

using namespace engine;
using testing::ElementsAre;
using util::JsonUtils;

namespace editor {
namespace {

// writeCourse uses this id too, so a made-up course lies in the same folder as the installed first
// course would.
constexpr std::string_view kGuid = "58c85737af923147148b45e0";

/// Keeps the choices that it was given, as the course screens' end-of-module dialog keeps them.
struct ChoicesDialog : Node {
    // The dialog hangs below the player, so a choice that held the player strongly would keep both
    // of them alive. The case that drops a player with its dialog open depends on this copy.
    ModuleEndChoices choices;
};

/// Writes down where the player leads, and stands in for the course screens' end-of-module dialog.
class RecordingNavigation : public CourseNavigation {
public:
    void goBack() override { routes.push_back("back"); }
    void goHome() override { routes.push_back("home"); }
    void restartCurrentModule(data::CourseProgressManager*) override { routes.push_back("restart"); }
    void onCourseModuleComplete(data::CourseProgressManager*) override { routes.push_back("next"); }
    Node* createEndOfModuleDialog(EndDialog, data::CourseProgressManager*, const ModuleResult& shown,
                                  ModuleEndChoices given) override {
        ++dialogs;
        result = shown;
        // Copied before `given` is moved into the dialog; after the move there would be nothing
        // dependable left to copy.
        choices = given;
        auto* dialog = engine::create<ChoicesDialog>();
        dialog->choices = std::move(given);
        return dialog;
    }

    // One word for each call, in order. playUntilResult takes a list that isn't empty for a
    // result, so it has to be emptied between two plays.
    std::vector<std::string> routes;
    int dialogs = 0;
    ModuleResult result;
    ModuleEndChoices choices;
};

/// Hears the runtime after the others, to see that nobody is skipped.
struct LateListener : runtime::RuntimeListener {
    void runtimeEvent(std::string_view event, Argument first, Argument) override {
        // Other events are passed over, and so is a puzzle event without a first argument, which
        // could not be dereferenced.
        if (event == "vexlor.system.puzzle" && first) heard.emplace_back(*first);
    }
    std::vector<std::string> heard;
};

class CoursePuzzlePlayerTest : public test::EngineTest {
protected:
    // Tablet unless a derived fixture passes its own device. The tables are made here because both
    // ways of getting a course load it through the database.
    explicit CoursePuzzlePlayerTest(test::Device device = test::Device::Tablet) : EngineTest(device) {
        VexlorI18N::setLanguage("en");
        CourseNavigation::install(&navigation);
        data::Course::dbCreateTableAndSubtables();
        data::AppEvent::dbCreateTable(*data::DbGuard().getDb());
    }
    // The player is let go first, and two frames run while the navigation is still installed. The
    // navigation is a member of this fixture, so the global pointer must be cleared before the
    // fixture's members are destroyed.
    ~CoursePuzzlePlayerTest() override {
        Studio::sharedInstance()->setProjectEditor(nullptr);
        frames(2);
        CourseNavigation::install(nullptr);
    }

    // Goes two folders up from the executable: /b/tests/t gives /b/service-content/courses. It
    // reads the link under /proc and so needs Linux.
    static std::filesystem::path content() {
        return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "service-content" /
               "courses";
    }

    /// A built course, the first one by default, on the device.
    static data::Course* installCourse(std::string_view guid = kGuid) {
        const std::string dir = data::Course::getCoursesParentDir() + std::string(guid);
        EXPECT_TRUE(util::installArchive((content() / (std::string(guid) + ".zip")).string(), dir,
                                         {.folder = std::string(guid) + "/"}));
        data::Course* course = data::Course::create(guid);
        course->load(*data::DbGuard().getDb());
        return course;
    }

    /// The first course's first puzzle, started as the child starts it: its hint, with the player in `player`.
    appui::HelpOverlay* startFirstPuzzle(CoursePuzzlePlayer*& player) {
        data::Course* course = installCourse();
        // Module 0 of the chapter is the introduction, so the first puzzle has index 1.
        player = open(course, module(course, 0, 1));
        player->onStartPlayingFromDialog();
        seconds(0.5);
        // Null when no overlay with this tag is there, so callers assert on the result before they
        // use it.
        return dynamic_cast<appui::HelpOverlay*>(player->getChildByTag(CoursePuzzlePlayer::kHelpOverlayTag));
    }

    /// A course of one chapter whose module 1 is `type`, with the given configuration and project.
    static data::Course* writeCourse(std::string_view type, std::string_view configuration, std::string_view project) {
        const std::string root = data::Course::getCoursesParentDir() + std::string(kGuid) + "/";
        const std::string chapter = "cccccccccccccccccccccc01";
        runtime::Utils::makeDirs(root + chapter);
        runtime::Utils::makeDirs(root + "projects/p1");
        runtime::Utils::write(root + "course.json",
                              R"({"usn":1,"title":"T","chapters":[{"id":")" + chapter + R"(","title":"C"}]})");
        runtime::Utils::write(root + chapter + "/chapter.json",
                              R"({"modules":[{"id":"1","type":")" + std::string(type) +
                                  R"(","projectid":"p1","title":"M"},{"id":"2","type":"puzzle","projectid":"p1"}]})");
        // An empty string writes no file. A second call in the same test writes into the same
        // folder, so a configuration or project from the first call would then still be found.
        if (!configuration.empty()) runtime::Utils::write(root + chapter + "/1.json", configuration);
        if (!project.empty()) runtime::Utils::write(root + "projects/p1/index.json", project);
        data::Course* course = data::Course::create(kGuid);
        course->load(*data::DbGuard().getDb());
        return course;
    }

    // Takes the place of the player that is in the hub, which may be gone a few frames later. Keep
    // an earlier player in a WeakRef if it has to be looked at after this. Pass false for
    // `expectStart` when the project can't be read.
    CoursePuzzlePlayer* open(data::Course* course, data::CourseModule* module, bool expectStart = true) {
        auto* progress = data::CourseProgressManager::create(course, nullptr, module);
        CoursePuzzlePlayer* player = CoursePuzzlePlayer::create(progress);
        EXPECT_NE(player, nullptr);
        Studio::sharedInstance()->setProjectEditor(player);
        show(Studio::sharedInstance());
        // Started only once the player is in the hub and the hub is on show; the frames after it
        // let the first layout and the deferred work happen.
        EXPECT_EQ(player->start(), expectStart);
        frames(3);
        return player;
    }

    // Both indices count from zero, and `at` throws for one that is out of range. The keys of the
    // solution tables count modules from one instead.
    static data::CourseModule* module(data::Course* course, size_t chapter, size_t index) {
        return course->getChapters().at(chapter)->getCourseModules().at(index);
    }

    static runtime::Runtime& project() { return *runtime::Runtime::sharedInstance(); }

    /// The learner's scripts of a solution: one, or a list (a script and the definition of a block of one's own).
    static std::vector<const util::JsonValue*> scriptsOf(const util::JsonValue& code) {
        std::vector<const util::JsonValue*> scripts;
        // A single object becomes a list of one; an array of two scripts becomes two pointers.
        if (!code.IsArray()) return {&code};
        for (const util::JsonValue& each : code.GetArray()) scripts.push_back(&each);
        return scripts;
    }

    /// Puts `code` in place of the hero's scripts under the locked hats, as a learner would build them.
    static void replaceLearnerScript(CoursePuzzlePlayer* player, const util::JsonValue& code) {
        runtime::Sprite* hero = project().getSpriteByName("Hero");
        ASSERT_NE(hero, nullptr);
        // Gathered first and removed in a second loop, because erasing from the hero's list would
        // upset the walk over it. The Refs keep each block alive until all three owners have let
        // it go.
        std::vector<Ref<runtime::Block>> old;
        for (const auto& top : hero->getScripts()) {
            if (top->isCreatedInPuzzle() && top->getStepInfo().hat) old.push_back(top);
        }
        const std::vector<const util::JsonValue*> scripts = scriptsOf(code);
        // Old and new scripts must match in number: a solution of two scripts needs two in the
        // puzzle. A failed ASSERT leaves only this helper, and the caller goes on.
        ASSERT_EQ(old.size(), scripts.size());
        for (const Ref<runtime::Block>& each : old) {
            // The runtime, the sprite and the canvas each keep their own record of a script, so it
            // is taken out of all three, and the new ones below are entered in all three. A script
            // left in one of them would still run, count or be drawn.
            project().unregisterBlock(hero, each);
            std::erase(hero->getScripts(), each);
            player->getEditor()->removeScript(each);
        }
        for (const util::JsonValue* each : scripts) {
            const Ref<runtime::Block> script = PuzzleConfigurator::deserializeScriptStep(*each);
            ASSERT_NE(script, nullptr);
            hero->getScripts().push_back(script);
            project().registerBlock(hero, script);
            player->getEditor()->addScript(script, false);
        }
    }

    void pressPlay(CoursePuzzlePlayer* player) {
        // This is a toggle: it starts the project when it shows play and stops it when it shows
        // stop.
        player->getPlayToggle()->activate();
        frames(2);
    }

    /// Plays until the player has a result, fails, or time is up.
    bool playUntilResult(CoursePuzzlePlayer* player, double limit) {
        for (double t = 0; t < limit; t += 0.25) {
            seconds(0.25);
            // The result is looked at before the failure flash, so a step in which both turn up
            // counts as a result.
            if (player->isResultShown() || !navigation.routes.empty()) return true;
            if (Studio::sharedInstance()->getChildByTag(CoursePuzzlePlayer::kFlashSecondTag)) return false;
        }
        return false;
    }

    /// The keys "CHAPTER/MODULE" of the puzzles in a built course's table of solutions.
    static std::vector<std::string> puzzlesOf(std::string_view guid) {
        util::JsonDocument table;
        // EXPECT lets the helper go on after a failed read, so the check for an object below is
        // what keeps it from walking something that has no members.
        EXPECT_TRUE(JsonUtils::read(table, (content() / "solutions" / (std::string(guid) + ".json")).string()));
        std::vector<std::string> keys;
        if (!table.IsObject()) return keys;
        for (const auto& member : table.GetObject()) {
            std::string key(JsonUtils::view(member.name));
            // A language's copy has a third part; the runtime's test plays those.
            if (std::ranges::count(key, '/') == 1) keys.push_back(std::move(key));
        }
        return keys;
    }

    /// Plays each puzzle of a built course with its solution, which must pass, and its starting code, which must not;
    /// or only the puzzle `only`; or only every `parts`th puzzle from the `part`th on.
    int playEverySolution(std::string_view guid, std::string_view only = {}, int part = 0, int parts = 1) {
        data::Course* course = installCourse(guid);
        util::JsonDocument table;
        EXPECT_TRUE(JsonUtils::read(table, (content() / "solutions" / (std::string(guid) + ".json")).string()));
        if (!table.IsObject()) return 0;
        int puzzles = 0;
        int seen = 0;
        for (const auto& member : table.GetObject()) {
            const std::string key(JsonUtils::view(member.name));
            if (std::ranges::count(key, '/') != 1) continue;  // a language's copy, which the runtime's test plays
            if (!only.empty() && key != only) continue;
            // `seen` counts only the keys that got past the filters above. With part 1 of 3 the
            // puzzles numbered 1, 4 and 7 from zero are played; the parts don't overlap, and
            // together they cover the table.
            if (seen++ % parts != part) continue;
            data::CourseChapter* chapter = course->getChapterByGuid(key.substr(0, key.find('/')));
            EXPECT_NE(chapter, nullptr) << key;
            if (!chapter) continue;
            // The number in the key counts from one: "CHAPTER/2" is found at index 1.
            const int index = std::stoi(key.substr(key.find('/') + 1));
            data::CourseModule* puzzle = chapter->getCourseModules().at(static_cast<size_t>(index - 1));

            // The solution is played first, so in the second round the module is already
            // completed. That is why completion is checked in the first round only.
            for (const bool solved : {true, false}) {
                // Emptied in place, so the installed pointer stays valid. Without this the route
                // or dialog of the round before would count as this round's result.
                navigation = {};
                CoursePuzzlePlayer* player = open(course, puzzle);
                // A start message waits for the learner; OK starts the puzzle.
                player->onStartPlayingFromDialog();
                frames(3);
                const util::JsonValue& code = member.value[solved ? "solution" : "starter"];
                replaceLearnerScript(player, code);
                pressPlay(player);
                EXPECT_EQ(playUntilResult(player, 20), solved) << key;
                EXPECT_EQ(navigation.dialogs, solved ? 1 : 0) << key;
                if (solved) {
                    EXPECT_EQ(navigation.result.stars, 3) << key;
                    EXPECT_GT(navigation.result.blocks, 1) << key;
                    EXPECT_TRUE(puzzle->isCompleted()) << key;
                } else {
                    // The puzzle puts the hero back and the editor returns with the learner's code.
                    seconds(4);
                    EXPECT_TRUE(player->isEditorShown()) << key;
                    // The canvas must hold as many scripts as were put in: one for a single
                    // object, two for a list of two.
                    EXPECT_EQ(player->getEditor()->getNumScripts(), static_cast<int>(scriptsOf(code).size())) << key;
                }
                // Stopped before the next round opens another player on the same hub and runtime.
                player->stop();
            }
            ++puzzles;
        }
        return puzzles;
    }

    RecordingNavigation navigation;
};

// Whole puzzles of the built course

/// The puzzles of the first course, one a test, since together they take minutes on a busy machine.
const char* const kFirstCoursePuzzles[] = {
    "6a1c0001b7e4f2a9c3d50101/2", "6a1c0001b7e4f2a9c3d50101/3", "6a1c0001b7e4f2a9c3d50101/4",
    "6a1c0001b7e4f2a9c3d50102/2", "6a1c0001b7e4f2a9c3d50102/3", "6a1c0001b7e4f2a9c3d50102/4",
    "6a1c0001b7e4f2a9c3d50103/2", "6a1c0001b7e4f2a9c3d50103/3", "6a1c0001b7e4f2a9c3d50103/4",
};

TEST_F(CoursePuzzlePlayerTest, TheFirstCoursesPuzzlesAreAllPlayedBelow) {
    // Ties the list above to the built table: a puzzle added to or taken from the course fails
    // here until the list agrees, so none goes unplayed unnoticed.
    EXPECT_THAT(puzzlesOf(kGuid), testing::UnorderedElementsAreArray(kFirstCoursePuzzles));
}

class FirstCoursesPuzzle : public CoursePuzzlePlayerTest, public testing::WithParamInterface<const char*> {};

TEST_P(FirstCoursesPuzzle, PassesWithItsSolutionAndFailsWithItsStarter) {
    // Exactly one puzzle may match the key; 0 would mean that the key is not in the table and
    // nothing was played.
    EXPECT_EQ(playEverySolution(kGuid, GetParam()), 1);
}

INSTANTIATE_TEST_SUITE_P(, FirstCoursesPuzzle, testing::ValuesIn(kFirstCoursePuzzles),
                         [](const testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             // A parameter's name may hold only letters, digits and underscores,
                             // so the slash of "CHAPTER/2" becomes "CHAPTER_2".
                             std::ranges::replace(name, '/', '_');
                             return name;
                         });

/// The other courses of the home screen, and the short course of the further tiles. The longest courses are played
/// in parts, so that each part keeps well inside a test's time on a busy machine.
struct CoursePart {
    const char* guid;
    // Counts from zero and has to stay below `parts`; the defaults, 0 of 1, mean the whole course.
    int part = 0;
    int parts = 1;
};

class EveryCoursesPuzzles : public CoursePuzzlePlayerTest, public testing::WithParamInterface<CoursePart> {};

TEST_P(EveryCoursesPuzzles, PassWithTheirSolutionsAndFailWithTheirStarters) {
    const CoursePart& course = GetParam();
    // A whole course must have at least two puzzles, but a part of one may be left with a single
    // puzzle.
    EXPECT_GE(playEverySolution(course.guid, {}, course.part, course.parts), course.parts == 1 ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    , EveryCoursesPuzzles,
    testing::Values(CoursePart{"58c969a1af9231de428b4570", 0, 3}, CoursePart{"58c969a1af9231de428b4570", 1, 3},
                    CoursePart{"58c969a1af9231de428b4570", 2, 3}, CoursePart{"51bf590836d577fa15000002"},
                    CoursePart{"5aa32983a2dff8b01294f65a"}, CoursePart{"5453bdfa84aafa3b21000024"},
                    CoursePart{"54497fb784aafab763000002"}, CoursePart{"58f55050af923135598b460c", 0, 2},
                    CoursePart{"58f55050af923135598b460c", 1, 2}, CoursePart{"591b6620af9231041d8b4587"},
                    CoursePart{"591b2e54af92316d0f8b4582"}, CoursePart{"591b6624af92311f1d8b45be"},
                    CoursePart{"5a78bd88a2dff8680b3ac9dd"}),
    [](const testing::TestParamInfo<CoursePart>& info) {
        const CoursePart& course = info.param;
        // Names must differ within a suite, so the parts of one course get an ending: part 0 of 3
        // becomes "_1of3". A course played whole is named by its id alone.
        return course.parts == 1 ? std::string(course.guid)
                                 : fmt::format("{}_{}of{}", course.guid, course.part + 1, course.parts);
    });

TEST_F(CoursePuzzlePlayerTest, AnIntroductionPlaysItselfAndOpensTheNextModuleAfterTheFrame) {
    data::Course* course = installCourse();
    data::CourseModule* intro = module(course, 0, 0);
    ASSERT_EQ(intro->getType(), data::CourseModule::kSandboxPlayer);
    CoursePuzzlePlayer* player = open(course, intro);
    EXPECT_FALSE(player->getEditLayer()->isVisible());
    // Goes on for 720 frames at most and stops at the first route, so a quick run doesn't wait for
    // the rest.
    for (int i = 0; i < 60 * 12 && navigation.routes.empty(); ++i) frames(1);
    EXPECT_THAT(navigation.routes, ElementsAre("next"));
    EXPECT_TRUE(intro->isCompleted());
}

TEST_F(CoursePuzzlePlayerTest, TheFirstPuzzleAsksForTheHand) {
    CoursePuzzlePlayer* player = nullptr;
    appui::HelpOverlay* overlay = startFirstPuzzle(player);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getBlocksToAttach(), 2);
    EXPECT_EQ(overlay->getGhostIndex(), 0);
    EXPECT_TRUE(shows("puzzles/hand.png"));
}

TEST_F(CoursePuzzlePlayerTest, BackOnTheStartMessageStartsThePuzzleAsItsCloseButtonDoes) {
    data::Course* course = installCourse();
    CoursePuzzlePlayer* player = open(course, module(course, 0, 1));
    // The puzzle is opened here without being started, so its message must be up before Back is
    // pressed; pressed too soon, the key would go to the player behind it.
    waitUntil([this] { return shows("Start playing"); }, "the start message");
    seconds(0.5);
    key(Key::Back);
    seconds(1);
    // Back has to be used up by the message. If it went on to the player as well, the question
    // about leaving or a "back" route would show up in the checks below.
    EXPECT_FALSE(shows("Start playing"));
    EXPECT_FALSE(shows("TEXT_CONFIRM_LEAVEPUZZLE"));
    // The puzzle has been set up: its hand shows the first block.
    EXPECT_NE(player->getChildByTag(CoursePuzzlePlayer::kHelpOverlayTag), nullptr);
    EXPECT_TRUE(navigation.routes.empty());
}

TEST_F(CoursePuzzlePlayerTest, AStartMessageLeftOpenGoesWithItsPuzzle) {
    data::Course* course = installCourse();
    open(course, module(course, 0, 1));
    waitUntil([this] { return shows("Start playing"); }, "the first start message");

    // Another puzzle comes into the hub while the message is open, as a link may bring it.
    CoursePuzzlePlayer* next = open(course, module(course, 0, 1));
    seconds(0.5);
    // Counted by tag on the hub, since a search for the text could not tell one message from two
    // lying over each other.
    const auto& children = Studio::sharedInstance()->getChildren();
    EXPECT_EQ(
        std::ranges::count_if(
            children, [](const auto& child) { return child->getTag() == CoursePuzzlePlayer::kStandardDialogTag; }),
        1)
        << "only the new puzzle's message is on the hub";
    key(Key::Back);
    seconds(1);
    EXPECT_FALSE(shows("Start playing"));
    EXPECT_NE(next->getChildByTag(CoursePuzzlePlayer::kHelpOverlayTag), nullptr) << "Back started the new puzzle";
}

// The protocol

const char* const kTinyProject =
    R"({"project":{"sprites":[{"label":"Hero","costumes":[{"cx":10,"cy":10,"name":"c","img":"common/defaultbg.jpg"}],)"
    R"("currentCostume":1,"scripts":[]}]}})";
// Several expected numbers come from here: one locked hat makes a block count of 1, the palette
// has two blocks, and Hero is both the chosen actor and the only editable one.
const char* const kTinyConfiguration =
    R"({"options":{"studio.actors.select":"Hero","studio.actors.editable":["Hero"]},)"
    R"("palette":[{"func":"blockMotionMove"},{"func":"blockMotionTurnCW"}],)"
    R"("code":{"Hero":{"func":"registerBroadcastTrigger","locked":true,"values":[{"type":"string","value":"go"}]}}})";

TEST_F(CoursePuzzlePlayerTest, NextIsRecordedOnceAndActedOnAfterTheFrame) {
    data::Course* course = writeCourse("sandbox-player", kTinyConfiguration, kTinyProject);
    open(course, module(course, 0, 0));
    project().broadcastRuntimeEvent(runtime::Runtime::RT_BROADCAST, "vexlor.next");
    project().broadcastRuntimeEvent(runtime::Runtime::RT_BROADCAST, "vexlor.next");
    project().broadcastRuntimeEvent(runtime::Runtime::RT_BROADCAST, "vexlor.success");
    // Three messages have been handed out by now, yet the player must not leave in the middle of a
    // broadcast. After the frame one route comes out of them: neither the repeated message nor the
    // late success adds another.
    EXPECT_TRUE(navigation.routes.empty());
    frames(2);
    EXPECT_THAT(navigation.routes, ElementsAre("next"));
}

TEST_F(CoursePuzzlePlayerTest, ASuccessShowsTheDialogOnceUntilItIsDismissed) {
    data::Course* course = writeCourse("puzzle", kTinyConfiguration, kTinyProject);
    data::CourseModule* puzzle = module(course, 0, 0);
    CoursePuzzlePlayer* player = open(course, puzzle);
    // The argument is the number of stars. The "vexlor.done" that follows finds the result already
    // shown, so the dialog count stays at 1 and the stars at 2.
    project().broadcastRuntimeEvent(runtime::Runtime::RT_BROADCAST, "vexlor.success", "2");
    project().broadcastRuntimeEvent(runtime::Runtime::RT_BROADCAST, "vexlor.done");
    EXPECT_EQ(navigation.dialogs, 1);
    EXPECT_EQ(navigation.result.stars, 2);
    EXPECT_EQ(navigation.result.blocks, 1);  // the hat alone
    EXPECT_EQ(puzzle->getNumStars(), 2u);
    // Dismissing clears the way for a new result. The next "vexlor.done" has no argument and so
    // earns the full 3 stars, which replace the 2 kept before.
    navigation.choices.dismiss();
    EXPECT_FALSE(player->isResultShown());
    project().broadcastRuntimeEvent(runtime::Runtime::RT_BROADCAST, "vexlor.done");
    EXPECT_EQ(navigation.dialogs, 2);
    EXPECT_EQ(puzzle->getNumStars(), 3u);
    navigation.choices.next();
    EXPECT_THAT(navigation.routes, ElementsAre("next"));
}

TEST_F(CoursePuzzlePlayerTest, APlayerLeftWithItsEndOfModuleDialogOpenGoesWithIt) {
    data::Course* course = writeCourse("puzzle", kTinyConfiguration, kTinyProject);
    // Held weakly, because a strong reference here would itself keep the player alive and the last
    // check could not succeed.
    const WeakRef<CoursePuzzlePlayer> player = open(course, module(course, 0, 0));
    project().broadcastRuntimeEvent(runtime::Runtime::RT_BROADCAST, "vexlor.success", "2");
    project().broadcastRuntimeEvent(runtime::Runtime::RT_BROADCAST, "vexlor.done");
    ASSERT_NE(player->getChildByTag(CoursePuzzlePlayer::kEndOfModuleDialogTag), nullptr);
    navigation.choices = {};  // only the dialog holds them, as on the device

    // Home, or the next editor, lets the player go while the dialog is still open.
    Studio::sharedInstance()->setProjectEditor(nullptr);
    frames(2);
    // The dialog went down with the player, and nothing in its choices may still hold on to it.
    EXPECT_EQ(player.get(), nullptr);
}

TEST_F(CoursePuzzlePlayerTest, APuzzlesPicturesAreLookedForNoMoreOnceThePlayerHasGoneUnstopped) {
    const Ref<data::Course> course = installCourse();  // as the router keeps it
    engine::FileUtils* files = engine::FileUtils::sharedInstance();
    // The search paths belong to the shared FileUtils, so they outlive the player that added one,
    // and the whole list is compared, order included.
    const std::vector<std::string> before = files->getSearchPaths();
    // Three trips show a leftover that piles up: with one path left behind, the second trip would
    // already open with two more than `before`.
    for (int trip = 1; trip <= 3; ++trip) {
        const WeakRef<CoursePuzzlePlayer> player = open(course, module(course, 0, 1));
        ASSERT_EQ(files->getSearchPaths().size(), before.size() + 1) << "trip " << trip << ": its own pictures";
        // Home, or the next editor, lets the player go without stopping it.
        Studio::sharedInstance()->setProjectEditor(nullptr);
        frames(2);
        ASSERT_EQ(player.get(), nullptr);
        EXPECT_EQ(files->getSearchPaths(), before) << "trip " << trip;
    }
}

TEST_F(CoursePuzzlePlayerTest, AFailureFlashCutShortByGoingHomeIsNotLeftOverTheNextPuzzle) {
    data::Course* course = writeCourse("puzzle", kTinyConfiguration, kTinyProject);
    Studio* hub = Studio::sharedInstance();
    const WeakRef<CoursePuzzlePlayer> player = open(course, module(course, 0, 0));
    project().broadcastRuntimeEvent(runtime::Runtime::RT_BROADCAST, "vexlor.fail");
    frames(2);
    // The flash is a child of the hub and not of the player, so it does not go away just because
    // its player does.
    ASSERT_NE(hub->getChildByTag(CoursePuzzlePlayer::kFlashSecondTag), nullptr);

    // Home takes the hub's scene away while the flash is on; the next puzzle brings the hub back.
    hub->removeFromParent();
    frames(2);
    open(course, module(course, 0, 0));
    // The first player's flash has to be gone from the hub by the end of this wait, though a new
    // player has come up in the meantime.
    seconds(2);
    EXPECT_EQ(hub->getChildByTag(CoursePuzzlePlayer::kFlashFirstTag), nullptr);
    EXPECT_EQ(hub->getChildByTag(CoursePuzzlePlayer::kFlashSecondTag), nullptr);
    EXPECT_EQ(player.get(), nullptr);
}

TEST_F(CoursePuzzlePlayerTest, ASecondStopLeavesTheSoundPoliciesBelowAlone) {
    data::Course* course = writeCourse("puzzle", kTinyConfiguration, kTinyProject);
    Studio* hub = Studio::sharedInstance();
    auto* below = data::PuzzlePlayerSoundPolicy::create("sound.test");
    // Puts a policy of the test's own under the one that the player pushes, so that one pop too
    // many would show.
    hub->pushSoundPolicy(below);
    CoursePuzzlePlayer* player = open(course, module(course, 0, 0));
    EXPECT_NE(hub->getCurrentSoundPolicy(), below);
    player->stop();
    // The first stop has taken the player's policy off, so this one has nothing of its own left.
    // If it popped all the same, `below` would go and the check would fail.
    player->stop();
    EXPECT_EQ(hub->getCurrentSoundPolicy(), below);
    // The Studio is shared and outlives this test, so the policy pushed above is taken off again.
    hub->popSoundPolicy();
}

TEST_F(CoursePuzzlePlayerTest, APlayerLetGoWithoutStoppingTakesOnlyItsOwnPolicyWithIt) {
    data::Course* course = writeCourse("puzzle", kTinyConfiguration, kTinyProject);
    Studio* hub = Studio::sharedInstance();
    data::SoundPolicy* before = hub->getCurrentSoundPolicy();
    WeakRef<CoursePuzzlePlayer> first = open(course, module(course, 0, 0));
    // The next player comes up before the first has gone, as when the editor is replaced from its own handler.
    WeakRef<CoursePuzzlePlayer> second = open(course, module(course, 0, 0));
    data::SoundPolicy* secondsPolicy = hub->getCurrentSoundPolicy();
    frames(2);
    EXPECT_EQ(first.get(), nullptr);
    // The policies lie in the order before, first's, second's. The first player goes while the
    // second's is on top, so it must take its own out from underneath; a plain pop would remove
    // the second's.
    EXPECT_EQ(hub->getCurrentSoundPolicy(), secondsPolicy);

    // Left as the home screen leaves it: let go, never stopped.
    hub->setProjectEditor(nullptr);
    frames(2);
    EXPECT_EQ(second.get(), nullptr);
    EXPECT_EQ(hub->getCurrentSoundPolicy(), before);
}

TEST_F(CoursePuzzlePlayerTest, UnreadableFilesLeaveNothingOfTheProjectBefore) {
    data::Course* good = writeCourse("puzzle", kTinyConfiguration, kTinyProject);
    open(good, module(good, 0, 0));
    ASSERT_NE(project().getSpriteByName("Hero"), nullptr);
    // Writes over the same course folder: the configuration can still be read, but the project is
    // not JSON.
    data::Course* broken = writeCourse("puzzle", kTinyConfiguration, "not a project");
    CoursePuzzlePlayer* player = open(broken, module(broken, 0, 0), false);
    // A failed start still has to empty the shared runtime, or Hero and its scripts would live on
    // under the new player.
    EXPECT_EQ(project().getSpriteCount(), 0);
    // Asks for a check of the solution with nothing loaded: a script left from the good project
    // could answer it and bring up a dialog.
    project().broadcastEvent("vexlor.validate");
    frames(5);
    EXPECT_EQ(navigation.dialogs, 0);
    EXPECT_FALSE(player->isResultShown());
}

TEST_F(CoursePuzzlePlayerTest, StatsReplaceTheHeldValueAndCountOnlyThePuzzlesScripts) {
    // The trailing underscore keeps this from hiding the fixture's project(), which is called
    // below. Both variables start as true, so a replaced value can be told from an untouched one.
    const std::string project_ = R"({"project":{"sprites":[{"label":"Hero","costumes":[],"scripts":[],)"
                                 R"("variables":{"puzzle_stats":true,"other":true}}]}})";
    data::Course* course = writeCourse("puzzle", kTinyConfiguration, project_);
    open(course, module(course, 0, 0));
    runtime::Sprite* hero = project().getSpriteByName("Hero");
    ASSERT_NE(hero, nullptr);
    project().broadcastRuntimeEvent(runtime::Runtime::RT_BROADCAST, "vexlor.getstats");
    const runtime::BlockValue stats = hero->getVariables().get("puzzle_stats");
    ASSERT_TRUE(stats.isObject());
    // The one block is the hat that the configuration adds; the project itself brings no scripts.
    EXPECT_EQ(stats.getEntries()->get("blocks_used").getInteger(), 1);
    EXPECT_EQ(stats.getEntries()->get("hints_used").getInteger(), 0);
    EXPECT_TRUE(hero->getVariables().get("other").isBoolean());
}

TEST_F(CoursePuzzlePlayerTest, TheStripShowsWithoutTheHiddenOptionAndNotWithIt) {
    data::Course* course = writeCourse("puzzle", kTinyConfiguration, kTinyProject);
    CoursePuzzlePlayer* player = open(course, module(course, 0, 0));
    EXPECT_TRUE(player->areActorsAllowed());
    EXPECT_TRUE(player->getPuzzleActors()->isVisible());
    EXPECT_EQ(player->getPuzzleActors()->getItems().size(), 1u);
    // One item for the single editable actor, and two blocks in the tools, as the palette lists
    // them.
    EXPECT_EQ(player->getTools()->getNumBlocks(), 2u);
    EXPECT_THAT(player->getActorsInPlay(), ElementsAre("Hero"));

    std::string hidden = kTinyConfiguration;
    // Replaces the one brace that opens the options with a brace and a further option:
    // {"studio.actors.select"... becomes {"studio.actors.hidden":true,"studio.actors.select"...,
    // which is still valid JSON.
    hidden.replace(hidden.find("{\"studio"), 1, R"({"studio.actors.hidden":true,)");
    data::Course* other = writeCourse("puzzle", hidden, kTinyProject);
    player = open(other, module(other, 0, 0));
    EXPECT_FALSE(player->getPuzzleActors()->isVisible());
}

TEST_F(CoursePuzzlePlayerTest, TheMenuHasADebugButtonOnlyWhenAsked) {
    data::Course* course = writeCourse("puzzle", kTinyConfiguration, kTinyProject);
    CoursePuzzlePlayer* player = open(course, module(course, 0, 0));
    EXPECT_EQ(player->getMenuButtons()->getChildren().size(), 5u);
    // Set before the second player opens, because the menu is put together along with its player.
    data::Prefs::prefs()->setBoolValue("settings.course_debug_menu", true);
    player = open(course, module(course, 0, 0));
    EXPECT_EQ(player->getMenuButtons()->getChildren().size(), 6u);
    // Preferences are shared, so the switch goes back for whatever runs next in this process.
    data::Prefs::prefs()->setBoolValue("settings.course_debug_menu", false);
}

/// What a block view itself shows: the tints of its shapes and its texts, its label's first, but not those of the
/// blocks in and after it. A socket's field keeps its own colour and counts only by its text.
struct OwnLook {
    // In drawing order and with repeats, so two looks can be compared tint by tint.
    std::vector<Color> tints;
    std::string text;
};

// Adds to `look` as it walks down. The order of the steps matters: words are gathered from the top
// down, so the text can be checked by how it starts and how it ends.
void collectOwnLook(const Node& node, OwnLook& look) {
    const auto* view = dynamic_cast<const RenderBlock*>(&node);
    const bool isSocket = dynamic_cast<const RenderLabelInput*>(&node) != nullptr;
    if (view && !isSocket) {
        for (const Sketch::DrawnShape& shape : view->getSketch().getShapes()) {
            // Rings are left out, so a ring's colour does not count as the block's own.
            if (!shape.isRing) look.tints.push_back(shape.tint);
        }
    }
    if (const auto* label = dynamic_cast<const RenderLabel*>(&node); label && !isSocket) {
        // A label draws its words itself; its other pieces are its children.
        for (const Ref<RenderBlock>& piece : label->getComponents()) {
            if (const auto* text = dynamic_cast<const RenderLabelText*>(piece.get()))
                look.text += text->getText();
            else
                collectOwnLook(*piece, look);
        }
        // The pieces have just been walked. Going on to the children as well would pick up the
        // same words twice.
        return;
    }
    for (Node* child : node.getChildren()) {
        // A label is a RenderBlock too, so the test by type alone would drop it; isLabel lets it
        // through while the blocks inside and after are passed over.
        if (auto* block = dynamic_cast<RenderBlock*>(child); block && !block->isLabel()) continue;
        collectOwnLook(*child, look);
    }
    // What the view writes on its own shapes comes below its label: the closing line of a text-code look.
    if (view) {
        for (const Sketch::Text& text : view->getSketch().getTexts()) look.text += text.getString();
    }
}

TEST_F(CoursePuzzlePlayerTest, TheJavaScriptViewColoursTheBlocksAndWritesEachHatAsAnOpeningLine) {
    data::Course* course = installCourse();
    // The second puzzle, which has no hand to take the taps.
    CoursePuzzlePlayer* player = open(course, module(course, 0, 2));
    seconds(0.5);
    if (shows("Start playing")) tap("Start playing");
    seconds(0.5);
    // The puzzle's own hat waits for its message; a start hat of the learner's sits beside it.
    runtime::Sprite* hero = player->getEditor()->getEditingSprite();
    ASSERT_NE(hero, nullptr);
    // One script of a start hat with a move below it, so the hat has both a look of its own and
    // something inside to check.
    const Ref<runtime::Block> start = test::parseScripts("start; motionMove 10").front();
    start->setUIMarked(true);  // the puzzle shows only its own scripts and marked ones
    // Entered in the sprite, the runtime and the canvas, as replaceLearnerScript does it; the mark
    // above is set before the canvas is given the script.
    hero->getScripts().push_back(start);
    project().registerBlock(hero, start);
    player->getEditor()->addScript(start, false);
    frames(2);
    // Looks the view up by its hat's name on each call, so no pointer to a view is kept across a
    // change of look. With two of one kind the last one wins.
    const auto scriptOf = [&](std::string_view kind) {
        RenderBlock* found = nullptr;
        for (const Ref<RenderBlock>& script : player->getEditor()->getScripts()) {
            if (script->getBlock()->getStepInfo().name == kind) found = script;
        }
        return found;
    };
    ASSERT_NE(scriptOf("registerBroadcastTrigger"), nullptr);
    ASSERT_NE(scriptOf("registerFlagTrigger"), nullptr);
    OwnLook before;
    collectOwnLook(*scriptOf("registerFlagTrigger"), before);
    ASSERT_FALSE(before.tints.empty());
    // The colour must differ before the switch; otherwise the checks after it would pass even if
    // nothing had changed.
    EXPECT_NE(before.tints.front().toRgb(), 0x4E5469u);

    tap("ide/codeview-javascript.png");
    seconds(0.3);
    EXPECT_EQ(RenderCode::getCodeType(), CodeType::JavaScript);
    EXPECT_EQ(data::Prefs::prefs()->getValue("puzzle.codingLanguage"), "javascript");
    shot("javascript");
    // For each kind of hat, what its text must begin and end with once it is shown as code.
    const std::pair<std::string_view, std::pair<std::string_view, std::string_view>> hats[] = {
        {"registerFlagTrigger", {"function main() {", "}"}},
        {"registerBroadcastTrigger", {"when_receive(\"", "});"}},
    };
    for (const auto& [kind, lines] : hats) {
        RenderBlock* hat = scriptOf(kind);
        ASSERT_NE(hat, nullptr) << kind;
        OwnLook look;
        collectOwnLook(*hat, look);
        ASSERT_FALSE(look.tints.empty()) << kind;
        for (const Color tint : look.tints) EXPECT_EQ(tint.toRgb(), 0x4E5469u) << kind;
        EXPECT_TRUE(look.text.starts_with(lines.first)) << look.text;
        EXPECT_TRUE(look.text.ends_with(lines.second)) << look.text;
        // A hat with nothing below it has no inner blocks to look at.
        if (!hat->getNext()) continue;
        OwnLook inside;
        collectOwnLook(*hat->getNext(), inside);
        ASSERT_FALSE(inside.tints.empty()) << kind;
        EXPECT_EQ(inside.tints.front().toRgb(), 0x4E5469u) << kind << " the blocks inside are code too";
    }

    tap("ide/codeview-vexlor.png");
    seconds(0.3);
    EXPECT_EQ(RenderCode::getCodeType(), CodeType::Blocks);
    OwnLook after;
    collectOwnLook(*scriptOf("registerFlagTrigger"), after);
    // Compares the whole list, so switching back has to restore each tint and not just the first.
    EXPECT_EQ(after.tints, before.tints);
}

TEST_F(CoursePuzzlePlayerTest, StopInAPlayerWithInstructionsCompletesTheModule) {
    data::Course* course = writeCourse("sandbox-player-with-instructions", kTinyConfiguration, kTinyProject);
    data::CourseModule* sandbox = module(course, 0, 0);
    CoursePuzzlePlayer* player = open(course, sandbox);
    // The player has started by itself, so the toggle already stands on its stop side. Without
    // that, pressPlay would start the project instead of stopping it.
    EXPECT_EQ(player->getPlayToggle()->getSelectedIndex(), 1);
    pressPlay(player);  // the toggle shows stop: this is stop
    EXPECT_TRUE(sandbox->isCompleted());
    EXPECT_THAT(navigation.routes, ElementsAre("next"));
}

// The help overlay

TEST_F(CoursePuzzlePlayerTest, TheHandPointsAtPlayAfterTheAttachmentsAndLeavesOnPlay) {
    data::Course* course = writeCourse("puzzle", kTinyConfiguration, kTinyProject);
    CoursePuzzlePlayer* player = open(course, module(course, 0, 0));
    // The argument asks for two blocks. The first one that counts moves the ghost from 0 to 1, and
    // the second ends the drag phase and sends the hand to play.
    project().broadcastRuntimeEvent(runtime::Runtime::RT_BROADCAST, "vexlor.showgetstarted", "2");
    auto* overlay = dynamic_cast<appui::HelpOverlay*>(player->getChildByTag(CoursePuzzlePlayer::kHelpOverlayTag));
    ASSERT_NE(overlay, nullptr);
    frames(2);
    EXPECT_EQ(overlay->getPhase(), appui::HelpOverlay::kDrag);
    EXPECT_EQ(overlay->getGhostIndex(), 0);
    // A new script does not count; a block below another does, and the hand shows the next block.
    overlay->attachBlock({}, nullptr);
    RenderBlock* hat = nullptr;
    for (const auto& script : player->getEditor()->getScripts()) {
        // A block counts when it is hung below the puzzle's hat, so the hat's view is needed as
        // the place to attach to.
        if (script->getBlock()->getStepInfo().hat) hat = script;
    }
    ASSERT_NE(hat, nullptr);
    const AttachSpecs below{hat, AttachSpecs::kAfter};
    overlay->attachBlock(below, nullptr);
    EXPECT_EQ(overlay->getGhostIndex(), 1);
    overlay->attachBlock(below, nullptr);
    EXPECT_EQ(overlay->getPhase(), appui::HelpOverlay::kPlay);
    // Now a tap on the play button goes through; one beside it is still taken.
    const Size window = windowSize();
    // False means that the overlay leaves the touch alone, so it reaches the play button 50 dp
    // from the right edge. At 150 dp the touch is beside the button and is taken.
    EXPECT_FALSE(overlay->onTouchBegan(Touch(0, {window.width - dp(50), dp(50)})));
    EXPECT_TRUE(overlay->onTouchBegan(Touch(0, {window.width - dp(150), dp(50)})));
    // Ends the touch that was taken above, so that the overlay isn't left in the middle of one.
    overlay->onTouchCancelled(nullptr);

    LateListener late;
    // Added after the player has been opened, so it stands behind the player's own listeners.
    project().addRuntimeListener(&late);
    pressPlay(player);
    EXPECT_EQ(player->getChildByTag(CoursePuzzlePlayer::kHelpOverlayTag), nullptr);
    // The overlay goes away while play is being announced, and the last listener must hear the
    // message once all the same.
    EXPECT_THAT(late.heard, ElementsAre("vexlor.validate"));
    // The runtime was given the address of a local, which must not stay behind when this test
    // returns.
    project().removeRuntimeListener(&late);
}

TEST_F(CoursePuzzlePlayerTest, TheHandHidesWhileThePanelIsSlidAwayAndComesBackWithIt) {
    data::Course* course = writeCourse("puzzle", kTinyConfiguration, kTinyProject);
    CoursePuzzlePlayer* player = open(course, module(course, 0, 0));
    // Opened without relying on the start, so that the menu click below has an open panel to slide
    // away.
    player->displayEditor(true, false);
    project().broadcastRuntimeEvent(runtime::Runtime::RT_BROADCAST, "vexlor.showgetstarted", "2");
    auto* overlay = dynamic_cast<appui::HelpOverlay*>(player->getChildByTag(CoursePuzzlePlayer::kHelpOverlayTag));
    ASSERT_NE(overlay, nullptr);
    frames(2);
    player->menuClick(nullptr);
    seconds(0.5);
    EXPECT_FALSE(player->isEditorShown());
    EXPECT_FALSE(overlay->isVisible());
    player->menuBackgroundClick(nullptr);
    seconds(0.5);
    EXPECT_TRUE(player->isEditorShown());
    EXPECT_TRUE(overlay->isVisible());
    // Hiding must not lose or restart the hint: ghost and phase are the same as before the panel
    // slid away.
    EXPECT_EQ(overlay->getGhostIndex(), 0);
    EXPECT_EQ(overlay->getPhase(), appui::HelpOverlay::kDrag);
}

TEST_F(CoursePuzzlePlayerTest, WithoutAHatScriptTheHandPointsAtPlayAtOnce) {
    std::string noCode = kTinyConfiguration;
    // Cuts the configuration off at its "code" member and puts the closing brace back, which
    // leaves just the options and the palette.
    noCode = noCode.substr(0, noCode.find(",\"code\"")) + "}";
    data::Course* course = writeCourse("puzzle", noCode, kTinyProject);
    CoursePuzzlePlayer* player = open(course, module(course, 0, 0));
    auto* block = runtime::Block::create("blockMotionMove");
    player->getEditor()->addScript(block, false);
    // Made by hand and not through a broadcast. One block is asked for, but with only a loose
    // block on the canvas there is no hat to hang it from.
    appui::HelpOverlay* overlay = appui::HelpOverlay::create(1);
    player->addChild(overlay);
    EXPECT_EQ(overlay->getPhase(), appui::HelpOverlay::kPlay);
}

}
}

namespace editor {
namespace {

// The actor column

TEST_F(CoursePuzzlePlayerTest, TheColumnListsTheNamedActorsInTheGivenOrder) {
    // The order in the project gives the numbers used below: A is sprite 0 and B is sprite 1.
    const std::string twoActors =
        R"({"project":{"sprites":[)"
        R"({"label":"A","costumes":[{"cx":10,"cy":10,"name":"c","img":"common/defaultbg.jpg"}],"currentCostume":1},)"
        R"({"label":"B","costumes":[{"cx":10,"cy":10,"name":"c","img":"common/defaultbg.jpg"}],"currentCostume":1})"
        R"(]}})";
    data::Course* course = writeCourse(
        "puzzle", R"({"options":{"studio.actors.select":"stage","studio.actors.editable":["B","stage","A","B"]}})",
        twoActors);
    CoursePuzzlePlayer* player = open(course, module(course, 0, 0));
    PuzzleActorSelector* column = player->getPuzzleActors();
    std::vector<int> tags;
    for (const auto& item : column->getItems()) tags.push_back(item->getTag());
    // An item's tag is the sprite's index, or a tag of its own for the stage. The list names B
    // twice and the column keeps both, so B, stage, A, B gives 1, stage, 0, 1.
    EXPECT_THAT(tags, ElementsAre(1, PuzzleActorSelector::kStageTag, 0, 1));
    // Top to bottom.
    EXPECT_GT(column->getItems()[0]->getPosition().y, column->getItems()[1]->getPosition().y);
    // Reads the marks anew on each call, one for each item from top to bottom.
    const auto selected = [&] {
        std::vector<bool> marks;
        for (const auto& item : column->getItems()) {
            marks.push_back(static_cast<ActorSelectorItem*>(item->getNormalImage())->isSelected());
        }
        return marks;
    };
    // The stage is marked because the options select it. Selecting B then marks the first and last
    // items together, since both stand for the same sprite.
    EXPECT_THAT(selected(), ElementsAre(false, true, false, false));
    column->selectSprite(project().getSpriteByName("B"));
    EXPECT_THAT(selected(), ElementsAre(true, false, false, true));
    // Item 2 is A, so choosing it in the column has to change the sprite being edited as well as
    // the mark.
    column->onActorSelected(column->getItems()[2]);
    EXPECT_EQ(player->getEditingSprite(), project().getSpriteByName("A"));
}

// Scores and counts

TEST_F(CoursePuzzlePlayerTest, StarsComeFromTheLeadingNumber) {
    // Without a value the score is 3. Anything below 1 or without a leading number becomes 1,
    // blanks and a plus sign before the number are accepted, and 7 stays 7, so 3 is no upper
    // limit.
    const std::pair<std::optional<std::string_view>, int> cases[] = {
        {std::nullopt, 3}, {"1", 1}, {"0", 1}, {"-4", 1}, {"none", 1}, {"2", 2}, {" 7 stars", 7}, {"+5", 5},
    };
    for (const auto& [value, stars] : cases) EXPECT_EQ(PuzzleScore::starsOf(value), stars) << value.value_or("none");
}

TEST_F(CoursePuzzlePlayerTest, OnlyThePuzzlesShownHatScriptsCountAndWaitsCountNothing) {
    // Empty options and no code: the configuration adds no hat, so only the scripts added below
    // can count.
    data::Course* course = writeCourse("puzzle", R"({"options":{}})", kTinyProject);
    open(course, module(course, 0, 0));
    runtime::Sprite* hero = project().getSpriteByName("Hero");
    // Pushes a script straight into the sprite's list. The flag picks the reader, since
    // PuzzleConfigurator makes blocks that belong to the puzzle and Serialize makes plain ones.
    const auto add = [&](std::string_view json, bool puzzle) {
        util::JsonDocument document;
        document.Parse(json.data(), json.size());
        const Ref<runtime::Block> top = puzzle ? PuzzleConfigurator::deserializeScriptStep(document)
                                               : runtime::Serialize::deserializeScriptStep(document);
        hero->getScripts().push_back(top);
        return top;
    };
    const char* const hatWaitMove = R"({"func":"registerBroadcastTrigger","values":[{"type":"string","value":"go"}],)"
                                    R"("next":{"func":"blockControlWait","next":{"func":"blockMotionMove"}}})";
    add(hatWaitMove, true);  // 2: the hat and the move
    add(R"({"func":"registerBroadcastTrigger","values":[{"type":"string","value":"go"}]})", true);  // replaces it: 1
    add(hatWaitMove, false);                                                                        // not the puzzle's
    add(R"({"func":"blockMotionMove"})", true);                                                     // no hat
    add(hatWaitMove, true)->setUIHidden(true);                                                      // hidden
    // "Nobody" has no sprite in the project and has to be passed over without an entry of its own.
    const std::map<std::string, int> counts = PuzzleScore::countScripts(project(), {"Hero", "Nobody"});
    // The total adds up both scripts that count, 2 and 1. The entry for the hat's kind keeps only
    // the last of them, 1. The other three add nothing, so these two keys are all there is.
    EXPECT_EQ(counts.at("total"), 3);
    EXPECT_EQ(counts.at("registerBroadcastTrigger"), 1);
    EXPECT_EQ(counts.size(), 2u);
}

}
}

namespace editor {
namespace {

// The panel's grip

TEST_F(CoursePuzzlePlayerTest, TheGripTogglesOnAShortFlickOnly) {
    data::Course* course = writeCourse("puzzle", kTinyConfiguration, kTinyProject);
    CoursePuzzlePlayer* player = open(course, module(course, 0, 0));
    // Worked out anew for each flick, because the slider moves with the panel.
    const auto grip = [&] {
        Sprite* slider = player->getSlider();
        return slider->getParent()->convertToWorldSpace(slider->getBoundingBox().center());
    };
    // Presses the grip, waits for `hold` seconds, and only then moves by `dx` and lets go, so
    // `hold` is the length of the whole gesture. The last half second lets the panel finish
    // sliding.
    const auto flick = [&](float dx, double hold) {
        const Point start = grip();
        Touch touch(0, start);
        EXPECT_TRUE(player->onTouchBegan(touch));
        seconds(hold);
        Touch end(0, start + Point{dx, 0});
        player->onTouchMoved(end);
        player->onTouchEnded(end);
        seconds(0.5);
    };
    // Shut, the grip lies at the left edge: a touch opens the panel.
    ASSERT_FALSE(player->isEditorShown());
    flick(0, 0);
    ASSERT_TRUE(player->isEditorShown());
    flick(0, 0.05);  // let go where it was grabbed
    EXPECT_TRUE(player->isEditorShown());
    flick(-dp(10), 0.4);  // too slow
    EXPECT_TRUE(player->isEditorShown());
    // The same 10 dp to the left as the try before, but over in 0.05 s and not 0.4, so here the
    // time alone decides.
    flick(-dp(10), 0.05);
    EXPECT_FALSE(player->isEditorShown());
}

TEST_F(CoursePuzzlePlayerTest, ATappedSpeedIsRememberedAndTheFastestRunsInTurbo) {
    data::Course* course = writeCourse("puzzle", kTinyConfiguration, kTinyProject);
    CoursePuzzlePlayer* player = open(course, module(course, 0, 0));
    // A tap on the fastest toggle, the last of its row.
    player->timescaleFastestSelected(static_cast<MenuItem*>(player->getSpeedMenu()->getChildren().back().get()));
    EXPECT_EQ(project().getRunMode(), runtime::RunMode::Turbo);
    // The fastest speed is two settings at once, turbo mode and a time scale of 0.25.
    EXPECT_DOUBLE_EQ(project().getTimeScale(), 0.25);
    EXPECT_EQ(data::Prefs::prefs()->getValue("puzzle.timescale"), "fastest");
    // No sender means that no toggle was tapped: the mode changes at once, but the stored choice
    // stays as it was.
    player->timescaleNormalSelected(nullptr);
    EXPECT_EQ(project().getRunMode(), runtime::RunMode::Normal);
    EXPECT_EQ(data::Prefs::prefs()->getValue("puzzle.timescale"), "fastest");  // the player's own choice is not kept
    data::Prefs::prefs()->setValue("puzzle.timescale", "normal");
}

}
}

namespace editor {
namespace {

// Options

class CoursePuzzleOptionsTest : public testing::WithParamInterface<test::Device>, public CoursePuzzlePlayerTest {
protected:
    // GetParam can be used this early, because googletest sets the parameter before it creates the
    // fixture. The device has to be known when the base is built.
    CoursePuzzleOptionsTest() : CoursePuzzlePlayerTest(GetParam()) {}
};

TEST_P(CoursePuzzleOptionsTest, OnPhonesTheirOwnScrollingOptionWinsOverTheGeneralOne) {
    data::Course* course = writeCourse(
        "puzzle", R"({"options":{"studio.code.noPhoneScrolling":false,"studio.code.noScrolling":true}})", kTinyProject);
    CoursePuzzlePlayer* player = open(course, module(course, 0, 0));
    // The two options contradict each other. A tablet follows the general one, so its canvas does
    // not scroll; a phone follows its own, which is false, so its canvas does.
    EXPECT_EQ(player->getEditor()->isNoScrolling(), GetParam() == test::Device::Tablet);
}

TEST_P(CoursePuzzleOptionsTest, AnEmptyPaletteOfAnActorLeavesItThePuzzlesOwn) {
    data::Course* course =
        writeCourse("puzzle",
                    R"({"options":{"studio.actors.select":"Hero"},"palette":[{"func":"blockMotionMove"}],)"
                    R"("actorPaletteOverrides":{"Hero":[]}})",
                    kTinyProject);
    CoursePuzzlePlayer* player = open(course, module(course, 0, 0));
    EXPECT_EQ(player->getTools()->getNumBlocks(), 1u);
    // Compares addresses: an empty list for Hero must lead to the very same palette that an actor
    // without any override gets.
    EXPECT_EQ(&player->_getPaletteForActor("Hero"), &player->_getPaletteForActor("Someone"));
}

/// Where a block and those below it are drawn, in the window.
Rect boxInWindow(const RenderBlock* block) {
    // A block's origin is its top left corner and it reaches downwards, hence the negative height.
    // Both corners are converted on their own, so the zoom of the canvas is part of the result.
    const Point low = block->convertToWorldSpace({0, -static_cast<float>(block->getBlockTotalHeight())});
    const Point high = block->convertToWorldSpace({static_cast<float>(block->getBlockMaxWidth()), 0});
    return Rect::fromEdges(low.x, low.y, high.x, high.y);
}

TEST_P(CoursePuzzleOptionsTest, TheHandsGhostRestsBelowTheHatAndLeavesItsWordsInSight) {
    CoursePuzzlePlayer* player = nullptr;
    appui::HelpOverlay* overlay = startFirstPuzzle(player);
    ASSERT_NE(overlay, nullptr);
    // Searched for on every look, so no pointer to a ghost is kept from one step to the next; null
    // when the overlay has none.
    const auto ghostOf = [overlay]() -> RenderBlock* {
        for (const auto& child : overlay->getChildren()) {
            if (auto* block = dynamic_cast<RenderBlock*>(child.get())) return block;
        }
        return nullptr;
    };
    // Where the ghost stays still for a while is where the hand lets it go.
    Rect rest;
    Point last{-1, -1};
    int still = 0;
    for (int i = 0; i < 60 && still < 5; ++i) {
        seconds(0.1);
        RenderBlock* ghost = ghostOf();
        ASSERT_NE(ghost, nullptr);
        const Point now = ghost->getPosition();
        // Five looks in a row must find the ghost visible and in the same place; a move or a
        // hidden ghost starts the count again at 0. At 0.1 s a look, the loop gives up after 6 s.
        still = ghost->isVisible() && now == last ? still + 1 : 0;
        last = now;
        rest = boxInWindow(ghost);
    }
    ASSERT_GE(still, 5);
    const Rect hat = boxInWindow(player->getEditor()->getScript(0));
    // The ghost hangs from the hat's bottom edge, as the block does once it is dropped there.
    EXPECT_LT(rest.maxY(), hat.minY() + hat.size.height / 3);
    // With y growing upwards and a hat that reaches from 100 to 160, this check and the one above
    // put the ghost's top between 99 and 120: just at the hat's bottom edge, with little overlap.
    EXPECT_GT(rest.maxY(), hat.minY() - 1);
    EXPECT_NEAR(rest.minX(), hat.minX(), 1);
    // The hand holds the ghost by its middle, so the hat's words stay in sight.
    const Node* hand = nullptr;
    for (const auto& child : overlay->getChildren()) {
        // The hand is found as the overlay's child that is no block.
        if (!dynamic_cast<RenderBlock*>(child.get())) hand = child;
    }
    ASSERT_NE(hand, nullptr);
    const Rect held = hand->getBoundingBox();
    // The hand's top stays below the middle of the hat, and the next check makes it reach into the
    // ghost, so it holds the block and does not float beneath it.
    EXPECT_LT(held.maxY(), (hat.minY() + hat.maxY()) / 2);
    EXPECT_GT(held.maxY(), rest.minY());
}

TEST_P(CoursePuzzleOptionsTest, WithTheHandShownTheCanvasStillScrollsAndLooseJoinsDoNotCount) {
    CoursePuzzlePlayer* player = nullptr;
    appui::HelpOverlay* overlay = startFirstPuzzle(player);
    ASSERT_NE(overlay, nullptr);
    CodeCanvas* canvas = player->getEditor();
    // As once the child's blocks no longer fit: the canvas's view follows fingers itself.
    canvas->setNoScrolling(false);
    canvas->adjustBounds(false);
    DragLayer::getCurrent()->setTouchMode(TouchMode::AllAtOnce);

    // A step hung below a loose step is no step below the hat the hand points at.
    auto* loose = runtime::Block::create("blockMotionMove");
    // A block with no hat above it makes a script of its own on the canvas, which is found below
    // by its lack of a hat.
    canvas->addScript(loose, false);
    RenderBlock* looseScript = nullptr;
    for (const auto& script : canvas->getScripts()) {
        if (script->getBlock() && !script->getBlock()->getStepInfo().hat) looseScript = script;
    }
    ASSERT_NE(looseScript, nullptr);
    // One more than the two blocks that this puzzle's hint waits for, so if loose joins counted,
    // the hand would have gone on to play by now.
    for (int i = 0; i < 3; ++i) overlay->attachBlock({looseScript, AttachSpecs::kAfter}, nullptr);
    EXPECT_EQ(overlay->getPhase(), appui::HelpOverlay::kDrag);

    // A swipe over the canvas's empty part scrolls it, hint or no hint, once the blocks reach below the view.
    looseScript->setPosition(looseScript->getPosition() + Point{0, -3 * canvas->getBoundingBox().size.height});
    canvas->adjustBounds(false);
    canvas->scrollToTopLeft();
    // Makes sure that there are more than 100 dp to scroll. Without that room the swipe could not
    // move anything, and the last check would say nothing about the overlay.
    ASSERT_LT(canvas->getScrollView()->minContainerOffset().y, -dp(100));
    const Rect view = canvas->getBoundingBox();
    // Sixty percent across and halfway down, taken as a spot with no block under it; a finger on a
    // block would not be a swipe over the canvas.
    const Point empty{view.minX() + view.size.width * 0.6f, view.midY()};
    const Point before = canvas->getViewState();
    // The finger as the hint's layer takes it, which lies over everything.
    Touch finger(9, empty);
    ASSERT_TRUE(overlay->onTouchBegan(finger));
    // Ten steps of 15 dp with a frame after each, 150 dp in all, so the canvas sees a moving
    // finger and not one jump. The check asks for only 20 dp of this.
    for (int i = 1; i <= 10; ++i) {
        finger = finger.movedTo(empty + Point{0, dp(15) * static_cast<float>(i)});
        overlay->onTouchMoved(finger);
        frames(1);
    }
    overlay->onTouchEnded(finger);
    seconds(1);
    EXPECT_GT(canvas->getViewState().y, before.y + dp(20)) << "the content follows the finger";
}

TEST_P(CoursePuzzleOptionsTest, TheCanvasStandsApartFromThePaletteWhereNoStageIsBehindThem) {
    data::Course* course = installCourse();
    CoursePuzzlePlayer* player = open(course, module(course, 0, 1));
    tap("Start playing");
    seconds(1);
    ASSERT_TRUE(player->isEditorShown());
    // The right edge of the tools in the window. The two pixels are taken 10 dp to either side of
    // it, at half the window's height.
    const float edge = player->getTools()->convertToWorldSpace({player->getTools()->getContentSize().width, 0}).x;
    const float middle = windowSize().height / 2;
    const Color palette = pixelAt({edge - dp(10), middle});
    const Color canvas = pixelAt({edge + dp(10), middle});
    // Adds up the differences of the three channels: (30, 30, 40) against (50, 50, 50) gives 20 +
    // 20 + 10 = 50, which is enough.
    const auto difference =
        std::abs(palette.r - canvas.r) + std::abs(palette.g - canvas.g) + std::abs(palette.b - canvas.b);
    EXPECT_GT(difference, 40) << testing::PrintToString(palette) << " " << testing::PrintToString(canvas);
}

TEST_P(CoursePuzzleOptionsTest, EveryMenuButtonIsWhollyInTheWindowAndNoneCoversAnother) {
    data::Prefs::prefs()->setBoolValue("settings.course_debug_menu", true);
    data::Course* course = writeCourse("puzzle", kTinyConfiguration, kTinyProject);
    CoursePuzzlePlayer* player = open(course, module(course, 0, 0));
    // Put back as soon as the player is open, since its menu already has the sixth button. A
    // failed ASSERT further down then can't leave the switch on.
    data::Prefs::prefs()->setBoolValue("settings.course_debug_menu", false);
    player->menuClick(nullptr);
    seconds(1);
    const Rect window{{0, 0}, windowSize()};
    const auto& buttons = player->getMenuButtons()->getChildren();
    ASSERT_EQ(buttons.size(), 6u);
    for (size_t i = 0; i < buttons.size(); ++i) {
        const Rect box = buttons[i]->getBoundingBox();
        // The boxes are upright rectangles, so two opposite corners inside the window mean that
        // the whole button is inside.
        EXPECT_TRUE(window.contains(box.origin) && window.contains({box.maxX(), box.maxY()})) << i;
        // Compares each button with the ones before it only, so every pair is looked at once: 15
        // pairs for six buttons.
        for (size_t j = 0; j < i; ++j) EXPECT_FALSE(box.intersects(buttons[j]->getBoundingBox())) << i << j;
    }
}

INSTANTIATE_TEST_SUITE_P(, CoursePuzzleOptionsTest, test::kBothDevices, test::deviceName);

}
}
