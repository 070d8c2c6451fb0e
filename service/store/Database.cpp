#include "service/store/Database.h"

#include "service/support/Files.h"

#include <fmt/format.h>
#include <sodium.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <map>
#include <random>
#include <thread>

namespace service {

std::unique_ptr<Connection> connectToPostgres(const std::string& location);

namespace {

/// How long to wait for the right to write, held by another connection or process.
constexpr int kBusyMilliseconds = 10'000;
/// Tries of a transaction that keeps meeting others; after the first it takes the right to write at its start.
constexpr int kMostAttempts = 12;
constexpr int kAttemptsBeforeWriting = 1;

template <class Number, class Cell>
Number numberIn(const Cell& cell) {
    if (const auto* integer = std::get_if<std::int64_t>(&cell)) return static_cast<Number>(*integer);
    if (const auto* real = std::get_if<double>(&cell)) return static_cast<Number>(*real);
    return 0;
}

bool isReadOnly(Sql sql) {
    std::string_view text(sql.text);
    text.remove_prefix(std::min(text.find_first_not_of(" \n\t("), text.size()));
    const auto startsWith = [&](std::string_view word) {
        return text.size() >= word.size() && std::equal(word.begin(), word.end(), text.begin(), [](char a, char b) {
                   return a == std::toupper(static_cast<unsigned char>(b));
               });
    };
    return startsWith("SELECT") || startsWith("WITH");
}

/// sha256_hex(TEXT): the SHA-256 digest of the text's bytes in lower-case hexadecimal; NULL for NULL.
void sha256Hex(sqlite3_context* context, int, sqlite3_value** values) {
    if (sqlite3_value_type(values[0]) == SQLITE_NULL) return sqlite3_result_null(context);
    const auto* text = sqlite3_value_text(values[0]);
    std::array<unsigned char, crypto_hash_sha256_BYTES> digest{};
    crypto_hash_sha256(digest.data(), text, static_cast<unsigned long long>(sqlite3_value_bytes(values[0])));
    const std::string hex = fmt::format("{:02x}", fmt::join(digest, ""));
    sqlite3_result_text(context, hex.c_str(), static_cast<int>(hex.size()), SQLITE_TRANSIENT);
}

/// SQLite counts the memory of every connection under one lock, which each of its allocations takes: connections
/// on every core would take their turns at it. Nothing here reads the count.
void startSqlite() {
    static const bool started = [] {
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);  // refused, and harmless, where SQLite has started already
        return sqlite3_initialize() == SQLITE_OK;
    }();
    if (!started) throw std::runtime_error("SQLite cannot start");
}

class SqliteConnection final : public Connection {
public:
    explicit SqliteConnection(const std::filesystem::path& file) {
        startSqlite();
        sqlite3* connection = nullptr;
        const int opened = sqlite3_open_v2(file.c_str(), &connection,
                                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        m_pConnection.reset(connection);
        _check(opened);
        sqlite3_busy_timeout(connection, kBusyMilliseconds);
        _check(sqlite3_create_function_v2(connection, "sha256_hex", 1,
                                          SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr, sha256Hex,
                                          nullptr, nullptr, nullptr));
        // A commit writes its log but leaves it to `makeDurable` to wait for the disk, after the turn to write has
        // passed on: the next writer then writes while this one waits, and one wait serves several commits.
        script(R"(PRAGMA journal_mode = WAL;
                  PRAGMA synchronous = NORMAL;
                  PRAGMA foreign_keys = ON;
                  CREATE TABLE IF NOT EXISTS migrations(name TEXT PRIMARY KEY, steps INTEGER NOT NULL))");
    }

    Kind kind() const override { return Kind::Sqlite; }

    std::vector<Row> query(Sql sql, std::span<const Row::Cell> values, int& changes) override {
        sqlite3_stmt* statement = _prepared(sql);
        const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_reset)> resetAfterwards(statement, sqlite3_reset);
        _bind(statement, values);

        std::vector<Row> rows;
        std::shared_ptr<const std::vector<std::string>> columns;
        int result = SQLITE_OK;
        while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
            if (!columns) columns = std::make_shared<std::vector<std::string>>(_columnsOf(statement));
            Row& row = rows.emplace_back();
            row.columns = columns;
            for (int i = 0; i < std::ssize(*columns); ++i) row.cells.push_back(_cellAt(statement, i));
        }
        if (result != SQLITE_DONE) _check(result);
        changes = sqlite3_changes(m_pConnection.get());
        return rows;
    }

    void script(Sql script) override {
        _check(sqlite3_exec(m_pConnection.get(), script.text, nullptr, nullptr, nullptr));
    }

