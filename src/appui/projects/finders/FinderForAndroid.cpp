/*
 * Logs which category was tapped and from where, then opens that category's stored templates.
 */
#include "appui/projects/finders/FinderForAndroid.h"

#include "appui/shell/UIController.h"
#include "data/projects/community/ProjectCategory.h"

namespace appui {

void FinderForAndroid::showSamples(engine::MenuItem* sender) {
    playInterfaceSound();
    data::ProjectCategory* category = categoryOf(sender);
    UIController* router = UIController::sharedInstance();
    // Any previous scene other than MyProjects is logged as "workshop".
    const bool fromProjects = router->getPreviousSceneId() == SceneId::MyProjects;
    AnalyticsArgs args{{"source_button", fromProjects ? "projects" : "workshop"}};
    // Without a category the tap is still logged, just without a name, and opens nothing.
    if (category) args["project_category_name"] = category->getName();
    logAnalyticsClick("project_category_selected", std::move(args));
    if (category) router->goQVSearch(category, {}, CommunityCategoryType::Stored, data::CommunityActivityType::Stored);
}

}
