// What an actor does with or without a display node.

#include "runtime/model/Sprite.h"

#include <gmock/gmock.h>

#include "data/i18n/VexlorI18N.h"
#include "engine/core/Clock.h"
#include "engine/core/FileUtils.h"
#include "runtime/hardware/DeviceUIHelper.h"
#include "runtime/model/Block.h"
#include "runtime/model/Costume.h"
#include "runtime/model/Label.h"
#include "runtime/model/Sound.h"
#include "runtime/model/actor/Animation.h"
#include "runtime/model/actor/InterLevelState.h"
#include "runtime/scheduler/Runtime.h"
#include "tests/data/support/TextsAsKeys.h"
#include "tests/engine/support/EngineTest.h"

namespace runtime {
namespace {

using engine::makeRef;
using testing::ElementsAre;
using testing::IsEmpty;

// Takes any range of pointers or references to things with a name, so one helper serves costumes,
// sounds and scripts.
std::vector<std::string> namesOf(const auto& items) {
    std::vector<std::string> names;
    for (const auto& item : items) names.push_back(item->getName());
    return names;
}

class SpriteTest : public testing::Test {
protected:
    SpriteTest() { test::useTextsAsKeys(); }

    // The centre is passed in, so none has to be measured from a picture; "a.png" is only a name
    // here.
    void addCostumes(std::initializer_list<const char*> names) {
        for (const char* name : names) actor->addCostume(makeRef<Costume>(name, "a.png", 0, 0));
    }
    void addSounds(std::initializer_list<const char*> names) {
        for (const char* name : names) actor->addSound(makeRef<Sound>(name, "a.mp3"));
    }

