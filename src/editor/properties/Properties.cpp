#include "editor/properties/Properties.h"

#include "data/AppFeatureFlags.h"
#include "data/i18n/VexlorI18N.h"
#include "editor/properties/CostumesPanel.h"
#include "editor/properties/SoundsPanel.h"
#include "editor/properties/SpritePanel.h"
#include "runtime/model/Sprite.h"

using namespace engine;

namespace editor {

namespace {

constexpr float kInset = 40;
constexpr float kTabBarWidth = 400;
constexpr float kMargin = 30;
constexpr float kActorHeight = 150;
constexpr float kBottom = 20;

}

bool Properties::init(runtime::Sprite* actor) {
    const Size window = windowSize();
    if (!Dialog::init({window.width - dp(kInset), window.height - dp(kInset)},
                      {.title = VexlorI18N::get("TEXT_PROP_TITLE"), .padding = 10, .clip = true})) {
        return false;
    }
    setIsAccessibilityElement(true);
    setTouchEnabled(true);
    const Size body = getBodySize();
    if (data::AppFeatureFlags::appSupportsResponsiveLayout()) {
        auto* tabs = PropertiesTabBarPanelView::create(body, dp(kTabBarWidth), actor);
        if (!tabs) return false;
        addChild(tabs);
        tabs->setCustomTouchPriority(getDialogTouchPriority() - 1);
        tabs->setTabBarCentered(true);
        return true;
    }
    const float margin = dp(kMargin);
    SpritePanel* values = SpritePanel::create(actor, {body.width - 2 * margin, dp(kActorHeight)});
    const Size media{(body.width - 3 * margin) / 2, body.height - dp(kActorHeight) - dp(kBottom)};
    CostumesPanel* costumes = CostumesPanel::create(actor, media);
    SoundsPanel* sounds = SoundsPanel::create(actor, media);
    if (!values || !costumes || !sounds) return false;
    values->setPosition({margin, body.height - values->getContentSize().height});
    costumes->setPosition({margin, dp(kBottom)});
    sounds->setPosition({margin + media.width + margin, dp(kBottom)});
    addChild(values);
    addChild(costumes);
    addChild(sounds);
    return true;
}

bool PropertiesTabBarPanelView::init(Size size, float tabBarWidth, runtime::Sprite* actor) {
    m_pActor = actor;
    return TabBarPanelView::init(size, tabBarWidth, nullptr);
}

QVTabBar::Titles PropertiesTabBarPanelView::getTabNames() {
    return {VexlorI18N::get("TEXT_PROP_TITLE"), VexlorI18N::get("TEXT_PROP_COSTUMES"),
            VexlorI18N::get("TEXT_PROP_SOUNDS")};
}

Node* PropertiesTabBarPanelView::createTabPanel(int index, Size size, appui::BackStackState* /*state*/) {
    switch (index) {
        case 0: return SpritePanel::create(m_pActor, size);
        case 1: return CostumesPanel::create(m_pActor, size);
        case 2: return SoundsPanel::create(m_pActor, size);
        default: return nullptr;
    }
}

}
