/*
 * Checks that a project's folder goes only when the service agrees to the removal, and that
 * refusals, failures and cancelled requests leave the device in order. The fixture's listener
 * turns each outcome into a string, so one vector shows how many came and in what order. The last
 * test needs no service: it covers a callback that is put off to a later frame.
 */
#include <gmock/gmock.h>

#include "data/net/DataRequestQueue.h"
#include "data/net/HttpContexts.h"
#include "data/net/HttpRequest.h"
#include "data/projects/ProjectWithCallback.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/data/support/LocalService.h"
#include "tests/data/support/ProjectFolders.h"
#include "tests/engine/support/EngineTest.h"

namespace test {
namespace {

using namespace data;
using testing::ElementsAre;

constexpr const char* kEndpoint = "/app/rmproject";

class ProjectRemovalTest : public EngineTest {
protected:
    ProjectRemovalTest() {
        ProjectItem::setProjectRemovedTarget([this](const ProjectHttpContext* removed) {
            told.push_back(removed ? removed->getProjectId() : "failed");
        });
    }
    ~ProjectRemovalTest() override { ProjectItem::setProjectRemovedTarget({}); }

    void remove(std::string id) {
        ProjectItem::create({std::move(id), ""})->removeProject();
        server.settle();
        frames(2);
        EXPECT_FALSE(ProjectItem::hasPendingRequests());
    }

    // The handler reads the reply when a request arrives, so a test can change the text between
    // two removals.
    service::Route scriptedEndpoint() {
        return {service::Method::Post, kEndpoint,
                [this](const auto&, auto&) { return service::Reply::bytes(reply, "application/json"); }};
    }

    // Declared before the server, whose route reads it through this fixture: members are destroyed
    // in reverse order, so the text outlives the server.
    std::string reply = R"({"result":true})";
    LocalService server{{.overrides = {scriptedEndpoint()}}};
    std::vector<std::string> told;
};

TEST_F(ProjectRemovalTest, TheFolderGoesWhenTheServiceAgrees) {
    makeProject("a&b");
    makeProject("kept");
    remove("a&b");
    EXPECT_THAT(told, ElementsAre("a&b"));
    EXPECT_THAT(ProjectItem::getProjectIdsStatic(), ElementsAre("kept"));
    const service::Request request = server.requests(kEndpoint).at(0);
    // The & of the id must go out as %26; left bare, it would end the pid value after "a".
    EXPECT_THAT(request.query, testing::EndsWith("&pid=a%26b"));
    EXPECT_EQ(request.body, '?' + request.query);
}

TEST_F(ProjectRemovalTest, ARefusalAFailureOrAHostileIdDeletesNothing) {
    makeProject("a");
    reply = R"({"result":false})";
    remove("a");
    server.fail({.path = kEndpoint});
    remove("a");
    for (const char* id : {"", "..", "a/"}) remove(id);
    // One refusal, one failed request and three unusable ids make five. Only the first two reach
    // the service, since the ids are turned down before a request is made.
    EXPECT_EQ(told, std::vector<std::string>(5, "failed"));
    EXPECT_EQ(server.requests(kEndpoint).size(), 2u);
    EXPECT_THAT(ProjectItem::getProjectIdsStatic(), ElementsAre("a"));
}

TEST_F(ProjectRemovalTest, ACancelOnTheClientLeavesNothingPending) {
    makeProject("a")->removeProject();
    ProjectItem::queue(ProjectQueue::Uploads).addRequestIfUnique(DataRequest::create("url", 0, nullptr));
    EXPECT_TRUE(ProjectItem::isAppSyncInProgress());
    HttpRequest::sharedHttpRequest()->cancelPendingRequests(false);
    EXPECT_EQ(ProjectItem::queue(ProjectQueue::Uploads).count(), 0u);
    // A decrement that comes after the cancel must leave the count at 0, not take it to -1.
    ProjectItem::decPendingRequests();
    EXPECT_EQ(ProjectItem::numPendingRequests(), 0);
}

using ProjectWithCallbackTest = EngineTest;

TEST_F(ProjectWithCallbackTest, TellsItsCallbackOnALaterFrameOfTheSameScene) {
    const engine::Ref handle = ProjectWithCallback::create();
    EXPECT_FALSE(handle->scheduleCallbackOnUIThread(handle));

    std::vector<engine::Object*> results;
    handle->setCallback([&](engine::Object* result) { results.push_back(result); });
    EXPECT_TRUE(handle->scheduleCallbackOnUIThread(handle));
    // A null result is delivered too, after the first one, and neither arrives before a frame has
    // run.
    handle->scheduleCallbackOnUIThread(nullptr);
    EXPECT_TRUE(results.empty());
    frames(2);
    EXPECT_THAT(results, ElementsAre(handle.get(), nullptr));

    engine::Director::sharedInstance()->dropScenes();
    handle->scheduleCallbackOnUIThread(handle);
    frames(2);
    // With its scene gone the third callback is dropped, so the two earlier results are still the
    // whole list.
    EXPECT_EQ(results.size(), 2u);
}

}
}
