#include "service/support/Archive.h"

#include "service/http/ApiError.h"
#include "service/support/Files.h"
#include "service/support/ZipStream.h"

#include <fmt/format.h>
#include <zip.h>

#include <algorithm>
#include <array>
#include <memory>
#include <set>
#include <system_error>
#include <vector>

namespace service {
namespace {

using Source = std::unique_ptr<zip_source_t, decltype(&zip_source_free)>;
using Zip = std::unique_ptr<zip_t, decltype(&zip_discard)>;
using Entry = std::unique_ptr<zip_file_t, decltype(&zip_fclose)>;

constexpr std::size_t kChunkBytes = 64 << 10;
constexpr std::time_t kFixedFileTime = 1'600'000'000;
constexpr zip_uint32_t kCompressionLevel = 6;
/// libzip writes nothing for an archive without files; this is one: an end record and no more.
constexpr std::string_view kEmptyArchive("PK\5\6\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 22);

[[noreturn]] void rejectArchive() {
    throw ApiError(Status::BadRequest, "The archive is damaged.");
}

/// Which archive is damaged, for the log, when it is the service's own.
struct ArchiveOrigin {
    ZipOwner owner = ZipOwner::Caller;
    const std::filesystem::path* file = nullptr;

    [[noreturn]] void damaged() const {
        if (owner == ZipOwner::Caller) rejectArchive();
        std::error_code error;
        const bool exists = file && std::filesystem::exists(*file, error);
        throw std::runtime_error(fmt::format("the stored archive {} is {}", file ? file->string() : std::string("?"),
                                             exists || error ? "damaged" : "missing"));
    }
};

void require(bool succeeded) {
    if (!succeeded) throw std::runtime_error("cannot build an archive");
}

/// Writes the archive out, and tells a full disk apart from the other failures.
void close(zip_t* archive) {
    if (zip_close(archive) == 0) return;
    const zip_error_t* error = zip_get_error(archive);
    if (zip_error_system_type(error) == ZIP_ET_SYS) {
        throw std::system_error(zip_error_code_system(error), std::generic_category(), "cannot write an archive");
    }
    throw std::runtime_error("cannot build an archive");
}

Source sourceOf(std::string_view bytes) {
    Source source(zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr), zip_source_free);
    require(source != nullptr);
    return source;
}

/// The archive takes a share of its own in the source.
Zip open(const Source& source, int flags) {
    Zip archive(zip_open_from_source(source.get(), flags, nullptr), zip_discard);
    if (archive) zip_source_keep(source.get());
    return archive;
}

/// Counts what really comes out, since an entry's declared size may lie. Without `keep` the bytes are only counted.
std::string readEntry(zip_t* archive, zip_uint64_t index, std::size_t& budget, bool keep = true,
                      const ArchiveOrigin& origin = {}) {
    const Entry entry(zip_fopen_index(archive, index, 0), zip_fclose);
    if (!entry) origin.damaged();
    std::string bytes;
    std::array<char, kChunkBytes> chunk;
    while (const zip_int64_t count = zip_fread(entry.get(), chunk.data(), chunk.size())) {
        if (count < 0) origin.damaged();
        const auto size = static_cast<std::size_t>(count);
        if (size > budget) throw ApiError(Status::PayloadTooLarge, "The archive holds too much.");
        budget -= size;
        if (keep) bytes.append(chunk.data(), size);
    }
    return bytes;
}

void addEntry(zip_t* archive, const std::string& name, std::string_view bytes) {
    const Source source = sourceOf(bytes);
    const zip_int64_t added = zip_file_add(archive, name.c_str(), source.get(), ZIP_FL_ENC_GUESS);
    require(added >= 0);
    zip_source_keep(source.get());
    const auto index = static_cast<zip_uint64_t>(added);
    require(zip_file_set_mtime(archive, index, kFixedFileTime, 0) == 0);
    require(zip_set_file_compression(archive, index, ZIP_CM_DEFLATE, kCompressionLevel) == 0);
}

/// A caller's archive names each file once, and no file as a folder of another. Of a name given twice, some readers
/// take the first and others the last (libzip's lookup the one, a copy the other), so that what the lists read of a
/// project would not be what is kept of it; and no folder can hold both a file and a folder of one name. Names are
/// compared byte for byte: the folders that archives unpack into, on the devices and here, tell capitals apart.
void refuseNamesTwice(zip_t* archive) {
    std::set<std::string, std::less<>> files;
    std::set<std::string, std::less<>> folders;
    const auto count = static_cast<zip_uint64_t>(zip_get_num_entries(archive, 0));
    for (zip_uint64_t index = 0; index < count; ++index) {
        const char* name = zip_get_name(archive, index, 0);
        if (!name) rejectArchive();
        const std::string_view path(name);
        if (path.ends_with('/')) {
            folders.emplace(path.substr(0, path.size() - 1));
        } else if (!files.emplace(path).second) {
            rejectArchive();
        }
    }
    // A file is also a folder where a name of either set is the file's or begins with it and a slash. Each file
    // looks for that in the sorted sets, rather than each name for every folder above it, which names that share
    // long paths would make a cost of the square of their length.
    const auto beginsWith = [](const std::set<std::string, std::less<>>& names, const std::string& prefix) {
        const auto next = names.lower_bound(prefix);
        return next != names.end() && next->starts_with(prefix);
    };
    for (const std::string& file : files) {
        const std::string below = file + '/';
        if (folders.contains(file) || beginsWith(files, below) || beginsWith(folders, below)) rejectArchive();
    }
}

Zip openFile(const std::filesystem::path& file, const ArchiveOrigin& origin = {}) {
    if (origin.owner == ZipOwner::Caller) {
        if (const std::optional<std::uint64_t> entries = declaredZipEntries(file); entries > kMostEntries)
            throw ApiError(Status::PayloadTooLarge, "The archive holds too many files.");
    }
    int error = 0;
    Zip archive(zip_open(file.c_str(), ZIP_RDONLY, &error), zip_discard);
    if (!archive) origin.damaged();
    if (origin.owner == ZipOwner::Caller) refuseNamesTwice(archive.get());
    return archive;
}

/// The name of an entry that holds a file, after the checks that every name of a caller's archive passes; nothing for
/// a folder.
std::optional<std::string> fileNameAt(zip_t* archive, zip_uint64_t index, const ArchiveOrigin& origin = {}) {
    const char* name = zip_get_name(archive, index, 0);
    if (!name) origin.damaged();
    if (std::string_view(name).ends_with('/')) return std::nullopt;
    if (!isSafeRelativePath(name)) {
        if (origin.owner == ZipOwner::Service) origin.damaged();
        throw ApiError(Status::BadRequest, "The archive holds a bad file name.");
    }
    return name;
}

Archive readFiles(const std::filesystem::path& file, const std::function<bool(std::string_view)>& picked,
                  std::size_t budget, bool checkAll, const ArchiveOrigin& origin) {
    const Zip archive = openFile(file, origin);
    Archive files;
    const auto count = static_cast<zip_uint64_t>(zip_get_num_entries(archive.get(), 0));
    for (zip_uint64_t index = 0; index < count; ++index) {
        const std::optional<std::string> name = fileNameAt(archive.get(), index, origin);
        if (!name) continue;
        const bool keep = picked(*name);
        if (keep || checkAll) {
            std::string bytes = readEntry(archive.get(), index, budget, keep, origin);
            if (keep) files[*name] = std::move(bytes);
        }
    }
    return files;
}

std::string contentsOf(const Source& source) {
    zip_stat_t facts;
    require(zip_source_stat(source.get(), &facts) == 0 && zip_source_open(source.get()) == 0);
    std::string bytes(facts.size, '\0');
    const zip_int64_t count = zip_source_read(source.get(), bytes.data(), bytes.size());
    zip_source_close(source.get());
    require(count == static_cast<zip_int64_t>(bytes.size()));
    return bytes;
}

}

Archive unzip(std::string_view bytes, std::size_t maxUnpackedBytes) {
    if (bytes.empty()) rejectArchive();
    const Zip archive = open(sourceOf(bytes), ZIP_RDONLY);
    if (!archive) rejectArchive();
    refuseNamesTwice(archive.get());

    Archive files;
    const auto count = static_cast<zip_uint64_t>(zip_get_num_entries(archive.get(), 0));
    for (zip_uint64_t index = 0; index < count; ++index) {
        if (const std::optional<std::string> name = fileNameAt(archive.get(), index)) {
            files[*name] = readEntry(archive.get(), index, maxUnpackedBytes);
        }
    }
    return files;
}

std::string zip(const Archive& files) {
    if (files.empty()) return std::string(kEmptyArchive);
    const Source buffer = sourceOf({});
    Zip archive = open(buffer, ZIP_TRUNCATE);
    require(archive != nullptr);
    for (const auto& [name, bytes] : files) addEntry(archive.get(), name, bytes);
    require(zip_close(archive.get()) == 0);
    std::ignore = archive.release();  // a successful close has freed it
    return contentsOf(buffer);
}

}

