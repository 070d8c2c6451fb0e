#pragma once

// The data service behind every add-on screen: the user's add-ons, the actions on them, the asset download, the
// screenshots, and the searches with their cached lists.

#include <string>
#include <string_view>
#include <vector>

#include "data/mcaddons/MCAddons.h"
#include "data/net/DataRequestQueue.h"
#include "data/net/HttpPackets.h"
#include "data/projects/AttributionToolbarStats.h"

namespace data {

class ProjectCategory;
class ScreenshotHttpContext;

// The listeners, each told on the main thread. Screens set theirs when built and clear it when they leave.

class MyMCAddonManagerListener {
public:
    virtual void onMyMCAddonsReceived(bool viewMore) = 0;
    virtual void onMCAddonScreenshotReceived(const std::string& id) = 0;
    virtual void onMCAddonDeleted(const std::string& id) = 0;
    virtual void onMCAddonPublished(const std::string& id) = 0;
    virtual void onMCAddonUnpublished(const std::string& id) = 0;
    virtual void onMCAddonClaimed(const std::string& id) = 0;

protected:
    ~MyMCAddonManagerListener() = default;
};

class SearchMCAddonManagerListener {
public:
    virtual void onSearchMCAddonsReceived() = 0;
    virtual void onMCAddonScreenshotReceived(const std::string& id) = 0;

protected:
    ~SearchMCAddonManagerListener() = default;
};

class DownloadMCAddonManagerListener {
public:
    /// The package's path; empty when the download failed.
    virtual void onMCAddonDownloaded(const std::string& path) = 0;

protected:
    ~DownloadMCAddonManagerListener() = default;
};

class SearchResourceMCAddonManagerListener {
public:
    virtual void onAuthInfoReceived(MCAddonCategory* category) = 0;

protected:
    ~SearchResourceMCAddonManagerListener() = default;
};

class SearchCommunityMCAddonManagerListener {
public:
    virtual void onSearchCommunityMCAddonsReceived() = 0;
    virtual void onMCAddonScreenshotReceived(const std::string& id) = 0;
    /// The list could not be fetched; what is cached stays as it was. A list that shows nothing yet says so here
    /// rather than wait for a reply that will not come.
    virtual void onSearchCommunityMCAddonsFailed() {}

protected:
    ~SearchCommunityMCAddonManagerListener() = default;
};

class OriginalMCAddonManagerListener {
public:
    virtual void onMCAddonScreenshotReceived(const std::string& id) = 0;

protected:
    ~OriginalMCAddonManagerListener() = default;
};

class MCAddonsSearchSuggestionsListener {
public:
    virtual void onSearchSuggestionsReceived() = 0;

protected:
    ~MCAddonsSearchSuggestionsListener() = default;
};

/// Each screen or page that needs it makes its own and holds it. Every queued request holds its manager until its
/// reply has been handled or it was cancelled. Main thread only.
class MyMCAddonManager : public engine::Object {
public:
    static constexpr std::string_view kListFile = "mymcaddon_list.json";
    static constexpr std::string_view kSearchListFile = "searchmcaddons_list.json";
    static constexpr std::string_view kResourceListFile = "searchmcaddonsresource_list.json";
    static constexpr std::string_view kCommunityListFile = "searchcommunitymcaddons_list.json";
    static constexpr std::string_view kUserProfileListFile = "searchuserprofilemcaddons_list.json";
    static constexpr std::string_view kMyLikesListFile = "searchmylikesmcaddons_list.json";
    static constexpr std::string_view kSuggestionsFile = "searchsuggestions.json";
    /// Where the asset download lands in the temporary folder.
    static constexpr std::string_view kAssetFile = "getmcaddonasset.mcaddon";

    static MyMCAddonManager* create() { return engine::create<MyMCAddonManager>(); }
    bool init() { return true; }
    ~MyMCAddonManager() override;

    void setListener(MyMCAddonManagerListener* listener) { m_pListener = listener; }
    void setSearchListener(SearchMCAddonManagerListener* listener) { m_pSearchListener = listener; }
    void setDownloadListener(DownloadMCAddonManagerListener* listener) { m_pDownloadListener = listener; }
    void setSearchResourceListener(SearchResourceMCAddonManagerListener* listener) { m_pResourceListener = listener; }
    void setSearchCommunityListener(SearchCommunityMCAddonManagerListener* listener) {
        m_pCommunityListener = listener;
    }
    void setOriginalAddonListener(OriginalMCAddonManagerListener* listener) { m_pOriginalListener = listener; }
    void setMCAddonsSearchSuggestionsListener(MCAddonsSearchSuggestionsListener* listener) {
        m_pSuggestionsListener = listener;
    }

    // The user's list.

    /// U + "mcaddons/", created when missing and kept out of backups.
    static std::string getDataDir();
    void fetchMyMCAddonsList(bool viewMore);
    /// The add-ons of the cached list, in its order. Sort them with `MyMCAddon::isMoreRecent`.
    MyMCAddonList getMyMCAddons() const;
    AttributionToolbarStats getMyMCAddonsStats() const;

    void incPendingRequests() { ++m_iPendingRequests; }
    void decPendingRequests() { m_iPendingRequests = std::max(m_iPendingRequests - 1, 0); }
    void clearPendingRequests() { m_iPendingRequests = 0; }
    int getPendingRequests() const { return m_iPendingRequests; }
    /// Screens ask before they publish, unpublish, claim, delete or load more.
    bool isAppSyncInProgress() const { return m_iPendingRequests > 0; }
    /// Cancels every queued request of the app and empties the screenshot queue; with `reset` the count is 0.
    void cancelAllPendingRequests(bool reset);
    /// Deletes everything of the user's add-ons on the device. Sign-out calls it.
    void logout();
    /// Replaces the file whole, or leaves it as it was.
    static void _writeData(const std::string& path, std::string_view text);
    static void deleteAddonOnDevice(const std::string& dir);

