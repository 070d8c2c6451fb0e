/*
 * Runs costume, background and character blocks as script text and checks the result through
 * reporters, the actor's own state or drawn pixels. The table helpers put the actor or stage back
 * to its first costume before each program, so their rows do not depend on one another; programs
 * run one by one within a test do. The background tests build on the costume fixture and add hats
 * that log which scripts a switch started. The character tests have a fixture of their own with a
 * skeleton, where skins and animations take the place of pictures.
 */
#include "runtime/blocks/CostumeBlocks.h"

#include "runtime/stage/SkeletonAnimationWithShader.h"
#include "tests/runtime/support/StageTest.h"

namespace runtime {
namespace {

using test::IsColor;

// The cat starts without costumes; a test adds the ones it needs.
class CostumeTest : public test::StageTest {
protected:
    CostumeTest() { addCat(); }

    void addCostumes(Sprite* actor, std::initializer_list<const char*> names) {
        for (const char* name : names) addCostume(actor, name);
        actor->setCostume(0, true);
    }

    /// Each program runs from the first costume, and the reporter tells where it ends.
    void expectCostumes(std::initializer_list<Case> cases, std::string_view reporter = "(looksCostumeName)") {
        for (const auto& [program, expected] : cases) {
            cat->setCostume(0, true);
            run(program, cat);
            EXPECT_EQ(text(reporter, cat), expected) << program;
        }
    }
};

TEST_F(CostumeTest, SwitchesByNameByNumberAndByGroup) {
    // The last costume is named "3" but stands fifth, which shows whether a value is taken as a
    // name or a number.
    addCostumes(cat, {"walk1", "walk2", "run1", "run2", "3"});
    // Numbers count from 1 and wrap: 7 among five costumes is the second. "3" as text is still
    // taken as a number and gives run1. Text that names nothing, and empty text, give the last
    // costume. A group is a name prefix, and the empty one holds every costume; a first-in-group
    // without a match goes to the first costume.
    expectCostumes({
        {"looksSwitchCostume run1", "run1"},
        {"looksSwitchCostume 2", "walk2"},
        {"looksSwitchCostume 3", "run1"},
        {"looksSwitchCostume \"3\"", "run1"},
        {"looksSwitchCostume \"select costume\"", "3"},
        {"looksSwitchCostume (looksCostumeNum); looksSwitchCostume 7", "walk2"},
        {"looksSwitchCostume true", "walk1"},
        {"looksSwitchCostume \"\"", "3"},
        {"looksNextCostume; looksNextCostume", "run1"},
        {"looksSwitchCostume 5; looksNextCostume", "walk1"},
        {"looksFirstCostumeInGroup run", "run1"},
        {"looksSwitchCostume run2; looksFirstCostumeInGroup \"\"", "walk1"},
        {"looksSwitchCostume run2; looksFirstCostumeInGroup fly", "walk1"},
        {"looksNextCostumeInGroup run", "run1"},
        {"looksSwitchCostume run1; looksNextCostumeInGroup run", "run2"},
        {"looksSwitchCostume run2; looksNextCostumeInGroup run", "run1"},
        {"looksSwitchCostume 3; looksNextCostumeInGroup \"\"", "run2"},
    });
    // Which costume such a number picks is left open; it only has to be one that the cat has.
    for (const double absurd : {1e300, -1e300, -2147483648.0, std::nan("")}) {
        declare("absurd", absurd, cat);
        run("looksSwitchCostume $absurd; looksSwitchCostume 1e999; looksNextCostumeInGroup walk $absurd", cat);
        EXPECT_TRUE(cat->hasCostumeWithName(text("(looksCostumeName)", cat))) << absurd;
        // Declared again without an actor, so that the background programs, which run without the
        // cat, find the variable.
        declare("absurd", absurd);
        run("looksSwitchBackground $absurd; looksSwitchBackgroundAndWait $absurd");
    }
    expectCostumes({{"looksSwitchCostume run2", "4"}, {"looksNextCostume", "2"}}, "(looksCostumeNum)");
}

TEST_F(CostumeTest, TheCurrentCostumeByNameShowsItAgainAndByNumberDoesNot) {
    addCostumes(cat, {"a", "b"});
    // This name shows the camera instead of a picture, so the node is no image, though costume 1
    // is still the current one.
    run("looksSwitchCostume \"live video\"", cat);
    EXPECT_FALSE(node().spriteIsImage());
    // Number 1 is already current, so nothing is shown anew and the video stays.
    run("looksSwitchCostume 1", cat);
    EXPECT_FALSE(node().spriteIsImage());
    run("looksSwitchCostume a", cat);
    EXPECT_TRUE(node().spriteIsImage());
    run("looksSwitchCostume \"video frame\"; looksSwitchCostume b", cat);
    EXPECT_TRUE(node().spriteIsImage());
}

TEST_F(CostumeTest, TheNewCostumeIsWhatTheStageShows) {
    // Each picture is one plain colour around the middle, so a single pixel tells which costume is
    // drawn.
    cat->addCostume(engine::makeRef<Costume>("red", pictureFile("red.png", 40, 40, {255, 0, 0})));
    cat->addCostume(engine::makeRef<Costume>("green", pictureFile("green.png", 40, 40, {0, 200, 0})));
    cat->setCostume(0, true);
    draw();
    const engine::Point middle = kCanvas.center();
    EXPECT_THAT(pixelOnStage(middle), IsColor({255, 0, 0}));
    run("looksNextCostume", cat);
    draw();
    EXPECT_THAT(pixelOnStage(middle), IsColor({0, 200, 0}));
    EXPECT_EQ(text("(looksCostumeName)", cat), "green");
}

TEST_F(CostumeTest, TheRuntimeShowsAPictureOfTheProjectButNoneFromOutside) {
    const std::string red = picture("red", {40, 40}, {255, 0, 0});
    const engine::Point middle = kCanvas.center();
    // This path leads to the same picture by way of the parent folder. A costume named "loadimage"
    // is still added, but its picture is not shown.
    declare("url", "../assets/" + red, cat);
    run("postMessage replaceCostume VexlorRuntime $url", cat);
    EXPECT_EQ(text("(looksCostumeName)", cat), "loadimage");
    draw();
    EXPECT_THAT(pixelOnStage(middle), testing::Not(IsColor({255, 0, 0})));

    declare("url", red, cat);
    run("postMessage replaceCostume VexlorRuntime $url", cat);
    // The cat had no costumes, so both messages added one, the refused picture included.
    EXPECT_EQ(cat->getNumCostumes(), 2);
    EXPECT_EQ(text("(looksCostumeNum)", cat), "2");
    draw();
    EXPECT_THAT(pixelOnStage(middle), IsColor({255, 0, 0}));
}

TEST_F(CostumeTest, WithoutCostumesNothingChanges) {
    run("looksSwitchCostume 2; looksNextCostume; looksFirstCostumeInGroup a; looksNextCostumeInGroup a", cat);
    EXPECT_EQ(text("(looksCostumeName)", cat), "");
    run("looksSwitchCostume 2; looksNextCostume; looksFirstCostumeInGroup a; looksNextCostumeInGroup a");
    EXPECT_EQ(text("(looksCostumeName)"), "");
    // Costume numbers start at 1, so 0 means that there is no current costume.
    EXPECT_EQ(text("(looksCostumeNum)"), "0");
}

class BackgroundTest : public CostumeTest {
protected:
    // Of the three hats one waits for sea2, one for any background, and one names none. The last
    // would log "none", which no expected text holds, so a switch must not start it.
    BackgroundTest() {
        addCostumes(background(), {"sky", "sea1", "sea2"});
        declareList("log");
        load(
            "backgroundChange sea2; listAdd sea2 log\n backgroundChange any; listAdd any log\n"
            "backgroundChange; listAdd none log");
    }

