// The templates of the workshop's categories: which a category lists, and each one's folder as an archive.
// They are content of the build ("projects/offers/ID.json" says where an offer is listed, and "projects/offers/ID/"
// holds its files), so they need no tables. "projects/categories/KEY.json" names a subcategory of a list.

#include "service/areas/Templates.h"

#include "service/areas/Owner.h"
#include "service/support/Archive.h"
#include "service/support/Json.h"

#include <algorithm>
#include <filesystem>

namespace service {
namespace {

// Builds the template lists and template archives straight from the JSON files and folders in the
// store's content. A list request passes through offerList, which gathers the matching offers in
// order, cuts them to the limit and, on request, adds the subcategory buckets. offerFiles instead
// takes one id and reads everything below that offer's folder. Nothing is cached here, so each
// call reads the content again.
constexpr std::string_view kOffers = "projects/offers";
constexpr std::string_view kCategories = "projects/categories";
constexpr std::int64_t kUsualLimit = 12;
constexpr std::int64_t kMostListed = 100;
constexpr std::string_view kOpen = "ok";
constexpr std::string_view kForTheSignedIn = "f:lgn";

struct Offer {
    std::string id;
    std::string record;  ///< what the list says of it, as JSON
    std::int64_t order = 0;
};

/// Only an id made of letters, digits and dashes names an offer.
bool isOfferId(std::string_view id) {
    // Ids become part of content paths, so a slash or a dot must not pass; "../x" fails on its
    // first character. The size check also refuses an empty id, for which all_of alone would be
    // true.
    return !id.empty() && id.size() <= 64 && std::ranges::all_of(id, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

std::string offerFolder(std::string_view id) {
    return std::string(kOffers) + '/' + std::string(id);
}

/// What the caller may do with an offer: one that waits for a sign-in is open to whoever has signed in.
std::string accessFor(const JsonValue& entry, bool signedIn) {
    std::string auth = textOf(entry, "auth", kOpen);
    // The stored mark is replaced only for the reply, so the same offer reads "ok" to one caller
    // and "f:lgn" to another. Other values pass through unchanged.
    if (signedIn && auth == kForTheSignedIn) auth = kOpen;
    return auth;
}

// Reads every offer's entry, but opens index.json only for those listed in the category. The
// records are finished JSON text, so the caller can cut the list without parsing again.
std::vector<Offer> offersIn(const Store& store, std::string_view category, bool signedIn) {
    std::vector<Offer> offers;
    for (const std::string& name : store.content.list(kOffers)) {
        if (!name.ends_with(".json")) continue;
        // Drops the five characters of ".json": "maze-1.json" gives "maze-1". A file named just
        // ".json" gives an empty id, which the next check skips.
        const std::string id = name.substr(0, name.size() - 5);
        if (!isOfferId(id)) continue;
        const JsonDocument entry = parseJson(store.content.read(std::string(kOffers) + '/' + name));
        const auto categories = arrayOf(entry, "categories");
        const bool listed = std::ranges::any_of(categories, [category](const JsonValue& value) {
            // The type is tested first because GetString may only be called on a string value;
            // other array elements are passed over.
            return value.IsString() && std::string_view(value.GetString(), value.GetStringLength()) == category;
        });
        if (!listed) continue;

        const JsonDocument project = parseJson(store.content.read(offerFolder(id) + "/index.json"));
        const JsonValue& inner = memberOf(project, "project");
        // The name may stand inside a "project" object or at the top level of index.json, so both
        // shapes are read. The id serves when there is no name.
        const std::string projectName = textOf(inner.IsObject() ? inner : project, "projectName", id);
        Json record = Json::object({{"id", id},
                                    {"name", projectName},
                                    {"publisherName", textOf(entry, "maker", "Vexlor")},
                                    {"difficulty", textOf(entry, "difficulty")},
                                    {"auth", accessFor(entry, signedIn)},
                                    {"projectType", textOf(inner.IsObject() ? inner : project, "projectType")},
                                    {"modified", std::int64_t{0}}});
        offers.push_back({id, record.text(), integerOf(entry, "order")});
    }
    // Stable, so offers with equal order keep the sequence in which the store listed them.
    std::ranges::stable_sort(offers, {}, &Offer::order);
    return offers;
}

/// The subcategories whose key begins with the category and ":", in their order.
Json bucketsOf(const Store& store, std::string_view category) {
    std::vector<std::pair<std::int64_t, std::string>> buckets;
    // The colon keeps similar names apart: "explore" takes in "explore:games" but not
    // "explorer:games".
    const std::string prefix = std::string(category) + ':';
    for (const std::string& name : store.content.list(kCategories)) {
        if (!name.ends_with(".json")) continue;
        const JsonDocument entry = parseJson(store.content.read(std::string(kCategories) + '/' + name));
        const std::string key = textOf(entry, "key");
        // The key comes from inside the file, not from its name. An entry without a name is left
        // out.
        if (!key.starts_with(prefix) || textOf(entry, "name").empty()) continue;
        const Json bucket =
            Json::object({{"key", key}, {"name", textOf(entry, "name")}, {"img", textOf(entry, "img")}});
        buckets.emplace_back(integerOf(entry, "order"), bucket.text());
    }
    std::ranges::stable_sort(buckets, {}, &std::pair<std::int64_t, std::string>::first);
    Json list = Json::array();
    for (const auto& [order, bucket] : buckets) list.push(Json::raw(bucket));
    return list;
}

}

bool isOfferCategory(std::string_view category) {
    for (const std::string_view root : {"explore", "bestofvexlor"}) {
        // The rest after the root must be empty or begin with a colon, so "explore:games" passes
        // and "explored" does not.
        if (category == root || (category.starts_with(root) && category.substr(root.size()).starts_with(':')))
            return true;
    }
    return false;
}

Reply offerList(const Request& request, Store& store) {
    const std::string category = request.text("category");
    // Whatever the request asks is brought into 0 to 100: 500 becomes 100, and -3 becomes 0, which
    // gives an empty list.
    const std::int64_t limit = std::clamp(request.integer("limit", kUsualLimit), std::int64_t{0}, kMostListed);
    Json list = Json::array();
    std::int64_t count = 0;
    // An owner key that begins with "install:" stands for a bare installation; a signed-in user's
    // key begins with "user:".
    const bool signedIn = !ownerOf(request, store).starts_with("install:");
    for (const Offer& offer : offersIn(store, category, signedIn)) {
        // Compares before it counts: with a limit of 2, the third offer finds count at 2 and ends
        // the loop.
        if (count++ == limit) break;
        list.push(Json::raw(offer.record));
    }
    if (request.text("aggs") != "subcat") return Reply::ok({{"list", list}});
    const Json subcat = Json::object({{"buckets", bucketsOf(store, category)}});
    return Reply::ok({{"list", list}, {"aggs", Json::object({{"subcat", subcat}})}});
}

std::optional<Archive> offerFiles(const Store& store, std::string_view id) {
    const std::string folder = offerFolder(id);
    // The id must be tested before the store is asked, since the folder path is already built from
    // it. An offer counts as present only with its index.json.
    if (!isOfferId(id) || !store.content.has(folder + "/index.json")) return std::nullopt;
    Archive files;
    // The listed paths are relative to the folder, so the folder is put in front again for
    // reading, while the archive keeps the short form.
    for (const std::string& path : store.content.filesBelow(folder)) {
        files.emplace(path, store.content.read(folder + '/' + path));
    }
    return files;
}

// Registers a name only, without routes or tables; the list and the files are reached through the
// functions that the header declares.
Area templatesArea() {
    return {.name = "templates"};
}

}
