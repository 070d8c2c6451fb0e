#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "appui/shell/RouteTypes.h"
#include "data/projects/community/IDEProject.h"
#include "data/storage/Prefs.h"
#include "designer/ProjectBackgroundForegroundState.h"
#include "engine/core/WeakRef.h"
#include "platform/PlatformTypes.h"
#include "widgets/screen/VexlorController.h"

namespace data {
class AddonProjectSource;
class Course;
class CourseChapter;
class CourseModule;
class CourseProgressManager;
class CourseSummary;
class MCCommunityAddon;
}
namespace engine {
class Node;
class Scene;
}

namespace appui {

class DeepLink;

/// The router: the one object through which the screen on display changes. See docs/screens.md.
///
/// A route answers false when its screen cannot be made; the screen on display and the back stack then stay as they
/// were. Each group of routes has a source file of its own in routes/.
class UIController : public VexlorController, public data::OrientationChangeProtocol {
public:
    static UIController* sharedInstance();
    /// Whether `sharedInstance` has made the router yet.
    static bool hasSharedInstance() { return m_pInstance != nullptr; }
    /// Shows the first scene. For the application object.
    bool init();

    // Home and back

    /// `state` is the entry of a home screen that is come back to. The back stack is empty afterwards.
    bool goHome(BackStackState* state = nullptr);
    /// Closes an open web page, or else shows the nearest earlier screen that can be rebuilt.
    void goBack();
    void goBackTwoScreens();
    /// Closes a dialog or a web page, or else quits.
    void goBackOnBackKeyFromHomeScreen();
    /// Rebuilds the screen on display after a change of language or edition, if it depends on them.
    void refresh();
    /// Whether the messages from the service can be shown in their dialog.
    bool hasInAppMessages() const;

    // Settings: routes/SettingsRoutes.cpp

    /// The parental gate, then the settings. False while a dialog is open, or when the gate cannot be shown.
    bool goSettings();
    /// Whether `goSettings` has screens to show. Screens offer no way in to what the app lacks.
    bool hasSettings() const { return true; }
    /// The settings of the app's language, at once.
    bool dispatchSettings(Visit visit = {});
    bool goQVSettings(Visit visit = {});
    bool goI18NSettings(Visit visit = {});
    /// The parental gate, which calls `approved` once a grown-up has answered it. False when no gate could be shown.
    bool getParentalApproval(engine::Node* asker, engine::Callback<> approved);
    /// The hidden developer settings. Nothing is pushed: Back leads where the screen was opened from.
    bool goSecretSettings();
    /// The download of all courses and templates for offline use.
    bool goBulkDownloader();
    /// Whether `goBulkDownloader` has a screen to show.
    bool hasBulkDownloader() const;

    // Start-up: routes/StartRoutes.cpp

    void showSeed();
    /// Picks the first screen. `requested` means that the user asks to see the tour again.
    void switchSeedNextScene(bool requested);
    bool isTimeToShowZDKClassSchedulingPopup() const;
    bool goOnboardingTour(int startValue, BackStackState* state = nullptr);
    bool goMVOPhoneNumberLoginRegOnboardingTourPage1(BackStackState* state = nullptr);
    bool goMVOPhoneNumberLoginRegOnboardingTourPage2(BackStackState* state = nullptr);
    /// The web page on which a class is booked, over the screen on display. `fromCourseStrip` is for the course
    /// strip's entry. False, with a message, when offline.
    bool goZDKClassScheduling(bool fromCourseStrip);
    /// Whether `goZDKClassScheduling` has a page to show. Screens offer no way in to what the app lacks.
    bool hasZDKClassScheduling() const;

    // Signing in and out: routes/LoginRoutes.cpp