    // Actions on one add-on. An id that may not name a folder is refused: nothing is sent, nobody is told.

    void removeMCAddon(const std::string& id);
    void publishMCAddon(const std::string& id);
    void unpublishMCAddon(const std::string& id);
    void claimMCAddon(const std::string& id);
    void reportMCAddon(const std::string& id);
    void likeMCAddon(const std::string& id, bool like);
    /// The package, for installing into Minecraft. The download listener hears the outcome.
    void fetchMCAddon(const std::string& id);

    // Screenshots, one download at a time for the whole app.

    void fetchMCAddonScreenshot(const std::string& id, ScreenshotHttpContext* context);
    /// Of one of the user's add-ons.
    void fetchMCAddonScreenshot(const std::string& id);
    /// Into `dir` + id + "/", for a community, profile, likes or search list.
    void fetchUserProfileMCAddonScreenshot(const std::string& id, const std::string& dir);
    /// Of the add-on that a remix came from.
    void fetchOriginalMCAddonScreenshot(const std::string& id);
    void fetchOriginalMCAddonScreenshot(const std::string& id, ScreenshotHttpContext* context);
    void fetchMCAddonCommunitySearchScreenshots(const MCCommunityAddonList& addons, const MCAddonCategory* category);
    /// How many screenshot downloads wait, the running one included.
    static size_t queuedScreenshotCount();

    // Searches. Each stores its reply in the category's folder and tells its listener; the readers read it back.

    void searchMCAddons(MCAddonCategory* category);
    void searchMCAddonsResources(MCAddonCategory* category);
    void searchMCAddonsCommunity(MCAddonCategory* category);
    /// Needs a project category or a category; either may be null.
    void searchMCAddonsUserProfile(ProjectCategory* projectCategory, MCAddonCategory* category);
    void searchMCAddonsMyLikes(MCAddonCategory* category);
    void searchMCAddonsSearchSuggestions(MCAddonCategory* category);

    SearchMCAddonList getSearchMCAddons(const MCAddonCategory* category) const;
    MCCommunityAddonList getSearchCommunityMCAddons(const MCAddonCategory* category) const;
    /// Never null.
    SearchMCData* getSearchData(const MCAddonCategory* category) const;
    MCCommunityAddonList getSearchUserProfileMCAddons(const ProjectCategory* projectCategory,
                                                      const MCAddonCategory* category) const;
    AttributionToolbarStats getSearchUserMCAddonsStats(const ProjectCategory* projectCategory,
                                                       const MCAddonCategory* category) const;
    bool hasUserProfileServerData(const ProjectCategory* projectCategory, const MCAddonCategory* category) const;
    MCCommunityAddonList getSearchMyLikesMCAddons(const MCAddonCategory* category) const;
    bool hasMyLikesServerData(const MCAddonCategory* category) const;
    std::vector<std::string> getSearchSuggestions(const MCAddonCategory* category) const;

    /// The screenshot downloads of the whole app; the first is the one in flight.
    static DataRequestQueue m_MCAddonScreenshotDownloads;

private:
    void _myMCAddonListReceived(const HttpResponsePacket& response);
    void _addonRemoved(const HttpResponsePacket& response);
    void _addonPublished(const HttpResponsePacket& response);
    void _addonUnpublished(const HttpResponsePacket& response);
    void _addonClaimed(const HttpResponsePacket& response);
    void _addonReported(const HttpResponsePacket& response);
    void _addonLiked(const HttpResponsePacket& response);
    void _addonDownloadReceived(const HttpResponsePacket& response);
    void _addonScreenshotReceived(const HttpResponsePacket& response);
    void _searchMCAddonListReceived(const HttpResponsePacket& response);
    void _searchMCAddonResourceListReceived(const HttpResponsePacket& response);
    void _searchMCAddonCommunityListReceived(const HttpResponsePacket& response);
    void _searchMCAddonUserProfileListReceived(const HttpResponsePacket& response);
    void _searchMCAddonMyLikesListReceived(const HttpResponsePacket& response);
    void _searchMCAddonSearchSuggestionsReceived(const HttpResponsePacket& response);

    enum class Action { Remove, Publish, Unpublish, Claim };
    void _postAction(Action action, const std::string& id);
    void _actionDone(Action action, const HttpResponsePacket& response);
    void _tellScreenshot(const std::string& id) const;
    /// A community, profile or likes list that did not come.
    void _tellFailure(const HttpResponsePacket& response);
    /// The folder and file of a profile list; `create` makes the folder.
    std::string _profileDir(const ProjectCategory* projectCategory, const MCAddonCategory* category, bool create) const;
    /// Brings the add-on folders of a list's folder in line with its ids.
    static void _syncFolders(const std::string& dir, std::vector<std::string> folders, std::vector<std::string> ids);

    MyMCAddonManagerListener* m_pListener = nullptr;
    SearchMCAddonManagerListener* m_pSearchListener = nullptr;
    DownloadMCAddonManagerListener* m_pDownloadListener = nullptr;
    SearchResourceMCAddonManagerListener* m_pResourceListener = nullptr;
    SearchCommunityMCAddonManagerListener* m_pCommunityListener = nullptr;
    OriginalMCAddonManagerListener* m_pOriginalListener = nullptr;
    MCAddonsSearchSuggestionsListener* m_pSuggestionsListener = nullptr;
    int m_iPendingRequests = 0;
};

}
