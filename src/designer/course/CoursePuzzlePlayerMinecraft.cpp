// The Minecraft parts of the puzzle player: the learner's program deployed as a mod on the service's Minecraft
// server, and the world that a puzzle names installed into Minecraft.

#include <rapidjson/document.h>

#include <atomic>
#include <filesystem>

#include "data/AppFeatureFlags.h"
#include "data/mcaddons/MinecraftFileManager.h"
#include "data/net/HttpContexts.h"
#include "data/net/HttpHelper.h"
#include "data/net/HttpRequest.h"
#include "data/net/ServerUtils.h"
#include "data/storage/Prefs.h"
#include "designer/course/CourseNavigation.h"
#include "designer/course/CoursePuzzlePlayer.h"
#include "designer/players/MinecraftDeploy.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "platform/CppUtil.h"
#include "platform/Settings.h"
#include "runtime/format/Serialize.h"
#include "runtime/format/SerializeContext.h"
#include "runtime/scheduler/Runtime.h"
#include "util/Time.h"
#include "util/files/Directories.h"
#include "util/files/Files.h"
#include "widgets/dialogs/InfoDialog.h"
#include "widgets/layout/Layout.h"

namespace editor {

namespace {

// A complete project document with no sprites and no background scripts. Clear mode writes it in
// place of the learner's project, so the runtime is not serialized at all in that mode.
constexpr std::string_view kClearProject =
    R"({"project":{"projectName":"clear","background":{"width":1364,"height":768,"scripts":[]},"sprites":[]}})";
constexpr data::HttpTimeouts kDeployTimeouts{10, 60};
constexpr int kDialogDepth = 200;

/// A folder of its own for each deploy, so that one that overlaps another neither overwrites nor deletes its file.
std::string newDeployFolder() {
    // The counter separates deploys that share a time stamp: two calls at stamp 5000 give
    // "5000-1/" and "5000-2/". It restarts with the process, so the time part is still needed to
    // tell runs apart.
    static std::atomic<unsigned> s_count = 0;
    const std::string folder = data::CppUtil::getTempDir() + "mcdeploy/" +
                               std::to_string(static_cast<int64_t>(runtime::Utils::now() * 1000)) + "-" +
                               std::to_string(++s_count) + "/";
    // An empty string reports that the folder could not be made. Otherwise the path ends in a
    // slash, so callers append the file name directly.
    return runtime::Utils::makeDirs(folder) ? folder : std::string();
}

// A missing member and one of another type both give the fallback. The value must be a JSON
// object, as FindMember requires, and the result is a copy that does not depend on the document.
std::string textOf(const rapidjson::Value& object, const char* name, std::string_view fallback) {
    const auto member = object.FindMember(name);
    if (member == object.MemberEnd() || !member->value.IsString()) return std::string(fallback);
    return member->value.GetString();
}

}

void CoursePuzzlePlayer::_showDeployMessage(std::string_view text) {
    auto* dialog = appui::InfoDialog::create({.background = appui::BackgroundType::Standard,
                                              .buttons = appui::ConfirmButtonType::OrangeGray,
                                              .touchPriority = kDialogTouchPriority});
    if (!dialog) return;
    dialog->setYesNoButtonSpacing(16);
    dialog->setRelativeButtonScaling(true);
    dialog->setButtonConfiguration({false, true, false, false});
    addChild(dialog, kDialogDepth);
    dialog->showPlain({}, text, tr("TEXT_OK"));
}

// Writes the project into a folder of its own and uploads it from there. Until the upload is
// queued this method must remove the folder on failure; after that, _mcProjectSent does.
void CoursePuzzlePlayer::_sendMcProject() {
    if (!data::CppUtil::isConnected()) return _showDeployMessage(tr("PROJECTS_SYNCINGOFFLINE_TEXT"));
    const std::string folder = newDeployFolder();
    const std::string file = folder + std::string(MinecraftDeploy::kDeployFile);
    // The empty-folder test comes first, because the path would otherwise be a bare file name and
    // the project would land outside the deploy folder.
    const bool written = !folder.empty() && (m_eDeployMode == DeployMode::Clear
                                                 ? runtime::Utils::write(file, kClearProject)
                                                 : runtime::Serialize::serialize(file, runtime::SerializeContext{}));
    if (!written) {
        // No request follows this failure, so no callback would remove the folder.
        if (!folder.empty()) runtime::Utils::removeDir(folder);
        if (m_eDeployMode != DeployMode::Clear) _showDeployMessage(MinecraftDeploy::kFailureText);
        return;
    }

    data::HttpRequest* client = data::HttpRequest::sharedHttpRequest();
    // A setting of the client, which stays for the requests that follow.
    client->setTimeouts(kDeployTimeouts);
    const std::string projectId = m_pModule->getProjectId();
    auto* context = data::SendProjectHttpContext::create();
    context->setProjectId(projectId);
    context->setProjectDir(folder);
    data::HttpOptions options;
    options.context = context;
    options.priority = 0;
    const std::string token = data::Prefs::prefs()->getValue("user.token");
    // The callback holds a counted reference, so the player still exists when the reply arrives,
    // even if the learner has left the screen by then. The folder is captured by value because the
    // local is gone by that time.
    const engine::Ref<CoursePuzzlePlayer> self = this;
    client->addUploadTask(
        MinecraftDeploy::deployUrl(token, projectId), {std::string(MinecraftDeploy::kDeployFile)},
        [self, folder](const data::HttpResponsePacket& response) { self->_mcProjectSent(folder, &response); },
        std::move(options));
}

void CoursePuzzlePlayer::_mcProjectSent(const std::string& folder, const data::HttpResponsePacket* response) {
    // Removed before the reply is examined, so that success and failure both clean up.
    runtime::Utils::removeDir(folder);
    rapidjson::Document reply;
    // The order matters: a null response stops the chain before it is dereferenced, and the reply
    // is filled only by the last check, so it may be read only once this is true.
    const bool deployed = response && response->request.type == data::HttpRequestType::Upload && response->success &&
                          data::HttpHelper::checkHttpJsonResponse(response, nullptr, reply);
    if (!deployed) {
        if (m_eDeployMode != DeployMode::Clear) _showDeployMessage(MinecraftDeploy::kFailureText);
        return;
    }
    // A reply without "server" uses the host from the settings, and one without "worldname" passes
    // an empty name. The command is kept in a member because the delayed broadcast reads it later.
    m_sConnectCommand = MinecraftDeploy::connectCommand(
        {textOf(reply, "server", platform::Settings::current().minecraftConnectHost), textOf(reply, "worldname", "")});
    data::CppUtil::addToClipboard(m_sConnectCommand);
    // The short delay makes the scripts hear of the deploy from an action of the player, not from
    // inside the network callback.
    if (m_eDeployMode == DeployMode::Silent) {
        runAction(engine::act::sequence(engine::act::delay(0.05f),
                                        engine::act::call(this, &CoursePuzzlePlayer::_broadcastModDeployed)));
    }
}

void CoursePuzzlePlayer::_broadcastModDeployed() {
    runtime::Runtime::sharedInstance()->broadcastEvent("vexlor.bedrockmoddeployed", std::nullopt, m_sConnectCommand);
}

// The address is kept in m_sWorldUrl rather than passed along, because installing may have to wait
// for the permission dialog.
void CoursePuzzlePlayer::_openWorld(Argument url) {
    if (!url) return;
    m_sWorldUrl = *url;
    // The extension may stand anywhere in the address, so "/w/a.mcworld?x=1" is accepted as well.
    if (m_sWorldUrl.find(".mcworld") == std::string::npos) return;
    // A course cannot know the service's host: a path is one of the app's own service.
    if (m_sWorldUrl.starts_with('/')) m_sWorldUrl = ServerUtils::getVexlorPath(m_sWorldUrl);
    if (data::AppFeatureFlags::appUsesFilesForMCAddons() && !MinecraftFileManager().hasPermissions()) {
        engine::Node* dialog = CourseNavigation::current().createWorldPermissionDialog(
            weakCall(this, &CoursePuzzlePlayer::_onGrantPermissionsDialogDismissed));
        if (engine::Scene* scene = engine::Director::sharedInstance()->getRunningScene(); dialog && scene) {
            scene->addChild(dialog, kDialogDepth);
        }
        // Installing continues from the dialog's dismissal callback, not from here.
        return;
    }
    _installAddon();
}

// Dismissing the dialog does not mean that access was granted, so the permission is asked for
// again; without it the world is not installed.
void CoursePuzzlePlayer::_onGrantPermissionsDialogDismissed() {
    if (MinecraftFileManager().hasPermissions()) _installAddon();
}

// Reached directly or after the permission dialog. Earlier requests of the world manager are
// cancelled before the dialog for the current m_sWorldUrl is made.
void CoursePuzzlePlayer::_installAddon() {
    m_pWorldManager->cancelAllPendingRequests(true);
    engine::Node* dialog = CourseNavigation::current().createWorldInstallDialog(
        m_sWorldUrl, weakCall(this, &CoursePuzzlePlayer::_onInstallDialogDismissed));
    if (engine::Scene* scene = engine::Director::sharedInstance()->getRunningScene(); dialog && scene) {
        scene->addChild(dialog, kDialogDepth);
    }
}

}