    engine::Ref<Sprite> actor = makeRef<Sprite>();
};

/// No package or search paths, so no texts, as in a process of its own; what an earlier test loaded comes back after.
class NoTexts {
public:
    NoTexts() {
        // The paths are emptied before the language is set, because setting it is what looks for
        // the texts. The destructor keeps the same order, so that the texts are found again.
        m_pFiles->setPackagePath("");
        m_pFiles->setSearchPaths({});
        VexlorI18N::setLanguage("en");
    }
    ~NoTexts() {
        m_pFiles->setPackagePath(m_sPackage);
        m_pFiles->setSearchPaths(m_vSearchPaths);
        VexlorI18N::setLanguage(m_sLanguage);
    }
    // A copy would put the saved settings back a second time, possibly after someone else had
    // changed them.
    NoTexts(const NoTexts&) = delete;
    NoTexts& operator=(const NoTexts&) = delete;

private:
    // Members are initialised in the order of their declaration, so this pointer has to stay
    // first: those below use it. They record the old settings before the constructor's body
    // overwrites them.
    engine::FileUtils* const m_pFiles = engine::FileUtils::sharedInstance();
    const std::string m_sPackage = m_pFiles->getPackagePath();
    const std::vector<std::string> m_vSearchPaths = m_pFiles->getSearchPaths();
    const std::string m_sLanguage = VexlorI18N::getLanguage();
};

TEST_F(SpriteTest, NamesStayUniqueWithoutTheTextsForThem) {
    const NoTexts noTexts;
    addCostumes({"cat", "cat", "cat"});
    EXPECT_THAT(namesOf(actor->getCostumes()), ElementsAre("cat", "cat1", "cat2"));
    // A name held by another costume is refused, but a costume may be given the name that it
    // already has.
    EXPECT_FALSE(actor->renameCostume(actor->getCostume(0), "cat1"));
    EXPECT_TRUE(actor->renameCostume(actor->getCostume(0), "cat"));
}

TEST_F(SpriteTest, FindsMediaByNameBeforeNumber) {
    EXPECT_EQ(actor->getCostume(5), nullptr);
    EXPECT_EQ(actor->getSoundByName("1"), nullptr);
    addCostumes({"a", "b", "1"});
    addSounds({"a", "b", "1"});
    // A matching name wins, so "1" finds the sound at index 2. Otherwise the text is a number
    // counted from one that wraps around: of three items, "2" gives index 1, "4" gives 0 and "0"
    // gives 2. Text that is no number acts like "0". The smallest int must not overflow when one
    // is taken off: -2147483649 is a multiple of 3, hence index 0.
    const std::pair<const char*, int> cases[] = {{"b", 1}, {"1", 2},       {"2", 1},          {"4", 0},
                                                 {"0", 2}, {"nothing", 2}, {"-2147483648", 0}};
    for (const auto& [text, index] : cases) {
        EXPECT_EQ(actor->getCostumeIdxByName(text), index) << text;
        EXPECT_EQ(actor->getSoundByName(text), actor->getSound(index)) << text;
    }
    // Indices of costumes wrap, so -4 of three means 2. An index past the last sound gives null
    // instead.
    EXPECT_EQ(actor->getCostume(-4), actor->getCostume(2));
    EXPECT_EQ(actor->getSound(3), nullptr);
}

TEST_F(SpriteTest, TheVolumeReachesEverySound) {
    addSounds({"a", "b"});
    // The actor's volume is a percentage limited to the range 0 to 100, while a sound stores a
    // fraction: 150 is kept as 100 and reaches the sounds as 1, and 25 as 0.25.
    for (const auto& [asked, stored] : {std::pair(150, 100), {-5, 0}, {25, 25}}) {
        actor->setVolume(asked);
        EXPECT_EQ(actor->getVolume(), stored);
        EXPECT_FLOAT_EQ(actor->getSound(1)->getVolume(), static_cast<float>(stored) / 100);
    }
}

TEST_F(SpriteTest, CleanupRestoresDefaultsAndNeverSharesThem) {
    ValueTable& variables = actor->getVariables();
    for (const char* name : {"score", "bag", "kept"}) variables.set(name, 7);
    actor->getVarDefaults().set("score", 0);
    actor->getVarDefaults().set("bag", BlockValue::createList({"apple"}));
    // A nil default stands for no default: cleanup leaves the value of this variable as it is.
    actor->getVarDefaults().set("kept", BlockValue::getNil());
    actor->getVarTransient().set("undeclared", 1);
    actor->getLists().set("items", BlockValue::createList({1, 2}));

    for (int run = 0; run < 2; ++run) {
        actor->cleanup();
        EXPECT_EQ(variables.get("score").getString(), "0");
        EXPECT_EQ(variables.get("bag").getString(), "apple");
        EXPECT_EQ(variables.get("kept").getString(), "7");
        // The variable without a default comes first, although it was set last: the two that
        // cleanup restores are placed after it.
        EXPECT_THAT(actor->getVariableNames(), ElementsAre("kept", "score", "bag"));
        // This changes the live list. The second round still expects just "apple", so cleanup has
        // to hand out a fresh copy and not the list that is stored as the default.
        variables.get("bag").getList()->push_back("pear");
        variables.set("kept", 7.0);
    }
    EXPECT_TRUE(actor->getVarTransient().empty());
    EXPECT_EQ(actor->getLists().get("items").getString(), "1 2");
}

TEST_F(SpriteTest, ValuesAtALevelChangeBecomeTheDefaults) {
    actor->getVariables().set("score", 7);
    actor->getVarDefaults().set("score", 0);
    actor->getVarDefaults().set("orphan", 3);
    actor->getLists().set("items", BlockValue::createList({1}));
    InterLevelState state;
    actor->saveInterLevelState(state);
    // Clearing the list after the save must not reach the saved state, which therefore needs a
    // copy of its own.
    actor->getLists().get("items").getList()->clear();

    Sprite next;
    next.getVariables().set("old", 1);
    next.getVarTransient().set("passing", 1);
    next.restoreInterLevelState(state);
    // Restoring replaces the variables, so "old" is gone, but it leaves the transient ones in
    // place. The saved value 7 also takes the place of the default 0, and a default without a
    // variable is carried over.
    EXPECT_THAT(next.getVariableNames(), ElementsAre("score"));
    EXPECT_EQ(next.getVarDefaults().get("score").getInteger(), 7);
    EXPECT_EQ(next.getVarDefaults().get("orphan").getInteger(), 3);
    EXPECT_EQ(next.getLists().get("items").getString(), "1");
    EXPECT_TRUE(next.getVarTransient().contains("passing"));
}

TEST_F(SpriteTest, OrdersScriptsAndFindsFunctions) {
    const auto script = [](std::string_view step, std::string_view name) {
        const auto block = makeRef<Block>(step);
        block->setName(name);
        return block;
    };
    // After the three insertions the order is the function "first", the call of "jump", then the
    // function "jump". findFunction must pass over the call, which has the same name, and return
    // index 2.
    actor->insertScriptAt(script("blockControlCall", "jump"), -1);
    actor->insertScriptAt(script("registerFunction", "jump"), 1);
    actor->insertScriptAt(script("registerFunction", "first"), 0);
    EXPECT_EQ(actor->findFunction("jump"), actor->getScripts()[2]);
    EXPECT_EQ(actor->findFunction("Jump"), nullptr);

    // A target index beyond either end is limited to it, so 99 moves the script to the end and -1
    // to the front.
    actor->adjustScriptIndex(actor->findFunction("first"), 99);
    EXPECT_THAT(namesOf(actor->getScripts()), ElementsAre("jump", "jump", "first"));
    actor->adjustScriptIndex(actor->findFunction("first"), -1);
    EXPECT_THAT(namesOf(actor->getScripts()), ElementsAre("first", "jump", "jump"));
}

TEST_F(SpriteTest, WithoutANodeItHasNoSizeAndNoCopy) {
    // There is no node to move, so this call has to return without touching one.
    actor->bringIntoView();
    EXPECT_EQ(actor->clone(false), nullptr);
    EXPECT_EQ(actor->getWidth(), 0);
    EXPECT_TRUE(actor->isVisible());
}

TEST_F(SpriteTest, ATypedLineBreakBecomesOne) {
    // The raw string holds a backslash and an n as two characters, which turn into one line break.
    // The backslash at the end has no n after it and stays.
    actor->setText(R"(a\nb\)");
    EXPECT_EQ(actor->getText(), "a\nb\\");
}

TEST_F(SpriteTest, ReservedVariablesBindItToADevice) {
    using appui::DeviceUIHelper;
    ValueTable& variables = actor->getVariables();
    variables.set("hardware_model", "mambo");
    // The name of the variable binds the actor, even though its value is false. While it is bound
    // to this device, the stored model "mambo" is not reported.
    variables.set("hardware_micro_bit_id", false);
    // DeviceUIHelper looks through the actors of the runtime for hardware, so the actor has to be
    // added there.
    Runtime::sharedInstance()->addSprite(actor);
    EXPECT_EQ(actor->getHardwareHelpId(), 3);
    EXPECT_EQ(actor->getHardwareModel(), "");
    EXPECT_EQ(DeviceUIHelper::getBlocksCategoryForDevice(actor), "vexlorvm");
    EXPECT_TRUE(DeviceUIHelper::hasMicrobit(DeviceUIHelper::getHardwareIds()));

    // With both ids present the drone goes before the micro:bit: the help id changes from 3 to 0,
    // and the model now counts towards the category.
    variables.set("hardware_drone_id", "");
    EXPECT_EQ(actor->getHardwareHelpId(), 0);
    EXPECT_EQ(DeviceUIHelper::getBlocksCategoryForDeviceModel(actor), "hardware-drone-mambo");

    const auto retired = makeRef<Sprite>();
    retired->getVariables().set("hardware_ollie_id", "");
    Runtime::sharedInstance()->addSprite(retired);
    // The actor can still be found by its hardware, but the list of categories that follows has no
    // entry for "ollie".
    EXPECT_EQ(DeviceUIHelper::spriteForHardware("ollie"), retired);
    EXPECT_THAT(DeviceUIHelper::allSpriteBlockCategories(), ElementsAre("hardware-drone", "vexlorvm-tether"));
}

class SpriteNamesTest : public test::EngineTest {
protected:
    // With the English texts at hand, numbers are set off by a space and the nameless get a word:
    // "cat 1" and "Costume", where the test without texts got "cat1".
    SpriteNamesTest() : EngineTest(test::Device::Exact) { VexlorI18N::setLanguage("en"); }
};

TEST_F(SpriteNamesTest, NumbersNamesakesFromOneAndTheNamelessFromTwo) {
    Sprite actor;
    for (const char* name : {"cat", "cat", "", ""}) {
        actor.addCostume(makeRef<Costume>(name, "a.png", 0, 0));
        actor.addSound(makeRef<Sound>(name, "a.mp3"));
    }
    EXPECT_THAT(namesOf(actor.getCostumes()), ElementsAre("cat", "cat 1", "Costume", "Costume 2"));
    EXPECT_THAT(namesOf(actor.getSounds()), ElementsAre("cat", "cat 1", "Sound", "Sound 2"));
}

class AnimationTest : public SpriteTest {
protected:
    AnimationTest() {
        // From here on time moves only through pass, so durations are exact and no test has to
        // wait.
        engine::Clock::takeOver();
        Runtime::sharedInstance()->reset(true);  // no script of an earlier test may still run
        // The only script that is registered waits for the end of animations called "hop". A
        // running runtime therefore means that this script was started.
        const auto hat = makeRef<Block>("registerAnimationDone");
        hat->getLabel()->setSocketAt(0, Label::createLiteral("hop"));
        actor->insertScriptAt(hat, 0);
        Runtime::sharedInstance()->registerScripts(actor);
    }
    ~AnimationTest() override {
        // The scripts are stopped while the clock is still under control; only then does it follow
        // real time again.
        Runtime::sharedInstance()->reset(true);
        engine::Clock::followWallClock();
    }

