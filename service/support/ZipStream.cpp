/*
 * Lays out a new zip archive as a row of pieces, some in memory and some only places in source
 * archives, and serves any stretch of it. The constructor opens each source, lets SourceReader
 * walk its list of files, keeps what `rename` accepts, lays `added` over that, and then records
 * headers, data, list and end record in order. The size is therefore fixed before the first read.
 * `read` finds the piece under an offset and copies from memory or from the source's descriptor,
 * which stays open until the destructor. declaredZipEntries stands apart: it uses the same reader
 * just to count entries.
 */
#include "service/support/ZipStream.h"

#include "service/support/Files.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <system_error>

namespace service {
namespace {

constexpr std::uint32_t kLocalHeader = 0x04034b50;
constexpr std::uint32_t kCentralHeader = 0x02014b50;
constexpr std::uint32_t kEndRecord = 0x06054b50;
constexpr std::uint32_t kEndRecord64 = 0x06064b50;
constexpr std::uint32_t kEndLocator64 = 0x07064b50;
constexpr std::uint16_t kZip64Extra = 0x0001;
// The sizes of the fixed parts alone; names, extra fields and comments follow them with lengths of
// their own.
constexpr std::size_t kLocalHeaderBytes = 30;
constexpr std::size_t kCentralHeaderBytes = 46;
constexpr std::size_t kEndRecordBytes = 22;
constexpr std::size_t kEndRecord64Bytes = 56;
constexpr std::size_t kEndLocator64Bytes = 20;
constexpr std::size_t kMostCommentBytes = 0xffff;
// In a 32-bit field this means that the true value stands in a zip64 structure. What is written
// here must therefore stay below it.
constexpr std::uint32_t kUnknown32 = 0xffffffff;
constexpr std::uint16_t kEncrypted = 1;
constexpr std::uint16_t kUtf8Names = 1 << 11;
constexpr std::uint16_t kStored = 0;
constexpr std::uint16_t kVersion = 20;
// The high byte names Unix as the maker, which tells readers to take a file mode from the upper
// half of the external attributes.
constexpr std::uint16_t kMadeOnUnix = 3 << 8 | kVersion;
constexpr std::uint32_t kPlainFileMode = 0100644U << 16;
/// 2020-09-13 12:26:40, the one time of every file, so that the same files give the same bytes.
constexpr std::uint16_t kDosTime = 12 << 11 | 26 << 5 | 40 / 2;
// Years count from 1980: 40 << 9 | 9 << 5 | 13 is 20781.
constexpr std::uint16_t kDosDate = (2020 - 1980) << 9 | 9 << 5 | 13;

/// A file of a source archive: where its bytes lie there, as they are stored.
struct Stored {
    // Borrowed, never closed through this struct; -1 when the bytes come from memory.
    int file = -1;
    std::uint64_t dataAt = 0;
    std::uint64_t storedSize = 0;
    std::uint64_t size = 0;
    // Taken over the unpacked bytes, so it stays right when the packed ones are copied unchanged.
    std::uint32_t crc = 0;
    std::uint16_t method = 0;
};

// Zip numbers are little-endian: the bytes 50 4b read as 0x4b50. The casts keep a char of 0x80 or
// more from spreading its sign into the upper bits. Nothing is checked here, so callers make sure
// that the bytes exist.
std::uint16_t u16(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1])
                                                                                  << 8);
}

std::uint32_t u32(std::string_view bytes, std::size_t at) {
    return u16(bytes, at) | static_cast<std::uint32_t>(u16(bytes, at + 2)) << 16;
}

std::uint64_t u64(std::string_view bytes, std::size_t at) {
    return u32(bytes, at) | static_cast<std::uint64_t>(u32(bytes, at + 4)) << 32;
}

// Writes the low 16 bits and silently drops the rest; the constructor checks the ranges before it
// relies on this.
void put16(std::string& into, std::uint64_t value) {
    into += static_cast<char>(value & 0xff);
    into += static_cast<char>(value >> 8 & 0xff);
}

