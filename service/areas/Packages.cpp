// Content that the app downloads once and keeps: the packages of the characters that users are granted, the media
// library and the skeleton assets, each an archive of the content with a version number ("usn") inside.
//
// "packages/privileges.json" lists the characters that everybody is granted; "packages/ID.zip" is a package, whose
// "ID/package.json" gives its version. "medialib/medialib.zip" holds "medialib/medialib.json", and
// "skel/skelassets.zip" holds "skel/skel.json".

#include <algorithm>

#include "service/Area.h"
#include "service/support/Archive.h"
#include "service/support/Json.h"

namespace service {
namespace {

constexpr std::size_t kMostIdBytes = 128;
constexpr std::string_view kMediaLibrary = "medialib/medialib.zip";
constexpr std::string_view kSkeletonAssets = "skel/skelassets.zip";

/// Letters, digits, dots, dashes and underscores, not starting with a dot: a package id is a file name on the device.
bool isPackageId(std::string_view id) {
    return !id.empty() && id.size() <= kMostIdBytes && !id.starts_with('.') && std::ranges::all_of(id, [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_';
    });
}

std::string packageArchive(const Request& request, const Store& store) {
    const std::string id = request.required("pkgid");
    const std::string name = "packages/" + id + ".zip";
    if (!isPackageId(id) || !store.content.has(name)) throw ApiError(Status::NotFound, "There is no such package.");
    return name;
}

/// The "usn" of the manifest inside an archive of the content.
std::int64_t versionIn(const Store& store, std::string_view archive, const std::string& manifest) {
    if (!store.content.has(archive)) throw ApiError(Status::NotFound, "There is nothing to download.");
    const Archive files =
        unzipFile(store.content.path(archive), [&](std::string_view name) { return name == manifest; });
    const auto found = files.find(manifest);
    if (found == files.end()) throw ApiError(Status::NotFound, "The download has no version.");
    return integerOf(parseJson(found->second), "usn", 0);
}

Reply getPrivileges(const Request&, Store& store) {
    const std::string file = "packages/privileges.json";
    if (!store.content.has(file)) return Reply::ok({{"characterTypes", Json::array()}});
    const JsonDocument granted = parseJson(store.content.read(file));
    return Reply::ok({{"characterTypes", Json(memberOf(granted, "characterTypes"))}});
}

Reply getPackage(const Request& request, Store& store) {
    return Reply::file(store.content.path(packageArchive(request, store)), Reply::kZip);
}

Reply getPackageVersion(const Request& request, Store& store) {
    const std::string id = request.required("pkgid");
    return Reply::ok({{"usn", versionIn(store, packageArchive(request, store), id + "/package.json")}});
}

Reply download(const Store& store, std::string_view archive) {
    if (!store.content.has(archive)) throw ApiError(Status::NotFound, "There is nothing to download.");
    return Reply::file(store.content.path(archive), Reply::kZip);
}

}

Area packagesArea() {
    return {
        .name = "packages",
        .routes =
            {
                {Method::Get, "/app/getprivileges", getPrivileges},
                {Method::Get, "/app/getpackage", getPackage},
                {Method::Post, "/app/getpackageversion", getPackageVersion},
                {Method::Get, "/app/getmedialib",
                 [](const Request&, Store& store) { return download(store, kMediaLibrary); }},
                {Method::Post, "/app/getmedialibversion",
                 [](const Request&, Store& store) {
                     return Reply::ok({{"usn", versionIn(store, kMediaLibrary, "medialib/medialib.json")}});
                 }},
                {Method::Get, "/app/getskelassets",
                 [](const Request&, Store& store) { return download(store, kSkeletonAssets); }},
                {Method::Post, "/app/getskelassetsversion",
                 [](const Request&, Store& store) {
                     return Reply::ok({{"usn", versionIn(store, kSkeletonAssets, "skel/skel.json")}});
                 }},
            },
    };
}

}
