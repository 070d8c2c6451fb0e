// The community: its search, and the publishers' profiles.

#include "appui/community/browse/QVCommunity.h"
#include "appui/community/search/QVCommunitySearch.h"
#include "appui/mcaddons/QVMCModDetails.h"
#include "appui/shell/UIController.h"
#include "appui/shell/VexlorScene.h"
#include "data/AppFeatureFlags.h"
#include "data/projects/ProjectItem.h"
#include "data/projects/community/ProjectCategory.h"
#include "data/storage/Prefs.h"

using data::AppFeatureFlags;
using data::CommunityActivityType;

namespace appui {

// Opens the community's lists and searches, the publishers' profiles and the details of a mod. A
// stored preference holds whether coding or Minecraft resources were chosen last: the activity
// Stored reads it, and the routes that show a list or a coding search write it. Minecraft
// resources also need the app's support, or the coding side is taken. On the way back the routes
// ask _show for no new entry.
bool UIController::goQVCommunity(data::ProjectCategory* category, Visit visit, CommunityCategoryType list,
                                 CommunityActivityType activity) {
    data::Prefs* prefs = data::Prefs::prefs();
    if (activity == CommunityActivityType::Stored) activity = prefs->getCommunityActivityType();
    const bool addons = activity == CommunityActivityType::MinecraftResource && AppFeatureFlags::appSupportsMinecraft();
    // The resolved choice is stored, fallback included: a remembered MinecraftResource turns into
    // Coding in an app without Minecraft support.
    prefs->setCommunityActivityType(addons ? CommunityActivityType::MinecraftResource : CommunityActivityType::Coding);
    if (!visit.back) setLastProjectCategory(category);
    engine::Scene* scene = VexlorScene<QVCommunity>::create(category, visit.state, list, addons ? 1 : 0);
    if (!scene) return false;
    if (visit.back) return _show(scene, {.back = true});
    // The category must not be null here; goQVSearch rules that out before it calls.
    if (!category->getUserProjectId().empty()) return _show(scene, {.push = SceneId::UserProfile, .save = true});
    return _show(scene, {.push = SceneId::Community, .save = true});
}

// Only picks the route. The preference is read here but not written; goQVCommunitySearch stores
// Coding itself.
bool UIController::goCommunitySearch(std::string_view query, Visit visit, CommunityActivityType activity) {
    if (activity == CommunityActivityType::Stored) activity = data::Prefs::prefs()->getCommunityActivityType();
    // Add-ons are searched only where the app has them.
    if (activity == CommunityActivityType::MinecraftResource && AppFeatureFlags::appSupportsMinecraft()) {
        return goQVMCCommunitySearch(query, visit);
    }
    return goQVCommunitySearch(query, visit);
}

bool UIController::goQVCommunitySearch(std::string_view query, Visit visit) {
    // An entry without a query is the empty search that led to the others: the way back passes it by.
    if (visit.back && visit.state && visit.state->getString(QVSearchBase::kQueryKey).empty()) return false;
    // Comes after the early return, so an entry that is passed by leaves the preference alone.
    data::Prefs::prefs()->setCommunityActivityType(CommunityActivityType::Coding);
    engine::Scene* scene = VexlorScene<QVCommunitySearch>::create(visit.state, query);
    if (!scene) return false;
    if (visit.back) return _show(scene, {.back = true});
    // Saved before rememberScene runs, while the entry of the screen being left is still the
    // current one.
    saveInstanceState();
    const bool sameSearch =
        isCurrentState(SceneId::CommunitySearch) && getCurrentState().getString(QVSearchBase::kQueryKey) == query;
    // Searching for "castle" from an entry that already holds "castle" adds no entry, while "boat"
    // adds one, so going back steps through different queries.
    if (!sameSearch) rememberScene(SceneId::CommunitySearch);
    return _show(scene, {});
}

bool UIController::dispatchUserRecentProjects(std::string_view publisherName, data::ProjectCategory* category,
                                              data::AddonProjectSource* addonCategory) {
    if (!AppFeatureFlags::appIsEnglishApp()) return false;
    return goQVUserRecentProjects(publisherName, category, addonCategory);
}

bool UIController::goQVMCModDetails(data::ProjectItem* project, bool showMore, bool back) {
    // On the way back the project comes from the current entry and the argument is ignored, which
    // is why null is refused only afterwards.
    if (back) return _show(VexlorScene<QVMCModDetails>::create(&getCurrentState()), {.back = true});
    if (!project) return false;
    // A local that ends with this call: the screen has to take what it needs while it is being
    // created.
    BackStackState state(SceneId::ModDetails);
    state.setProject(project);
    state.setBool(QVMCModDetails::kShowMoreKey, showMore);
    return _show(VexlorScene<QVMCModDetails>::create(&state), {.push = SceneId::ModDetails, .save = true});
}

}
