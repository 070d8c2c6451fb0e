// Courses: from a tile of the home screen's strip to the chapters, a chapter's modules and the modules themselves.

#include "appui/courses/CourseChapterSelector.h"
#include "appui/courses/CourseDownloader.h"
#include "appui/courses/CourseModuleSelector.h"
#include "appui/courses/CourseQuizRunner.h"
#include "appui/mcinstall/QVCourseMCResourceEditor.h"
#include "appui/projects/finders/FinderCategoryFile.h"
#include "appui/shell/UIController.h"
#include "appui/shell/VexlorScene.h"
#include "data/courses/CourseProgressManager.h"
#include "data/courses/CourseSummary.h"
#include "data/projects/ProjectItem.h"
#include "data/projects/community/ProjectCategory.h"
#include "data/projects/store/ProjectCatalog.h"
#include "data/projects/store/ProjectLifecycle.h"
#include "data/storage/Db.h"
#include "designer/Studio.h"
#include "designer/course/CourseProjectEditor.h"
#include "designer/course/CoursePuzzlePlayer.h"
#include "platform/CppUtil.h"
#include "widgets/layout/Layout.h"

namespace appui {

namespace {

// Leads from a course to its chapters, their modules and the editor or player of each module, by
// way of the downloader when the course is missing or out of date. The controller keeps the
// current course and chapter: setCourse loads or reuses the course, and the selectors set the
// chapter once their scene exists. Puzzles and DIY projects share the one Studio hub, which gets
// its editor first and goes to _show only when it is not on display yet. Quizzes and Minecraft
// modules have scenes of their own. When a module is complete, the back stack is trimmed before
// the next screen opens.
bool hubIsRunning() {
    return editor::Studio::isOnDisplay();
}

/// A module that opens in the hub while the hub is on display, such as after a module of another kind that left the
/// stack, still has its own entry, so that going back from it leads to the module grid.
void rememberOnce(VexlorController& router, SceneId id) {
    if (!router.isCurrentState(id)) router.rememberScene(id);
}

}

// Some guids stand for tiles that lead elsewhere, not for courses with files, so they are matched
// before isDownloaded is asked.
bool UIController::goCourse(const data::CourseSummary& summary) {
    const std::string& guid = summary.guid;
    if (guid == "hour-of-code") {
        auto* category = data::ProjectCategory::create({.id = "hoc2015", .name = tr("TEXT_HOUR_OF_CODE")});
        category->setFetchScreenshotsForLists(false);
        return goQVSearch(category, {}, CommunityCategoryType::Stored, data::CommunityActivityType::Stored);
    }
    if (guid == "zdk-class-scheduling") return goZDKClassScheduling(true);
    if (guid == "teacher-projects") {
        // The teacher's projects list their category in a finder's own file; without it the finder is the way in.
        data::ProjectCategory* category =
            FinderCategoryFile::findInFlat(FinderCategoryFile::kClassProjectsFile, "teacherprojects");
        if (!category) return dispatchFinder();
        return goQVSearch(category, {}, CommunityCategoryType::Stored, data::CommunityActivityType::Stored);
    }
    if (guid == "emberfold") return goEmberfold();

    if (!data::Course::isDownloaded(guid)) return goCourseDownloader(summary);
    data::Course* course = setCourse(guid);
    // An update is asked for only while connected: offline, a learner goes on with the downloaded
    // course even when a newer one is required.
    if (data::CppUtil::isConnected() && course->requiresUpdate()) return goCourseUpdater(summary);
    return _openChapters(false);
}

bool UIController::goCourseByGuid(std::string_view guid) {
    // The current entry goes first, so that the course takes its place and going back does not
    // return to it.
    popSceneBackStack();
    return goCourse(data::Course::getCourseSummary(guid));
}

// Gives the course already held when the guid is the same, and otherwise reads it from the user
// database. The controller owns the result: a caller that goes on using it across another
// setCourse or a clearCourse must hold a Ref.
data::Course* UIController::setCourse(std::string_view guid, bool reload) {
    // After a download the guid is unchanged but the content may not be; reload is what forces a
    // fresh read then.
    if (m_pCurrentCourse && m_pCurrentCourse->getGuid() == guid && !reload) return m_pCurrentCourse;
    m_pCurrentCourse = data::Course::create(guid);
    data::Db* db = data::Db::open(data::Db::kUserData);
    m_pCurrentCourse->load(*db);
    db->close();
    return m_pCurrentCourse;
}

void UIController::clearCourse() {
    // Course and chapter are dropped together, so that no chapter stays behind without its course.
    m_pCurrentCourse.reset();
    m_pCurrentChapter.reset();
}

bool UIController::goCourseDownloader(const data::CourseSummary& summary, std::string_view chapterGuid) {
    auto* scene = VexlorScene<CourseDownloader>::create(summary, false, chapterGuid);
    return _show(scene, {.push = SceneId::CourseDownloader, .save = true, .once = true});
}

// The same screen as for a first download; the second argument, true, marks an update.
bool UIController::goCourseUpdater(const data::CourseSummary& summary, std::string_view chapterGuid) {
    auto* scene = VexlorScene<CourseDownloader>::create(summary, true, chapterGuid);
    return _show(scene, {.push = SceneId::CourseDownloader, .save = true, .once = true});
}

bool UIController::exitCourseDownloader(std::string_view guid, bool cancelled, bool reload,
                                        std::string_view chapterGuid) {
    // A cancelled download returns before setCourse, so the course held so far stays the current
    // one.
    if (cancelled) {
        goBack();
        return true;
    }
    data::CppUtil::broadcastAvailableCourses();
    setCourse(guid, reload);
    // Popped before the chapters open, so that going back from them does not lead to the
    // downloader. The check keeps another screen's entry from being removed.
    if (isCurrentState(SceneId::CourseDownloader)) popSceneBackStack();
    if (!_openChapters(false)) return false;
    // The chapter opens on top of the carousel. Its result is not passed on, because by now the
    // carousel is showing and the exit has succeeded.
    if (!chapterGuid.empty()) {
        goCourseModuleSelector(m_pCurrentCourse, m_pCurrentCourse->getChapterByGuid(chapterGuid), false, nullptr);
    }
    return true;
}

bool UIController::_openChapters(bool back) {
    // Cleared up front: if the selector cannot be made, no chapter of an earlier course stays
    // current.
    m_pCurrentChapter.reset();
    return goChapterSelector(m_pCurrentCourse, nullptr, back, nullptr);
}

bool UIController::goChapterSelector(data::Course* course, data::CourseChapter* finished, bool back,
                                     BackStackState* state) {
    if (!course) return false;
    // Keeps the course alive to the end of the call, whatever the steps below release.
    const engine::Ref<data::Course> keep = course;
    auto* scene = VexlorScene<CourseChapterSelector>::create(course, finished, back, state);
    if (!scene) return false;
    // Set only once the scene exists. It is null when the carousel opens without a chapter just
    // finished.
    m_pCurrentChapter = finished;
    return _show(scene, {.push = SceneId::CourseChapters, .back = back, .save = true, .once = true});
}

bool UIController::goCourseChapter(data::Course* course, data::CourseChapter* chapter) {
    return goCourseModuleSelector(course, chapter, false, nullptr);
}

bool UIController::goCourseModuleSelector(data::Course* course, data::CourseChapter* chapter, bool back,
                                          BackStackState* state) {
    if (!course) return false;
    // Null also comes from a lookup by guid that found nothing, so a lesson link with an unknown
    // chapter lands on the first one.
    if (!chapter) {
        const data::Course::Chapters& chapters = course->getChapters();
        // A course without chapters stays on its carousel.
        if (chapters.empty()) return false;
        chapter = chapters.front().get();
    }
    auto* progress = data::CourseProgressManager::create(course, chapter, nullptr);
    auto* scene = VexlorScene<CourseModuleSelector>::create(progress, state);
    if (!scene) return false;
    m_pCurrentChapter = chapter;
    return _show(scene, {.push = SceneId::CourseModules, .back = back, .save = true, .once = true});
}

// False means that nothing was opened. onCourseModuleComplete relies on that to fall back to the
// module grid, so a new kind of module needs a case here.
bool UIController::goCourseModule(data::Course* course, data::CourseModule* module) {
    if (!course || !module) return false;
    switch (module->getType()) {
        // These four kinds share one player in the hub, so moving between them needs no change of
        // screen.
        case data::CourseModule::kSandboxDiy:
        case data::CourseModule::kSandboxPlayer:
        case data::CourseModule::kSandboxPlayerWithInstructions:
        case data::CourseModule::kPuzzle: return _openCoursePuzzle(course, module);
        case data::CourseModule::kDiy: return goCourseDIYProject(course, module);
        case data::CourseModule::kQuiz: return goCourseQuiz(course, module);
        case data::CourseModule::kMinecraftDiy: return goCourseMCEditorDIYProject(course, module);
        default: return false;
    }
}

bool UIController::restartCurrentModule(data::CourseProgressManager* progress) {
    data::Course* course = progress ? progress->getCourse() : nullptr;
    data::CourseModule* module = progress ? progress->getCourseModule() : nullptr;
    if (!course || !module) return false;
    // The course and the module are plain pointers taken from the progress, and the pop below may
    // release the screen that holds it.
    const engine::Ref<data::CourseProgressManager> keep = progress;
    // The module's own entry makes way for the fresh one.
    const unsigned type = module->getType();
    // The other kinds need no pop: a puzzle restarted in the running hub finds its own entry
    // current and adds none, and a quiz is shown with once set.
    if (type == data::CourseModule::kDiy || type == data::CourseModule::kMinecraftDiy) popSceneBackStack();
    return goCourseModule(course, module);
}

// Opens the given folder as it is, without the search for the learner's own copy that
// goCourseDIYProject makes, and hands the saved state on to the new editor.
bool UIController::reopenCurrentModule(data::CourseProgressManager* progress, std::string_view folder,
                                       std::unique_ptr<editor::ProjectBackgroundForegroundState> state) {
    data::Course* course = progress ? progress->getCourse() : nullptr;
    data::CourseModule* module = progress ? progress->getCourseModule() : nullptr;
    if (!course || !module) return false;
    // Held for the same reason as in restartCurrentModule: the pop comes before the last use of
    // course and module.
    const engine::Ref<data::CourseProgressManager> keep = progress;
    const std::string path(folder);
    data::ProjectItem* project =
        data::ProjectItem::create({.id = data::ProjectItem::getProjectIdFromPath(path), .path = path});
    // The module's own entry makes way for the new editor's, as on a restart.
    popSceneBackStack();
    return goCourseProject(course, module, project, std::move(state));
}

bool UIController::_openCoursePuzzle(data::Course* course, data::CourseModule* module) {
    auto* progress = data::CourseProgressManager::create(course, nullptr, module);
    editor::CoursePuzzlePlayer* player = progress ? editor::CoursePuzzlePlayer::create(progress) : nullptr;
    if (!player) return false;
    editor::Studio* hub = editor::Studio::sharedInstance();
    // The player is in the hub before it starts, and the hub is shown only after that.
    hub->setProjectEditor(player);
    // A module whose files do not read shows an empty player, from which the learner can only go back.
    player->start();
    // From one puzzle to the next the hub stays on display and has entered the new player already.
    if (hubIsRunning()) {
        // The hub is the running scene already, so nothing is shown; only the back stack may lack
        // the entry.
        rememberOnce(*this, SceneId::CoursePuzzle);
        return true;
    }
    return _show(hub, {.push = SceneId::CoursePuzzle, .save = true, .fade = true});
}

// A project that the learner already has for this module is opened again; only without one is a
// temporary copy made.
bool UIController::goCourseDIYProject(data::Course* course, data::CourseModule* module) {
    if (!module) return false;
    data::ProjectItem* project = data::ProjectCatalog::findMyProjectForDIYModuleStatic(*module);
    return project ? goCourseProject(course, module, project) : goTempCopyOfCourseProject(course, module);
}

bool UIController::goTempCopyOfCourseProject(data::Course* course, data::CourseModule* module) {
    // A null module and a copy that failed both end in the same message.
    data::ProjectItem* project = module ? data::ProjectLifecycle::addTemporaryCourseProjectStatic(*module) : nullptr;
    if (!project) {
        showError("TEXT_PROJECTS_ERROROPEN");
        return false;
    }
    return goCourseProject(course, module, project);
}

bool UIController::goCourseProject(data::Course* course, data::CourseModule* module, data::ProjectItem* project,
                                   std::unique_ptr<editor::ProjectBackgroundForegroundState> state) {
    if (!course || !module || !project) return false;
    // A version that the learner chose to keep comes back whole first; until it can, the folder is no project to edit.
    if (!data::ProjectLifecycle::finishRestoresInto(project->getDirWithOrWithoutSlash())) {
        showError("TEXT_PROJECT_RESTORE_FAILED");
        return false;
    }
    auto* progress = data::CourseProgressManager::create(course, nullptr, module);
    editor::CourseProjectEditor* editor =
        progress ? editor::CourseProjectEditor::create(project->getDirWithOrWithoutSlash(), progress, std::move(state))
                 : nullptr;
    if (!editor) return false;
    editor::Studio* hub = editor::Studio::sharedInstance();
    editor::Designer* previous = hub->getProjectEditor();
    hub->setProjectEditor(editor);
    if (!editor->start()) {
        hub->setProjectEditor(previous);
        showError("TEXT_PROJECTS_ERROROPEN");
        return false;
    }
    if (hubIsRunning()) {
        rememberOnce(*this, SceneId::CourseProject);
        // A hub already on display is not entered again, so the tutorials' share of entering is
        // run by hand. On the path through _show below this is not needed.
        editor->simulateOnEnterForTutorials();
        return true;
    }
    return _show(hub, {.push = SceneId::CourseProject, .save = true, .fade = true});
}

bool UIController::goCourseQuiz(data::Course* course, data::CourseModule* module) {
    if (!course || !module) return false;
    auto* scene = VexlorScene<CourseQuizRunner>::create(data::CourseProgressManager::create(course, nullptr, module));
    return _show(scene, {.push = SceneId::CourseQuiz, .save = true, .once = true});
}

// Runs in a scene of its own, so whether the hub is on display does not matter here.
bool UIController::goCourseMCEditorDIYProject(data::Course* course, data::CourseModule* module) {
    if (!course || !module) return false;
    auto* scene =
        VexlorScene<QVCourseMCResourceEditor>::create(data::CourseProgressManager::create(course, nullptr, module));
    return _show(scene, {.push = SceneId::CourseResourceEditor, .save = true});
}

bool UIController::goCourseLesson(const data::CourseSummary& summary, std::string_view chapterGuid) {
    // The chapter goes along to the downloader or the updater, so that it is not lost while the
    // course is fetched.
    if (!data::Course::isDownloaded(summary.guid)) return goCourseDownloader(summary, chapterGuid);
    data::Course* course = setCourse(summary.guid);
    if (data::CppUtil::isConnected() && course->requiresUpdate()) return goCourseUpdater(summary, chapterGuid);
    if (!_openChapters(false)) return false;
    // Without a chapter the carousel opened above is the destination.
    if (chapterGuid.empty()) return true;
    // A chapter that the course does not have opens its first one.
    goCourseModuleSelector(course, course->getChapterByGuid(chapterGuid), false, nullptr);
    return true;
}

namespace {

/// Modules of these kinds have screens, and entries, of their own.
bool hasOwnScreen(unsigned type) {
    return type == data::CourseModule::kDiy || type == data::CourseModule::kQuiz ||
           type == data::CourseModule::kMinecraftDiy;
}

}

bool UIController::onCourseModuleComplete(data::CourseProgressManager* progress) {
    data::Course* course = progress ? progress->getCourse() : nullptr;
    data::CourseModule* module = progress ? progress->getCourseModule() : nullptr;
    if (!course || !module) return false;
    // The pops below may release the screen that holds the progress, while module and next are
    // still in use.
    const engine::Ref<data::Course> keep = course;

    if (data::CourseModule* next = course->getNextModule(module)) {
        const unsigned from = module->getType();
        const unsigned to = next->getType();
        // The old entry goes when the kind changes and either side has its own screen. Quiz to
        // puzzle pops, so that back from the puzzle leads to the grid; puzzle to sandbox does not,
        // since both use the same entry; DIY to DIY does not, as the type is the same.
        const bool popped = from != to && (hasOwnScreen(from) || hasOwnScreen(to));
        if (popped) popSceneBackStack();
        if (goCourseModule(course, next)) return true;
        // The next module opens nothing: the learner goes back to the module grid instead.
        if (!popped) popSceneBackStack();
        // The finished module's entry has been popped exactly once by now, before the attempt or
        // after it, so the grid comes back as a way back. It shows the chapter of the finished
        // module, not of the next one.
        return goCourseModuleSelector(course, course->getChapterForModule(module), true, nullptr);
    }

    // After the last module two entries go, the module's and the grid's: from chapters, modules,
    // puzzle only chapters is left, and the carousel returns to it.
    popSceneBackStack();
    popSceneBackStack();
    data::CourseChapter* chapter = course->getChapterForModule(module);
    return goChapterSelector(course, chapter, true, nullptr);
}

}
