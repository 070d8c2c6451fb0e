/*
 * Maps ids to folders under `cached/msgs/` in the app's support directory, starts the download of
 * a project into its folder, and trims that cache. `getInAppMessageProjectPath` does the mapping
 * for both the lookup and the download, and its empty path means that the id is refused.
 */
#include "data/projects/community/IDEProject.h"

#include "data/net/HttpContexts.h"
#include "platform/CppUtil.h"
#include "util/files/Directories.h"
#include "util/files/Paths.h"

namespace data {

namespace {

constexpr int kMaxCachedProjects = 5;

std::string cachedDir() {
    return CppUtil::getAppSupportDir() + "cached/";
}

std::string messagesDir() {
    return cachedDir() + "msgs/";
}

}

bool IDEProject::hasInAppMessageProject(std::string_view id) {
    const std::string path = getInAppMessageProjectPath(id);
    return !path.empty() && runtime::Utils::dirExists(path);
}

std::string IDEProject::getInAppMessageProjectPath(std::string_view id) {
    // The id comes from a message: it names one folder of the cache, or none at all.
    if (!util::isSafeName(id)) return {};
    return messagesDir() + std::string(id) + "/";
}

void IDEProject::getInAppMessageProject(std::string_view id) {
    const std::string path = getInAppMessageProjectPath(id);
    if (path.empty()) {
        // A refused id is still reported, with null, so the caller is not left waiting for an
        // answer.
        scheduleCallbackOnUIThread(nullptr);
        return;
    }
    ProjectHttpContext* context = ProjectHttpContext::create();
    context->setProjectId(std::string(id));
    // The outer folder comes first, because `msgs/` lies inside it.
    runtime::Utils::ensureDir(cachedDir());
    runtime::Utils::ensureDir(messagesDir());
    context->setProjectDir(path);
    context->setIncludeSummary();
    context->callbackOnceOnDownloads();
    context->checkForValidZipFiles();
    getProject(context, 0);
}

void IDEProject::deleteExcessiveInAppMessageProjects() {
    // One call deletes at most one folder: seven projects become six, and it takes another call to
    // get down to five.
    if (runtime::Utils::numDirsInDir(messagesDir()) > kMaxCachedProjects) {
        runtime::Utils::deleteOldestDirInDir(messagesDir(), "");
    }
}

void IDEProject::debugClearCachedProjects() {
    runtime::Utils::removeDir(cachedDir());
}

}
