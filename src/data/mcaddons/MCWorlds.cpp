/*
 * Moves Minecraft content over the network in two independent ways: one manager downloads a world
 * to a fixed name in the temporary folder, the other uploads a project's index.json and gets back
 * the name of a world. Each starts a request and finishes in a reply method, which hands the
 * listener one string that is empty on failure. The listener is tested for null when the reply
 * arrives, so it may be cleared while a request runs.
 */
#include "data/mcaddons/MCWorlds.h"

#include "data/net/HttpContexts.h"
#include "data/net/HttpRequest.h"
#include "data/net/JsonReply.h"
#include "data/net/ServiceCall.h"
#include "data/projects/ProjectItem.h"
#include "engine/core/Log.h"
#include "platform/CppUtil.h"
#include "util/files/Directories.h"
#include "util/files/Files.h"

namespace data {

namespace {

constexpr HttpTimeouts kWorldTimeouts{10, 300};
constexpr HttpTimeouts kDeployTimeouts{10, 60};
constexpr std::string_view kModFile = "index.json";

}

// Worlds.

void MyMCWorldManager::fetchMCWorld(const std::string& url) {
    ServiceCall::downloadUrl(url)
        .context(AddonHttpContext::create())
        .timeouts(kWorldTimeouts)
        .send(owningCall(this, &MyMCWorldManager::_worldDownloadReceived));
}

void MyMCWorldManager::_worldDownloadReceived(const HttpResponsePacket& response) {
    // Stays empty unless the file has reached its final place, so a failed request, an empty file
    // name and a failed rename all look the same to the listener.
    std::string path;
    const HttpRequestType type = response.request.type;
    if (type == HttpRequestType::Download || type == HttpRequestType::DownloadWithProgress) {
        if (!response.context<AddonHttpContext>()) engine::log("Assertion failed in _worldDownloadReceived");
        if (response.success && !response.file().empty()) {
            // Stored under the client's own name for the URL, which leaves out any query.
            const std::string target = CppUtil::getTempDir() + std::string(kWorldFile);
            if (runtime::Utils::renameFile(response.file(), target)) {
                path = target;
            } else {
                engine::log("The world could not be put at {}", target);
            }
        }
    }
    // Outside the checks above, so the listener is also told when the download failed.
    if (m_pDownloadListener) m_pDownloadListener->onMCWorldDownloaded(path);
}

void MyMCWorldManager::cancelAllPendingRequests(bool reset) {
    HttpRequest::sharedHttpRequest()->cancelPendingRequests(false);
    if (reset) clearPendingRequests();
}

std::string MyMCWorldManager::getDataDir() {
    const std::string dir = CppUtil::getUserDataDir() + "mcworlds/";
    runtime::Utils::ensureDir(dir, true);
    return dir;
}

void MyMCWorldManager::logout() {
    runtime::Utils::removeDir(getDataDir(), false);
}

void MyMCWorldManager::deleteWorldOnDevice(const std::string& dir) {
    // An empty path is ignored, so a caller without a world folder may call this too.
    if (!dir.empty()) runtime::Utils::removeDir(dir);
}

int MyMCWorldManager::_writeData(const std::string& path, std::string_view text) {
    return runtime::Utils::write(path, text) ? 1 : 0;
}

// Mods.

void MCModManager::deployMod(ProjectItem* project) {
    if (!project) return;
    const engine::Ref<SendProjectHttpContext> context = SendProjectHttpContext::create();
    context->setProjectId(project->getId());
    context->setProjectDir(project->getDirWithOrWithoutSlash());
    Query query = Query::client();
    query.addId("pid", project->getId());
    const HttpQueueResult queued = ServiceCall::upload("/app/deploymc", context, {std::string(kModFile)}, query)
                                       .timeouts(kDeployTimeouts)
                                       .send(owningCall(this, &MCModManager::_mcProjectSent));
    // When the request is not queued, the failure is reported from here, before deployMod returns;
    // a listener must be ready for that.
    if (queued != HttpQueueResult::Queued && m_pListener) m_pListener->onMCModDeployed({});
}

void MCModManager::_mcProjectSent(const HttpResponsePacket& response) {
    std::string worldName;
    if (response.request.type == HttpRequestType::Upload && response.success) {
        // A reply that tests false leaves the name empty, which the listener takes as not
        // deployed.
        if (const JsonReply reply(response); reply) worldName = reply.text("worldname");
    }
    if (m_pListener) m_pListener->onMCModDeployed(worldName);
}

}
