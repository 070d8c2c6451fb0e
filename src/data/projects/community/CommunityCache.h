#pragma once

#include "data/projects/store/ProjectCatalog.h"

namespace data {

class AddonProjectSource;
class ProjectCategory;
class SearchData;

/// Reads the community's lists back from the device, so that what was shown once can be shown offline.
/// A null category, or a cache that is missing or broken, gives an empty answer.
class CommunityCache {
public:
    static constexpr std::string_view kRemixListFile = "remix_list.json";
    static constexpr std::string_view kSuggestionsFile = "searchsuggestions.json";

    // In the order of their ids.
    static ProjectList getSamples(const ProjectCategory* category);
    static ProjectList getSamplesFromMcAddon(const AddonProjectSource* category);
    static ProjectList getRemixes(const ProjectCategory* category) { return getSamples(category); }

    // In the order of the last good reply. What that does not list goes with its first project.
    static ProjectList getSortedSamplesStatic(const ProjectCategory* category);
    static ProjectList getSortedSamplesFromMcAddon(const AddonProjectSource* category);
    static ProjectList getSortedRemixes(const ProjectCategory* category);

    /// Never null.
    static SearchData* getSearchData(const ProjectCategory* category);
    static std::vector<std::string> getSearchSuggestions(const ProjectCategory* category);
    /// The totals of a publisher's list. The add-on's list counts only without a `category`.
    static AttributionToolbarStats getSearchStats(const ProjectCategory* category,
                                                  const AddonProjectSource* addon = nullptr);

    /// Whether the list has ever arrived.
    static bool hasServerData(const ProjectCategory* category);
    static bool hasServerDataFromMCaddon(const AddonProjectSource* category);
    static bool hasProjects(const ProjectCategory* category);

    /// The names of the projects' folders in a list's folder.
    static std::vector<std::string> getCachedIds(std::string_view dir);
};

}
