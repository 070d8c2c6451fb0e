/*
 * Shares one SQLite connection per file name among its holders and runs statements over it from
 * several threads. Statements take one of two routes: `select`, with `run`, `hasTable` and
 * `transaction` built on it, keeps its statement local, while `query`, `nextRow` and the `exec`
 * family keep theirs in the calling thread's `ThreadState`. Both routes go through `_prepare` and
 * `_step`, which log failures and keep that thread's `changes` and `lastRowId` up to date. The
 * recursive mutex guards the connection and the map of thread states, and lets these methods call
 * each other while holding it.
 */
#include "data/storage/Db.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <set>

#include "data/storage/DbRescue.h"
#include "engine/core/Immortal.h"
#include "engine/core/Log.h"
#include "platform/CppUtil.h"

namespace data {

namespace {

using runtime::BlockValue;

// Not SQLITE_OPEN_NOFOLLOW: it refuses a link anywhere in the path, as a platform's own data folder may be reached
// through one. A link in the file's own place is set aside before the first connection (`DbRescue`).
constexpr int kOpenFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
constexpr int kBusyTimeoutMs = 2000;

// Maps each name to its connection and the number of `open` calls not yet matched by a `close`.
struct OpenDatabases {
    struct Entry {
        std::unique_ptr<Db> db;
        int holders = 0;
    };

