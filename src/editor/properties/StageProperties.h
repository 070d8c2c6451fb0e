#pragma once

#include "engine/core/Ref.h"
#include "widgets/dialogs/Dialog.h"
#include "widgets/tabs/TabBarPanelView.h"

namespace runtime {
class Sprite;
}

namespace editor {

/// The scenes and sounds of the stage, in the panels that actors use for their costumes and sounds.
class StageProperties : public Dialog {
public:
    static StageProperties* create(runtime::Sprite* background) { return engine::create<StageProperties>(background); }
    using Dialog::init;
    bool init(runtime::Sprite* background);
    std::string logId() const override { return {}; }
};

/// The stage's two pages under tabs.
class StagePropertiesTabBarPanelView : public appui::TabBarPanelView {
public:
    static StagePropertiesTabBarPanelView* create(engine::Size size, float tabBarWidth, runtime::Sprite* background) {
        return engine::create<StagePropertiesTabBarPanelView>(size, tabBarWidth, background);
    }
    using TabBarPanelView::init;
    bool init(engine::Size size, float tabBarWidth, runtime::Sprite* background);

protected:
    QVTabBar::Titles getTabNames() override;
    engine::Node* createTabPanel(int index, engine::Size size, appui::BackStackState* state) override;

private:
    engine::Ref<runtime::Sprite> m_pSprite;
};

}
