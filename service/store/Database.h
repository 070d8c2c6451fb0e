#pragma once

#include <concepts>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace service {

/// The text of a statement. It has to be a constant, so nothing that a caller sent can ever become part of one.
///
/// It is written for SQLite and runs on PostgreSQL as well, which takes "?" and "?N" for its own placeholders, each
/// "CREATE TABLE" with a "rowid" column at its end, INTEGER as BIGINT and REAL as DOUBLE PRECISION, the functions
/// unixepoch() and sha256_hex() (the SHA-256 digest of a text's UTF-8 bytes, in lower-case hexadecimal) and the
/// collation NOCASE. Use what both understand beyond that: "ON CONFLICT (...) DO ..." rather than
/// "INSERT OR ...", CASE rather than max() of two values, and "user" quoted as a column name.
struct Sql {
    consteval Sql(const char* literal) : text(literal) {}
    const char* text;
};

/// One row of a result, read by column name. NULL reads as 0, false or the empty text.
class Row {
public:
    using Cell = std::variant<std::monostate, std::int64_t, double, std::string>;

    std::string text(std::string_view column) const;
    std::int64_t integer(std::string_view column) const;
    double real(std::string_view column) const;
    bool flag(std::string_view column) const { return integer(column) != 0; }
    bool isNull(std::string_view column) const;

    /// For the backends, which fill it.
    std::shared_ptr<const std::vector<std::string>> columns;
    std::vector<Cell> cells;

private:
    friend class Database;
    const Cell& _cell(std::string_view column) const;
};

/// Another transaction got there first: the work is undone, and may be tried again.
class Conflict : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One open connection to one kind of database. Each serves one thread at a time.
class Connection {
public:
    enum class Kind { Sqlite, Postgres };

    virtual ~Connection() = default;
    virtual Kind kind() const = 0;
    /// Runs one statement and answers its rows; `changes` the rows that it changed.
    virtual std::vector<Row> query(Sql sql, std::span<const Row::Cell> values, int& changes) = 0;
    /// Runs statements that take no values, such as a step of a migration.
    virtual void script(Sql script) = 0;
    /// Starts a transaction. One that `writes` holds the right to write from its start and so meets no conflict.
    virtual void begin(bool writes) = 0;
    virtual void commit() = 0;
    /// After a commit, and after the turn to write has passed on: what the commit wrote is on the disk once this
    /// returns. Only what a commit left for later, as SQLite's log does, takes any time here.
    virtual void makeDurable() {}
    virtual void rollback() = 0;
    /// Keeps other processes out of the tables until the transaction ends, as migrations need. It comes first in its
    /// transaction, which then sees what the others did before it.
    virtual void lockEverything() = 0;
};

/// Where the tables live: "postgresql://..." (or "postgres://...") for a PostgreSQL database, else an SQLite file.
/// Any other "SCHEME://" is refused, so that a misspelt address never becomes a file of that name.
Connection::Kind kindOfDatabase(std::string_view database);
std::unique_ptr<Connection> connect(const std::string& database);

/// The tables, through connections of their own for each thread at work, so that readers never wait for a writer.
/// Statements take their values as arguments, one for each "?". Every failure throws.
///
/// Reach it through `Store::transaction`, which lends the thread a connection; a statement run outside of one runs in
/// a transaction of its own.
class Database {
public:
    /// Opens one connection at once, so that a database that cannot be used is known from the start.
    explicit Database(std::string location, std::size_t maxConnections = 32);
    ~Database();

    /// Runs a statement and answers how many rows it changed.
    int run(Sql sql, const auto&... values) { return _run(sql, {_cellOf(values)...}).changes; }

    std::vector<Row> all(Sql sql, const auto&... values) { return std::move(_run(sql, {_cellOf(values)...}).rows); }

    /// The first row, if there is one.
    std::optional<Row> one(Sql sql, const auto&... values) {
        std::vector<Row> rows = all(sql, values...);
        return rows.empty() ? std::nullopt : std::optional(std::move(rows.front()));
    }

