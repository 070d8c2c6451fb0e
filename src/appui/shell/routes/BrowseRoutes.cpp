// The finders, and the lists of projects of a category.

#include "appui/shell/UIController.h"
#include "data/AppFeatureFlags.h"
#include "data/net/ClientVersionInfo.h"
#include "data/projects/community/ProjectCategory.h"

using data::AppFeatureFlags;

namespace appui {

bool UIController::dispatchFinder(Visit visit) {
    if (!AppFeatureFlags::appIsEnglishApp()) return goI18NFinder(visit);
    return data::ClientVersionInfo::isAndroid() ? goFinderForAndroid(visit) : goQVFinder(visit);
}

bool UIController::dispatchFinderForCoding() {
    return data::ClientVersionInfo::isAndroid() ? goFinderForAndroid() : goQVFinderForCoding();
}

bool UIController::dispatchSearch(data::ProjectCategory* category, Visit visit, CommunityCategoryType list,
                                  data::CommunityActivityType activity) {
    if (AppFeatureFlags::appIsEnglishApp()) return goQVSearch(category, visit, list, activity);
    return goSearch(category, visit);
}

bool UIController::goSearchRecentlyPublished() {
    return goSearch(data::ProjectCategory::create({.name = "Recently Published", .published = true}));
}

// The finders, the add-on categories, the template lists and the community are not part of the app yet: these
// routes leave the screen and the back stack as they are.

bool UIController::goI18NFinder(Visit /*visit*/) {
    return false;
}

bool UIController::goQVFinder(Visit /*visit*/) {
    return false;
}

bool UIController::goFinderForAndroid(Visit /*visit*/) {
    return false;
}

bool UIController::goQVFinderForCoding(Visit /*visit*/) {
    return false;
}

bool UIController::goQVMCAddonCategorySelector(Visit /*visit*/) {
    return false;
}

bool UIController::goQVSearch(data::ProjectCategory* /*category*/, Visit /*visit*/, CommunityCategoryType /*list*/,
                              data::CommunityActivityType /*activity*/) {
    return false;
}

bool UIController::goSearch(data::ProjectCategory* /*category*/, Visit /*visit*/) {
    return false;
}

}
