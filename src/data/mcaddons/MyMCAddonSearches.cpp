// The lists that the service computes: tutorials, resource access, the community's add-ons, a publisher's, the
// user's likes, and search suggestions. Each reply is kept in its category's folder and read back from there.

#include "data/mcaddons/MCAddonFiles.h"
#include "data/mcaddons/MyMCAddonManager.h"
#include "data/net/HttpContexts.h"
#include "data/net/ServiceCall.h"
#include "data/projects/community/ProjectCategory.h"
#include "engine/core/Log.h"
#include "util/JsonUtils.h"
#include "util/files/Directories.h"
#include "util/files/Files.h"

namespace data {

namespace {

using util::JsonUtils;

// Asks the service for computed lists and serves them from disk. Each search method checks its
// category, builds a query and passes a context through `send`; the matching handler takes the
// category back from that context, stores an accepted reply and tells its listener. The list
// handlers for tutorials, community, publishers and likes also read the file back, sync the add-on
// folders and fetch screenshots that are not there yet. The readers work from the same files, so a
// screen can show an earlier list before a new reply comes.
constexpr HttpTimeouts kSearchTimeouts{10, 60};
/// Searches and publishers keep the folders of this many earlier lists.
constexpr unsigned kKeptLists = 7;
// Compared with bare folder names, so it has no slash; the next one is appended to a path and ends
// with one.
constexpr std::string_view kProjectsFolder = "_vxlrprojects";
constexpr std::string_view kAddonsFolder = "_vxlrmcaddons/";

using Handler = void (MyMCAddonManager::*)(const HttpResponsePacket&);

// A null category gives an empty path, which readCache takes as having no cache. Callers may
// therefore pass the two on without a check of their own.
std::string cacheFile(const MCAddonCategory* category, std::string_view name) {
    return category ? category->getDir() + std::string(name) : std::string();
}

// The empty path is ruled out first, so no read is tried without a file name. False covers a
// missing category as well as a file that cannot be read.
bool readCache(util::JsonDocument& document, const std::string& path) {
    return !path.empty() && JsonUtils::readUnencrypted(document, path);
}

// Builds the add-ons of one cached list in file order. `folder` is the list's own folder, handed
// to each add-on at creation, before its entry is read. A list that cannot be read gives an empty
// result, which callers cannot tell from a list without entries.
template <class Addon>
std::vector<engine::Ref<Addon>> readAddons(const std::string& path, const std::string& folder) {
    std::vector<engine::Ref<Addon>> addons;
    util::JsonDocument document;
    if (!readCache(document, path)) return addons;
    for (const util::JsonValue& entry : mcaddonFiles::entries(document, "list").GetArray()) {
        engine::Ref<Addon> addon = Addon::create(folder);
        addon->deserialize(entry);
        // An id that may not name a folder never reaches a screen, where it would.
        if (isSafeAddonId(addon->getId())) addons.push_back(std::move(addon));
    }
    return addons;
}

// Keeps the list's order and any repeated id; _syncFolders sorts its own copy before comparing.
template <class Addon>
std::vector<std::string> idsOf(const std::vector<engine::Ref<Addon>>& addons) {
    std::vector<std::string> ids;
    for (const auto& addon : addons) ids.push_back(addon->getId());
    return ids;
}

// Shared by all the searches. The handlers are private members, so the search methods take their
// addresses and pass them in. Unlike the fetch of the user's own list, this leaves the pending
// count alone, so a running search does not make isAppSyncInProgress true.
void send(MyMCAddonManager* manager, std::string_view path, Query query, SearchMCAddonHttpContext* context,
          Handler handler) {
    ServiceCall::get(path, std::move(query))
        .context(context)
        .timeouts(kSearchTimeouts)
        .send(owningCall(manager, handler));
}

/// A list whose folder would be another's is not asked for, so that its reply never clears that folder.
bool refused(const MCAddonCategory* category) {
    // True means stop. A null category is refused silently, one with an unfit folder leaves a log
    // line, and in both cases no request is made and no listener is called.
    if (category && category->hasSafeDir()) return false;
    if (category) engine::log("No list for the add-on category \"{}\"", category->getId());
    return true;
}

// The context is how the reply handler learns which category, and so which folder, the reply
// belongs to. The category may be null for a profile search that has only a project category.
engine::Ref<SearchMCAddonHttpContext> contextFor(MCAddonCategory* category) {
    engine::Ref<SearchMCAddonHttpContext> context = SearchMCAddonHttpContext::create();
    context->setCategory(category);
    return context;
}

}

// Requests.

void MyMCAddonManager::searchMCAddons(MCAddonCategory* category) {
    // Has to come first, since a null category ends here and the code after it relies on having
    // one.
    if (refused(category)) return;
    Query query = Query::client();
    // The query is the same for every category; the one passed in decides only where the reply is
    // stored.
    query.addId("category", "explore:tutorials").add("limit", 24);
    send(this, "/app/searchmcaddons", std::move(query), contextFor(category),
         &MyMCAddonManager::_searchMCAddonListReceived);
}

void MyMCAddonManager::searchMCAddonsResources(MCAddonCategory* category) {
    if (refused(category)) return;
    Query query = Query::client();
    // Here the category's own id selects the list, unlike the tutorials search, which shares the
    // same service path.
    query.addId("category", category->getId()).add("limit", 300);
    send(this, "/app/searchmcaddons", std::move(query), contextFor(category),
         &MyMCAddonManager::_searchMCAddonResourceListReceived);
}

void MyMCAddonManager::searchMCAddonsCommunity(MCAddonCategory* category) {
    if (refused(category)) return;
    const std::string community = category->getCommunityCategory();
    Query query = Query::client();
    // An empty community category falls back to "published:recent"; a value such as "abc" would
    // give "published:abc".
    query.addId("category", "published:" + (community.empty() ? std::string("recent") : community));
    if (!category->getResourceType().empty()) query.addId("resourcesubcat", category->getResourceType());
    // The search text is sent only for a community search, the same test that later decides
    // whether older query folders are trimmed.
    if (category->isCommunitySearch()) query.add("q", category->getSearchQuery());
    query.add("limit", 24);
    send(this, "/app/searchmcaddons", std::move(query), contextFor(category),
         &MyMCAddonManager::_searchMCAddonCommunityListReceived);
}

void MyMCAddonManager::searchMCAddonsUserProfile(ProjectCategory* projectCategory, MCAddonCategory* category) {
    // One of the two is enough. A category that is present must still pass the folder check, even
    // when a project category comes with it.
    if ((!projectCategory && !category) || (category && refused(category))) return;
    Query query = Query::client();
    query.addId("category", "published:recent");
    // With both categories present both ids are sent, but the reply is stored under the project
    // category, as _profileDir prefers it.
    if (category) query.addId("usermcaddonid", category->getUserMCAddonId());
    if (projectCategory) query.addId("userpid", projectCategory->getUserProjectId());
    query.add("limit", 48);
    const engine::Ref<SearchMCAddonHttpContext> context = contextFor(category);
    context->setProjectCategory(projectCategory);
    send(this, "/app/searchmcaddons", std::move(query), context,
         &MyMCAddonManager::_searchMCAddonUserProfileListReceived);
}

void MyMCAddonManager::searchMCAddonsMyLikes(MCAddonCategory* category) {
    if (refused(category)) return;
    Query query = Query::client();
    query.addId("category", "published:mylikes").add("limit", 48);
    send(this, "/app/searchmcaddons", std::move(query), contextFor(category),
         &MyMCAddonManager::_searchMCAddonMyLikesListReceived);
}

void MyMCAddonManager::searchMCAddonsSearchSuggestions(MCAddonCategory* category) {
    if (refused(category)) return;
    Query query = Query::client();
    // The type narrows the suggestions to add-ons, and at most four are asked for.
    query.add("q", category->getSearchQuery()).add("limit", 4).add("type", "mcaddon");
    send(this, "/app/searchsuggestions", std::move(query), contextFor(category),
         &MyMCAddonManager::_searchMCAddonSearchSuggestionsReceived);
}

// Replies.

void MyMCAddonManager::_searchMCAddonListReceived(const HttpResponsePacket& response) {
    const auto* context = response.context<SearchMCAddonHttpContext>();
    MCAddonCategory* category = context ? context->getCategory() : nullptr;
    // A failed search ends without a call to the listener, and the cached file and folders stay
    // untouched.
    if (!response.success || !category) return;
    const std::string dir = category->getDir();
    std::vector<std::string> folders = runtime::Utils::getSubDirs(dir);
    // A body that is not accepted never replaces the stored list. The lines below then work on the
    // earlier one, and the listener is still told.
    if (mcaddonFiles::isAcceptedList(response.body)) _writeData(dir + std::string(kSearchListFile), response.body);
    const SearchMCAddonList addons = getSearchMCAddons(category);
    _syncFolders(dir, std::move(folders), idsOf(addons));
    for (const engine::Ref<SearchMCAddon>& addon : addons) {
        if (addon->hasScreenshot()) continue;
        const engine::Ref<ScreenshotHttpContext> screenshot = ScreenshotHttpContext::create();
        // Tutorials name the add-on's own folder in the context, while the community lists pass
        // the list's folder and let the id be added to it.
        screenshot->setProjectDir(addon->getDir());
        fetchMCAddonScreenshot(addon->getId(), screenshot);
    }
    if (m_pSearchListener) m_pSearchListener->onSearchMCAddonsReceived();
}

void MyMCAddonManager::_searchMCAddonResourceListReceived(const HttpResponsePacket& response) {
    const auto* context = response.context<SearchMCAddonHttpContext>();
    MCAddonCategory* category = context ? context->getCategory() : nullptr;
    if (!response.success || !category) return;
    // This list has no add-on folders to sync and no screenshots to fetch. The listener gets the
    // category itself and is called even if the body was not accepted.
    if (mcaddonFiles::isAcceptedList(response.body)) {
        _writeData(category->getDir() + std::string(kResourceListFile), response.body);
    }
    if (m_pResourceListener) m_pResourceListener->onAuthInfoReceived(category);
}

void MyMCAddonManager::_searchMCAddonCommunityListReceived(const HttpResponsePacket& response) {
    const auto* context = response.context<SearchMCAddonHttpContext>();
    MCAddonCategory* category = context ? context->getCategory() : nullptr;
    // The listener hears of a failed request only. A successful reply without a category also
    // leaves here, but _tellFailure then stays silent.
    if (!response.success || !category) return _tellFailure(response);
    if (category->isCommunitySearch()) {
        // Every search text has its own folder under the root, so old ones would pile up. The
        // current query's folder is named as the exception, which leaves it out of the trimming
        // whatever its age.
        runtime::Utils::limitSubdirsToMostRecentExcluding(category->getRootDir(), category->getQueryFolderName(),
                                                          kKeptLists);
    }
    const std::string dir = category->getDir();
    std::vector<std::string> folders = runtime::Utils::getSubDirs(dir);
    if (mcaddonFiles::isAcceptedList(response.body)) {
        _writeData(dir + std::string(kCommunityListFile), response.body);
    }
    // Read back from disk rather than from the reply, so the folders match what the readers will
    // return, without the entries whose ids were dropped.
    const MCCommunityAddonList addons = getSearchCommunityMCAddons(category);
    _syncFolders(dir, std::move(folders), idsOf(addons));
    for (const engine::Ref<MCCommunityAddon>& addon : addons) {
        if (!addon->hasScreenshot()) fetchUserProfileMCAddonScreenshot(addon->getId(), dir);
    }
    if (m_pCommunityListener) m_pCommunityListener->onSearchCommunityMCAddonsReceived();
}

void MyMCAddonManager::_searchMCAddonUserProfileListReceived(const HttpResponsePacket& response) {
    const auto* context = response.context<SearchMCAddonHttpContext>();
    if (!response.success || !context) return _tellFailure(response);
    const ProjectCategory* projectCategory = context->getProjectCategory();
    const MCAddonCategory* category = context->getCategory();
    // Passing true makes the add-ons folder under a project category, so that the list file has a
    // place to go. The result is empty when neither category is there or the project category has
    // no folder, and then nothing is written.
    const std::string dir = _profileDir(projectCategory, category, true);
    if (dir.empty()) return;
    std::vector<std::string> folders = runtime::Utils::getSubDirs(dir);
    // The same publisher's projects live beside the add-ons.
    std::erase(folders, kProjectsFolder);
    if (mcaddonFiles::isAcceptedList(response.body)) {
        _writeData(dir + std::string(kUserProfileListFile), response.body);
    }
    if (category) {
        // Publishers are trimmed like searches, with this publisher's id as the folder to spare. A
        // profile opened from a project category alone has no such root and skips this.
        runtime::Utils::limitSubdirsToMostRecentExcluding(category->getRootDir(), category->getUserMCAddonId(),
                                                          kKeptLists);
    }
    const MCCommunityAddonList addons = getSearchUserProfileMCAddons(projectCategory, category);
    _syncFolders(dir, std::move(folders), idsOf(addons));
    for (const engine::Ref<MCCommunityAddon>& addon : addons) {
        if (!addon->hasScreenshot()) fetchUserProfileMCAddonScreenshot(addon->getId(), dir);
    }
    if (m_pCommunityListener) m_pCommunityListener->onSearchCommunityMCAddonsReceived();
}

void MyMCAddonManager::_searchMCAddonMyLikesListReceived(const HttpResponsePacket& response) {
    const auto* context = response.context<SearchMCAddonHttpContext>();
    MCAddonCategory* category = context ? context->getCategory() : nullptr;
    if (!response.success || !category) return _tellFailure(response);
    const std::string dir = category->getDir();
    std::vector<std::string> folders = runtime::Utils::getSubDirs(dir);
    // Likes are a single list per category, so there are no earlier folders to trim. An add-on
    // that is no longer in the list loses its folder in the sync below.
    if (mcaddonFiles::isAcceptedList(response.body)) _writeData(dir + std::string(kMyLikesListFile), response.body);
    const MCCommunityAddonList addons = getSearchMyLikesMCAddons(category);
    _syncFolders(dir, std::move(folders), idsOf(addons));
    for (const engine::Ref<MCCommunityAddon>& addon : addons) {
        if (!addon->hasScreenshot()) fetchUserProfileMCAddonScreenshot(addon->getId(), dir);
    }
    if (m_pCommunityListener) m_pCommunityListener->onSearchCommunityMCAddonsReceived();
}

void MyMCAddonManager::_searchMCAddonSearchSuggestionsReceived(const HttpResponsePacket& response) {
    const auto* context = response.context<SearchMCAddonHttpContext>();
    MCAddonCategory* category = context ? context->getCategory() : nullptr;
    if (!response.success || !category) return;
    if (mcaddonFiles::isAcceptedList(response.body)) {
        // Suggestions are plain terms, so storing them is all there is to do before the listener
        // reads them through getSearchSuggestions.
        _writeData(category->getDir() + std::string(kSuggestionsFile), response.body);
    }
    if (m_pSuggestionsListener) m_pSuggestionsListener->onSearchSuggestionsReceived();
}

void MyMCAddonManager::_tellFailure(const HttpResponsePacket& response) {
    // Checks success again because the handlers also come here when a successful reply has no
    // category or context.
    if (!response.success && m_pCommunityListener) m_pCommunityListener->onSearchCommunityMCAddonsFailed();
}

// Readers.

SearchMCAddonList MyMCAddonManager::getSearchMCAddons(const MCAddonCategory* category) const {
    // cacheFile would accept null, but getDir is called on the category in the same statement, so
    // null has to be caught first.
    if (!category) return {};
    return readAddons<SearchMCAddon>(cacheFile(category, kSearchListFile), category->getDir());
}

MCCommunityAddonList MyMCAddonManager::getSearchCommunityMCAddons(const MCAddonCategory* category) const {
    if (!category) return {};
    return readAddons<MCCommunityAddon>(cacheFile(category, kCommunityListFile), category->getDir());
}

SearchMCData* MyMCAddonManager::getSearchData(const MCAddonCategory* category) const {
    util::JsonDocument document;
    // A null category ends here too, through the empty path. The caller gets an object with no
    // terms and no add-ons instead of null, and below this line the category is known to exist.
    if (!readCache(document, cacheFile(category, kCommunityListFile))) return SearchMCData::create({}, {}, {});
    return SearchMCData::create(mcaddonFiles::termsOf(document, "refinements"),
                                mcaddonFiles::termsOf(document, "topSearches"), getSearchCommunityMCAddons(category));
}

std::string MyMCAddonManager::_profileDir(const ProjectCategory* projectCategory, const MCAddonCategory* category,
                                          bool create) const {
    // The project category wins when both are given. With a base of "/p/" the result is
    // "/p/_vxlrmcaddons/". An empty base gives an empty result and does not fall back to the other
    // category. `create` matters in this branch only.
    if (projectCategory) {
        const std::string base = projectCategory->getDir();
        if (base.empty()) return {};
        const std::string dir = base + std::string(kAddonsFolder);
        if (create) runtime::Utils::ensureDir(dir, true);
        return dir;
    }
    return category ? category->getDir() : std::string();
}

MCCommunityAddonList MyMCAddonManager::getSearchUserProfileMCAddons(const ProjectCategory* projectCategory,
                                                                    const MCAddonCategory* category) const {
    const std::string dir = _profileDir(projectCategory, category, true);
    // An empty folder must stop here; otherwise the bare file name would be used as a relative
    // path.
    if (dir.empty()) return {};
    return readAddons<MCCommunityAddon>(dir + std::string(kUserProfileListFile), dir);
}

AttributionToolbarStats MyMCAddonManager::getSearchUserMCAddonsStats(const ProjectCategory* projectCategory,
                                                                     const MCAddonCategory* category) const {
    const std::string dir = _profileDir(projectCategory, category, true);
    return dir.empty() ? AttributionToolbarStats{} : mcaddonFiles::statsOf(dir + std::string(kUserProfileListFile));
}

bool MyMCAddonManager::hasUserProfileServerData(const ProjectCategory* projectCategory,
                                                const MCAddonCategory* category) const {
    // Passes false so that merely asking leaves no new folder behind.
    const std::string dir = _profileDir(projectCategory, category, false);
    // The file's presence is the whole test. A stored list without entries still counts, which
    // lets a screen tell a publisher with nothing from one not fetched yet.
    return !dir.empty() && runtime::Utils::fileExists(dir + std::string(kUserProfileListFile));
}

MCCommunityAddonList MyMCAddonManager::getSearchMyLikesMCAddons(const MCAddonCategory* category) const {
    if (!category) return {};
    return readAddons<MCCommunityAddon>(cacheFile(category, kMyLikesListFile), category->getDir());
}

bool MyMCAddonManager::hasMyLikesServerData(const MCAddonCategory* category) const {
    // True once a likes list has been stored, even an empty one; getSearchMyLikesMCAddons alone
    // cannot show that difference.
    return category && runtime::Utils::fileExists(cacheFile(category, kMyLikesListFile));
}

std::vector<std::string> MyMCAddonManager::getSearchSuggestions(const MCAddonCategory* category) const {
    util::JsonDocument document;
    // A null category, a missing file and an unreadable one all give no suggestions.
    if (!readCache(document, cacheFile(category, kSuggestionsFile))) return {};
    return mcaddonFiles::termsOf(document, "suggestions");
}

}
