#pragma once

#include "engine/core/Ref.h"
#include "widgets/dialogs/Dialog.h"
#include "widgets/tabs/TabBarPanelView.h"

namespace runtime {
class Sprite;
}

namespace editor {

/// The properties of one actor: its own values, its costumes and its sounds. Phones show the three as tabs, tablets
/// side by side. The stage's (`StageProperties`) leave out the values.
class Properties : public Dialog {
public:
    static Properties* create(runtime::Sprite* actor) { return engine::create<Properties>(actor); }
    using Dialog::init;
    bool init(runtime::Sprite* actor) { return _init(actor, true); }
    std::string logId() const override { return {}; }

protected:
    bool _init(runtime::Sprite* sprite, bool withValues);
    /// The tabs that phones show in place of the panels side by side.
    virtual appui::TabBarPanelView* _makeTabs(engine::Size size, float tabBarWidth, runtime::Sprite* sprite);
};

/// The actor's three pages under tabs, or the stage's two.
class PropertiesTabBarPanelView : public appui::TabBarPanelView {
public:
    static PropertiesTabBarPanelView* create(engine::Size size, float tabBarWidth, runtime::Sprite* actor) {
        return engine::create<PropertiesTabBarPanelView>(size, tabBarWidth, actor);
    }
    using TabBarPanelView::init;
    bool init(engine::Size size, float tabBarWidth, runtime::Sprite* actor, bool withValues = true);

protected:
    QVTabBar::Titles getTabNames() override;
    engine::Node* createTabPanel(int index, engine::Size size, appui::BackStackState* state) override;

private:
    engine::Ref<runtime::Sprite> m_pActor;
    bool m_bWithValues = true;
};

}