    /// The hats that have run, in alphabetical order: one that starts twice in a slice restarts.
    static std::string logged() {
        std::vector<std::string> words;
        for (const BlockValue& word : *evaluate("@log").getList()) words.push_back(word.getString());
        // Sorted because the order in which hats of the same switch run is not what these tests
        // check.
        std::ranges::sort(words);
        return fmt::format("{}", fmt::join(words, " "));
    }

    /// Each program starts at the first background, with an empty log.
    void expectBackgrounds(std::initializer_list<Case> cases) {
        for (const auto& [program, expected] : cases) {
            // Set directly and not by a block, which starts no hats: the row that expects an empty
            // log depends on this.
            background()->setCostume(0, true);
            background()->getLists().set("log", BlockValue::createList());
            run(program);
            EXPECT_EQ(text("(looksBackgroundName)") + ": " + logged(), expected) << program;
        }
    }
};

TEST_F(BackgroundTest, SwitchingStartsTheScriptsForTheNewBackground) {
    // Unlike costumes, an unknown name and the numbers 4 and 0 are ignored and do not wrap.
    // Switching to the background already shown still starts its hats. Next and the groups go
    // round as for costumes: after sea2 comes sky, or sea1 within "sea".
    expectBackgrounds({
        {"looksSwitchBackground sea2", "sea2: any sea2"},
        {"looksSwitchBackground 2", "sea1: any"},
        {"looksSwitchBackground sky", "sky: any"},
        {"looksSwitchBackground nowhere; looksSwitchBackground 4; looksSwitchBackground 0", "sky: "},
        {"looksNextBackground; looksNextBackground", "sea2: any sea2"},
        {"looksSwitchBackground 3; looksNextBackground", "sky: any sea2"},
        {"looksFirstBackgroundInGroup sea", "sea1: any"},
        {"looksFirstBackgroundInGroup land", "sky: any"},
        {"looksNextBackgroundInGroup sea", "sea1: any"},
        {"looksSwitchBackground sea1; looksNextBackgroundInGroup sea", "sea2: any sea2"},
        {"looksSwitchBackground sea2; looksNextBackgroundInGroup sea", "sea1: any sea2"},
        {"looksNextBackgroundInGroup \"\"", "sea1: any"},
        {"looksNextBackgroundInGroup sk", "sky: any"},
    });
    EXPECT_EQ(text("(looksBackground)"), "1");
}

TEST_F(BackgroundTest, SwitchAndWaitWaitsForTheScriptsItStarted) {
    // This hat takes half a second, so "slow" can come before "done" only if the block really
    // waits for it.
    load("backgroundChange sea1; wait 0.5; listAdd slow log");
    start("start; looksSwitchBackgroundAndWait sea1; listAdd done log");
    finish();
    // The list is read directly here, since logged() would sort away the order in question.
    EXPECT_EQ(text("@log"), "any slow done");

    background()->getLists().set("log", BlockValue::createList());
    run("looksSwitchBackgroundAndWait 1; listAdd done log");
    EXPECT_EQ(text("@log"), "any done");
}

TEST_F(BackgroundTest, AStageWithoutBackgroundsShowsItsBlankOneAndDoesNotWait) {
    background()->deleteAllCostumes();
    // There is nothing to switch to, so no hat logs and the waiting form goes straight on to
    // "done".
    run("looksSwitchBackground 1; looksNextBackground; looksSwitchBackgroundAndWait sky; listAdd done log");
    EXPECT_EQ(text("@log"), "done");
    // The number 0 and an empty name, joined, give "0".
    EXPECT_EQ(text("(looksBackground)") + text("(looksBackgroundName)"), "0");
}

TEST_F(BackgroundTest, TheColourFillsTheStage) {
    background()->deleteAllCostumes();
    run("looksBackgroundColor #3cc46b");
    // The cat is hidden and the pictures are gone, so that the colour alone is drawn.
    node().spriteHide();
    draw();
    EXPECT_THAT(pixelOnStage({20, 20}), IsColor({0x3c, 0xc4, 0x6b}));
}

/// A character type "Test" whose rig has a head and a body, each in a skin of its own.
class CharacterTest : public test::StageTest {
protected:
    CharacterTest() {
        addCat();
        // The rig and skins have to be on disk before an actor of the type "Test" is made.
        writeTestCharacter();
        hero = Sprite::addSprite({.label = "Hero",
                                  .skeletonType = "Test",
                                  .skeletonParts = SkeletonSkins{{"head", "red"}, {"body", "blue"}}});
    }

