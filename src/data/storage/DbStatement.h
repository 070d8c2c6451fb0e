#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "data/storage/DbValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace data {

/// A prepared statement with its arguments bound. Only `Db` uses it.
class DbStatement {
public:
    DbStatement(sqlite3* connection, std::string_view sql, const std::vector<DbValue>& args);

    /// SQLite's result code for preparing and binding.
    int status() const { return m_iStatus; }
    bool isWrite() const;

    /// SQLite's result code.
    int step();
    /// The columns of the current row. A blob reads as null.
    std::vector<DbValue> values() const;
    std::string_view columnName(int column) const;

private:
    int _bind(int position, const DbValue& value);
    DbValue _value(int column) const;

    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> m_pStatement;
    int m_iStatus;
};

}
