/*
 * Keeps three versions of a project in one row of user_projects: the owner's latest in the plain
 * columns, the one up for review in the submitted_ columns and the community's in the public_
 * columns. submit copies the first to the second and approve the second to the third, while
 * releaseVersion removes a file only when neither of the other two columns names it. accessTo
 * decides what a caller may see, and the record functions choose their columns by that. The
 * archive functions put files into a folder named by the id, streaming those that come from the
 * store.
 */
#include "service/areas/community/ProjectRecords.h"

#include <algorithm>
#include <chrono>
#include <set>
#include <unordered_set>

#include <fmt/format.h>

#include "service/support/Files.h"
#include "service/support/ZipStream.h"

namespace service {
namespace {

// Inclusive: an id of 64 bytes passes, one of 65 does not.
constexpr std::size_t kMostIdBytes = 64;

/// A publisher's or an original's name, when the caller may see that project.
std::optional<Row> visibleProject(Store& store, const std::string& id, const std::string& caller) {
    // addShared asks with an empty id when a project has no original; that is answered here
    // without a query.
    if (id.empty()) return std::nullopt;
    std::optional<Row> row = store.db.one("SELECT * FROM user_projects WHERE id = ?", id);
    // An unknown project and one hidden from the caller give the same answer, so callers only test
    // whether there is a row.
    if (!row || accessTo(*row, caller) == Access::None) return std::nullopt;
    return row;
}

/// What both records tell; the owner's of the latest version, anybody else's of the approved one.
void addShared(Json& record, Store& store, const Row& project, const std::string& caller, bool own) {
    const std::string id = project.text("id");
    record.add("projectType", project.text(own ? "project_type" : "public_type"))
        .add("hasNotes", project.flag(own ? "has_notes" : "public_has_notes"))
        .add("difficulty", project.text(own ? "difficulty" : "public_difficulty"))
        .add("liked", store.db.one("SELECT 1 FROM likes WHERE project = ? AND owner = ?", id, caller).has_value())
        .add("views", project.integer("views"))
        .add("likes", project.integer("likes"))
        .add("remixes",
             store.db.number("SELECT count(*) FROM user_projects WHERE public_original = ? AND listed = 1", id))
        .add("slocs", project.integer("slocs"))
        .add("publishedDate", project.integer("published_date"))
        .add("publisherName", project.text("publisher_name"))
        .add("isFeatured", project.flag("featured"))
        .add("auth", project.text("auth"));
    // A project started from one of the app's templates names that template, which is no project of the community:
    // it is an original all the same.
    std::string original = project.text(own ? "original" : "public_original");
    if (!original.empty() && !store.db.one("SELECT 1 FROM user_projects WHERE id = ?", original)) original.clear();
    // The name follows the caller's access to the original, not to this project: someone who
    // remixed their own work reads its latest name, anybody else the approved one. Without access
    // both names come out empty.
    const std::optional<Row> source = visibleProject(store, original, caller);
    record.add("originalId", original)
        .add("originalProjectName",
             source ? source->text(accessTo(*source, caller) == Access::Owner ? "name" : "public_name") : std::string())
        .add("originalPublisherName", source ? source->text("publisher_name") : std::string());
}

// The columns that can hold a stored file. releaseVersion compares across them, so a further
// column of this kind must be listed here too, or its file could be removed while still in use.
constexpr std::string_view kVersions[] = {"blob", "public_blob", "submitted_blob"};
constexpr std::size_t kVersionTagDigits = 8;

}

bool isProjectId(std::string_view id) {
    // all_of is true for an empty string, hence the separate test. Upper case is refused as well:
    // "ab12" is an id, "AB12" and "ab-12" are not.
    return !id.empty() && id.size() <= kMostIdBytes &&
           std::ranges::all_of(id, [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); });
}

std::string projectIdIn(const Request& request, std::initializer_list<std::string_view> names) {
    for (const std::string_view name : names) {
        // The first parameter that is present decides. If its id is malformed the request fails,
        // even when a later name holds a good one.
        if (!request.has(name)) continue;
        std::string id = request.required(name);
        if (!isProjectId(id)) throw ApiError(Status::BadRequest, "No such project");
        return id;
    }
    // Reached when none of the names is present; asking for the first one turns that into the bad
    // request. The list must therefore hold at least one name.
    return request.required(*names.begin());
}