    // Looks up the skin that the node wears in a slot now. "none" means that the slot has no
    // entry, which differs from the skin named "blank".
    std::string shown(std::string_view slot) const {
        const std::string* skin = hero->getSpriteObj()->getSkeletonImages()->find(slot);
        return skin ? *skin : "none";
    }

    Sprite* hero = nullptr;
};

TEST_F(CharacterTest, PartsTakeTheSkinsThatTheirOptionsOffer) {
    // Ends the test if the rig did not load, since the checks below depend on it.
    ASSERT_NE(hero->getSpriteObj()->getSkeletonObj(), nullptr);
    // The hat has no skin of its own in the fixture; it follows the head.
    EXPECT_EQ(shown("head") + shown("hat") + shown("body"), "redredblue");

    // "face" is a macro for several slots: it changes the head and the hat and leaves the body,
    // which was blue already.
    run("looksSetCharacterPart face blue", hero);
    EXPECT_EQ(shown("head") + shown("hat") + shown("body"), "blueblueblue");
    run("looksSetCharacterPart body green", hero);
    // Green is not among the skins offered for the body, so the slot goes blank.
    EXPECT_EQ(shown("body"), "blank");
    // "reset" brings back the red of the head. Names that are no part change nothing, so the body
    // stays blank.
    run("looksSetCharacterPart head reset; looksSetCharacterPart nothing red; looksSetCharacterPart feet red", hero);
    EXPECT_EQ(shown("head") + shown("hat") + shown("body"), "redredblank");

    expectTexts({{"(looksGetCharacterPart face)", "red"},
                 {"(looksGetCharacterPart body)", "blank"},
                 {"(looksGetCharacterPart hat)", "red"},
                 {"(looksGetCharacterPart type)", "Test"},
                 {"(looksGetCharacterPart nothing)", "blank"}},
                hero);
    // What was chosen when the character was built stays.
    EXPECT_EQ(hero->getSkinNameForSkeletonPartOrMacro("body"), "blank");
    // Blocks change what the node wears, not the parts that the actor was built with, so the two
    // differ here.
    EXPECT_EQ(*hero->getSkeletonParts()->find("body"), "blue");
}

TEST_F(CharacterTest, AWholeCharacterGoesFromOneActorToAnother) {
    Sprite* twin = Sprite::addSprite({.label = "Twin", .skeletonType = "Test", .skeletonParts = SkeletonSkins{}});
    // Changes what the hero wears but not how it was built, so that the twin shows below which of
    // the two is handed over.
    run("looksSetCharacterPart head blue", hero);
    declare("whole", evaluate("(looksGetCharacterPart All)", hero), twin);
    run("looksSetCharacterPart All $whole", twin);
    EXPECT_EQ(twin->getSkinNameForSkeletonPartOrMacro("head"), "red");  // as the hero was built
    EXPECT_EQ(twin->getSkinNameForSkeletonPartOrMacro("body"), "blue");

    // Neither a number nor an object without parts describes a character, so the twin keeps what
    // it has.
    run("looksSetCharacterPart All 5; looksSetCharacterPart All (objNew)", twin);
    EXPECT_EQ(twin->getSkinNameForSkeletonPartOrMacro("body"), "blue");
}

TEST_F(CharacterTest, SkinsOutsideThePresetsBecomeTheFirstUnlessTheActorBringsItsOwn) {
    hero->loadSkeleton("Test", {{"head", "gold"}, {"body", "blank"}});
    // Gold is no preset, so the head falls back to red, the first one. Blank is accepted as it is.
    EXPECT_EQ(shown("head") + shown("body"), "redblank");
    // With this flag a skin outside the presets is kept by its name.
    hero->setHasCourseOrProjectCharacterSkins(true);
    hero->loadSkeleton("Test", {{"head", "gold"}});
    EXPECT_EQ(shown("head"), "gold");
}

TEST_F(CharacterTest, AnimationsStandInForCostumes) {
    run("looksSwitchCostume Wave", hero);
    EXPECT_EQ(text("(looksCostumeName)", hero), "Wave");
    run("looksSwitchCostume \"live video\"", hero);
    // The name is kept as the current animation, although for the cat it would have turned on the
    // camera.
    EXPECT_EQ(hero->getCurrentAnimation(), "live video");
    EXPECT_FALSE(hero->getSpriteObj()->spriteIsImage());  // the skeleton, not the camera

    EXPECT_TRUE(hero->setSkeletonAnimation("Walk"));
    // "Walk" is played by the rig's "Side Walk", while the reporter goes on giving the name that
    // was asked for.
    EXPECT_EQ(hero->getSpriteObj()->getSkeletonObj()->getCurrentAnimation()->name, "Side Walk");
    EXPECT_EQ(text("(looksCostumeName)", hero), "Walk");
    run("looksFirstCostumeInGroup Idle", hero);
    EXPECT_EQ(hero->getCurrentAnimation(), "Idle");
    // An unknown animation is refused and the current one goes on.
    EXPECT_FALSE(hero->setSkeletonAnimation("Dance"));
    EXPECT_EQ(hero->getCurrentAnimation(), "Idle");
    // An actor without a skeleton has the normal speed.
    EXPECT_FLOAT_EQ(cat->getAnimationSpeed(), 1.0f);
}

TEST_F(CharacterTest, TheCharacterIsDrawnInItsSkins) {
    // The rig reaches from its feet up to 110 pixels; the actor's place is the middle of that.
    node().spriteHide();
    draw();
    const engine::Point middle = stage().stageToScene(kCanvas.center());
    // The middle is 55 pixels above the feet. 25 below it is at a height of 30, in the body, and
    // 25 above it is at 80, in the head.
    EXPECT_THAT(pixelAt(middle + engine::Point{0, -25}), IsColor({0, 0, 255}));
    EXPECT_THAT(pixelAt(middle + engine::Point{0, 25}), IsColor({255, 0, 0}));
    run("looksSetCharacterPart face blue", hero);
    draw();
    EXPECT_THAT(pixelAt(middle + engine::Point{0, 25}), IsColor({0, 0, 255}));
    EXPECT_NE(hero->getTextureForUI(), nullptr);
}

TEST_F(CharacterTest, ACloneWearsSkinsOfItsOwn) {
    run("looksSetCharacterPart body red; looksSwitchCostume Wave", hero);
    // The clone is made after the hero changed, and the reference keeps it alive for the checks.
    const engine::Ref<Sprite> clone = hero->clone(false);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(*clone->getSpriteObj()->getSkeletonImages()->find("head"), "red");
    run("looksSetCharacterPart face blue", clone);
    // The clone has its own table of skins, so changing it leaves the hero as it was.
    EXPECT_EQ(shown("head"), "red");
    EXPECT_EQ(*clone->getSpriteObj()->getSkeletonImages()->find("head"), "blue");
    EXPECT_EQ(clone->getCostume(0), hero->getCostume(0));
}

TEST_F(CharacterTest, ARigNameCannotLeaveItsFolder) {
    // A valid rig is put where the name would lead, so a missing file cannot be why it is not
    // loaded.
    folder().write("skel/Evil.json", test::kTestRig);
    hero->loadSkeleton("../Evil", {});
    // The actor takes the new type name even though no rig was loaded for it.
    EXPECT_EQ(hero->getSkeletonType(), "../Evil");
    EXPECT_EQ(shown("head"), "red");  // the node keeps the rig that it had
    // The type now set offers no skins, so setting a part no longer changes what the node wears.
    run("looksSetCharacterPart face blue", hero);
    EXPECT_EQ(shown("head"), "red");
}

TEST_F(CharacterTest, AnActorThatIsNoCharacterHasNoParts) {
    run("looksSetCharacterPart head blue", cat);
    expectTexts({{"(looksGetCharacterPart head)", "blank"}, {"(looksGetCharacterPart type)", "blank"}}, cat);
    const BlockValue whole = evaluate("(looksGetCharacterPart All)", cat);
    ASSERT_TRUE(whole.isObject());
    // The whole of an actor without a skeleton is an object with no parts and an empty type, and
    // as text it is JSON.
    EXPECT_EQ(whole.getString(), R"({"parts":{},"type":""})");
}

}
}
