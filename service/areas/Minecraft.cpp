// Minecraft mods: the app uploads a project, and hears which world on which server to join from Minecraft.

#include <cctype>

#include "service/areas/Owner.h"

namespace service {
namespace {

constexpr const char* kServer = "localhost:19132";

/// The world is named after the project, in the letters and digits that any server accepts.
std::string worldNameFor(std::string_view projectId) {
    std::string name = "vexlor-";
    for (char c : projectId) {
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    }
    return name;
}

Reply deployMod(const Request& request, Store& store) {
    ownerOf(request, store);  // an unknown installation is refused
    const std::string projectId = request.required("pid");
    const Upload& upload = request.upload();
    if (upload.size == 0) throw ApiError(Status::BadRequest, "The mod is empty.");
    return Reply::ok({{"server", kServer}, {"worldname", worldNameFor(projectId)}});
}

}

Area minecraftArea() {
    return {
        .name = "minecraft",
        .routes = {{Method::Post, "/app/deploymc", deployMod}},
    };
}

}
