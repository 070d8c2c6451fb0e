// Reading the cached lists of templates and community projects back from the device.

#include "data/projects/community/CommunityCache.h"

#include <algorithm>
#include <map>

#include "data/projects/ProjectItem.h"
#include "data/projects/community/ProjectCategory.h"
#include "util/JsonUtils.h"
#include "util/files/Directories.h"
#include "util/files/Files.h"
#include "util/files/Paths.h"

namespace data {

namespace {

namespace Utils = runtime::Utils;
using util::JsonUtils;

/// The ids of the last good reply, in its order; empty when there is none.
std::vector<std::string> listedIds(const std::string& dir) {
    util::JsonDocument reply;
    if (!JsonUtils::read(reply, dir + std::string(ProjectCategory::kSampleListFile)) || !reply.IsObject()) return {};
    if (!JsonUtils::getBoolean(reply, "result")) return {};
    std::vector<std::string> ids;
    for (const util::JsonValue& record : JsonUtils::getArray(reply, "list")->GetArray()) {
        ids.push_back(JsonUtils::getString(record, "id"));
    }
    return ids;
}

}

std::vector<std::string> CommunityCache::getCachedIds(std::string_view dir) {
    std::vector<std::string> ids;
    for (std::string& name : Utils::getSubDirs(std::string(dir))) {
        if (util::isSafeName(name) && !name.starts_with('_')) ids.push_back(std::move(name));
    }
    std::ranges::sort(ids);
    return ids;
}

ProjectList CommunityCache::getSamples(const ProjectCategory* category) {
    if (!category) return {};
    const std::string dir = category->getDir();
    ProjectList samples;
    for (const std::string& id : getCachedIds(dir)) samples.emplace_back(ProjectItem::create({id, dir + id}));
    return samples;
}

ProjectList CommunityCache::getSortedSamplesStatic(const ProjectCategory* category) {
    ProjectList samples = getSamples(category);
    if (!category || category->isLocal()) return samples;
    const std::vector<std::string> ids = listedIds(category->getDir());
    if (ids.empty()) return samples;

    std::map<std::string, size_t, std::less<>> positions;
    for (size_t i = 0; i < ids.size(); ++i) positions.emplace(ids[i], i);
    const auto positionOf = [&positions](const engine::Ref<ProjectItem>& project) {
        const auto found = positions.find(project->getId());
        return found == positions.end() ? size_t{0} : found->second;
    };
    std::ranges::stable_sort(samples, {}, positionOf);
    return samples;
}

bool CommunityCache::hasServerData(const ProjectCategory* category) {
    return category && Utils::fileExists(category->getDir() + std::string(ProjectCategory::kSampleListFile));
}

bool CommunityCache::hasProjects(const ProjectCategory* category) {
    return category && !getCachedIds(category->getDir()).empty();
}

}
