// Reading the cached lists of templates and community projects back from the device.

#include "data/projects/community/CommunityCache.h"

#include <algorithm>
#include <map>

#include "data/projects/ProjectItem.h"
#include "data/projects/community/AddonProjectSource.h"
#include "data/projects/community/ProjectCategory.h"
#include "data/projects/community/SearchData.h"
#include "util/JsonUtils.h"
#include "util/files/Directories.h"
#include "util/files/Files.h"
#include "util/files/Paths.h"

namespace data {

namespace {

namespace Utils = runtime::Utils;
using util::JsonUtils;

/// The ids of a list reply, in its order.
std::vector<std::string> listedIds(const util::JsonValue& reply) {
    std::vector<std::string> ids;
    for (const util::JsonValue& record : JsonUtils::getArray(reply, "list")->GetArray()) {
        ids.push_back(JsonUtils::getString(record, "id"));
    }
    return ids;
}

/// The ids of the last good reply, in its order; empty when there is none.
std::vector<std::string> listedIds(const std::string& dir) {
    util::JsonDocument reply;
    // The file name is appended as it is, so `dir` has to end in a slash.
    if (!JsonUtils::read(reply, dir + std::string(ProjectCategory::kSampleListFile)) || !reply.IsObject()) return {};
    // A reply that does not report success gives no order, and `sortByList` then leaves the
    // projects in the order of their ids.
    if (!JsonUtils::getBoolean(reply, "result")) return {};
    return listedIds(reply);
}

/// The projects of a list's folder, each play-only where the folder says so.
ProjectList samplesIn(const std::string& dir) {
    ProjectList samples;
    // The ids come sorted, and the stable sort in `sortByList` relies on that for projects that
    // share a position.
    for (const std::string& id : CommunityCache::getCachedIds(dir)) {
        engine::Ref<ProjectItem> sample(ProjectItem::create({id, dir + id}));
        sample->setPlayOnly(ProjectItem::hasPlayOnlyMark(dir + id));
        samples.push_back(std::move(sample));
    }
    return samples;
}

/// In the order of `ids`; what they do not name goes with the first.
void sortByList(ProjectList& samples, const std::vector<std::string>& ids) {
    if (ids.empty()) return;
    std::map<std::string, size_t, std::less<>> positions;
    // An id that is listed twice keeps its first position, since `emplace` does not overwrite: b,
    // a, b gives b 0 and a 1.
    for (size_t i = 0; i < ids.size(); ++i) positions.emplace(ids[i], i);
    const auto positionOf = [&positions](const engine::Ref<ProjectItem>& project) {
        const auto found = positions.find(project->getId());
        // An unlisted project shares position 0 with the first listed one. With folders a, b, c
        // and the list c, b, the positions are 0, 1, 0, and the result is a, c, b.
        return found == positions.end() ? size_t{0} : found->second;
    };
    // The sort must be stable, or projects with the same position could change places from one
    // call to the next.
    std::ranges::stable_sort(samples, {}, positionOf);
}

std::vector<std::string> termsOf(const util::JsonValue& reply, std::string_view key) {
    std::vector<std::string> terms;
    for (const util::JsonValue& entry : JsonUtils::getArray(reply, key)->GetArray()) {
        // Entries that are not objects are skipped, and the other terms keep the order of the
        // reply.
        if (entry.IsObject()) terms.push_back(JsonUtils::getString(entry, "term"));
    }
    return terms;
}

}

std::vector<std::string> CommunityCache::getCachedIds(std::string_view dir) {
    std::vector<std::string> ids;
    for (std::string& name : Utils::getSubDirs(std::string(dir))) {
        // A leading underscore marks a folder that is no project, such as the `_vxlrprojects`
        // folder that an add-on category keeps in its own folder.
        if (util::isSafeName(name) && !name.starts_with('_')) ids.push_back(std::move(name));
    }
    // Callers are promised the order of the ids, whatever order the folder is read in.
    std::ranges::sort(ids);
    return ids;
}

ProjectList CommunityCache::getSamples(const ProjectCategory* category) {
    return category ? samplesIn(category->getDir()) : ProjectList();
}

ProjectList CommunityCache::getSamplesFromMcAddon(const AddonProjectSource* category) {
    if (!category) return {};
    // Reading has a side effect here: the add-on's projects folder is created if need be, before
    // it is listed.
    Utils::makeDirs(category->getProjectsDir());
    return samplesIn(category->getProjectsDir());
}

ProjectList CommunityCache::getSortedSamplesStatic(const ProjectCategory* category) {
    ProjectList samples = getSamples(category);
    // A local list has no reply to take an order from, so it stays in the order of its ids.
    if (category && !category->isLocal()) sortByList(samples, listedIds(category->getDir()));
    return samples;
}

ProjectList CommunityCache::getSortedSamplesFromMcAddon(const AddonProjectSource* category) {
    ProjectList samples = getSamplesFromMcAddon(category);
    if (category) sortByList(samples, listedIds(category->getProjectsDir()));
    return samples;
}

SearchData* CommunityCache::getSearchData(const ProjectCategory* category) {
    ProjectList samples = getSamples(category);
    // A null category has no samples by now, so all three lists are empty; a local one still shows
    // its projects, without terms.
    if (!category || category->isLocal()) return SearchData::create({}, {}, std::move(samples));
    util::JsonDocument reply;
    const std::string file = category->getDir() + std::string(ProjectCategory::kSampleListFile);
    // Without a readable reply the cached projects are still given, in the order of their ids.
    if (!JsonUtils::read(reply, file) || !reply.IsObject()) return SearchData::create({}, {}, std::move(samples));
    // The one parsed reply serves the order of the projects and both lists of terms, so the file
    // is read once.
    sortByList(samples, listedIds(reply));
    return SearchData::create(termsOf(reply, "refinements"), termsOf(reply, "topSearches"), std::move(samples));
}

AttributionToolbarStats CommunityCache::getSearchStats(const ProjectCategory* category,
                                                       const AddonProjectSource* addon) {
    std::string dir;
    // The category wins when both are given, and the add-on is then not looked at.
    if (category) {
        dir = category->getDir();
    } else if (addon) {
        dir = addon->getProjectsDir();
    } else {
        return {};
    }
    util::JsonDocument reply;
    if (!JsonUtils::read(reply, dir + std::string(ProjectCategory::kSampleListFile)) || !reply.IsObject()) return {};
    const util::JsonValue* aggs = JsonUtils::find(reply, "aggs");
    // Each level is checked to be an object before it is used; a reply without totals gives
    // default ones.
    const util::JsonValue* stats = aggs && aggs->IsObject() ? JsonUtils::find(*aggs, "stats") : nullptr;
    return stats && stats->IsObject() ? AttributionToolbarStats::read(*stats) : AttributionToolbarStats();
}

bool CommunityCache::hasServerData(const ProjectCategory* category) {
    // The presence of the file is all that counts. Its content is not parsed, so a true answer
    // does not promise a list that can be read.
    return category && Utils::fileExists(category->getDir() + std::string(ProjectCategory::kSampleListFile));
}

bool CommunityCache::hasServerDataFromMCaddon(const AddonProjectSource* category) {
    return category && Utils::fileExists(category->getProjectsDir() + std::string(ProjectCategory::kSampleListFile));
}

bool CommunityCache::hasProjects(const ProjectCategory* category) {
    // This looks at the project folders and not at the list file, so it can be true while
    // `hasServerData` is false, and the other way round.
    return category && !getCachedIds(category->getDir()).empty();
}

}
