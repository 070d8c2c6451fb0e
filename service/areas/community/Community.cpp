// The community: what users publish, once it is approved, for everybody to find, play, like, remix and report.
// The template lists of the workshop share these addresses, so each handler serves both.

#include <algorithm>
#include <cctype>
#include <map>
#include <sstream>
#include <stdexcept>

#include "service/areas/McAddons.h"
#include "service/areas/Owner.h"
#include "service/areas/Templates.h"
#include "service/areas/community/ProjectRecords.h"
#include "service/support/Json.h"

namespace service {

std::vector<Command> reviewCommands();
void seedCommunity(Store& store);

namespace {

constexpr std::int64_t kUsualLimit = 48;
constexpr std::int64_t kMostListed = 100;
constexpr std::int64_t kUsualRemixes = 12;
constexpr std::int64_t kUsualSuggestions = 4;
constexpr std::int64_t kMostSuggestions = 20;
constexpr std::size_t kMostQueryWords = 8;
constexpr std::size_t kMostRefinements = 5;
constexpr std::string_view kPlaceholderScreenshot = "projects/screenshot.png";

/// The words of a search as a full-text query of prefixes, so that no caller's text is an operator: each quoted for
/// SQLite, each as a plain word for PostgreSQL. `column` keeps the query to the first column of the index.
std::string matchOf(std::string_view query, bool postgres, bool firstColumn = false) {
    std::vector<std::string> words(1);
    for (const char c : query) {
        const bool inWord = std::isalnum(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80;
        if (inWord) {
            words.back() += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        } else if (!words.back().empty()) {
            words.emplace_back();
        }
    }
    std::erase_if(words, [](const std::string& word) { return word.empty(); });
    std::string match;
    for (std::size_t i = 0; i < std::min(words.size(), kMostQueryWords); ++i) {
        if (postgres) {
            match += (match.empty() ? "" : " & ") + words[i] + (firstColumn ? ":*A" : ":*");
        } else {
            match += (match.empty() ? "\"" : " \"") + words[i] + "\"*";
        }
    }
    if (!postgres && firstColumn && !match.empty()) match = "name : (" + match + ")";
    return match;
}

std::int64_t limitOf(const Request& request, std::int64_t usual, std::int64_t most) {
    return std::clamp(request.integer("limit", usual), std::int64_t{0}, most);
}

/// Views, likes and remixes of all that one owner has in the community.
Json statsOf(Store& store, const std::string& owner) {
    const std::optional<Row> totals = store.db.one(
        "SELECT coalesce(sum(views), 0) AS views, coalesce(sum(likes), 0) AS likes,"
        " (SELECT count(*) FROM user_projects AS o JOIN user_projects AS r ON r.original = o.id"
        "  WHERE o.owner = ?1 AND o.listed = 1 AND r.listed = 1) AS remixes"
        " FROM user_projects WHERE owner = ?1 AND listed = 1",
        owner);
    if (!totals) throw std::logic_error("an aggregate query gave no row");
    return Json::object({{"views", totals->integer("views")},
                         {"likes", totals->integer("likes")},
                         {"remixes", totals->integer("remixes")}});
}

std::vector<Row> listedRows(const Request& request, Store& store, const std::string& caller, std::int64_t limit,
                            std::string& publisher) {
    const std::string category = request.text("category");
    const std::string query = request.text("q");
    if (request.has("userpid")) {
        const std::string userProject = request.text("userpid");
        const std::optional<Row> known = isProjectId(userProject)
                                             ? store.db.one("SELECT * FROM user_projects WHERE id = ?", userProject)
                                             : std::nullopt;
        if (!known || accessTo(*known, caller) == Access::None) return {};
        publisher = known->text("owner");
        return store.db.all(
            "SELECT * FROM user_projects WHERE owner = ? AND listed = 1"
            " ORDER BY published_date DESC, rowid DESC LIMIT ?",
            publisher, limit);
    }
    if (request.has("usermcaddonid")) return {};  // no project here belongs to an add-on
    if (category.empty() && !query.empty()) {
        const std::string match = matchOf(query, store.db.isPostgres());
        if (match.empty()) return {};
        if (store.db.isPostgres()) {
            return store.db.all(
                "SELECT p.* FROM project_search AS found JOIN user_projects AS p ON p.rowid = found.rowid"
                " WHERE found.document @@ to_tsquery('simple', ?) AND p.listed = 1 ORDER BY found.rowid DESC LIMIT ?",
                match, limit);
        }
        return store.db.all(
            "SELECT p.* FROM (SELECT rowid FROM project_search WHERE project_search MATCH ? ORDER BY rowid DESC"
            " LIMIT ?) AS found CROSS JOIN user_projects AS p ON p.rowid = found.rowid WHERE p.listed = 1"
            " ORDER BY found.rowid DESC",
            match, limit);
    }
    if (category == "published:featured") {
        return store.db.all(
            "SELECT * FROM user_projects WHERE listed = 1 AND featured = 1"
            " ORDER BY published_date DESC, rowid DESC LIMIT ?",
            limit);
    }
    if (category == "published:mylikes") {
        return store.db.all(
            "SELECT p.* FROM likes JOIN user_projects AS p ON p.id = likes.project"
            " WHERE likes.owner = ? AND p.listed = 1 ORDER BY likes.time DESC, likes.rowid DESC LIMIT ?",
            caller, limit);
    }
    if (category.empty() || category == "published" || category == "published:" || category == "published:recent") {
        return store.db.all(
            "SELECT * FROM user_projects WHERE listed = 1 ORDER BY published_date DESC, rowid DESC LIMIT ?", limit);
    }
    return {};
}

std::string lowered(std::string text) {
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

/// The tags that the found projects share most, to narrow a search down. A word of the query narrows nothing, so it
/// is not offered.
Json refinementsOf(const std::vector<Row>& rows, const std::string& query) {
    std::vector<std::string> asked;
    std::istringstream queryWords(lowered(query));
    for (std::string word; queryWords >> word;) asked.push_back(word);
    std::map<std::string, int> counts;
    for (const Row& row : rows) {
        std::string tags = row.text("tags");
        std::istringstream words(tags);
        for (std::string tag; words >> tag;) {
            if (std::ranges::find(asked, lowered(tag)) == asked.end()) ++counts[tag];
        }
    }
    std::vector<std::pair<std::string, int>> ranked(counts.begin(), counts.end());
    std::ranges::stable_sort(ranked, std::ranges::greater(), &std::pair<std::string, int>::second);
    Json list = Json::array();
    for (std::size_t i = 0; i < std::min(ranked.size(), kMostRefinements); ++i) {
        list.push(Json::object({{"term", ranked[i].first}}));
    }
    return list;
}

Json topSearches(Store& store) {
    Json list = Json::array();
    for (const Row& row : store.db.all("SELECT term FROM search_terms ORDER BY weight DESC, term LIMIT 5")) {
        list.push(Json::object({{"term", row.text("term")}}));
    }
    return list;
}

Reply searchProjects(const Request& request, Store& store) {
    if (isOfferCategory(request.text("category"))) return offerList(request, store);
    const std::string caller = ownerOf(request, store);
    std::string publisher;
    const std::vector<Row> rows =
        listedRows(request, store, caller, limitOf(request, kUsualLimit, kMostListed), publisher);
    Json list = Json::array();
    for (const Row& row : rows) list.push(publicRecord(store, row, caller));

    Json reply = Json::object({{"result", true}, {"list", list}});
    if (request.has("userpid") || request.text("aggs").find("stats") != std::string::npos) {
        const Json stats =
            publisher.empty() ? Json::object({{"views", 0}, {"likes", 0}, {"remixes", 0}}) : statsOf(store, publisher);
        reply.add("aggs", Json::object({{"stats", stats}}));
    }
    if (request.text("category").empty() && request.has("q")) {
        reply.add("refinements", refinementsOf(rows, request.text("q"))).add("topSearches", topSearches(store));
    }
    return Reply::json(reply);
}

/// The project that the caller may see, or a refusal that says no more than that there is none.
std::pair<Row, Access> readableProject(Store& store, const std::string& id, const std::string& caller) {
    std::optional<Row> row = store.db.one("SELECT * FROM user_projects WHERE id = ?", id);
    const Access access = row ? accessTo(*row, caller) : Access::None;
    if (!row || access == Access::None) throw ApiError(Status::NotFound, "No such project");
    return {std::move(*row), access};
}

Reply getProject(const Request& request, Store& store) {
    const std::string id = request.required(request.has("p") ? "p" : "pid");
    if (!isProjectId(id)) {
        const std::optional<Archive> offer = offerFiles(store, id);
        if (!offer) throw ApiError(Status::NotFound, "No such project");
        return projectArchive(id, *offer);
    }
    const std::string caller = ownerOf(request, store);
    std::optional<Row> row = store.db.one("SELECT * FROM user_projects WHERE id = ?", id);
    if (!row) {
        if (const std::optional<Archive> offer = offerFiles(store, id)) return projectArchive(id, *offer);
    }
    const auto [project, access] = readableProject(store, id, caller);
    const std::string blob = project.text(access == Access::Owner ? "blob" : "public_blob");
    Archive added;
    // The device records which version it has, or it would pull the project again at every sync.
    if (access == Access::Owner) {
        added["remote.txt"] = std::to_string(project.integer("modified"));
        added["version.txt"] = std::to_string(project.integer("revision"));
    }
    if (request.flag("inc") || request.text("inc") == "summary") {
        added["summary.json"] = publicRecord(store, project, caller).text();
    }
    Reply reply;
    // The owner's own download counts no view, and so waits for no writer.
    store.outside([&] { reply = storedProjectArchive(store, id, blob, added, request.flag("standalone")); },
                  access == Access::Owner ? Database::After::OnlyReads : Database::After::MayWrite);
    if (access != Access::Owner) store.db.run("UPDATE user_projects SET views = views + 1 WHERE id = ?", id);
    return reply;
}

Reply getProjectScreenshot(const Request& request, Store& store) {
    const std::string id = request.required(request.has("p") ? "p" : "pid");
    std::optional<std::string> picture;
    const bool stored = isProjectId(id) && store.db.one("SELECT 1 FROM user_projects WHERE id = ?", id);
    if (stored) {
        const auto [project, access] = readableProject(store, id, ownerOf(request, store));
        Archive files = storedFiles(store, project.text(access == Access::Owner ? "blob" : "public_blob"),
                                    [](std::string_view path) { return path == "screenshot.png"; });
        if (files.contains("screenshot.png")) picture = files["screenshot.png"];
    } else {
        const std::optional<Archive> offer = offerFiles(store, id);
        if (!offer) throw ApiError(Status::NotFound, "No such project");
        if (offer->contains("screenshot.png")) picture = offer->at("screenshot.png");
    }
    if (!picture && store.content.has(kPlaceholderScreenshot)) picture = store.content.read(kPlaceholderScreenshot);
    if (!picture) throw ApiError(Status::NotFound, "This project has no picture.");
    return projectArchive(id, {{"screenshot.png", *picture}});
}

Reply likeProject(const Request& request, Store& store) {
    const std::string caller = ownerOf(request, store);
    const std::string id = projectIdIn(request, {"pid", "p"});
    readableProject(store, id, caller);
    if (request.text("like", "true") == "false") {
        if (store.db.run("DELETE FROM likes WHERE project = ? AND owner = ?", id, caller) > 0) {
            store.db.run("UPDATE user_projects SET likes = CASE WHEN likes > 0 THEN likes - 1 ELSE 0 END WHERE id = ?",
                         id);
        }
    } else if (store.db.run("INSERT INTO likes VALUES (?, ?, ?) ON CONFLICT DO NOTHING", id, caller, secondsNow()) >
               0) {
        store.db.run("UPDATE user_projects SET likes = likes + 1 WHERE id = ?", id);
    }
    const std::optional<Row> found = store.db.one("SELECT * FROM user_projects WHERE id = ?", id);
    if (!found) throw std::logic_error("a project that was just written is gone");
    const Row& project = *found;
    return Reply::ok(
        {{"likes", project.integer("likes")}, {"list", Json::array({publicRecord(store, project, caller)})}});
}

Reply reportProject(const Request& request, Store& store) {
    const std::string caller = ownerOf(request, store);
    const std::string id = projectIdIn(request, {"pid", "p"});
    const auto [project, access] = readableProject(store, id, caller);
    if (access == Access::Public) {
        store.db.run("INSERT INTO reports VALUES (?, ?, ?, ?) ON CONFLICT DO NOTHING", id, caller, secondsNow(),
                     request.text("reason"));
    }
    return Reply::ok();
}

Reply getRemixList(const Request& request, Store& store) {
    const std::string caller = ownerOf(request, store);
    const std::string id = projectIdIn(request, {"pid", "p"});
    const auto [project, access] = readableProject(store, id, caller);
    Json remixes = Json::array();
    for (const Row& remix : store.db.all("SELECT * FROM user_projects WHERE original = ? AND listed = 1"
                                         " ORDER BY published_date DESC, rowid DESC LIMIT ?",
                                         id, limitOf(request, kUsualRemixes, kMostListed))) {
        remixes.push(publicRecord(store, remix, caller));
    }
    Json reply =
        Json::object({{"result", true}, {"remixList", remixes}, {"projectInfo", publicRecord(store, project, caller)}});
    if (access == Access::Owner) {
        reply.add("rejectionTitle", project.text("rejection_title"))
            .add("rejectionTimestamp", project.integer("rejection_time"))
            .add("rejectionReasons", Json::raw(project.text("rejection_reasons")))
            .add("rejectionMessage", project.text("rejection_message"));
    }
    return Reply::json(reply);
}

/// Chosen terms first, then the names of projects in the community that begin so.
Reply searchSuggestions(const Request& request, Store& store) {
    if (request.text("type") == "mcaddon") return mcaddonSuggestions(request, store);
    const std::int64_t limit = limitOf(request, kUsualSuggestions, kMostSuggestions);
    std::string prefix;
    for (const char c : request.text("q")) prefix += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::vector<std::string> terms;
    if (!prefix.empty()) {
        for (const Row& row : store.db.all("SELECT term FROM search_terms WHERE term >= ? AND term < ?"
                                           " ORDER BY weight DESC, term LIMIT ?",
                                           prefix, prefix + "\xF4\x8F\xBF\xBF", limit)) {
            terms.push_back(row.text("term"));
        }
        const std::string match = matchOf(prefix, store.db.isPostgres(), true);
        if (std::ssize(terms) < limit && !match.empty()) {
            const std::vector<Row> names =
                store.db.isPostgres()
                    ? store.db.all(
                          "SELECT p.public_name AS term FROM project_search JOIN user_projects AS p"
                          " ON p.rowid = project_search.rowid WHERE project_search.document @@"
                          " to_tsquery('simple', ?) AND p.listed = 1 ORDER BY project_search.rowid DESC"
                          " LIMIT ?",
                          match, limit)
                    : store.db.all(
                          "SELECT p.public_name AS term FROM project_search JOIN user_projects AS p"
                          " ON p.rowid = project_search.rowid WHERE project_search MATCH ?"
                          " AND p.listed = 1 ORDER BY project_search.rowid DESC LIMIT ?",
                          match, limit);
            for (const Row& row : names) {
                if (std::ranges::find(terms, row.text("term")) == terms.end() && std::ssize(terms) < limit) {
                    terms.push_back(row.text("term"));
                }
            }
        }
    }
    Json list = Json::array();
    for (const std::string& term : terms) list.push(Json::object({{"term", term}}));
    return Reply::ok({{"suggestions", list}});
}

}

Area communityArea() {
    return {
        .name = "community",
        .migrations = {R"(
            CREATE TABLE likes(
                project TEXT NOT NULL REFERENCES user_projects ON DELETE CASCADE,
                owner TEXT NOT NULL,
                time INTEGER NOT NULL,
                PRIMARY KEY(project, owner));
            CREATE INDEX likes_by_owner ON likes(owner, time);
            CREATE TABLE reports(
                project TEXT NOT NULL REFERENCES user_projects ON DELETE CASCADE,
                reporter TEXT NOT NULL,
                time INTEGER NOT NULL,
                reason TEXT NOT NULL,
                PRIMARY KEY(project, reporter));
            CREATE TABLE search_terms(term TEXT PRIMARY KEY, weight INTEGER NOT NULL);
            CREATE VIRTUAL TABLE project_search USING fts5(name, publisher, description, tags))"},
        .routes = {{Method::Get, "/app/searchprojects", searchProjects},
                   {Method::Get, "/app/getproject", getProject},
                   {Method::Get, "/app/getprojectscreenshot", getProjectScreenshot},
                   {Method::Post, "/app/likeproject", likeProject},
                   {Method::Post, "/app/reportproject", reportProject},
                   {Method::Get, "/app/getremixlist", getRemixList},
                   {Method::Get, "/app/searchsuggestions", searchSuggestions}},
        .seed = seedCommunity,
        .commands = reviewCommands(),
        .forget =
            [](Store& store, const std::string& owner) {
                for (const Row& row : store.db.all("SELECT project FROM likes WHERE owner = ?", owner)) {
                    store.db.run(
                        "UPDATE user_projects SET likes = CASE WHEN likes > 0 THEN likes - 1 ELSE 0 END WHERE id = ?",
                        row.text("project"));
                }
                store.db.run("DELETE FROM likes WHERE owner = ?", owner);
                store.db.run("DELETE FROM reports WHERE reporter = ?", owner);
            },
    };
}

}
