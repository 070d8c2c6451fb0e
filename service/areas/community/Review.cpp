// Review of what users publish, by whoever runs the service: `vexlor-service --data DIR review ...`.

#include <fmt/format.h>

#include <ostream>

#include "service/areas/community/ProjectRecords.h"
#include "service/support/Json.h"

namespace service {
namespace {

constexpr std::string_view kUsage =
    "review                                       what waits and what was reported\n"
    "review approve ID                            puts the project in the community\n"
    "review reject ID TITLE MESSAGE [REASON...]   tells its maker why not, and takes it out\n"
    "review feature ID | review unfeature ID      shows it among the featured projects, or no longer\n";

void listWaiting(Store& store, std::ostream& out) {
    const std::vector<Row> rows = store.db.all(
        "SELECT p.id, p.name, p.public_name, p.state, p.publisher_name, p.featured,"
        " (SELECT count(*) FROM reports WHERE project = p.id) AS reports FROM user_projects AS p"
        " WHERE p.state IN ('pending', 'published+pending')"
        " OR p.id IN (SELECT project FROM reports) ORDER BY p.modified");
    if (rows.empty()) out << "Nothing waits, and nothing was reported.\n";
    for (const Row& row : rows) {
        const std::string name = row.text("name").empty() ? row.text("public_name") : row.text("name");
        out << fmt::format("{}  {:<18} {:?} by {:?}", row.text("id"), row.text("state"), name,
                           row.text("publisher_name"));
        if (row.integer("reports") > 0) out << fmt::format("  reported {} times", row.integer("reports"));
        if (row.flag("featured")) out << "  featured";
        out << '\n';
    }
}

Row projectNamed(Store& store, std::span<const std::string> arguments, std::size_t least) {
    if (arguments.size() < least) throw std::invalid_argument(std::string(kUsage));
    const std::string& id = arguments[1];
    std::optional<Row> row =
        isProjectId(id) ? store.db.one("SELECT * FROM user_projects WHERE id = ?", id) : std::nullopt;
    if (!row) throw std::invalid_argument(fmt::format("There is no project {:?}.", id));
    return *row;
}

void reject(Store& store, const Row& project, std::span<const std::string> arguments) {
    const std::string id = project.text("id");
    Json reasons = Json::array();
    for (const std::string& reason : arguments.subspan(4)) reasons.push(reason);
    // A rejected update leaves the version that is public already; anything else leaves the community.
    const bool keepsEarlier = project.text("state") == "published+pending";
    if (!keepsEarlier) unlist(store, id);
    store.db.run(
        "UPDATE user_projects SET state = ?, rejection_title = ?, rejection_message = ?, rejection_time = ?,"
        " rejection_reasons = ? WHERE id = ?",
        keepsEarlier ? "published+rejected" : "rejected", arguments[2], arguments[3], secondsNow(), reasons.text(), id);
    store.db.run("DELETE FROM reports WHERE project = ?", id);
}

void review(Store& store, std::span<const std::string> arguments, std::ostream& out) {
    const std::string action = arguments.empty() ? "list" : arguments[0];
    if (action == "list") return listWaiting(store, out);
    if (action == "approve") {
        const Row project = projectNamed(store, arguments, 2);
        approve(store, project.text("id"));
        out << fmt::format("{} is in the community.\n", project.text("id"));
    } else if (action == "reject") {
        const Row project = projectNamed(store, arguments, 4);
        reject(store, project, arguments);
        out << fmt::format("{} is rejected.\n", project.text("id"));
    } else if (action == "feature" || action == "unfeature") {
        const Row project = projectNamed(store, arguments, 2);
        if (!project.flag("listed")) throw std::invalid_argument("Only a project in the community can be featured.");
        store.db.run("UPDATE user_projects SET featured = ? WHERE id = ?", action == "feature", project.text("id"));
        out << fmt::format("{} is {}.\n", project.text("id"), action == "feature" ? "featured" : "no longer featured");
    } else {
        throw std::invalid_argument(std::string(kUsage));
    }
}

}

std::vector<Command> reviewCommands() {
    return {{.name = "review", .help = "Approve, reject or feature what users publish", .run = review}};
}

}
