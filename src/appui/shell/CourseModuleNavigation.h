/*
 * Splits the course requests into two sorts: those that return nothing and lead to a change of
 * screen, and those that hand back a dialog node for the caller to place. No progress is stored
 * between calls, so the ones that depend on it take it as an argument.
 */
#pragma once

#include "designer/course/CourseNavigation.h"

namespace appui {

/// The router's answers to where the course puzzle player and the course project editor go.
class CourseModuleNavigation : public editor::CourseNavigation {
public:
    void goBack() override;
    void goHome() override;
    void restartCurrentModule(data::CourseProgressManager* progress) override;
    void reopenCurrentModule(data::CourseProgressManager* progress, std::string_view dir,
                             std::unique_ptr<editor::ProjectBackgroundForegroundState> state) override;
    void onCourseModuleComplete(data::CourseProgressManager* progress) override;
    // The choices are taken by value, and any of them may be empty.
    engine::Node* createEndOfModuleDialog(EndDialog kind, data::CourseProgressManager* progress,
                                          const editor::ModuleResult& result,
                                          editor::ModuleEndChoices choices) override;
    engine::Node* createWorldInstallDialog(const std::string& url, std::function<void()> dismissed) override;
    engine::Node* createWorldPermissionDialog(std::function<void()> dismissed) override;
};

}
