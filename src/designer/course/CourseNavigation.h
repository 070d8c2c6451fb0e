#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "designer/ProjectBackgroundForegroundState.h"

namespace data {
class CourseProgressManager;
}

namespace engine {
class Node;
}

namespace editor {

/// How a course module went, for its end-of-module dialog.
struct ModuleResult {
    int stars = 3;
    int blocks = 0;       ///< the learner's blocks, hats included
    int idealBlocks = 0;  ///< 0 when the puzzle names none
    int hints = 0;
    int seconds = 0;
};

/// The four ways out of an end-of-module dialog.
struct ModuleEndChoices {
    std::function<void()> dismiss;
    std::function<void()> home;
    std::function<void()> redo;
    std::function<void()> next;
};

/// Where the course puzzle player and the course project editor go, and the dialogs of the course screens that they
/// show. The router implements it; this base goes nowhere and shows nothing.
class CourseNavigation {
public:
    enum class EndDialog { Puzzle, Diy };

    virtual ~CourseNavigation() = default;

    /// Does not take ownership. Null removes it.
    static void install(CourseNavigation* navigation) { s_pInstalled = navigation; }
    static CourseNavigation& current() {
        static CourseNavigation none;
        return s_pInstalled ? *s_pInstalled : none;
    }

    /// Back to the module grid.
    virtual void goBack() {}
    virtual void goHome() {}
    /// Opens the module afresh.
    virtual void restartCurrentModule(data::CourseProgressManager* /*progress*/) {}
    /// Opens the module again on its project in `dir`, where a save moved it, in a new editor that shows what
    /// `state` remembers and goes on with what the old one held.
    virtual void reopenCurrentModule(data::CourseProgressManager* /*progress*/, std::string_view /*dir*/,
                                     std::unique_ptr<ProjectBackgroundForegroundState> /*state*/) {}
    /// The next module of the chapter, or the chapters.
    virtual void onCourseModuleComplete(data::CourseProgressManager* /*progress*/) {}

    /// A new end-of-module dialog, already showing `result`, that calls one of `choices` when answered; null when the
    /// app has none. The caller adds it.
    virtual engine::Node* createEndOfModuleDialog(EndDialog /*kind*/, data::CourseProgressManager* /*progress*/,
                                                  const ModuleResult& /*result*/, ModuleEndChoices /*choices*/) {
        return nullptr;
    }

    /// The dialog that installs the world at `url` into Minecraft, calling `dismissed` once it has closed; null when
    /// the app has none. The caller adds it.
    virtual engine::Node* createWorldInstallDialog(const std::string& /*url*/, std::function<void()> /*dismissed*/) {
        return nullptr;
    }
    /// The dialog that asks for access to Minecraft's folder before a world is installed, calling `dismissed` once it
    /// has closed; null when the app has none. The caller adds it.
    virtual engine::Node* createWorldPermissionDialog(std::function<void()> /*dismissed*/) { return nullptr; }

private:
    static inline CourseNavigation* s_pInstalled = nullptr;
};

}
