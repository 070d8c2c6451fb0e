// The user's own projects on the service: uploads (which may publish or claim them), the list that the my-projects
// screen syncs against, unpublishing and deleting. A project belongs to the installation or account that uploaded it
// first; nobody else may change it.
//
// A project is kept as one archive of its folder. An upload brings only the media that are new since the last one,
// under "commit/", so the earlier ones under "assets/" stay, and the new ones join them there.

#include <algorithm>
#include <charconv>
#include <ostream>
#include <stdexcept>

#include "service/areas/Owner.h"
#include "service/areas/ProjectFacts.h"
#include "service/areas/accounts/Accounts.h"
#include "service/areas/community/ProjectRecords.h"
#include "service/support/Json.h"
#include "service/support/Log.h"
#include "service/support/Utf8.h"

namespace service {
namespace {

constexpr std::int64_t kUsualListed = 100;
constexpr std::int64_t kMostListed = 1000;
/// Real projects hold some hundred files; an archive of the service's holds 65,535 at most.
constexpr std::size_t kMostFiles = 10'000;
constexpr std::string_view kCommit = "commit/";
constexpr std::string_view kAssets = "assets/";
constexpr std::string_view kLevels = "level/";
constexpr std::string_view kDeviceOnly[] = {"syncing.txt",     "local.txt", "remote.txt",   "auth.txt",   "synced.txt",
                                            "placeholder.txt", "uldl.txt",  "summary.json", "version.txt"};

/// The row of a project that the caller may change, or nothing when the service has no such project.
std::optional<Row> ownProject(Store& store, const std::string& id, const std::string& owner) {
    std::optional<Row> row = store.db.one("SELECT * FROM user_projects WHERE id = ?", id);
    if (row && row->text("owner") != owner) throw ApiError(Status::Forbidden, "This project belongs to someone else.");
    return row;
}

/// The levels after the first whose files an earlier version may have left.
bool isLevelBeyond(std::string_view path, std::int64_t levels) {
    if (!path.starts_with(kLevels)) return false;
    const std::string_view rest = path.substr(kLevels.size());
    std::int64_t index = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), index);
    return error == std::errc() && end != rest.data() + rest.size() && *end == '/' && index >= levels;
}

/// Writes the earlier files with the upload's over them, copied as they are. The new media move from "commit/" to
/// "assets/", and the files of levels that the project no longer has go.
void writeMerged(const std::filesystem::path& into, const std::optional<std::filesystem::path>& earlier,
                 const std::filesystem::path& upload, std::int64_t levels) {
    std::vector<ZipSource> sources;
    if (earlier) {
        sources.push_back({*earlier,
                           [levels](std::string_view path) -> std::optional<std::string> {
                               if (isLevelBeyond(path, std::max(levels, std::int64_t{1}))) return std::nullopt;
                               return std::string(path);
                           },
                           ZipOwner::Service});
    }
    sources.push_back({upload, [](std::string_view path) -> std::optional<std::string> {
                           if (std::ranges::find(kDeviceOnly, path) != std::end(kDeviceOnly) ||
                               path.starts_with("tmp/"))
                               return std::nullopt;
                           if (path.starts_with(kCommit))
                               return std::string(kAssets) + std::string(path.substr(kCommit.size()));
                           return std::string(path);
                       }});
    copyZips(into, sources);
}

std::int64_t revisionIn(std::string_view base) {
    std::int64_t revision = 0;
    const std::string_view digits = base.substr(1);
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), revision);
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty())
        throw ApiError(Status::BadRequest, "The version is not one of this service's.");
    return revision;
}

/// Whether the caller may upload over the project, and takes it into their account by doing so.
bool mayUploadOver(const Request& request, const std::optional<Row>& earlier, const std::string& owner) {
    if (!earlier || earlier->text("owner") == owner) return false;
    // A project made while signed out on this device may be taken into the account that signs in on it.
    const bool claimable = request.flag("claim") && owner.starts_with("user:") &&
                           earlier->text("owner") == "install:" + request.installId();
    if (!claimable) throw ApiError(Status::Forbidden, "This project belongs to someone else.");
    return true;
}

