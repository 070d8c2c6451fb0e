// The finders, and the lists of projects of a category.

#include "appui/mcaddons/QVMCAddonSelector.h"
#include "appui/projects/finders/FinderForAndroid.h"
#include "appui/projects/finders/QVFinder.h"
#include "appui/projects/templates/QVTemplateSelector.h"
#include "appui/projects/templates/TemplateSelector.h"
#include "appui/shell/UIController.h"
#include "appui/shell/VexlorScene.h"
#include "data/AppFeatureFlags.h"
#include "data/net/ClientVersionInfo.h"
#include "data/projects/community/ProjectCategory.h"
#include "engine/core/Log.h"

using data::AppFeatureFlags;

namespace appui {

// Leads to the finders and to the lists of projects, choosing by language, by platform and by the
// scene on top of the back stack. Each route makes a scene and hands it to _show, together with
// the entry to push or the word that this is a way back. The two searches read the top entry to
// decide where a new list is filed, so the finder that led there must still be on top when they
// run. A published category in goQVSearch passes on to the community route instead.
bool UIController::dispatchFinder(Visit visit) {
    if (!AppFeatureFlags::appIsEnglishApp()) return goI18NFinder(visit);
    return data::ClientVersionInfo::isAndroid() ? goFinderForAndroid(visit) : goQVFinder(visit);
}

// The language is not asked here, unlike in dispatchFinder, and Android uses the same finder for
// both.
bool UIController::dispatchFinderForCoding() {
    return data::ClientVersionInfo::isAndroid() ? goFinderForAndroid() : goQVFinderForCoding();
}

// The list and the activity reach only the English route; in the other languages they are dropped,
// as goSearch has no use for them.
bool UIController::dispatchSearch(data::ProjectCategory* category, Visit visit, CommunityCategoryType list,
                                  data::CommunityActivityType activity) {
    if (AppFeatureFlags::appIsEnglishApp()) return goQVSearch(category, visit, list, activity);
    return goSearch(category, visit);
}

// Goes to goSearch in every language. The category is published and names no user project, so the
// list is filed under PublishedTemplates whatever scene is on top.
bool UIController::goSearchRecentlyPublished() {
    return goSearch(data::ProjectCategory::create({.name = "Recently Published", .published = true}));
}

bool UIController::hasCommunity() const {
    return true;
}

// The entry pushed here is the one that both searches look for on top of the stack when they file
// a list under FinderTemplates.
bool UIController::goI18NFinder(Visit visit) {
    return _show(VexlorScene<I18NFinder>::create(visit.state), {.push = SceneId::I18NFinder, .back = visit.back});
}

bool UIController::goFinderForAndroid(Visit visit) {
    return _show(VexlorScene<FinderForAndroid>::create(visit.state),
                 {.push = SceneId::FinderForAndroid, .back = visit.back});
}

bool UIController::goQVFinder(Visit visit) {
    return _show(VexlorScene<QVFinder>::create(visit.state), {.push = SceneId::Finder, .back = visit.back});
}

bool UIController::goQVFinderForCoding(Visit visit) {
    return _show(VexlorScene<QVFinderForCoding>::create(visit.state),
                 {.push = SceneId::FinderForCoding, .back = visit.back});
}

bool UIController::goQVMCAddonCategorySelector(Visit visit) {
    return _show(VexlorScene<QVMCAddonCategorySelector>::create(visit.state),
                 {.push = SceneId::AddonCategories, .back = visit.back, .save = !visit.back});
}

bool UIController::goQVMCAddonSelector(data::ProjectCategory* category, Visit visit) {
    // On the way back the category of the saved entry wins over the argument, so a null argument
    // is fine there. The null check has to come after this line.
    if (visit.back && visit.state && visit.state->getCategory()) category = visit.state->getCategory();
    if (!category) return false;
    // Remembered before the branch to the tutorials, because goQVMCAddonTutorialSelector does not
    // remember the category itself.
    if (!visit.back) setLastProjectCategory(category);
    // The tutorials are the service's; every other category is a kind of resource template.
    if (category->getCategoryId() == "explore:tutorials") return goQVMCAddonTutorialSelector(category, visit);
    return _show(VexlorScene<QVMCAddonSelector>::create(visit.state, category),
                 {.push = SceneId::Addons, .back = visit.back, .save = !visit.back});
}

bool UIController::goQVMCAddonTutorialSelector(data::ProjectCategory* category, Visit visit) {
    if (visit.back && visit.state && visit.state->getCategory()) category = visit.state->getCategory();
    if (!category) return false;
    return _show(VexlorScene<QVMCServerControlledAddonSelector>::create(visit.state, category),
                 {.push = SceneId::AddonTutorials, .back = visit.back, .save = !visit.back});
}

bool UIController::goQVSearch(data::ProjectCategory* category, Visit visit, CommunityCategoryType list,
                              data::CommunityActivityType activity) {
    if (visit.back && visit.state) {
        // Set before the scene is made, as the screen is given this state while it is being
        // created.
        visit.state->setBool(stateKeys::kCameBack, true);
        if (visit.state->getCategory()) category = visit.state->getCategory();
    }
    if (!category) return false;
    // Leaves before a scene is made or the category is remembered: goQVCommunity does both itself.
    if (category->isPublished()) return goQVCommunity(category, visit, list, activity);

    engine::Scene* scene = VexlorScene<QVTemplateSelector>::create(category, visit.state);
    // Checked before the category is remembered, so that a screen that cannot be made leaves the
    // last category as it was.
    if (!scene) return false;
    if (visit.back) return _show(scene, {.back = true});

    setLastProjectCategory(category);
    if (!category->getUserProjectId().empty()) return _show(scene, {.push = SceneId::UserProfile});
    // The top entry tells where the list was opened from. From Home or Finder it is filed under
    // Templates, from I18NFinder under FinderTemplates, and from any other scene it is shown with
    // no entry to push.
    switch (getTopSceneId()) {
        case SceneId::Home:
        case SceneId::Finder:
        case SceneId::FinderForCoding:
        case SceneId::FinderForAndroid: return _show(scene, {.push = SceneId::Templates, .save = true});
        case SceneId::I18NFinder: return _show(scene, {.push = SceneId::FinderTemplates, .save = true});
        default: engine::log("Unknown search state"); return _show(scene, {});
    }
}

// Unlike goQVSearch, this accepts a null category: it goes to the screen and to
// setLastProjectCategory as it is, so each later use must test it first. On the way back the
// category is not taken from the state here; the screen receives both.
bool UIController::goSearch(data::ProjectCategory* category, Visit visit) {
    if (visit.back && visit.state) visit.state->setBool(stateKeys::kCameBack, true);
    engine::Scene* scene = VexlorScene<TemplateSelector>::create(category, visit.state);
    if (!scene) return false;
    if (visit.back) return _show(scene, {.back = true});

    setLastProjectCategory(category);
    if (category && !category->getUserProjectId().empty()) return _show(scene, {});
    // In the other languages the community's lists are lists of projects like the templates.
    if (category && category->isPublished()) {
        return _show(scene, {.push = SceneId::PublishedTemplates, .save = true});
    }
    // Fewer scenes count here than in goQVSearch. A list opened from Home is logged and shown
    // without an entry, and one opened from FinderForAndroid is filed under FinderTemplates, not
    // Templates.
    const SceneId top = getTopSceneId();
    if (top == SceneId::I18NFinder || top == SceneId::FinderForAndroid) {
        return _show(scene, {.push = SceneId::FinderTemplates, .save = true});
    }
    engine::log("Unknown search state");
    return _show(scene, {});
}

}