    std::mutex mutex;
    std::map<std::string, Entry, std::less<>> byName;
    std::set<std::string, std::less<>> checkedPaths;  // once a process: damage found later is left to the next start
};

void logRescue(const std::string& path, const DbRescue::Outcome& outcome) {
    using enum DbRescue::Found;
    switch (outcome.found) {
        case StaleJournal:
            engine::log("{}: a journal that is not its own was set aside as {}", path, outcome.keptAs);
            break;
        case Rebuilt:
            engine::log("{}: damaged; kept as {}, and made anew with {} tables and {} rows", path, outcome.keptAs,
                        outcome.tables, outcome.rows);
            break;
        case Failed: engine::log("{}: damaged, and it could not be made anew", path); break;
        case Busy: engine::log("{}: held by another program; left as it is, unchecked", path); break;
        // The remaining outcomes changed nothing, so they are not logged.
        default: break;
    }
}

DbValue toDbValue(const BlockValue& value) {
    switch (value.getType()) {
        case BlockValue::Type::Text: return value.textView();
        case BlockValue::Type::Double: return value.getDouble();
        case BlockValue::Type::Integer:
        // A boolean goes in as an integer and comes back as one, since `toBlockValue` has no
        // boolean case.
        case BlockValue::Type::Boolean: return value.getInteger();
        default: return {};
    }
}

Db::RawArgs toRawArgs(const Db::Args& args) {
    Db::RawArgs raw;
    std::ranges::transform(args, back_inserter(raw), toDbValue);
    return raw;
}

BlockValue toBlockValue(const DbValue& value) {
    switch (value.getType()) {
        case DbValue::Type::Integer: return value.getInt();
        case DbValue::Type::Float: return value.getDouble();
        case DbValue::Type::Text: return value.getString();
        default: return {};
    }
}

std::string toLogText(const DbValue& value) {
    switch (value.getType()) {
        case DbValue::Type::Integer: return std::to_string(value.getInt());
        case DbValue::Type::Float: return std::to_string(value.getDouble());
        case DbValue::Type::Text: return value.getString();
        default: return "NULL";
    }
}

}

Db* Db::open(std::string_view name) {
    auto& databases = engine::immortal<OpenDatabases>();
    // Held through the check and the opening, so a second thread asking for the same name waits
    // and then shares the finished connection.
    const std::scoped_lock lock(databases.mutex);
    OpenDatabases::Entry& entry = databases.byName[std::string(name)];
    if (entry.holders++ == 0) {
        // Before the first connection of the process, when no other one can be writing.
        const std::string path = CppUtil::getUserDataDir() + std::string(name);
        // `insert` reports true only for a path not seen before: a file closed and opened again
        // gets a new connection but no second check.
        if (databases.checkedPaths.insert(path).second) logRescue(path, DbRescue::checkAndMend(path));
        entry.db = std::make_unique<Db>(name);
    }
    return entry.db.get();
}

void Db::close(std::string_view name) {
    auto& databases = engine::immortal<OpenDatabases>();
    const std::scoped_lock lock(databases.mutex);
    const auto found = databases.byName.find(name);
    // Erasing destroys the `Db`. `name` may be a view of that object's own `m_sName`, so it must
    // not be read after this.
    if (found != databases.byName.end() && --found->second.holders == 0) databases.byName.erase(found);
}

Db::Db(std::string_view name) : m_sName(name), m_pConnection(nullptr, sqlite3_close) {
    const std::string path = CppUtil::getUserDataDir() + m_sName;
    sqlite3* connection = nullptr;
    const int result = sqlite3_open_v2(path.c_str(), &connection, kOpenFlags, nullptr);
    // SQLite usually hands back a handle even when opening fails, and it has to be closed too;
    // hence ownership is taken before the result is looked at.
    m_pConnection.reset(connection);
    if (result != SQLITE_OK) {
        engine::logLine("******Problem opening database");
        // With no connection `_prepare` returns null, so statements fail instead of crashing. This
        // lasts until the last holder closes and the name is opened anew.
        m_pConnection.reset();
        return;
    }
    // It holds the user's token. SQLite gives its journal the same mode.
    chmod(path.c_str(), S_IRUSR | S_IWUSR);
    sqlite3_busy_timeout(connection, kBusyTimeoutMs);
}

// Members die in reverse order of declaration: `m_threads` drops its pending statements before
// `m_pConnection` is closed, as `sqlite3_close` refuses while statements are unfinalized.
Db::~Db() = default;

bool Db::run(std::string_view sql, const RawArgs& args) {
    return select(sql, args).has_value();
}

std::optional<std::vector<Db::RawRow>> Db::select(std::string_view sql, const RawArgs& args) {
    const std::scoped_lock lock(m_mutex);
    const std::unique_ptr<DbStatement> statement = _prepare(sql, args);
    if (!statement) return std::nullopt;

    std::vector<RawRow> rows;
    int result = SQLITE_OK;
    while ((result = _step(*statement)) == SQLITE_ROW) rows.push_back(statement->values());
    // A failure partway discards the rows already read, so a caller never takes part of a result
    // for the whole.
    if (result != SQLITE_DONE) return std::nullopt;
    return rows;
}

bool Db::hasTable(std::string_view name) {
    const auto rows = select("select name from sqlite_master where type='table' and name=?", {name});
    // False also when the lookup itself failed.
    return rows && !rows->empty();
}

bool Db::transaction(const std::function<bool()>& work) {
    // Held while `work` runs. `work` may use this `Db` on its own thread, but must not wait for
    // another thread that needs it.
    const std::scoped_lock lock(m_mutex);
    const auto isOpen = [this] { return m_pConnection && !sqlite3_get_autocommit(m_pConnection.get()); };
    const bool isNested = isOpen();
    // `immediate` takes the write lock at once, so a file locked elsewhere fails here, before
    // `work` has run. SQLite has no transaction within a transaction, so an inner call uses a
    // savepoint.
    if (!run(isNested ? "savepoint nested" : "begin immediate")) return false;

    // After some failures, a full disk among them, SQLite has rolled back by itself.
    if (work() && isOpen() && run(isNested ? "release nested" : "commit")) return true;
    // `rollback to` undoes the writes but leaves the savepoint in place; the release removes it,
    // and the outer transaction goes on.
    if (isOpen() && run(isNested ? "rollback to nested" : "rollback") && isNested) run("release nested");
    return false;
}

std::optional<DbRow> Db::exec(std::string_view sql, const Args& args) {
    const std::scoped_lock lock(m_mutex);
    // The result can be ignored: after a failure nothing is pending, and `nextRow` returns
    // nothing.
    query(sql, args);
    std::optional<DbRow> row = nextRow();
    endQuery();
    return row;
}

std::optional<Db::RawRow> Db::execRaw(std::string_view sql, const RawArgs& args) {
    const std::scoped_lock lock(m_mutex);
    queryRaw(sql, args);
    std::optional<RawRow> row = nextRowRaw();
    endQuery();
    return row;
}

std::vector<DbRow> Db::execAndReturnResultSet(std::string_view sql, const Args& args) {
    const std::scoped_lock lock(m_mutex);
    query(sql, args);
    std::vector<DbRow> rows;
    // The statement is dropped when the rows end, so no `endQuery` is needed. A failed step ends
    // the loop too, keeping the rows read before it.
    while (std::optional<DbRow> row = nextRow())
        rows.push_back(std::move(*row));  // NOLINT(bugprone-unchecked-optional-access)
    return rows;
}

bool Db::query(std::string_view sql, const Args& args) {
    return queryRaw(sql, toRawArgs(args));
}

bool Db::queryRaw(std::string_view sql, const RawArgs& args) {
    const std::scoped_lock lock(m_mutex);
    endQuery();
    _state().pending = _prepare(sql, args);
    return _state().pending != nullptr;
}

std::optional<DbRow> Db::nextRow() {
    const std::scoped_lock lock(m_mutex);
    const DbStatement* statement = _advancePending();
    if (!statement) return std::nullopt;

    DbRow row;
    int column = 0;
    for (const DbValue& value : statement->values()) row.set(statement->columnName(column++), toBlockValue(value));
    return row;
}

std::optional<Db::RawRow> Db::nextRowRaw() {
    const std::scoped_lock lock(m_mutex);
    const DbStatement* statement = _advancePending();
    if (!statement) return std::nullopt;
    return statement->values();
}

void Db::endQuery() {
    const std::scoped_lock lock(m_mutex);
    _state().pending.reset();
}

int64_t Db::lastRowId() {
    const std::scoped_lock lock(m_mutex);
    return _state().lastRowId;
}

int Db::changes() {
    const std::scoped_lock lock(m_mutex);
    return _state().changes;
}

void Db::logBlockValueQuery(std::string_view sql, const Args& args) {
    logDbValueQuery(sql, toRawArgs(args));
}

void Db::logDbValueQuery(std::string_view sql, const RawArgs& args) {
    std::string line(sql);
    // Arguments fill the placeholders from the left: `a=? and b=?` with 5 and NULL logs as `a=5
    // and b=NULL`.
    for (const DbValue& value : args) {
        const size_t placeholder = line.find('?');
        if (placeholder != std::string::npos) line.replace(placeholder, 1, toLogText(value));
    }
    engine::logLine(line);
}

void Db::logError(int resultCode) {
    const std::scoped_lock lock(m_mutex);
    engine::log("ERROR: {} - {}", sqlite3_errstr(resultCode), m_pConnection ? sqlite3_errmsg(m_pConnection.get()) : "");
}

std::unique_ptr<DbStatement> Db::_prepare(std::string_view sql, const RawArgs& args) {
    if (m_pConnection) {
        auto statement = std::make_unique<DbStatement>(m_pConnection.get(), sql, args);
        if (statement->status() == SQLITE_OK) return statement;
        logError(statement->status());
    }
    _state().changes = 0;
    return nullptr;
}

int Db::_step(DbStatement& statement) {
    ThreadState& state = _state();
    // SQLite keeps one last row id per connection, shared by the threads. If this thread inserted
    // row 7 and another then row 9, a select here would read back 9; putting 7 in first keeps it
    // at 7.
    sqlite3_set_last_insert_rowid(m_pConnection.get(), state.lastRowId);
    const int result = statement.step();
    const bool failed = result != SQLITE_ROW && result != SQLITE_DONE;
    if (failed) logError(result);
    // After a read, `sqlite3_changes` still reports an earlier write, perhaps another thread's, so
    // only a write updates the count.
    if (statement.isWrite()) state.changes = failed ? 0 : sqlite3_changes(m_pConnection.get());
    if (!failed) state.lastRowId = sqlite3_last_insert_rowid(m_pConnection.get());
    return result;
}

DbStatement* Db::_advancePending() {
    std::unique_ptr<DbStatement>& pending = _state().pending;
    // The end of the rows and a failure both drop the statement, so later calls return null
    // without stepping. The pointer returned stays owned by the thread's state.
    if (pending && _step(*pending) != SQLITE_ROW) pending.reset();
    return pending.get();
}

}
