// The projects that messages point at, fetched from the real service into their cache and played from there.

#include <gmock/gmock.h>

#include "data/net/HttpContexts.h"
#include "data/projects/community/IDEProject.h"
#include "data/projects/sync/ProjectCallbacks.h"
#include "tests/data/support/LocalService.h"
#include "tests/engine/support/EngineTest.h"
#include "util/files/Directories.h"
#include "util/files/Files.h"

namespace test {
namespace {

using namespace data;

// The seeded "Apple Catch".
constexpr std::string_view kPublished = "a61c33c9cd012db16281d453";

// Sets up both ways in which a finished download can be reported: the target shared by the whole
// app, which is just counted, and the loader's own callback, which records the folder. Messages
// are to use the second and leave the first alone.
class MessageProjectTest : public EngineTest {
protected:
    MessageProjectTest() {
        ProjectCallbacks::setProjectReceivedTarget([this](ProjectHttpContext*) { ++shared; });
        // The cast gives null for a null result and also for an object of another type, and both
        // are recorded as "null".
        loader->setCallback([this](engine::Object* result) {
            auto* context = dynamic_cast<ProjectHttpContext*>(result);
            told.push_back(context ? context->getProjectDir() : "null");
        });
    }
    // The shared target captures this and must not outlive the fixture.
    ~MessageProjectTest() override { ProjectCallbacks::setProjectReceivedTarget({}); }

    // Empties told first, so each call's result is checked by itself, while shared goes on
    // counting over all the calls of a test.
    void fetch(std::string_view id) {
        told.clear();
        loader->getInAppMessageProject(id);
        server.settle();
        frames(2);
    }

    // Members are made in this order and destroyed in reverse, so the server is there before the
    // loader and outlives it.
    LocalService server;
    const engine::Ref<IDEProject> loader = IDEProject::create();
    std::vector<std::string> told;  ///< the folder of each download, or "null"
    int shared = 0;
};

// The same path is asked for before and after: first there is no project at it, then the download
// fills it and its path is what the callback reports.
TEST_F(MessageProjectTest, AProjectArrivesInTheCacheAndOnlyTheHandleIsTold) {
    const std::string dir = IDEProject::getInAppMessageProjectPath(kPublished);
    ASSERT_FALSE(IDEProject::hasInAppMessageProject(kPublished));
    fetch(kPublished);

    EXPECT_THAT(told, testing::ElementsAre(dir));
    EXPECT_EQ(shared, 0);
    EXPECT_TRUE(IDEProject::hasInAppMessageProject(kPublished));
    EXPECT_THAT(runtime::Utils::readFile(dir + "summary.json"), testing::HasSubstr("\"Apple Catch\""));
    // The query has to ask for the summary, which is where the title checked above is read from.
    EXPECT_THAT(server.requests("/app/getproject").at(0).query, testing::HasSubstr("inc=summary"));
    // The user's own projects are not touched.
    EXPECT_TRUE(ProjectItem::getProjectIdsStatic().empty());
}

TEST_F(MessageProjectTest, AFailedOrBrokenDownloadLeavesNothingThatBlocksTheNextOne) {
    const std::string dir = IDEProject::getInAppMessageProjectPath(kPublished);
    ASSERT_TRUE(runtime::Utils::makeDirs(dir));
    // A folder that holds a sync mark and no document, as a broken download leaves it. It must not
    // count as a project that is there, or the message would try to open it.
    ASSERT_TRUE(runtime::Utils::write(dir + "syncing.txt", "RECV"));
    EXPECT_FALSE(IDEProject::hasInAppMessageProject(kPublished));

    server.fail({service::Fault::Kind::ServerError, "/app/getproject"});
    fetch(kPublished);
    EXPECT_THAT(told, testing::ElementsAre("null"));
    // The failed fetch takes the leftover folder with it, so the next attempt starts from nothing.
    EXPECT_FALSE(runtime::Utils::dirExists(dir));

    fetch("000000000000000000000000");
    EXPECT_THAT(told, testing::ElementsAre("null"));
    EXPECT_FALSE(runtime::Utils::dirExists(IDEProject::getInAppMessageProjectPath("000000000000000000000000")));

    // The same project that failed above now arrives, with no cleaning up in between by the test.
    fetch(kPublished);
    EXPECT_THAT(told, testing::ElementsAre(dir));
    EXPECT_TRUE(IDEProject::hasInAppMessageProject(kPublished));
    EXPECT_EQ(shared, 0);
}

}
}