    void begin(bool writes) override {
        if (writes) {
            script("BEGIN IMMEDIATE");
        } else {
            script("BEGIN");
        }
    }
    void commit() override { script("COMMIT"); }
    void makeDurable() override {
        sqlite3_file* log = nullptr;
        _check(sqlite3_file_control(m_pConnection.get(), "main", SQLITE_FCNTL_JOURNAL_POINTER, &log));
        if (log && log->pMethods) _check(log->pMethods->xSync(log, SQLITE_SYNC_NORMAL));
    }
    void rollback() override {
        // After a full disk SQLite has rolled back by itself.
        if (sqlite3_get_autocommit(m_pConnection.get()) == 0) script("ROLLBACK");
    }
    void lockEverything() override {}  // a transaction that writes holds the whole file already

private:
    struct Closer {
        void operator()(sqlite3* connection) const { sqlite3_close_v2(connection); }
        void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
    };

    static std::vector<std::string> _columnsOf(sqlite3_stmt* statement) {
        std::vector<std::string> names;
        for (int i = 0; i < sqlite3_column_count(statement); ++i) names.emplace_back(sqlite3_column_name(statement, i));
        return names;
    }

    static Row::Cell _cellAt(sqlite3_stmt* statement, int column) {
        switch (sqlite3_column_type(statement, column)) {
            case SQLITE_NULL: return {};
            case SQLITE_INTEGER: return std::int64_t{sqlite3_column_int64(statement, column)};
            case SQLITE_FLOAT: return sqlite3_column_double(statement, column);
            default:
                const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
                return std::string(bytes, bytes + sqlite3_column_bytes(statement, column));
        }
    }

    sqlite3_stmt* _prepared(Sql sql) {
        auto& cached = m_statements[sql.text];
        if (!cached) {
            sqlite3_stmt* statement = nullptr;
            _check(
                sqlite3_prepare_v3(m_pConnection.get(), sql.text, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr));
            cached.reset(statement);
        }
        return cached.get();
    }

    void _bind(sqlite3_stmt* statement, std::span<const Row::Cell> values) {
        if (sqlite3_bind_parameter_count(statement) != std::ssize(values)) {
            throw std::logic_error(fmt::format("{} values do not fit: {}", values.size(), sqlite3_sql(statement)));
        }
        int index = 0;
        for (const Row::Cell& value : values) {
            ++index;
            if (const auto* text = std::get_if<std::string>(&value)) {
                _check(sqlite3_bind_text64(statement, index, text->data(), text->size(), SQLITE_STATIC, SQLITE_UTF8));
            } else if (const auto* integer = std::get_if<std::int64_t>(&value)) {
                _check(sqlite3_bind_int64(statement, index, *integer));
            } else if (const auto* real = std::get_if<double>(&value)) {
                _check(sqlite3_bind_double(statement, index, *real));
            } else {
                _check(sqlite3_bind_null(statement, index));
            }
        }
    }

    void _check(int result) const {
        if (result == SQLITE_OK) return;
        const int primary = result & 0xff;
        if (primary == SQLITE_FULL ||
            (primary == SQLITE_IOERR && isNoRoom(sqlite3_system_errno(m_pConnection.get())))) {
            throw DiskFull(fmt::format("database: {}", sqlite3_errmsg(m_pConnection.get())));
        }
        if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
            throw Conflict(fmt::format("database: {}", sqlite3_errmsg(m_pConnection.get())));
        }
        throw std::runtime_error(fmt::format("database: {}", sqlite3_errmsg(m_pConnection.get())));
    }

    std::unique_ptr<sqlite3, Closer> m_pConnection;
    std::map<const char*, std::unique_ptr<sqlite3_stmt, Closer>> m_statements;  // by the address of their text
};

/// The connection that a transaction of this thread has lent, for each database.
struct Active {
    const Database* database;
    std::unique_ptr<Connection> connection;
    bool wrote = false;
    std::unique_lock<std::mutex> writing;  ///< this process's turn to write, where the database has one writer
};
thread_local std::vector<Active> t_active;

Active* activeFor(const Database* database) {
    const auto found = std::ranges::find(t_active, database, &Active::database);
    return found == t_active.end() ? nullptr : &*found;
}

int randomBelow(int bound) {
    thread_local std::minstd_rand random(std::random_device{}());
    return std::uniform_int_distribution(0, bound - 1)(random);
}

/// Before the first change of a transaction that began without the turn to write. Nobody waits for the turn while
/// holding a connection: the connections would run out for the readers. Where another writer has the turn now, this
/// transaction has most likely read what that one is changing, and so starts again, waiting for the turn first.
void startWriting(Active& active, std::mutex* turns) {
    if (active.wrote) return;
    if (turns && !active.writing.owns_lock()) {
        std::unique_lock turn(*turns, std::try_to_lock);
        if (!turn.owns_lock()) throw Conflict("another transaction is writing");
        active.writing = std::move(turn);
    }
    active.wrote = true;
}

}

