#pragma once

#include "appui/web/WkWebViewLayer.h"
#include "data/courses/CourseProgressManager.h"

namespace appui {

/// The course module in which the learner edits a Minecraft resource in the service's add-on editor. The page runs
/// the lesson, and when it closes says where the course goes on.
class QVCourseMCResourceEditor : public WkWebViewLayer {
public:
    static QVCourseMCResourceEditor* create(data::CourseProgressManager* progress) {
        return engine::create<QVCourseMCResourceEditor>(progress);
    }
    using WkWebViewLayer::init;
    bool init(data::CourseProgressManager* progress);

    /// The editor page of the module's add-on, with the course and the chapter in its query.
    static std::string editorUrl(const std::string& addonId, const std::string& courseGuid,
                                 const std::string& chapterId);

    void onEnter() override;
    bool shouldShowToolbar() const override { return false; }
    void onCloseCourseEditor(const std::string& action, bool completed, int stars) override;
    std::string logId() const override { return "qvcoursemcresourceeditor"; }

    data::CourseProgressManager* getProgress() const { return m_pProgress; }

private:
    engine::Ref<data::CourseProgressManager> m_pProgress;
};

}