/// A device names the version that its work stands on ("base": "v" and the revision). When another upload has come
/// since, as from the child's other device, this one would replace work that its device has never seen: the device
/// is told, keeps that version first, and sends again. Each upload has a revision of its own, however close in time
/// two come and wherever the clock stands. A device from before the revisions names the time of that version, which
/// is compared as it always was.
void refuseOverNewer(const Request& request, const std::optional<Row>& earlier) {
    if (!earlier || !request.has("base")) return;
    const std::string base = request.text("base");
    const bool newer = base.starts_with('v') ? earlier->integer("revision") > revisionIn(base)
                                             : earlier->integer("modified") > request.integer("base");
    if (newer) throw ApiError(Status::Conflict, "This project has changed on another device since.");
}

std::uint64_t sizeOnDisk(Store& store, const std::string& blob) {
    if (blob.empty()) return 0;
    std::error_code missing;
    const std::uintmax_t size = std::filesystem::file_size(store.blobs.path(blob), missing);
    return missing ? 0 : size;
}

/// The address whose signed-out installations share their room, or none for an account.
std::string sharedAddressOf(const Request& request, const std::string& owner) {
    return owner.starts_with("install:") ? request.clientAddress() : std::string();
}

/// The owner's projects may take only so much of the disk together, the versions in the community with them; one
/// child cannot fill it for the whole class. The project's earlier version makes room, unless the community has it.
/// A signed-out installation is whatever the device says it is, so those of one address share the room of one.
void refuseOverQuota(Store& store, const Request& request, const std::string& owner, const std::string& id,
                     const std::string& blob) {
    const std::string address = sharedAddressOf(request, owner);
    // Uploads of one room at once meet in its row, so that each counts what the others stored, on either database.
    store.db.run(
        "INSERT INTO upload_rooms(room, uploads) VALUES (?, 1)"
        " ON CONFLICT(room) DO UPDATE SET uploads = upload_rooms.uploads + 1",
        roomOf(request, owner));
    std::uint64_t used = sizeOnDisk(store, blob);
    for (const Row& row : store.db.all("SELECT id, blob, public_blob, submitted_blob FROM user_projects WHERE owner = ?"
                                       " OR (address = ? AND address != '' AND owner LIKE 'install:%')",
                                       owner, address)) {
        // Each version kept counts once, whichever columns name it; the one that this upload replaces, not at all.
        std::set<std::string> kept{row.text("public_blob"), row.text("submitted_blob")};
        if (row.text("id") != id) kept.insert(row.text("blob"));
        for (const std::string& version : kept) used += sizeOnDisk(store, version);
    }
    const std::uint64_t quota = store.options.projectQuotaBytes;
    if (used <= quota) return;
    logLine("an upload of {} was refused: its projects would take {} of the {} kB that each owner may have", owner,
            used >> 10, quota >> 10);
    throw ApiError(Status::InsufficientStorage,
                   "Your projects take all the room that the service keeps for you. Delete some to make room.");
}

std::string publisherNameOf(const Request& request, Store& store) {
    const std::optional<User> user = Accounts(store).caller(request);
    if (!user) return "Guest";
    return user->displayName.empty() ? user->username : user->displayName;
}

