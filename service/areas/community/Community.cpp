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
#include "service/areas/accounts/Accounts.h"
#include "service/areas/community/ProjectRecords.h"
#include "service/support/Json.h"
#include "service/support/Utf8.h"

namespace service {

// Serves the community's search, downloads, pictures, likes, reports, remix lists and search
// suggestions from user_projects and the tables created here. A handler works out the caller with
// ownerOf, finds the project and lets accessTo decide what that caller sees: owners get their
// working version, others the approved one. Ids and categories that belong to offers are passed to
// the template functions. A search goes from listedRows, which picks the rows, through
// publicRecord to the reply. The like count on a project is kept beside the rows in likes, so the
// two must change together. communityArea registers it all.
std::vector<Command> reviewCommands();
void seedCommunity(Store& store);

namespace {

// These are the values for a request that names no limit and the ceilings for one that does.
// kMostListed caps both searches and remix lists.
constexpr std::int64_t kUsualLimit = 48;
constexpr std::int64_t kMostListed = 100;
constexpr std::int64_t kUsualRemixes = 12;
constexpr std::int64_t kUsualSuggestions = 4;
constexpr std::int64_t kMostSuggestions = 20;
// Words of a search after the eighth are ignored, which bounds the full-text query that a caller
// can cause.
constexpr std::size_t kMostQueryWords = 8;
constexpr std::size_t kMostRefinements = 5;
// Counted in bytes, not characters, so a reason outside ASCII holds fewer than 1000 characters.
constexpr std::size_t kMostReasonBytes = 1000;
constexpr std::string_view kScreenshot = "screenshot.png";
constexpr std::string_view kPlaceholderScreenshot = "projects/screenshot.png";

/// Code points beyond ASCII that part words as a blank does: spaces, line and paragraph separators, and punctuation.
struct Range {
    // Both ends belong to the range, so a single code point has the same value twice.
    char32_t first;
    char32_t last;
};
// The gaps are as important as the ranges: U+00AA, U+00B5 and U+00BA are letters, and the
// full-width digits and letters from U+FF10 lie between the last ranges, so they stay inside
// words. The table is searched from end to end, so its order does not matter.
constexpr Range kSeparators[] = {
    {0x0080, 0x00A9}, {0x00AB, 0x00B4}, {0x00B6, 0x00B9}, {0x00BB, 0x00BF}, {0x00D7, 0x00D7}, {0x00F7, 0x00F7},
    {0x1680, 0x1680}, {0x180E, 0x180E}, {0x2000, 0x206F}, {0x2E00, 0x2E7F}, {0x3000, 0x303F}, {0xFE30, 0xFE4F},
    {0xFEFF, 0xFEFF}, {0xFF00, 0xFF0F}, {0xFF1A, 0xFF20}, {0xFF3B, 0xFF40}, {0xFF5B, 0xFF65},
};

/// The words of a text, in lower case where they are ASCII. Bytes that are no UTF-8 part words too.
std::vector<std::string> wordsOf(std::string_view text) {
    // Starts with one empty word so that words.back() is valid from the first character on.
    std::vector<std::string> words(1);
    // Closes the current word. Several separators in a row open no further words, as an empty last
    // word is reused. For "Cat--dog 2!" the result is "cat", "dog" and "2".
    const auto part = [&] {
        if (!words.back().empty()) words.emplace_back();
    };
    for (std::size_t i = 0; i < text.size();) {
        const std::optional<CodePoint> point = codePointAt(text, i);
        if (!point) {
            part();
            // Steps over a single byte, so that reading can resume at the next valid character
            // after a broken sequence.
            ++i;
            continue;
        }
        // isalnum gets ASCII values alone, which keeps its argument in the range it is defined
        // for. Beyond ASCII the rule is reversed: whatever the table does not list is part of a
        // word.
        const char32_t code = point->code;
        const bool inWord = code < 0x80 ? std::isalnum(static_cast<int>(code)) != 0
                                        : std::ranges::none_of(kSeparators, [code](const Range& range) {
                                              return code >= range.first && code <= range.last;
                                          });
        if (!inWord) {
            part();
        } else if (code < 0x80) {
            words.back() += static_cast<char>(std::tolower(static_cast<int>(code)));
        } else {
            // Copied byte for byte without a change of case, so "ÉLAN" becomes "Élan".
            words.back() += text.substr(i, point->bytes);
        }
        i += point->bytes;
    }
    // A text that ends in a separator, or has no words at all, leaves an empty word at the end. It
    // must go, or matchOf would build a prefix query of nothing.
    std::erase_if(words, [](const std::string& word) { return word.empty(); });
    return words;
}

/// The words of a search as a full-text query of prefixes, so that no caller's text is an operator: each quoted, for
/// SQLite as a string and for PostgreSQL as a lexeme, whatever either takes for a blank inside it. `firstColumn`
/// keeps the query to the first column of the index.
std::string matchOf(std::string_view query, bool postgres, bool firstColumn = false) {
    // For "Space race" SQLite gets "space"* "race"*, where a blank between terms means that both
    // must match, and PostgreSQL gets 'space':* & 'race':*. A query of separators alone, such as
    // "!!!", gives an empty string, which callers must not run as a search.
    const std::vector<std::string> words = wordsOf(query);
    std::string match;
    for (std::size_t i = 0; i < std::min(words.size(), kMostQueryWords); ++i) {
        if (postgres) {
            std::string quoted;
            for (const char c : words[i]) quoted += c == '\\' ? "\\\\" : c == '\'' ? "''" : std::string(1, c);
            // The A after the star limits the lexeme to those of weight A, which is how PostgreSQL
            // is told to look in the first column.
            match += (match.empty() ? "'" : " & '") + quoted + (firstColumn ? "':*A" : "':*");
        } else {
            std::string quoted;
            for (const char c : words[i]) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
            match += (match.empty() ? "\"" : " \"") + quoted + "\"*";
        }
    }
    // The parentheses make the column filter cover all the words and not just the first: name :
    // ("space"* "race"*).
    if (!postgres && firstColumn && !match.empty()) match = "name : (" + match + ")";
    return match;
}

// With a usual value of 48 and a most of 100, a request without a limit gets 48, one for 500 gets
// 100 and one for -5 gets 0. The lower bound matters because SQLite reads a negative LIMIT as no
// limit.
std::int64_t limitOf(const Request& request, std::int64_t usual, std::int64_t most) {
    return std::clamp(request.integer("limit", usual), std::int64_t{0}, most);
}

/// Views, likes and remixes of all that one owner has in the community.
Json statsOf(Store& store, const std::string& owner) {
    // The sums are NULL when the owner has nothing listed, and coalesce makes them 0. Remixes are
    // counted by joining listed projects to the listed ones that name them as their original,
    // whoever made the remix.
    const std::optional<Row> totals = store.db.one(
        "SELECT coalesce(sum(views), 0) AS views, coalesce(sum(likes), 0) AS likes,"
        " (SELECT count(*) FROM user_projects AS o JOIN user_projects AS r ON r.public_original = o.id"
        "  WHERE o.owner = ?1 AND o.listed = 1 AND r.listed = 1) AS remixes"
        " FROM user_projects WHERE owner = ?1 AND listed = 1",
        owner);
    // An aggregate without GROUP BY gives one row even over no projects, so an empty result is an
    // error in the program, not a case for the caller.
    if (!totals) throw std::logic_error("an aggregate query gave no row");
    return Json::object({{"views", totals->integer("views")},
                         {"likes", totals->integer("likes")},
                         {"remixes", totals->integer("remixes")}});
}

// Picks the rows of a search. The tests run in order and the first that fits decides: a
// publisher's projects, then a text search, then a category. `publisher` is written just for the
// first kind, and stays as it was if the project is unknown or closed to the caller. Where rows
// are ordered by published_date, rowid settles ties, so equal times keep a steady order.
std::vector<Row> listedRows(const Request& request, Store& store, const std::string& caller, std::int64_t limit,
                            std::string& publisher) {
    const std::string category = request.text("category");
    const std::string query = request.text("q");
    if (request.has("userpid")) {
        const std::string userProject = request.text("userpid");
        // The id is checked for its form before the database is asked. Unknown and inaccessible
        // projects give the same empty list, so the answer does not reveal which it was.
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
    // Text is searched when no category is given; with a category, "q" does not affect the rows.
    if (category.empty() && !query.empty()) {
        const std::string match = matchOf(query, store.db.isPostgres());
        // A query without a single word finds nothing. An empty match string would be a syntax
        // error in SQLite's full-text search.
        if (match.empty()) return {};
        if (store.db.isPostgres()) {
            return store.db.all(
                "SELECT p.* FROM project_search AS found JOIN user_projects AS p ON p.rowid = found.rowid"
                " WHERE found.document @@ to_tsquery('simple', ?) AND p.listed = 1 ORDER BY found.rowid DESC LIMIT ?",
                match, limit);
        }
        // CROSS JOIN keeps SQLite from swapping the two sides, so the full-text matches are found
        // first and the projects are then looked up by rowid.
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
    // An empty category gets here when the query is empty too, so a bare request shows the newest
    // projects.
    if (category.empty() || category == "published" || category == "published:" || category == "published:recent") {
        return store.db.all(
            "SELECT * FROM user_projects WHERE listed = 1 ORDER BY published_date DESC, rowid DESC LIMIT ?", limit);
    }
    // A category that is not known gives an empty list, not an error.
    return {};
}

// Lowers byte by byte. Taking each as unsigned char matters, since tolower is undefined for the
// negative values that a plain char may hold.
std::string lowered(std::string text) {
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

/// The tags that the found projects share most, to narrow a search down. A word of the query narrows nothing, so it
/// is not offered.
Json refinementsOf(const std::vector<Row>& rows, const std::string& query) {
    // Query and tags are both split at blanks and compared in lower case, so a search for "Space
    // race" offers neither the tag "space" nor "Race".
    std::vector<std::string> asked;
    std::istringstream queryWords(lowered(query));
    for (std::string word; queryWords >> word;) asked.push_back(word);
    std::map<std::string, int> counts;
    for (const Row& row : rows) {
        std::string tags = row.text("public_tags");
        std::istringstream words(tags);
        for (std::string tag; words >> tag;) {
            if (std::ranges::find(asked, lowered(tag)) == asked.end()) ++counts[tag];
        }
    }
    std::vector<std::pair<std::string, int>> ranked(counts.begin(), counts.end());
    // The map yields its tags in alphabetical order and the sort is stable, so ties stay in that
    // order: game 5, cat 3 and space 3 are offered as game, cat, space.
    std::ranges::stable_sort(ranked, std::ranges::greater(), &std::pair<std::string, int>::second);
    Json list = Json::array();
    for (std::size_t i = 0; i < std::min(ranked.size(), kMostRefinements); ++i) {
        list.push(Json::object({{"term", ranked[i].first}}));
    }
    return list;
}

// The five heaviest terms, with ties in the order of the term. They do not depend on what was
// searched for.
Json topSearches(Store& store) {
    Json list = Json::array();
    for (const Row& row : store.db.all("SELECT term FROM search_terms ORDER BY weight DESC, term LIMIT 5")) {
        list.push(Json::object({{"term", row.text("term")}}));
    }
    return list;
}

// Offer categories are handed over before the caller is even worked out. For the rest, the reply
// grows with the request: "aggs" holds the publisher's totals, and a search without a category
// that sends "q" also gets refinements and top searches.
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
        // No publisher means that the project was not found or not open to the caller, or that the
        // request named none. The totals are then zeros, so the "stats" field keeps its shape.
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
    // Both failures throw the same NotFound. On success the access comes back with the row, as
    // callers need it to choose between the working and the approved version.
    std::optional<Row> row = store.db.one("SELECT * FROM user_projects WHERE id = ?", id);
    const Access access = row ? accessTo(*row, caller) : Access::None;
    if (!row || access == Access::None) throw ApiError(Status::NotFound, "No such project");
    return {std::move(*row), access};
}

Reply getProject(const Request& request, Store& store) {
    // "p" wins over "pid" if a request has both.
    const std::string id = request.required(request.has("p") ? "p" : "pid");
    // An id that does not have the form of a project id can name just an offer, so it is answered
    // without looking up the caller or a project.
    if (!isProjectId(id)) {
        const std::optional<Archive> offer = offerFiles(store, id);
        if (!offer) throw ApiError(Status::NotFound, "No such project");
        return projectArchive(id, *offer);
    }
    const std::string caller = ownerOf(request, store);
    std::optional<Row> row = store.db.one("SELECT * FROM user_projects WHERE id = ?", id);
    // An id of the right form but without a project may still be an offer's. If it is not,
    // readableProject below looks again and throws NotFound.
    if (!row) {
        if (const std::optional<Archive> offer = offerFiles(store, id)) return projectArchive(id, *offer);
    }
    const auto [project, access] = readableProject(store, id, caller);
    // The owner gets the working copy, which may be newer than what was approved; everyone else
    // gets the approved one.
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
    // Declared outside the callback, which fills it by reference.
    Reply reply;
    // The owner's own download counts no view, and so waits for no writer.
    store.outside([&] { reply = storedProjectArchive(store, id, blob, added, request.flag("standalone")); },
                  access == Access::Owner ? Database::After::OnlyReads : Database::After::MayWrite);
    // Counted after the archive is made, so a download that throws before this point adds no view.
    // The addition is done in SQL, so it starts from the stored number and not from the row read
    // earlier.
    if (access != Access::Owner) store.db.run("UPDATE user_projects SET views = views + 1 WHERE id = ?", id);
    return reply;
}

Reply getProjectScreenshot(const Request& request, Store& store) {
    const std::string id = request.required(request.has("p") ? "p" : "pid");
    std::optional<std::string> picture;
    // Decides between project and offer by whether a row exists, before access is checked. A
    // project closed to the caller therefore ends in the NotFound of readableProject and is not
    // looked for among the offers.
    const bool stored = isProjectId(id) && store.db.one("SELECT 1 FROM user_projects WHERE id = ?", id);
    if (stored) {
        const auto [project, access] = readableProject(store, id, ownerOf(request, store));
        const std::string blob = project.text(access == Access::Owner ? "blob" : "public_blob");
        // A child's picture may be large: it is copied as it is sent, never unpacked.
        if (storedFileExists(store, blob, kScreenshot)) return storedFileArchive(store, id, blob, kScreenshot);
    } else {
        const std::optional<Archive> offer = offerFiles(store, id);
        if (!offer) throw ApiError(Status::NotFound, "No such project");
        if (const auto found = offer->find(kScreenshot); found != offer->end()) picture = found->second;
    }
    // Reached without a picture by a stored project that has none and by an offer that has none.
    // Both get the placeholder under the usual file name, and NotFound if the content has no
    // placeholder either.
    if (!picture && store.content.has(kPlaceholderScreenshot)) picture = store.content.read(kPlaceholderScreenshot);
    if (!picture) throw ApiError(Status::NotFound, "This project has no picture.");
    return projectArchive(id, {{std::string(kScreenshot), *picture}});
}

/// Whether a signed-out like from this address counts: an installation is whatever the device says it is, so all the
/// signed-out ones of an address count once between them.
bool countsSignedOut(Store& store, const std::string& id, const std::string& address) {
    // Looks at the rows as they are now, so the order of calls matters: before the insert of a new
    // like and after the delete of an old one. If installations A and B like a project from one
    // address, A counts and B does not. When B takes its like back, A's row is still there and the
    // count stays; when A follows, none is left and the count drops.
    return !store.db.one("SELECT 1 FROM likes WHERE project = ? AND owner LIKE 'install:%' AND address = ?", id,
                         address);
}

Reply likeProject(const Request& request, Store& store) {
    const std::string caller = ownerOf(request, store);
    const std::string id = projectIdIn(request, {"pid", "p"});
    // Called for its refusal alone: a project that the caller may not see cannot be liked.
    readableProject(store, id, caller);
    const bool signedOut = caller.starts_with("install:");
    const std::string address = signedOut ? request.clientAddress() : std::string();
    // Any value but "false" is a like, and so is a missing one.
    if (request.text("like", "true") == "false") {
        // A like goes with the count of the address that it was made from, wherever the device is now.
        const std::optional<Row> like =
            store.db.one("DELETE FROM likes WHERE project = ? AND owner = ? RETURNING address", id, caller);
        // No deleted row means that there was no like, so taking one back twice lowers the count
        // once. The address comes from that row, not from the request.
        if (like && (!signedOut || countsSignedOut(store, id, like->text("address")))) {
            store.db.run("UPDATE user_projects SET likes = CASE WHEN likes > 0 THEN likes - 1 ELSE 0 END WHERE id = ?",
                         id);
        }
    } else if (!store.db.one("SELECT 1 FROM likes WHERE project = ? AND owner = ?", id, caller)) {
        // Must be worked out before the insert, or the caller's own new row would be found and no
        // signed-out like would ever count.
        const bool counts = !signedOut || countsSignedOut(store, id, address);
        store.db.run("INSERT INTO likes(project, owner, time, address) VALUES (?, ?, ?, ?) ON CONFLICT DO NOTHING", id,
                     caller, secondsNow(), address);
        if (counts) store.db.run("UPDATE user_projects SET likes = likes + 1 WHERE id = ?", id);
    }
    // Read again because the count may have changed since the check at the top, and the reply
    // shows the new one.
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
    // A caller with another kind of access gets the same ok, but nothing is stored. The key is
    // project and reporter, so a second report by the same caller is dropped and the first reason
    // stays. The values follow the column order of the table: project, reporter, time, reason.
    if (access == Access::Public) {
        // A report is one of a kind for each caller, and a signed-out caller may be any installation: what each
        // keeps is small.
        store.db.run("INSERT INTO reports VALUES (?, ?, ?, ?) ON CONFLICT DO NOTHING", id, caller, secondsNow(),
                     cutText(request.text("reason"), kMostReasonBytes));
    }
    return Reply::ok();
}

Reply getRemixList(const Request& request, Store& store) {
    const std::string caller = ownerOf(request, store);
    const std::string id = projectIdIn(request, {"pid", "p"});
    const auto [project, access] = readableProject(store, id, caller);
    Json remixes = Json::array();
    // Matches public_original, so a remix is listed by the original that its approved version
    // names, and listed = 1 leaves out those that are not in the community.
    for (const Row& remix : store.db.all("SELECT * FROM user_projects WHERE public_original = ? AND listed = 1"
                                         " ORDER BY published_date DESC, rowid DESC LIMIT ?",
                                         id, limitOf(request, kUsualRemixes, kMostListed))) {
        remixes.push(publicRecord(store, remix, caller));
    }
    Json reply =
        Json::object({{"result", true}, {"remixList", remixes}, {"projectInfo", publicRecord(store, project, caller)}});
    // Why a project was turned down is shown to its owner alone. The reasons are put in as JSON
    // text that is already finished, so the column must hold valid JSON.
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
    // An empty prefix would match every term, so it gives no suggestions at all.
    if (!prefix.empty()) {
        // The range finds terms that begin with the prefix: the bytes added to the upper bound are
        // U+10FFFF, the last code point. For "ca" that takes in "cat" and "castle" but not "cb".
        // The prefix is in lower case, so the terms must be stored that way to be found.
        for (const Row& row : store.db.all("SELECT term FROM search_terms WHERE term >= ? AND term < ?"
                                           " ORDER BY weight DESC, term LIMIT ?",
                                           prefix, prefix + "\xF4\x8F\xBF\xBF", limit)) {
            terms.push_back(row.text("term"));
        }
        const std::string match = matchOf(prefix, store.db.isPostgres(), true);
        // Names fill just the places that the chosen terms left free. With a limit of 4 and three
        // terms, one name is added.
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
                // Up to the full limit of names is fetched, since some may repeat a term or each
                // other. Those are skipped here, and the size check stops at the limit.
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

// Puts the routes, tables, review commands and the clean-up for a departing owner into one Area.
// Likes and reports vanish with their project through the cascade, but their owner and reporter
// are plain text without a reference to users, as signed-out installations appear there too. That
// is why `forget` has to delete them by hand.
Area communityArea() {
    // The migrations build on each other. The second not only adds the public and submitted
    // columns but fills them from the working ones, for listed projects and for those awaiting
    // review; without that, projects already there would show empty details.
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
            CREATE VIRTUAL TABLE project_search USING fts5(name, publisher, description, tags))",
                       // What the community shows of a project is its approved version's, and the review approves
                       // the version that was submitted, whatever came after it.
                       R"(
            ALTER TABLE user_projects ADD COLUMN public_type TEXT NOT NULL DEFAULT '';
            ALTER TABLE user_projects ADD COLUMN public_description TEXT NOT NULL DEFAULT '';
            ALTER TABLE user_projects ADD COLUMN public_tags TEXT NOT NULL DEFAULT '';
            ALTER TABLE user_projects ADD COLUMN public_original TEXT NOT NULL DEFAULT '';
            ALTER TABLE user_projects ADD COLUMN public_difficulty TEXT NOT NULL DEFAULT '';
            ALTER TABLE user_projects ADD COLUMN public_has_notes INTEGER NOT NULL DEFAULT 0;
            ALTER TABLE user_projects ADD COLUMN submitted_blob TEXT NOT NULL DEFAULT '';
            ALTER TABLE user_projects ADD COLUMN submitted_name TEXT NOT NULL DEFAULT '';
            ALTER TABLE user_projects ADD COLUMN submitted_modified INTEGER NOT NULL DEFAULT 0;
            ALTER TABLE user_projects ADD COLUMN submitted_type TEXT NOT NULL DEFAULT '';
            ALTER TABLE user_projects ADD COLUMN submitted_description TEXT NOT NULL DEFAULT '';
            ALTER TABLE user_projects ADD COLUMN submitted_tags TEXT NOT NULL DEFAULT '';
            ALTER TABLE user_projects ADD COLUMN submitted_original TEXT NOT NULL DEFAULT '';
            ALTER TABLE user_projects ADD COLUMN submitted_difficulty TEXT NOT NULL DEFAULT '';
            ALTER TABLE user_projects ADD COLUMN submitted_has_notes INTEGER NOT NULL DEFAULT 0;
            UPDATE user_projects SET public_type = project_type, public_description = description, public_tags = tags,
                public_original = original, public_difficulty = difficulty, public_has_notes = has_notes
                WHERE listed = 1;
            UPDATE user_projects SET submitted_blob = blob, submitted_name = name, submitted_modified = modified,
                submitted_type = project_type, submitted_description = description, submitted_tags = tags,
                submitted_original = original, submitted_difficulty = difficulty, submitted_has_notes = has_notes
                WHERE state IN ('pending', 'published+pending');
            CREATE INDEX user_projects_public_remixes ON user_projects(public_original, listed, published_date))",
                       // The address of a signed-out like, whose installation proves nothing.
                       R"(
            ALTER TABLE likes ADD COLUMN address TEXT NOT NULL DEFAULT '';
            CREATE INDEX likes_by_address ON likes(project, address))"},
        .routes = {{Method::Get, "/app/searchprojects", searchProjects},
                   {Method::Get, "/app/getproject", getProject},
                   {Method::Get, "/app/getprojectscreenshot", getProjectScreenshot},
                   {Method::Post, "/app/likeproject", likeProject},
                   {Method::Post, "/app/reportproject", reportProject},
                   {Method::Get, "/app/getremixlist", getRemixList},
                   {Method::Get, "/app/searchsuggestions", searchSuggestions}},
        .seed = seedCommunity,
        .commands = reviewCommands(),
        // The version that waits for review, which may be one that neither the child nor the class sees any more.
        .blobs = {"SELECT submitted_blob FROM user_projects"},
        .forget =
            [](Store& store, const std::string& owner) {
                // The counts must be lowered while the likes still exist, since these rows are
                // what tells which projects to change. The CASE keeps a count from falling below
                // 0.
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