    /// The service's sign-in and registration page. `context` says what the user asked for, `origin` where.
    void goLoginScreen(std::string_view context, std::string_view origin);
    /// The same, and the screen on display is rebuilt when the page ends.
    void goLoginScreenFromDialog(std::string_view context, std::string_view origin);
    /// From a link in a message: home is rebuilt when the page ends.
    void goLoginScreenFromNotification(std::string_view context);
    /// The platform's report when the sign-in or the class-booking page ends.
    void onLoginComplete(const WebViewLayerCallbackData& result);
    /// Asks the child to sign in again, once the first screen is up: what knew who they were was lost.
    void tellSignInLost();
    /// After a sign-in: reopens the screen the user came from, and answers whether it did.
    bool loginNextScreenFound();
    /// The screen that uploads the user's unsent projects before signing out.
    bool goLogoutSync();
    /// Where the user lands after signing out.
    void handleLogoutNavigation();
    /// Opens the user's own list, where projects of an earlier user can be looked at.
    void _migrateProjects();
    const std::string& getLoginContext() const { return m_sLoginCtx; }

    // Pages of the service in a full screen: routes/WebPageRoutes.cpp

    /// The add-on editor's page for `addonId`, after asking for Minecraft's folder where that is needed.
    void goQVMCAddonEditor(std::string_view addonId);
    void _goQVMCAddonEditor();
    void onMCGrantPermissionsDialogGrantSuccess() { _goQVMCAddonEditor(); }
    void onMCGrantPermissionsDialogContinueWithoutAccess() { _goQVMCAddonEditor(); }
    /// Leaves the add-on editor's page; `done` goes back to the list of the user's add-ons.
    void goBackFromMCAddonResourceEditor(bool done);
    /// The web game's page.
    bool goEmberfold();

    // Finders and lists of projects by category: routes/BrowseRoutes.cpp

    bool dispatchFinder(Visit visit = {});
    bool dispatchFinderForCoding();
    bool goI18NFinder(Visit visit = {});
    bool goQVFinder(Visit visit = {});
    bool goFinderForAndroid(Visit visit = {});
    bool goQVFinderForCoding(Visit visit = {});
    bool goQVMCAddonCategorySelector(Visit visit = {});
    /// The add-on tutorials or templates of a category.
    bool goQVMCAddonSelector(data::ProjectCategory* category, Visit visit = {});
    /// The add-on tutorials that the service lists for `category`.
    bool goQVMCAddonTutorialSelector(data::ProjectCategory* category, Visit visit = {});

    bool dispatchSearch(data::ProjectCategory* category, Visit visit = {},
                        CommunityCategoryType list = CommunityCategoryType::Stored,
                        data::CommunityActivityType activity = data::CommunityActivityType::Stored);
    /// In the English app: the community for a published category, else the category's templates.
    bool goQVSearch(data::ProjectCategory* category, Visit visit = {},
                    CommunityCategoryType list = CommunityCategoryType::Stored,
                    data::CommunityActivityType activity = data::CommunityActivityType::Stored);
    /// In the other languages.
    bool goSearch(data::ProjectCategory* category, Visit visit = {});
    bool goSearchRecentlyPublished();
    /// Whether the lists of published projects can be shown. Screens offer no way in to what the app lacks.
    bool hasCommunity() const;

    // The community: routes/CommunityRoutes.cpp

    /// The community's lists, on the coding tab or, where the app has Minecraft, on the tab of `activity`.
    bool goQVCommunity(data::ProjectCategory* category, Visit visit, CommunityCategoryType list,
                       data::CommunityActivityType activity);
    /// A search of the community on the tab of `activity`; `Stored` takes the tab that the user looked at last.
    bool goCommunitySearch(std::string_view query, Visit visit = {},
                           data::CommunityActivityType activity = data::CommunityActivityType::Stored);
    /// Each query is an entry of its own; going back to an entry without a query skips it.
    bool goQVCommunitySearch(std::string_view query, Visit visit = {});
    /// In the English app, the profile of the publisher of the category's project; elsewhere nothing.
    bool dispatchUserRecentProjects(std::string_view publisherName, data::ProjectCategory* category,
                                    data::AddonProjectSource* addonCategory);
    bool goQVUserRecentProjects(std::string_view publisherName, data::ProjectCategory* category,
                                data::AddonProjectSource* addonCategory);
    /// The details of a Minecraft mod of the community.
    bool goQVMCModDetails(data::ProjectItem* project, bool showMore, bool back);
    /// The page of a community add-on. `back` rebuilds it from the entry on top, which holds the add-on.
    bool goQVMCAddonPlayer(data::MCCommunityAddon* addon, bool back);
    /// The search of the community's add-ons. As with projects, each query is an entry of its own.
    bool goQVMCCommunitySearch(std::string_view query, Visit visit = {});

