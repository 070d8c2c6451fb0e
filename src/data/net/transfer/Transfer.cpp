/*
 * Carries out one queued transfer and gathers everything about it in a TransferResult. `perform`
 * picks the path by request type: get and post collect the reply in memory, an upload first packs
 * its files into a temporary zip, and the rest write to files that may then be unpacked. Each path
 * that reaches the network goes through `CurlSession::fetch` and `record`, which turns an outcome
 * into result fields. A result starts as a success, so each step has to call `fail` or `record` to
 * say otherwise. On failure `body` holds the reason instead of the reply.
 */
#include "data/net/transfer/Transfer.h"

#include <fcntl.h>
#include <unistd.h>

#include "data/net/transfer/CurlSession.h"
#include "util/files/Archives.h"
#include "util/files/Directories.h"
#include "util/files/Files.h"
#include "util/files/OpenFile.h"
#include "util/files/Paths.h"

namespace data {
namespace {

namespace Utils = runtime::Utils;

// Leaves `curlCode` and `status` as they are, so a failure on the file side can still carry the
// 200 of a reply that arrived whole.
void fail(TransferResult& result, std::string reason) {
    result.success = false;
    result.body = std::move(reason);
}

void record(const CurlSession::Outcome& outcome, TransferResult& result) {
    result.curlCode = outcome.code;
    // An attempt that got no whole reply keeps the status of an earlier attempt, so `status` can
    // be older than `curlCode`.
    if (outcome.status != 0) result.status = outcome.status;
    result.success = outcome.succeeded();
    if (result.success) return;
    result.refusal = outcome.refusal;
    // Replaces whatever part of a reply had already been collected in `body`.
    result.body = outcome.errorText;
}

void fetchIntoMemory(const Transfer& transfer, CurlSession& session, TransferResult& result,
                     std::string archivePath = {}) {
    // A reply may come in several pieces, so they are appended. Returning true means that this
    // sink never causes a write error.
    const auto append = [&](std::string_view bytes) {
        result.body += bytes;
        return true;
    };
    record(session.fetch(transfer, {transfer.url, append, std::move(archivePath)}), result);
}

std::string localNameOf(std::string_view url, bool keepQuery) {
    const std::string_view name = url.substr(url.rfind('/') + 1);
    return std::string(keepQuery ? name : name.substr(0, name.rfind('?')));
}

/// The service answers this with the bytes from `offset` on.
std::string getUrlWithExtraParameters(const std::string& url, std::uint64_t offset) {
    return fmt::format("{}{}app__range={}", url, url.find('?') == std::string::npos ? '?' : '&', offset);
}

/// A full disk, a cancel and a request that the service refuses end the same way however often they are tried; a
/// broken connection, a timeout and a fault of the service may not.
bool isWorthRetrying(const TransferResult& result) {
    if (result.curlCode == CURLE_WRITE_ERROR || result.curlCode == CURLE_ABORTED_BY_CALLBACK) return false;
    // The status counts only when curl itself reports no error, since it may otherwise stem from
    // an earlier attempt. So 503 is tried again and 404 is not.
    return result.curlCode != CURLE_OK || result.status < 400 || result.status > 499;
}

void downloadFile(const Transfer& transfer, const std::string& url, CurlSession& session, TransferResult& result) {
    const std::string path = transfer.download.folder + localNameOf(url, transfer.download.keepQueryInFileName);
    result.url = url;
    util::OpenFile file(path, O_WRONLY | O_CREAT | O_TRUNC);
    if (!file.isOpen()) return fail(result, "The download's file could not be opened");
    // Listed before the first byte arrives, so a failed download's path is in `files` too.
    result.files.push_back(path);

    // Counts over all attempts, because the file stays open and each retry appends to it. If the
    // first attempt breaks off after 700 bytes, the second asks for offset 700; if that brings 200
    // more, the third asks for 900.
    std::uint64_t length = 0;
    const auto append = [&](std::string_view bytes) {
        length += bytes.size();
        return file.write(bytes);
    };
    record(session.fetch(transfer, {url, append}), result);
    for (int left = transfer.download.retries; left > 0 && !result.success && isWorthRetrying(result); --left) {
        record(session.fetch(transfer, {getUrlWithExtraParameters(url, length), append}), result);
    }
    // After a successful retry `body` still holds the error text of the attempt before. The check
    // below reports a write failure only for a success, so that an earlier reason is not
    // overwritten.
    if (result.success) result.body.clear();
    // Synced, so that a download moved into place is there whole after a power cut.
    if (!(file.sync() && file.close()) && result.success) fail(result, "The download's file could not be written");
}

// Works on the last file alone, and needs `files` not to be empty. An archive of zero bytes is
// neither unpacked nor deleted, and the transfer stays a success.
void unpackDownload(const Transfer::Download& download, TransferResult& result) {
    const std::string& archive = result.files.back();
    if (Utils::fileSize(archive) == 0) return;
    if (download.unzip) {
        const std::string folder = download.folder + "installed/";
        if (Utils::makeDirs(folder) && Utils::removeDir(folder, false) && Utils::unzip(folder, archive)) {
            result.unpackedDir = folder;
        } else {
            fail(result, "The download could not be unpacked");
        }
    }
    // Also reached when unpacking failed or was not asked for. The path stays in `result.files`.
    if (download.deleteZip) Utils::removeFile(archive);
}

void processDownloadTask(const Transfer& transfer, CurlSession& session, TransferResult& result) {
    if (transfer.download.ownsFolder) {
        // Handed to the result before the folder is made, so the folder goes with the result on
        // every way out, including a failed download.
        result.folder = std::make_unique<ScratchFolder>(transfer.download.folder);
        Utils::makeDirs(transfer.download.folder);
    }
    for (const std::string& url : transfer.files) {
        downloadFile(transfer, url, session, result);
        // The first failure ends the list; later URLs are not tried and nothing is unpacked.
        if (!result.success) return;
    }
    if (!result.files.empty()) unpackDownload(transfer.download, result);
}

void processUploadTask(const Transfer& transfer, CurlSession& session, TransferResult& result) {
    const auto& [id, projectDir] = transfer.upload;
    // The id becomes a file name and the files are taken relative to the project, so all are
    // checked before anything on disk is touched.
    if (projectDir.empty() || !util::isSafeName(id) || !std::ranges::all_of(transfer.files, util::isSafeRelativePath)) {
        return fail(result, "The upload names something outside its project");
    }
    const std::string folder = util::joinPath(projectDir, "tmp/");
    const std::string archive = folder + id + ".zip";
    // An archive left from an earlier upload of this id must not mix with the new one.
    Utils::removeFile(archive);
    if (Utils::makeDir(folder) && Utils::addToZip(archive, projectDir, transfer.files) &&
        Utils::fileSize(archive) > 0) {
        fetchIntoMemory(transfer, session, result, archive);
    } else {
        fail(result, "The upload's archive could not be written");
    }
    // Runs after success and failure alike, and has to come before `rmdir`, which removes only
    // empty folders.
    Utils::removeFile(archive);
    ::rmdir(folder.c_str());  // only if nothing else is in it
}

}

// The object cannot be copied and sits in the result's `unique_ptr`, so the folder lasts as long
// as the result does.
ScratchFolder::~ScratchFolder() {
    Utils::removeDir(m_sPath);
}

TransferResult perform(const Transfer& transfer, CurlSession& session) {
    TransferResult result{.id = transfer.id, .url = transfer.url};
    if (!transfer.connected) {
        // Set by hand, since no attempt is made that could report a code.
        result.curlCode = CURLE_COULDNT_CONNECT;
        fail(result, "The device is offline");
    } else if (!transfer.useCurl) {
        fail(result, "This platform has no transfers of its own");
    } else if (transfer.type == HttpRequestType::Get || transfer.type == HttpRequestType::Post) {
        fetchIntoMemory(transfer, session, result);
    } else if (transfer.type == HttpRequestType::Upload) {
        processUploadTask(transfer, session, result);
    } else {
        processDownloadTask(transfer, session, result);
    }
    return result;
}

}
