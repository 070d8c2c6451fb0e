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
    engine::Scene* scene = VexlorScene<QVMyProjectSelector>::create(filter, visit.state);
    if (!scene) return false;
    _enterOwnList(data::ActivityType::Coding);
    return _show(scene, {.push = SceneId::MyProjects,
                         .back = visit.back,
                         .save = true,
                         .replaces = {SceneId::MyLikes, SceneId::MyAddons}});
}

bool UIController::goI18NProjects(ProjectFilterType filter, Visit visit) {
    engine::Scene* scene = VexlorScene<I18NProjectSelector>::create(filter, visit.state);
    if (!scene) return false;
    setLastProjectCategory(nullptr);
    _leaveProject();
    return _show(scene, {.push = SceneId::I18NProjects, .back = visit.back, .save = true});
}

bool UIController::goQVMyMCAddonSelector(ProjectFilterType filter, Visit visit) {
    engine::Scene* scene = VexlorScene<QVMyMCAddonSelector>::create(filter, visit.state);
    if (!scene) return false;
    _enterOwnList(data::ActivityType::MinecraftResource);
    return _show(scene, {.push = SceneId::MyAddons,
                         .back = visit.back,
                         .save = true,
                         .replaces = {SceneId::MyProjects, SceneId::MyLikes}});
}

void UIController::_enterOwnList(data::ActivityType activity) {
    // The list that was looked at last is the one that "my projects" and the way back from the editor lead to.
    data::Prefs::prefs()->setMyActivityType(activity);
    setLastProjectCategory(nullptr);
    _leaveProject();
}

}
