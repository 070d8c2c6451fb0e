#include "data/storage/DbRescue.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <vector>

#include "data/storage/Db.h"
#include "data/storage/DbGuard.h"
#include "util/Time.h"

namespace data {

namespace {

namespace fs = std::filesystem;

using Connection = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;
using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

constexpr std::string_view kHeader{"SQLite format 3\0", 16};
constexpr std::array<unsigned char, 8> kJournalMagic = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
/// How long a start waits for another program that holds the file.
constexpr int kBusyWaitMs = 2000;
/// Where SQLite's locks lie in the file, from its pending byte on, and how many bytes they take.
constexpr off_t kLockBytes = 0x40000000;
constexpr off_t kLockRange = 512;
/// Past this, a run of rows that do not read is taken to reach the end of the table.
constexpr int64_t kLargestGap = int64_t{1} << 40;

std::string journalOf(std::string_view path) {
    return std::string(path) + "-journal";
}

bool exists(const std::string& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

/// A file of its own, not a link to one.
bool isPlainFile(const std::string& path) {
    std::error_code error;
    return fs::symlink_status(path, error).type() == fs::file_type::regular;
}

std::atomic<bool> g_bRebuilt = false;

std::string readBytes(const std::string& path, std::streamoff from, size_t count) {
    std::ifstream file(path, std::ios::binary);
    std::string bytes(count, '\0');
    if (!file.seekg(from) || !file.read(bytes.data(), static_cast<std::streamsize>(count))) return {};
    return bytes;
}

uint32_t bigEndian(std::string_view bytes, size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

/// SQLite reads a file name given as a URI only with '%', '?' and '#' escaped.
std::string uriOf(std::string_view path, std::string_view query) {
    std::string uri = "file:";
    for (const char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        } else {
            uri += c;
        }
    }
    return uri + "?" + std::string(query);
}

Connection connect(const std::string& name, int flags) {
    sqlite3* connection = nullptr;
    const int result = sqlite3_open_v2(name.c_str(), &connection, flags | SQLITE_OPEN_URI, nullptr);
    Connection owned(connection, sqlite3_close);
    if (result != SQLITE_OK) owned.reset();
    if (owned) sqlite3_busy_timeout(owned.get(), kBusyWaitMs);
    return owned;
}

/// Whether another process holds one of SQLite's locks on the file, after waiting a while for it to let go. A file
/// in use is neither checked nor repaired: what it holds in the middle of a write is no damage.
bool heldByAnotherProcess(const std::string& path) {
    const int file = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (file < 0) return false;
    bool held = true;
    for (int waited = 0; held && waited <= kBusyWaitMs; waited += 50) {
        if (waited > 0) ::usleep(50'000);
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        lock.l_start = kLockBytes;
        lock.l_len = kLockRange;
        held = ::fcntl(file, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
    }
    ::close(file);
    return held;
}

Statement prepare(sqlite3* connection, std::string_view sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(connection, sql.data(), static_cast<int>(sql.size()), &statement, nullptr);
    return {statement, sqlite3_finalize};
}

bool run(sqlite3* connection, std::string_view sql) {
    const Statement statement = prepare(connection, sql);
    if (!statement) return false;
    int result = SQLITE_ROW;
    while ((result = sqlite3_step(statement.get())) == SQLITE_ROW) {
    }
    return result == SQLITE_DONE;
}

/// SQLite's own check of every page, which also tells a file that is no database. Nothing when another program
/// held the file all the while.
std::optional<bool> checkPages(const std::string& name, int flags) {
    const Connection connection = connect(name, flags);
    if (!connection) return false;
    const Statement check = prepare(connection.get(), "pragma quick_check");
    const int result = check ? sqlite3_step(check.get()) : sqlite3_errcode(connection.get());
    if ((result & 0xff) == SQLITE_BUSY || (result & 0xff) == SQLITE_LOCKED) return std::nullopt;
    if (result != SQLITE_ROW) return false;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    return text && std::string_view(text) == "ok" && sqlite3_step(check.get()) == SQLITE_DONE;
}

bool passesCheck(const std::string& name, int flags) {
    return checkPages(name, flags).value_or(false);
}

/// The file as it is, with no journal played back over it.
bool passesCheckAlone(const std::string& path) {
    return passesCheck(uriOf(path, "immutable=1"), SQLITE_OPEN_READONLY);
}

/// What SQLite would play back over the file: a journal with its header, as a killed write leaves it.
bool isHotJournal(const std::string& journal) {
    const std::string head = readBytes(journal, 0, kJournalMagic.size());
    return head.size() == kJournalMagic.size() &&
           std::equal(kJournalMagic.begin(), kJournalMagic.end(), head.begin(),
                      [](unsigned char a, char b) { return a == static_cast<unsigned char>(b); });
}

/// A journal keeps the first page as it was before its write began, and every write moves the file's change counter on
/// by one. So the counter of a file that a journal belongs to is the journal's, or one more. Nothing is known when the
/// journal lacks the first page.
std::optional<bool> counterFits(const std::string& path, const std::string& journal) {
    const std::string header = readBytes(journal, 0, 28);
    const std::string fileHeader = readBytes(path, 0, 28);
    if (header.size() < 28 || fileHeader.size() < 28) return std::nullopt;
    const uint32_t sectorSize = bigEndian(header, 20);
    const uint32_t pageSize = bigEndian(header, 24);
    const auto isPowerOfTwo = [](uint32_t n, uint32_t lowest, uint32_t highest) {
        return n >= lowest && n <= highest && (n & (n - 1)) == 0;
    };
    if (!isPowerOfTwo(sectorSize, 32, 65536) || !isPowerOfTwo(pageSize, 512, 65536)) return std::nullopt;

    std::error_code error;
    const auto size = static_cast<int64_t>(fs::file_size(journal, error));
    if (error) return std::nullopt;
    const int64_t record = int64_t{pageSize} + 8;
    for (int64_t at = sectorSize; at + record <= size; at += record) {
        const std::string number = readBytes(journal, at, 4);
        if (number.size() < 4 || bigEndian(number, 0) != 1) continue;
        const std::string counter = readBytes(journal, at + 4 + 24, 4);
        if (counter.size() < 4) return std::nullopt;
        const uint32_t before = bigEndian(counter, 0);
        const uint32_t now = bigEndian(fileHeader, 24);
        return now == before || now == before + 1;
    }
    return std::nullopt;
}

enum class Trial { Passed, Failed, NotMade };

/// Plays the journal back over a copy of the file and checks the result.
Trial tryJournal(const std::string& path, const std::string& journal) {
    const std::string copy = path + ".trial";
    std::error_code error;
    const auto clean = [&] {
        fs::remove(copy, error);
        fs::remove(journalOf(copy), error);
    };
    clean();
    if (!fs::copy_file(path, copy, error) || !fs::copy_file(journal, journalOf(copy), error)) {
        clean();
        return Trial::NotMade;
    }
    const bool passed = passesCheck(copy, SQLITE_OPEN_READWRITE);
    clean();
    return passed ? Trial::Passed : Trial::Failed;
}

std::string stamp() {
    const std::time_t now = runtime::Utils::nowInSeconds();
    std::tm parts{};
    gmtime_r(&now, &parts);
    return fmt::format("{:04}{:02}{:02}-{:02}{:02}{:02}", parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
                       parts.tm_hour, parts.tm_min, parts.tm_sec);
}

/// `path` with a word and the time, not yet taken.
std::string asideName(const std::string& path, std::string_view word) {
    const std::string base = fmt::format("{}.{}-{}", path, word, stamp());
    std::string name = base;
    for (int n = 2; fs::exists(name) || fs::exists(journalOf(name)); ++n) name = fmt::format("{}-{}", base, n);
    return name;
}

/// What is kept aside holds the user's token as the database does.
void keepPrivate(const std::string& path) {
    std::error_code error;
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace, error);
}

void syncFolder(const std::string& path) {
    const int folder = ::open(fs::path(path).parent_path().c_str(), O_RDONLY | O_DIRECTORY);
    if (folder < 0) return;
    fsync(folder);
    ::close(folder);
}

std::string quotedName(std::string_view name) {
    std::string text = "\"";
    for (const char c : name) text += c == '"' ? std::string("\"\"") : std::string(1, c);
    return text + "\"";
}

struct SchemaEntry {
    std::string type;
    std::string name;
    std::string sql;
};

/// As much of the schema as reads.
std::vector<SchemaEntry> readSchema(sqlite3* connection) {
    std::vector<SchemaEntry> entries;
    const Statement statement =
        prepare(connection,
                "select type,name,sql from sqlite_master where sql is not null and name not like "
                "'sqlite\\_%' escape '\\'");
    if (!statement) return entries;
    while (sqlite3_step(statement.get()) == SQLITE_ROW) {
        const auto text = [&](int column) {
            const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), column));
            return std::string(value ? value : "");
        };
        entries.push_back({text(0), text(1), text(2)});
    }
    return entries;
}

/// Copies the rows of one table that read, in the order of their row ids. Past a damaged page it looks ahead, further
/// each time, for a row id from which the rows read again, and then back for the first such.
int copyRows(sqlite3* source, sqlite3* target, const std::string& table) {
    const Statement columns = prepare(target, fmt::format("select * from {} limit 0", quotedName(table)));
    if (!columns) return 0;
    const int count = sqlite3_column_count(columns.get());
    std::string places;
    for (int i = 0; i < count; ++i) places += i ? ",?" : "?";
    const Statement insert =
        prepare(target, fmt::format("insert or ignore into {} values({})", quotedName(table), places));
    const Statement select =
        prepare(source, fmt::format("select rowid,* from {} where rowid>=? order by rowid", quotedName(table)));
    if (!insert || !select) return 0;

    const auto start = [&](int64_t from) {
        sqlite3_reset(select.get());
        sqlite3_bind_int64(select.get(), 1, from);
        return sqlite3_step(select.get());
    };
    const auto reads = [&](int64_t from) {
        const int result = start(from);
        return result == SQLITE_ROW || result == SQLITE_DONE;
    };
    constexpr int64_t kLowest = std::numeric_limits<int64_t>::min();
    constexpr int64_t kHighest = std::numeric_limits<int64_t>::max();

    int copied = 0;
    int64_t from = kLowest;
    while (true) {
        int result = start(from);
        for (; result == SQLITE_ROW; result = sqlite3_step(select.get())) {
            from = sqlite3_column_int64(select.get(), 0);
            sqlite3_reset(insert.get());
            for (int i = 0; i < count; ++i)
                sqlite3_bind_value(insert.get(), i + 1, sqlite3_column_value(select.get(), i + 1));
            if (sqlite3_step(insert.get()) == SQLITE_DONE) ++copied;
            if (from == kHighest) return copied;
            ++from;
        }
        if (result == SQLITE_DONE) return copied;

        // `from` does not read; find one that does beyond it, then the first.
        int64_t failed = from == kLowest ? 0 : from;
        int64_t gap = 1;
        while (gap <= kLargestGap && failed <= kHighest - gap && !reads(failed + gap)) gap *= 2;
        if (gap > kLargestGap || failed > kHighest - gap) return copied;
        int64_t found = failed + gap;
        while (found - failed > 1) {
            const int64_t middle = failed + (found - failed) / 2;
            (reads(middle) ? found : failed) = middle;
        }
        from = found;
    }
}

/// Builds a new file at `target` from what reads of the damaged one at `path`.
bool rebuild(const std::string& path, const std::string& target, const std::string& keptAs,
             DbRescue::Outcome& outcome) {
    const Connection connection = connect(target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (!connection) return false;
    sqlite3* db = connection.get();
    // A connection of its own: one whose schema does not read fails every statement.
    const Connection damaged = connect(uriOf(path, "immutable=1"), SQLITE_OPEN_READONLY);

    // So that SQLite reads a file shorter than its header says, and a schema that names pages it lacks.
    if (damaged) run(damaged.get(), "pragma writable_schema=on");

    if (!run(db, "begin")) return false;
    if (damaged) {
        const std::vector<SchemaEntry> schema = readSchema(damaged.get());
        for (const SchemaEntry& entry : schema) {
            if (entry.type != "table" || !run(db, entry.sql)) continue;
            ++outcome.tables;
            outcome.rows += copyRows(damaged.get(), db, entry.name);
        }
        // The indexes once the rows are in; one that the rows no longer fit is left out.
        for (const SchemaEntry& entry : schema)
            if (entry.type == "index") run(db, entry.sql);
    }
    const bool recorded =
        run(db, fmt::format("create table if not exists {}(id integer primary key autoincrement,at integer,kept_as "
                            "text,tables integer,rows integer)",
                            DbRescue::kRebuildsTable));
    if (!recorded) return false;
    const Statement insert =
        prepare(db, fmt::format("insert into {}(at,kept_as,tables,rows) values(?,?,?,?)", DbRescue::kRebuildsTable));
    if (!insert) return false;
    sqlite3_bind_int64(insert.get(), 1, runtime::Utils::nowInSeconds());
    sqlite3_bind_text(insert.get(), 2, fs::path(keptAs).filename().c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(insert.get(), 3, outcome.tables);
    sqlite3_bind_int(insert.get(), 4, outcome.rows);
    return sqlite3_step(insert.get()) == SQLITE_DONE && run(db, "commit");
}

/// Keeps the damaged file, and a journal that lies beside it, under `keptAs`, and puts the new one in its place.
bool swapIn(const std::string& path, const std::string& fresh, const std::string& keptAs) {
    std::error_code error;
    if (!isPlainFile(path)) {
        // A folder or a link in its place goes aside as it is; nothing it leads to is touched.
        fs::rename(path, keptAs, error);
        if (error) return false;
    } else if (::link(path.c_str(), keptAs.c_str()) != 0 && !fs::copy_file(path, keptAs, error)) {
        // A link first, so that the damaged file is never missing: a start that finds none would take it for a
        // first start.
        return false;
    }
    if (isPlainFile(keptAs)) keepPrivate(keptAs);
    if (exists(journalOf(path)) && (fs::rename(journalOf(path), journalOf(keptAs), error), !error))
        keepPrivate(journalOf(keptAs));
    fs::rename(fresh, path, error);
    if (error) return false;
    syncFolder(path);
    return true;
}

/// SQLite fills the missing part of a page that a file cut short ends in with zeros, and so makes up rows: the copy
/// that is read from ends with the last whole page.
std::optional<std::string> wholePagesOf(const std::string& path) {
    const std::string header = readBytes(path, 0, 18);
    std::error_code error;
    const auto size = fs::file_size(path, error);
    if (header.size() < 18 || error) return std::nullopt;
    const uint32_t stored = static_cast<unsigned char>(header[16]) << 8 | static_cast<unsigned char>(header[17]);
    const uint32_t page = stored == 1 ? 65536 : stored;
    if (page < 512 || (page & (page - 1)) != 0 || size % page == 0) return std::nullopt;
    const std::string copy = path + ".pages";
    if (!fs::copy_file(path, copy, fs::copy_options::overwrite_existing, error)) return std::nullopt;
    fs::resize_file(copy, size - size % page, error);
    if (error) {
        fs::remove(copy, error);
        return std::nullopt;
    }
    return copy;
}

DbRescue::Outcome mend(const std::string& path) {
    DbRescue::Outcome outcome{.found = DbRescue::Found::Rebuilt};
    const std::string fresh = path + ".new";
    std::error_code error;
    const auto removeWork = [&](const std::optional<std::string>& pages) {
        fs::remove(fresh, error);
        fs::remove(journalOf(fresh), error);
        if (pages) fs::remove(*pages, error);
    };
    removeWork(std::nullopt);
    const std::string keptAs = asideName(path, "damaged");
    const std::optional<std::string> pages = wholePagesOf(path);
    const bool rebuilt = rebuild(pages.value_or(path), fresh, keptAs, outcome);
    if (pages) fs::remove(*pages, error);
    if (!rebuilt || !swapIn(path, fresh, keptAs)) {
        removeWork(pages);
        return {.found = DbRescue::Found::Failed};
    }
    outcome.keptAs = keptAs;
    g_bRebuilt = true;
    return outcome;
}

}

DbRescue::Outcome DbRescue::checkAndMend(const std::string& path) {
    // What a start killed in the middle of this left behind.
    std::error_code error;
    for (const std::string_view work : {".trial", ".trial-journal", ".new", ".new-journal", ".pages"})
        fs::remove(path + std::string(work), error);
    std::error_code status;
    if (!fs::exists(fs::symlink_status(path, status))) return {};
    // A folder, a link (one that leads nowhere too) or anything else that is no file of its own is damage as well.
    if (!isPlainFile(path)) return mend(path);
    if (heldByAnotherProcess(path)) return {.found = Found::Busy};
    Outcome outcome{.found = Found::Whole};

    const std::string journal = journalOf(path);
    if (exists(journal) && isHotJournal(journal) && passesCheckAlone(path)) {
        // The file is whole as it is: a journal that is not its own, or that would damage it, is not played back.
        if (counterFits(path, journal) == false || tryJournal(path, journal) == Trial::Failed) {
            const std::string asideAs = asideName(journal, "stale");
            fs::rename(journal, asideAs, error);
            if (!error) keepPrivate(asideAs);
            if (!error) outcome = {.found = Found::StaleJournal, .keptAs = asideAs};
        }
    }

    // Opening for writing plays back a journal that belongs to the file.
    const bool isDatabase = readBytes(path, 0, kHeader.size()) == kHeader;
    const std::optional<bool> whole = isDatabase ? checkPages(path, SQLITE_OPEN_READWRITE) : false;
    if (!whole) return {.found = Found::Busy};
    if (*whole) return outcome;
    return mend(path);
}

std::optional<int64_t> DbRescue::lastRebuilt(Db& db) {
    if (!db.hasTable(kRebuildsTable)) return std::nullopt;
    const auto rows = db.select(fmt::format("select max(at) from {}", kRebuildsTable));
    if (!rows || rows->empty() || rows->front().empty() || rows->front().front().getType() != DbValue::Type::Integer)
        return std::nullopt;
    return rows->front().front().getInt();
}

bool DbRescue::rebuiltInThisProcess() {
    return g_bRebuilt;
}

std::optional<int64_t> DbRescue::lastRebuilt() {
    const DbGuard db;
    return lastRebuilt(*db.getDb());
}

}
