// The editor and the player, for screens that lead to them but are not part of the app yet.

#include "appui/shell/UIController.h"
#include "designer/DesignerNavigation.h"
#include "desktop/driver/Driver.h"
#include "widgets/screen/Navigation.h"

namespace desktop {
namespace {

const Commands kCommands{
    {"new-project", "opens a new blank project in the editor, as the create screens do",
     [](Call&) { widgets::Navigation::current().createProject(widgets::Navigation::ProjectKind::Coding); }},
    {"edit-copy FOLDER", "opens a copy of the project in that folder in the editor, as a template list does",
     [](Call& call) { editor::DesignerNavigation::current().goCopyOfProject(absolutePath(call.args[0])); }},
    {"play FOLDER", "opens the project in that folder in the player, as a template list does",
     [](Call& call) {
         if (!appui::UIController::sharedInstance()->goPlayer(absolutePath(call.args[0])))
             throw AutomationError("the player could not open the project");
     }},
};

}
}
