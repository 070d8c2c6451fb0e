#pragma once

// The Minecraft add-ons as the app knows them: resource templates, the community's add-ons, the user's own, the
// tutorial add-ons, and the lists that select them.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/account/ObjectWithPrivileges.h"
#include "data/projects/community/AddonProjectSource.h"
#include "engine/core/AutoreleasePool.h"
#include "util/json/JsonFwd.h"

namespace data {

/// Whether an id from the service may name a folder: not empty, ".", or "..", and without "/", "\" or NUL.
/// An id that fails is never joined to a path.
bool isSafeAddonId(std::string_view id);

/// A kind of resource that a list can be filtered by.
struct MinecraftFilterCategory {
    static constexpr int kNone = -1;
    static constexpr int kSkin = 0;
    static constexpr int kItem = 1;
    static constexpr int kBlock = 2;
    static constexpr int kMob = 3;

    int value = kNone;
};

/// A resource template that a new add-on can start from.
class MCAddon : public engine::Object, public vxlrapp::data::ObjectWithPrivileges {
public:
    static MCAddon* create(std::string_view name, std::string_view id, std::string_view image, std::string_view type,
                           std::string_view auth) {
        return engine::create<MCAddon>(name, id, image, type, auth);
    }
    bool init(std::string_view name, std::string_view id, std::string_view image, std::string_view type,
              std::string_view auth);

    /// The folder of a kind's pictures, "mcaddons/mobs/" for "resource:mob"; empty for any other type.
    static std::string pictureFolderOf(std::string_view type);

    const std::string& getName() const { return m_sName; }
    const std::string& getId() const { return m_sId; }
    const std::string& getImagePath() const { return m_sImagePath; }
    const std::string& getType() const { return m_sType; }
    std::string getPrivilegeName() const override { return m_sName; }

private:
    std::string m_sName;
    std::string m_sId;
    std::string m_sImagePath;
    std::string m_sType;
};

/// One published add-on in a community, publisher, likes or search list.
class MCCommunityAddon : public engine::Object {
public:
    static MCCommunityAddon* create(std::string_view folder) { return engine::create<MCCommunityAddon>(folder); }
    bool init(std::string_view folder);
    /// A value that is not an object changes nothing.
    void deserialize(const util::JsonValue& value);

    const std::string& getName() const { return m_sName; }
    const std::string& getId() const { return m_sId; }
    const std::string& getFileType() const { return m_sFileType; }
    const std::string& getFolder() const { return m_sFolder; }
    const std::string& getPublisherName() const { return m_sPublisherName; }
    const std::string& getOriginalAddonName() const { return m_sOriginalName; }
    const std::string& getOriginalPublisherName() const { return m_sOriginalPublisherName; }
    const std::string& getOriginalAddonId() const { return m_sOriginalId; }
    int getLikes() const { return m_iLikes; }
    int getViews() const { return m_iViews; }
    bool isLiked() const { return m_bLiked; }
    bool getShowPublisher() const { return m_bShowPublisher; }

    void setLikes(int likes) { m_iLikes = likes; }
    void setLiked(bool liked) { m_bLiked = liked; }
    void setShowPublisher(bool show) { m_bShowPublisher = show; }
    void setOriginalAddonName(std::string name) { m_sOriginalName = std::move(name); }
    void setOriginalPublisherName(std::string name) { m_sOriginalPublisherName = std::move(name); }
    void setOriginalAddonId(std::string id) { m_sOriginalId = std::move(id); }
    /// Shows the add-on that a remix came from in the same object.
    void setInfoFromOriginal(std::string id, std::string publisherName, std::string name);

    /// Whether it is no remix.
    bool isOriginal() const { return m_sOriginalName.empty() && m_sOriginalId.empty(); }

    /// The add-on's folder in its list's folder. Empty when the id may not name a folder.
    std::string getDir() const;
    std::string getScreenshotFile() const;
    bool hasScreenshot() const;
    /// Its screenshot was asked for and did not come; until the list is read again, nothing more is on its way.
    void setScreenshotUnavailable() { m_bScreenshotUnavailable = true; }
    bool isScreenshotUnavailable() const { return m_bScreenshotUnavailable; }
    /// Where the screenshot of the add-on that this one was remixed from is kept.
    std::string getOriginalScreenshotFile() const;
    bool hasOriginalScreenshot() const;

private:
    std::string m_sName;
    std::string m_sId;
    std::string m_sFileType;
    std::string m_sFolder;
    std::string m_sPublisherName;
    std::string m_sOriginalName;
    std::string m_sOriginalPublisherName;
    std::string m_sOriginalId;
    int m_iLikes = 0;
    int m_iViews = 0;
    bool m_bLiked = false;
    bool m_bShowPublisher = true;
    bool m_bScreenshotUnavailable = false;
};

/// What "remote.txt" of a user's add-on says: the modified time of the copy last taken from the service.
struct MCAddonRemoteState {
    MCAddonRemoteState() = default;
    MCAddonRemoteState(bool exists, int64_t modified) : exists(exists), modified(modified) {}
    bool operator==(const MCAddonRemoteState&) const = default;

