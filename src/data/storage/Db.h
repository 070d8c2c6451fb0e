#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "data/storage/DbStatement.h"
#include "data/storage/DbValue.h"
#include "engine/core/OrderedMap.h"
#include "util/BlockValue.h"

namespace data {

/// A whole number that may be past 32 bits, such as a time, as an argument: it is stored whole.
inline runtime::BlockValue wholeNumberArg(int64_t number) {
    if (number >= INT32_MIN && number <= INT32_MAX) return static_cast<int>(number);
    return static_cast<double>(number);
}

/// A column's whole number, which may be past 32 bits; nil and text read as 0.
inline int64_t wholeNumberOf(const runtime::BlockValue& value) {
    using enum runtime::BlockValue::Type;
    if (value.getType() != Integer && value.getType() != Double) return 0;
    const double number = value.getDouble();
    // Beyond 2^62 a double is no count of anything stored here.
    return std::fabs(number) < 0x1p62 ? static_cast<int64_t>(number) : 0;
}

/// One row of a result, by column name. A column that it lacks reads as nil.
class DbRow : public engine::OrderedMap<runtime::BlockValue> {
public:
    runtime::BlockValue operator[](std::string_view column) const {
        const runtime::BlockValue* value = find(column);
        return value ? *value : runtime::BlockValue();
    }
};

/// A connection to an SQLite file in the user-data folder. Reach it through a `DbGuard`:
///
///     const DbGuard db;
///     if (!db->run("update course set usn=? where guid=?", {usn, guid})) return false;
///
/// Values go in as arguments, never into the SQL. Integers have 32 bits; one past them comes back as a double, and
/// `wholeNumberArg` puts one in. Nothing throws; failures are logged.
/// Safe on any thread: each has its own pending query, `lastRowId` and `changes`.
class Db {
public:
    using Args = std::vector<runtime::BlockValue>;
    using RawArgs = std::vector<DbValue>;
    using RawRow = std::vector<DbValue>;

    static constexpr std::string_view kUserData = "userdata.dat";

    /// The one connection to that file; never null. It lasts until every `open` has had its `close`.
    static Db* open(std::string_view name);
    static void close(std::string_view name);
    void close() { close(m_sName); }

    explicit Db(std::string_view name);
    ~Db();

    // These tell a failure from an empty result, and leave a pending query alone.

    /// Runs a statement to its end.
    bool run(std::string_view sql, const RawArgs& args = {});
    /// All the rows, or nothing on failure.
    std::optional<std::vector<RawRow>> select(std::string_view sql, const RawArgs& args = {});
    bool hasTable(std::string_view name);
    /// Keeps all that `work` writes if it answers true, else none of it. Other threads wait meanwhile. May nest.
    bool transaction(const std::function<bool()>& work);

    // Each of these first ends the thread's pending query. Lists, objects and nil are bound as NULL.

    /// The first row; nothing when there is none, as for every write, and on failure.
    std::optional<DbRow> exec(std::string_view sql, const Args& args = {});
    std::optional<RawRow> execRaw(std::string_view sql, const RawArgs& args = {});
    std::vector<DbRow> execAndReturnResultSet(std::string_view sql, const Args& args = {});

    /// Starts a query, which stays pending until its rows run out.
    bool query(std::string_view sql, const Args& args = {});
    bool queryRaw(std::string_view sql, const RawArgs& args = {});
    std::optional<DbRow> nextRow();
    std::optional<RawRow> nextRowRaw();
    void endQuery();

    /// Of the thread's latest write. One that failed changed no rows.
    int64_t lastRowId();
    int changes();

    /// For debugging only: these show the arguments.
    static void logBlockValueQuery(std::string_view sql, const Args& args);
    static void logDbValueQuery(std::string_view sql, const RawArgs& args);
    void logError(int resultCode);

private:
    struct ThreadState {
        std::unique_ptr<DbStatement> pending;
        int64_t lastRowId = 0;
        int changes = 0;
    };

    ThreadState& _state() { return m_threads[std::this_thread::get_id()]; }
    std::unique_ptr<DbStatement> _prepare(std::string_view sql, const RawArgs& args);
    int _step(DbStatement& statement);
    DbStatement* _advancePending();

    std::string m_sName;
    std::recursive_mutex m_mutex;
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> m_pConnection;
    std::map<std::thread::id, ThreadState> m_threads;
};

}
