// The lists of other people's projects: fetching a category's list and keeping it in the category's folder.

#include <set>

#include "data/net/HttpContexts.h"
#include "data/net/JsonReply.h"
#include "data/net/ServiceCall.h"
#include "data/projects/ProjectItem.h"
#include "data/projects/community/AddonProjectSource.h"
#include "data/projects/community/CommunityCache.h"
#include "data/projects/community/ProjectCategory.h"
#include "data/projects/community/ProjectCategoryHelper.h"
#include "data/projects/sync/ProjectCallbacks.h"
#include "data/projects/sync/ProjectRequests.h"
#include "engine/core/Log.h"
#include "platform/CppUtil.h"
#include "util/JsonUtils.h"
#include "util/Time.h"
#include "util/files/Archives.h"
#include "util/files/Directories.h"
#include "util/files/Files.h"
#include "util/files/Paths.h"

namespace data {

namespace {

using util::JsonUtils;

/// Searches and publishers' lists keep the folders of this many earlier lists besides their own.
constexpr unsigned kKeptLists = 7;
// A subfolder that may stand among the projects' folders without being one. cachedFolders leaves
// it out, so that sampleListReceived does not delete it as stale.
constexpr std::string_view kAddonFolder = "_vxlrmcaddons";

// Offers the result to the handle first and falls back to the shared list listeners when the
// handle reports that it had no callback of its own. A null result stands for a list that could
// not be had.
void deliverList(ProjectItem* handle, ProjectItem* result) {
    if (!handle->scheduleCallbackOnUIThread(result)) deliverOnScene(ProjectCallbacks::slots().sampleList, result);
}

/// The names of the projects' folders, which the new list strikes out one by one.
std::set<std::string> cachedFolders(const std::string& dir) {
    std::set<std::string> names;
    for (std::string& name : runtime::Utils::getSubDirs(dir)) {
        if (name != kAddonFolder) names.insert(std::move(name));
    }
    return names;
}

// Only searches and publishers' lists are trimmed; for other categories this does nothing. A
// category with both a search text and a publisher counts as a search.
void trimEarlierLists(const ProjectCategory& category) {
    if (category.isCommunitySearch()) {
        runtime::Utils::limitSubdirsToMostRecentExcluding(
            category.getParentDir(), util::FilePathSanitizer::sanitizeFilePath(category.getSearchQuery()), kKeptLists);
    } else if (!category.getUserProjectId().empty()) {
        runtime::Utils::limitSubdirsToMostRecentExcluding(category.getParentDir(), category.getUserProjectId(),
                                                          kKeptLists);
    }
}

/// Gives one listed project its folder and its summary. A document older than the list is dropped, to be fetched anew.
void storeListed(const std::string& dir, const util::JsonValue& record, std::set<std::string>& stale) {
    const std::string id = JsonUtils::getString(record, "id");
    // The id becomes part of paths that are created and written, so a record with an unsafe one is
    // skipped whole and strikes nothing out of the stale set.
    if (!util::isSafeName(id)) return;

    const std::string folder = dir + id + '/';
    if (runtime::Utils::fileExists(folder)) {
        // Whatever stays in the set is deleted by the caller once the list is through. A new
        // folder needs no striking out, because the set was filled before the list was walked.
        stale.erase(id);
        const std::string index = folder + "index.json";
        // The file's time is this device's, the record's the service's.
        const int64_t listed = JsonUtils::getLong(record, "modified");
        const std::optional<int64_t> stored = runtime::Utils::fileModified(index);
        // Equal times keep the document. If the file's time converts to 950, a record modified at
        // 960 removes it and one modified at 950 does not. Without an index there is nothing to
        // remove.
        if (stored && runtime::Utils::toServiceClock(*stored) < listed) runtime::Utils::removeFile(index);
    } else {
        runtime::Utils::makeDir(folder);
    }
    ProjectItem::_writeProjectSummary(folder, record);
}

// Null tells the shared sample listeners that a fetch failed, without saying which project it was.
void deliverSample(SampleHttpContext* context) {
    deliverOnScene(ProjectCallbacks::slots().sample, context);
}

/// The service sends a project as an archive of one folder named after its id.
void sampleReceived(const engine::Ref<SampleHttpContext>& context, const HttpResponsePacket& response) {
    ProjectRequests::decPendingRequests();
    const std::string id = context->getProjectId();
    const std::string dir = context->getProjectDir();
    // Evaluated left to right: the archive is opened only after a successful response that has a
    // file. For the id "p1", the archive's folder "p1/" is installed into the context's project
    // folder.
    const bool installed =
        response.success && !response.file().empty() &&
        util::installArchive(response.file(), dir, {.mode = util::Installation::Mode::Merge, .folder = id + '/'});
    if (!installed) {
        engine::log("The project {} did not arrive", id);
        return deliverSample(nullptr);
    }
    deliverSample(context);
}

/// The screenshot comes as an archive of the project's folder with that one file in it.
void screenshotReceived(const std::string& id, const std::string& folder, const HttpResponsePacket& response) {
    ProjectRequests::decPendingRequests();
    // The list that shows the project redraws its card, also when there is no screenshot to show.
    engine::Ref<ScreenshotHttpContext> context = ScreenshotHttpContext::create();
    // The context is filled in before the outcome is known, so a failed screenshot still names its
    // project; a failed sample is delivered as null instead.
    context->setProjectId(id);
    context->setProjectDir(folder);
    bool stored = response.success && !response.file().empty();
    if (stored) {
        runtime::Utils::makeDir(folder);
        stored = util::installArchive(response.file(), folder,
                                      {.mode = util::Installation::Mode::Merge, .folder = id + '/'});
        if (!stored) engine::log("The screenshot of {} was not stored", folder);
    }
    if (!stored) context->setFailed();
    deliverOnScene(ProjectCallbacks::slots().screenshot, context.get());
}

/// The list belongs to the category that it was asked for, whichever the handle has taken since.
void sampleListReceived(engine::Ref<ProjectItem> handle, engine::Ref<ProjectCategory> category,
                        const HttpResponsePacket& response) {
    const JsonReply reply(response);
    if (!response.success || !category) {
        deliverList(handle, nullptr);
        ProjectRequests::decPendingRequests();
        return;
    }

    trimEarlierLists(*category);
    const std::string dir = category->getDir(ProjectCategory::Folder::Create);
    std::set<std::string> stale = cachedFolders(dir);
    // An unreadable body has to stop here. With no record to strike folders out, going on would
    // delete every project folder in the set and overwrite the stored list.
    if (!reply) {
        deliverList(handle, nullptr);
        ProjectRequests::decPendingRequests();
        return;
    }

    if (category->responseHasSubCategories()) {
        // Each subcategory's list has a folder of its own, named after the second half of its key.
        for (const ProjectCategoryData& subcategory : ProjectCategoryHelper::getSubcategories(reply.json())) {
            const size_t colon = subcategory.key.find(':');
            // Only a key with exactly one colon counts. "explore:games" spares the folder "games";
            // "games" and "a:b:c" spare nothing.
            if (colon != std::string::npos && subcategory.key.find(':', colon + 1) == std::string::npos) {
                stale.erase(subcategory.key.substr(colon + 1));
            }
        }
    } else {
        for (const util::JsonValue& record : reply.array("list")) storeListed(dir, record, stale);
    }

    // What is left belongs to projects or subcategories that the new list no longer names. An
    // empty list therefore removes every folder but the add-ons' one.
    runtime::Utils::deleteSubDirs(dir, {stale.begin(), stale.end()});
    runtime::Utils::write(dir + std::string(ProjectCategory::kSampleListFile), response.body);
    // Comes after the new list is on disk, since the samples to fill are taken from CommunityCache
    // and not from the reply.
    if (!category->responseHasSubCategories()) handle->fetchEmptySamples(category);
    deliverList(handle, handle);
    // Counted off last: downloads started by fetchEmptySamples are counted by now, so the number
    // does not fall to zero between the list and its projects.
    ProjectRequests::decPendingRequests();
}

/// An add-on's projects, kept in its own folder. It has no earlier lists to trim and no subcategories.
void addonListReceived(engine::Ref<ProjectItem> handle, engine::Ref<AddonProjectSource> addon,
                       const HttpResponsePacket& response) {
    const JsonReply reply(response);
    const std::string dir = addon->getProjectsDir();
    if (!response.success || !reply || !runtime::Utils::makeDirs(dir)) {
        deliverList(handle, nullptr);
        ProjectRequests::decPendingRequests();
        return;
    }
    std::set<std::string> stale;
    for (std::string& name : runtime::Utils::getSubDirs(dir)) stale.insert(std::move(name));
    for (const util::JsonValue& record : reply.array("list")) storeListed(dir, record, stale);
    runtime::Utils::deleteSubDirs(dir, {stale.begin(), stale.end()});
    runtime::Utils::write(dir + std::string(ProjectCategory::kSampleListFile), response.body);
    handle->fetchMissingScreenshotsFromMcAddon(addon);
    deliverList(handle, handle);
    ProjectRequests::decPendingRequests();
}
}

// The category stays on the handle, since getSample and getSampleScreenshot later take their
// folder from it. A null category sends nothing and is reported as a failure at once.
void ProjectItem::syncSampleList(ProjectCategory* category) {
    setUserData(category);
    if (!category) return deliverList(this, nullptr);

    ServiceCall call = ServiceCall::get("/app/searchprojects");
    // The ids go as they are ("explore:games"), which the service's lists are keyed by; only the child's own
    // search text is encoded whole.
    const auto addIdIfSet = [&call](std::string_view name, const std::string& value) {
        if (!value.empty()) call.id(name, value);
    };
    addIdIfSet("category", category->getURLCategoryValue());
    addIdIfSet("limit", category->getURLLimitValue());
    addIdIfSet("userpid", category->getUserProjectId());
    addIdIfSet("aggs", category->getAggs());
    if (const std::string& query = category->getSearchQuery(); !query.empty()) call.param("q", query);

    ProjectRequests::incPendingRequests();
    const HttpQueueResult queued =
        call.timeouts(kUsualTimeouts)
            .send([handle = engine::Ref<ProjectItem>(this), category = engine::Ref<ProjectCategory>(category)](
                      const HttpResponsePacket& response) { sampleListReceived(handle, category, response); });
    // A request that the client refused never comes back, so it must not stay counted.
    if (queued != HttpQueueResult::Queued) {
        ProjectRequests::decPendingRequests();
        deliverList(this, nullptr);
    }
}

void ProjectItem::syncSampleListFromMCAddon(AddonProjectSource* category) {
    setUserData(category);
    if (!category) return deliverList(this, nullptr);
    ServiceCall call = ServiceCall::get("/app/searchprojects");
    call.id("category", "published:recent").param("limit", 48);
    if (const std::string id = category->getUserMCAddonId(); !id.empty()) call.id("usermcaddonid", id);
    ProjectRequests::incPendingRequests();
    const HttpQueueResult queued =
        call.timeouts(kUsualTimeouts)
            .send([handle = engine::Ref<ProjectItem>(this), addon = engine::Ref<AddonProjectSource>(category)](
                      const HttpResponsePacket& response) { addonListReceived(handle, addon, response); });
    if (queued != HttpQueueResult::Queued) {
        ProjectRequests::decPendingRequests();
        deliverList(this, nullptr);
    }
}

void ProjectItem::fetchMissingScreenshotsFromMcAddon(const AddonProjectSource* category) {
    if (!category) return;
    const std::string dir = category->getProjectsDir();
    for (const engine::Ref<ProjectItem>& sample : CommunityCache::getSortedSamplesFromMcAddon(category)) {
        const std::string folder = dir + sample->getId() + '/';
        // Only the file on disk is checked, so a screenshot that failed to arrive is asked for
        // again the next time the list is synced.
        if (!runtime::Utils::fileExists(folder + std::string(projectFiles::kScreenshot))) {
            getSampleScreenshotFromMCAddon(sample->getId(), folder);
        }
    }
}

std::string ProjectItem::getSampleProjectParentDir() const {
    auto* category = dynamic_cast<ProjectCategory*>(m_pUserData.get());
    // Empty when the handle holds no category or user data of another type; callers take that as
    // nowhere to store and stop. The folder must end in a slash, because callers append the id
    // directly.
    return category ? category->getDir() : std::string();
}

void ProjectItem::fetchEmptySamples(const ProjectCategory* category) {
    // The list's own folder, also when this handle has gone on to another list.
    const std::string dir = category ? category->getDir() : std::string();
    if (dir.empty()) return;
    for (const engine::Ref<ProjectItem>& sample : CommunityCache::getSortedSamplesStatic(category)) {
        const std::string folder = dir + sample->getId() + '/';
        // The category decides between two ways of filling a list: just the pictures, or the whole
        // projects. Each missing file starts a request of its own.
        if (category->shouldFetchScreenshotsForLists()) {
            if (!runtime::Utils::fileExists(folder + std::string(projectFiles::kScreenshot))) {
                getSampleScreenshotFromMCAddon(sample->getId(), folder);
            }
        } else if (!runtime::Utils::fileExists(folder + std::string(projectFiles::kIndex))) {
            // On the way from sampleListReceived, storeListed has already written a summary from
            // the list's record, so none is asked for here. The index is missing for a new project
            // and for one whose outdated document was removed.
            engine::Ref<SampleHttpContext> context = SampleHttpContext::create();
            context->setProjectId(sample->getId());
            context->setProjectDir(folder);
            context->setTmpFile("getproject");
            getSample(context);
        }
    }
}

void ProjectItem::getSample(std::string_view id) {
    const std::string dir = getSampleProjectParentDir();
    if (dir.empty() || !util::isSafeName(id)) {
        engine::log("No sample to fetch for {}", id);
        return deliverSample(nullptr);
    }
    engine::Ref<SampleHttpContext> context = SampleHttpContext::create();
    context->setProjectId(std::string(id));
    context->setProjectDir(dir + std::string(id) + '/');
    context->setTmpFile("getproject");
    getSample(context);
}

void ProjectItem::getSample(SampleHttpContext* context) {
    // Checked here as well because contexts can arrive without passing getSample by id, and the id
    // goes into the request and the archive's folder name.
    if (!context || !util::isSafeName(context->getProjectId())) return deliverSample(nullptr);
    // The raw pointer may have no other owner, so this reference, copied into the response
    // callback, keeps the context until sampleReceived has used it.
    engine::Ref<SampleHttpContext> held(context);
    ProjectRequests::incPendingRequests();
    ServiceCall call =
        ServiceCall::download("/app/getproject", Query::clientForProjects()).id("p", context->getProjectId());
    if (context->shouldIncludeSummary()) call.param("inc", "summary");
    // The pending count is given back by sampleReceived or by the cancel callback. A further
    // decrement after a refusal would count the request off twice.
    const HttpQueueResult queued =
        call.context(context)
            .timeouts(kUsualTimeouts)
            .onCancelled([] { ProjectRequests::decPendingRequests(); })
            .send([held](const HttpResponsePacket& response) { sampleReceived(held, response); });
    // A refused request has been given back through its cancel callback already.
    if (queued != HttpQueueResult::Queued) deliverSample(nullptr);
}

void ProjectItem::getSampleScreenshot(std::string_view id) {
    const std::string dir = getSampleProjectParentDir();
    if (dir.empty() || !util::isSafeName(id)) return;
    getSampleScreenshotFromMCAddon(id, dir + std::string(id) + '/');
}

// Serves ordinary lists as well as add-ons. The dir is the project's own folder, not the list's,
// and the id must pass the name check because screenshotReceived uses it as the archive's folder
// name.
void ProjectItem::getSampleScreenshotFromMCAddon(std::string_view id, std::string_view dir) {
    if (dir.empty() || !util::isSafeName(id)) return;
    ProjectRequests::incPendingRequests();
    // Both views are copied into strings, since the text they point to may be gone when the
    // response arrives.
    const HttpQueueResult queued =
        ServiceCall::download("/app/getprojectscreenshot")
            .id("p", id)
            .onCancelled([] { ProjectRequests::decPendingRequests(); })
            .send([id = std::string(id), folder = std::string(dir)](const HttpResponsePacket& response) {
                screenshotReceived(id, folder, response);
            });
    if (queued != HttpQueueResult::Queued) engine::log("The screenshot of {} was not asked for", id);
}

void ProjectItem::getOriginalCommunityProject(std::string_view id) {
    if (!util::isSafeName(id)) {
        engine::log("No original to fetch for {}", id);
        return deliverSample(nullptr);
    }
    // The originals of the last two remixes that were looked at.
    const std::string parent = CppUtil::getAppSupportDir() + "op/";
    const std::string dir = parent + std::string(id) + '/';
    runtime::Utils::makeDirs(dir);
    // The folder exists by now and is named as the one to spare, so the trimming does not remove
    // the place the download goes to.
    runtime::Utils::limitSubdirsToMostRecentExcluding(parent, id, 2);
    engine::Ref<SampleHttpContext> context = SampleHttpContext::create();
    context->setProjectId(std::string(id));
    context->setProjectDir(dir);
    context->setTmpFile("getproject");
    // No list record supplies a summary for this folder, so the service is asked to send one
    // along.
    context->setIncludeSummary();
    getSample(context);
}

}
