#pragma once

#include "editor/properties/Properties.h"

namespace editor {

/// The scenes and sounds of the stage, in the panels that actors use for their costumes and sounds.
class StageProperties : public Properties {
public:
    static StageProperties* create(runtime::Sprite* background) { return engine::create<StageProperties>(background); }
    using Properties::init;
    bool init(runtime::Sprite* background) { return _init(background, false); }

protected:
    appui::TabBarPanelView* _makeTabs(engine::Size size, float tabBarWidth, runtime::Sprite* background) override;
};

/// The stage's two pages under tabs.
class StagePropertiesTabBarPanelView : public PropertiesTabBarPanelView {
public:
    static StagePropertiesTabBarPanelView* create(engine::Size size, float tabBarWidth, runtime::Sprite* background) {
        return engine::create<StagePropertiesTabBarPanelView>(size, tabBarWidth, background);
    }
    using TabBarPanelView::init;
    bool init(engine::Size size, float tabBarWidth, runtime::Sprite* background) {
        return PropertiesTabBarPanelView::init(size, tabBarWidth, background, false);
    }
};

}
