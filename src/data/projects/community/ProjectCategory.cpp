/*
 * Turns the settings of a list into the category and limit values of its request, and into the
 * folder where its reply and projects are cached. `getSamplesRootDir` picks a root by testing the
 * kind of list in a fixed order, and `getDir` adds the search query and the id below it. Nothing
 * is remembered between calls, so the settings must be complete before the first request: a later
 * change points the same object at another folder.
 */
#include "data/projects/community/ProjectCategory.h"

#include <algorithm>

#include "data/i18n/VexlorI18N.h"
#include "data/projects/community/ProjectCategoryHelper.h"
#include "engine/core/Random.h"
#include "platform/CppUtil.h"
#include "util/JsonUtils.h"
#include "util/Utils.h"

namespace data {

namespace {

namespace Utils = runtime::Utils;
using util::FilePathSanitizer;
using util::JsonUtils;

constexpr std::string_view kExplore = "explore";
constexpr std::string_view kBestOf = "bestofvexlor";
constexpr std::string_view kPublished = "published";
constexpr std::string_view kPublishedByUser = "publishedbyuser";
constexpr std::string_view kRemixes = "rl";
constexpr std::string_view kSearches = "cs";

constexpr unsigned kUsualPageSize = 12;
constexpr unsigned kPublishedPageSize = 48;

/// An id may name several levels of folders, but cannot climb out of its root.
std::string confined(std::string_view id) {
    std::vector<std::string> pieces = Utils::split(id, "/");
    for (std::string& piece : pieces) {
        // Each level is looked at alone. A safe name stays exactly as it is, so only the others
        // are rewritten, and the slashes between them remain folder levels.
        if (!util::isSafeName(piece)) piece = FilePathSanitizer::sanitizeFilePath(piece);
    }
    return Utils::join(pieces, "/");
}

std::string cacheDir(std::string_view root) {
    return util::joinPath(CppUtil::getAppSupportDir(), root) + '/';
}

}

void ProjectCategory::deserialize(const util::JsonValue& entry) {
    // Anything but an object leaves the category as it was; a fresh one then keeps its empty id
    // and fails `isValidBundledCategory`.
    if (!entry.IsObject()) return;
    m_spec.id = JsonUtils::getString(entry, "id");
    const std::string name = JsonUtils::getString(entry, "name");
    // The name in the file doubles as a translation key, and is shown as it stands when there is
    // no translation.
    const std::string* translated = VexlorI18N::find(name);
    m_spec.name = translated ? *translated : name;
    m_spec.info = JsonUtils::getString(entry, "info");
    m_sImg = JsonUtils::getString(entry, "img");
    m_sZRImg = JsonUtils::getString(entry, "zrimg");
    m_sZRMsg = JsonUtils::getString(entry, "zrmsg");
}

std::string ProjectCategory::getCategoryId() const {
    // A complete id such as "published:recent" gives "recent", and the kids id is ignored.
    // Otherwise the id "a" with the kids id "b" gives "a/b".
    if (m_bIdIsComplete) return convertCategoryId();
    return m_spec.kidsId.empty() ? m_spec.id : m_spec.id + '/' + m_spec.kidsId;
}

std::string ProjectCategory::convertCategoryId() const {
    std::vector<std::string> pieces = Utils::split(m_spec.id, ":");
    // This needs at least one piece from the split, for an empty id too. The reference points into
    // `pieces`, so it must not be read after the erase below.
    const std::string& root = pieces.front();
    // Just the leading word is dropped, and just one of these three; an id that starts with
    // another word comes back unchanged.
    if (root == kExplore || root == kBestOf || root == kPublished) pieces.erase(pieces.begin());
    return Utils::join(pieces, ":");
}

std::string ProjectCategory::getURLCategoryValue() const {
    if (m_bCommunitySearch) return {};
    const std::string root(isPublished() ? kPublished : m_bBestOf ? kBestOf : kExplore);
    const std::string id = getCategoryId();
    // A published list keeps its colon even without an id, as "published:", while the other two
    // shrink to the bare root word, as "explore".
    return id.empty() && !isPublished() ? root : root + ':' + id;
}

std::string ProjectCategory::getURLLimitValue() const {
    if (isPublished()) return std::to_string(kPublishedPageSize);
    // The optional tells a size of zero from one that was never set: an explore list asks for "0"
    // after `setPageSize(0)`, and for "12" without it.
    return std::to_string(m_bBestOf ? kUsualPageSize : m_pageSize.value_or(kUsualPageSize));
}

std::string_view ProjectCategory::getSamplesRootDir() const {
    // The order of the tests decides when several flags are set: a remix list that is also
    // published is cached with the remixes.
    if (m_bRemixList) return kRemixes;
    if (m_bCommunitySearch) return m_bSearchSuggestion ? "cs/ss" : "cs/q";
    if (isPublished()) return m_sUserProjectId.empty() ? kPublished : kPublishedByUser;
    if (isPrivate()) return "private";
    if (m_bShared) return "shared";
    return m_bBestOf ? kBestOf : kExplore;
}

std::string ProjectCategory::getParentDir() const {
    return cacheDir(getSamplesRootDir());
}

std::string ProjectCategory::getDir(Folder folder) const {
    std::string dir = getParentDir();
    // An empty query gets a folder name of its own; otherwise its projects would lie directly
    // among the folders of the other queries. Suggestions get no level for the query.
    if (m_bCommunitySearch && !m_bSearchSuggestion)
        dir +=
            (m_sSearchQuery.empty() ? "VXLR_EMPTY_QUERY" : FilePathSanitizer::sanitizeFilePath(m_sSearchQuery)) + '/';
    // A project id set with `setUserProjectId` replaces the category id: a published list for
    // project "p" lies in `publishedbyuser/p/`. With neither id the folder is the root itself.
    if (const std::string id = m_sUserProjectId.empty() ? getCategoryId() : m_sUserProjectId; !id.empty())
        dir += confined(id) + '/';
    // The disk is touched only on request; by default this just works out a path, which may not
    // exist.
    if (folder == Folder::Create) Utils::makeDirs(dir);
    return dir;
}

float ProjectCategory::getStorageInMBytes() const {
    return static_cast<float>(CppUtil::dirStorageInMBytes(getDir()));
}

std::vector<ProjectCategoryData> ProjectCategory::getSubcategories() const {
    util::JsonDocument reply;
    if (!JsonUtils::read(reply, util::joinPath(getDir(), kSampleListFile))) return {};
    return ProjectCategoryHelper::getSubcategories(reply);
}

void ProjectCategory::deleteCachedProjects() const {
    if (getSamplesRootDir() == kExplore) Utils::removeDir(getParentDir());
}

void ProjectCategory::deleteProjectsForAssetsDownloadUpgrade() {
    // The root "cs" holds both "cs/q" and "cs/ss", so results and suggestions go together.
    // Explore, best-of, private and shared lists are kept.
    for (const std::string_view root : {kRemixes, kSearches, kPublished, kPublishedByUser})
        Utils::removeDir(cacheDir(root));
}

const std::string& ProjectCategory::getZeroProjectsMessage() const {
    return VexlorI18N::get(m_spec.id == "mylikes" ? "COMMUNITY_NO_LIKED_PROJECTS"
                                                  : "COMMUNITY_NO_PROJECTS_FOR_CATEGORY");
}

std::string ProjectCategory::getRandomCategory(std::string_view jsonPath, const std::vector<std::string>& allowedIds,
                                               std::string_view currentId) {
    util::JsonDocument finder;
    if (!JsonUtils::read(finder, jsonPath)) return {};
    std::vector<std::string> names;
    for (const util::JsonValue& entry : JsonUtils::getArray(finder, "subcats")->GetArray()) {
        const std::string id = JsonUtils::getString(entry, "id");
        // The current category is left out, so the draw cannot return it under its own id. An id
        // that the file lists twice counts twice.
        if (entry.IsObject() && id != currentId && std::ranges::find(allowedIds, id) != allowedIds.end())
            names.push_back(JsonUtils::getString(entry, "name"));
    }
    // The empty case is caught first, because there is no index to draw from an empty list.
    return names.empty() ? std::string() : names[engine::Random::below(static_cast<int>(names.size()))];
}

}
