/*
 * Checks the upload address of a Minecraft deploy and what happens once a reply is in.
 * MinecraftDeploy::finish takes the project folder and the reply, deletes the deploy file and
 * gives a destination or nothing; connectCommand turns that destination into the command to type.
 * Since finish deletes the file, the tests write it again before each call.
 */
#include <filesystem>

#include <gmock/gmock.h>

#include "data/net/HttpPackets.h"
#include "data/net/HttpTypes.h"
#include "designer/players/MinecraftDeploy.h"
#include "platform/Settings.h"
#include "tests/engine/support/EngineTest.h"
#include "util/files/Files.h"

using editor::MinecraftDeploy;
using testing::HasSubstr;
using testing::Not;

namespace {

class MinecraftDeployTest : public test::EngineTest {
protected:
    MinecraftDeployTest() : EngineTest(test::Device::Exact) {}

    std::string projectWithDeployFile() {
        const std::string dir = folder().path("mcpe");
        std::filesystem::create_directories(dir);
        runtime::Utils::write(dir + "/" + std::string(MinecraftDeploy::kDeployFile), "{}");
        return dir;
    }
    static data::HttpResponsePacket reply(std::string body, bool success = true,
                                          data::HttpRequestType type = data::HttpRequestType::Upload) {
        data::HttpResponsePacket response;
        response.request.type = type;
        response.body = std::move(body);
        response.success = success;
        response.status = success ? 200 : 500;
        return response;
    }
};

TEST_F(MinecraftDeployTest, EncodesTheTokenAndTheProjectId) {
    // A raw & would end the token and start a second pid parameter, so "a&pid=evil" has to arrive
    // as a%26pid%3Devil.
    const std::string url = MinecraftDeploy::deployUrl("a&pid=evil", "12 34");
    EXPECT_THAT(url, HasSubstr("/app/deploymc?"));
    EXPECT_THAT(url, HasSubstr("&t=a%26pid%3Devil"));
    EXPECT_THAT(url, HasSubstr("&pid=12%2034"));
    EXPECT_THAT(url, Not(HasSubstr("pid=evil")));
}

TEST_F(MinecraftDeployTest, ReadsWhereToJoinAndAlwaysDeletesTheUpload) {
    const std::string host = platform::Settings::current().minecraftConnectHost;
    const std::string file = "/" + std::string(MinecraftDeploy::kDeployFile);
    struct Case {
        data::HttpResponsePacket response;
        std::optional<std::string> command;
    };
    // A destination needs a successful reply to an upload whose JSON has result true. If server
    // and worldname are missing, the host comes from the settings and the command ends in a bare
    // slash.
    const Case cases[] = {
        {reply(R"({"result": true, "server": "mc.example:19132", "worldname": "w1"})"), "/connect mc.example:19132/w1"},
        {reply(R"({"result": true})"), "/connect " + host + "/"},
        {reply(R"({"result": false, "server": "x"})"), std::nullopt},
        {reply("not json"), std::nullopt},
        {reply(R"({"result": true})", false), std::nullopt},
        {reply(R"({"result": true})", true, data::HttpRequestType::Post), std::nullopt},
    };
    for (const Case& each : cases) {
        const std::string dir = projectWithDeployFile();
        const auto destination = MinecraftDeploy::finish(dir, &each.response);
        EXPECT_FALSE(runtime::Utils::fileExists(dir + file)) << each.response.body;
        // An ASSERT, because *each.command below may be read only when both sides agree that there
        // is a value.
        ASSERT_EQ(destination.has_value(), each.command.has_value()) << each.response.body;
        if (destination) {
            EXPECT_EQ(MinecraftDeploy::connectCommand(*destination), *each.command);
        }
    }
    // With no reply at all there is no destination, yet the file still has to go.
    const std::string dir = projectWithDeployFile();
    EXPECT_FALSE(MinecraftDeploy::finish(dir, nullptr));
    EXPECT_FALSE(runtime::Utils::fileExists(dir + file));
}

}
