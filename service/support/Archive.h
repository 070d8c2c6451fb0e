#pragma once

// Zip archives, in memory or as files on disk.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace service {

/// The files of an archive: their bytes by relative path.
using Archive = std::map<std::string, std::string, std::less<>>;

inline constexpr std::size_t kMaxUnpackedBytes = 256 << 20;
/// What a caller's archive may hold, files and folders, as it says before it is opened.
inline constexpr std::uint64_t kMostEntries = 20'000;

/// Whose archive it is: damage in a caller's is a bad request; damage in one that the service keeps, or its absence,
/// is the service's own fault, which the log hears of.
enum class ZipOwner { Caller, Service };

/// Gives up to `room` bytes into the buffer and answers how many; 0 at the end.
using ByteSource = std::function<std::size_t(char* into, std::size_t room)>;

/// Reads a caller's archive. Damage, a name that could leave its folder, a file named twice or as the folder of
/// another, or too much data is a bad request.
Archive unzip(std::string_view bytes, std::size_t maxUnpackedBytes = kMaxUnpackedBytes);

/// The same files always give the same bytes, so a download of the result can be resumed.
std::string zip(const Archive& files);

/// The files of an archive on disk whose names `wanted` picks, read as `unzip` reads them.
Archive unzipFile(const std::filesystem::path& file, const std::function<bool(std::string_view name)>& wanted,
                  std::size_t maxUnpackedBytes = kMaxUnpackedBytes);

/// The names of the files in an archive on disk, in its order.
std::vector<std::string> zipFileNames(const std::filesystem::path& file, ZipOwner owner);

/// Has `read` unpack the file of that name in an archive on disk, piece by piece, so that no more of it than a piece
/// is in memory at once. Answers false when the archive holds no such file.
bool readZipEntry(const std::filesystem::path& file, ZipOwner owner, std::string_view name,
                  const std::function<void(const ByteSource& bytes)>& read);

/// Unpacks every file of a caller's archive on disk once, without keeping it, to refuse it as `unzip` would, and
/// answers the files that `kept` picks.
Archive checkZipFile(const std::filesystem::path& file, const std::function<bool(std::string_view name)>& kept,
                     std::size_t maxUnpackedBytes = kMaxUnpackedBytes);

/// Archives whose files are copied as they are stored, without unpacking them. `rename` gives a file's name in the
/// new archive, or nothing to leave it out.
struct ZipSource {
    std::filesystem::path file;
    std::function<std::optional<std::string>(std::string_view name)> rename;
    ZipOwner owner = ZipOwner::Caller;
};

/// Writes a new archive, in one step, of the sources' files and then of `added`. A later file of the same name
/// takes the place of an earlier one. The same files always give the same bytes.
void copyZips(const std::filesystem::path& into, std::span<const ZipSource> sources, const Archive& added = {});

}
