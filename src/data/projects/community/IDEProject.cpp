#include "data/projects/community/IDEProject.h"

#include "data/net/HttpContexts.h"
#include "data/projects/ProjectItem.h"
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
    if (path.empty() || !runtime::Utils::dirExists(path)) return false;
    const engine::Ref<ProjectItem> project = ProjectItem::create({.id = std::string(id), .path = path});
    return project->isValid();
}

std::string IDEProject::getInAppMessageProjectPath(std::string_view id) {
    // The id comes from a message: it names one folder of the cache, or none at all.
    if (!util::isSafeName(id)) return {};
    return messagesDir() + std::string(id) + "/";
}

void IDEProject::getInAppMessageProject(std::string_view id) {
    const std::string path = getInAppMessageProjectPath(id);
    if (path.empty()) {
        scheduleCallbackOnUIThread(nullptr);
        return;
    }
    ProjectHttpContext* context = ProjectHttpContext::create();
    context->setProjectId(std::string(id));
    runtime::Utils::ensureDir(cachedDir());
    runtime::Utils::ensureDir(messagesDir());
    // What is there already is not a project that opens: it is fetched anew.
    runtime::Utils::removeDir(path);
    m_sDownloadDir = path;
    context->setProjectDir(path);
    context->setIncludeSummary();
    context->callbackOnceOnDownloads();
    context->checkForValidZipFiles();
    getProject(context, 0);
}

bool IDEProject::scheduleCallbackOnUIThread(engine::Object* result) {
    if (!result && !m_sDownloadDir.empty()) runtime::Utils::removeDir(m_sDownloadDir);
    m_sDownloadDir.clear();
    return ProjectWithCallback::scheduleCallbackOnUIThread(result);
}

void IDEProject::deleteExcessiveInAppMessageProjects() {
    if (runtime::Utils::numDirsInDir(messagesDir()) > kMaxCachedProjects) {
        runtime::Utils::deleteOldestDirInDir(messagesDir(), "");
    }
}

void IDEProject::debugClearCachedProjects() {
    runtime::Utils::removeDir(cachedDir());
}

}