    // A stepper returns true to end its animation.
    static bool endsWhenDue(Sprite&, Animation& animation) { return animation.elapsed() >= animation.duration; }
    static bool doneScriptStarted() { return Runtime::sharedInstance()->isRunning(); }
    static void pass(int milliseconds) { engine::Clock::advance(std::chrono::milliseconds(milliseconds)); }

    engine::Ref<Animation> start(std::string name, float duration, Animation::Stepper stepper = endsWhenDue) {
        const auto animation = makeRef<Animation>();
        animation->stepper = stepper;
        // The name is also used as the group, so animations with different names are in different
        // groups.
        animation->name = animation->group = std::move(name);
        animation->duration = duration;
        actor->addAnimation(animation);
        return animation;
    }
};

TEST_F(AnimationTest, TheLastOfANameStartsItsDoneScripts) {
    start("hop", 100);
    start("spin", 100);
    start("hop", 200);
    pass(100);
    // At 100 the first "hop" and "spin" end. One more "hop" is left until 200, so the script has
    // to wait for it.
    actor->animate();
    EXPECT_EQ(actor->getNumAnimations(), 1);
    EXPECT_FALSE(doneScriptStarted());
    pass(100);
    actor->animate();
    EXPECT_TRUE(doneScriptStarted());
}

TEST_F(AnimationTest, RemovingAllStartsDoneScriptsAndDroppingDoesNot) {
    start("hop", 100);
    actor->dropAnimations();
    EXPECT_FALSE(doneScriptStarted());
    start("hop", 100);
    actor->removeAnimations();
    EXPECT_TRUE(doneScriptStarted());
    EXPECT_THAT(actor->getAnimations(), IsEmpty());
}

TEST_F(AnimationTest, OneCostumeCycleRunsAtATime) {
    const auto move = start("move", 100);
    const auto hop = start("hop", 100, animationSwitchCostume);
    pass(60);
    // A costume cycle of the same group is not added a second time. The running object takes over
    // the new duration and starts again from zero, so the list still holds the original.
    start("hop", 500, animationSwitchCostume);
    EXPECT_THAT(actor->getAnimations(), ElementsAre(move, hop));
    EXPECT_EQ(hop->duration, 500);
    EXPECT_EQ(hop->elapsed(), 0);

    // A cycle of another group replaces the running one without starting its done scripts. "move"
    // has another stepper and is not affected.
    const auto walk = start("walk", 100, animationSwitchCostume);
    EXPECT_THAT(actor->getAnimations(), ElementsAre(move, walk));
    EXPECT_FALSE(doneScriptStarted());
}

// The runtime asks no actor for its animations while none runs anywhere: every way that one goes must be counted.
TEST_F(AnimationTest, AnyRunsUntilTheLastOfAllActorsGoes) {
    EXPECT_FALSE(AnimationList::anyRunning());
    start("hop", 100);
    pass(100);
    actor->animate();
    EXPECT_FALSE(AnimationList::anyRunning()) << "ended";

    start("walk", 100, animationSwitchCostume);
    // If the replaced cycle were not taken off the count, anyRunning would remain true after the
    // drop below.
    start("run", 100, animationSwitchCostume);  // in another group: the walk's cycle ends
    start("hop", 100);
    EXPECT_EQ(actor->getNumAnimations(), 2);
    actor->dropAnimations();
    EXPECT_FALSE(AnimationList::anyRunning()) << "dropped";

    start("hop", 100);
    actor->removeAnimations();
    EXPECT_FALSE(AnimationList::anyRunning()) << "removed";

    {
        // The block ends the life of this actor while its animation is still running, so its
        // destruction has to lower the count as well. The animation is built by hand because start
        // adds to the fixture's own actor.
        const auto other = makeRef<Sprite>();
        const auto spin = makeRef<Animation>();
        spin->stepper = endsWhenDue;
        spin->duration = 100;
        other->addAnimation(spin);
        EXPECT_TRUE(AnimationList::anyRunning()) << "the other actor's";
    }
    EXPECT_FALSE(AnimationList::anyRunning()) << "gone with its actor";
}

TEST_F(AnimationTest, SurvivesAStopInMidFrameAndTheClockWrapping) {
    // The clock starts 10 milliseconds before the largest signed 32-bit value, so the 30 that pass
    // carry it beyond. The elapsed time must still come out as 30 and not as a huge or negative
    // number.
    engine::Clock::takeOver(std::chrono::milliseconds(0x7FFFFFFF - 10));
    const auto hop = start("hop", 100);
    // This stepper empties the list while animate is going through it, then returns false as if it
    // were to continue. The loop must cope with entries that vanish under it; the test's own
    // reference keeps "hop" readable afterwards.
    start("stop", 0, [](Sprite& owner, Animation&) { return owner.dropAnimations(), false; });
    pass(30);
    actor->animate();
    EXPECT_EQ(hop->elapsed(), 30);
}

}
}