Reply saveProject(const Request& request, Store& store) {
    const std::string owner = ownerOf(request, store);
    const std::string id = projectIdIn(request, {"pid"});
    const Upload& upload = request.upload();
    std::optional<Row> earlier = store.db.one("SELECT * FROM user_projects WHERE id = ?", id);
    mayUploadOver(request, earlier, owner);
    refuseOverNewer(request, earlier);
    const std::string earlierBlob = earlier ? earlier->text("blob") : std::string();

    // The archive is checked, merged with the earlier one and written while other requests go on.
    ProjectFacts facts;
    std::string blob;
    store.outside([&] {
        checkZipFile(upload.path(), [](std::string_view) { return false; });
        facts = projectFactsOf(upload.path());
        const std::optional<std::filesystem::path> earlierFile =
            earlierBlob.empty() ? std::nullopt : std::optional(store.blobs.path(earlierBlob));
        blob = store.blobs.make([&](const std::filesystem::path& file) {
            writeMerged(file, earlierFile, upload.path(), facts.levels);
            if (zipFileNames(file, ZipOwner::Service).size() > kMostFiles)
                throw ApiError(Status::PayloadTooLarge, "The project holds too many files.");
        });
    });
    // Another upload of the project may have come first: this one then starts again from that one.
    earlier = store.db.one("SELECT * FROM user_projects WHERE id = ?", id);
    if ((earlier ? earlier->text("blob") : std::string()) != earlierBlob) throw Conflict("the project changed");
    refuseOverNewer(request, earlier);
    refuseOverQuota(store, request, owner, id, blob);
    if (mayUploadOver(request, earlier, owner))
        store.db.run("UPDATE user_projects SET owner = ? WHERE id = ?", owner, id);
    const std::int64_t modified = store.now();
    const std::string name = facts.name.empty()
                                 ? cutText(request.text("name", earlier ? earlier->text("name") : ""), kMostFactBytes)
                                 : facts.name;

    if (earlier) {
        releaseVersion(store, *earlier, "blob");
        // The revision is handed out in the transaction that writes the version.
        store.db.run("UPDATE user_projects SET blob = ?, modified = ?, name = ?, revision = revision + 1 WHERE id = ?",
                     blob, modified, name, id);
    } else {
        store.db.run("INSERT INTO user_projects(id, owner, name, modified, blob, revision) VALUES (?, ?, ?, ?, ?, 1)",
                     id, owner, name, modified, blob);
    }
    store.db.run(
        "UPDATE user_projects SET project_type = ?, description = ?, tags = ?, original = ?, difficulty = ?,"
        " has_notes = ?, address = ? WHERE id = ?",
        facts.type, facts.description, facts.tags, facts.original == id ? std::string() : facts.original,
        facts.difficulty, facts.hasNotes, sharedAddressOf(request, owner), id);

    // A submission waits for review, also when an earlier version is public already; with nobody to review it, as on
    // a service that an app runs for itself alone, it is public at once. An upload that does not publish changes
    // nothing that the community sees.
    if (request.flag("publish")) {
        store.db.run("UPDATE user_projects SET publisher_name = ? WHERE id = ?", publisherNameOf(request, store), id);
        submit(store, id);
        if (store.options.personal) approve(store, id);
    }
    const std::optional<Row> saved = store.db.one("SELECT * FROM user_projects WHERE id = ?", id);
    if (!saved) throw std::logic_error("a project that was just written is gone");
    const Json record = ownRecord(store, *saved, owner);
    return Reply::ok({{"id", id},
                      {"sentid", id},
                      {"modified", modified},
                      {"version", saved->integer("revision")},
                      {"project", record},
                      {"list", Json::array({record})}});
}

Reply getProjectList(const Request& request, Store& store) {
    const std::string owner = ownerOf(request, store);
    const std::int64_t limit = std::clamp(request.integer("limit", kUsualListed), std::int64_t{1}, kMostListed);
    const std::int64_t offset = std::max(request.integer("offset"), std::int64_t{0});
    Json list = Json::array();
    for (const Row& row : store.db.all("SELECT * FROM user_projects WHERE owner = ? ORDER BY modified DESC, id "
                                       "LIMIT ? OFFSET ?",
                                       owner, limit, offset)) {
        list.push(ownRecord(store, row, owner));
    }
    const std::optional<Row> totals = store.db.one(
        "SELECT count(*) AS total, coalesce(sum(views), 0) AS views, coalesce(sum(likes), 0) AS likes,"
        " (SELECT count(*) FROM user_projects AS o JOIN user_projects AS r ON r.public_original = o.id"
        "  WHERE o.owner = ?1 AND r.listed = 1) AS remixes FROM user_projects WHERE owner = ?1",
        owner);
    if (!totals) throw std::logic_error("an aggregate query gave no row");
    const Json stats = Json::object({{"views", totals->integer("views")},
                                     {"likes", totals->integer("likes")},
                                     {"remixes", totals->integer("remixes")}});
    const std::int64_t sent = request.integer("ts");
    Json reply = Json::object({{"result", true},
                               {"list", list},
                               {"total", totals->integer("total")},
                               {"skew", sent > 0 ? secondsNow() - sent : 0}});
    // The totals are an account's: a signed-out device gets none, and the app drops what it kept of them.
    if (!owner.starts_with("install:")) reply.add("aggs", Json::object({{"stats", stats}}));
    return Reply::json(reply);
}

Reply publish(const Request& request, Store& store) {
    const std::string owner = ownerOf(request, store);
    const std::string id = projectIdIn(request, {"pid"});
    if (!ownProject(store, id, owner)) throw ApiError(Status::NotFound, "No such project");
    if (request.text("action") != "unpublish") throw ApiError(Status::BadRequest, "Unknown action");
    unlist(store, id);
    store.db.run("UPDATE user_projects SET published = 0, state = '' WHERE id = ?", id);
    const std::optional<Row> row = store.db.one("SELECT * FROM user_projects WHERE id = ?", id);
    if (!row) throw std::logic_error("a project that was just written is gone");
    return Reply::ok({{"list", Json::array({ownRecord(store, *row, owner)})}});
}

