/*
 * Downloads content archives by package id, installs them under "installed/" and records each with
 * an empty marker in "pkgs/". A quiet download and one with progress differ in priority, unpacking
 * and reporting, but both end in `_install`, which writes the marker only after the files are in.
 * Whether a package counts as installed depends on the marker alone, not on its files. Updates are
 * a separate path: `fetchPackageVersion` stores the service's number in the preferences, and
 * `packageRequiresUpdate` later compares it with the installed manifest.
 */
#include "data/content/PackageManager.h"

#include <algorithm>

#include "data/RuntimeServices.h"
#include "data/net/HttpContexts.h"
#include "data/net/JsonReply.h"
#include "data/net/ServiceCall.h"
#include "data/storage/Prefs.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "platform/CppUtil.h"
#include "util/JsonUtils.h"
#include "util/Time.h"
#include "util/files/Archives.h"
#include "util/files/Directories.h"
#include "util/files/FilePlatform.h"
#include "util/files/Files.h"

namespace data {
namespace {

namespace Utils = runtime::Utils;

constexpr std::string_view kPkgDb = "pkgs/";
constexpr std::string_view kInstalled = "installed/";
// One preference per package: the id takes the place of "%s".
constexpr std::string_view kServerUsnKey = "arcadepkg.serverusn.%s";
constexpr int kBackgroundPriority = 10;

ServiceCall packageDownload(const std::string& id, HttpContext* context) {
    return ServiceCall::download("/app/getpackage", Query::client().add("pkgid", id))
        .context(context)
        .timeouts(kUsualTimeouts);
}

/// Moves the folders that the worker unpacked into the install folder. Files at the top of the archive stay behind.
bool moveUnpacked(const std::string& stagedDir, const std::string& installDir) {
    // An archive without a folder at its top counts as a failed install. The first move that fails
    // ends the loop, and folders moved before it stay where they are.
    const std::vector<std::string> folders = Utils::getSubDirs(stagedDir);
    if (folders.empty()) return false;
    return std::ranges::all_of(folders, [&](const std::string& folder) {
        return Utils::moveFilesRecursive(stagedDir + folder + '/', installDir + folder + '/');
    });
}

}

PackageManager::~PackageManager() = default;

// The id becomes a file name in "pkgs/", a folder name in "installed/" and a query value, so it
// must not reach another folder or break up the query: "a/b" and ".." are refused.
bool PackageManager::isValidPackageId(std::string_view id) {
    if (id.empty() || id == "." || id == "..") return false;
    return std::ranges::none_of(id, [](char c) {
        // The cast matters where `char` is signed: the bytes of a non-ASCII letter would be
        // negative there, and so count as control characters.
        return c == '/' || c == '&' || c == '?' || c == '#' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
    });
}

std::string PackageManager::getPkgDb() const {
    // Asked afresh, since the folder may be removed while the app runs.
    std::string dir = CppUtil::getAppSupportDir() + std::string(kPkgDb);
    if (!Utils::dirExists(dir)) Utils::makeDir(dir);
    return dir;
}

bool PackageManager::packageInstalled(std::string_view id) const {
    if (!isValidPackageId(id)) return false;
    return engine::FileUtils::sharedInstance()->isFileExist(std::string(kPkgDb) + std::string(id));
}

// `dir` must end in "/", as the id is appended to it directly. The marker is kept out of backups
// once it exists.
bool PackageManager::markPackageInstalled(std::string_view dir, std::string_view id) {
    if (!isValidPackageId(id)) return false;
    const std::string marker = std::string(dir) + std::string(id);
    if (!Utils::write(marker, "")) {
        engine::log("The package {} could not be marked as installed", id);
        return false;
    }
    util::FilePlatform::current().setNoBackup(marker, true);
    return true;
}

// Removes the marker and not the package's files, so the package counts as missing and can be
// fetched again over them.
void PackageManager::cacheClear(std::string_view name) {
    if (isValidPackageId(name)) Utils::removeFile(getPkgDb() + std::string(name));
}

// The folder is made again at once, so that a path already taken from `getPkgDb` can still be
// written to.
void PackageManager::cacheClearAll() {
    const std::string dir = getPkgDb();
    Utils::removeDir(dir);
    Utils::makeDir(dir);
}

// Returns at once and reports to no listener; the result shows in `packageInstalled`. The id is
// captured by value because the plain context does not carry it and the reply comes later.
void PackageManager::syncPackage(const std::string& id) {
    if (!isValidPackageId(id)) return;
    HttpContext* context = HttpContext::create();
    context->setShouldUnzipInBackgroundThread(true);
    packageDownload(id, context)
        .priority(kBackgroundPriority)
        .send(engine::owningCall(this,
                                 [this, id](const HttpResponsePacket& response) { _packageReceived(response, id); }));
}

// The context is kept for `cancelSyncPackage` and `getPackageSyncProgress`. A second call replaces
// it, so both then act on the latest download only.
void PackageManager::syncPackageWithProgress(const std::string& id) {
    if (!isValidPackageId(id)) return;
    m_pContext = PackageHttpContext::create();
    m_pContext->setPackageId(id);
    packageDownload(id, m_pContext).send(engine::owningCall(this, &PackageManager::_packageReceivedWithProgress));
}

// Only asks for the stop. The listener still gets its call, with `kRequestTransferFailed`, when
// the response is handled.
void PackageManager::cancelSyncPackage() {
    if (m_pContext) m_pContext->cancel();
}

// Before the first download with progress both arguments are left as they are, so the caller must
// give them starting values.
void PackageManager::getPackageSyncProgress(std::uint64_t& total, std::uint64_t& done) const {
    if (!m_pContext) return;
    const auto progress = m_pContext->getProgress();
    total = progress.total;
    done = progress.done;
}

std::string PackageManager::_getInstallDir() {
    return CppUtil::getAppSupportDir() + std::string(kInstalled);
}

// Builds text only, without checking the id: "cats" and "img/a.png" give
// "installed/cats/img/a.png" in the support folder.
std::string PackageManager::getFullPath(std::string_view id, std::string_view relativePath) {
    return fmt::format("{}{}/{}", _getInstallDir(), id, relativePath);
}

std::string PackageManager::getManifestPath(std::string_view id) {
    return getFullPath(id, "package.json");
}

// The id is checked first, so that a refused one never becomes part of a path that is read.
bool PackageManager::readManifest(std::string_view id, util::JsonDocument& document) {
    return isValidPackageId(id) && util::JsonUtils::read(document, getManifestPath(id));
}

int PackageManager::getPackageUsn(std::string_view id) {
    util::JsonDocument manifest;
    if (!readManifest(id, manifest) || !manifest.IsObject()) return -1;
    return util::JsonUtils::getInteger(manifest, "usn", -1);
}

// Both sides fall back to -1. Installed 3 with 5 stored gives true; with nothing stored it is
// false; a package without a manifest needs an update as soon as 0 or more is stored. It asks
// nothing of the service, so the answer is as old as the last `fetchPackageVersion` reply.
bool PackageManager::packageRequiresUpdate(std::string_view id) {
    return getPackageUsn(id) < Prefs::prefs()->getIntValueForFormattedKey(kServerUsnKey, id, -1);
}

// The context carries the id to `_packageVersionReceived`, which gets nothing but the reply. No
// listener is told.
void PackageManager::fetchPackageVersion(const std::string& id) {
    if (!isValidPackageId(id)) return;
    PackageHttpContext* context = PackageHttpContext::create();
    context->setPackageId(id);
    ServiceCall::post("/app/getpackageversion",
                      Query::client().addId("pkgid", id).add("ts", Utils::nowInSecondsAsString()))
        .body("")
        .context(context)
        .timeouts(kUsualTimeouts)
        .send(engine::owningCall(this, &PackageManager::_packageVersionReceived));
}

double PackageManager::getStorageInMBytes(std::string_view id) {
    return CppUtil::dirStorageInMBytes(_getInstallDir() + std::string(id));
}

// Also false when the files went in but the marker could not be written, so true means that the
// package is both present and known.
bool PackageManager::_install(const HttpResponsePacket& response, const std::string& id) {
    const std::string installDir = _getInstallDir();
    if (!Utils::dirExists(installDir)) Utils::makeDirs(installDir);
    const HttpContext* context = response.context();
    bool installed = false;
    // The flag set in `syncPackage` decides where the content is: already unpacked by the worker,
    // or still an archive to unpack here. An empty `unpackedDir` means that the worker delivered
    // nothing.
    if (context && context->shouldUnzipInBackgroundThread()) {
        installed = !response.unpackedDir.empty() && moveUnpacked(response.unpackedDir, installDir);
    } else if (const std::string archive = response.file(); Utils::fileSize(archive) > 0) {
        // Merged, because the install folder is shared: the other packages in it must stay.
        installed = util::installArchive(archive, installDir, {.mode = util::Installation::Mode::Merge});
    }
    if (!installed) {
        engine::log("The package {} could not be installed", id);
        return false;
    }
    // Its files are in, and a character package's skins with them; without its mark it is fetched again.
    RuntimeServices::current().markCharactersDirty();
    return markPackageInstalled(getPkgDb(), id);
}

// A failed download leaves no marker and tells nobody, so the next check for the package finds it
// missing and can ask again.
void PackageManager::_packageReceived(const HttpResponsePacket& response, const std::string& id) {
    if (response.successfulDownload()) _install(response, id);
}

void PackageManager::_packageReceivedWithProgress(const HttpResponsePacket& response) {
    PackageHttpContext* context = response.context<PackageHttpContext>();
    int status = kRequestOk;
    if (response.request.type != HttpRequestType::DownloadWithProgress || !context) {
        status = kRequestNoResponse;
    } else if (context->shouldCancel()) {
        // The whole archive may be in before the stop is seen: stopped is stopped all the same.
        status = kRequestTransferFailed;
    } else if (!response.success || !_install(response, context->getPackageId())) {
        status = kRequestTransferFailed;
    }
    // Looked up only after the install, so a package is installed even when its listener has gone
    // in the meantime.
    const auto listener = m_pListener.lock();
    if (!listener || !context) return;
    // Set before the call, as the listener reads the outcome from the context.
    context->setRequestStatus(status);
    listener->onPackageReceived(context);
}

// A number is stored only when it is above the installed one: with 4 installed, a reply of 6 is
// kept and a reply of 4 changes nothing. A reply without "usn" counts as -1, which is never above
// what `getPackageUsn` gives for a missing package.
void PackageManager::_packageVersionReceived(const JsonReply& reply) {
    const PackageHttpContext* context = reply.context<PackageHttpContext>();
    if (!reply || !context) return;
    const std::int64_t usn = reply.integer("usn", -1);
    const std::string& id = context->getPackageId();
    if (getPackageUsn(id) < usn) {
        Prefs::prefs()->setValueForFormattedKey(kServerUsnKey, id, static_cast<int>(usn));
    }
}

}
