/*
 * Installs zip archives and writes them. Installing runs in a fixed order: the entries are
 * unpacked into a staging folder under a byte and entry budget, the caller's check looks at the
 * result, files to be kept are copied over it, and only then does the target change. A failure
 * before that last step returns early with the target untouched. Writing gathers additions in a
 * writer that changes the archive only on `commit`, so every early return drops them all.
 */
#include "util/files/Archives.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <zip.h>

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/ZipReader.h"
#include "util/TrackingUtils.h"
#include "util/files/Directories.h"
#include "util/files/FilePlatform.h"
#include "util/files/Files.h"
#include "util/files/Listing.h"
#include "util/files/OpenFile.h"
#include "util/files/Paths.h"
#include "util/files/StagingDir.h"

namespace util {

namespace {

namespace Utils = runtime::Utils;
using engine::ZipReader;

constexpr size_t kMaxEntryNameBytes = 259;

/// Why an archive did not unpack.
enum class Failure { None, Entry, Folder, Limits };

/// Unpacks the entries of one folder of an archive within its limits.
class Unpacker {
public:
    Unpacker(const ZipReader& reader, const ArchiveLimits& limits)
        : m_reader(reader), m_iEntries(limits.entries), m_iBudget(limits.bytesFor(reader.fileSize())) {}

    /// What lies in `folder`, which is empty or ends in a slash, into `dir`.
    Failure unpack(std::string_view folder, const std::string& dir) {
        std::vector<const ZipReader::Entry*> wanted;
        uint64_t claimed = 0;
        for (const ZipReader::Entry& entry : m_reader.entries()) {
            if (!isSafeRelativePath(entry.name) || !entry.name.starts_with(folder)) continue;
            wanted.push_back(&entry);
            // Capped at one byte over the budget: an entry with an absurd claimed size still
            // breaks the limit by itself, but cannot wrap the sum round to a small number.
            claimed += std::min(entry.size, m_iBudget + 1);
        }
        // What the entries claim is checked first, so that most bombs write nothing; what comes out counts in the end.
        if (m_reader.entries().size() > m_iEntries || claimed > m_iBudget) return Failure::Limits;

        // A named folder counts as found only once a file from it is unpacked; folder entries
        // alone end in `Failure::Folder`. With no folder named, even an empty archive passes.
        bool foundFolder = folder.empty();
        for (const ZipReader::Entry* entry : wanted) {
            if (!_unpackEntry(*entry, dir + entry->name.substr(folder.size())))
                return m_iWritten > m_iBudget ? Failure::Limits : Failure::Entry;
            foundFolder = foundFolder || !entry->isDirectory();
        }
        return foundFolder ? Failure::None : Failure::Folder;
    }

    uint64_t budget() const { return m_iBudget; }

private:
    bool _unpackEntry(const ZipReader::Entry& entry, const std::string& path) {
        if (entry.name.size() > kMaxEntryNameBytes) return false;
        if (entry.isDirectory()) return Utils::makeDirs(path);
        if (!Utils::makeDirs(parentDir(path))) return false;
        OpenFile file(path, O_WRONLY | O_CREAT | O_TRUNC);
        // Counted before it is written, so the piece that crosses the budget never reaches the
        // disk. The count then stays above the budget, which is how `unpack` tells a broken limit
        // from a damaged entry.
        const auto write = [&](std::string_view bytes) {
            m_iWritten += bytes.size();
            return m_iWritten <= m_iBudget && file.write(bytes);
        };
        return file.isOpen() && m_reader.read(entry, write) && file.close();
    }

    const ZipReader& m_reader;
    uint64_t m_iEntries;
    uint64_t m_iBudget;
    uint64_t m_iWritten = 0;
};

// Copies the target's own version of each kept file over the staged one, so it survives a
// replacement as well as a merge. A name that the target lacks is passed over, and the archive's
// version goes in.
bool carryOver(const std::vector<std::string>& names, std::string_view targetDir, const std::string& stagedDir) {
    return std::ranges::all_of(names, [&](const std::string& name) {
        const std::string kept = joinPath(targetDir, name);
        const std::string staged = stagedDir + name;
        return !Utils::fileModified(kept) || (Utils::makeDirs(parentDir(staged)) && Utils::copyFile(kept, staged));
    });
}

bool refuse(std::string_view archive, std::string_view reason) {
    engine::log("cannot install {}: {}", archive, reason);
    return false;
}

}

// With the default limits, an archive of 100 KiB may unpack to 16 MiB, since 50 times its size is
// less than that; one of 1 MiB to 50 MiB; one of 10 MiB to the full 256 MiB. Dividing `bytes`
// instead of multiplying first keeps a huge archive size from overflowing, and a ratio of 0 is
// raised to 1 for the division only.
uint64_t ArchiveLimits::bytesFor(uint64_t archiveBytes) const {
    const uint64_t byRatio = archiveBytes > bytes / std::max<uint64_t>(ratio, 1) ? bytes : archiveBytes * ratio;
    return std::min(bytes, std::max(ratioFrom, byRatio));
}

bool installArchive(std::string_view archive, std::string_view targetDir, const Installation& installation) {
    if (targetDir.empty()) return refuse(archive, "no target");
    const std::optional<ZipReader> reader = ZipReader::open(archive);
    if (!reader) return refuse(archive, "it is missing or no archive");

    const bool merging = installation.mode == Installation::Mode::Merge;
    StagingDir staging(merging && Utils::dirExists(targetDir) ? targetDir : parentDir(targetDir));
    Unpacker unpacker(*reader, installation.limits);
    switch (unpacker.unpack(joinPath(installation.folder, ""), staging.path())) {
        case Failure::None: break;
        case Failure::Limits:
            return refuse(archive, fmt::format("it holds more than {} entries or unpacks to more than {} bytes",
                                               installation.limits.entries, unpacker.budget()));
        default: return refuse(archive, "an entry is missing, damaged or cannot be written");
    }
    // Comes before the kept files are copied in, so the check sees what the archive brought and
    // not the target's versions.
    if (installation.verify && !installation.verify(staging.path())) return refuse(archive, "its content was refused");

    // The target is first touched by the merge or the replacement, after every kept file has been
    // copied.
    const bool installed = carryOver(installation.keep, targetDir, staging.path()) &&
                           (merging ? staging.mergeInto(targetDir, installation.last) : staging.replace(targetDir));
    if (!installed) TrackingUtils::trackSystemError("installArchive", targetDir);
    if (installed && !merging) FilePlatform::current().setNoBackup(targetDir, true);
    return installed;
}

}

