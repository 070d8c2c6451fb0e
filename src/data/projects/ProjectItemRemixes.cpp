// The remixes of one project and the suggestions for a community search: fetching them and keeping the replies in
// their categories' folders, so that what was shown once can be shown again offline.

#include <algorithm>
#include <map>
#include <set>

#include "data/net/HttpContexts.h"
#include "data/net/JsonReply.h"
#include "data/net/ServiceCall.h"
#include "data/projects/ProjectItem.h"
#include "data/projects/community/CommunityCache.h"
#include "data/projects/community/ProjectCategory.h"
#include "data/projects/sync/ProjectCallbacks.h"
#include "data/projects/sync/ProjectRequests.h"
#include "engine/core/Log.h"
#include "util/JsonUtils.h"
#include "util/Time.h"
#include "util/files/Archives.h"
#include "util/files/Directories.h"
#include "util/files/Files.h"
#include "util/files/Paths.h"

namespace data {

namespace {

using util::JsonUtils;
namespace Utils = runtime::Utils;

constexpr std::string_view kAddonFolder = "_vxlrmcaddons";

void deliver(ProjectItem* handle, const ProjectCallbacks::Listener<ProjectItem>& fallback, ProjectItem* result) {
    if (!handle->scheduleCallbackOnUIThread(result)) deliverOnScene(fallback, result);
}

/// The remix list has no listener of its own: the screens that show it listen for sample lists.
void deliverRemixes(ProjectItem* handle, ProjectItem* result) {
    deliver(handle, ProjectCallbacks::slots().sampleList, result);
}

void deliverSuggestions(ProjectItem* handle, ProjectItem* result) {
    deliver(handle, ProjectCallbacks::slots().searchSuggestions, result);
}

/// The id of a listed remix, or empty for an entry that cannot have a folder of its own.
std::string listedId(const util::JsonValue& entry) {
    if (!entry.IsObject()) return {};
    std::string id = JsonUtils::getString(entry, "id");
    return util::isSafeName(id) ? id : std::string();
}

/// The ids of the cached reply, in its order; empty when there is none that reads.
std::vector<std::string> cachedRemixIds(const std::string& dir) {
    const std::optional<std::string> text = Utils::read(dir + std::string(CommunityCache::kRemixListFile));
    util::JsonDocument reply;
    if (!text || !JsonUtils::readFromString(reply, *text) || !reply.IsObject()) return {};
    if (!JsonUtils::getBoolean(reply, "result")) return {};
    const util::JsonValue* list = JsonUtils::find(reply, "remixList");
    if (!list || !list->IsArray()) return {};
    std::vector<std::string> ids;
    for (const util::JsonValue& entry : list->GetArray()) {
        if (std::string id = listedId(entry); !id.empty()) ids.push_back(std::move(id));
    }
    return ids;
}

/// Gives one listed remix its folder and its summary. A document older than the entry is dropped, to be fetched anew.
void storeRemix(const std::string& dir, const std::string& id, const util::JsonValue& entry,
                std::set<std::string>& stale) {
    const std::string folder = dir + id + '/';
    if (Utils::fileExists(folder)) {
        stale.erase(id);
        const std::string index = folder + std::string(projectFiles::kIndex);
        // The file's time is this device's, the entry's the service's.
        const std::optional<int64_t> stored = Utils::fileModified(index);
        if (stored && Utils::toServiceClock(*stored) < JsonUtils::getLong(entry, "modified")) Utils::removeFile(index);
    } else if (!Utils::makeDir(folder)) {
        engine::log("No folder for the remix {}", id);
    }
    if (!ProjectItem::_writeProjectSummary(folder, entry)) {
        engine::log("The summary of the remix {} was not stored", id);
    }
}

/// The screenshot comes as an archive of the project's folder with that one file in it.
void fetchScreenshot(const std::string& id, const std::string& folder) {
    ProjectRequests::incPendingRequests();
    const HttpQueueResult queued =
        ServiceCall::download("/app/getprojectscreenshot")
            .id("p", id)
            .onCancelled([] { ProjectRequests::decPendingRequests(); })
            .send([id, folder](const HttpResponsePacket& response) {
                ProjectRequests::decPendingRequests();
                const util::Installation into{.mode = util::Installation::Mode::Merge, .folder = id + '/'};
                bool stored = response.success && !response.file().empty();
                if (stored && !util::installArchive(response.file(), folder, into)) {
                    engine::log("The screenshot of the remix {} was not stored", id);
                    stored = false;
                }
                // The list that shows the remix redraws its card, also when no picture came, which it then stops
                // waiting for.
                engine::Ref<ScreenshotHttpContext> arrived = ScreenshotHttpContext::create();
                arrived->setProjectId(id);
                arrived->setProjectDir(folder);
                if (!stored) arrived->setFailed();
                deliverOnScene(ProjectCallbacks::slots().screenshot, arrived.get());
            });
    if (queued != HttpQueueResult::Queued) engine::log("The screenshot of the remix {} was not asked for", id);
}

/// Queues what the cached remixes of `category` lack, into `dir`.
void fetchMissing(ProjectItem* handle, const ProjectCategory& category, const std::string& dir) {
    for (const engine::Ref<ProjectItem>& remix : CommunityCache::getSortedRemixes(&category)) {
        const std::string& id = remix->getId();
        const std::string folder = dir + id + '/';
        if (category.shouldFetchScreenshotsForLists()) {
            if (!Utils::fileExists(folder + std::string(projectFiles::kScreenshot))) fetchScreenshot(id, folder);
        } else if (!Utils::fileExists(folder + std::string(projectFiles::kIndex))) {
            engine::Ref<SampleHttpContext> context = SampleHttpContext::create();
            context->setProjectId(id);
            context->setProjectDir(folder);
            handle->getSample(context);
        }
    }
}

}

bool ProjectItem::_writeRemixList(std::string_view folder, std::string_view body) {
    return Utils::write(util::joinPath(folder, CommunityCache::kRemixListFile), body);
}

void ProjectItem::syncRemixList(ProjectCategory* category) {
    setUserData(category);
    if (!category) return deliverRemixes(this, nullptr);

    ProjectRequests::incPendingRequests();
    const HttpQueueResult queued =
        ServiceCall::get("/app/getremixlist")
            .id("pid", category->getUserProjectId())
            .param("limit", 12)
            .timeouts(kUsualTimeouts)
            .send([handle = engine::Ref<ProjectItem>(this), held = engine::Ref<ProjectCategory>(category)](
                      const HttpResponsePacket& response) { handle->_remixListReceived(held, response); });
    // A request that the client refused never comes back, so it must not stay counted.
    if (queued != HttpQueueResult::Queued) {
        ProjectRequests::decPendingRequests();
        deliverRemixes(this, nullptr);
    }
}

void ProjectItem::_remixListReceived(ProjectCategory* category, const HttpResponsePacket& response) {
    const JsonReply reply(response);
    if (!response.success || !reply) {
        deliverRemixes(this, nullptr);
        ProjectRequests::decPendingRequests();
        return;
    }

    const std::string dir = category->getDir(ProjectCategory::Folder::Create);
    std::set<std::string> stale;
    for (std::string& name : Utils::getSubDirs(dir)) {
        if (name != kAddonFolder) stale.insert(std::move(name));
    }
    for (const util::JsonValue& entry : reply.array("remixList")) {
        if (const std::string id = listedId(entry); !id.empty()) storeRemix(dir, id, entry, stale);
    }
    Utils::deleteSubDirs(dir, {stale.begin(), stale.end()});
    _writeRemixList(dir, response.body);
    // Into the folder of the list just stored, whatever the handle has asked for since.
    fetchMissing(this, *category, dir);

    deliverRemixes(this, this);
    ProjectRequests::decPendingRequests();
}

void ProjectItem::fetchEmptyRemixes(const ProjectCategory* category) {
    if (!category) return;
    // Into the current category's folder; without one, into the given category's.
    const std::string current = getSampleProjectParentDir();
    fetchMissing(this, *category, current.empty() ? category->getDir() : current);
}

void ProjectItem::deserializeRemixList(std::string_view id) {
    if (!util::isSafeName(id)) return;
    const engine::Ref<ProjectCategory> remixes = ProjectCategory::create();
    remixes->setIsRemixList();
    remixes->setUserProjectId(std::string(id));
    const std::optional<std::string> text =
        Utils::read(remixes->getDir() + std::string(CommunityCache::kRemixListFile));
    util::JsonDocument reply;
    if (!text || !JsonUtils::readFromString(reply, *text) || !reply.IsObject()) return;
    const util::JsonValue* info = JsonUtils::find(reply, "projectInfo");
    if (!info || !info->IsObject()) return;

    m_facts = ProjectFacts::read(*info);
    m_facts.slocs = JsonUtils::getInteger(*info, "slocs");
    m_facts.publishedDate = JsonUtils::getLong(*info, "publishedDate");
    // The review of the original is told at the top of the reply.
    m_facts.rejection = ProjectRejection::read(reply);
    setPrivilege(m_facts.auth);
    if (!m_bValid && m_sName.empty() && JsonUtils::find(*info, "name")) m_sName = JsonUtils::getString(*info, "name");
}

void ProjectItem::fetchSearchSuggestions(ProjectCategory* category) {
    setUserData(category);
    if (!category) return deliverSuggestions(this, nullptr);

    ProjectRequests::incPendingRequests();
    const HttpQueueResult queued =
        ServiceCall::get("/app/searchsuggestions")
            .param("q", category->getSearchQuery())
            .param("limit", 4)
            .param("type", "project")
            .timeouts(kUsualTimeouts)
            .send([handle = engine::Ref<ProjectItem>(this), held = engine::Ref<ProjectCategory>(category)](
                      const HttpResponsePacket& response) { handle->_searchSuggestionsReceived(held, response); });
    if (queued != HttpQueueResult::Queued) {
        ProjectRequests::decPendingRequests();
        deliverSuggestions(this, nullptr);
    }
}

void ProjectItem::_searchSuggestionsReceived(ProjectCategory* category, const HttpResponsePacket& response) {
    const JsonReply reply(response);
    const bool stored =
        response.success && reply &&
        Utils::write(category->getDir(ProjectCategory::Folder::Create) + std::string(CommunityCache::kSuggestionsFile),
                     response.body);
    deliverSuggestions(this, stored ? this : nullptr);
    ProjectRequests::decPendingRequests();
}

ProjectList CommunityCache::getSortedRemixes(const ProjectCategory* category) {
    if (!category) return {};
    ProjectList remixes = getRemixes(category);
    const std::string dir = category->getDir();
    for (const engine::Ref<ProjectItem>& remix : remixes) {
        remix->setPlayOnly(ProjectFolder::hasPlayOnlyMark(dir + remix->getId()));
    }
    if (category->isLocal()) return remixes;
    const std::vector<std::string> ids = cachedRemixIds(dir);
    if (ids.empty()) return remixes;

    // An id listed twice keeps its first place; a folder that the list lacks goes with the first remix.
    std::map<std::string, size_t, std::less<>> positions;
    for (size_t i = 0; i < ids.size(); ++i) positions.emplace(ids[i], i);
    const auto positionOf = [&positions](const engine::Ref<ProjectItem>& remix) {
        const auto found = positions.find(remix->getId());
        return found == positions.end() ? size_t{0} : found->second;
    };
    std::ranges::stable_sort(remixes, {}, positionOf);
    return remixes;
}

std::vector<std::string> CommunityCache::getSearchSuggestions(const ProjectCategory* category) {
    if (!category) return {};
    const std::optional<std::string> text = Utils::read(category->getDir() + std::string(kSuggestionsFile));
    util::JsonDocument reply;
    if (!text || !JsonUtils::readFromString(reply, *text) || !reply.IsObject()) return {};
    const util::JsonValue* suggestions = JsonUtils::find(reply, "suggestions");
    if (!suggestions || !suggestions->IsArray()) return {};
    std::vector<std::string> terms;
    for (const util::JsonValue& entry : suggestions->GetArray()) {
        if (entry.IsObject()) terms.push_back(JsonUtils::getString(entry, "term"));
    }
    return terms;
}

}