/// An id that the service does not hold is gone already, which is what the caller wants.
Reply removeProject(const Request& request, Store& store) {
    const std::string owner = ownerOf(request, store);
    const std::string id = projectIdIn(request, {"pid"});
    if (ownProject(store, id, owner)) deleteProject(store, id);
    return Reply::ok();
}

void sweep(Store& store, std::span<const std::string>, std::ostream& out) {
    const Blobs::Swept swept = store.sweep();
    out << fmt::format("Removed {} files of {} kB that no project names.\n", swept.files, swept.bytes >> 10);
}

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
             R"(ALTER TABLE user_projects ADD COLUMN public_blob TEXT NOT NULL DEFAULT '';
                ALTER TABLE user_projects ADD COLUMN public_name TEXT NOT NULL DEFAULT '';
                ALTER TABLE user_projects ADD COLUMN public_modified INTEGER NOT NULL DEFAULT 0;
                ALTER TABLE user_projects ADD COLUMN listed INTEGER NOT NULL DEFAULT 0;
                ALTER TABLE user_projects ADD COLUMN published_date INTEGER NOT NULL DEFAULT 0;
                ALTER TABLE user_projects ADD COLUMN publisher_name TEXT NOT NULL DEFAULT '';
                ALTER TABLE user_projects ADD COLUMN original TEXT NOT NULL DEFAULT '';
                ALTER TABLE user_projects ADD COLUMN project_type TEXT NOT NULL DEFAULT '';
                ALTER TABLE user_projects ADD COLUMN difficulty TEXT NOT NULL DEFAULT '';
                ALTER TABLE user_projects ADD COLUMN has_notes INTEGER NOT NULL DEFAULT 0;
                ALTER TABLE user_projects ADD COLUMN description TEXT NOT NULL DEFAULT '';
                ALTER TABLE user_projects ADD COLUMN tags TEXT NOT NULL DEFAULT '';
                ALTER TABLE user_projects ADD COLUMN auth TEXT NOT NULL DEFAULT 'ok';
                ALTER TABLE user_projects ADD COLUMN slocs INTEGER NOT NULL DEFAULT 0;
                ALTER TABLE user_projects ADD COLUMN rejection_reasons TEXT NOT NULL DEFAULT '[]';
                CREATE INDEX user_projects_by_owner ON user_projects(owner, listed, published_date);
                CREATE INDEX user_projects_by_change ON user_projects(owner, modified);
                CREATE INDEX user_projects_recent ON user_projects(listed, published_date);
                CREATE INDEX user_projects_featured ON user_projects(listed, featured, published_date);
                CREATE INDEX user_projects_remixes ON user_projects(original, listed, published_date);
                CREATE INDEX user_projects_by_state ON user_projects(state))",
             // Each upload's own number: the version that devices name, which the clock cannot confuse.
             "ALTER TABLE user_projects ADD COLUMN revision INTEGER NOT NULL DEFAULT 0",
             // The address of a signed-out upload, whose installation proves nothing.
             R"(ALTER TABLE user_projects ADD COLUMN address TEXT NOT NULL DEFAULT '';
                CREATE INDEX user_projects_by_address ON user_projects(address))",
             // Where the uploads of one owner, or of the signed-out installations of one address, take turns.
             "CREATE TABLE upload_rooms(room TEXT PRIMARY KEY, uploads INTEGER NOT NULL)"},
        .routes = {{Method::Post, "/app/saveproject", saveProject},
                   {Method::Post, "/app/getprojectlist", getProjectList},
                   {Method::Post, "/app/publish", publish},
                   {Method::Post, "/app/rmproject", removeProject}},
        .commands = {{.name = "sweep",
                      .help = "Remove the project files that a killed service left and no project names",
                      .run = sweep}},
        .blobs = {"SELECT blob FROM user_projects", "SELECT public_blob FROM user_projects"},
        .forget =
            [](Store& store, const std::string& owner) {
                for (const Row& row : store.db.all("SELECT id FROM user_projects WHERE owner = ?", owner)) {
                    deleteProject(store, row.text("id"));
                }
                store.db.run("DELETE FROM upload_rooms WHERE room = ?", owner);
            },
    };
}

}