std::int64_t secondsNow() {
    // Whole seconds since the Unix epoch, with the fraction cut off.
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

namespace {

constexpr std::string_view kLibrary = "medialib/medialib.zip";
// Serves both as the prefix of the entries in the library's zip and as the needle searched for in
// a document, so the two spellings must agree.
constexpr std::string_view kLibraryFolder = "medialib/";

/// Hands `found` the text at each place where the needle stands in the bytes, from the needle on and at most `length`
/// bytes long (less at the end), while no more than a chunk of the bytes is in memory.
void forEachPlace(const ByteSource& bytes, std::string_view needle, std::size_t length,
                  const std::function<void(std::string_view place)>& found) {
    constexpr std::size_t kChunkBytes = 64 << 10;
    length = std::max(length, needle.size());
    std::string window;
    std::string chunk(kChunkBytes, '\0');
    bool ended = false;
    while (!ended) {
        const std::size_t count = bytes(chunk.data(), chunk.size());
        // A count of zero is the only sign of the end, so the loop body runs once more with no new
        // bytes. That last pass hands out the places held back because they were shorter than
        // `length`.
        ended = count == 0;
        window.append(chunk.data(), count);
        std::size_t at = 0;
        while (true) {
            at = window.find(needle, at);
            // A place that is not yet complete waits for more bytes, unless there are none to
            // come.
            if (at == std::string::npos || (!ended && at + length > window.size())) break;
            // The view points into the window, which changes after the search; `found` must copy
            // what it wants to keep.
            found(std::string_view(window).substr(at, length));
            // Goes on behind the needle, not behind the place, so a second needle within the same
            // `length` bytes is found as well.
            at += needle.size();
        }
        // What may still begin a place stays for the next chunk.
        const std::size_t kept =
            at == std::string::npos ? std::min(window.size(), needle.size() - 1) : window.size() - at;
        // With the six bytes of "func" in its quotes as needle and nothing found, the last five
        // bytes stay. A needle cut by the chunk's edge is completed by the next chunk, and one
        // already handed out cannot be met again.
        window.erase(0, window.size() - kept);
    }
}

/// The names of the media library's files that a project's document holds anywhere, as it unpacks.
std::set<std::string, std::less<>> libraryFilesNamedIn(const std::filesystem::path& blob,
                                                       const std::filesystem::path& library) {
    std::vector<std::string> files = zipFileNames(library, ZipOwner::Service);
    // Views into the strings of `files`, which must stay unchanged for as long as this set is
    // used.
    std::unordered_set<std::string_view> names;
    std::set<std::size_t> lengths;
    for (const std::string& name : files) {
        if (!name.starts_with(kLibraryFolder) || name.ends_with(".json")) continue;
        lengths.insert(name.size());
        names.insert(name);
    }
    std::set<std::string, std::less<>> named;
    // Also guards the rbegin() below, which needs at least one length.
    if (names.empty()) return named;
    readZipEntry(blob, ZipOwner::Service, "index.json", [&](const ByteSource& bytes) {
        forEachPlace(bytes, kLibraryFolder, *lengths.rbegin(), [&](std::string_view place) {
            // A place does not tell where the name ends, so each length that occurs in the library
            // is tried, shortest first. If names of 16 and 20 bytes exist, the first 16 and then
            // the first 20 bytes are looked up; the loop stops once the place is too short.
            for (const std::size_t length : lengths) {
                if (length > place.size()) break;
                if (const auto name = names.find(place.substr(0, length)); name != names.end()) named.emplace(*name);
            }
        });
    });
    return named;
}

Reply streamedArchive(std::span<const ZipSource> sources, const Archive& added) {
    // The reader below shares ownership of the stream, which so lives until the reply's body is
    // gone, well after this function has returned.
    const auto stream = std::make_shared<const ZipStream>(sources, added);
    return {.contentType = Reply::kZip,
            .body = Body::ofReader(stream->size(), [stream](std::uint64_t offset, std::uint64_t count) {
                return stream->read(offset, count);
            })};
}

}

Reply storedProjectArchive(Store& store, std::string_view id, const std::string& blob, const Archive& added,
                           bool withLibrary) {
    const std::string folder = std::string(id) + '/';
    std::vector<ZipSource> sources;
    if (!blob.empty()) {
        const std::filesystem::path file = store.blobs.path(blob);
        if (withLibrary && store.content.has(kLibrary)) {
            const std::filesystem::path library = store.content.path(kLibrary);
            // An entry "medialib/cat.png" goes to "ab12/assets/medialib/cat.png" for the project
            // "ab12"; nullopt leaves an entry out. Folder and names are held by value, so the
            // function does not depend on locals of this block.
            sources.push_back({library,
                               [folder, named = libraryFilesNamedIn(file, library)](
                                   std::string_view path) -> std::optional<std::string> {
                                   if (!named.contains(path)) return std::nullopt;
                                   return folder + "assets/" + std::string(path);
                               },
                               ZipOwner::Service});
        }
        // The project's own entries are all taken, with their paths unchanged below the folder.
        // With an empty `blob` there is no source, and the archive holds just the added files.
        sources.push_back({file, [folder](std::string_view path) { return std::optional(folder + std::string(path)); },
                           ZipOwner::Service});
    }
    Archive inFolder;
    for (const auto& [path, bytes] : added) inFolder.emplace(folder + path, bytes);
    return streamedArchive(sources, inFolder);
}

Reply storedFileArchive(Store& store, std::string_view id, const std::string& blob, std::string_view path) {
    const ZipSource source{store.blobs.path(blob),
                           [&](std::string_view name) -> std::optional<std::string> {
                               if (name != path) return std::nullopt;
                               return fmt::format("{}/{}", id, name);
                           },
                           ZipOwner::Service};
    return streamedArchive({&source, 1}, {});
}

bool storedFileExists(Store& store, const std::string& blob, std::string_view path) {
    if (blob.empty()) return false;
    // The reader takes no bytes; only the result of the lookup matters.
    return readZipEntry(store.blobs.path(blob), ZipOwner::Service, path, [](const ByteSource&) {});
}

Reply projectArchive(std::string_view id, const Archive& files) {
    Archive inFolder;
    for (const auto& [path, bytes] : files) inFolder.emplace(fmt::format("{}/{}", id, path), bytes);
    return Reply::bytes(zip(inFolder), Reply::kZip);
}

Access accessTo(const Row& project, const std::string& caller) {
    // Ownership is tested first, so an owner keeps access to a project that is not listed.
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
    addShared(record, store, project, caller, true);
    // The reasons are stored as JSON text and put in raw, which makes them an array in the record
    // and not a quoted string. The column must therefore hold valid JSON.
    record.add("rejectionTitle", project.text("rejection_title"))
        .add("rejectionMessage", project.text("rejection_message"))
        .add("rejectionTimestamp", project.integer("rejection_time"))
        .add("rejectionReasons", Json::raw(project.text("rejection_reasons")));
    return record;
}

Json publicRecord(Store& store, const Row& project, const std::string& caller) {
    // Owners get their own record in community lists too, with the latest version and the review's
    // outcome.
    if (project.text("owner") == caller) return ownRecord(store, project, caller);
    Json record = Json::object({{"id", project.text("id")},
                                {"name", project.text("public_name")},
                                {"modified", project.integer("public_modified")},
                                {"isPublished", true}});
    addShared(record, store, project, caller, false);
    return record;
}

namespace {

/// The blocks of every level's document: each is one object with a "func". The documents are read as they unpack.
std::int64_t blocksIn(Store& store, const std::string& blob) {
    constexpr std::string_view kBlock = "\"func\"";
    if (blob.empty()) return 0;
    const std::filesystem::path file = store.blobs.path(blob);
    std::int64_t count = 0;
    for (const std::string& path : zipFileNames(file, ZipOwner::Service)) {
        // Only documents at the top of the zip count: "level1.json" is read, "assets/a.json" and
        // "summary.json" are not.
        if (path.find('/') != std::string::npos || !path.ends_with(".json") || path == "summary.json") continue;
        readZipEntry(file, ZipOwner::Service, path, [&](const ByteSource& bytes) {
            // The needle includes its quotes, so {"func":"a"},{"func":"b"} counts as two, and a
            // longer key such as "function" does not count.
            forEachPlace(bytes, kBlock, kBlock.size(), [&](std::string_view) { ++count; });
        });
    }
    return count;
}

}

// Judges by the row it is given and leaves the column as it is; the caller must overwrite the
// column afterwards. With blob "a", public_blob "a" and submitted_blob "b", releasing
// submitted_blob removes "b", while releasing public_blob removes nothing.
void releaseVersion(Store& store, const Row& project, std::string_view column) {
    const std::string blob = project.text(column);
    if (blob.empty()) return;
    for (const std::string_view other : kVersions) {
        if (other != column && project.text(other) == blob) return;
    }
    store.blobs.remove(blob);
}

void submit(Store& store, const std::string& id) {
    const std::optional<Row> project = store.db.one("SELECT * FROM user_projects WHERE id = ?", id);
    if (!project) return;
    // Must come before the update, which overwrites the only mention of the earlier submission's
    // file. Submitting an unchanged version again leaves its file alone.
    if (project->text("submitted_blob") != project->text("blob")) releaseVersion(store, *project, "submitted_blob");
    // A listed project stays listed while the update waits, which the combined state
    // "published+pending" tells its owner.
    store.db.run(
        "UPDATE user_projects SET submitted_blob = blob, submitted_name = name, submitted_modified = modified,"
        " submitted_type = project_type, submitted_description = description, submitted_tags = tags,"
        " submitted_original = original, submitted_difficulty = difficulty, submitted_has_notes = has_notes,"
        " published = 1, state = CASE WHEN listed = 1 THEN 'published+pending' ELSE 'pending' END WHERE id = ?",
        id);
}

std::string submittedVersion(const Row& project) {
    // An empty column gives an empty tag, and callers use that to ask whether anything waits at
    // all.
    return project.text("submitted_blob").substr(0, kVersionTagDigits);
}

bool approve(Store& store, const std::string& id) {
    const std::optional<Row> project = store.db.one("SELECT * FROM user_projects WHERE id = ?", id);
    if (!project) return false;
    const std::string blob = project->text("submitted_blob");
    // Nothing waits: approving a listed project means that the reports against it were looked at
    // and dismissed. Its public version is not touched.
    if (blob.empty()) {
        if (!project->flag("listed")) return false;
        store.db.run("DELETE FROM reports WHERE project = ?", id);
        return true;
    }
    // What the remix history counts as the lines of code of the shared version.
    store.db.run("UPDATE user_projects SET slocs = ? WHERE id = ?", blocksIn(store, blob), id);
    // The file of the version being replaced goes, unless it is still the owner's latest one.
    if (project->text("public_blob") != blob) releaseVersion(store, *project, "public_blob");
    // SQL evaluates the right-hand sides on the row as it was, so public_blob receives the
    // submitted file although the same statement empties submitted_blob. published_date is set on
    // the first approval and kept by later ones.
    store.db.run(
        "UPDATE user_projects SET public_blob = submitted_blob, public_name = submitted_name,"
        " public_modified = submitted_modified, public_type = submitted_type,"
        " public_description = submitted_description, public_tags = submitted_tags,"
        " public_original = submitted_original, public_difficulty = submitted_difficulty,"
        " public_has_notes = submitted_has_notes, submitted_blob = '', listed = 1, published = 1, state = 'published',"
        " rejection_title = '', rejection_message = '', rejection_time = 0, rejection_reasons = '[]',"
        " published_date = CASE WHEN published_date = 0 THEN ? ELSE published_date END WHERE id = ?",
        secondsNow(), id);
    store.db.run("DELETE FROM reports WHERE project = ?", id);
    const std::int64_t row = store.db.number("SELECT rowid FROM user_projects WHERE id = ?", id);
    // The search index is tied to the project by rowid. The old entry goes first, so an updated
    // project is found by its new texts only; the insert must follow the update above, whose
    // public_ columns it reads.
    store.db.run("DELETE FROM project_search WHERE rowid = ?", row);
    store.db.run(
        "INSERT INTO project_search(rowid, name, publisher, description, tags)"
        " SELECT rowid, public_name, publisher_name, public_description, public_tags FROM user_projects WHERE id = ?",
        id);
    return true;
}

void dropSubmission(Store& store, const std::string& id) {
    const std::optional<Row> project = store.db.one("SELECT * FROM user_projects WHERE id = ?", id);
    if (!project) return;
    // The file stays when it is also the latest or the public version. The state column is left to
    // the caller.
    releaseVersion(store, *project, "submitted_blob");
    store.db.run("UPDATE user_projects SET submitted_blob = '' WHERE id = ?", id);
}

void unlist(Store& store, const std::string& id) {
    dropSubmission(store, id);
    // Read again after dropSubmission. If the same file was both submitted and public, the earlier
    // row would still name it twice, and releaseVersion would keep a file that nothing refers to
    // any more.
    const std::optional<Row> project = store.db.one("SELECT * FROM user_projects WHERE id = ?", id);
    if (!project) return;
    releaseVersion(store, *project, "public_blob");
    store.db.run("UPDATE user_projects SET public_blob = '', listed = 0, featured = 0 WHERE id = ?", id);
    store.db.run("DELETE FROM project_search WHERE rowid = ?",
                 store.db.number("SELECT rowid FROM user_projects WHERE id = ?", id));
}

void deleteProject(Store& store, const std::string& id) {
    const std::optional<Row> project = store.db.one("SELECT * FROM user_projects WHERE id = ?", id);
    if (!project) return;
    // Before the row goes, since unlist needs it. unlist spares a file that is also the latest
    // version, so that one is removed next, by the name read at the start.
    unlist(store, id);
    if (const std::string blob = project->text("blob"); !blob.empty()) store.blobs.remove(blob);
    store.db.run("DELETE FROM user_projects WHERE id = ?", id);
}

}
