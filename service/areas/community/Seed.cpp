// The projects that the community starts with, so that the first visit is not empty. The content has
// "community/projects/ID.json" for each, which says who made it and how it is listed, and "community/projects/ID/"
// with its files; "community/terms.json" has the terms that searches suggest. A project whose entry has "rejected"
// was turned down in review and is not listed.

#include <algorithm>
#include <cctype>

#include "service/areas/community/ProjectRecords.h"
#include "service/support/Json.h"

namespace service {
namespace {

constexpr std::string_view kProjects = "community/projects";
constexpr std::int64_t kSecondsADay = 86'400;

// Builds the owner of a seeded project: "Blue Fox" becomes "maker:blue-fox". Names that differ
// only in case or punctuation share one key. The prefix is how the functions below tell seeded
// projects from those of users.
std::string makerKey(std::string_view maker) {
    std::string key = "maker:";
    for (const char c : maker)
        key += std::isalnum(static_cast<unsigned char>(c))
                   ? static_cast<char>(std::tolower(static_cast<unsigned char>(c)))
                   : '-';
    return key;
}

// Can run again for the same id: the entry's texts and files are refreshed, while the counts
// gathered since the first run stay. Publishing goes through submit and approve, as for a user's
// project, so the public columns and the search index are filled the same way.
void seedProject(Store& store, const std::string& id) {
    const std::string folder = std::string(kProjects) + '/' + id;
    const JsonDocument entry = parseJson(store.content.read(folder + ".json"));
    const std::optional<Row> earlier = store.db.one("SELECT owner FROM user_projects WHERE id = ?", id);
    if (earlier && !earlier->text("owner").starts_with("maker:")) return;  // a user's project is never replaced

    // The paths are relative to the project's folder and become the names inside the zip.
    Archive files;
    for (const std::string& path : store.content.filesBelow(folder))
        files.emplace(path, store.content.read(folder + '/' + path));
    const std::string blob = store.blobs.put(zip(files));
    const std::int64_t now = secondsNow();
    std::string tags;
    for (const JsonValue& tag : arrayOf(entry, "tags")) {
        // Each tag is followed by a space, so "cat" and "dog" are stored as "cat dog ".
        if (tag.IsString()) tags += std::string(tag.GetString(), tag.GetStringLength()) + ' ';
    }
    // Views, likes and the publishing date are written on the first run only. With daysAgo 3 the
    // date is 259,200 seconds before now; as it is not zero, approve leaves it alone.
    if (!earlier) {
        store.db.run(
            "INSERT INTO user_projects(id, owner, modified, blob, views, likes, published_date)"
            " VALUES (?, ?, ?, ?, ?, ?, ?)",
            id, makerKey(textOf(entry, "maker")), now, blob, integerOf(entry, "views"), integerOf(entry, "likes"),
            now - integerOf(entry, "daysAgo") * kSecondsADay);
    }
    store.db.run(
        "UPDATE user_projects SET blob = ?, modified = ?, name = ?, publisher_name = ?, description = ?, tags = ?,"
        " original = ?, difficulty = ?, project_type = ?, has_notes = ?, auth = ? WHERE id = ?",
        blob, now, textOf(entry, "name"), textOf(entry, "maker"), textOf(entry, "description"), tags,
        textOf(entry, "remixOf"), textOf(entry, "difficulty"), textOf(entry, "projectType"), flagOf(entry, "hasNotes"),
        textOf(entry, "auth", "ok"), id);
    // Both copy from the columns just updated, so the order is fixed: the latest version is
    // submitted first and then approved.
    submit(store, id);
    approve(store, id);
    store.db.run("UPDATE user_projects SET featured = ? WHERE id = ?", flagOf(entry, "featured"), id);
    // HasMember comes first, because RapidJSON's operator[] asserts that the member exists.
    if (entry.HasMember("rejected") && entry["rejected"].IsObject()) {
        // Turned down in review: its maker would see why, and nobody else sees it at all.
        const JsonValue& rejection = entry["rejected"];
        Json reasons = Json::array();
        for (const JsonValue& reason : arrayOf(rejection, "reasons")) {
            if (reason.IsString()) reasons.push(std::string(reason.GetString(), reason.GetStringLength()));
        }
        // Undoes the listing that approve has just made. The state must be written after this,
        // since approve set it to 'published' and cleared the rejection.
        unlist(store, id);
        store.db.run(
            "UPDATE user_projects SET state = 'rejected', rejection_title = ?, rejection_message = ?,"
            " rejection_time = ?, rejection_reasons = ? WHERE id = ?",
            textOf(rejection, "title"), textOf(rejection, "message"), now, reasons.text(), id);
    }
}

}

void seedCommunity(Store& store) {
    std::vector<std::string> ids;
    for (const std::string& name : store.content.list(kProjects)) {
        // Takes off the five characters of ".json": "ab12.json" gives "ab12". A file whose name is
        // no project id is passed over without an error.
        if (name.ends_with(".json") && isProjectId(name.substr(0, name.size() - 5)))
            ids.push_back(name.substr(0, name.size() - 5));
    }
    // Removes seeded projects that the content no longer has. Users' projects have no "maker:"
    // owner and are not considered.
    for (const Row& row : store.db.all("SELECT id FROM user_projects WHERE owner LIKE 'maker:%'")) {
        if (std::ranges::find(ids, row.text("id")) == ids.end()) deleteProject(store, row.text("id"));
    }
    // The order does not matter for remixes, since an original is looked up when a record is made
    // and not while seeding.
    for (const std::string& id : ids) seedProject(store, id);

    // The terms are rebuilt on each run, so without a terms file the table stays empty.
    store.db.run("DELETE FROM search_terms");
    if (!store.content.has("community/terms.json")) return;
    const JsonDocument terms = parseJson(store.content.read("community/terms.json"));
    for (const JsonValue& term : arrayOf(terms, "terms")) {
        const std::string text = textOf(term, "term");
        if (!text.empty()) {
            // A term listed twice keeps its last weight: 2 and then 5 leaves 5.
            store.db.run(
                "INSERT INTO search_terms VALUES (?, ?) ON CONFLICT(term) DO UPDATE SET weight = excluded.weight", text,
                integerOf(term, "weight"));
        }
    }
}

}
