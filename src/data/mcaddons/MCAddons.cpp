/*
 * Fills the add-on models from JSON, derives their folders and files from an id, and keeps
 * download and sync state in small files beside the screenshot. Add-on folders come from
 * `folderOf`, which gives an empty string for an id it refuses; the file and state methods pass
 * that emptiness on, so such an add-on simply has no files. Categories work out their cache
 * folders themselves and create them on the way. The installer part picks the way of installing
 * from a feature flag, the platform and a permission.
 */
#include "data/mcaddons/MCAddons.h"

#include <array>

#include "data/AppFeatureFlags.h"
#include "data/mcaddons/MinecraftFileManager.h"
#include "platform/CppUtil.h"
#include "util/JsonUtils.h"
#include "util/files/Directories.h"
#include "util/files/Files.h"
#include "util/files/Paths.h"
#include "util/text/Numbers.h"

namespace data {

namespace {

using util::JsonUtils;

// Gives an empty search a folder name, as its path would otherwise have an empty part.
constexpr std::string_view kEmptyQueryFolder = "VXLR_EMPTY_QUERY";

struct FilterEntry {
    int value;
    std::string_view resourceType;
    std::string_view kindName;
};

// The empty `kNone` row lets a filter be cleared through the same lookup that sets one.
constexpr std::array<FilterEntry, 5> kFilters{{
    {MinecraftFilterCategory::kSkin, "resource:skin", "skin"},
    {MinecraftFilterCategory::kItem, "resource:item", "item"},
    {MinecraftFilterCategory::kBlock, "resource:block", "block"},
    {MinecraftFilterCategory::kMob, "resource:mob", "mob"},
    {MinecraftFilterCategory::kNone, "", ""},
}};

// Used in both directions, by `readSyncState` and `writeSyncState`. `None` has no code and is
// stored as the absence of the file. Changing a code makes files already on disk read as `None`.
constexpr std::array<std::pair<std::string_view, MCAddonSyncState>, 4> kSyncCodes{{
    {"DSND", MCAddonSyncState::WaitingToSend},
    {"DRCV", MCAddonSyncState::WaitingToReceive},
    {"SEND", MCAddonSyncState::Sending},
    {"RECV", MCAddonSyncState::Receiving},
}};

/// `dir` + `id` + "/", or nothing for an id that may not name a folder.
std::string folderOf(std::string_view dir, std::string_view id) {
    // Gives nothing rather than a partial path, so that callers do not end up working in the
    // parent folder.
    if (dir.empty() || !isSafeAddonId(id)) return {};
    return std::string(dir) + std::string(id) + '/';
}

std::string screenshotIn(const std::string& dir) {
    return dir.empty() ? std::string() : dir + std::string(MyMCAddon::kScreenshotFile);
}

bool hasFile(const std::string& path) {
    return !path.empty() && runtime::Utils::fileExists(path);
}

/// At most `limit` bytes of a small state file; nothing when it cannot be opened.
std::optional<std::string> readHead(const std::string& path, size_t limit) {
    if (path.empty()) return std::nullopt;
    std::optional<std::string> bytes = runtime::Utils::read(path);
    // The whole file is read first; the limit bounds only what callers parse.
    if (bytes && bytes->size() > limit) bytes->resize(limit);
    return bytes;
}

std::string madeDir(std::string dir) {
    if (!runtime::Utils::dirExists(dir)) runtime::Utils::makeDirs(dir);
    return dir;
}

}

bool isSafeAddonId(std::string_view id) {
    // The backslash is refused as well, because it separates folders on Windows.
    return util::isSafeName(id) && id.find('\\') == std::string_view::npos;
}

// Templates.

bool MCAddon::init(std::string_view name, std::string_view id, std::string_view image, std::string_view type,
                   std::string_view auth) {
    m_sName = name;
    m_sId = id;
    m_sType = type;
    setPrivilege(auth);
    // An unknown type has no folder, so the path is then just the image name.
    m_sImagePath = pictureFolderOf(type) + std::string(image);
    return true;
}

std::string MCAddon::pictureFolderOf(std::string_view type) {
    if (type == "resource:mob") return "mcaddons/mobs/";
    if (type == "resource:block") return "mcaddons/blocks/";
    if (type == "resource:skin") return "mcaddons/skins/";
    if (type == "resource:item") return "mcaddons/items/";
    return {};
}

// The community's add-ons.

bool MCCommunityAddon::init(std::string_view folder) {
    m_sFolder = folder;
    return true;
}

void MCCommunityAddon::deserialize(const util::JsonValue& value) {
    // Anything but an object leaves the earlier values in place.
    if (!value.IsObject()) return;
    m_sName = JsonUtils::getString(value, "name");
    m_sId = JsonUtils::getString(value, "id");
    m_sFileType = JsonUtils::getString(value, "mcFileType");
    m_sPublisherName = JsonUtils::getString(value, "publisherName");
    m_sOriginalName = JsonUtils::getString(value, "originalProjectName");
    m_sOriginalPublisherName = JsonUtils::getString(value, "originalPublisherName");
    m_sOriginalId = JsonUtils::getString(value, "originalId");
    m_iLikes = JsonUtils::getInteger(value, "likes");
    m_iViews = JsonUtils::getInteger(value, "views");
    m_bLiked = JsonUtils::getBoolean(value, "liked");
}

void MCCommunityAddon::setInfoFromOriginal(std::string id, std::string publisherName, std::string name) {
    // From here on `getDir` follows the new id, as paths are worked out on each call. The separate
    // fields for the original's id, name and publisher are not touched.
    m_sId = std::move(id);
    m_sPublisherName = std::move(publisherName);
    m_sName = std::move(name);
}

std::string MCCommunityAddon::getDir() const {
    return folderOf(m_sFolder, m_sId);
}

std::string MCCommunityAddon::getScreenshotFile() const {
    return screenshotIn(getDir());
}

bool MCCommunityAddon::hasScreenshot() const {
    return hasFile(getScreenshotFile());
}

std::string MCCommunityAddon::getOriginalScreenshotFile() const {
    // Uses `m_sId`, so it names the original's picture once `setInfoFromOriginal` has put the
    // original's id there.
    return screenshotIn(folderOf(CppUtil::getAppSupportDir() + "omc/", m_sId));
}

bool MCCommunityAddon::hasOriginalScreenshot() const {
    return hasFile(getOriginalScreenshotFile());
}

// The user's add-ons.

void MyMCAddon::deserialize(const util::JsonValue& value) {
    if (!value.IsObject()) return;
    m_sId = JsonUtils::getString(value, "id");
    m_sName = JsonUtils::getString(value, "name");
    m_iModified = JsonUtils::getLong(value, "modified");
    m_bPublished = JsonUtils::getBoolean(value, "isPublished");
    m_bFeatured = JsonUtils::getBoolean(value, "isFeatured");
    m_sPublishState = JsonUtils::getString(value, "publishState");
    m_iViews = JsonUtils::getInteger(value, "views");
    m_iLikes = JsonUtils::getInteger(value, "likes");
    const std::string kind = JsonUtils::getString(value, "mcFileType");
    // Any text but these two becomes `Other`.
    m_fileKind = kind == "skin" ? FileKind::Skin : kind == "addon" ? FileKind::Addon : FileKind::Other;
    // An add-on that the service says nothing about was made signed in.
    if (JsonUtils::getString(value, "authState", "auth") == "auth") m_bAnonymous = false;
    m_sRejectionTitle = JsonUtils::getString(value, "rejectionTitle");
    m_iRejectionTime = JsonUtils::getLong(value, "rejectionTimestamp");
    m_vDeclinedReasons = JsonUtils::getArrayOfStrings(value, "rejectionReasons");
    m_sRejectionMessage = JsonUtils::getString(value, "rejectionMessage");
}

std::string MyMCAddon::getDir() const {
    return folderOf(CppUtil::getUserDataDir() + "mcaddons/", m_sId);
}

std::string MyMCAddon::getScreenshotFile() const {
    return screenshotIn(getDir());
}

bool MyMCAddon::hasScreenshot() const {
    return hasFile(getScreenshotFile());
}

MCAddonSyncState MyMCAddon::getSyncState() const {
    // Judges by the screenshot alone; the state stored in the sync file comes from
    // `readSyncState`.
    return hasScreenshot() ? MCAddonSyncState::None : MCAddonSyncState::Receiving;
}

bool MyMCAddon::requiresDownload() const {
    // Only a strictly older copy counts: a stored 100 against 120 needs a download, 120 against
    // 120 does not.
    return readRemoteState().modified < m_iModified;
}

MCAddonRemoteState MyMCAddon::readRemoteState() const {
    const std::string dir = getDir();
    // Fifty bytes leave ample room for a 64-bit decimal, which takes at most 20 characters.
    const std::optional<std::string> text = readHead(dir.empty() ? dir : dir + std::string(kRemoteFile), 50);
    if (!text) return {};
    return {true, runtime::Utils::parseLong(*text)};
}

void MyMCAddon::writeRemoteState(const MCAddonRemoteState& state) const {
    const std::string dir = getDir();
    if (dir.empty()) return;
    const std::string path = dir + std::string(kRemoteFile);
    // Removing the file is how "not there" is stored; `readRemoteState` then finds nothing and
    // gives the default state.
    if (state.exists) {
        runtime::Utils::write(path, std::to_string(state.modified));
    } else {
        runtime::Utils::removeFile(path);
    }
}

MCAddonSyncState MyMCAddon::readSyncState() const {
    const std::string dir = getDir();
    const std::optional<std::string> text = readHead(dir.empty() ? dir : dir + std::string(kSyncingFile), 20);
    if (!text) return MCAddonSyncState::None;
    for (const auto& [code, state] : kSyncCodes) {
        // The match is exact, so a code with trailing whitespace or an unknown one reads as
        // `None`. The 20-byte limit cannot cut a longer text down to a four-letter code.
        if (*text == code) return state;
    }
    return MCAddonSyncState::None;
}

void MyMCAddon::writeSyncState(MCAddonSyncState state) const {
    const std::string dir = getDir();
    if (dir.empty()) return;
    const std::string path = dir + std::string(kSyncingFile);
    for (const auto& [code, known] : kSyncCodes) {
        if (known == state) {
            runtime::Utils::write(path, code);
            return;
        }
    }
    runtime::Utils::removeFile(path);
}

bool MyMCAddon::isMoreRecent(const MyMCAddon* a, const MyMCAddon* b) {
    // Newest first; with equal times the names run backwards, "B" before "A". Two equal add-ons
    // give false both ways, which `std::sort` requires of a comparison.
    if (a->m_iModified != b->m_iModified) return a->m_iModified > b->m_iModified;
    return b->m_sName < a->m_sName;
}

// Tutorials.

bool SearchMCAddon::init(std::string_view folder) {
    m_sFolder = folder;
    return true;
}

void SearchMCAddon::deserialize(const util::JsonValue& value) {
    if (!value.IsObject()) return;
    m_sId = JsonUtils::getString(value, "id");
    m_sName = JsonUtils::getString(value, "name");
    m_sDifficulty = JsonUtils::getString(value, "difficulty", "undefined");
    setPrivilege(JsonUtils::getString(value, "auth"));
}

std::string SearchMCAddon::getDir() const {
    return folderOf(m_sFolder, m_sId);
}

std::string SearchMCAddon::getScreenshotFile() const {
    return screenshotIn(getDir());
}

bool SearchMCAddon::hasScreenshot() const {
    return hasFile(getScreenshotFile());
}

bool SearchMCData::init(Terms refinements, Terms topSearches, MCCommunityAddonList results) {
    m_vRefinements = std::move(refinements);
    m_vTopSearches = std::move(topSearches);
    m_vResults = std::move(results);
    return true;
}

// Categories.

bool MCAddonCategory::init(std::string_view id, std::string_view name, bool published) {
    m_sId = id;
    m_sName = name;
    m_bPublished = published;
    return true;
}

void MCAddonCategory::setMinecraftFilterCategory(MinecraftFilterCategory filter) {
    const auto found = std::ranges::find(kFilters, filter.value, &FilterEntry::value);
    // An unlisted filter keeps the previous type and kind.
    if (found == kFilters.end()) return;
    m_sResourceType = found->resourceType;
    m_sKindName = found->kindName;
}

std::string MCAddonCategory::getRootDir() const {
    const std::string support = CppUtil::getAppSupportDir();
    // The checks run in order of precedence: a community search wins over a user id, and a user id
    // over the published flag.
    if (m_bCommunitySearch) return madeDir(support + (m_bSearchSuggestion ? "mccs/ss/" : "mccs/q/"));
    if (!m_sUserMCAddonId.empty()) return madeDir(support + "mpu/");
    if (!m_bPublished) return madeDir(support + "m/explore/");
    std::string dir = support + "m/p/";
    if (!m_sCommunityCategory.empty()) {
        // "recent" with the skin filter gives "m/p/r-skin/"; any other category without a filter
        // gives "m/p/f/".
        dir += m_sCommunityCategory == "recent" ? "r" : "f";
        dir += m_sResourceType.empty() ? "/" : "-" + m_sKindName + "/";
    }
    return madeDir(std::move(dir));
}

std::string MCAddonCategory::getQueryFolderName() const {
    return m_sSearchQuery.empty() ? std::string(kEmptyQueryFolder)
                                  : util::FilePathSanitizer::sanitizeFilePath(m_sSearchQuery);
}

bool MCAddonCategory::hasSafeDir() const {
    // Searches use a fixed or sanitized folder name, so there is no id to check.
    if (m_bCommunitySearch) return true;
    const std::string& own = !m_sUserMCAddonId.empty() ? m_sUserMCAddonId : m_sId;
    // An empty id passes. For a refused one `getDir` leaves the id out and returns the root folder
    // that categories share, so this method is how a caller tells that case apart.
    return own.empty() || isSafeAddonId(own);
}

std::string MCAddonCategory::getDir() const {
    std::string dir = getRootDir();
    if (!m_bCommunitySearch) {
        const std::string& own = !m_sUserMCAddonId.empty() ? m_sUserMCAddonId : m_sId;
        if (isSafeAddonId(own)) dir += own + '/';
    } else if (!m_bSearchSuggestion) {
        // Suggestions skip this step and share one folder, whatever the query.
        dir += getQueryFolderName() + '/';
    }
    return madeDir(std::move(dir));
}

// Installation.

MCAddonInstaller::Type MCAddonInstaller::getType() {
    // Either the flag or a recent enough iOS is sufficient to go on to the permission check;
    // without both the type is `Share`.
    if (!AppFeatureFlags::appUsesFilesForMCAddons() && !CppUtil::isUsingIOSThirteenOrHigher()) return Share;
    // The permission is looked up on each call, so the answer can change while the app runs.
    return MinecraftFileManager().hasPermissions() ? Direct : Unavailable;
}

std::string MCAddonInstaller::getTypeAsURLParam() {
    switch (getType()) {
        case Direct: return "direct";
        case Unavailable: return "unavailable";
        case Share: break;
    }
    return "share";
}

// `Unavailable` becomes "direct" here, while `getTypeAsURLParam` tells it apart.
std::string MCAddonInstaller::getTypeAsApiURLParam() {
    // The permission is asked for, as the platform may look at it, but the service learns only the mode.
    return getType() == Share ? "share" : "direct";
}

}
