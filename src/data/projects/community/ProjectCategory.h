#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "util/json/JsonFwd.h"

namespace data {

/// One subcategory of a best-of or explore list.
struct ProjectCategoryData {
    bool operator==(const ProjectCategoryData&) const = default;

    std::string key;
    std::string name;
    std::string img;
};

/// One list of community projects: what the service is asked for, where the answer is cached, and how it is shown.
class ProjectCategory : public engine::Object {
public:
    /// The cached reply to the list request, in the category's folder.
    static constexpr std::string_view kSampleListFile = "sample_list.json";

    struct Spec {
        std::string id{};
        std::string name{};
        std::string info{};
        bool published = false;
        bool isPrivate = false;
        std::string kidsId{};
    };

    enum class Folder { AsIs, Create };

    static ProjectCategory* create() { return create(Spec{}); }
    /// `create({.id = "recent", .published = true})`
    static ProjectCategory* create(Spec spec) { return engine::create<ProjectCategory>(std::move(spec)); }
    explicit ProjectCategory(Spec spec) : m_spec(std::move(spec)) {}
    /// From an entry of a finder's file.
    void deserialize(const util::JsonValue& entry);
    bool isValidBundledCategory() const { return !m_spec.id.empty() && !m_sImg.empty() && !m_spec.name.empty(); }

    // Which list it is.

    /// Without its root word if the id is complete, else with the kids id.
    std::string getCategoryId() const;
    std::string convertCategoryId() const;
    void setCategoryId(std::string id) { m_spec.id = std::move(id); }
    void setCategoryIdHack(std::string id) { setCategoryId(std::move(id)); }
    /// Says that the id carries its root word, as "published:recent" does.
    void setIdIsComplete(bool complete = true) { m_bIdIsComplete = complete; }
    const std::string& getKidsId() const { return m_spec.kidsId; }
    const std::string& getDeeplinkCategoryId() const { return m_sDeeplinkCategoryId; }
    void setDeeplinkCategoryId(std::string id) { m_sDeeplinkCategoryId = std::move(id); }
    /// The project whose publisher's projects, or whose remixes, are listed.
    const std::string& getUserProjectId() const { return m_sUserProjectId; }
    void setUserProjectId(std::string id) { m_sUserProjectId = std::move(id); }
    const std::string& getSearchQuery() const { return m_sSearchQuery; }
    void setSearchQuery(std::string query) { m_sSearchQuery = std::move(query); }

    bool isPublished() const { return m_spec.published; }
    bool isPrivate() const { return m_spec.isPrivate; }
    bool isShared() const { return m_bShared; }
    void setShared(bool shared = true) { m_bShared = shared; }
    bool isRemixList() const { return m_bRemixList; }
    void setIsRemixList(bool remixes = true) { m_bRemixList = remixes; }
    bool isCommunitySearch() const { return m_bCommunitySearch; }
    void setIsCommunitySearch(bool search = true) { m_bCommunitySearch = search; }
    bool isSearchSuggestion() const { return m_bSearchSuggestion; }
    void setIsSearchSuggestion(bool suggestion = true) { m_bSearchSuggestion = suggestion; }
    bool isBestOfVexlor() const { return m_bBestOf; }
    void setBestOfVexlor(bool bestOf = true) { m_bBestOf = bestOf; }
    /// Whether the list is the device's own, with no reply to take an order from.
    bool isLocal() const { return m_bLocal; }
    void setLocal(bool local = true) { m_bLocal = local; }

    // The request.

    std::string getURLCategoryValue() const;
    std::string getURLLimitValue() const;
    /// Published and best-of lists ignore it.
    void setPageSize(unsigned size) { m_pageSize = size; }
    const std::string& getAggs() const { return m_sAggs; }
    void setAggs(std::string aggs) { m_sAggs = std::move(aggs); }
    bool responseHasSubCategories() const { return m_bHasSubCategories; }
    void setResponseHasSubCategories(bool has = true) { m_bHasSubCategories = has; }
    /// Whether only the screenshots of the listed projects are fetched, or the whole projects.
    bool shouldFetchScreenshotsForLists() const { return m_bFetchScreenshots; }
    void setFetchScreenshotsForLists(bool screenshots) { m_bFetchScreenshots = screenshots; }

    // The cache.

    std::string_view getSamplesRootDir() const;
    std::string getParentDir() const;
    /// Ends in a slash, and lies under `getParentDir` whatever the ids hold.
    std::string getDir(Folder folder = Folder::AsIs) const;
    float getStorageInMBytes() const;
    std::vector<ProjectCategoryData> getSubcategories() const;
    /// An explore list deletes all explore lists; others delete nothing.
    void deleteCachedProjects() const;
    static void deleteProjectsForAssetsDownloadUpgrade();

    // How it is shown.

    const std::string& getName() const { return m_spec.name; }
    void setNameHack(std::string name) { m_spec.name = std::move(name); }
    const std::string& getImg() const { return m_sImg; }
    const std::string& getInfo() const { return m_spec.info; }
    /// The picture and the messages of an empty list.
    const std::string& getZRImg() const { return m_sZRImg; }
    const std::string& getZRMsg() const { return m_sZRMsg; }
    const std::string& getZeroProjectsMessage() const;
    /// The finder's file that it was read from.
    const std::string& getParentJsonPath() const { return m_sParentJsonPath; }
    void setParentJsonPath(std::string path) { m_sParentJsonPath = std::move(path); }

    /// The name of one of a finder's allowed categories other than the current one; empty when there is none.
    static std::string getRandomCategory(std::string_view jsonPath, const std::vector<std::string>& allowedIds,
                                         std::string_view currentId);

private:
    Spec m_spec;
    std::string m_sImg;
    std::string m_sZRImg;
    std::string m_sZRMsg;
    std::string m_sParentJsonPath;
    std::string m_sDeeplinkCategoryId;
    std::string m_sUserProjectId;
    std::string m_sSearchQuery;
    std::string m_sAggs;
    std::optional<unsigned> m_pageSize;
    bool m_bIdIsComplete = false;
    bool m_bShared = false;
    bool m_bRemixList = false;
    bool m_bCommunitySearch = false;
    bool m_bSearchSuggestion = false;
    bool m_bBestOf = false;
    bool m_bLocal = false;
    bool m_bHasSubCategories = false;
    bool m_bFetchScreenshots = true;
};

}