    bool exists = false;
    int64_t modified = 0;
};

/// The transfer state of a user's add-on, as "syncing.txt" keeps it.
enum class MCAddonSyncState : int {
    WaitingToSend = 0,     ///< "DSND"
    WaitingToReceive = 1,  ///< "DRCV"
    Sending = 2,           ///< "SEND"
    Receiving = 3,         ///< "RECV"
    None = 4,              ///< no file
};

/// One add-on of the signed-in user.
class MyMCAddon : public engine::Object {
public:
    static constexpr std::string_view kScreenshotFile = "screenshot.png";
    static constexpr std::string_view kRemoteFile = "remote.txt";
    static constexpr std::string_view kSyncingFile = "syncing.txt";

    enum class FileKind : int { Addon = 0, Skin = 1, Other = 2 };

    static MyMCAddon* create() { return engine::create<MyMCAddon>(); }
    bool init() { return true; }
    MyMCAddon* refreshModel() { return this; }
    /// A value that is not an object changes nothing.
    void deserialize(const util::JsonValue& value);

    const std::string& getId() const { return m_sId; }
    void setId(std::string id) { m_sId = std::move(id); }
    const std::string& getName() const { return m_sName; }
    void setName(std::string name) { m_sName = std::move(name); }
    int64_t getModified() const { return m_iModified; }
    bool isPublished() const { return m_bPublished; }
    bool isFeatured() const { return m_bFeatured; }
    const std::string& getPublishState() const { return m_sPublishState; }
    int getViews() const { return m_iViews; }
    int getLikes() const { return m_iLikes; }
    int getTag() const { return m_iTag; }
    void setTag(int tag) { m_iTag = tag; }
    FileKind getFileKind() const { return m_fileKind; }
    bool isAnonymous() const { return m_bAnonymous; }
    const std::string& getRejectionTitle() const { return m_sRejectionTitle; }
    int64_t getRejectionTime() const { return m_iRejectionTime; }
    const std::vector<std::string>& getDeclinedReasons() const { return m_vDeclinedReasons; }
    const std::string& getRejectionMessage() const { return m_sRejectionMessage; }

    // Only the create entry of a list has these.
    const std::string& getCreateCaption() const { return m_sCreateCaption; }
    void setCreateCaption(std::string caption) { m_sCreateCaption = std::move(caption); }
    const std::string& getCreateImage() const { return m_sCreateImage; }
    void setCreateImage(std::string image) { m_sCreateImage = std::move(image); }

    /// The add-on's folder. Empty when the id may not name a folder.
    std::string getDir() const;
    std::string getScreenshotFile() const;
    bool hasScreenshot() const;
    /// Receiving while there is no screenshot yet.
    MCAddonSyncState getSyncState() const;
    /// Whether the service has a newer add-on than the one last taken.
    bool requiresDownload() const;

    MCAddonRemoteState readRemoteState() const;
    void writeRemoteState(const MCAddonRemoteState& state) const;
    MCAddonSyncState readSyncState() const;
    void writeSyncState(MCAddonSyncState state) const;

    /// Newest first; of equal times the greater name first.
    static bool isMoreRecent(const MyMCAddon* a, const MyMCAddon* b);

private:
    std::string m_sId;
    std::string m_sName;
    int64_t m_iModified = 0;
    bool m_bPublished = false;
    bool m_bFeatured = false;
    std::string m_sPublishState;
    int m_iViews = 0;
    int m_iLikes = 0;
    int m_iTag = 0;
    FileKind m_fileKind = FileKind::Other;
    bool m_bAnonymous = true;
    std::string m_sRejectionTitle;
    int64_t m_iRejectionTime = 0;
    std::vector<std::string> m_vDeclinedReasons;
    std::string m_sRejectionMessage;
    std::string m_sCreateCaption;
    std::string m_sCreateImage;
};

/// A tutorial add-on from the service.
class SearchMCAddon : public engine::Object, public vxlrapp::data::ObjectWithPrivileges {
public:
    static SearchMCAddon* create(std::string_view folder) { return engine::create<SearchMCAddon>(folder); }
    bool init(std::string_view folder);
    /// A value that is not an object changes nothing.
    void deserialize(const util::JsonValue& value);

