// Installs a stranger's zip archive the way each reader of downloads does: the media library, content packages, the
// rigs' and the media library's assets, a course, an add-on's screenshots, a project from the service, and a plain
// unzip. Nothing may crash or hang; a refused archive leaves its target as it was, a kept file stays, and nothing is
// written outside the target.

#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/FileUtils.h"
#include "tests/engine/support/TempFolder.h"
#include "tests/fuzz/support/Fuzzing.h"
#include "util/JsonUtils.h"
#include "util/Utils.h"
#include "util/files/Archives.h"

namespace {

namespace Utils = runtime::Utils;
using Mode = util::Installation::Mode;

constexpr std::string_view kCourse = "58c969a1af9231de428b4570";
constexpr std::string_view kAddon = "5d1b7e2af9231de428b45701";

/// One reader: its target below the disk, and how it installs there.
struct Reader {
    std::string target;
    util::Installation installation;
};

bool holdsObject(const std::string& file) {
    util::JsonDocument document;
    return util::JsonUtils::read(document, file) && document.IsObject();
}

std::vector<Reader> readers() {
    return {
        {"medialib/", {.folder = "medialib/"}},
        {"installed/", {.mode = Mode::Merge}},
        {"skelassets/", {.mode = Mode::Merge, .last = "manifest.json"}},
        {"courses/" + std::string(kCourse) + "/",
         {.folder = std::string(kCourse) + "/",
          .verify = [](const std::string& staged) { return holdsObject(staged + "course.json"); },
          .keep = {"course_progress.json"}}},
        {"addons/" + std::string(kAddon) + "/", {.mode = Mode::Merge, .folder = std::string(kAddon) + "/"}},
        {"projects/p1/", {.folder = "p1/", .keep = {"state.json", "screenshot.png"}}},
    };
}

/// What lies in each target before every input.
const std::map<std::string, std::string>& before() {
    static const std::map<std::string, std::string> files = {
        {"medialib/animals/cat.png", "old"},
        {"installed/pkg/a.txt", "old"},
        {"skelassets/manifest.json", R"({"usn":1})"},
        {"courses/" + std::string(kCourse) + "/course.json", "{}"},
        {"courses/" + std::string(kCourse) + "/course_progress.json", "mine"},
        {"addons/" + std::string(kAddon) + "/shot.png", "old"},
        {"projects/p1/state.json", "mine"},
        {"projects/p1/project.json", "{}"},
    };
    return files;
}

std::map<std::string, std::string> contentsBelow(const std::string& root) {
    std::map<std::string, std::string> contents;
    for (const std::string& file : fuzz::filesBelow(root)) contents[file.substr(root.size())] = Utils::readFile(file);
    return contents;
}

struct Disk {
    test::TempFolder downloads;
    test::TempFolder disk;
};

Disk& setUp() {
    static Disk folders;
    engine::FileUtils::sharedInstance()->setWritablePath(folders.downloads.path());
    return folders;
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Disk& folders = setUp();
    const engine::AutoreleasePool pool;
    const std::string archive = folders.downloads.write("download.zip", {reinterpret_cast<const char*>(data), size});
    const std::string root = folders.disk.path();
    static const std::string staging = "/.unfinished-" + std::to_string(getpid()) + "-";

    for (const Reader& reader : readers()) {
        Utils::removeDir(root, false);
        for (const auto& [name, bytes] : before()) folders.disk.write(name, bytes);
        const std::string target = root + reader.target;
        const std::map<std::string, std::string> had = contentsBelow(target);
        const std::set<std::string> files = fuzz::filesBelow(root);

        const bool installed = util::installArchive(archive, target, reader.installation);

        fuzz::requireNothingWrittenOutside(root, files, {target});
        fuzz::require(installed || contentsBelow(target) == had, "a refused archive changed " + reader.target);
        for (const std::string& kept : reader.installation.keep) {
            const auto was = had.find(kept);
            if (was != had.end()) fuzz::require(Utils::readFile(target + kept) == was->second, "lost " + kept);
        }
        for (const std::string& left : fuzz::filesBelow(root))
            fuzz::require(left.find(staging) == std::string::npos, "left its staging folder: " + left);
    }

    // A download unpacked on the worker thread goes into a fresh folder of its own.
    Utils::removeDir(root, false);
    const std::string unpacked = root + "requests/7/";
    Utils::unzip(unpacked, archive);
    fuzz::requireNothingWrittenOutside(root, {}, {unpacked});
    return 0;
}