std::string Row::text(std::string_view column) const {
    const Cell& cell = _cell(column);
    if (const auto* text = std::get_if<std::string>(&cell)) return *text;
    if (const auto* integer = std::get_if<std::int64_t>(&cell)) return fmt::to_string(*integer);
    if (const auto* real = std::get_if<double>(&cell)) return fmt::to_string(*real);
    return {};
}

std::int64_t Row::integer(std::string_view column) const {
    return numberIn<std::int64_t>(_cell(column));
}

double Row::real(std::string_view column) const {
    return numberIn<double>(_cell(column));
}

bool Row::isNull(std::string_view column) const {
    return std::holds_alternative<std::monostate>(_cell(column));
}

const Row::Cell& Row::_cell(std::string_view column) const {
    const auto found = std::ranges::find(*columns, column);
    if (found == columns->end()) throw std::logic_error(fmt::format("the result has no column {}", column));
    return cells[static_cast<std::size_t>(found - columns->begin())];
}

Connection::Kind kindOfDatabase(std::string_view database) {
    if (database.starts_with("postgresql://") || database.starts_with("postgres://")) return Connection::Kind::Postgres;
    if (database.find("://") != std::string_view::npos) {
        throw std::invalid_argument(fmt::format("the database {:?} is neither postgresql://... nor the path of a file",
                                                database.substr(0, database.find("://") + 3)));
    }
    return Connection::Kind::Sqlite;
}

std::unique_ptr<Connection> connect(const std::string& database) {
    if (kindOfDatabase(database) == Connection::Kind::Postgres) return connectToPostgres(database);
    return std::make_unique<SqliteConnection>(database);
}

Database::Database(std::string location, std::size_t maxConnections)
    : m_location(std::move(location)), m_iMaxConnections(std::max<std::size_t>(maxConnections, 1)) {
    std::unique_ptr<Connection> first = connect(m_location);
    m_kind = first->kind();
    m_iOpen = 1;
    m_vIdle.push_back(std::move(first));
}

Database::~Database() = default;

void Database::migrate(std::string_view name, std::span<const Sql> steps) {
    const auto done = static_cast<std::size_t>(number("SELECT steps FROM migrations WHERE name = ?", name));
    if (done > steps.size()) throw std::runtime_error(fmt::format("the {} tables come from a newer version", name));
    if (done == steps.size()) return;
    Active* active = activeFor(this);
    if (!active) throw std::logic_error("a migration runs in a transaction");
    startWriting(*active, _turnsToWrite());
    for (const Sql step : steps.subspan(done)) active->connection->script(step);
    run("INSERT INTO migrations VALUES (?, ?) ON CONFLICT(name) DO UPDATE SET steps = excluded.steps", name,
        steps.size());
}

void Database::lockEverything() {
    Active* active = activeFor(this);
    if (!active) throw std::logic_error("only a transaction can lock the tables");
    startWriting(*active, _turnsToWrite());
    active->connection->lockEverything();
}

bool Database::inTransaction() const {
    return activeFor(this) != nullptr;
}

void Database::transaction(const std::function<void()>& work, const std::function<void(bool committed)>& finish) {
    if (activeFor(this)) return work();
    for (int attempt = 1;; ++attempt) {
        // A transaction that met another waits for its turn from the start, on either database, so that those that
        // met each other once go one after the other; it waits before it takes a connection.
        const bool writes = attempt > kAttemptsBeforeWriting;
        std::unique_lock<std::mutex> turn;
        if (writes) turn = std::unique_lock(m_writing);
        t_active.push_back({this, _acquire(), false, std::move(turn)});
        std::uint64_t commit = 0;
        // Gives the connection back; after a commit that wrote, once what it wrote is on the disk.
        const auto leave = [&](bool committed) {
            Active* active = activeFor(this);
            std::unique_ptr<Connection> connection = std::move(active->connection);
            std::unique_lock<std::mutex> writing = std::move(active->writing);
            const bool wrote = active->wrote;
            std::erase_if(t_active, [&](const Active& active) { return active.database == this; });
            std::exception_ptr notDurable;
            if (connection) {
                bool usable = true;
                if (!committed) {
                    try {
                        connection->rollback();
                    } catch (const std::exception&) {
                        usable = false;  // a connection that cannot roll back is of no further use
                    }
                }
                if (writing.owns_lock()) writing.unlock();
                if (committed && wrote) {
                    try {
                        if (commit != 0) {
                            _makeDurable(commit, *connection);
                        } else {
                            connection->makeDurable();
                        }
                    } catch (const std::exception&) {
                        notDurable = std::current_exception();
                    }
                }
                if (commit != 0) _settled(std::exchange(commit, 0));
                if (usable) {
                    _release(std::move(connection));
                } else {
                    connection.reset();
                    const std::scoped_lock lock(m_mutex);
                    --m_iOpen;
                    m_released.notify_one();
                }
                if (committed && !wrote) _awaitDurable();
            }
            finish(committed);
            if (notDurable) std::rethrow_exception(notDurable);
        };
        try {
            Active* active = activeFor(this);
            active->connection->begin(writes);
            work();
            active = activeFor(this);
            if (active->connection) {
                if (active->wrote && _turnsToWrite()) commit = _committing();
                active->connection->commit();
                if (commit != 0) _written(commit);
            }
        } catch (const Conflict&) {
            leave(false);
            if (attempt < kMostAttempts) {
                // Other processes may write the same rows: their next tries and ours should not meet again.
                if (isPostgres()) std::this_thread::sleep_for(std::chrono::microseconds(randomBelow(500 * attempt)));
                continue;
            }
            throw std::runtime_error("the database stays too busy");
        } catch (...) {
            leave(false);
            throw;
        }
        leave(true);
        return;
    }
}