namespace runtime::Utils {

namespace {

constexpr zip_uint32_t kBestCompression = 9;

/// Collects additions to an archive. The library writes them beside it and renames, on `commit`.
class ZipWriter {
public:
    // The deleter is `zip_discard`, so a writer destroyed without a successful `commit` throws its
    // additions away.
    explicit ZipWriter(std::string_view path)
        : m_sPath(path), m_pArchive(zip_open(m_sPath.c_str(), ZIP_CREATE, nullptr), zip_discard) {}

    bool add(const std::string& path, const std::string& name) {
        if (m_pArchive && _add(path, name)) return true;
        engine::log("Unable to add {} [size={}] to project zip file {}", name, fileSize(path), m_sPath);
        return false;
    }

    bool commit() {
        if (m_pArchive && zip_close(m_pArchive.get()) == 0) {
            std::ignore = m_pArchive.release();  // closing has freed it
            return true;
        }
        engine::log("cannot write {}: {}", m_sPath, m_pArchive ? zip_strerror(m_pArchive.get()) : "it does not open");
        return false;
    }

private:
    // Only registers the file: libzip reads it when the archive is closed, so it must stay in
    // place until `commit`. An entry of the same name is replaced.
    bool _add(const std::string& path, const std::string& name) {
        zip_source_t* source = zip_source_file(m_pArchive.get(), path.c_str(), 0, -1);
        const zip_int64_t index = source ? zip_file_add(m_pArchive.get(), name.c_str(), source, ZIP_FL_OVERWRITE) : -1;
        // The archive takes over the source only when adding succeeds; otherwise it is still ours
        // to free.
        if (index < 0) zip_source_free(source);
        return index >= 0 && zip_set_file_compression(m_pArchive.get(), index, ZIP_CM_DEFLATE, kBestCompression) == 0;
    }

    // Must stay declared before `m_pArchive`, whose initializer reads it.
    std::string m_sPath;
    std::unique_ptr<zip_t, void (*)(zip_t*)> m_pArchive;
};

}

bool unzip(std::string_view targetDir, std::string_view archive) {
    return util::installArchive(archive, targetDir, {.mode = util::Installation::Mode::Merge});
}

bool unzipAndDeleteZipFile(std::string_view targetDir, std::string_view archive) {
    const bool unpacked = fileSize(archive) > 0 && unzip(targetDir, archive);
    removeFile(archive);
    return unpacked;
}

bool zip(std::string_view sourceDir, std::string_view entryPrefix, std::string_view archive) {
    engine::log("***** zip: {}, {}, {}", sourceDir, entryPrefix, archive);
    // The trailing slash makes the cut below give relative names: with source "a/b" and prefix
    // "p/", the file "a/b/c/d.png" becomes "p/c/d.png".
    const std::string root = util::joinPath(sourceDir, "");
    ZipWriter writer(archive);
    for (const std::string& path : getFilesV1(root, true, false)) {
        if (fileSize(path) == 0) continue;
        const std::string name = std::string(entryPrefix) + path.substr(root.size());
        engine::log("    ***** add file: {} --> {}", path, name);
        if (!writer.add(path, name)) return false;
    }
    return writer.commit();
}

bool addToZip(std::string_view archive, std::string_view dir, std::string_view name) {
    return addToZip(archive, dir, std::vector{std::string(name)});
}

bool addToZip(std::string_view archive, std::string_view dir, const std::vector<std::string>& names) {
    ZipWriter writer(archive);
    for (const std::string& name : names) {
        const std::string path = util::joinPath(dir, name);
        if (fileModified(path) && !writer.add(path, name)) return false;
    }
    return writer.commit();
}

}
