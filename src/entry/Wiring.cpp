/*
 * Connects the lower levels to the code above them, so that they can call it through their own
 * interfaces without including it. Some classes install themselves, while the navigation and media
 * interfaces are handed a pointer to an object made here.
 */
#include "entry/Wiring.h"

#include "appui/media/MediaDownloadPanels.h"
#include "appui/shell/AppNavigation.h"
#include "appui/shell/CourseModuleNavigation.h"
#include "appui/shell/ProjectNavigation.h"
#include "editor/blocks/BlockServices.h"
#include "editor/characters/CharacterBuilder.h"
#include "editor/media/MediaChooser.h"
#include "engine/core/Immortal.h"
#include "platform/FileServices.h"
#include "runtime/format/DocumentServices.h"
#include "widgets/stage/MessageBox.h"
#include "widgets/stage/ViewerButtons.h"

namespace entry {

void wireLevels() {
    platform::FileServices::install();
    runtime::DocumentServices::install();
    editor::BlockServices::install();
    runtime::MessageBox::install();
    runtime::ViewerButtons::install();
    // The interface receives a bare pointer, so the object behind it has to outlive every use of
    // the interface.
    widgets::Navigation::install(&engine::immortal<appui::AppNavigation>());
    editor::DesignerNavigation::install(&engine::immortal<appui::ProjectNavigation>());
    editor::MediaScreens::install(&engine::immortal<appui::AppMediaScreens>());
    // This hook takes a plain function instead of an object.
    editor::MediaChooser::setCharacterBuilderOpener(&editor::CharacterBuilder::openFromThemes);
    editor::CourseNavigation::install(&engine::immortal<appui::CourseModuleNavigation>());
}

}
