#include "command/app/SignOutCommands.h"

#include "data/account/UserItem.h"
#include "data/analytics/AppEvent.h"
#include "data/courses/Course.h"
#include "data/mcaddons/MCWorlds.h"
#include "data/mcaddons/MyMCAddonManager.h"
#include "data/projects/ProjectItem.h"
#include "data/projects/community/ProjectCategory.h"
#include "data/storage/Prefs.h"
#include "platform/CppUtil.h"
#include "util/Utils.h"
#include "widgets/screen/Navigation.h"

namespace command {

using data::ProjectItem;

void LogoutBaseCommand::execute() {
    data::UserItem::logout();
    ProjectItem::logoutStatic();
    ProjectItem::deleteProjectsOnLogoutStatic(m_bDiscardUnsentWork ? ProjectItem::UnsentWork::Discard
                                                                   : ProjectItem::UnsentWork::Keep);
    data::Course::resetAllProgress();  // the next user starts afresh; the courses stay on the device
    data::AppEvent::dbDeleteAll();
    data::Course::clearCourseSummaries();
    data::Prefs::onUserChanged();
    // The user's Minecraft add-ons and worlds; the folders stay for the next user.
    engine::Ref<data::MyMCAddonManager>(data::MyMCAddonManager::create())->logout();
    engine::Ref<data::MyMCWorldManager>(data::MyMCWorldManager::create())->logout();
}

void LogoutCommand::execute() {
    LogoutBaseCommand::execute();
    widgets::Navigation& navigation = widgets::Navigation::current();
    navigation.reloadCurrentCourse();
    if (m_bNavigate) navigation.handleLogoutNavigation();
    runtime::Utils::removeFile(data::CppUtil::getUserDataDir() + "projects/stats.json");
}

void ChangeServerCommand::execute() {
    LogoutBaseCommand().execute();
    ProjectItem::clearProjectCachesStatic();
    // Work that the old service never saw stays, and goes up to the new one as new.
    ProjectItem::forgetServiceStatic();
}

void AssetsDownloadUpgradeCommand::execute() {
    ProjectItem::logoutStatic();
    ProjectItem::deleteProjectsForAssetDownloadUpgradeStaticAndMarkUlDl();
    data::ProjectCategory::create()->deleteCachedProjects();
    data::ProjectCategory::deleteProjectsForAssetsDownloadUpgrade();
    // Courses installed before the upgrade lack their assets: each is fetched again when next opened.
    data::Course::writeNeedsForceUpdateForAllInstalledCourses();
}

}
