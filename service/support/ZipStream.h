#pragma once

#include "service/support/Archive.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace service {

/// How many entries an archive on disk says that it holds, read from its end without opening it; nothing when that
/// cannot be read. Opening an archive costs memory for each entry, so a caller's is counted first. Of several end
/// records, or of a count in 16 bits and one in a record of zip64, it answers the largest: a reader may take any.
std::optional<std::uint64_t> declaredZipEntries(const std::filesystem::path& file);

/// An archive made while it is sent: the files of archives that the service keeps, copied as they are, and a few small
/// ones from memory. Nothing is unpacked, nothing written to disk, and what it holds in memory is the archives' lists
/// of files: so a child's large file costs a reply no more memory than a piece of it.
///
/// Its size is known at once, any stretch of it reads on its own, and the same files give the same bytes, so that a
/// download can be resumed. The sources stay open, and can be read after they were removed.
class ZipStream {
public:
    /// Takes the sources' files and then `added` as `copyZips` does. The sources are the service's own.
    ZipStream(std::span<const ZipSource> sources, const Archive& added = {});
    ~ZipStream();
    ZipStream(const ZipStream&) = delete;
    ZipStream& operator=(const ZipStream&) = delete;

    std::uint64_t size() const { return m_iSize; }
    /// Up to `count` bytes from `offset` on; fewer at the end.
    std::string read(std::uint64_t offset, std::uint64_t count) const;

private:
    struct Piece {
        std::uint64_t start = 0;  ///< in the new archive
        std::uint64_t length = 0;
        std::string bytes;  ///< unless it comes from a file
        int file = -1;
        std::uint64_t from = 0;  ///< where in that file
    };

    void _append(std::string bytes);
    void _appendFrom(int file, std::uint64_t from, std::uint64_t length);

    std::vector<int> m_vFiles;
    std::vector<Piece> m_vPieces;
    std::uint64_t m_iSize = 0;
};

}
