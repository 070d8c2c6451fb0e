/*
 * Makes a schema with a random name in the PostgreSQL database that the environment names, builds
 * a connection address whose search path is that schema, and drops it at the end. When the
 * variable is unset or empty, nothing is created and the location stays empty.
 */
#include "tests/service/support/TestDatabase.h"

#include <fmt/format.h>
#include <libpq-fe.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "service/support/Secrets.h"

namespace test {
namespace {

const char* server() {
    const char* location = std::getenv("VEXLOR_TEST_DATABASE");
    return location && *location ? location : nullptr;
}

void execute(const std::string& statement) {
    const std::unique_ptr<PGconn, decltype(&PQfinish)> connection(PQconnectdb(server()), PQfinish);
    if (PQstatus(connection.get()) != CONNECTION_OK) {
        throw std::runtime_error(fmt::format("no test database: {}", PQerrorMessage(connection.get())));
    }
    const std::unique_ptr<PGresult, decltype(&PQclear)> result(PQexec(connection.get(), statement.c_str()), PQclear);
    if (PQresultStatus(result.get()) != PGRES_COMMAND_OK) {
        throw std::runtime_error(fmt::format("{}: {}", statement, PQerrorMessage(connection.get())));
    }
}

}

TestDatabase::TestDatabase() {
    if (!server()) return;
    m_sSchema = "test_" + service::randomHex(8);
    execute(fmt::format("CREATE SCHEMA {}", m_sSchema));
    const std::string base = server();
    // The = of search_path is escaped as %3D within the address. A base ending in "/db" gains
    // "?options=...", and one that has parameters already gains "&options=...".
    m_sLocation =
        fmt::format("{}{}options=-csearch_path%3D{}", base, base.find('?') == std::string::npos ? '?' : '&', m_sSchema);
}

TestDatabase::~TestDatabase() {
    if (m_sSchema.empty()) return;
    // An exception that left the destructor would end the whole test program, so a failed drop is
    // only printed.
    try {
        execute(fmt::format("SET client_min_messages = warning; DROP SCHEMA {} CASCADE", m_sSchema));
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
    }
}

bool TestDatabase::isPostgres() {
    return server() != nullptr;
}

}
