#include "service/areas/community/ProjectRecords.h"

#include <algorithm>
#include <chrono>

#include <fmt/format.h>

#include "service/support/Files.h"

namespace service {
namespace {

constexpr std::size_t kMostIdBytes = 64;

/// A publisher's or an original's name, when the caller may see that project.
std::optional<Row> visibleProject(Store& store, const std::string& id, const std::string& caller) {
    if (id.empty()) return std::nullopt;
    std::optional<Row> row = store.db.one("SELECT * FROM user_projects WHERE id = ?", id);
    if (!row || accessTo(*row, caller) == Access::None) return std::nullopt;
    return row;
}

void addShared(Json& record, Store& store, const Row& project, const std::string& caller) {
    const std::string id = project.text("id");
    record.add("projectType", project.text("project_type"))
        .add("hasNotes", project.flag("has_notes"))
        .add("difficulty", project.text("difficulty"))
        .add("liked", store.db.one("SELECT 1 FROM likes WHERE project = ? AND owner = ?", id, caller).has_value())
        .add("views", project.integer("views"))
        .add("likes", project.integer("likes"))
        .add("remixes", store.db.number("SELECT count(*) FROM user_projects WHERE original = ? AND listed = 1", id))
        .add("slocs", project.integer("slocs"))
        .add("publishedDate", project.integer("published_date"))
        .add("publisherName", project.text("publisher_name"))
        .add("isFeatured", project.flag("featured"))
        .add("auth", project.text("auth"));
    // A project started from one of the app's templates names that template, which is no project of the community:
    // it is an original all the same.
    std::string original = project.text("original");
    if (!original.empty() && !store.db.one("SELECT 1 FROM user_projects WHERE id = ?", original)) original.clear();
    const std::optional<Row> source = visibleProject(store, original, caller);
    record.add("originalId", original)
        .add("originalProjectName",
             source ? source->text(accessTo(*source, caller) == Access::Owner ? "name" : "public_name") : std::string())
        .add("originalPublisherName", source ? source->text("publisher_name") : std::string());
}

void removeBlob(Store& store, const std::string& blob) {
    if (!blob.empty()) store.blobs.remove(blob);
}

}

bool isProjectId(std::string_view id) {
    return !id.empty() && id.size() <= kMostIdBytes &&
           std::ranges::all_of(id, [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); });
}

std::string projectIdIn(const Request& request, std::initializer_list<std::string_view> names) {
    for (const std::string_view name : names) {
        if (!request.has(name)) continue;
        std::string id = request.required(name);
        if (!isProjectId(id)) throw ApiError(Status::BadRequest, "No such project");
        return id;
    }
    return request.required(*names.begin());
}

std::int64_t secondsNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

Archive storedFiles(Store& store, const std::string& blob, const std::function<bool(std::string_view path)>& wanted) {
    return blob.empty() ? Archive() : unzipFile(store.blobs.path(blob), wanted);
}

Reply storedProjectArchive(Store& store, std::string_view id, const std::string& blob, const Archive& added,
                           bool withLibrary) {
    constexpr std::string_view kLibrary = "medialib/medialib.zip";
    const std::string folder = std::string(id) + '/';
    std::vector<ZipSource> sources;
    if (!blob.empty()) {
        const std::filesystem::path file = store.blobs.path(blob);
        if (withLibrary && store.content.has(kLibrary)) {
            const Archive files = unzipFile(file, [](std::string_view path) { return path == "index.json"; });
            if (const auto document = files.find("index.json"); document != files.end()) {
                sources.push_back(
                    {store.content.path(kLibrary),
                     [folder, text = document->second](std::string_view path) -> std::optional<std::string> {
                         const bool named = text.find(path) != std::string::npos;
                         if (!path.starts_with("medialib/") || !named || path.ends_with(".json")) return std::nullopt;
                         return folder + "assets/" + std::string(path);
                     }});
            }
        }
        sources.push_back(
            {file, [folder](std::string_view path) { return std::optional(folder + std::string(path)); }});
    }
    Archive inFolder;
    for (const auto& [path, bytes] : added) inFolder.emplace(folder + path, bytes);
    const TemporaryFile archive(store.scratch);
    copyZips(archive.path(), sources, inFolder);
    return Reply::file(archive.path(), Reply::kZip);  // open before the file goes
}

