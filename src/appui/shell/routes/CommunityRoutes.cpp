// The community: its search, and the publishers' profiles.

#include "appui/shell/UIController.h"
#include "data/AppFeatureFlags.h"
#include "data/projects/ProjectItem.h"
#include "data/projects/community/ProjectCategory.h"
#include "data/storage/Prefs.h"

using data::AppFeatureFlags;
using data::CommunityActivityType;

namespace appui {

bool UIController::goCommunitySearch(std::string_view query, Visit visit, CommunityActivityType activity) {
    if (activity == CommunityActivityType::Stored) activity = data::Prefs::prefs()->getCommunityActivityType();
    // The add-on search is not part of the app yet, so every search is one of projects.
    return goQVCommunitySearch(query, visit);
}

bool UIController::goQVCommunitySearch(std::string_view /*query*/, Visit /*visit*/) {
    return false;
}

bool UIController::dispatchUserRecentProjects(std::string_view publisherName, data::ProjectCategory* category,
                                              data::AddonProjectSource* addonCategory) {
    if (!AppFeatureFlags::appIsEnglishApp()) return false;
    return goQVUserRecentProjects(publisherName, category, addonCategory);
}

// The details of Minecraft mods are not part of the app yet.
bool UIController::goQVMCModDetails(data::ProjectItem* /*project*/, bool /*showMore*/, bool /*back*/) {
    return false;
}

}
