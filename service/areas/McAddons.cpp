// Minecraft add-ons and skins: the community's, which the build makes ("mcaddons/catalog.json" lists them, and
// "mcaddons/ID/" holds each one's screenshot and package), and each user's own, which live in the tables. A user's
// add-on copies a catalogue entry's files; "mcaddons-give" hands some to an owner.

#include "service/areas/McAddons.h"

#include <algorithm>
#include <cctype>
#include <ostream>

#include "service/areas/Owner.h"
#include "service/support/Archive.h"
#include "service/support/Json.h"

namespace service {
namespace {

// Serves add-ons from two sources: the catalogue, a JSON document parsed anew whenever an entry is
// looked up, and table rows for users' copies, likes and reports. A user's row holds no files,
// only the id of its source entry, so downloads first go from row to source and then to the
// content folder. Rows belong either to a signed-in owner or to an "install:" key; listing,
// opening, changing and removing look under both, and claiming moves a row from the second to the
// first. Both the editor and the command create rows through addUserAddon. Ids are checked for
// their form before they become part of a path.
constexpr std::string_view kCatalog = "mcaddons/catalog.json";
// Caps one search: a request for 1000 results gets at most 300. The list of a user's own add-ons
// has its own limit.
constexpr std::int64_t kMostListed = 300;

/// Only letters, digits, "-" and "_" name an add-on; anything else is refused before it reaches a path.
bool isAddonId(std::string_view id) {
    // An empty id would give a path such as "mcaddons//", so it is refused too. Dots and slashes
    // fail the test, which keeps "../x" out of paths. The cast matters because isalnum is
    // undefined for a negative char.
    return !id.empty() && id.size() <= 64 && std::ranges::all_of(id, [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
    });
}

// Works byte by byte, so the length stays the same, and in the default C locale the bytes of
// non-ASCII letters stay as they are.
std::string lower(std::string_view text) {
    std::string result;
    for (const char c : text) result += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

// One catalogue item. The strings are copies, so an entry outlives the JSON document it was read
// from.
struct Entry {
    std::string id;
    std::string name;
    std::string kind;  ///< "addon" or "skin"
    std::string publisher;
    std::string resource;  ///< "resource:mob" ...
    std::string difficulty;
    std::string original;            ///< the entry that this one was remixed from
    std::string auth;                ///< who may start from a template: "ok", or "f:lgn" for the signed in
    std::vector<std::string> lists;  ///< "featured", "recent", "tutorials", "template"
    // A starting count from the catalogue; likesOf adds the likes stored in the table.
    std::int64_t likes = 0;
    std::int64_t views = 0;
};

// There is no cache here: each call reads and parses the whole document, so avoid calling it
// inside a loop where one result can be reused. A missing catalogue gives an empty list, so
// searches come back empty instead of failing.
std::vector<Entry> catalog(const Store& store) {
    std::vector<Entry> entries;
    if (!store.content.has(kCatalog)) return entries;
    const JsonDocument document = parseJson(store.content.read(kCatalog));
    for (const JsonValue& value : arrayOf(document, "addons")) {
        Entry entry{.id = textOf(value, "id"),
                    .name = textOf(value, "name"),
                    .kind = textOf(value, "kind", "addon"),
                    .publisher = textOf(value, "publisher", "Vexlor"),
                    .resource = textOf(value, "resource"),
                    .difficulty = textOf(value, "difficulty", "undefined"),
                    .original = textOf(value, "original"),
                    .auth = textOf(value, "auth", "ok"),
                    .likes = integerOf(value, "likes"),
                    .views = integerOf(value, "views")};
        // List names that are not strings are skipped, so one bad value does not cost the entry
        // its other lists.
        for (const JsonValue& list : arrayOf(value, "lists")) {
            if (list.IsString()) entry.lists.emplace_back(list.GetString(), list.GetStringLength());
        }
        // An entry with a malformed id is dropped here, so code that found an entry may put its id
        // into a path, as addonAsset does.
        if (isAddonId(entry.id)) entries.push_back(std::move(entry));
    }
    return entries;
}

// Searches the catalogue from the start, so the first of two entries with the same id wins. The
// entry is moved out of the temporary list, which is about to be destroyed anyway.
std::optional<Entry> catalogEntry(const Store& store, std::string_view id) {
    for (Entry& entry : catalog(store)) {
        if (entry.id == id) return std::move(entry);
    }
    return std::nullopt;
}

// A malformed id is a bad request; a well-formed id that names nothing is left to the handlers,
// which answer "not found" where they look it up.
std::string requiredAddon(const Request& request) {
    const std::string id = request.required("mcaddonid");
    if (!isAddonId(id)) throw ApiError(Status::BadRequest, "No such add-on.");
    return id;
}

/// The catalogue entry that a user's add-on was made from.
std::string sourceOf(Store& store, std::string_view id) {
    // An id without a row is returned unchanged, so callers may pass a user's add-on or a
    // catalogue entry alike. The result need not exist in the catalogue, so it still has to be
    // looked up.
    const std::optional<Row> row = store.db.one("SELECT source FROM user_mcaddons WHERE id = ?", id);
    return row ? row->text("source") : std::string(id);
}

std::int64_t likesOf(Store& store, const Entry& entry) {
    // With 120 likes in the catalogue and 3 rows in the table this gives 123. The table's primary
    // key allows one row per owner and add-on, so the row count is the number of owners.
    return entry.likes + store.db.number("SELECT COUNT(*) FROM mcaddon_likes WHERE addon = ?", entry.id);
}

Json communityRecord(Store& store, const Entry& entry, const std::string& owner) {
    const bool liked =
        store.db.number("SELECT COUNT(*) FROM mcaddon_likes WHERE addon = ? AND owner = ?", entry.id, owner) > 0;
    Json record = Json::object({{"id", entry.id},
                                {"name", entry.name},
                                {"mcFileType", entry.kind},
                                {"publisherName", entry.publisher},
                                {"likes", likesOf(store, entry)},
                                {"views", entry.views},
                                {"liked", liked}});
    // For a remix, the original is looked up again in the catalogue. If it is no longer there, the
    // three "original" members are left out and the record is still returned.
    if (const std::optional<Entry> original =
            entry.original.empty() ? std::nullopt : catalogEntry(store, entry.original)) {
        record.add("originalId", original->id)
            .add("originalProjectName", original->name)
            .add("originalPublisherName", original->publisher);
    }
    return record;
}

/// The kind of resource as a word: "mob" for "resource:mob".
std::string kindWord(const Entry& entry) {
    // Cuts at the first colon; a resource without a colon, including an empty one, has no kind
    // word.
    const size_t colon = entry.resource.find(':');
    return colon == std::string::npos ? std::string() : entry.resource.substr(colon + 1);
}

/// Every word of the query is in the name or is the kind, so that a refinement narrows a search down.
bool matches(const Entry& entry, std::string_view query) {
    // The query must already be in lower case, as searchAddons makes it. The space keeps a query
    // word from matching across the end of the name and the start of the kind. The name "Fire
    // Dragon" with "resource:mob" becomes "fire dragon mob", which "drag mob" matches, since parts
    // of words count.
    const std::string haystack = lower(entry.name) + ' ' + kindWord(entry);
    size_t start = 0;
    while (start < query.size()) {
        size_t end = query.find(' ', start);
        if (end == std::string_view::npos) end = query.size();
        // Doubled or leading spaces give an empty word, where end equals start; it is skipped.
        if (end > start && haystack.find(query.substr(start, end - start)) == std::string::npos) return false;
        start = end + 1;
    }
    return true;
}

bool listedIn(const Entry& entry, std::string_view list) {
    return std::ranges::find(entry.lists, list) != entry.lists.end();
}

/// The installation's own key, under which add-ons made before signing in are kept.
std::string installationOf(const Request& request) {
    // This prefix is also the test for being signed out: wherever an owner starts with "install:",
    // the caller is treated as having no account. Changing it here alone would break those tests
    // and detach the rows already stored.
    return "install:" + request.installId();
}

/// Of the add-ons a signed-in user sees, those that the installation made before signing in are "anon": the user may
/// claim them.
Json userRecord(const Row& row, bool signedIn) {
    // The likes and views are the row's own columns, not the rows of mcaddon_likes. A signed-out
    // caller gets "anon" for every add-on; a signed-in one gets it just for rows still under an
    // "install:" owner, which are the ones claimAddon can move.
    return Json::object({{"id", row.text("id")},
                         {"name", row.text("name")},
                         {"modified", row.integer("modified")},
                         {"isPublished", row.flag("published")},
                         {"isFeatured", false},
                         {"publishState", row.text("publish_state")},
                         {"views", row.integer("views")},
                         {"likes", row.integer("likes")},
                         {"mcFileType", row.text("kind")},
                         {"authState", signedIn && !row.text("owner").starts_with("install:") ? "auth" : "anon"}});
}

Reply addonList(const Request& request, Store& store) {
    const std::string owner = ownerOf(request, store);
    // A negative offset counts as 0, and the limit is held between 0 and 1000.
    const std::int64_t offset = std::max<std::int64_t>(request.integer("offset", 0), 0);
    const std::int64_t limit = std::clamp<std::int64_t>(request.integer("limit", 1000), 0, 1000);
    Json list = Json::array();
    std::int64_t views = 0;
    std::int64_t likes = 0;
    const bool signedIn = !owner.starts_with("install:");
    // For a signed-out caller both owners may be the same key; IN still returns each row once.
    // Ordering by id after the time keeps the pages stable when times are equal.
    const std::vector<Row> rows = store.db.all(
        "SELECT * FROM user_mcaddons WHERE owner IN (?, ?) ORDER BY modified DESC, id", owner, installationOf(request));
    // The totals run over all rows before the page is cut, so they do not change with offset and
    // limit.
    for (const Row& row : rows) {
        views += row.integer("views");
        likes += row.integer("likes");
    }
    // The size test comes first on purpose: a huge offset ends the loop there, before offset +
    // limit could overflow.
    for (std::int64_t index = offset; index < std::ssize(rows) && index < offset + limit; ++index) {
        list.push(userRecord(rows[index], signedIn));
    }
    Json reply =
        Json::object({{"result", true}, {"total", std::ssize(rows)}, {"skew", std::int64_t{0}}, {"list", list}});
    // The totals are an account's: a signed-out device gets none.
    if (signedIn) {
        const Json stats = Json::object({{"views", views}, {"likes", likes}, {"remixes", std::int64_t{0}}});
        reply.add("aggs", Json::object({{"stats", stats}}));
    }
    return Reply::json(reply);
}

/// The caller's own add-on, or one that the caller's installation made before signing in; else a refusal.
Row ownAddon(const Request& request, Store& store, const std::string& id) {
    // An add-on of somebody else and one that does not exist give the same answer. Handlers that
    // ignore the returned row call this for its refusal alone.
    std::optional<Row> row = store.db.one("SELECT * FROM user_mcaddons WHERE id = ? AND owner IN (?, ?)", id,
                                          ownerOf(request, store), installationOf(request));
    if (!row) throw ApiError(Status::NotFound, "No such add-on.");
    return std::move(*row);
}

Reply removeAddon(const Request& request, Store& store) {
    const std::string id = requiredAddon(request);
    ownAddon(request, store, id);
    // The id alone is enough here because ownAddon has just thrown for anyone but the owner; keep
    // that call first.
    store.db.run("DELETE FROM user_mcaddons WHERE id = ?", id);
    return Reply::ok();
}

Reply publishAddon(const Request& request, Store& store) {
    const std::string id = requiredAddon(request);
    ownAddon(request, store, id);
    const bool publish = request.flag("publish");
    // The flag and the state change in one statement, so they cannot disagree: publishing sets 1
    // and "pending", withdrawing sets 0 and an empty state.
    store.db.run("UPDATE user_mcaddons SET published = ?, publish_state = ? WHERE id = ?", publish ? 1 : 0,
                 publish ? "pending" : "", id);
    return Reply::ok();
}

/// Gives the signed-in user the add-ons that this installation made before signing in.
Reply claimAddon(const Request& request, Store& store) {
    const std::string id = requiredAddon(request);
    const std::string owner = ownerOf(request, store);
    if (owner.starts_with("install:")) throw ApiError(Status::Forbidden, "Sign in to keep your add-ons.");
    // The check of the old owner is part of the UPDATE, so checking and moving are one step. A
    // second claim of the same add-on finds no row under the installation's key and ends as "not
    // found".
    const int changed = store.db.run("UPDATE user_mcaddons SET owner = ? WHERE id = ? AND owner = ?", owner, id,
                                     installationOf(request));
    if (changed == 0) throw ApiError(Status::NotFound, "No such add-on.");
    return Reply::ok();
}

Reply likeAddon(const Request& request, Store& store) {
    const std::string id = requiredAddon(request);
    // Likes are for catalogue entries, so the id of a user's own copy is refused unless the
    // catalogue has it too.
    if (!catalogEntry(store, id)) throw ApiError(Status::NotFound, "No such add-on.");
    const std::string owner = ownerOf(request, store);
    if (request.flag("like")) {
        // Liking twice keeps one row, and taking back a like that was never given deletes nothing;
        // both succeed, so the app may repeat a request.
        store.db.run("INSERT INTO mcaddon_likes(owner, addon) VALUES(?, ?) ON CONFLICT DO NOTHING", owner, id);
    } else {
        store.db.run("DELETE FROM mcaddon_likes WHERE owner = ? AND addon = ?", owner, id);
    }
    return Reply::ok();
}

Reply reportAddon(const Request& request, Store& store) {
    const std::string id = requiredAddon(request);
    // Just the form of the id was checked, so a report can name a user's copy as well as a
    // catalogue entry. A repeated report from the same owner is stored once.
    store.db.run("INSERT INTO mcaddon_reports(owner, addon) VALUES(?, ?) ON CONFLICT DO NOTHING",
                 ownerOf(request, store), id);
    return Reply::ok();
}

/// The package; a skin comes as its picture, which the app saves as a photo.
Reply addonAsset(const Request& request, Store& store) {
    const std::string id = requiredAddon(request);
    const std::string source = sourceOf(store, id);
    // The source may come from a table row, so it is matched against the catalogue before it goes
    // into a path. The entry's kind then decides which file is sent.
    const std::optional<Entry> entry = catalogEntry(store, source);
    if (!entry) throw ApiError(Status::NotFound, "No such add-on.");
    const std::string folder = "mcaddons/" + source + '/';
    if (entry->kind == "skin") return Reply::file(store.content.path(folder + "skin.png"), "image/png");
    return Reply::file(store.content.path(folder + "package.mcaddon"), "application/octet-stream");
}

/// A zip of "ID/screenshot.png"; the user's own add-on also has "ID/remote.txt" with its modified time.
Reply addonScreenshot(const Request& request, Store& store) {
    const std::string id = requiredAddon(request);
    // The row is optional: without one, the id is taken as that of a catalogue entry.
    const std::optional<Row> own = store.db.one("SELECT * FROM user_mcaddons WHERE id = ?", id);
    const std::string source = own ? own->text("source") : id;
    const std::string picture = "mcaddons/" + source + "/screenshot.png";
    if (!isAddonId(source) || !store.content.has(picture)) throw ApiError(Status::NotFound, "No such add-on.");
    // The names inside the zip use the requested id, not the source: a copy "my3-dragon" gets
    // "my3-dragon/screenshot.png" although the picture was read from "mcaddons/dragon/".
    Archive files{{id + "/screenshot.png", store.content.read(picture)}};
    if (own) files.emplace(id + "/remote.txt", std::to_string(own->integer("modified")));
    return Reply::bytes(zip(files), Reply::kZip);
}

Reply searchAddons(const Request& request, Store& store) {
    const std::string category = request.text("category");
    const std::int64_t limit = std::clamp<std::int64_t>(request.integer("limit", 24), 0, kMostListed);
    const std::string owner = ownerOf(request, store);
    const std::vector<Entry> entries = catalog(store);
    Json list = Json::array();
    std::int64_t count = 0;
    // Counting goes on past the limit while the surplus records are dropped. The loops therefore
    // still visit every match, and the totals and kinds below cover all of them: with 30 matches
    // and a limit of 24, the list has 24 records but the views are those of 30.
    auto add = [&](const Json& record) {
        if (count++ < limit) list.push(record);
    };

    // Tutorials and templates return early with short records of their own; the query and the
    // publisher filters below do not apply to them.
    if (category == "explore:tutorials") {
        for (const Entry& entry : entries) {
            if (!listedIn(entry, "tutorials")) continue;
            add(Json::object(
                {{"id", entry.id}, {"name", entry.name}, {"difficulty", entry.difficulty}, {"auth", "ok"}}));
        }
        return Reply::ok({{"list", list}});
    }
    // The whole category, prefix included, is compared with the entry's resource, so
    // "resource:mob" finds the mob templates. For a signed-out caller the entry's own auth value
    // is passed on, so the app can show which templates need signing in.
    if (category.starts_with("resource:")) {
        // The templates of the kind, and whether this caller may start from each.
        const bool signedIn = !owner.starts_with("install:");
        for (const Entry& entry : entries) {
            // A remix is nobody's template.
            if (entry.resource != category || !listedIn(entry, "template") || !entry.original.empty()) continue;
            add(Json::object({{"id", entry.id}, {"auth", signedIn ? std::string("ok") : entry.auth}}));
        }
        return Reply::ok({{"list", list}});
    }

    const std::string query = lower(request.text("q"));
    const std::string subcategory = request.text("resourcesubcat");
    // Empty means no filter by publisher, a name means that publisher alone, and a line break
    // stands for a publisher that was asked for but not found.
    std::string publisher;
    // This parameter wins over "userpid" if both are sent. It may be a user's copy, whose source
    // entry then supplies the publisher.
    if (const std::string other = request.text("usermcaddonid"); !other.empty()) {
        const std::optional<Entry> entry = catalogEntry(store, sourceOf(store, other));
        publisher = entry ? entry->publisher : "\n";  // matches nobody
    } else if (request.has("userpid")) {
        // The profile of a project's publisher shows the add-ons published under the same name, and nobody else's.
        const std::optional<Row> project = store.db.one(
            "SELECT publisher_name FROM user_projects WHERE id = ? AND listed = 1", request.text("userpid"));
        publisher = project ? project->text("publisher_name") : std::string();
        // Without this, an unknown or unlisted project would leave the filter empty and the search
        // would show everybody's add-ons.
        if (publisher.empty()) publisher = "\n";
    }
    std::int64_t views = 0;
    std::int64_t likes = 0;
    std::vector<std::string> kinds;  // of what was found
    for (const Entry& entry : entries) {
        // Liked add-ons come from the whole catalogue, whatever lists they are in. Otherwise an
        // entry must be featured or, unless the category is "published:featured", recent; one that
        // is only a template or tutorial does not appear.
        if (category == "published:mylikes") {
            const bool liked = store.db.number("SELECT COUNT(*) FROM mcaddon_likes WHERE addon = ? AND owner = ?",
                                               entry.id, owner) > 0;
            if (!liked) continue;
        } else if (!listedIn(entry, "featured") && (category == "published:featured" || !listedIn(entry, "recent"))) {
            continue;
        }
        if (!subcategory.empty() && entry.resource != subcategory) continue;
        if (!query.empty() && !matches(entry, query)) continue;
        if (!publisher.empty() && entry.publisher != publisher) continue;
        // Kinds are gathered after all the filters, once each and in the order found, so a
        // refinement is offered only for a kind that has results.
        if (const std::string kind = kindWord(entry); !kind.empty() && std::ranges::find(kinds, kind) == kinds.end()) {
            kinds.push_back(kind);
        }
        views += entry.views;
        likes += likesOf(store, entry);
        add(communityRecord(store, entry, owner));
    }
    Json members = Json::object({{"result", true}, {"list", list}});
    // The totals belong to one publisher, so they are sent only when the results were narrowed to
    // one; for a publisher not found they are zero.
    if (!publisher.empty()) {
        const Json stats = Json::object({{"views", views}, {"likes", likes}, {"remixes", std::int64_t{0}}});
        members.add("aggs", Json::object({{"stats", stats}}));
    }
    if (!query.empty()) {
        // The top searches are the names of all featured entries, whatever was searched for.
        Json top = Json::array();
        for (const Entry& entry : entries) {
            if (listedIn(entry, "featured")) top.push(Json::object({{"term", lower(entry.name)}}));
        }
        // Where the results are of several kinds, each kind narrows them down.
        Json refinements = Json::array();
        if (kinds.size() > 1) {
            // The app can add such a term to the query, because matches also looks at the kind
            // word: results of the kinds "mob" and "block" give these two terms.
            for (const std::string& kind : kinds) refinements.push(Json::object({{"term", kind}}));
        }
        members.add("refinements", refinements).add("topSearches", top);
    }
    return Reply::json(members);
}

Reply worldFile(const Request& request, Store& store) {
    const std::string name = request.tail;
    // 8 is the length of ".mcworld". The ending is tested first, so the subtraction cannot wrap
    // around for a short name. "castle.mcworld" leaves "castle" to check, while ".mcworld" alone
    // leaves an empty id and is refused.
    if (!name.ends_with(".mcworld") || !isAddonId(name.substr(0, name.size() - 8))) {
        throw ApiError(Status::NotFound, "No such world.");
    }
    return Reply::file(store.content.path("mcaddons/worlds/" + name), "application/octet-stream");
}

/// A new add-on of the owner, copied from a catalogue entry; its modified time is later than any other's.
UserAddon addUserAddon(Store& store, const std::string& owner, const Entry& entry) {
    const std::int64_t number = store.db.number("SELECT COUNT(*) FROM user_mcaddons") + 1;
    // MAX of an empty table is NULL, which COALESCE turns into 0.
    const std::int64_t latest = store.db.number("SELECT COALESCE(MAX(modified), 0) FROM user_mcaddons");
    const std::string id = "my" + std::to_string(number) + "-" + entry.id;
    // A counter, not a clock reading. The first row of an empty table gets 1700000001. With 3 rows
    // left and a latest time of 1700000009, the first value would be 1700000004, so latest + 1
    // wins with 1700000010. The newest add-on thus comes first in addonList.
    const std::int64_t modified = std::max<std::int64_t>(1700000000 + number, latest + 1);
    // The columns not named here take their defaults: unpublished, with no state, views or likes.
    store.db.run("INSERT INTO user_mcaddons(id, owner, source, name, kind, modified) VALUES(?, ?, ?, ?, ?, ?)", id,
                 owner, entry.id, entry.name, entry.kind, modified);
    return {.id = id, .name = entry.name, .kind = entry.kind};
}

// Sources are handled in order, and the id of each new add-on is printed as it is made. An unknown
// source throws and ends the loop after the earlier ids were printed. Naming a source twice makes
// two add-ons.
void giveAddons(Store& store, std::span<const std::string> arguments, std::ostream& out) {
    if (arguments.size() < 2) throw ApiError(Status::BadRequest, "mcaddons-give OWNER SOURCE...");
    const std::string& owner = arguments.front();
    for (const std::string& source : arguments.subspan(1)) {
        const std::optional<Entry> entry = catalogEntry(store, source);
        if (!entry) throw ApiError(Status::NotFound, "No add-on " + source);
        out << addUserAddon(store, owner, *entry).id << '\n';
    }
}

}

std::optional<UserAddon> openAddonInEditor(const Request& request, Store& store, std::string_view id) {
    // Every refusal here is an empty result, not an exception, so the caller decides how to
    // answer.
    if (!isAddonId(id)) return std::nullopt;
    const std::string owner = ownerOf(request, store);
    // The caller's own add-ons come first, so opening one again makes no second copy. Opening a
    // template or tutorial, by contrast, adds a new row each time.
    if (const std::optional<Row> own = store.db.one("SELECT * FROM user_mcaddons WHERE id = ? AND owner IN (?, ?)", id,
                                                    owner, installationOf(request))) {
        return UserAddon{.id = own->text("id"), .name = own->text("name"), .kind = own->text("kind")};
    }
    const std::optional<Entry> entry = catalogEntry(store, id);
    // Being featured or recent is not enough to be opened: the entry must be offered as a template
    // or a tutorial.
    if (!entry || (!listedIn(*entry, "template") && !listedIn(*entry, "tutorials"))) return std::nullopt;
    // A template may be locked for a caller who has not signed in.
    if (entry->auth != "ok" && owner.starts_with("install:")) return std::nullopt;
    return addUserAddon(store, owner, *entry);
}

Reply mcaddonSuggestions(const Request& request, Store& store) {
    const std::string query = lower(request.text("q"));
    // The clamp comes before the cast, since a negative limit would otherwise turn into a huge
    // unsigned number.
    const std::size_t limit = static_cast<std::size_t>(std::clamp<std::int64_t>(request.integer("limit", 4), 0, 20));
    // First the words that begin with what was typed, which find the most, then the names that hold it.
    std::vector<std::string> words;
    std::vector<std::string> names;
    for (const Entry& entry : catalog(store)) {
        // An empty query is contained in every name, so it has to be ruled out here to suggest
        // nothing.
        if (query.empty() || (!listedIn(entry, "featured") && !listedIn(entry, "recent"))) continue;
        const std::string name = lower(entry.name);
        if (name.find(query) == std::string::npos) continue;
        // Splits the name at spaces. Typing "dr" with "Fire Dragon" in the catalogue gives the
        // word "dragon" and then the name "fire dragon". A query that itself has a space can match
        // names but no single word.
        for (std::size_t start = 0; start < name.size();) {
            std::size_t end = name.find(' ', start);
            if (end == std::string::npos) end = name.size();
            const std::string word = name.substr(start, end - start);
            // If the name is a single word, it is left out here, because the same text is added as
            // a name below.
            if (word.starts_with(query) && word != name && std::ranges::find(words, word) == words.end()) {
                words.push_back(word);
            }
            start = end + 1;
        }
        names.push_back(name);
    }
    Json list = Json::array();
    // One count runs across both lists, so names only fill the places that words leave free.
    std::size_t count = 0;
    for (const std::vector<std::string>* terms : {&words, &names}) {
        for (const std::string& term : *terms) {
            if (count++ < limit) list.push(Json::object({{"term", term}}));
        }
    }
    return Reply::ok({{"suggestions", list}});
}

// The primary keys of the likes and reports tables are what ON CONFLICT DO NOTHING relies on in
// the handlers. A new table with an owner column also needs a line in the forget function, or its
// rows would outlive their owner.
Area mcaddonsArea() {
    return {
        .name = "mcaddons",
        .migrations = {R"(
            CREATE TABLE user_mcaddons(
                id TEXT PRIMARY KEY,
                owner TEXT NOT NULL,
                source TEXT NOT NULL,
                name TEXT NOT NULL,
                kind TEXT NOT NULL,
                modified INTEGER NOT NULL,
                published INTEGER NOT NULL DEFAULT 0,
                publish_state TEXT NOT NULL DEFAULT '',
                views INTEGER NOT NULL DEFAULT 0,
                likes INTEGER NOT NULL DEFAULT 0);
            CREATE INDEX user_mcaddons_owner ON user_mcaddons(owner);
            CREATE TABLE mcaddon_likes(owner TEXT NOT NULL, addon TEXT NOT NULL, PRIMARY KEY(owner, addon));
            CREATE TABLE mcaddon_reports(owner TEXT NOT NULL, addon TEXT NOT NULL, PRIMARY KEY(owner, addon));
        )"},
        .routes = {{Method::Get, "/app/getmcaddonlist", addonList},
                   {Method::Post, "/app/rmmcaddon", removeAddon},
                   {Method::Post, "/app/publishmcaddon", publishAddon},
                   {Method::Post, "/app/claimmcaddon", claimAddon},
                   {Method::Post, "/app/likemcaddon", likeAddon},
                   {Method::Post, "/app/reportmcaddon", reportAddon},
                   {Method::Get, "/app/getmcaddonasset", addonAsset},
                   {Method::Get, "/app/getmcaddonscreenshot", addonScreenshot},
                   {Method::Get, "/app/searchmcaddons", searchAddons},
                   {Method::Get, "/minecraft/worlds/*", worldFile}},
        .commands = {{"mcaddons-give", "OWNER SOURCE...: gives the owner add-ons made from catalogue entries",
                      giveAddons}},
        .forget =
            [](Store& store, const std::string& owner) {
                // Matches exactly the owner given, so add-ons still kept under an installation's
                // key remain until that key is forgotten. Deleting the likes also lowers the
                // counts that likesOf reports.
                store.db.run("DELETE FROM user_mcaddons WHERE owner = ?", owner);
                store.db.run("DELETE FROM mcaddon_likes WHERE owner = ?", owner);
                store.db.run("DELETE FROM mcaddon_reports WHERE owner = ?", owner);
            },
    };
}

}
