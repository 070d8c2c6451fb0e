#pragma once

#include <string>

namespace test {

/// The tables of one test: SQLite in its data folder, or, when VEXLOR_TEST_DATABASE names a PostgreSQL database,
/// a schema of their own in it, which goes when this does.
class TestDatabase {
public:
    TestDatabase();
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    /// For `Options::database`: empty for SQLite.
    const std::string& location() const { return m_sLocation; }
    /// Whether the tests of this process run on PostgreSQL.
    static bool isPostgres();

private:
    std::string m_sSchema;
    std::string m_sLocation;
};

}
