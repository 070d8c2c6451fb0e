// The user's own projects on the service: uploads (which may publish or claim them), the list that the my-projects
// screen syncs against, and unpublishing. A project belongs to the installation or account that uploaded it first.

#include <algorithm>
#include <chrono>
#include <ostream>
#include <span>
#include <stdexcept>

#include "service/areas/Owner.h"

namespace service {
namespace {

/// Only an id of letters and digits names a project: it is also a folder name on the device.
bool isProjectId(std::string_view id) {
    return !id.empty() && id.size() <= 64 &&
           std::ranges::all_of(id, [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); });
}

std::string projectIdOf(const Request& request) {
    const std::string id = request.required("pid");
    if (!isProjectId(id)) throw ApiError(Status::BadRequest, "No such project");
    return id;
}

std::int64_t now() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

/// The reviewers' reasons, kept one a line.
Json reasonsOf(const Row& row) {
    Json reasons = Json::array();
    const std::string stored = row.text("rejection_reasons");
    std::string_view rest = stored;
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        if (const std::string_view reason = rest.substr(0, end); !reason.empty()) reasons.push(Json(reason));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    return reasons;
}

Json recordOf(const Row& row) {
    return Json::object({{"id", row.text("id")},
                         {"name", row.text("name")},
                         {"modified", row.integer("modified")},
                         {"isPublished", row.flag("published")},
                         {"publishState", row.text("state")},
                         {"isFeatured", row.flag("featured")},
                         {"likes", row.integer("likes")},
                         {"views", row.integer("views")},
                         {"rejectionTitle", row.text("rejection_title")},
                         {"rejectionMessage", row.text("rejection_message")},
                         {"rejectionTimestamp", row.integer("rejection_time")},
                         {"rejectionReasons", reasonsOf(row)}});
}

std::optional<Row> ownProject(Store& store, const std::string& id, const std::string& owner) {
    std::optional<Row> row = store.db.one("SELECT * FROM user_projects WHERE id = ?", id);
    if (row && row->text("owner") != owner) throw ApiError(Status::Forbidden, "This project belongs to someone else.");
    return row;
}

Reply saveProject(const Request& request, Store& store) {
    const std::string owner = ownerOf(request, store);
    const std::string id = projectIdOf(request);
    const Upload& upload = request.upload();
    if (upload.bytes.empty()) throw ApiError(Status::BadRequest, "The project is empty.");
    const std::optional<Row> earlier = ownProject(store, id, owner);

    const std::string blob = store.blobs.put(upload.bytes);
    const std::int64_t modified = now();
    const bool publish = request.flag("publish");
    if (earlier) {
        store.blobs.remove(earlier->text("blob"));
        store.db.run("UPDATE user_projects SET blob = ?, modified = ?, name = ? WHERE id = ?", blob, modified,
                     request.text("name", earlier->text("name")), id);
    } else {
        store.db.run("INSERT INTO user_projects(id, owner, name, modified, blob) VALUES (?, ?, ?, ?, ?)", id, owner,
                     request.text("name"), modified, blob);
    }
    // A submission waits for review, also when an earlier version is public already.
    if (publish) {
        store.db.run(
            "UPDATE user_projects SET state = CASE WHEN published = 1 THEN 'published+pending' "
            "ELSE 'pending' END, published = 1 WHERE id = ?",
            id);
    }
    const std::optional<Row> saved = store.db.one("SELECT * FROM user_projects WHERE id = ?", id);
    return Reply::ok({{"modified", modified}, {"project", recordOf(*saved)}});
}

Reply getProjectList(const Request& request, Store& store) {
    const std::string owner = ownerOf(request, store);
    Json list = Json::array();
    for (const Row& row : store.db.all("SELECT * FROM user_projects WHERE owner = ? ORDER BY modified DESC", owner)) {
        list.push(recordOf(row));
    }
    return Reply::ok({{"list", list}});
}

Reply publish(const Request& request, Store& store) {
    const std::string owner = ownerOf(request, store);
    const std::string id = projectIdOf(request);
    if (!ownProject(store, id, owner)) throw ApiError(Status::NotFound, "No such project");
    if (request.text("action") != "unpublish") throw ApiError(Status::BadRequest, "Unknown action");
    store.db.run("UPDATE user_projects SET published = 0, state = '' WHERE id = ?", id);
    return Reply::ok();
}

}

