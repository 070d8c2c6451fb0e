#include <algorithm>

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
class CoursePuzzles : public test::RuntimeOnEngineTest {
protected:
    static std::filesystem::path content() {
        return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "service-content" /
               "courses";
    }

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

TEST_F(CoursePuzzles, EverySolutionPassesAndNoStarterDoes) {
    int puzzles = 0;
    for (const auto& entry : std::filesystem::directory_iterator(content() / "solutions")) {
        const std::string guid = entry.path().stem();
        const std::string unpacked = folder().path("courses/");
        ASSERT_TRUE(
            util::installArchive((content() / (guid + ".zip")).string(), unpacked + guid, {.folder = guid + "/"}));
        util::JsonDocument table;
        ASSERT_TRUE(JsonUtils::read(table, entry.path().string()));
        for (const auto& member : table.GetObject()) {
            // "chapter/index", or "language/chapter/index" for a language's copy in its own words.
            std::string key(JsonUtils::view(member.name));
            std::string language;
            if (std::ranges::count(key, '/') == 2) {
                language = key.substr(0, key.find('/') + 1);
                key.erase(0, language.size());
            }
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
    }
    EXPECT_GE(puzzles, 9 * 2);  // and the German copies
}

}
}
