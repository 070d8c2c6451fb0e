/*
 * Writes whole projects from the runtime to JSON and reads them back, to check that scripts,
 * values and actors survive. The tests build scripts from short texts, save them, and then compare
 * files byte by byte, inspect the document or run what was read. A read replaces what the runtime
 * held, so what is checked after it comes from the document. Failures are covered too: they give
 * false, and a failed save leaves what was there before.
 */
#include <fstream>
#include <sstream>

#include "data/i18n/VexlorI18N.h"
#include "engine/core/FileUtils.h"
#include "runtime/format/Serialize.h"
#include "runtime/model/Block.h"
#include "runtime/model/Label.h"
#include "runtime/model/StepInfo.h"
#include "runtime/stage/SpriteObj.h"
#include "tests/engine/support/TempFolder.h"
#include "tests/runtime/support/RuntimeTest.h"
#include "tests/util/support/DiskFaults.h"
#include "util/JsonUtils.h"

namespace runtime {
namespace {

using testing::HasSubstr;

// Reads the bytes unchanged, so that two files can be compared exactly. A file that cannot be
// opened gives an empty text, so a comparison means something only once the saves have succeeded.
std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

/// Whole documents written from the runtime and read back into it.
class ProjectDocumentTest : public test::RuntimeTest {
protected:
    static std::string documentText() {
        util::JsonDocument document;
        Serialize::serialize(document, {});
        return util::JsonUtils::json2string(document);
    }

