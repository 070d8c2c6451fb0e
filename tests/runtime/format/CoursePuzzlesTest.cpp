#include <algorithm>
#include <set>
#include <tuple>

#include "engine/core/AutoreleasePool.h"
#include "runtime/format/Serialize.h"
#include "runtime/stage/Stage.h"
#include "tests/engine/support/TempFolder.h"
#include "tests/runtime/support/RuntimeTest.h"
#include "util/JsonUtils.h"
#include "util/files/Archives.h"
#include "util/files/Files.h"

namespace runtime {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;
using util::JsonUtils;

/// Plays the built courses' puzzles as the puzzle player does: the learner's code goes under the locked hat of the
/// hero, the player asks for the setup and then for the check, and the project answers with success or failure.
std::filesystem::path content() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "service-content" / "courses";
}

/// A solution's key is "chapter/index", or "language/chapter/index" for a language's copy in its own words.
std::string languageOf(std::string_view key) {
    return std::ranges::count(key, '/') == 2 ? std::string(key.substr(0, key.find('/') + 1)) : std::string();
}

class CoursePuzzles : public test::RuntimeOnEngineTest {
protected:
    /// What the puzzle's own scripts broadcast when the learner's code is `code`: one script, or a list of them.
    std::vector<std::string> play(const std::string& projectDir, const util::JsonValue& code) {
        // What the loading made goes with the play, as it goes with the frame in the app.
        const engine::AutoreleasePool pool;
        util::JsonDocument document;
        EXPECT_TRUE(JsonUtils::read(document, projectDir + "index.json"));
        for (util::JsonValue& actor : document["project"]["sprites"].GetArray()) {
            if (JsonUtils::getString(actor, "label") != "Hero") continue;
            std::vector<const util::JsonValue*> scripts;
            if (code.IsArray()) {
                for (const util::JsonValue& each : code.GetArray()) scripts.push_back(&each);
            } else {
                scripts.push_back(&code);
            }
            int y = 9000;
            for (const util::JsonValue* each : scripts) {
                util::JsonValue script = JsonUtils::copy(*each, document.GetAllocator());
                JsonUtils::set(script, "x", 20, document.GetAllocator());
                JsonUtils::set(script, "y", y, document.GetAllocator());
                y += 2000;
                actor["scripts"].PushBack(script, document.GetAllocator());
            }
        }
        const std::string played = projectDir + "played.json";
        EXPECT_TRUE(JsonUtils::write(document, played));
        runtime().init(projectDir);
        EXPECT_TRUE(Serialize::deserializeFile(played, {}));
        // The stage of a course project, shown whole, as the puzzle player shows it.
        Stage& stage = *runtime().getStage();
        stage.setCanvasSize({1024, 768});
        stage.setInitialCanvasSize({1024, 768});
        if (!stage.getParent()) scene()->addChild(&stage);
        takeEvents();
        run("broadcast vexlor.setup");
        run("broadcast vexlor.validate");
        // Until the project judges, as long as a walk over the whole stage takes.
        std::vector<std::string> events;
        for (int second = 0; second < 20; ++second) {
            runFrames(60);
            for (std::string& event : takeEvents()) events.push_back(std::move(event));
            const auto judged = [](const std::string& event) {
                return event.find("vexlor.success") != std::string::npos ||
                       event.find("vexlor.fail") != std::string::npos;
            };
            if (std::ranges::any_of(events, judged)) break;
        }
        runFrames(30);
        for (std::string& event : takeEvents()) events.push_back(std::move(event));
        // The player shows one project's stage at a time.
        stage.removeFromParent();
        return events;
    }
};

/// The puzzles of one course in one language: its English ones, or a language's copies in their own words.
struct CourseInLanguage {
    std::string guid;
    std::string language;  // "" or "de/"

    friend void PrintTo(const CourseInLanguage& one, std::ostream* out) { *out << one.language << one.guid; }
};

/// Each course's languages, from the tables of solutions that the build keeps beside the courses. One case each, so
/// that no test plays hundreds of puzzles at once: on a busy machine each still has its own time.
std::vector<CourseInLanguage> coursesInLanguages() {
    std::vector<CourseInLanguage> found;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(content() / "solutions", error)) {
        util::JsonDocument table;
        if (!JsonUtils::read(table, entry.path().string())) continue;
        std::set<std::string> languages;
        for (const auto& member : table.GetObject()) languages.insert(languageOf(JsonUtils::view(member.name)));
        for (const std::string& language : languages) found.push_back({entry.path().stem().string(), language});
    }
    std::ranges::sort(found, {}, [](const CourseInLanguage& one) { return std::tie(one.guid, one.language); });
    return found;
}

class CoursePuzzlesOfALanguage : public CoursePuzzles, public testing::WithParamInterface<CourseInLanguage> {};

TEST_P(CoursePuzzlesOfALanguage, EverySolutionPassesAndNoStarterDoes) {
    const auto& [guid, language] = GetParam();
    const std::string unpacked = folder().path("courses/");
    ASSERT_TRUE(util::installArchive((content() / (guid + ".zip")).string(), unpacked + guid, {.folder = guid + "/"}));
    util::JsonDocument table;
    ASSERT_TRUE(JsonUtils::read(table, (content() / "solutions" / (guid + ".json")).string()));
    int puzzles = 0;
    for (const auto& member : table.GetObject()) {
        std::string key(JsonUtils::view(member.name));
        if (languageOf(key) != language) continue;
        key.erase(0, language.size());
        const std::string chapter = key.substr(0, key.find('/'));
        util::JsonDocument chapterDocument;
        ASSERT_TRUE(JsonUtils::read(chapterDocument, unpacked + guid + "/" + language + chapter + "/chapter.json"));
        const std::string index = key.substr(key.find('/') + 1);
        std::string project;
        for (const util::JsonValue& module : chapterDocument["modules"].GetArray())
            if (JsonUtils::getString(module, "id") == index) project = JsonUtils::getString(module, "projectid");
        const std::string projectDir = unpacked + guid + "/" + language + "projects/" + project + "/";

        const std::vector<std::string> solved = play(projectDir, member.value["solution"]);
        EXPECT_THAT(solved, Contains(HasSubstr("vexlor.success"))) << language << key;
        EXPECT_THAT(solved, Not(Contains(HasSubstr("vexlor.fail")))) << language << key;
        const std::vector<std::string> started = play(projectDir, member.value["starter"]);
        EXPECT_THAT(started, Contains(HasSubstr("vexlor.fail"))) << language << key;
        EXPECT_THAT(started, Not(Contains(HasSubstr("vexlor.success")))) << language << key;
        ++puzzles;
    }
    EXPECT_GT(puzzles, 0);
}

TEST(CoursePuzzlesOfTheBuild, AreThereToPlayInEnglishAndInTheLanguagesCopies) {
    const std::vector<CourseInLanguage> found = coursesInLanguages();
    EXPECT_GE(std::ranges::count(found, "", &CourseInLanguage::language), 9);
    EXPECT_THAT(found, Contains(testing::Field(&CourseInLanguage::language, "de/")));
}

INSTANTIATE_TEST_SUITE_P(, CoursePuzzlesOfALanguage, testing::ValuesIn(coursesInLanguages()),
                         [](const testing::TestParamInfo<CourseInLanguage>& info) {
                             std::string name = info.param.guid + "_" + info.param.language;
                             std::ranges::replace_if(
                                 name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
                             while (name.ends_with('_')) name.pop_back();
                             return name;
                         });

}
}