    /// The first column of the first row as a number, 0 without a row: for `count(*)`, `max(...)` and the like.
    std::int64_t number(Sql sql, const auto&... values) {
        const std::optional<Row> row = one(sql, values...);
        return row ? row->integer(row->columns->front()) : 0;
    }

    /// Runs the steps that this database has not seen yet under that name. A step may hold several statements.
    void migrate(std::string_view name, std::span<const Sql> steps);

    Connection::Kind kind() const { return m_kind; }
    bool isPostgres() const { return m_kind == Connection::Kind::Postgres; }

    /// Runs the work in one transaction on a connection of this thread's, and again when it meets a `Conflict`.
    /// Inside another transaction it joins that one.
    void transaction(const std::function<void()>& work, const std::function<void(bool committed)>& finish);
    /// Inside a transaction that has changed nothing yet: ends it, lets the connection go while the work runs, and
    /// goes on in a new one that may write at once. What was read before may have changed since. In a transaction
    /// that has changed something, the work simply runs.
    /// With `After::OnlyReads` the new one waits for no writer; one that writes all the same may have to run again.
    enum class After { MayWrite, OnlyReads };
    void outside(const std::function<void()>& work, After after = After::MayWrite);
    bool inTransaction() const;
    /// Keeps other services on the same tables out until the transaction ends. It comes before any statement of the
    /// transaction, which then sees what the others did before it.
    void lockEverything();

private:
    struct Result {
        std::vector<Row> rows;
        int changes = 0;
    };
    using Cell = Row::Cell;

    static Cell _cellOf(std::string_view text) { return std::string(text); }
    static Cell _cellOf(std::integral auto number) { return static_cast<std::int64_t>(number); }
    static Cell _cellOf(std::floating_point auto number) { return static_cast<double>(number); }
    static Cell _cellOf(std::nullopt_t) { return {}; }
    template <class T>
    static Cell _cellOf(const std::optional<T>& value) {
        return value ? _cellOf(*value) : Cell();
    }

    Result _run(Sql sql, const std::vector<Cell>& values);
    /// Where every writer takes its turn in this process: SQLite's, which has one writer at a time.
    std::mutex* _turnsToWrite() { return m_kind == Connection::Kind::Sqlite ? &m_writing : nullptr; }
    /// A commit that writes is numbered before it begins, and is settled once it is on the disk or undone.
    std::uint64_t _committing();
    void _written(std::uint64_t commit);
    /// Waits until the commit is on the disk, with one wait for all the commits that were written before it began.
    void _makeDurable(std::uint64_t commit, Connection& connection);
    void _settled(std::uint64_t commit);
    /// After a transaction that only read: until every commit that it may have seen is on the disk, so that no reply
    /// tells of something that a power cut would take back.
    void _awaitDurable();
    std::unique_ptr<Connection> _acquire();
    void _release(std::unique_ptr<Connection> connection);

    std::string m_location;
    Connection::Kind m_kind;
    std::size_t m_iMaxConnections;
    std::mutex m_mutex;
    std::condition_variable m_released;
    std::vector<std::unique_ptr<Connection>> m_vIdle;
    std::size_t m_iOpen = 0;
    /// SQLite lets one connection write at a time, and one that waits for its turn there sleeps and looks again, so
    /// that the turn often goes unused while every writer sleeps. The writers of this process queue here instead,
    /// before they take a connection; SQLite's own wait is left for other processes. On PostgreSQL only transactions
    /// that met another and run again take turns here.
    std::mutex m_writing;
    /// A commit is seen by others before it is on the disk, where it waits for the disk after its turn to write.
    /// Only where writers take turns in this process: PostgreSQL shows a commit once it is on the disk.
    std::mutex m_durableMutex;
    std::condition_variable m_durableChanged;
    std::uint64_t m_iCommits = 0;
    std::uint64_t m_iWritten = 0;  ///< the last commit whose turn to write has ended; those before it have ended too
    std::uint64_t m_iDurable = 0;  ///< every commit written up to this one is on the disk
    bool m_bSyncing = false;
    std::set<std::uint64_t> m_unsettled;  ///< commits begun and not yet on the disk
};

}
