/*
 * Turns one SQL text and its arguments into an SQLite statement, runs it step by step and hands
 * back rows as `DbValue`s. The constructor prepares and binds, leaving the first failure in the
 * status, which is to be read before stepping. Each step then moves to a row, and that row's
 * columns are read before the next step replaces them.
 */
#include "data/storage/DbStatement.h"

#include <sqlite3.h>

#include <cstdint>

namespace data {

DbStatement::DbStatement(sqlite3* connection, std::string_view sql, const std::vector<DbValue>& args)
    : m_pStatement(nullptr, sqlite3_finalize) {
    sqlite3_stmt* statement = nullptr;
    m_iStatus = sqlite3_prepare_v2(connection, sql.data(), static_cast<int>(sql.size()), &statement, nullptr);
    m_pStatement.reset(statement);

    // Surplus arguments are ignored, and a parameter without an argument stays null. After a
    // failed prepare the statement is null, its parameter count is 0 and nothing is bound.
    const int count = std::min(static_cast<int>(args.size()), sqlite3_bind_parameter_count(statement));
    for (int index = 0; index < count && m_iStatus == SQLITE_OK; ++index) m_iStatus = _bind(index + 1, args[index]);
}

bool DbStatement::isWrite() const {
    return !sqlite3_stmt_readonly(m_pStatement.get());
}

int DbStatement::step() {
    return sqlite3_step(m_pStatement.get());
}

std::vector<DbValue> DbStatement::values() const {
    std::vector<DbValue> row;
    for (int column = 0; column < sqlite3_column_count(m_pStatement.get()); ++column) row.push_back(_value(column));
    return row;
}

std::string_view DbStatement::columnName(int column) const {
    return sqlite3_column_name(m_pStatement.get(), column);
}

int DbStatement::_bind(int position, const DbValue& value) {
    sqlite3_stmt* statement = m_pStatement.get();
    switch (value.getType()) {
        case DbValue::Type::Integer: return sqlite3_bind_int(statement, position, value.getInt());
        case DbValue::Type::Float: return sqlite3_bind_double(statement, position, value.getDouble());
        case DbValue::Type::Text: {
            const std::string text = value.getString();
            // SQLITE_TRANSIENT makes SQLite copy the bytes at once, which it must, as `text` dies
            // on return.
            return sqlite3_bind_text64(statement, position, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        }
        default: return sqlite3_bind_null(statement, position);
    }
}

DbValue DbStatement::_value(int column) const {
    sqlite3_stmt* statement = m_pStatement.get();
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER: {
            // A number past 32 bits, such as a time after 2038, comes back whole rather than cut.
            const sqlite3_int64 number = sqlite3_column_int64(statement, column);
            // 2147483648 comes back as the double 2147483648.0, so a caller has to expect either
            // type. Doubles are exact up to 2^53.
            if (number < INT32_MIN || number > INT32_MAX) return static_cast<double>(number);
            return static_cast<int>(number);
        }
        case SQLITE_FLOAT: return sqlite3_column_double(statement, column);
        case SQLITE_TEXT: {
            const unsigned char* text = sqlite3_column_text(statement, column);
            // The length is asked for after the text, so it counts the UTF-8 bytes, and a zero
            // byte inside doesn't end the string.
            return std::string(text, text + sqlite3_column_bytes(statement, column));
        }
        default: return {};
    }
}

}
