// A community project's details and remix history, the profile of its publisher, and the user's likes.

#include "appui/community/details/QVMyLikeSelector.h"
#include "appui/community/details/QVProjectDetails.h"
#include "appui/community/details/QVRemixHistoryScreen.h"
#include "appui/community/details/QVUserProfile.h"
#include "appui/shell/UIController.h"
#include "appui/shell/VexlorScene.h"
#include "data/AppFeatureFlags.h"
#include "data/mcaddons/MCAddons.h"
#include "data/projects/ProjectItem.h"
#include "data/projects/community/AddonProjectSource.h"
#include "data/projects/community/ProjectCategory.h"
#include "platform/CppUtil.h"
#include "runtime/scheduler/Runtime.h"

namespace appui {

bool UIController::goBackAndShowQVProjectDetails(const std::string& folder) {
    if (getCurrentSceneId() == SceneId::Invalid) return goHome();

    engine::Ref<data::ProjectItem> project =
        data::ProjectItem::create({.id = data::ProjectItem::getProjectIdFromPath(folder), .path = folder});
    bool same = false;
    // The entry under an editor holds the project whose code it shows: its details come back, not the copy's.
    if (data::ProjectItem* held = getCurrentState().getProject()) {
        same = held->getId() == project->getId();
        project = held;
    }
    const bool push = !same && !isCurrentState(SceneId::ProjectDetails);
    return _show(VexlorScene<QVProjectDetails>::create(project.get()),
                 {.push = push ? SceneId::ProjectDetails : SceneId::Invalid, .back = !push, .save = push});
}

void UIController::dispatchGoBackAndShowProjectDetails(const std::string& folder) {
    // The other languages have no details screen: the player leads back as from anywhere else.
    if (!data::AppFeatureFlags::appIsEnglishApp()) return goBack();
    if (isCurrentState(SceneId::Project)) {
        popSceneBackStack();
        goBackAndShowQVProjectDetails(folder);
        return;
    }
    goBack();
}

bool UIController::goQVRemixHistoryScreen(data::ProjectItem* project, Visit visit) {
    if (!project) return false;
    return _show(VexlorScene<QVRemixHistoryScreen>::create(project, visit.state),
                 {.push = SceneId::RemixHistory, .back = visit.back, .save = true});
}

bool UIController::goQVUserRecentProjects(std::string_view publisherName, data::ProjectCategory* category,
                                          data::AddonProjectSource* addonCategory) {
    if (category) setLastProjectCategory(category);
    if (isCurrentState(SceneId::UserProfile)) {
        // A profile opened from a profile is the same publisher's: it is made again from its entry.
        return _show(VexlorScene<QVUserProfile>::create(&getCurrentState(), addonCategory), {.back = true});
    }
    BackStackState state(SceneId::UserProfile);
    state.setCategory(category);
    state.setMCAddonCategory(dynamic_cast<data::MCAddonCategory*>(addonCategory));
    state.setInteger("selectedTab", category ? 0 : 1);
    state.setString("publisherName", publisherName);
    return _show(VexlorScene<QVUserProfile>::create(&state, addonCategory),
                 {.push = SceneId::UserProfile, .save = true});
}

bool UIController::goQVMyLikeSelector(Visit visit) {
    engine::Scene* scene = VexlorScene<QVMyLikeSelector>::create(visit.state);
    if (!scene) return false;
    data::CppUtil::setShouldLockOrientation(false);
    runtime::Runtime::sharedInstance()->stopScripts(nullptr, nullptr);
    return _show(scene, {.push = SceneId::MyLikes,
                         .back = visit.back,
                         .save = true,
                         .replaces = {SceneId::MyProjects, SceneId::MyAddons}});
}

}
