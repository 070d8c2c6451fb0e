#pragma once

// Sending a Minecraft project to the service, which builds a world from it to be joined from Minecraft.

#include <optional>
#include <string>
#include <string_view>

#include "data/net/HttpPackets.h"

namespace editor {

class MinecraftDeploy {
public:
    /// The project as it is now, written in its folder for the upload and deleted when the reply arrives.
    static constexpr std::string_view kDeployFile = "deploy.$$$";
    static constexpr std::string_view kFailureText = "Oops, we could not deploy your mod.";

    /// Where a deployed mod is joined.
    struct Destination {
        std::string server;
        std::string worldName;
    };

    /// The upload's address. The token and the project id are encoded, so that neither can add to the query.
    static std::string deployUrl(std::string_view token, std::string_view projectId);
    /// Writes the project and queues its upload. False when the project could not be written.
    static bool send(const std::string& projectDir, data::HttpCompletion completion);
    /// Deletes the written project, and reads where to join the world: nothing unless the upload went through and
    /// the service answered "result" true.
    static std::optional<Destination> finish(const std::string& projectDir, const data::HttpResponsePacket* response);
    /// What the user types in Minecraft's chat.
    static std::string connectCommand(const Destination& destination);
};

}
