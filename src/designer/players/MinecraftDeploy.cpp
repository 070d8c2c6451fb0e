/*
 * Writes the current project to a file in its folder, uploads that file with the user's token and
 * the project id in the address, and turns the reply into a chat command. The work falls in two
 * steps: send queues the upload, and finish is called once the reply is there. finish must get the
 * same folder as send, because it rebuilds the file's path from it. Nothing is remembered in
 * between except the file on disk.
 */
#include "designer/players/MinecraftDeploy.h"

#include <rapidjson/document.h>
#include <filesystem>

#include "data/net/HttpContexts.h"
#include "data/net/HttpHelper.h"
#include "data/net/HttpRequest.h"
#include "data/net/Query.h"
#include "data/net/ServerUtils.h"
#include "data/projects/ProjectItem.h"
#include "data/storage/Prefs.h"
#include "platform/CppUtil.h"
#include "platform/Settings.h"
#include "runtime/format/Serialize.h"
#include "runtime/format/SerializeContext.h"

namespace editor {

namespace {

constexpr data::HttpTimeouts kDeployTimeouts{10, 60};

// A member that is absent and one that is not a string both give the fallback, so "server": 5 is
// treated like no server at all. The value must be a JSON object, as FindMember requires one.
std::string textOf(const rapidjson::Value& object, const char* name, std::string_view fallback) {
    const auto member = object.FindMember(name);
    if (member == object.MemberEnd() || !member->value.IsString()) return std::string(fallback);
    return member->value.GetString();
}

}

std::string MinecraftDeploy::deployUrl(std::string_view token, std::string_view projectId) {
    data::Query query = data::Query::client();
    query.add("t", token).add("pid", projectId);
    return ServerUtils::getVexlorPath("/app/deploymc", query);
}

bool MinecraftDeploy::send(const std::string& projectDir, data::HttpCompletion completion) {
    const std::string file = projectDir + "/" + std::string(kDeployFile);
    // On this early return the completion is dropped uncalled, so the caller has to report the
    // failure itself.
    if (!runtime::Serialize::serialize(file, runtime::SerializeContext{})) return false;

    const std::string token = data::Prefs::prefs()->getValue("user.token");
    const std::string projectId = data::ProjectItem::getProjectIdFromPath(projectDir);
    data::HttpRequest* client = data::HttpRequest::sharedHttpRequest();
    // A setting of the client, which stays for the requests that follow.
    client->setTimeouts(kDeployTimeouts);

    auto* context = data::SendProjectHttpContext::create();
    context->setProjectId(projectId);
    context->setProjectDir(projectDir);
    data::HttpOptions options;
    options.context = context;
    options.priority = 0;
    client->addUploadTask(deployUrl(token, projectId), {std::string(kDeployFile)}, std::move(completion),
                          std::move(options));
    return true;
}

std::optional<MinecraftDeploy::Destination> MinecraftDeploy::finish(const std::string& projectDir,
                                                                    const data::HttpResponsePacket* response) {
    // Removal comes before the reply is judged, so that a failed upload also leaves no file
    // behind. With the error code, a file that is already gone does not throw.
    std::error_code ignored;
    std::filesystem::remove(projectDir + "/" + std::string(kDeployFile), ignored);
    if (!response || response->request.type != data::HttpRequestType::Upload || !response->success) return {};
    rapidjson::Document reply;
    if (!data::HttpHelper::checkHttpJsonResponse(response, nullptr, reply)) return {};
    // A reply of {"result": true, "worldname": "w1"} takes its host from the settings, and
    // connectCommand then gives "/connect <host>/w1".
    return Destination{textOf(reply, "server", platform::Settings::current().minecraftConnectHost),
                       textOf(reply, "worldname", "")};
}

std::string MinecraftDeploy::connectCommand(const Destination& destination) {
    return "/connect " + destination.server + "/" + destination.worldName;
}

}
