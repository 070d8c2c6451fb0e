#include "service/support/Archive.h"

#include "service/http/ApiError.h"
#include "service/support/Files.h"

#include <zip.h>

#include <array>
#include <memory>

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

void require(bool succeeded) {
    if (!succeeded) throw std::runtime_error("cannot build an archive");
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

/// Counts what really comes out, since an entry's declared size may lie.
std::string readEntry(zip_t* archive, zip_uint64_t index, std::size_t& budget) {
    const Entry entry(zip_fopen_index(archive, index, 0), zip_fclose);
    if (!entry) rejectArchive();
    std::string bytes;
    std::array<char, kChunkBytes> chunk;
    while (const zip_int64_t count = zip_fread(entry.get(), chunk.data(), chunk.size())) {
        if (count < 0) rejectArchive();
        const auto size = static_cast<std::size_t>(count);
        if (size > budget) throw ApiError(Status::PayloadTooLarge, "The archive holds too much.");
        budget -= size;
        bytes.append(chunk.data(), size);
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

    Archive files;
    const auto count = static_cast<zip_uint64_t>(zip_get_num_entries(archive.get(), 0));
    for (zip_uint64_t index = 0; index < count; ++index) {
        const char* name = zip_get_name(archive.get(), index, 0);
        if (!name) rejectArchive();
        if (std::string_view(name).ends_with('/')) continue;
        if (!isSafeRelativePath(name)) throw ApiError(Status::BadRequest, "The archive holds a bad file name.");
        files[name] = readEntry(archive.get(), index, maxUnpackedBytes);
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
