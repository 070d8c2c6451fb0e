/*
 * Checks the catalogue of step kinds: its order, its lookups by name, function and index, and the
 * wording that follows the language. Most tests go through allSteps, so they cover the whole table
 * and name the rows that differ. The table is shared by the process and setLanguage rewrites its
 * labels in place, so the wording test switches back to English at its end. One pair of tests is
 * started through runHalves, because what it checks depends on the first request for a kind.
 */
#include "runtime/model/StepInfo.h"

#include <gmock/gmock.h>

#include <regex>
#include <set>

#include "data/i18n/VexlorI18N.h"
#include "data/net/Query.h"
#include "engine/core/FileUtils.h"
#include "runtime/model/Block.h"
#include "runtime/model/Choices.h"
#include "runtime/model/StepTable.h"
#include "tests/devices/support/FakeDevices.h"
#include "tests/engine/support/EngineTest.h"
#include "tests/engine/support/Halves.h"
#include "tests/engine/support/LogCapture.h"

namespace runtime {
namespace {

using testing::ElementsAre;

// The test may be a function or a pointer to a bool member such as &StepInfo::hat, since the
// algorithm calls it through std::invoke.
long countSteps(const auto& test) {
    return std::ranges::count_if(allSteps(), test);
}

/// The first group of every match of `pattern` in any label.
std::set<std::string> inLabels(const std::string& pattern) {
    std::set<std::string> found;
    const std::regex expression(pattern);
    for (const StepInfo& step : allSteps()) {
        for (std::cregex_iterator match(step.label.begin(), step.label.end(), expression), end; match != end; ++match)
            found.insert(match->str(1));
    }
    return found;
}

TEST(StepCatalogue, KeepsItsOrderAndShapes) {
    ASSERT_EQ(allSteps().size(), kStepCount);
    // Names at fixed positions spread over the table: a row that is added or removed in the middle
    // shifts each landmark after it.
    const std::pair<int, std::string_view> landmarks[] = {
        {0, "registerFlagTrigger"}, {56, "nop"}, {292, "blockPenClearRect"}, {426, "blockb*DroneSetPlaneSpeed"},
        {640, "valueMCPEMobType"},
    };
    for (const auto& [index, name] : landmarks) EXPECT_EQ(getStepByIndex(index)->name, name);

    EXPECT_EQ(countSteps(&StepInfo::hat), 49);
    EXPECT_EQ(countSteps(&StepInfo::reporter), 194);
    // These are the kinds that give no value and let no other step follow them.
    EXPECT_EQ(countSteps([](const StepInfo& step) { return !step.reporter && !step.hasNext; }), 9);
    EXPECT_EQ(countSteps([](const StepInfo& step) { return step.containerCount == 1; }), 9);
    EXPECT_EQ(countSteps([](const StepInfo& step) { return step.containerCount == 2; }), 1);
    EXPECT_EQ(countSteps([](const StepInfo& step) { return !step.searchLabel.empty(); }), 115);
    EXPECT_EQ(countSteps([](const StepInfo& step) { return !step.enabled; }), 4);
}

TEST(StepCatalogue, AKindHasThePalettesOfItsCategoryUnlessItNamesItsOwn) {
    // Both triggers here are in "events" but have different masks, because the second names its
    // own. A kind with an empty category can have a mask as well.
    const std::tuple<std::string_view, std::string_view, uint32_t> kinds[] = {
        {"registerKeyTrigger", "events", 12289},
        {"registerExternalTrigger", "events", 0},
        {"valueParam", "functions", 12303},
        {"blockNetworkAPI", "", 12295},
        {"blockPenUp", "pen", 4097},
        {"blockVexlorVMWait", "vexlorvm", 12301},
        {"blockMCPESay", "mcpe-world", 2},
    };
    for (const auto& [name, category, mask] : kinds) {
        EXPECT_EQ(findStepByFunc(name)->category, category) << name;
        EXPECT_EQ(findStepByFunc(name)->paletteMask, mask) << name;
    }
}

TEST(StepCatalogue, FindsKindsByExactNameAndByFunction) {
    for (const StepInfo& step : allSteps()) EXPECT_EQ(findStepByFunc(step.name), &step) << step.name;
    // Several rows share this function, and the lookup by function settles on one of them. A row's
    // function therefore does not always lead back to that row.
    EXPECT_EQ(findStepByFunc(nop)->name, "registerExternalTrigger");
    // Kinds are told apart by their functions, which the compiler and the linker must not fold together. Only these
    // rows name the function of another kind.
    std::vector<std::string_view> sharing;
    for (const StepInfo& step : allSteps()) {
        // A row is listed when its function leads to a different row. Rows without a function are
        // left out.
        if (step.function && findStepByFunc(step.function) != &step) sharing.push_back(step.name);
    }
    EXPECT_THAT(sharing, ElementsAre("blockControlComment", "nop", "valueSensingSoundLevel", "valueSensingIsLoud",
                                     "valueSensingSensor", "valueSensingSensorPressed", "blockMCPEGiveAmount",
                                     "blockMCPEGiveData"));

    // The capture has to exist before the lookup. A name that differs only in its case gives null
    // and exactly one line in the log.
    const test::LogCapture log;
    EXPECT_EQ(findStepByFunc("blockcontrolrepeat"), nullptr);
    EXPECT_THAT(log.lines(), ElementsAre("not found: blockcontrolrepeat"));
}

TEST(StepCatalogue, EveryIndexGivesAnEntry) {
    // An index at or beyond the end gives an entry with an empty name and no function, not null,
    // so callers may read the result without a check.
    for (const int index : {kStepCount, kStepCount + 1, std::numeric_limits<int>::max()}) {
        EXPECT_TRUE(getStepByIndex(index)->name.empty());
        EXPECT_FALSE(getStepByIndex(index)->function);
    }
    std::set<std::string_view> picked;
    // The index -1 asks for a kind picked at random. The set keeps distinct names, so its size
    // reaches kStepCount only if each kind came up at least once, and the empty entry must not be
    // among them.
    for (int pick = 0; pick < 30'000; ++pick) picked.insert(getStepByIndex(-1)->name);
    EXPECT_EQ(picked.size(), kStepCount);
    EXPECT_FALSE(picked.contains(""));
}

TEST(StepCatalogue, TellsLoopsFromConditions) {
    const auto namesOf = [](const auto& test) {
        std::vector<std::string_view> names;
        for (const StepInfo& step : allSteps()) {
            if (test(step)) names.push_back(step.name);
        }
        return names;
    };
    // The two groups overlap but differ: a plain repeat is a loop without a condition, an if has a
    // condition without being a loop, and "blockControlForever" is in neither.
    EXPECT_THAT(
        namesOf([](const StepInfo& step) { return step.isLoopBlock(); }),
        ElementsAre("blockControlRepeat", "blockControlForeverIf", "blockControlWhile", "blockControlRepeatUntil"));
    EXPECT_THAT(namesOf([](const StepInfo& step) { return step.isConditionalRepeatOrIfBlock(); }),
                ElementsAre("blockControlForeverIf", "blockControlIf", "blockControlIfElse", "blockControlWhile",
                            "blockControlRepeatUntil"));
}

void askForAKindWithEveryFeatureOpen() {
    // The gate is open only until the end of this function. If the first lookup builds the table,
    // it does so under this gate, and the result must not keep the switched-off kinds enabled.
    const test::OpenGate gate;
    EXPECT_NE(findStepByFunc("blockPenUp"), nullptr);
}

void findTheKindsThatTheBuildSwitchesOff() {
    EXPECT_EQ(countSteps([](const StepInfo& step) { return !step.enabled; }), 4);
}

// The registration happens while the program's globals are set up, before any test runs. The
// variable exists only for that effect.
[[maybe_unused]] const bool kHalves = test::registerHalves(
    "StepCatalogueHalves", {{"AsksForAKindWithEveryFeatureOpen", askForAKindWithEveryFeatureOpen},
                            {"FindsTheKindsThatTheBuildSwitchesOff", findTheKindsThatTheBuildSwitchesOff}});

TEST(StepCatalogueAlone, ATestWithEveryFeatureOpenLeavesTheBuildsOwnKinds) {
    // The halves run in one go, the open gate first. The number of passed tests is checked too,
    // because a run that matches no test can also end with status 0.
    const auto [status, output] = test::runHalves("StepCatalogueHalves");
    EXPECT_EQ(status, 0) << output;
    EXPECT_THAT(output, testing::HasSubstr("[  PASSED  ] 2 tests."));
}

TEST(StepCatalogue, CountsTheGroupsOfALabel) {
    EXPECT_EQ(findStepByFunc("registerFlagTrigger")->numArgs(), 1);
    EXPECT_EQ(findStepByFunc("blockLooksSayFor")->numArgs(), 3);
    EXPECT_EQ(findStepByFunc("valueOpTextFormat")->numArgs(), 2);  // "{0}" lies inside a default
    EXPECT_TRUE(findStepByFunc("blockLooksSetLevelWithActors")->hasVarArgs());
    EXPECT_FALSE(findStepByFunc("blockControlRepeat")->hasVarArgs());
}

TEST(StepCatalogue, ChoiceSocketsNameListsThatExist) {
    std::vector<std::string> unknown;
    // The pattern takes the word after "{choice:" in a label, and each such word has to name a
    // list that is not empty.
    for (const std::string& list : inLabels(R"(\{choice:(\w+))")) {
        if (editor::getChoices(list).empty()) unknown.push_back(list);
    }
    // These two belong to hidden blocks that never read them.
    EXPECT_THAT(unknown, ElementsAre("events", "permissions"));
}

TEST(StepCatalogue, NamesNotes) {
    // From 12 on the octave is the note divided by 12, less one: 61 is 5 times 12 plus 1, hence
    // Db4. Note 11 lies below the first named octave and has an empty name, which differs from
    // having no note at all, as for -1 and 132.
    const std::pair<int, std::optional<std::string_view>> notes[] = {
        {-1, std::nullopt}, {11, ""}, {12, "C0"}, {61, "Db4"}, {69, "A4"}, {131, "B9"}, {132, std::nullopt},
    };
    for (const auto& [note, name] : notes) EXPECT_EQ(getNoteForId(note), name) << note;
}

class StepWordingTest : public test::EngineTest {
protected:
    StepWordingTest() : EngineTest(test::Device::Exact) {}
};

TEST_F(StepWordingTest, EveryPictureInALabelExists) {
    const std::set<std::string> pictures = inLabels(R"(\{image:([^}]+))");
    // The fixed count keeps the loop below from passing on an empty set if the pattern no longer
    // matched.
    EXPECT_EQ(pictures.size(), 8);
    for (const std::string& picture : pictures)
        EXPECT_TRUE(engine::FileUtils::sharedInstance()->isFileExist(picture)) << picture;
}

TEST_F(StepWordingTest, FollowsTheLanguageAndComesBackToEnglish) {
    // A text is either the label alone or a pair of label and search label.
    folder().write("texts/blockstrings-fr.json",
                   R"({"blockControlForever": "toujours", "registerFlagTrigger": ["au départ", "départ"]})");
    engine::FileUtils::sharedInstance()->addSearchPath(folder().path("texts"));
    // The pointer is taken before the language changes and read after it, so the entries must be
    // changed where they are and not moved to a new table.
    const StepInfo* start = findStepByFunc("registerFlagTrigger");
    const auto built = engine::makeRef<Block>("blockControlForever");

    VexlorI18N::setLanguage("fr");
    EXPECT_EQ(engine::makeRef<Block>("blockControlForever")->getStepInfo().label, "toujours");
    EXPECT_EQ(built->getStepInfo().label, "forever") << "a block built before keeps its wording";
    EXPECT_THAT(data::Query::client().str(), testing::HasSubstr("&l=fr-"));
    EXPECT_EQ(findStepByFunc("blockControlForever")->label, "toujours");
    EXPECT_EQ(start->label, "au départ");
    EXPECT_EQ(start->searchLabel, "départ");
    // The French file has no text for this kind, so its English label stays.
    EXPECT_EQ(findStepByFunc("blockControlBreak")->label, "break");

    VexlorI18N::setLanguage("en");
    EXPECT_THAT(data::Query::client().str(), testing::HasSubstr("&l=en-"));
    // makeStepTable gives the English wording to compare with. A label left over from French, such
    // as "toujours", would differ from it.
    for (const StepInfo& english : makeStepTable()) {
        EXPECT_TRUE(VexlorI18N::findBlockText(english.name)) << english.name;
        EXPECT_EQ(findStepByFunc(english.name)->label, english.label);
        EXPECT_EQ(findStepByFunc(english.name)->searchLabel, english.searchLabel);
    }
}

}
}
