// Every sample project, every template and every case of the project fuzzer, run with compiled sockets and on the
// reference walk: both must leave the same variables, lists, actors and pen, the same picture of the stage and the
// same sounds.

#include <zip.h>

#include <filesystem>

#include "engine/core/FileUtils.h"
#include "engine/core/Random.h"
#include "runtime/format/Serialize.h"
#include "tests/runtime/support/RecordingOutput.h"
#include "tests/runtime/support/ReferenceWalk.h"
#include "tests/runtime/support/StageTest.h"
#include "util/JsonUtils.h"
#include "util/files/Archives.h"

namespace runtime {
namespace {

/// Long enough for the samples' scripts to have done most of what they do on their own.
constexpr double kSeconds = 6;

/// The build, beside the test program's folder.
std::filesystem::path build() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
}

/// The app's own archive of the projects that a new one starts from: each of its folders "templates/NAME/" is one,
/// which a project here names as this path followed by that folder.
std::filesystem::path templatesArchive() {
    return build() / "assets/templates.zip";
}

struct Outcome {
    std::string document;  ///< The project as saving writes it: actors, their places and looks, variables, lists.
    std::string stage;     ///< The pixels of the window.
    std::vector<std::string> sounds;
};

class SameAsWalkedTest : public test::StageTest, public testing::WithParamInterface<std::string> {
protected:
    SameAsWalkedTest() : StageTest(test::Device::Exact, {400, 300}) {}

    Outcome play(const std::filesystem::path& project) {
        const test::RecordingOutput sounds;
        if (stage().getParent()) stage().removeFromParent();
        forgetProject();
        const std::string folder = runtime().getProjectPath();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        const std::string archive = templatesArchive().string() + "/";
        if (project.string().starts_with(archive)) {
            EXPECT_TRUE(util::installArchive(templatesArchive().string(), folder,
                                             {.folder = project.string().substr(archive.size()) + "/"}));
        } else if (std::filesystem::is_directory(project)) {
            std::filesystem::copy(project, folder, std::filesystem::copy_options::recursive);
        } else {
            std::filesystem::copy_file(project, folder + "index.json");
        }
        engine::Random::fixSeed(1);
        EXPECT_TRUE(Serialize::deserializeFile(folder + "index.json", {})) << project;
        stage().setViewportSize(winSize());
        showStage();
        runtime().startScripts();
        seconds(kSeconds);

        Outcome outcome;
        util::JsonDocument document;
        Serialize::serialize(document, {});
        outcome.document = util::JsonUtils::json2string(document);
        const engine::Ref<engine::Image> picture = capture();
        outcome.stage.assign(picture->getPixels().begin(), picture->getPixels().end());
        for (const auto& played : sounds.played()) outcome.sounds.push_back(played.bytes);
        runtime().stopScripts();
        return outcome;
    }
};

TEST_P(SameAsWalkedTest, GivesWhatTheWalkGives) {
    const std::filesystem::path project = GetParam();
    const Outcome compiled = play(project);
    Outcome walked;
    {
        const test::WalkingScope walking;
        walked = play(project);
    }
    EXPECT_EQ(compiled.document, walked.document);
    EXPECT_TRUE(compiled.stage == walked.stage) << "the stage differs";
    EXPECT_EQ(compiled.sounds, walked.sounds);
    EXPECT_FALSE(compiled.document.empty());
}

/// The samples and the templates of the workshop as the build made them, the templates of the app's own archive,
/// and the fuzzer's cases in the checkout, which is where CTest runs the tests.
std::vector<std::filesystem::path> folders() {
    return {build() / "assets/samples", build() / "service-content/projects/offers", templatesArchive() / "templates",
            "tests/fuzz/project/cases"};
}

std::vector<std::string> projects() {
    std::vector<std::string> found;
    // Those of the app's archive in English: the other languages' copies differ only in their names.
    if (zip* archive = zip_open(templatesArchive().c_str(), ZIP_RDONLY, nullptr)) {
        for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
            const std::string_view name = zip_get_name(archive, static_cast<zip_uint64_t>(i), 0);
            const std::string_view inFolder = name.substr(std::min(name.size(), sizeof("templates/") - 1));
            if (name.starts_with("templates/") && std::ranges::count(inFolder, '/') == 1 &&
                inFolder.ends_with("/index.json")) {
                found.push_back(templatesArchive() / "templates" / inFolder.substr(0, inFolder.find('/')));
            }
        }
        zip_discard(archive);
    }
    for (const std::filesystem::path& folder : folders()) {
        if (!std::filesystem::is_directory(folder)) continue;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            // A template is a folder, beside the document of its offer.
            if (entry.is_directory() || folder.filename() == "cases") found.push_back(entry.path());
        }
    }
    std::ranges::sort(found);
    return found;
}

TEST(SameAsWalkedProjectsTest, AreTheSamplesTheTemplatesAndTheFuzzersCases) {
    for (const std::filesystem::path& folder : folders()) {
        EXPECT_TRUE(std::filesystem::is_directory(folder) || folder.parent_path() == templatesArchive()) << folder;
        EXPECT_GE(std::ranges::count_if(projects(),
                                        [&](const std::string& project) {
                                            return std::filesystem::path(project).parent_path() == folder;
                                        }),
                  3)
            << folder;
    }
}

INSTANTIATE_TEST_SUITE_P(, SameAsWalkedTest, testing::ValuesIn(projects()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             const std::filesystem::path project(info.param);
                             std::string name = project.stem().string();
                             if (project.parent_path().parent_path() == templatesArchive()) name = "template_" + name;
                             std::ranges::replace_if(
                                 name, [](char c) { return !std::isalnum(c); }, '_');
                             return name;
                         });

}
}
