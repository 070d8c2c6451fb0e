#pragma once

#include <concepts>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace service {

/// The text of a statement. It has to be a constant, so nothing that a caller sent can ever become part of one.
struct Sql {
    consteval Sql(const char* literal) : text(literal) {}
    const char* text;
};

/// One row of a result, read by column name. NULL reads as 0, false or the empty text.
class Row {
public:
    std::string text(std::string_view column) const;
    std::int64_t integer(std::string_view column) const;
    double real(std::string_view column) const;
    bool flag(std::string_view column) const { return integer(column) != 0; }
    bool isNull(std::string_view column) const;

private:
    friend class Database;
    using Cell = std::variant<std::monostate, std::int64_t, double, std::string>;

    const Cell& _cell(std::string_view column) const;

    std::shared_ptr<const std::vector<std::string>> m_pColumns;
    std::vector<Cell> m_vCells;
};

/// An SQLite database whose statements take their values as arguments, one for each "?". Every failure throws.
/// Not for two threads at once: reach it through `Store::transaction`.
class Database {
public:
    explicit Database(const std::filesystem::path& file);

    /// Runs a statement and answers how many rows it changed.
    int run(Sql sql, const auto&... values) {
        all(sql, values...);
        return _changes();
    }

    /// Runs an INSERT and answers the new row's id.
    std::int64_t insert(Sql sql, const auto&... values) {
        all(sql, values...);
        return _lastRowId();
    }

    std::vector<Row> all(Sql sql, const auto&... values) { return _query(sql, {_cellOf(values)...}); }

    /// The first row, if there is one.
    std::optional<Row> one(Sql sql, const auto&... values) {
        std::vector<Row> rows = all(sql, values...);
        return rows.empty() ? std::nullopt : std::optional(std::move(rows.front()));
    }

    /// The first column of the first row as a number, 0 without a row: for `count(*)`, `max(...)` and the like.
    std::int64_t number(Sql sql, const auto&... values) {
        const std::optional<Row> row = one(sql, values...);
        return row ? row->integer(row->m_pColumns->front()) : 0;
    }

    /// Runs the steps that this database has not seen yet under that name. A step may hold several statements.
    void migrate(std::string_view name, std::span<const Sql> steps);

    bool inTransaction() const;

private:
    using Cell = Row::Cell;
    struct Closer {
        void operator()(sqlite3* connection) const;
        void operator()(sqlite3_stmt* statement) const;
    };

    static Cell _cellOf(std::string_view text) { return std::string(text); }
    static Cell _cellOf(std::integral auto number) { return static_cast<std::int64_t>(number); }
    static Cell _cellOf(std::floating_point auto number) { return static_cast<double>(number); }
    static Cell _cellOf(std::nullopt_t) { return {}; }
    template <class T>
    static Cell _cellOf(const std::optional<T>& value) {
        return value ? _cellOf(*value) : Cell();
    }

    std::vector<Row> _query(Sql sql, const std::vector<Cell>& values);
    sqlite3_stmt* _prepared(Sql sql);
    void _bind(sqlite3_stmt* statement, const std::vector<Cell>& values);
    void _runScript(Sql script);
    void _check(int result) const;
    int _changes() const;
    std::int64_t _lastRowId() const;

    std::unique_ptr<sqlite3, Closer> m_pConnection;
    std::map<const char*, std::unique_ptr<sqlite3_stmt, Closer>> m_statements;  // by the address of their text
};

}