// The reviewers' work, for whoever runs the service.

std::string submittedId(Store& store, std::span<const std::string> arguments, size_t count, std::string_view usage) {
    if (arguments.size() < count) throw std::invalid_argument(std::string(usage));
    const std::string& id = arguments[0];
    if (!store.db.one("SELECT id FROM user_projects WHERE id = ?", id)) {
        throw std::invalid_argument("No such project: " + id);
    }
    return id;
}

void approve(Store& store, std::span<const std::string> arguments, std::ostream& out) {
    const std::string id = submittedId(store, arguments, 1, "approve ID");
    store.db.run(
        "UPDATE user_projects SET published = 1, state = 'published', rejection_title = '', rejection_message = '',"
        " rejection_reasons = '', rejection_time = 0 WHERE id = ?",
        id);
    out << "Published " << id << '\n';
}

void reject(Store& store, std::span<const std::string> arguments, std::ostream& out) {
    const std::string id = submittedId(store, arguments, 3, "reject ID TITLE MESSAGE [REASON...]");
    std::string reasons;
    for (const std::string& reason : arguments.subspan(3)) {
        if (reason.find('\n') != std::string::npos) throw std::invalid_argument("A reason is one word");
        if (!reasons.empty()) reasons += '\n';
        reasons += reason;
    }
    // An earlier version that is public stays public.
    store.db.run(
        "UPDATE user_projects SET state = CASE WHEN state = 'published+pending' THEN 'published+rejected'"
        " ELSE 'rejected' END, published = CASE WHEN state = 'published+pending' THEN 1 ELSE 0 END,"
        " rejection_title = ?, rejection_message = ?, rejection_reasons = ?, rejection_time = ? WHERE id = ?",
        arguments[1], arguments[2], reasons, now(), id);
    out << "Declined " << id << '\n';
}

void feature(Store& store, std::span<const std::string> arguments, std::ostream& out) {
    const std::string id = submittedId(store, arguments, 1, "feature ID");
    store.db.run("UPDATE user_projects SET featured = 1 WHERE id = ?", id);
    out << "Featured " << id << '\n';
}

Area projectsArea() {
    return {
        .name = "projects",
        .migrations =
            {"CREATE TABLE user_projects(id TEXT PRIMARY KEY, owner TEXT NOT NULL, name TEXT NOT NULL DEFAULT '',"
             " modified INTEGER NOT NULL, blob TEXT NOT NULL, published INTEGER NOT NULL DEFAULT 0,"
             " state TEXT NOT NULL DEFAULT '', featured INTEGER NOT NULL DEFAULT 0,"
             " likes INTEGER NOT NULL DEFAULT 0, views INTEGER NOT NULL DEFAULT 0,"
             " rejection_title TEXT NOT NULL DEFAULT '', rejection_message TEXT NOT NULL DEFAULT '',"
             " rejection_time INTEGER NOT NULL DEFAULT 0)",
             "ALTER TABLE user_projects ADD COLUMN rejection_reasons TEXT NOT NULL DEFAULT ''"},
        .routes = {{Method::Post, "/app/saveproject", saveProject},
                   {Method::Post, "/app/getprojectlist", getProjectList},
                   {Method::Post, "/app/publish", publish}},
        .commands = {{"approve", "Publishes a submitted project: approve ID", approve},
                     {"reject", "Declines a submitted project: reject ID TITLE MESSAGE [REASON...]", reject},
                     {"feature", "Features a project: feature ID", feature}},
        .forget = [](Store& store,
                     const std::string& owner) { store.db.run("DELETE FROM user_projects WHERE owner = ?", owner); },
    };
}

}