    // The user's own lists: routes/MyContentRoutes.cpp

    bool dispatchProjects(ProjectFilterType filter = ProjectFilterType::Stored, Visit visit = {},
                          data::ActivityType activity = data::ActivityType::Stored);
    bool dispatchQVProjects(ProjectFilterType filter = ProjectFilterType::Stored, Visit visit = {},
                            data::ActivityType activity = data::ActivityType::Stored);
    bool goQVProjects(ProjectFilterType filter = ProjectFilterType::Stored, Visit visit = {});
    bool goQVMyMCAddonSelector(ProjectFilterType filter = ProjectFilterType::Stored, Visit visit = {});
    bool goI18NProjects(ProjectFilterType filter = ProjectFilterType::Stored, Visit visit = {});

    // The editor and the players: routes/ProjectRoutes.cpp

    /// Opens the project in the editor. `requiresBLE`, `startWithPaint`, `sendOnSave` and `saveWithTutorial` are the
    /// editor's own; `state` is what a trip to the background left. False, with a message, when the project cannot be
    /// read.
    bool goProject(data::ProjectItem* project, bool requiresBLE = false, bool startWithPaint = false,
                   std::unique_ptr<editor::ProjectBackgroundForegroundState> state = nullptr, bool sendOnSave = false,
                   bool saveWithTutorial = false);
    bool reopenProject(std::string_view folder, std::unique_ptr<editor::ProjectBackgroundForegroundState> state);
    /// Copies the project into the user's projects and edits the copy.
    bool goCopyOfProject(const std::string& folder, bool sendOnSave = false, bool saveWithTutorial = false);
    bool goDerivedClassProjectFromTeacherProject(data::ProjectItem* teacherProject);
    bool goSeeCode(const std::string& folder);
    /// Plays the project in the project player. `back` tells a return from the screen that the player was left for.
    bool goPlayer(const std::string& folder, bool back = false);
    /// Plays a community project, which can be looked at but not changed. Leaving it shows the project's details.
    bool goPlayOnlyPlayer(data::ProjectItem* project);
    /// Plays the project that an in-app message points at, fetching it into the message cache first.
    bool goDownloadAndPlayer(const std::string& projectId);
    /// Leaves the editor of the project in `folder` without saving.
    void goBackFromProjectEditor(std::string_view folder);
    /// The back stack then holds the user's list alone.
    void goBackFromProjectEditorAfterSavingProject();

    // A community project's details, remixes and publisher, and the user's likes: routes/CommunityDetailsRoutes.cpp

    /// The details of the community project in `folder`, or of the one that the top entry holds.
    bool goBackAndShowQVProjectDetails(const std::string& folder);
    /// Leaves a player or an editor for the details of its project; only the English app has them.
    void dispatchGoBackAndShowProjectDetails(const std::string& folder);
    bool goQVRemixHistoryScreen(data::ProjectItem* project, Visit visit = {});
    bool goQVMyLikeSelector(Visit visit = {});

    // Courses: routes/CourseRoutes.cpp

