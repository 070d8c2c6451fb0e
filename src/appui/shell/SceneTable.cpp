#include "appui/shell/SceneTable.h"

#include <algorithm>

#include "appui/shell/UIController.h"
#include "platform/CppUtil.h"
#include "util/files/Directories.h"

namespace appui {

namespace {

using Router = UIController;

/// For a route that needs nothing but the visit.
template <bool (Router::*route)(Visit)>
bool by(Router& router, Visit visit) {
    return (router.*route)(visit);
}

/// The remix lists that the user looked at pile up in the cache; coming back to a list of projects keeps the newest.
void trimRemixLists() {
    constexpr unsigned kKept = 2;
    const std::string dir = data::CppUtil::getAppSupportDir() + "rl/";
    if (runtime::Utils::dirExists(dir)) runtime::Utils::limitSubdirsToMostRecentExcluding(dir, {}, kKept);
}

bool myProjects(Router& router, Visit visit) {
    trimRemixLists();
    return router.goQVProjects(ProjectFilterType::Stored, visit);
}

bool myAddons(Router& router, Visit visit) {
    return router.goQVMyMCAddonSelector(ProjectFilterType::Stored, visit);
}

bool i18nProjects(Router& router, Visit visit) {
    return router.goI18NProjects(ProjectFilterType::Stored, visit);
}

bool home(Router& router, Visit visit) {
    return router.goHome(visit.state);
}

/// A template list finds its category in its entry.
bool templates(Router& router, Visit visit) {
    return router.goQVSearch(nullptr, visit);
}

/// The community rebuilds its list from the category of its entry.
bool community(Router& router, Visit visit) {
    trimRemixLists();
    return router.goQVSearch(router.getLastProjectCategory(), visit, CommunityCategoryType::Stored,
                             data::CommunityActivityType::Stored);
}

/// A search finds its query in its entry.
bool communitySearch(Router& router, Visit visit) {
    return router.goQVCommunitySearch({}, visit);
}

/// An add-on's page finds its add-on in its entry; an entry without one is skipped.
bool addonPlayer(Router& router, Visit visit) {
    return visit.state && router.goQVMCAddonPlayer(visit.state->getCommunityAddon(), true);
}

bool addonSearch(Router& router, Visit visit) {
    return router.goQVMCCommunitySearch({}, visit);
}

bool i18nTemplates(Router& router, Visit visit) {
    return visit.state && visit.state->getCategory() && router.goSearch(nullptr, visit);
}

/// A list of published projects in the other languages: the list takes the category of its entry when it has one.
bool publishedTemplates(Router& router, Visit visit) {
    return router.goSearch(router.getLastProjectCategory(), visit);
}

/// The course and chapter are the router's current ones.
bool courseChapters(Router& router, Visit visit) {
    return router.goChapterSelector(router.getCurrentCourse(), nullptr, visit.back, visit.state);
}

bool courseModules(Router& router, Visit visit) {
    return router.goCourseModuleSelector(router.getCurrentCourse(), router.getCurrentChapter(), visit.back,
                                         visit.state);
}

/// The details of the project whose folder the entry holds; an entry without one is skipped.
bool projectDetails(Router& router, Visit visit) {
    const std::string folder = visit.state ? visit.state->getString("projectPath") : std::string();
    return !folder.empty() && router.goBackAndShowQVProjectDetails(folder);
}

/// The add-on templates or tutorials of the category that the entry holds.
bool addonTemplates(Router& router, Visit visit) {
    return visit.state && visit.state->getCategory() && router.goQVMCAddonSelector(nullptr, visit);
}

/// The mod that the entry holds.
bool modDetails(Router& router, Visit visit) {
    return visit.state && visit.state->getProject() && router.goQVMCModDetails(visit.state->getProject(), true, true);
}

bool remixHistory(Router& router, Visit visit) {
    return visit.state && router.goQVRemixHistoryScreen(visit.state->getProject(), visit);
}

/// The profile is made again from the entry on top.
bool userProfile(Router& router, Visit /*visit*/) {
    return router.goQVUserRecentProjects({}, nullptr, nullptr);
}

/// The tour comes back on the page that it was left on, whatever it was opened for.
bool onboardingTour(Router& router, Visit visit) {
    constexpr int kRebuilt = 5;
    return router.goOnboardingTour(kRebuilt, visit.state);
}

bool phoneTourPage1(Router& router, Visit visit) {
    return router.goMVOPhoneNumberLoginRegOnboardingTourPage1(visit.state);
}

bool phoneTourPage2(Router& router, Visit visit) {
    return router.goMVOPhoneNumberLoginRegOnboardingTourPage2(visit.state);
}

struct Row {
    SceneId id;
    Rebuild rebuild;
};

// The screens that the user can come back to, in the order of their ids.
constexpr Row kSceneTable[] = {
    {SceneId::Home, home},
    {SceneId::I18NProjects, i18nProjects},
    {SceneId::I18NSettings, by<&Router::goI18NSettings>},
    {SceneId::FinderTemplates, i18nTemplates},
    {SceneId::I18NFinder, by<&Router::goI18NFinder>},
    {SceneId::PublishedTemplates, publishedTemplates},
    {SceneId::CourseModules, courseModules},
    {SceneId::CourseChapters, courseChapters},
    {SceneId::OnboardingTour, onboardingTour},
    {SceneId::MyProjects, myProjects},
    {SceneId::Finder, by<&Router::goQVFinder>},
    {SceneId::Community, community},
    {SceneId::AddonCategories, by<&Router::goQVMCAddonCategorySelector>},
    {SceneId::Addons, addonTemplates},
    {SceneId::MyAddons, myAddons},
    {SceneId::FinderForCoding, by<&Router::goQVFinderForCoding>},
    {SceneId::AddonTutorials, addonTemplates},
    {SceneId::UserProfile, userProfile},
    {SceneId::AddonPlayer, addonPlayer},
    {SceneId::Settings, by<&Router::goQVSettings>},
    {SceneId::MyLikes, by<&Router::goQVMyLikeSelector>},
    {SceneId::ProjectDetails, projectDetails},
    {SceneId::ModDetails, modDetails},
    {SceneId::RemixHistory, remixHistory},
    {SceneId::CommunitySearch, communitySearch},
    {SceneId::AddonSearch, addonSearch},
    {SceneId::Templates, templates},
    {SceneId::FinderForAndroid, by<&Router::goFinderForAndroid>},
    {SceneId::PhoneNumberTourPage1, phoneTourPage1},
    {SceneId::PhoneNumberTourPage2, phoneTourPage2},
};

}

Rebuild findRebuild(SceneId id) {
    const Row* row = std::ranges::find(kSceneTable, id, &Row::id);
    return row == std::end(kSceneTable) ? nullptr : row->rebuild;
}

}
