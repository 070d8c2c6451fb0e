#pragma once

#include "engine/core/Ref.h"
#include "widgets/dialogs/Dialog.h"
#include "widgets/tabs/TabBarPanelView.h"

namespace runtime {
class Sprite;
}

namespace editor {

/// The properties of one actor: its own values, its costumes and its sounds. Phones show the three as tabs, tablets
/// side by side.
class Properties : public Dialog {
public:
    static Properties* create(runtime::Sprite* actor) { return engine::create<Properties>(actor); }
    using Dialog::init;
    bool init(runtime::Sprite* actor);
    std::string logId() const override { return {}; }
};

/// The actor's three pages under tabs.
class PropertiesTabBarPanelView : public appui::TabBarPanelView {
public:
    static PropertiesTabBarPanelView* create(engine::Size size, float tabBarWidth, runtime::Sprite* actor) {
        return engine::create<PropertiesTabBarPanelView>(size, tabBarWidth, actor);
    }
    using TabBarPanelView::init;
    bool init(engine::Size size, float tabBarWidth, runtime::Sprite* actor);

protected:
    QVTabBar::Titles getTabNames() override;
    engine::Node* createTabPanel(int index, engine::Size size, appui::BackStackState* state) override;

private:
    engine::Ref<runtime::Sprite> m_pActor;
};

}