Reply projectArchive(std::string_view id, const Archive& files) {
    Archive inFolder;
    for (const auto& [path, bytes] : files) inFolder.emplace(fmt::format("{}/{}", id, path), bytes);
    return Reply::bytes(zip(inFolder), Reply::kZip);
}

Access accessTo(const Row& project, const std::string& caller) {
    if (project.text("owner") == caller) return Access::Owner;
    return project.flag("listed") ? Access::Public : Access::None;
}

Json ownRecord(Store& store, const Row& project, const std::string& caller) {
    Json record = Json::object({{"id", project.text("id")},
                                {"name", project.text("name")},
                                {"modified", project.integer("modified")},
                                {"version", project.integer("revision")},
                                {"isPublished", project.flag("published")},
                                {"publishState", project.text("state")}});
    addShared(record, store, project, caller);
    record.add("rejectionTitle", project.text("rejection_title"))
        .add("rejectionMessage", project.text("rejection_message"))
        .add("rejectionTimestamp", project.integer("rejection_time"))
        .add("rejectionReasons", Json::raw(project.text("rejection_reasons")));
    return record;
}

Json publicRecord(Store& store, const Row& project, const std::string& caller) {
    if (project.text("owner") == caller) return ownRecord(store, project, caller);
    Json record = Json::object({{"id", project.text("id")},
                                {"name", project.text("public_name")},
                                {"modified", project.integer("public_modified")},
                                {"isPublished", true}});
    addShared(record, store, project, caller);
    return record;
}

namespace {

/// The blocks of every level's document: each is one object with a "func".
std::int64_t blocksIn(const Archive& files) {
    constexpr std::string_view kBlock = "\"func\"";
    std::int64_t count = 0;
    for (const auto& [path, bytes] : files) {
        if (path.find('/') != std::string::npos || !path.ends_with(".json") || path == "summary.json") continue;
        for (size_t at = bytes.find(kBlock); at != std::string::npos; at = bytes.find(kBlock, at + kBlock.size())) {
            ++count;
        }
    }
    return count;
}

}

void approve(Store& store, const std::string& id) {
    const std::optional<Row> project = store.db.one("SELECT * FROM user_projects WHERE id = ?", id);
    if (!project) return;
    const std::string blob = project->text("blob");
    // What the remix history counts as the lines of code of the shared version.
    const Archive documents = storedFiles(store, blob, [](std::string_view path) {
        return path.find('/') == std::string_view::npos && path.ends_with(".json") && path != "summary.json";
    });
    store.db.run("UPDATE user_projects SET slocs = ? WHERE id = ?", blocksIn(documents), id);
    if (project->text("public_blob") != blob) removeBlob(store, project->text("public_blob"));
    store.db.run(
        "UPDATE user_projects SET public_blob = blob, public_name = name, public_modified = modified, listed = 1,"
        " published = 1, state = 'published', rejection_title = '', rejection_message = '', rejection_time = 0,"
        " rejection_reasons = '[]', published_date = CASE WHEN published_date = 0 THEN ? ELSE published_date END"
        " WHERE id = ?",
        secondsNow(), id);
    store.db.run("DELETE FROM reports WHERE project = ?", id);
    const std::int64_t row = store.db.number("SELECT rowid FROM user_projects WHERE id = ?", id);
    store.db.run("DELETE FROM project_search WHERE rowid = ?", row);
    store.db.run(
        "INSERT INTO project_search(rowid, name, publisher, description, tags)"
        " SELECT rowid, public_name, publisher_name, description, tags FROM user_projects WHERE id = ?",
        id);
}

void unlist(Store& store, const std::string& id) {
    const std::optional<Row> project = store.db.one("SELECT * FROM user_projects WHERE id = ?", id);
    if (!project) return;
    if (project->text("public_blob") != project->text("blob")) removeBlob(store, project->text("public_blob"));
    store.db.run("UPDATE user_projects SET public_blob = '', listed = 0, featured = 0 WHERE id = ?", id);
    store.db.run("DELETE FROM project_search WHERE rowid = ?",
                 store.db.number("SELECT rowid FROM user_projects WHERE id = ?", id));
}

void deleteProject(Store& store, const std::string& id) {
    const std::optional<Row> project = store.db.one("SELECT * FROM user_projects WHERE id = ?", id);
    if (!project) return;
    unlist(store, id);
    removeBlob(store, project->text("blob"));
    store.db.run("DELETE FROM user_projects WHERE id = ?", id);
}

}
