// The community's add-ons: an add-on's page and the add-on search.

#include "appui/community/search/QVSearchBase.h"
#include "appui/mcaddons/community/QVMCAddonPlayer.h"
#include "appui/mcaddons/community/QVMCCommunitySearch.h"
#include "appui/shell/UIController.h"
#include "appui/shell/VexlorScene.h"
#include "data/storage/Prefs.h"

namespace appui {

bool UIController::goQVMCAddonPlayer(data::MCCommunityAddon* addon, bool back) {
    if (!addon) return false;
    engine::Scene* scene = VexlorScene<QVMCAddonPlayer>::create(addon);
    if (!scene) return false;
    if (back) return _show(scene, {.back = true});
    return _show(scene, {.push = SceneId::AddonPlayer, .save = true});
}

bool UIController::goQVMCCommunitySearch(std::string_view query, Visit visit) {
    // An entry without a query is the empty search that led to the others: the way back passes it by.
    if (visit.back && visit.state && visit.state->getString(QVSearchBase::kQueryKey).empty()) return false;
    data::Prefs::prefs()->setCommunityActivityType(data::CommunityActivityType::MinecraftResource);
    engine::Scene* scene = VexlorScene<QVMCCommunitySearch>::create(visit.state, query);
    if (!scene) return false;
    if (visit.back) return _show(scene, {.back = true});
    saveInstanceState();
    const bool sameSearch =
        isCurrentState(SceneId::AddonSearch) && getCurrentState().getString(QVSearchBase::kQueryKey) == query;
    if (!sameSearch) rememberScene(SceneId::AddonSearch);
    return _show(scene, {});
}

}