    test::TempFolder folder;
};

TEST_F(ProjectDocumentTest, ASavedProjectReadsBackAndSavesTheSame) {
    declare("score", 3);
    declareList("names", {"a", "b"});
    load(
        "start; ifElse (= $score 1) { set score 2 } elif (> $score 2) { call:jump 5 } else { comment }\n"
        "def:jump %h; change score %h");
    Sprite* cat = addBareActor("Cat");
    load("receive go; repeat 3 { change n 1 }", cat);
    // A value block lying loose, with no hat above it. It is a script of its own and must be kept,
    // which makes the cat's count 2 below.
    cat->getScripts().emplace_back(Label::create("valueOpAdd"));

    // The runtime built here has no level list of its own yet; a read gives it one.
    const std::string built = folder.path("built.json");
    const std::string first = folder.path("first.json");
    const std::string second = folder.path("second.json");
    ASSERT_TRUE(Serialize::serialize(built, {}));
    ASSERT_TRUE(Serialize::deserializeFile(built, {}));
    ASSERT_TRUE(Serialize::serialize(first, {}));
    ASSERT_TRUE(Serialize::deserializeFile(first, {}));
    ASSERT_TRUE(Serialize::serialize(second, {}));

    const std::string saved = readFile(first);
    EXPECT_EQ(readFile(second), saved);
    // The version closes the document, and the text is a single line with no newline at its end.
    EXPECT_TRUE(saved.ends_with(R"("v":2})")) << saved;
    EXPECT_EQ(saved.find('\n'), std::string::npos);
    EXPECT_THAT(saved, HasSubstr("blockControlIfElse"));
    EXPECT_THAT(saved, HasSubstr("\"Cat\""));
    ASSERT_NE(runtime().getSpriteByName("Cat"), nullptr);
    EXPECT_EQ(runtime().getSpriteByName("Cat")->getScripts().size(), 2u);
}

// These must be the kinds in the German file below. One missing here would get no English entry
// and would keep its German wording after the test.
constexpr std::string_view kReworded[] = {"blockVarSet", "blockVarChangeBy", "blockControlRepeat", "valueOpJoin"};

std::vector<std::string> wordingOfTheReworded() {
    std::vector<std::string> labels;
    for (const std::string_view kind : kReworded) {
        // An unknown kind gives an empty text instead of being skipped, so that entry i always
        // belongs to kind i. The labels are copied, as the steps' own labels change with the
        // language.
        const auto step = std::ranges::find(allSteps(), kind, &StepInfo::name);
        labels.emplace_back(step == allSteps().end() ? std::string_view() : step->label);
    }
    return labels;
}

TEST_F(ProjectDocumentTest, AProjectMadeInOneLanguageRunsTheSameInAnother) {
    const std::vector<std::string> wording = wordingOfTheReworded();
    const std::vector<std::string> searchPaths = engine::FileUtils::sharedInstance()->getSearchPaths();
    {
        // The wording moves the words around the sockets; the project keeps only kinds and values.
        folder.write("blockstrings-de.json", R"({"blockVarSet": "setze {variables:select variable} auf {string:0}",
            "blockVarChangeBy": "ändere {variables:select variable} um {number:1}",
            "blockControlRepeat": "wiederhole {number:10} mal", "valueOpJoin": "verbinde {string:Hallo}{string:Welt}{varargs}"})");
        // English gives back the wording of each kind that German changes, as the app's own English file does.
        util::JsonDocument english(rapidjson::kObjectType);
        // The length is passed because a view need not end in a null character, and the allocator
        // makes the value copy the text.
        const auto json = [&](std::string_view text) {
            return util::JsonValue(text.data(), static_cast<rapidjson::SizeType>(text.size()), english.GetAllocator());
        };
        for (size_t i = 0; i < std::size(kReworded); ++i)
            english.AddMember(json(kReworded[i]), json(wording[i]), english.GetAllocator());
        folder.write("blockstrings.json", util::JsonUtils::json2string(english));
        engine::FileUtils::sharedInstance()->addSearchPath(folder.path());
        // The destructor also runs when an ASSERT leaves the test early. The language goes back to
        // English first, while the folder with the English wording can still be found, and only
        // then is the folder taken out of the search paths.
        struct PutBack {
            const test::TempFolder& folder;
            ~PutBack() {
                VexlorI18N::setLanguage("en");
                engine::FileUtils::sharedInstance()->removeSearchPath(folder.path());
            }
        } putBack{folder};

        const auto make = [&](const std::string& language, const std::string& file) {
            VexlorI18N::setLanguage(language);
            // Without this check the test would also pass if the language had never changed.
            const auto repeat = std::ranges::find(allSteps(), "blockControlRepeat", &StepInfo::name);
            EXPECT_EQ(repeat->label,
                      std::string_view(language == "de" ? "wiederhole {number:10} mal" : "repeat {number:10}"));
            // Both files must come from an empty runtime, or the second would also hold the
            // scripts of the first.
            runtime().reset(true);
            declare("n", 0);
            declare("t", "");
            load("start; set n 1; repeat 3 { change n 2 }; set t (join a $n)");
            EXPECT_TRUE(Serialize::serialize(folder.path(file), {}));
        };
        make("de", "de.json");
        make("en", "en.json");
        EXPECT_EQ(readFile(folder.path("de.json")), readFile(folder.path("en.json")));
        EXPECT_THAT(readFile(folder.path("de.json")), testing::Not(HasSubstr("wiederhole")));

        for (const std::string language : {"en", "de"}) {
            VexlorI18N::setLanguage(language);
            ASSERT_TRUE(Serialize::deserializeFile(folder.path("de.json"), {}));
            runtime().startScripts();
            finish();
            // The script starts at 1 and adds 2 three times, which gives 7; joined to "a" that is
            // "a7".
            EXPECT_EQ(text("$n"), "7") << language;
            EXPECT_EQ(text("$t"), "a7") << language;
        }
    }
    // The next test finds the wording and the search paths that this one found.
    EXPECT_EQ(wordingOfTheReworded(), wording);
    // The inner block has ended, so PutBack has already done its work when this is compared.
    EXPECT_EQ(engine::FileUtils::sharedInstance()->getSearchPaths(), searchPaths);
}

TEST_F(ProjectDocumentTest, AnOldDocumentWithOnlyANameGainsAProjectAndALevel) {
    // The name at the root becomes the title, and the next save puts it into "project" as
    // "projectName", beside a list with the one level that the read made.
    ASSERT_TRUE(Serialize::deserialize(R"({"name": "Cat"})", {}));
    EXPECT_EQ(runtime().getTitle(), "Cat");
    EXPECT_EQ(runtime().getLevelSummaries().size(), 1u);

    util::JsonDocument document;
    Serialize::serialize(document, {});
    const util::JsonValue* project = util::JsonUtils::find(document, "project");
    ASSERT_TRUE(project && project->IsObject());
    const util::JsonValue* name = util::JsonUtils::find(*project, "projectName");
    ASSERT_TRUE(name && name->IsString());
    EXPECT_STREQ(name->GetString(), "Cat");
    const util::JsonValue* levels = util::JsonUtils::find(*project, "levels");
    ASSERT_TRUE(levels && levels->IsArray());
    EXPECT_EQ(levels->Size(), 1u);
}

TEST_F(ProjectDocumentTest, InfinityAndAListInsideItselfSaveAsJsonThatReopens) {
    // Without defaults, which a read would put back.
    background()->getVariables().set("big", 0);
    background()->getVariables().set("l", 0);
    // Dividing by zero gives infinity, for which JSON has no number. The list gets 1 and then
    // itself, so a writer that followed it without a limit would never end.
    run("set big (/ 1 0); set l (listNew); listAdd 1 l; listAdd $l l");
    const std::string path = folder.path("index.json");
    ASSERT_TRUE(Serialize::serialize(path, {}));
    util::JsonDocument document;
    // The text is parsed on its own first, to show that it is plain JSON. No script runs after the
    // read, so "inf" comes from the file.
    ASSERT_TRUE(util::JsonUtils::readFromString(document, readFile(path))) << readFile(path);
    ASSERT_TRUE(Serialize::deserializeFile(path, {}));
    EXPECT_EQ(text("$big"), "inf");
}

TEST_F(ProjectDocumentTest, AFailedSaveSaysSoAndReplacesNothing) {
    const std::string blocked = folder.path("index.json");
    // The folder inside makes the target a folder that is not empty, which a file cannot replace.
    std::filesystem::create_directories(blocked + "/kept");  // a folder where the file should go
    EXPECT_FALSE(Serialize::serialize(blocked, {}));
    EXPECT_TRUE(std::filesystem::is_directory(blocked + "/kept"));
    // A save does not create missing parent folders; it fails.
    EXPECT_FALSE(Serialize::serialize(folder.path("missing/folder/index.json"), {}));

    // A disk that fills up in the middle of the document keeps the last one that was saved whole.
    const std::string saved = folder.path("saved.json");
    load("start; set score 1");
    ASSERT_TRUE(Serialize::serialize(saved, {}));
    const std::string before = readFile(saved);
    std::string chain = "start";
    // The disk below takes 100 bytes more than the old document. 200 further blocks need far more
    // than that, so the write fails after it has begun.
    for (int i = 0; i < 200; ++i) chain += "; change score 1";
    load(chain);
    {
        const test::FullDisk disk(before.size() + 100);
        EXPECT_FALSE(Serialize::serialize(saved, {}));
    }
    // Equal bytes show that the broken write never touched the saved file; the read after it shows
    // that it still opens.
    EXPECT_EQ(readFile(saved), before);
    EXPECT_TRUE(Serialize::deserializeFile(saved, {}));
}

TEST_F(ProjectDocumentTest, AnUnreadableDocumentGivesFalse) {
    // Three ways to fail: text that is no JSON, JSON whose root is an array, and a file that does
    // not exist.
    EXPECT_FALSE(Serialize::deserialize("not json", {}));
    EXPECT_FALSE(Serialize::deserialize("[1, 2]", {}));
    EXPECT_FALSE(Serialize::deserializeFile(folder.path("none.json"), {}));
}

TEST_F(ProjectDocumentTest, ALongChainSurvives) {
    std::string chain = "start";
    // Each block is stored inside the "next" of the one before, so the document is about 10,000
    // levels deep. Code that calls itself once per block could run out of stack here.
    for (int i = 0; i < 10'000; ++i) chain += "; change n 1";
    load(chain);
    const std::string path = folder.path("index.json");
    ASSERT_TRUE(Serialize::serialize(path, {}));
    ASSERT_TRUE(Serialize::deserializeFile(path, {}));
    int length = 0;
    for (const Block* block = background()->getScripts().at(0); block; block = block->getNext()) ++length;
    // The 10,000 blocks and the "start" above them.
    EXPECT_EQ(length, 10'001);
}

TEST_F(ProjectDocumentTest, ActorsStandWhereTheyWereStoredAndClonesAreNotSaved) {
    ASSERT_TRUE(Serialize::deserialize(R"({"project": {"background": {"width": 800, "height": 600},
        "sprites": [{"label": "Cat", "x": -100, "y": 50, "scale": 1,
                     "scripts": [{"func": "registerFlagTrigger", "next": {"func": "blockControlCloneActor",
                                  "values": [{"type": "string", "value": "self"}]}}]}]}})",
                                       {}));
    const SpriteObj* node = runtime().getSpriteByName("Cat")->getSpriteObj();
    ASSERT_NE(node, nullptr);
    // Stored positions are not the node's own: x goes from -100 to 412, a shift of 512, which is
    // not half of the background's 800. A stored y of 50 becomes 334.
    EXPECT_EQ(std::pair(node->spriteGetPositionX(), node->spriteGetPositionY()), std::pair(412.0, 334.0));

    runtime().startScripts();
    finish();
    // The script has cloned the cat, so the runtime holds two actors while the saved document must
    // list one.
    ASSERT_EQ(runtime().getSprites().size(), 2u);
    util::JsonDocument document;
    Serialize::serialize(document, {});
    const util::JsonValue& project = *util::JsonUtils::getObject(document, "project");
    EXPECT_EQ(util::JsonUtils::getArray(project, "sprites")->Size(), 1u);
    // The sizes were read as whole numbers but are written with a decimal point.
    EXPECT_THAT(util::JsonUtils::json2string(document), HasSubstr(R"("width":800.0,"height":600.0)"));
}

}
}
