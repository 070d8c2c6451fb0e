// The user's own lists: projects, add-ons and likes.

#include "appui/shell/UIController.h"
#include "data/AppFeatureFlags.h"
#include "data/storage/Prefs.h"

namespace appui {

bool UIController::dispatchProjects(ProjectFilterType filter, Visit visit, data::ActivityType activity) {
    if (!data::AppFeatureFlags::appIsEnglishApp()) return goI18NProjects(filter, visit);
    return dispatchQVProjects(filter, visit, activity);
}

bool UIController::dispatchQVProjects(ProjectFilterType filter, Visit visit, data::ActivityType activity) {
    if (activity == data::ActivityType::Stored) activity = data::Prefs::prefs()->getMyActivityType();
    if (activity == data::ActivityType::MinecraftResource) return goQVMyMCAddonSelector(filter, visit);
    return goQVProjects(filter, visit);
}

// The screens of the user's lists are not part of the app yet: these routes leave the screen as it is.

bool UIController::goQVProjects(ProjectFilterType /*filter*/, Visit /*visit*/) {
    return false;
}

bool UIController::goQVMyMCAddonSelector(ProjectFilterType /*filter*/, Visit /*visit*/) {
    return false;
}

bool UIController::goI18NProjects(ProjectFilterType /*filter*/, Visit /*visit*/) {
    return false;
}

}
