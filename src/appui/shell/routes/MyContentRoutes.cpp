// The user's own lists: projects, add-ons and likes.

#include "appui/mcaddons/QVMyMCAddonSelector.h"
#include "appui/myprojects/I18NProjectSelector.h"
#include "appui/myprojects/QVMyProjectSelector.h"
#include "appui/shell/UIController.h"
#include "appui/shell/VexlorScene.h"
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

bool UIController::goQVProjects(ProjectFilterType filter, Visit visit) {
    return _show(VexlorScene<QVMyProjectSelector>::create(filter, visit.state),
                 {.push = SceneId::MyProjects,
                  .back = visit.back,
                  .save = true,
                  .replaces = {SceneId::MyLikes, SceneId::MyAddons}});
}

bool UIController::goI18NProjects(ProjectFilterType filter, Visit visit) {
    return _show(VexlorScene<I18NProjectSelector>::create(filter, visit.state),
                 {.push = SceneId::I18NProjects, .back = visit.back, .save = true});
}

bool UIController::goQVMyMCAddonSelector(ProjectFilterType filter, Visit visit) {
    return _show(VexlorScene<QVMyMCAddonSelector>::create(filter, visit.state),
                 {.push = SceneId::MyAddons, .back = visit.back, .save = true, .replaces = {SceneId::MyLikes}});
}

}
