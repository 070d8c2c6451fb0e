// The usage tracker that the app reports to unless another is configured. It keeps the latest reports and no more.

#include "service/Area.h"

namespace service {
namespace {

// Takes usage reports over GET or POST, stores each one's parameters as a JSON text in one table,
// and trims that table on every insert. A report for another site id or one that is too large is
// refused before anything is written.
constexpr int kSiteId = 10;
constexpr int kReportsKept = 10'000;
constexpr std::size_t kMaxReportBytes = 8 << 10;

Reply track(const Request& request, Store& store) {
    if (request.integer("idsite") != kSiteId) throw ApiError(Status::BadRequest, "There is no such site.");
    Json params = Json::object();
    for (const auto& [name, value] : request.params) params.add(name, value);
    // Measures the finished JSON, so names, quotes and escapes count towards the 8192 bytes too.
    if (params.text().size() > kMaxReportBytes) throw ApiError(Status::PayloadTooLarge, "The report is too large.");

    const std::int64_t id = store.db.number("INSERT INTO usage_reports(name, params) VALUES (?, ?) RETURNING id",
                                            request.text("e_a", request.text("action_name")), params.text());
    // Ids grow by one, so this keeps the newest 10,000 rows: inserting id 10,001 deletes id 1, and
    // up to id 10,000 nothing goes.
    store.db.run("DELETE FROM usage_reports WHERE id <= ?", id - kReportsKept);
    return Reply::ok();
}

}

Area trackerArea() {
    return {
        .name = "tracker",
        .migrations = {R"(
            CREATE TABLE usage_reports(
                id INTEGER PRIMARY KEY,
                time INTEGER NOT NULL DEFAULT (unixepoch()),
                name TEXT NOT NULL,
                params TEXT NOT NULL))"},
        .routes = {{Method::Get, "/matomo.php", track}, {Method::Post, "/matomo.php", track}},
    };
}

}
