// Links from in-app messages and from the host: each names a screen and its arguments, or a web address.

#include "appui/links/DeepLink.h"
#include "appui/projects/finders/FinderCategoryFile.h"
#include "appui/projects/finders/QVFinder.h"
#include "appui/shell/SeedScreen.h"
#include "appui/shell/UIController.h"
#include "data/AppFeatureFlags.h"
#include "data/courses/Course.h"
#include "data/courses/CourseSummary.h"
#include "data/i18n/VexlorI18N.h"
#include "data/projects/ProjectItem.h"
#include "data/projects/community/ProjectCategory.h"
#include "data/projects/store/ProjectCatalog.h"
#include "data/projects/store/ProjectLifecycle.h"
#include "data/storage/Prefs.h"
#include "engine/core/MainThread.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionCrossFade.h"
#include "platform/CppUtil.h"
#include "util/files/Paths.h"
#include "widgets/controls/ButtonFilter.h"
#include "widgets/layout/Layout.h"

namespace appui {

namespace {

using data::AppFeatureFlags;

// Turns the text of a link into a call of one of the controller's routes. openLink keeps one
// pending link and tries again on the main thread until a screen is ready to be left; goDeepLink
// then parses it and sends it out by its shape, as a web address, a path or a name. A link with an
// unknown name opens nothing, while an unknown category mostly falls back to a more general
// screen. English and the other languages often part ways at the last step, as their screens
// differ.
constexpr std::string_view kDoNothing = "doNothing";
constexpr std::string_view kFilterCategoryKey = "buttonfiltercategory.filter";
constexpr std::string_view kDefaultNotificationContext = "notificationregister";
constexpr std::string_view kNotificationContexts[] = {"notificationsignin", "notificationregister",
                                                      "notificationresendemail", "notificationresendparentemail"};

/// A lesson or course link that says "doNothing" is dropped when the app lacks the course.
bool skipsMissingCourse(const DeepLink::Pairs& query, std::string_view guid) {
    return DeepLink::_getValue(query, "onError") == kDoNothing && !data::Course::isCourseSummaryAvailable(guid);
}

// An empty or unknown category shows everything; "mylikes" is handled by the caller before it gets
// here.
ProjectFilterType filterOf(std::string_view category) {
    if (category == "unpublished") return ProjectFilterType::Unpublished;
    if (category == "published") return ProjectFilterType::Published;
    return ProjectFilterType::All;
}

data::ProjectCategory* publishedCategory(std::string name) {
    return data::ProjectCategory::create({.name = std::move(name), .published = true});
}

}

void UIController::goDeepLink(const std::string& text) {
    const std::optional<DeepLink> link = DeepLink::parse(text);
    if (!link) return;
    switch (link->shape()) {
        case DeepLink::Shape::Web: data::CppUtil::openURL(link->text()); return;
        case DeepLink::Shape::Path: _goPathLink(*link); return;
        case DeepLink::Shape::Name: _goNameLink(*link); return;
    }
}

void UIController::openLink(const std::string& text) {
    // There is one slot: a link that arrives while another still waits replaces it.
    m_sPendingLink = text;
    _followPendingLink();
}

void UIController::_followPendingLink() {
    // Several retries can be queued for the one slot. The first that gets through empties it, and
    // the others end here.
    if (m_sPendingLink.empty()) return;
    // The splash chooses the first screen itself, and a screen that is fading in is not left at once.
    engine::Scene* running = engine::Director::sharedInstance()->getRunningScene();
    if (!running || dynamic_cast<SeedScreen*>(running) || dynamic_cast<engine::TransitionCrossFade*>(running)) {
        // Queues itself again for as long as the wait lasts. The task holds a plain pointer to the
        // controller, which has to outlive it.
        engine::MainThread::post([this] { _followPendingLink(); });
        return;
    }
    // The slot is emptied before the link is followed, so a link opened meanwhile is not wiped out
    // afterwards.
    goDeepLink(std::exchange(m_sPendingLink, {}));
}

// Reads segments 0 to 2 without checking, so a link of this shape must have at least three.
void UIController::_goPathLink(const DeepLink& link) {
    const std::vector<std::string>& segment = link.segments();
    if (segment[0] == "launchlesson") {
        // Decided before the back stack is cleared, so that a dropped link leaves the user where
        // they were.
        if (skipsMissingCourse(link.query(), segment[1])) return;
        const data::CourseSummary summary = data::Course::getCourseSummary(segment[1]);
        clearSceneBackStack();
        goCourseLesson(summary, segment[2]);
        return;
    }
    if (segment[1] == "templates" && segment[2] == "mcaddons") {
        const std::string category = link.value("category");
        data::ProjectCategory* found =
            category.empty() ? nullptr : QVMCAddonCategorySelector::createProjectCategory(category);
        // A category that is missing or not recognised opens the choice of categories instead.
        if (found) {
            goQVMCAddonSelector(found);
        } else {
            goQVMCAddonCategorySelector();
        }
        return;
    }
    if (segment[1] == "community" && segment[2] == "mcaddons") {
        // The filter is a stored preference, so it is reset before the screen is made; otherwise
        // an earlier choice could narrow the list that the link asks for.
        data::Prefs::prefs()->setValue(kFilterCategoryKey,
                                       ButtonFilter::getMinecraftFilterIndex(MinecraftFilterCategory::None));
        data::ProjectCategory* category = publishedCategory({});
        // Only "published:recent" gives the recent list; any other value, or none, gives the
        // featured one. The choice counts in English only, as goSearch takes no list.
        const auto list = link.value("category") == "published:recent" ? CommunityCategoryType::Recent
                                                                       : CommunityCategoryType::Featured;
        if (AppFeatureFlags::appIsEnglishApp()) {
            goQVSearch(category, {}, list, data::CommunityActivityType::MinecraftResource);
        } else {
            goSearch(category);
        }
    }
}

void UIController::_goNameLink(const DeepLink& link) {
    const std::string& name = link.name();
    // With a name in place of a path there is no chapter, so the link opens the course as a tile
    // would.
    if (link.segments()[0] == "launchlesson") {
        if (skipsMissingCourse(link.query(), name)) return;
        const data::CourseSummary summary = data::Course::getCourseSummary(name);
        clearSceneBackStack();
        goCourse(summary);
        return;
    }
    const bool english = AppFeatureFlags::appIsEnglishApp();
    const std::string category = link.value("category");
    if (name == "home") {
        goHome();
    } else if (name == "ads") {
        // Carries the id to the ads screen and lives only until goAds returns.
        BackStackState state(SceneId::Ads);
        state.setString("id", link.value("id"));
        goAds(&state);
    } else if (name == "course") {
        const std::string id = DeepLink::_getValue(link.addressQuery(), "id");
        if (id.empty()) return;
        const auto& summaries = data::Course::getCourseSummaries();
        const auto found = std::ranges::find(summaries, id, &data::CourseSummary::guid);
        // An id that is not in the list of courses is dropped here, so it never reaches the
        // downloader.
        if (found == summaries.end()) return;
        // A copy, because goCourse takes a reference and the list belongs to Course, which may
        // change it while the route runs.
        const data::CourseSummary chosen = *found;
        goCourse(chosen);
    } else if (name == "mcaddon") {
        // The id becomes a part of the editor's address: only the name of one thing is taken.
        const std::string id = link.value("id");
        if (link.value("action") == "edit" && util::isSafeName(id)) goQVMCAddonEditor(id);
    } else if (name == "project") {
        _goProjectLink(link);
    } else if (name == "mcaddons" || name == "projects") {
        // Tested before the language, so the likes open in every language: tab 1 for "mcaddons",
        // tab 0 for "projects". For other categories the two names differ in English only.
        if (category == "mylikes") {
            BackStackState state(SceneId::MyLikes);
            state.setInteger("selectedTab", name == "mcaddons" ? 1 : 0);
            goQVMyLikeSelector({.state = &state});
        } else if (!english) {
            goI18NProjects(filterOf(category));
        } else if (name == "mcaddons") {
            goQVMyMCAddonSelector(filterOf(category));
        } else {
            goQVProjects(filterOf(category));
        }
    } else if (name == "templates") {
        _goTemplatesLink(DeepLink::_getValue(link.addressQuery(), "category"));
    } else if (name == "community") {
        _goCommunityLink(category);
    } else if (name == "signinreg") {
        const std::string context = link.value("ctx");
        const bool known = std::ranges::find(kNotificationContexts, context) != std::end(kNotificationContexts);
        // An unknown context is replaced, not refused: "notificationsignin" passes as it is, while
        // "other" becomes "notificationregister".
        goLoginScreenFromNotification(known ? std::string_view(context) : kDefaultNotificationContext);
    }
}

void UIController::_goProjectLink(const DeepLink& link) {
    const std::string action = link.value("action");
    if (action == "play") {
        // The id becomes the name of the project's folder in the message cache.
        const std::string pid = link.value("pid");
        if (util::isSafeName(pid)) goDownloadAndPlayer(pid);
        return;
    }
    if (action != "create") return;
    const data::ProjectList templates = data::ProjectCatalog::getProjectTemplates();
    // The new project is a copy of the first template, so without templates there is nothing to
    // create.
    if (templates.empty()) return;
    data::ProjectItem* copy = data::ProjectLifecycle::addProjectStatic(templates.front(), data::CopyInto::MyProjects);
    // A copy that is not ready is not opened, and the link ends without a message.
    if (!copy || !copy->isReady()) return;
    // Renamed before the editor opens, so that the project is opened under its final name.
    copy->renameUnique(data::ProjectItem::Renaming::Always);
    goProject(copy, false, link.value("mode") == "paint");
}

void UIController::_goTemplatesLink(const std::string& id) {
    if (id.empty()) {
        dispatchFinder();
        return;
    }
    // The teachers' category is listed in a finder's own file, and the others are made by
    // QVFinder. Either can answer null, and then the finder opens in place of the list.
    data::ProjectCategory* category = id == "teacherprojects"
                                          ? FinderCategoryFile::findInFlat(FinderCategoryFile::kClassProjectsFile, id)
                                          : QVFinder::createProjectCategory(id);
    if (!category) {
        dispatchFinder();
    } else if (AppFeatureFlags::appIsEnglishApp()) {
        goQVSearch(category, {}, CommunityCategoryType::Stored, data::CommunityActivityType::Stored);
    } else {
        goSearch(category);
    }
}

// Keeps the choice in two forms, as English takes the list type and the other languages an id.
// "published:recent" becomes Recent in the one and "recent" in the other; "published:mylikes"
// counts only outside English, where it gives "mylikes", and in English stays Featured.
void UIController::_goCommunityLink(const std::string& list) {
    const bool english = AppFeatureFlags::appIsEnglishApp();
    std::string id = "featured";
    CommunityCategoryType type = CommunityCategoryType::Featured;
    if (list == "published:recent") {
        id = "recent";
        type = CommunityCategoryType::Recent;
    } else if (list == "published:mylikes" && !english) {
        id = "mylikes";
    }
    data::ProjectCategory* category = publishedCategory(tr("COMMUNITY_SCREEN_TITLE"));
    if (english) {
        goQVSearch(category, {}, type, data::CommunityActivityType::Coding);
        return;
    }
    // goSearch has no parameter for the list, so the category carries the choice and must have it
    // before the screen is made.
    category->setDeeplinkCategoryId(id);
    goSearch(category);
}

}
