#include "runtime/format/Serialize.h"
#include "tests/engine/support/TempFolder.h"
#include "tests/runtime/support/StageTest.h"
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
class CoursePuzzles : public test::StageTest {
protected:
    CoursePuzzles() { showOnWhite(); }
    static std::filesystem::path content() {
        return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "service-content" /
               "courses";
    }

    /// What the puzzle's own scripts broadcast when the learner's script is `code`.
    std::vector<std::string> play(const std::string& projectDir, const util::JsonValue& code) {
        util::JsonDocument document;
        EXPECT_TRUE(JsonUtils::read(document, projectDir + "index.json"));
        for (util::JsonValue& actor : document["project"]["sprites"].GetArray()) {
            if (JsonUtils::getString(actor, "label") != "Hero") continue;
            util::JsonValue script = JsonUtils::copy(code, document.GetAllocator());
            JsonUtils::set(script, "x", 20, document.GetAllocator());
            JsonUtils::set(script, "y", 9000, document.GetAllocator());
            actor["scripts"].PushBack(script, document.GetAllocator());
        }
        const std::string played = projectDir + "played.json";
        EXPECT_TRUE(JsonUtils::write(document, played));
        runtime().init(projectDir);
        EXPECT_TRUE(Serialize::deserializeFile(played, {}));
        takeEvents();
        run("broadcast vexlor.setup");
        run("broadcast vexlor.validate");
        runFrames(60 * 4);
        return takeEvents();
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
            const std::string key(JsonUtils::view(member.name));
            const std::string chapter = key.substr(0, key.find('/'));
            util::JsonDocument chapterDocument;
            ASSERT_TRUE(JsonUtils::read(chapterDocument, unpacked + guid + "/" + chapter + "/chapter.json"));
            const std::string index = key.substr(key.find('/') + 1);
            std::string project;
            for (const util::JsonValue& module : chapterDocument["modules"].GetArray())
                if (JsonUtils::getString(module, "id") == index) project = JsonUtils::getString(module, "projectid");
            const std::string projectDir = unpacked + guid + "/projects/" + project + "/";

            const std::vector<std::string> solved = play(projectDir, member.value["solution"]);
            EXPECT_THAT(solved, Contains(HasSubstr("vexlor.success"))) << key;
            EXPECT_THAT(solved, Not(Contains(HasSubstr("vexlor.fail")))) << key;
            const std::vector<std::string> started = play(projectDir, member.value["starter"]);
            EXPECT_THAT(started, Contains(HasSubstr("vexlor.fail"))) << key;
            EXPECT_THAT(started, Not(Contains(HasSubstr("vexlor.success")))) << key;
            ++puzzles;
        }
    }
    EXPECT_GE(puzzles, 9);
}

}
}