void put32(std::string& into, std::uint64_t value) {
    put16(into, value & 0xffff);
    put16(into, value >> 16 & 0xffff);
}

/// One source archive, open, with what its list of files says.
class SourceReader {
public:
    // Keeps a reference to the path and borrows the descriptor, so both must outlive the reader,
    // and the caller closes the file.
    SourceReader(const std::filesystem::path& file, int descriptor) : m_file(file), m_iDescriptor(descriptor) {
        struct stat facts {};
        if (::fstat(descriptor, &facts) != 0) _damaged();
        // Later reads are checked against this size, taken once.
        m_iSize = static_cast<std::uint64_t>(facts.st_size);
    }

    /// The most entries that any end record in the archive's tail declares, in 16 bits or in the record of zip64
    /// that a locator before it names. Readers differ in which record they take, when there are several, and in
    /// whether a plain count stands beside a record of zip64; libzip reads the list of each record it tries.
    std::uint64_t mostDeclaredEntries() const {
        // The end record may be followed by a comment of 65535 bytes, and its locator stands
        // before it: 20 + 22 + 65535 makes at most 65577 bytes to search.
        const std::uint64_t tail =
            std::min<std::uint64_t>(m_iSize, kEndLocator64Bytes + kEndRecordBytes + kMostCommentBytes);
        const std::string end = _read(m_iSize - tail, tail);
        if (end.size() < kEndRecordBytes) _damaged();
        std::optional<std::uint64_t> most;
        // Unlike _list, which stops at the last end record, this tries each offset and keeps the
        // largest count.
        for (std::size_t at = 0; at + kEndRecordBytes <= end.size(); ++at) {
            if (u32(end, at) != kEndRecord) continue;
            // The entries on this disk and the entries in total are separate fields, and either
            // may be the larger.
            most = std::max({most.value_or(0), std::uint64_t{u16(end, at + 8)}, std::uint64_t{u16(end, at + 10)}});
            if (at < kEndLocator64Bytes || u32(end, at - kEndLocator64Bytes) != kEndLocator64) continue;
            const std::uint64_t recordAt = u64(end, at - kEndLocator64Bytes + 8);
            // The offset comes from the archive, so it is compared by subtraction: adding 56 to a
            // huge one could wrap round. A locator that points outside is passed over and the
            // plain count stands.
            if (recordAt > m_iSize || kEndRecord64Bytes > m_iSize - recordAt) continue;
            const std::string record = _read(recordAt, kEndRecord64Bytes);
            if (u32(record, 0) == kEndRecord64) *most = std::max({*most, u64(record, 24), u64(record, 32)});
        }
        if (!most) _damaged();
        return *most;
    }

    /// Calls `found` with each file's name and whereabouts, in the order of the list.
    void forEach(const std::function<void(std::string name, const Stored& stored)>& found) const {
        const auto [count, listAt, listSize] = _list();
        const std::string list = _read(listAt, listSize);
        std::size_t at = 0;
        for (std::uint64_t entry = 0; entry < count; ++entry) {
            // The count is only a claim of the archive; an entry that would run past the list's
            // bytes ends the walk with an error.
            if (at + kCentralHeaderBytes > list.size() || u32(list, at) != kCentralHeader) _damaged();
            const std::uint16_t flags = u16(list, at + 8);
            Stored stored{.file = m_iDescriptor,
                          .storedSize = u32(list, at + 20),
                          .size = u32(list, at + 24),
                          .crc = u32(list, at + 16),
                          .method = u16(list, at + 10)};
            const std::size_t nameBytes = u16(list, at + 28);
            const std::size_t extraBytes = u16(list, at + 30);
            const std::size_t commentBytes = u16(list, at + 32);
            std::uint64_t localAt = u32(list, at + 42);
            const std::size_t end = at + kCentralHeaderBytes + nameBytes + extraBytes + commentBytes;
            if (end > list.size()) _damaged();
            std::string name = list.substr(at + kCentralHeaderBytes, nameBytes);
            // Must come before localAt and the sizes are used, since it replaces those that did
            // not fit.
            _readZip64(std::string_view(list).substr(at + kCentralHeaderBytes + nameBytes, extraBytes), stored,
                       localAt);
            // Moves on before the folder check, whose `continue` would otherwise leave the next
            // round at the same entry.
            at = end;
            if (name.ends_with('/')) continue;
            // The new archive writes its own flags and would not mark encrypted data as such, so
            // an encrypted entry cannot be copied.
            if ((flags & kEncrypted) || !isSafeRelativePath(name)) _damaged();
            // The local header has its own name and extra lengths, which may differ from the
            // list's, so the data's place comes from there: a header at 100 with a name of 5 bytes
            // and no extra field puts it at 135.
            const std::string local = _read(localAt, kLocalHeaderBytes);
            if (u32(local, 0) != kLocalHeader) _damaged();
            stored.dataAt = localAt + kLocalHeaderBytes + u16(local, 26) + u16(local, 28);
            if (stored.dataAt > m_iSize || stored.storedSize > m_iSize - stored.dataAt) _damaged();
            found(std::move(name), stored);
        }
    }

private:
    struct List {
        std::uint64_t count;
        std::uint64_t at;
        std::uint64_t size;
    };