    /// Opens a course of the home screen's strip, or the feature that a special tile stands for.
    bool goCourse(const data::CourseSummary& summary);
    bool goCourseByGuid(std::string_view guid);
    /// Makes the course of `guid` the current one, reading it again when `reload` is set or it is another.
    data::Course* setCourse(std::string_view guid, bool reload = false);
    data::Course* getCurrentCourse() const { return m_pCurrentCourse; }
    data::CourseChapter* getCurrentChapter() const { return m_pCurrentChapter; }
    void clearCourse();
    /// The download screen for a course that is not on the device yet.
    bool goCourseDownloader(const data::CourseSummary& summary, std::string_view chapterGuid = {});
    bool goCourseUpdater(const data::CourseSummary& summary, std::string_view chapterGuid = {});
    /// Leaves the download screen: back when `cancelled`, else to the chapters of the course of `guid`, and then to
    /// the module grid of `chapterGuid` when it names one.
    bool exitCourseDownloader(std::string_view guid, bool cancelled, bool reload, std::string_view chapterGuid);
    /// The carousel of the course's chapters; `finished` is a chapter whose last module was just completed.
    bool goChapterSelector(data::Course* course, data::CourseChapter* finished, bool back, BackStackState* state);
    bool goCourseChapter(data::Course* course, data::CourseChapter* chapter);
    /// The module grid of `chapter`, or of the course's first chapter.
    bool goCourseModuleSelector(data::Course* course, data::CourseChapter* chapter, bool back, BackStackState* state);
    /// Opens a module by its kind. False when nothing opens.
    bool goCourseModule(data::Course* course, data::CourseModule* module);
    /// Opens the course at a chapter's module grid; an empty guid opens the chapters only.
    bool goCourseLesson(const data::CourseSummary& summary, std::string_view chapterGuid);
    /// After a module: the next one of its chapter, or back to the chapters with this one's chapter completed.
    bool onCourseModuleComplete(data::CourseProgressManager* progress);
    /// Opens the module again, as its end dialog's redo button does.
    bool restartCurrentModule(data::CourseProgressManager* progress);
    /// Opens the module's project again from `folder`, where the save on going to the background moved it, with
    /// what that trip left.
    bool reopenCurrentModule(data::CourseProgressManager* progress, std::string_view folder,
                             std::unique_ptr<editor::ProjectBackgroundForegroundState> state);
    /// The course project editor on `project` for a module to build; `state` is what a trip to the background left.
    bool goCourseProject(data::Course* course, data::CourseModule* module, data::ProjectItem* project,
                         std::unique_ptr<editor::ProjectBackgroundForegroundState> state = nullptr);
    /// The learner's own project for a do-it-yourself module, or else a temporary copy of the module's project.
    bool goCourseDIYProject(data::Course* course, data::CourseModule* module);
    /// Always a fresh temporary copy of the module's project.
    bool goTempCopyOfCourseProject(data::Course* course, data::CourseModule* module);
    bool goCourseQuiz(data::Course* course, data::CourseModule* module);
    /// A module in which the learner edits a Minecraft resource in the service's add-on editor.
    bool goCourseMCEditorDIYProject(data::Course* course, data::CourseModule* module);

    // Links and the house ads: routes/LinkRoutes.cpp, routes/AdRoutes.cpp

    /// Follows the link of a message, or one that the host hands over. A malformed link does nothing.
    void goDeepLink(const std::string& text);
    /// A link that the platform hands over: followed once the splash has given way to the first screen.
    void openLink(const std::string& text);
    /// The pages about the maker's other offerings. The state's "id" picks the first page by its link id.
    bool goAds(BackStackState* state = nullptr);

    // Services for all screens

    void startBlockingSpinner();
    void stopBlockingSpinner();
    /// The text of `key`, with an OK button.
    void showError(std::string_view key);
    /// The same, once the screen that is on its way has come: the one on display, the splash or a fade would take
    /// it along.
    void showErrorOnNextScreen(std::string_view key);

    void _saveToPreviousBackStackState(std::string_view key, std::string_view text);
    bool cameFromQVUserProfile() const { return getPreviousSceneId() == SceneId::UserProfile; }