namespace service {

Archive unzipFile(const std::filesystem::path& file, const std::function<bool(std::string_view name)>& wanted,
                  std::size_t maxUnpackedBytes) {
    return readFiles(file, wanted, maxUnpackedBytes, false, {ZipOwner::Caller, &file});
}

std::vector<std::string> zipFileNames(const std::filesystem::path& file, ZipOwner owner) {
    const ArchiveOrigin origin{owner, &file};
    const Zip archive = openFile(file, origin);
    std::vector<std::string> names;
    const auto count = static_cast<zip_uint64_t>(zip_get_num_entries(archive.get(), 0));
    for (zip_uint64_t index = 0; index < count; ++index) {
        if (std::optional<std::string> name = fileNameAt(archive.get(), index, origin))
            names.push_back(std::move(*name));
    }
    return names;
}

bool readZipEntry(const std::filesystem::path& file, ZipOwner owner, std::string_view name,
                  const std::function<void(const ByteSource& bytes)>& read) {
    const ArchiveOrigin origin{owner, &file};
    const Zip archive = openFile(file, origin);
    const zip_int64_t index = zip_name_locate(archive.get(), std::string(name).c_str(), 0);
    if (index < 0) return false;
    const Entry entry(zip_fopen_index(archive.get(), static_cast<zip_uint64_t>(index), 0), zip_fclose);
    if (!entry) origin.damaged();
    read([&](char* into, std::size_t room) {
        const zip_int64_t count = zip_fread(entry.get(), into, room);
        if (count < 0) origin.damaged();
        return static_cast<std::size_t>(count);
    });
    return true;
}

Archive checkZipFile(const std::filesystem::path& file, const std::function<bool(std::string_view name)>& kept,
                     std::size_t maxUnpackedBytes) {
    return readFiles(file, kept, maxUnpackedBytes, true, {ZipOwner::Caller, &file});
}

void copyZips(const std::filesystem::path& into, std::span<const ZipSource> sources, const Archive& added) {
    std::vector<Zip> opened;
    struct Origin {
        zip_t* archive;
        zip_uint64_t index;
    };
    std::map<std::string, Origin, std::less<>> copied;
    for (const ZipSource& source : sources) {
        const ArchiveOrigin origin{source.owner, &source.file};
        zip_t* archive = opened.emplace_back(openFile(source.file, origin)).get();
        const auto count = static_cast<zip_uint64_t>(zip_get_num_entries(archive, 0));
        for (zip_uint64_t index = 0; index < count; ++index) {
            const std::optional<std::string> name = fileNameAt(archive, index, origin);
            if (!name) continue;
            if (std::optional<std::string> renamed = source.rename(*name))
                copied[std::move(*renamed)] = {archive, index};
        }
    }
    for (const auto& [name, bytes] : added) copied.erase(name);
    if (copied.empty() && added.empty()) return writeFile(into, kEmptyArchive);

    int error = 0;
    Zip archive(zip_open(into.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error), zip_discard);
    require(archive != nullptr);
    std::vector<std::string_view> names;
    for (const auto& entry : copied) names.push_back(entry.first);
    for (const auto& entry : added) names.push_back(entry.first);
    std::ranges::sort(names);
    for (const std::string_view name : names) {
        if (const auto found = added.find(name); found != added.end()) {
            addEntry(archive.get(), found->first, found->second);
            continue;
        }
        const Origin& origin = copied.find(name)->second;
        Source source(zip_source_zip(archive.get(), origin.archive, origin.index, ZIP_FL_COMPRESSED, 0, 0),
                      zip_source_free);
        require(source != nullptr);
        const zip_int64_t index =
            zip_file_add(archive.get(), std::string(name).c_str(), source.get(), ZIP_FL_ENC_GUESS);
        require(index >= 0);
        std::ignore = source.release();  // the archive owns it now
        require(zip_file_set_mtime(archive.get(), static_cast<zip_uint64_t>(index), kFixedFileTime, 0) == 0);
    }
    close(archive.get());
    std::ignore = archive.release();
}

}