    [[noreturn]] void _damaged() const {
        throw std::runtime_error(fmt::format("the stored archive {} is damaged", m_file.string()));
    }

    // Gives exactly `count` bytes or throws. pread may return fewer than asked or be interrupted,
    // so it is repeated; a result of 0 means that the file ended early.
    std::string _read(std::uint64_t at, std::uint64_t count) const {
        if (at > m_iSize || count > m_iSize - at) _damaged();
        std::string bytes(count, '\0');
        std::size_t done = 0;
        while (done < count) {
            const ssize_t got =
                ::pread(m_iDescriptor, bytes.data() + done, count - done, static_cast<off_t>(at + done));
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) _damaged();
            done += static_cast<std::size_t>(got);
        }
        return bytes;
    }

    /// The end record, found from the end since a comment may follow it.
    List _list() const {
        const std::uint64_t tail = std::min<std::uint64_t>(m_iSize, kEndRecordBytes + kMostCommentBytes);
        const std::string end = _read(m_iSize - tail, tail);
        if (end.size() < kEndRecordBytes) _damaged();
        // Starts one above the last place where a record fits, and the test steps down before the
        // body runs. Offset 0 is thus tried without the unsigned index wrapping: an archive of 22
        // bytes starts at 1 and tries 0.
        for (std::size_t at = end.size() - kEndRecordBytes + 1; at-- > 0;) {
            if (u32(end, at) != kEndRecord) continue;
            List list{u16(end, at + 10), u32(end, at + 16), u32(end, at + 12)};
            const std::uint64_t recordAt = m_iSize - tail + at;
            // One field at its highest value is enough to send the reader to zip64, whose locator
            // stands directly before the end record. All three values are then taken from the
            // larger record.
            if (list.count == 0xffff || list.at == kUnknown32 || list.size == kUnknown32) {
                if (recordAt < kEndLocator64Bytes) _damaged();
                const std::string locator = _read(recordAt - kEndLocator64Bytes, kEndLocator64Bytes);
                if (u32(locator, 0) != kEndLocator64) _damaged();
                const std::string record = _read(u64(locator, 8), kEndRecord64Bytes);
                if (u32(record, 0) != kEndRecord64) _damaged();
                list = {u64(record, 32), u64(record, 48), u64(record, 40)};
            }
            if (list.at > m_iSize || list.size > m_iSize - list.at) _damaged();
            return list;
        }
        _damaged();
    }

    /// The sizes and the place that did not fit 32 bits, in that order.
    void _readZip64(std::string_view extra, Stored& stored, std::uint64_t& localAt) const {
        // An extra field is a row of blocks, each with two bytes of id, two of length and then its
        // content. Blocks with other ids are stepped over.
        while (extra.size() >= 4) {
            const std::uint16_t id = u16(extra, 0);
            const std::size_t length = u16(extra, 2);
            if (4 + length > extra.size()) _damaged();
            if (id == kZip64Extra) {
                std::string_view fields = extra.substr(4, length);
                for (std::uint64_t* field : {&stored.size, &stored.storedSize, &localAt}) {
                    // The block holds only the values marked in the list, so its positions shift:
                    // if localAt alone is marked, the first eight bytes are localAt and not the
                    // size.
                    if (*field != kUnknown32) continue;
                    if (fields.size() < 8) _damaged();
                    *field = u64(fields, 0);
                    fields.remove_prefix(8);
                }
            }
            extra.remove_prefix(4 + length);
        }
    }

    const std::filesystem::path& m_file;
    int m_iDescriptor;
    std::uint64_t m_iSize = 0;
};

