// Which side of a project changed, told by what the folder records, and when the service's version is this device's
// own work.

#include <gmock/gmock.h>

#include <chrono>
#include <filesystem>

#include "data/projects/sync/ServiceCopy.h"
#include "tests/data/projects/StoreTest.h"
#include "util/Time.h"

namespace test {
namespace {

using data::ServiceCopy;

class ServiceCopyTest : public StoreTest {
protected:
    // The closing slash matters, as callers append file names directly.
    static std::string folder(std::string_view name) {
        return data::ProjectItem::getUserProjectParentDir() + std::string(name) + '/';
    }
};

TEST_F(ServiceCopyTest, TheRecordOfTheLastSyncDecidesAndTheClockOnlyWithoutIt) {
    // With this skew a document written at 1000 here counts as 1100 on the service's clock.
    runtime::Utils::setClockSkew(100);
    struct Case {
        const char* name;
        FileTree files;
        int32_t listed;
        bool newer;
    };
    // The service has to be strictly later: 501 beats a "remote.txt" of 500, and 500 does not,
    // whatever "local.txt" says. A "local.txt" of 700 is compared without the skew, so 701 is
    // newer. With neither file the limit is 1000 + 100, so 1101 is newer and 1100 is not.
    const std::vector<Case> cases = {
        {"synced", {{"remote.txt", "500"}, {"local.txt", "9000"}}, 500, false},
        {"behind", {{"remote.txt", "500"}, {"local.txt", "9000"}}, 501, true},
        // Without "remote.txt": the last change here, on the service's clock, and the document's time only after it.
        {"changed", {{"local.txt", "700"}}, 701, true},
        {"changed later", {{"local.txt", "700"}}, 700, false},
        {"stamped", {}, 1101, true},
        {"stamped later", {}, 1100, false},
    };
    for (const Case& c : cases) {
        makeProject(c.name, "Robot", c.files);
        // A fixed time keeps the stamped cases independent of when the test runs. It also shows
        // that the records win: by the clock's 1100, the listed 501 and 701 would not be newer.
        std::filesystem::last_write_time(
            folder(c.name) + "index.json",
            std::filesystem::file_time_type::clock::from_sys(std::chrono::sys_seconds(std::chrono::seconds(1000))));
        EXPECT_EQ(ServiceCopy::serviceHasNewer(folder(c.name), c.listed), c.newer) << c.name;
    }
    // The skew is static state and would otherwise reach later tests.
    runtime::Utils::setClockSkew(0);
}

TEST_F(ServiceCopyTest, TheSameWorkHasTheSameDocumentsAndMedia) {
    // The media lie in two folders here, while the service's version has both in "assets/", so
    // they have to be matched by name and not by path.
    const FileTree device = {{"index.json", projectDocument("Robot")},
                             {"level/1/index.json", "{}"},
                             {"assets/cat.png", "cat"},
                             {"commit/dog.png", "dog"},
                             {"screenshot.png", "taken here"}};
    struct Case {
        const char* name;
        FileTree changes;  ///< of the service's version, which otherwise has the media in "assets/"
        bool same;
    };
    // Extra media on the service and another screenshot still count as the same work. An added or
    // altered level document does not, nor does "assets/dog.png" with other bytes than the
    // device's "commit/dog.png".
    const std::vector<Case> cases = {
        {"same", {}, true},
        {"other picture of the project", {{"screenshot.png", "taken there"}}, true},
        {"more media", {{"assets/owl.png", "owl"}}, true},
        {"other document", {{"index.json", projectDocument("Robot 2")}}, false},
        {"other level", {{"level/1/index.json", R"({"a":1})"}}, false},
        {"one more level", {{"level/2/index.json", "{}"}}, false},
        {"repainted", {{"assets/dog.png", "another dog"}}, false},
    };
    makeProjectFolder(folder("device"), device);
    for (const Case& c : cases) {
        FileTree service = {{"index.json", projectDocument("Robot")},
                            {"level/1/index.json", "{}"},
                            {"assets/cat.png", "cat"},
                            {"assets/dog.png", "dog"},
                            {"screenshot.png", "taken here"}};
        // Assignment by key replaces a file of the base version or adds a new one.
        for (const auto& [name, content] : c.changes) service[name] = content;
        const std::string dir = data::CppUtil::getUserDataDir() + "service/" + c.name + '/';
        makeProjectFolder(dir, service);
        // The service's folder comes first and the order counts: the extra owl is on that side.
        EXPECT_EQ(ServiceCopy::holdSameWork(dir, folder("device")), c.same) << c.name;
    }
}

}
}