    /// The category of the list of templates or published projects that was opened last.
    data::ProjectCategory* getLastProjectCategory() const { return m_pLastCategory; }
    void setLastProjectCategory(data::ProjectCategory* category);
    /// The project that was last opened in the play-only player.
    data::ProjectItem* getLastProject() const { return m_pLastProject; }
    void setLastProject(data::ProjectItem* project);

    void setAppSwitch(AppSwitch appSwitch) { m_appSwitch = appSwitch; }
    /// Tells only once.
    AppSwitch takeAppSwitch() { return std::exchange(m_appSwitch, AppSwitch::None); }

    void onAppEnterBackground();
    void onAppEnterForeground();

    SceneId getDefaultSceneId() const override { return SceneId::Home; }
    void orientationChanged(data::OrientationType) override {}

protected:
    /// What a route does besides showing its scene.
    struct Step {
        SceneId push = SceneId::Invalid;               ///< the new screen's entry, if it has one
        bool back = false;                             ///< leaves the stack alone
        bool save = false;                             ///< the screen being left writes to its entry first
        bool once = false;                             ///< no second entry on top of one with the same id
        std::initializer_list<SceneId> replaces = {};  ///< siblings, whose entry goes if it is on top
        bool fade = false;                             ///< on tablets
    };

    /// The end of every route. Does nothing, and answers false, when `scene` is null.
    bool _show(engine::Scene* scene, const Step& step);

private:
    static engine::Scene* _addTransitionEffect(engine::Scene* scene);
    /// Shows the text of `key` once a screen other than `leaving` is up.
    void _showErrorWhenGone(engine::WeakRef<engine::Scene> leaving, const std::string& key);
    /// Stops what a project may have left running, and frees the orientation.
    static void _leaveProject();
    /// What opening one of the user's own lists does besides showing it.
    void _enterOwnList(data::ActivityType activity);
    /// The end of `goDownloadAndPlayer`'s fetch: a `data::ProjectHttpContext`, or null when it failed.
    void _projectReceived(engine::Object* result);
    /// Plays a cached message project, or says that it cannot be opened.
    bool _playMessageProject(const std::string& id, const std::string& folder);

    static inline UIController* m_pInstance = nullptr;

    /// Shows the chapters of the current course, after the downloader or from the strip.
    bool _openChapters(bool back);
    /// The puzzle player for modules of the puzzle kinds.
    bool _openCoursePuzzle(data::Course* course, data::CourseModule* module);

    /// A message with one button; its button and its dismissal both call `done`.
    void _okPrompt(std::string_view text, std::string_view button, engine::Callback<> done);
    /// The sign-in page was left with no user: its entry and the context go.
    void _forgetLoginPage();
    /// The service has ended the stored token: the user is asked to sign in again.
    void _tokenRefused();
    /// Stores the user from a completed sign-in, and resets what belonged to nobody or to another user.
    void _signedIn(const std::string& reply);
    void _finishLogin();

    void _goPathLink(const DeepLink& link);
    void _goNameLink(const DeepLink& link);
    void _goProjectLink(const DeepLink& link);
    void _goTemplatesLink(const std::string& id);
    void _goCommunityLink(const std::string& list);
    void _followPendingLink();

    engine::Ref<data::ProjectCategory> m_pLastCategory;
    engine::Ref<data::Course> m_pCurrentCourse;
    engine::Ref<data::CourseChapter> m_pCurrentChapter;
    engine::Ref<data::ProjectItem> m_pLastProject;
    engine::Ref<data::IDEProject> m_pInAppMessageLoader;
    AppSwitch m_appSwitch = AppSwitch::None;
    /// The context of the sign-in page opened last, until the page ends.
    std::string m_sLoginCtx;
    std::string m_sTokenEndedTold;  // the token whose end the user has been told of
    std::string m_sMCAddonId;
    std::string m_sPendingLink;
};

}