// The caller owns the descriptor. O_CLOEXEC keeps it out of programs that the process starts.
int openSource(const std::filesystem::path& file) {
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor >= 0) return descriptor;
    throw std::runtime_error(
        fmt::format("the stored archive {} is {}", file.string(), errno == ENOENT ? "missing" : "unreadable"));
}

}

std::optional<std::uint64_t> declaredZipEntries(const std::filesystem::path& file) {
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return std::nullopt;
    std::optional<std::uint64_t> count;
    try {
        count = SourceReader(file, descriptor).mostDeclaredEntries();
    } catch (const std::runtime_error&) {
        // Whoever opens it finds out what is wrong with it.
    }
    ::close(descriptor);
    return count;
}

ZipStream::ZipStream(std::span<const ZipSource> sources, const Archive& added) {
    // One of the two pointers is set: `stored` for a file of a source, `bytes` for one of `added`.
    struct Chosen {
        const Stored* stored = nullptr;
        const std::string* bytes = nullptr;
    };
    // Each Stored has its own allocation, so the pointers in `files` stay valid while this vector
    // grows.
    std::vector<std::unique_ptr<Stored>> kept;
    // Sorted by name, which fixes the order in the new archive. A name that occurs again replaces
    // the earlier choice, so later sources win.
    std::map<std::string, Chosen, std::less<>> files;
    try {
        for (const ZipSource& source : sources) {
            const int descriptor = m_vFiles.emplace_back(openSource(source.file));
            SourceReader(source.file, descriptor).forEach([&](std::string name, const Stored& stored) {
                // A name for which `rename` gives nothing is left out.
                if (std::optional<std::string> renamed = source.rename(name)) {
                    files[std::move(*renamed)] = {kept.emplace_back(std::make_unique<Stored>(stored)).get(), nullptr};
                }
            });
        }
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the sources
        // opened so far are closed here.
        for (const int file : m_vFiles) ::close(file);
        throw;
    }
    // Comes after the sources, so an added file replaces theirs of the same name. The bytes are
    // copied into a piece below, and `added` need not outlive the constructor.
    for (const auto& [name, bytes] : added) files[name] = {nullptr, &bytes};

    std::string list;
    std::uint64_t count = 0;
    for (const auto& [name, chosen] : files) {
        Stored entry = chosen.stored ? *chosen.stored : Stored{};
        if (chosen.bytes) {
            entry.size = entry.storedSize = chosen.bytes->size();
            entry.method = kStored;
            entry.crc = static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(chosen.bytes->data()),
                                                         static_cast<uInt>(chosen.bytes->size())));
        }
        const bool utf8 = std::ranges::any_of(name, [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
        const std::uint64_t localAt = m_iSize;
        // No zip64 structures are written, so sizes and offsets must stay below the 32-bit marker,
        // and the name's length must fit 16 bits.
        if (entry.size >= kUnknown32 || entry.storedSize >= kUnknown32 || localAt >= kUnknown32 ||
            name.size() > 0xffff) {
            throw std::runtime_error("an archive too large to send");
        }
        // The same facts begin a file's local header and its entry in the list.
        std::string facts;
        // These fields take 24 bytes. With signature and version they make the 30 of a local
        // header, and with the list's other fields the 46 of an entry there.
        put16(facts, utf8 ? kUtf8Names : 0);
        put16(facts, entry.method);
        put16(facts, kDosTime);
        put16(facts, kDosDate);
        // Checksum and sizes are known beforehand, so they can stand ahead of the data and no
        // descriptor has to follow it.
        put32(facts, entry.crc);
        put32(facts, entry.storedSize);
        put32(facts, entry.size);
        put16(facts, name.size());
        put16(facts, 0);  // no extra field

        std::string header;
        put32(header, kLocalHeader);
        put16(header, kVersion);
        _append(header + facts + name);
        if (chosen.bytes) {
            _append(*chosen.bytes);
        } else {
            // Notes only where the bytes lie; `read` fetches them later, still packed.
            _appendFrom(entry.file, entry.dataAt, entry.storedSize);
        }

        put32(list, kCentralHeader);
        put16(list, kMadeOnUnix);
        put16(list, kVersion);
        list += facts;
        put16(list, 0);  // no comment
        put16(list, 0);  // the first disk
        put16(list, 0);  // no internal attributes
        put32(list, kPlainFileMode);
        // The place of the local header, taken before that header was appended.
        put32(list, localAt);
        list += name;
        ++count;
    }
    const std::uint64_t listAt = m_iSize;
    // 0xffff entries would send readers to a zip64 record, so 0xfffe is the most.
    if (count > 0xfffe || listAt >= kUnknown32 || list.size() >= kUnknown32) {
        throw std::runtime_error("an archive too large to send");
    }
    std::string end;
    put32(end, kEndRecord);
    put16(end, 0);
    put16(end, 0);
    // Once for this disk and once for the whole archive, which are the same here.
    put16(end, count);
    put16(end, count);
    put32(end, list.size());
    put32(end, listAt);
    put16(end, 0);
    _append(std::move(list));
    _append(std::move(end));
}

