// The templates of the workshop's categories: which a category lists, and each one's folder as an archive.
// They are content of the build ("projects/offers/ID.json" says where an offer is listed, and "projects/offers/ID/"
// holds its files), so they need no tables.

#include "service/Area.h"
#include "service/support/Archive.h"
#include "service/support/Json.h"

#include <algorithm>
#include <filesystem>

namespace service {
namespace {

constexpr std::string_view kOffers = "projects/offers";
constexpr std::int64_t kUsualLimit = 12;
constexpr std::int64_t kMostListed = 100;

struct Offer {
    std::string id;
    std::string record;  ///< what the list says of it, as JSON
    std::int64_t order = 0;
};

/// Only an id made of letters, digits and dashes names an offer.
bool isOfferId(std::string_view id) {
    return !id.empty() && id.size() <= 64 && std::ranges::all_of(id, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

std::string offerFolder(std::string_view id) {
    return std::string(kOffers) + '/' + std::string(id);
}

std::vector<Offer> offersIn(const Store& store, std::string_view category) {
    std::vector<Offer> offers;
    for (const std::string& name : store.content.list(kOffers)) {
        if (!name.ends_with(".json")) continue;
        const std::string id = name.substr(0, name.size() - 5);
        if (!isOfferId(id)) continue;
        const rapidjson::Document entry = parseJson(store.content.read(std::string(kOffers) + '/' + name));
        const auto categories = arrayOf(entry, "categories");
        const bool listed = std::ranges::any_of(categories, [category](const rapidjson::Value& value) {
            return value.IsString() && std::string_view(value.GetString(), value.GetStringLength()) == category;
        });
        if (!listed) continue;

        const rapidjson::Document project = parseJson(store.content.read(offerFolder(id) + "/index.json"));
        const rapidjson::Value& inner = memberOf(project, "project");
        const std::string projectName = textOf(inner.IsObject() ? inner : project, "projectName", id);
        Json record = Json::object({{"id", id},
                                    {"name", projectName},
                                    {"publisherName", textOf(entry, "maker", "Vexlor")},
                                    {"difficulty", textOf(entry, "difficulty")},
                                    {"auth", textOf(entry, "auth", "ok")},
                                    {"projectType", textOf(inner.IsObject() ? inner : project, "projectType")},
                                    {"modified", std::int64_t{0}}});
        offers.push_back({id, record.text(), integerOf(entry, "order")});
    }
    std::ranges::stable_sort(offers, {}, &Offer::order);
    return offers;
}

Reply searchProjects(const Request& request, Store& store) {
    const std::string category = request.text("category");
    const std::int64_t limit = std::clamp(request.integer("limit", kUsualLimit), std::int64_t{1}, kMostListed);
    Json list = Json::array();
    std::int64_t count = 0;
    for (const Offer& offer : offersIn(store, category)) {
        if (count++ == limit) break;
        list.push(Json::raw(offer.record));
    }
    return Reply::ok({{"list", list}});
}

/// An archive of one folder named after the project's id, as the app unpacks every project it downloads.
Reply getProject(const Request& request, Store& store) {
    const std::string id = request.required("p");
    const std::string folder = offerFolder(id);
    if (!isOfferId(id) || !store.content.has(folder + "/index.json"))
        throw ApiError(Status::NotFound, "No such project");
    Archive files;
    for (const std::string& path : store.content.filesBelow(folder)) {
        files.emplace(id + '/' + path, store.content.read(folder + '/' + path));
    }
    return Reply::bytes(zip(files), "application/zip");
}

Reply getProjectScreenshot(const Request& request, Store& store) {
    const std::string id = request.required("p");
    const std::string picture = offerFolder(id) + "/screenshot.png";
    if (!isOfferId(id) || !store.content.has(picture)) throw ApiError(Status::NotFound, "No such project");
    return Reply::file(store.content.path(picture), "image/png");
}

}

Area templatesArea() {
    return {
        .name = "templates",
        .routes = {{Method::Get, "/app/searchprojects", searchProjects},
                   {Method::Get, "/app/getproject", getProject},
                   {Method::Get, "/app/getprojectscreenshot", getProjectScreenshot}},
    };
}

}
