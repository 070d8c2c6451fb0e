#include "appui/mcinstall/QVCourseMCResourceEditor.h"

#include "appui/shell/UIController.h"
#include "data/courses/Course.h"
#include "data/courses/CourseChapter.h"
#include "data/courses/CourseModule.h"
#include "data/mcaddons/MCAddons.h"
#include "data/net/HttpRequest.h"
#include "data/net/Query.h"
#include "data/net/ServerUtils.h"
#include "util/text/Encodings.h"

namespace appui {

namespace {

/// An id as a part of a path: letters, digits and "-._:~" stay as they are, every other byte is escaped, so that no
/// id can change the path or add to the query.
std::string pathSegment(std::string_view id) {
    constexpr std::string_view kKept = "-._:~";
    std::string segment;
    for (const char c : id) {
        const auto byte = static_cast<unsigned char>(c);
        const bool kept = (byte < 0x80 && std::isalnum(byte)) || kKept.find(c) != std::string_view::npos;
        segment += kept ? std::string(1, c) : '%' + runtime::Utils::char2hex(c);
    }
    return segment;
}

}

std::string QVCourseMCResourceEditor::editorUrl(const std::string& addonId, const std::string& courseGuid,
                                                const std::string& chapterId) {
    data::Query query = data::Query::client();
    query.addId("courseid", courseGuid).addId("chapterid", chapterId);
    query.add("installer", data::MCAddonInstaller::getTypeAsURLParam());
    return ServerUtils::getVexlorPath("/minecraft/editor/") + pathSegment(addonId) + "?" + query.str();
}

bool QVCourseMCResourceEditor::init(data::CourseProgressManager* progress) {
    if (!progress || !progress->getCourseModule()) return false;
    m_pProgress = progress;
    data::CourseModule* module = progress->getCourseModule();
    const std::string addonId = module->getMCAddonId();
    const std::string courseGuid = progress->getCourse() ? progress->getCourse()->getGuid() : std::string();
    data::HttpHeaderPairs headers;
    data::HttpRequest::addStandardHeaders(headers);
    return WkWebViewLayer::init(headers, editorUrl(addonId, courseGuid, module->getChapterId()),
                                data::MCAddonInstaller::getTypeAsURLParam(), addonId);
}

void QVCourseMCResourceEditor::onEnter() {
    WkWebViewLayer::onEnter();
    m_pProgress->moduleStarted();
}

void QVCourseMCResourceEditor::onCloseCourseEditor(const std::string& action, bool completed, int stars) {
    const engine::Ref<QVCourseMCResourceEditor> self = this;
    WkWebViewLayer::onCloseCourseEditor(action, completed, stars);
    if (completed) m_pProgress->moduleCompleted(stars);
    UIController* router = UIController::sharedInstance();
    if (action == "up" || (action == "back" && !completed)) {
        router->goBack();
    } else if (action == "replay") {
        router->restartCurrentModule(m_pProgress);
    } else if (action == "next" || action == "back") {
        router->onCourseModuleComplete(m_pProgress);
    }
}

}