    const std::string& getId() const { return m_sId; }
    const std::string& getName() const { return m_sName; }
    const std::string& getDifficulty() const { return m_sDifficulty; }
    const std::string& getFolder() const { return m_sFolder; }
    std::string getPrivilegeName() const override { return m_sName; }

    /// Empty when the id may not name a folder.
    std::string getDir() const;
    std::string getScreenshotFile() const;
    bool hasScreenshot() const;

private:
    std::string m_sId;
    std::string m_sName;
    std::string m_sDifficulty = "undefined";
    std::string m_sFolder;
};

using MCCommunityAddonList = std::vector<engine::Ref<MCCommunityAddon>>;
using MyMCAddonList = std::vector<engine::Ref<MyMCAddon>>;
using SearchMCAddonList = std::vector<engine::Ref<SearchMCAddon>>;

/// A cached community search: its refinements, its top searches and its results.
class SearchMCData : public engine::Object {
public:
    using Terms = std::vector<std::string>;

    static SearchMCData* create(Terms refinements, Terms topSearches, MCCommunityAddonList results) {
        return engine::create<SearchMCData>(std::move(refinements), std::move(topSearches), std::move(results));
    }
    bool init(Terms refinements, Terms topSearches, MCCommunityAddonList results);

    Terms getRefinements() const { return m_vRefinements; }
    void setRefinements(Terms terms) { m_vRefinements = std::move(terms); }
    Terms getTopSearches() const { return m_vTopSearches; }
    void setTopSearches(Terms terms) { m_vTopSearches = std::move(terms); }
    MCCommunityAddonList getSearchResults() const { return m_vResults; }
    void setSearchResults(MCCommunityAddonList results) { m_vResults = std::move(results); }

private:
    Terms m_vRefinements;
    Terms m_vTopSearches;
    MCCommunityAddonList m_vResults;
};

/// What a list or a search asks the service for, and where its reply is kept.
class MCAddonCategory : public AddonProjectSource {
public:
    static MCAddonCategory* create(std::string_view id, std::string_view name, bool published) {
        return engine::create<MCAddonCategory>(id, name, published);
    }
    bool init(std::string_view id, std::string_view name, bool published);

    std::string getId() const { return m_sId; }
    std::string getName() const { return m_sName; }
    bool isPublished() const { return m_bPublished; }
    bool isCommunitySearch() const { return m_bCommunitySearch; }
    bool isSearchSuggestion() const { return m_bSearchSuggestion; }
    std::string getUserMCAddonId() const override { return m_sUserMCAddonId; }
    std::string getSearchQuery() const { return m_sSearchQuery; }
    std::string getResourceType() const { return m_sResourceType; }
    std::string getCommunityCategory() const { return m_sCommunityCategory; }
    std::string getKindName() const { return m_sKindName; }

    void setUserMCAddonId(std::string id) { m_sUserMCAddonId = std::move(id); }
    void setCommunityCategory(std::string category) { m_sCommunityCategory = std::move(category); }
    void setSearchQuery(std::string query) { m_sSearchQuery = std::move(query); }
    void setIsCommunitySearch(bool search) { m_bCommunitySearch = search; }
    void setIsSearchSuggestion(bool suggestion) { m_bSearchSuggestion = suggestion; }
    /// A value outside -1 to 3 changes nothing.
    void setMinecraftFilterCategory(MinecraftFilterCategory filter);

    /// The folder that holds this kind of list, created when missing.
    std::string getRootDir() const;
    /// The list's own folder, created when missing. A user add-on id or category id that may not name a folder
    /// is left out, so the root is answered.
    std::string getDir() const;
    /// False when the id that names the list's folder may not name one; such a list is never asked for.
    bool hasSafeDir() const;
    /// The name under which `getDir` keeps a community search below its root.
    std::string getQueryFolderName() const;
    std::string getCacheDir() const override { return getDir(); }

private:
    std::string m_sId;
    std::string m_sName;
    std::string m_sUserMCAddonId;
    std::string m_sResourceType;
    std::string m_sCommunityCategory;
    std::string m_sKindName;
    std::string m_sSearchQuery;
    bool m_bPublished = false;
    bool m_bCommunitySearch = false;
    bool m_bSearchSuggestion = false;
};

/// How an add-on reaches Minecraft on this device.
class MCAddonInstaller {
public:
    enum Type : int { Share = 0, Direct = 1, Unavailable = 2 };

    static Type getType();
    /// For the add-on editor's page: "share", "direct" or "unavailable".
    static std::string getTypeAsURLParam();
    /// For the asset request: "share" or "direct".
    static std::string getTypeAsApiURLParam();
};

}
