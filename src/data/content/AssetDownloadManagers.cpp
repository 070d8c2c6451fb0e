/*
 * Downloads asset archives from the service and installs them over the local copy, with one
 * AssetArchive record describing each archive. _fetchVersion stores a newer version number in the
 * preferences, and requiresUpdate compares it with the one in the installed manifest. _sync
 * downloads without reporting back, while _syncWithProgress keeps a context through which the
 * download can be followed or cancelled. Both hand the finished file to _install, which removes it
 * whether or not the installation succeeds.
 */
#include "data/content/AssetDownloadManagers.h"

#include "data/net/HttpContexts.h"
#include "data/net/JsonReply.h"
#include "data/net/ServiceCall.h"
#include "data/storage/Prefs.h"
#include "engine/core/Log.h"
#include "platform/CppUtil.h"
#include "util/JsonUtils.h"
#include "util/files/Archives.h"
#include "util/files/Directories.h"
#include "util/files/Files.h"

namespace data {
namespace {

namespace Utils = runtime::Utils;

constexpr int kBackgroundPriority = 10;

}

// The managers hold this record by reference, so it has to outlive them, as a static does.
const AssetArchive MediaLibraryDownloadManager::kArchive{.folder = "medialibassets/",
                                                         .manifest = "medialib/medialib.json",
                                                         .downloadPath = "/app/getmedialib",
                                                         .versionPath = "/app/getmedialibversion",
                                                         .serverUsnKey = "medialib.serverusn"};

const AssetArchive SkelAssetsDownloadManager::kArchive{.folder = "skelassets/",
                                                       .manifest = "skel/skel.json",
                                                       .downloadPath = "/app/getskelassets",
                                                       .versionPath = "/app/getskelassetsversion",
                                                       .serverUsnKey = "skelassets.serverusn"};

std::string AssetArchive::getAssetDir() const {
    // No separator is added, so the support folder's path has to end in "/" itself.
    return CppUtil::getAppSupportDir() + std::string(folder);
}

std::string AssetArchive::getManifestPath() const {
    return getAssetDir() + std::string(manifest);
}

int AssetArchive::getUsn() const {
    util::JsonDocument document;
    // A missing or broken manifest yields -1, which is older than any version from 0 up.
    if (!util::JsonUtils::read(document, getManifestPath()) || !document.IsObject()) return -1;
    return util::JsonUtils::getInteger(document, "usn", -1);
}

bool AssetArchive::requiresUpdate() const {
    // An installed 7 against a stored 9 needs an update, 9 against 9 does not. With neither known,
    // -1 is compared with -1 and no update is due.
    return getUsn() < Prefs::prefs()->getIntValue(serverUsnKey, -1);
}

bool AssetArchive::hasDownloaded() const {
    const std::string dir = getAssetDir();
    return Utils::dirExists(dir) && Utils::dirStorageInBytes(dir) > 0;
}

AssetDownloadManager::~AssetDownloadManager() = default;

void AssetDownloadManager::cancelDownload() {
    // Only _syncWithProgress sets a context, so a download begun by _sync cannot be stopped here.
    if (m_pContext) m_pContext->cancel();
}

void AssetDownloadManager::getDownloadProgress(std::uint64_t& total, std::uint64_t& done) const {
    if (!m_pContext) return;
    const auto progress = m_pContext->getProgress();
    total = progress.total;
    done = progress.done;
}

double AssetDownloadManager::getStorageInMBytes() const {
    return CppUtil::dirStorageInMBytes(m_archive.getAssetDir());
}

void AssetDownloadManager::_syncWithProgress(engine::Callback<engine::Object*> received) {
    // A further download replaces this context, so cancelling and progress then concern the latest
    // one.
    m_pContext = AssetDownloaderHttpContext::create();
    ServiceCall::download(m_archive.downloadPath)
        .context(m_pContext)
        .timeouts(kUsualTimeouts)
        .send(engine::owningCall(this, [this, received = std::move(received)](const HttpResponsePacket& response) {
            // The context is taken from the response, not from m_pContext, which may belong to a
            // later download by now.
            auto* context = response.context<AssetDownloaderHttpContext>();
            // The order of the checks matters: cancellation is tested before _install, so a
            // cancelled archive does not touch the assets, and _install runs only after a
            // successful response.
            int status = kRequestOk;
            if (response.request.type != HttpRequestType::DownloadWithProgress) {
                status = kRequestNoResponse;
            } else if (context && context->shouldCancel()) {
                // The whole archive may be in before the stop is seen: stopped is stopped all the same.
                Utils::removeFile(response.file());
                status = kRequestTransferFailed;
            } else if (!response.success || !_install(response)) {
                status = kRequestTransferFailed;
            }
            // The installation is over by now, so it takes place even when there is nobody to
            // tell.
            if (!context || !received) return;
            context->setRequestStatus(status);
            received(context);
        }));
}

void AssetDownloadManager::_sync() {
    ServiceCall::download(m_archive.downloadPath)
        .priority(kBackgroundPriority)
        .timeouts(kUsualTimeouts)
        .send(engine::owningCall(this, [this](const HttpResponsePacket& response) {
            // No status goes to the caller: a failed transfer is dropped here, and a failed
            // installation is only logged.
            if (response.successfulDownload()) _install(response);
        }));
}

void AssetDownloadManager::_fetchVersion() {
    ServiceCall::post(m_archive.versionPath)
        .body("")
        .context(AssetDownloaderHttpContext::create())
        .timeouts(kUsualTimeouts)
        .send(engine::owningCall(this, [this](const JsonReply& reply) {
            if (!reply) return;
            // A reply without a "usn" counts as -1, which is not newer even than a missing
            // manifest, so nothing is stored.
            const std::int64_t usn = reply.integer("usn", -1);
            if (m_archive.getUsn() < usn) {
                Prefs::prefs()->setValue(m_archive.serverUsnKey, static_cast<int>(usn), Prefs::Write::Flush);
            }
        }));
}

bool AssetDownloadManager::_install(const HttpResponsePacket& response) const {
    const std::string archive = response.file();
    // An empty file is turned down before unpacking. The manifest goes in last because it carries
    // the version: if the merge stops halfway, the old number is still in place and requiresUpdate
    // can go on asking for the archive.
    const bool installed =
        Utils::fileSize(archive) > 0 &&
        util::installArchive(archive, m_archive.getAssetDir(),
                             {.mode = util::Installation::Mode::Merge, .last = std::string(m_archive.manifest)});
    Utils::removeFile(archive);
    if (!installed) engine::log("The download of {} could not be installed", m_archive.downloadPath);
    return installed;
}

void MediaLibraryDownloadManager::syncMedialibWithProgress() {
    _syncWithProgress([this](engine::Object* context) {
        // The listener is held weakly; if it is gone when the download ends, the assets are
        // installed all the same and the call is skipped.
        if (const auto listener = m_pListener.lock()) listener->onMediaLibReceived(context);
    });
}

void SkelAssetsDownloadManager::syncSkelAssetsWithProgress() {
    _syncWithProgress([this](engine::Object* context) {
        if (const auto listener = m_pListener.lock()) listener->onSkelAssetsReceived(context);
    });
}

}