ZipStream::~ZipStream() {
    for (const int file : m_vFiles) ::close(file);
}

// Each piece starts where the one before it ended, and empty ones are left out, so the starts rise
// strictly without gaps. The search in `read` relies on that.
void ZipStream::_append(std::string bytes) {
    if (bytes.empty()) return;
    // Taken before the move below empties the text.
    const std::uint64_t length = bytes.size();
    m_vPieces.push_back({.start = m_iSize, .length = length, .bytes = std::move(bytes)});
    m_iSize += length;
}

void ZipStream::_appendFrom(int file, std::uint64_t from, std::uint64_t length) {
    if (length == 0) return;
    m_vPieces.push_back({.start = m_iSize, .length = length, .file = file, .from = from});
    m_iSize += length;
}

std::string ZipStream::read(std::uint64_t offset, std::uint64_t count) const {
    std::string bytes;
    if (offset >= m_iSize) return bytes;
    count = std::min(count, m_iSize - offset);
    bytes.resize(count);
    // Finds the first piece that starts after the offset; the one before it holds the offset. With
    // starts 0, 40 and 100, offset 50 finds 100, steps back to 40 and begins 10 bytes inside. The
    // first piece starts at 0, so there is one to step back to.
    auto piece = std::ranges::upper_bound(m_vPieces, offset, std::less<>(), &Piece::start);
    std::size_t done = 0;
    for (--piece; done < count; ++piece) {
        // Above 0 only for the first piece; each later one is read from its beginning.
        const std::uint64_t inside = offset + done - piece->start;
        const std::size_t wanted = std::min<std::uint64_t>(count - done, piece->length - inside);
        if (piece->file < 0) {
            piece->bytes.copy(bytes.data() + done, wanted, inside);
            done += wanted;
            continue;
        }
        for (std::size_t got = 0; got < wanted;) {
            // pread takes its own offset and leaves the descriptor's position alone, so one read
            // does not disturb another.
            const ssize_t read = ::pread(piece->file, bytes.data() + done + got, wanted - got,
                                         static_cast<off_t>(piece->from + inside + got));
            if (read < 0 && errno == EINTR) continue;
            // A file that shrank, which a stored one never does: the reply ends short, and the client sees it.
            if (read <= 0) {
                bytes.resize(done + got);
                return bytes;
            }
            got += static_cast<std::size_t>(read);
        }
        done += wanted;
    }
    return bytes;
}

}
