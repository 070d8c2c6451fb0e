// Any screen of the app by its scene id, made as going back makes it: from an entry of the back stack.

#include <fmt/core.h>

#include <filesystem>

#include "appui/projects/finders/FinderCategoryFile.h"
#include "appui/projects/finders/QVFinder.h"
#include "appui/shell/SceneTable.h"
#include "appui/shell/UIController.h"
#include "data/courses/Course.h"
#include "data/mcaddons/MCAddons.h"
#include "data/projects/ProjectItem.h"
#include "data/projects/community/ProjectCategory.h"
#include "desktop/driver/Driver.h"

namespace desktop {
namespace {

using appui::SceneId;
using appui::UIController;

/// The category of that id in a finder's file.
engine::Ref<data::ProjectCategory> categoryOf(std::string_view file, std::string_view id) {
    // The lookup gives null for an unknown id. Throwing here lets callers use the category
    // unchecked.
    data::ProjectCategory* category = appui::FinderCategoryFile::findInFlat(file, id);
    if (!category) throw AutomationError(fmt::format("{} has no category \"{}\"", file, id));
    return category;
}

/// A course on the device: the one of that guid, or the first one.
std::string installedCourse(std::string_view wanted) {
    const std::vector<std::string> installed = data::Course::getInstalledCourseGuidsForApp();
    // With nothing wanted and nothing installed, this and the search below both fail, and the
    // error asks for a download.
    if (wanted.empty() && !installed.empty()) return installed.front();
    if (std::ranges::find(installed, wanted) != installed.end()) return std::string(wanted);
    throw AutomationError(wanted.empty() ? "no course is on the device: download one first"
                                         : fmt::format("the course {} is not on the device", wanted));
}

std::string absoluteFolder(std::string_view folder) {
    // Checked before the path is made absolute, since there is no seed that could stand in for a
    // folder.
    if (folder.empty()) throw AutomationError("this scene needs a folder");
    return absolutePath(folder);
}

/// Fills the entry with what the screen of `id` needs to be made again. `argument` may name it; without one the
/// seeds of the app give it.
void prepare(UIController& router, appui::BackStackState& entry, std::string_view argument) {
    // Picks the seed only when no argument was given. It returns a view, so nothing is copied.
    const auto either = [&](std::string_view seed) { return argument.empty() ? seed : argument; };
    switch (entry.getId()) {
        case SceneId::FinderTemplates:
        case SceneId::Templates: {
            const auto category = categoryOf(appui::QVFinder::kCategoryFile, either("game_elements"));
            entry.setCategory(category);
            // The router is given the same category as the entry, so the two agree on which one
            // was last shown.
            router.setLastProjectCategory(category);
            return;
        }
        case SceneId::Community:
        case SceneId::PublishedTemplates: {
            // Made on the spot rather than looked up in a file, so any name is accepted, even an
            // empty one.
            engine::Ref<data::ProjectCategory> category =
                data::ProjectCategory::create({.name = std::string(argument), .published = true});
            entry.setCategory(category);
            router.setLastProjectCategory(category);
            return;
        }
        case SceneId::Addons:
            entry.setCategory(categoryOf(appui::QVMCAddonCategorySelector::kCategoryFile, either("resource:block")));
            return;
        case SceneId::AddonTutorials:
            // Always the tutorials; an argument is ignored.
            entry.setCategory(categoryOf(appui::QVFinder::kCategoryFile, "explore:tutorials"));
            return;
        case SceneId::CourseChapters:
        // The course is set on the router, not on the entry as for the other screens.
        case SceneId::CourseModules: router.setCourse(installedCourse(argument)); return;
        case SceneId::UserProfile: entry.setString("publisherName", argument); return;
        case SceneId::ProjectDetails: entry.setString("projectPath", absoluteFolder(argument)); return;
        case SceneId::ModDetails:
        case SceneId::RemixHistory: {
            const std::string folder = absoluteFolder(argument);
            // The item is built from the path alone, with the folder's last component as its id:
            // "/tmp/abc" gives "abc".
            entry.setProject(engine::Ref<data::ProjectItem>(
                data::ProjectItem::create({.id = std::filesystem::path(folder).filename().string(), .path = folder})));
            return;
        }
        case SceneId::AddonPlayer:
            entry.setCommunityAddon(
                engine::Ref<data::MCCommunityAddon>(data::MCCommunityAddon::create(absoluteFolder(argument))));
            return;
        case SceneId::CommunitySearch:
        case SceneId::AddonSearch: entry.setString("SearchQuery", either("cat")); return;
        // The other screens get nothing from here, and an argument given for them has no effect.
        default: return;
    }
}

/// The screens that going back skips are opened by their own routes.
bool openByRoute(UIController& router, SceneId id, std::string_view argument) {
    // Reached only for scenes without a rebuild function. The result tells whether the screen was
    // opened.
    switch (id) {
        case SceneId::LogoutSync: return router.goLogoutSync();
        case SceneId::Ads: return router.goAds();
        case SceneId::BulkDownloader: return router.goBulkDownloader();
        case SceneId::CourseDownloader: {
            const data::CourseSummary summary = data::Course::getCourseSummary(argument);
            return router.goCourseDownloader(summary);
        }
        default:
            // Also catches numbers that belong to no scene, if they have no rebuild function.
            throw AutomationError(
                fmt::format("going back skips scene {}, so it opens only from its screen", static_cast<int>(id)));
    }
}

void openScene(Call& call) {
    const int number = call.count(0);
    // The cast checks nothing; whether the number can be opened is decided by the lookups below.
    const auto id = static_cast<SceneId>(number);
    const std::string argument = call.args.size() > 1 ? call.args[1] : std::string();
    UIController& router = *UIController::sharedInstance();

    // Home stands for an empty stack, and every other screen is opened from home.
    router.goHome();
    // Lets home come in before anything is opened over it.
    call.robot.frames(2);
    if (id == SceneId::Home) return;

    const appui::Rebuild rebuild = appui::findRebuild(id);
    bool shown = false;
    if (rebuild) {
        // The order is fixed: remembering the scene makes the entry, prepare fills it, and only
        // then can the rebuild read it. The entry is held by reference, so what prepare sets is
        // what the rebuild sees.
        router.rememberScene(id);
        appui::BackStackState& entry = router.getCurrentState();
        prepare(router, entry, argument);
        shown = rebuild(router, {.back = true, .state = &entry});
        // Takes the entry off again, so that the stack does not name a screen that was never
        // shown.
        if (!shown) router.popSceneBackStack();
    } else {
        // No entry is remembered here; the stack is left to the route.
        shown = openByRoute(router, id, argument);
    }
    if (!shown) throw AutomationError(fmt::format("scene {} could not be made", number));
    // The new screen gets its first frames before the command replies, so the next command finds
    // it in place.
    call.robot.frames(2);
    // The size is read last, so it counts what the rebuild or the route did to the stack.
    call.reply.set("stack", static_cast<int>(router.getBackStackSize()));
}

void describeStack(Call& call) {
    std::string ids;
    // The space goes before every id but the first, so the text has none at either end.
    for (const SceneId id : UIController::sharedInstance()->getBackStackIds())
        ids += fmt::format("{}{}", ids.empty() ? "" : " ", static_cast<int>(id));
    call.reply.set("stack", ids);
}

const Commands kCommands{
    {"stack", "stack: the scene ids of the back stack from the bottom, such as \"77 6\"; empty on home", describeStack},
    {"scene ID [ARGUMENT]",
     "opens the screen of that scene id over home, rebuilt from its entry as going back does; ARGUMENT is the "
     "category id, course guid, publisher name, search query or folder that it shows, where it needs one",
     openScene},
};

}
}
