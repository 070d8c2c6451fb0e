#include "service/store/Database.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <stdexcept>

namespace service {
namespace {

/// How long to wait for another process, such as a command run beside the server.
constexpr int kBusyMilliseconds = 10'000;

template <class Number, class Cell>
Number numberIn(const Cell& cell) {
    if (const auto* integer = std::get_if<std::int64_t>(&cell)) return static_cast<Number>(*integer);
    if (const auto* real = std::get_if<double>(&cell)) return static_cast<Number>(*real);
    return 0;
}

template <class Cell>
Cell readCell(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_NULL: return {};
        case SQLITE_INTEGER: return std::int64_t{sqlite3_column_int64(statement, column)};
        case SQLITE_FLOAT: return sqlite3_column_double(statement, column);
        default:
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
            return std::string(bytes, bytes + sqlite3_column_bytes(statement, column));
    }
}

std::vector<std::string> columnsOf(sqlite3_stmt* statement) {
    std::vector<std::string> names;
    for (int i = 0; i < sqlite3_column_count(statement); ++i) names.emplace_back(sqlite3_column_name(statement, i));
    return names;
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
    const auto found = std::ranges::find(*m_pColumns, column);
    if (found == m_pColumns->end()) throw std::logic_error(fmt::format("the result has no column {}", column));
    return m_vCells[static_cast<std::size_t>(found - m_pColumns->begin())];
}

void Database::Closer::operator()(sqlite3* connection) const {
    sqlite3_close_v2(connection);
}

void Database::Closer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

Database::Database(const std::filesystem::path& file) {
    sqlite3* connection = nullptr;
    const int opened = sqlite3_open_v2(file.c_str(), &connection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    m_pConnection.reset(connection);
    _check(opened);
    sqlite3_busy_timeout(connection, kBusyMilliseconds);
    _runScript(R"(PRAGMA journal_mode = WAL;
                  PRAGMA foreign_keys = ON;
                  CREATE TABLE IF NOT EXISTS migrations(name TEXT PRIMARY KEY, steps INTEGER NOT NULL))");
}

void Database::migrate(std::string_view name, std::span<const Sql> steps) {
    const auto done = static_cast<std::size_t>(number("SELECT steps FROM migrations WHERE name = ?", name));
    if (done > steps.size()) throw std::runtime_error(fmt::format("the {} tables come from a newer version", name));
    if (done == steps.size()) return;
    for (const Sql step : steps.subspan(done)) _runScript(step);
    run("INSERT OR REPLACE INTO migrations VALUES (?, ?)", name, steps.size());
}

bool Database::inTransaction() const {
    return sqlite3_get_autocommit(m_pConnection.get()) == 0;
}

std::vector<Row> Database::_query(Sql sql, const std::vector<Cell>& values) {
    sqlite3_stmt* statement = _prepared(sql);
    const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_reset)> resetAfterwards(statement, sqlite3_reset);
    _bind(statement, values);

    std::vector<Row> rows;
    std::shared_ptr<const std::vector<std::string>> columns;
    int result = SQLITE_OK;
    while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
        if (!columns) columns = std::make_shared<std::vector<std::string>>(columnsOf(statement));
        Row& row = rows.emplace_back();
        row.m_pColumns = columns;
        for (int i = 0; i < std::ssize(*columns); ++i) row.m_vCells.push_back(readCell<Cell>(statement, i));
    }
    if (result != SQLITE_DONE) _check(result);
    return rows;
}

sqlite3_stmt* Database::_prepared(Sql sql) {
    auto& cached = m_statements[sql.text];
    if (!cached) {
        sqlite3_stmt* statement = nullptr;
        _check(sqlite3_prepare_v3(m_pConnection.get(), sql.text, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr));
        cached.reset(statement);
    }
    return cached.get();
}

void Database::_bind(sqlite3_stmt* statement, const std::vector<Cell>& values) {
    if (sqlite3_bind_parameter_count(statement) != std::ssize(values)) {
        throw std::logic_error(fmt::format("{} values do not fit: {}", values.size(), sqlite3_sql(statement)));
    }
    int index = 0;
    for (const Cell& value : values) {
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

void Database::_runScript(Sql script) {
    _check(sqlite3_exec(m_pConnection.get(), script.text, nullptr, nullptr, nullptr));
}

void Database::_check(int result) const {
    if (result != SQLITE_OK) throw std::runtime_error(fmt::format("database: {}", sqlite3_errmsg(m_pConnection.get())));
}

int Database::_changes() const {
    return sqlite3_changes(m_pConnection.get());
}

std::int64_t Database::_lastRowId() const {
    return sqlite3_last_insert_rowid(m_pConnection.get());
}

}
