/*
 * Gives phones the stage's own tabs, which leave out the values page.
 */
#include "editor/properties/StageProperties.h"

namespace editor {

appui::TabBarPanelView* StageProperties::_makeTabs(engine::Size size, float tabBarWidth, runtime::Sprite* background) {
    return StagePropertiesTabBarPanelView::create(size, tabBarWidth, background);
}

}