void Database::outside(const std::function<void()>& work, After after) {
    Active* active = activeFor(this);
    // After a change the transaction must stay whole: the work then holds up the other writers, as it must.
    if (!active || active->wrote) return work();
    std::unique_ptr<Connection> connection = std::move(active->connection);
    connection->commit();
    if (active->writing.owns_lock()) active->writing.unlock();
    _release(std::move(connection));
    work();
    const bool writes = after == After::MayWrite;
    std::unique_lock<std::mutex> turn;
    if (std::mutex* turns = _turnsToWrite(); turns && writes) turn = std::unique_lock(*turns);
    active = activeFor(this);
    active->writing = std::move(turn);
    active->connection = _acquire();
    active->connection->begin(writes);
}

Database::Result Database::_run(Sql sql, const std::vector<Cell>& values) {
    Result result;
    if (Active* active = activeFor(this)) {
        if (!isReadOnly(sql)) startWriting(*active, _turnsToWrite());
        result.rows = active->connection->query(sql, values, result.changes);
    } else {
        transaction([&] { result = _run(sql, values); }, [](bool) {});
    }
    return result;
}

std::uint64_t Database::_committing() {
    const std::scoped_lock lock(m_durableMutex);
    m_unsettled.insert(++m_iCommits);
    return m_iCommits;
}

void Database::_settled(std::uint64_t commit) {
    {
        const std::scoped_lock lock(m_durableMutex);
        m_unsettled.erase(commit);
    }
    m_durableChanged.notify_all();
}

void Database::_written(std::uint64_t commit) {
    const std::scoped_lock lock(m_durableMutex);
    m_iWritten = commit;
}

void Database::_makeDurable(std::uint64_t commit, Connection& connection) {
    // One wait for the disk serves every commit written before it began: whoever comes while one is under way waits
    // for it, and waits again only if it began too early.
    std::unique_lock lock(m_durableMutex);
    while (m_iDurable < commit) {
        if (m_bSyncing) {
            m_durableChanged.wait(lock);
            continue;
        }
        m_bSyncing = true;
        const std::uint64_t target = m_iWritten;
        lock.unlock();
        try {
            connection.makeDurable();
        } catch (...) {
            lock.lock();
            m_bSyncing = false;
            m_durableChanged.notify_all();
            throw;
        }
        lock.lock();
        m_bSyncing = false;
        m_iDurable = std::max(m_iDurable, target);
        m_unsettled.erase(m_unsettled.begin(), m_unsettled.upper_bound(target));
        m_durableChanged.notify_all();
    }
}

void Database::_awaitDurable() {
    std::unique_lock lock(m_durableMutex);
    const std::uint64_t seen = m_iCommits;
    m_durableChanged.wait(lock, [&] { return m_unsettled.empty() || *m_unsettled.begin() > seen; });
}

std::unique_ptr<Connection> Database::_acquire() {
    std::unique_lock lock(m_mutex);
    m_released.wait(lock, [&] { return !m_vIdle.empty() || m_iOpen < m_iMaxConnections; });
    if (!m_vIdle.empty()) {
        std::unique_ptr<Connection> connection = std::move(m_vIdle.back());
        m_vIdle.pop_back();
        return connection;
    }
    ++m_iOpen;
    lock.unlock();
    try {
        return connect(m_location);
    } catch (...) {
        lock.lock();
        --m_iOpen;
        m_released.notify_one();
        throw;
    }
}

void Database::_release(std::unique_ptr<Connection> connection) {
    const std::scoped_lock lock(m_mutex);
    m_vIdle.push_back(std::move(connection));
    m_released.notify_one();
}

}
