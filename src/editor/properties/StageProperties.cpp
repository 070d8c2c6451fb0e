#include "editor/properties/StageProperties.h"

#include "data/AppFeatureFlags.h"
#include "data/i18n/VexlorI18N.h"
#include "editor/properties/CostumesPanel.h"
#include "editor/properties/SoundsPanel.h"
#include "runtime/model/Sprite.h"

using namespace engine;

namespace editor {

namespace {

constexpr float kInset = 40;
constexpr float kTabBarWidth = 400;
constexpr float kMargin = 30;
constexpr float kBottom = 20;

}

bool StageProperties::init(runtime::Sprite* background) {
    const Size window = windowSize();
    if (!Dialog::init({window.width - dp(kInset), window.height - dp(kInset)},
                      {.title = VexlorI18N::get("TEXT_PROP_TITLE"), .padding = 10, .clip = true})) {
        return false;
    }
    setIsAccessibilityElement(true);
    setTouchEnabled(true);
    const Size body = getBodySize();
    if (data::AppFeatureFlags::appSupportsResponsiveLayout()) {
        auto* tabs = StagePropertiesTabBarPanelView::create(body, dp(kTabBarWidth), background);
        if (!tabs) return false;
        addChild(tabs);
        tabs->setCustomTouchPriority(getDialogTouchPriority() - 1);
        tabs->setTabBarCentered(true);
        return true;
    }
    const float margin = dp(kMargin);
    const Size media{(body.width - 3 * margin) / 2, body.height - dp(kBottom)};
    CostumesPanel* scenes = CostumesPanel::create(background, media);
    SoundsPanel* sounds = SoundsPanel::create(background, media);
    if (!scenes || !sounds) return false;
    scenes->setPosition({margin, dp(kBottom)});
    sounds->setPosition({margin + media.width + margin, dp(kBottom)});
    addChild(scenes);
    addChild(sounds);
    return true;
}

bool StagePropertiesTabBarPanelView::init(Size size, float tabBarWidth, runtime::Sprite* background) {
    m_pSprite = background;
    return TabBarPanelView::init(size, tabBarWidth, nullptr);
}

QVTabBar::Titles StagePropertiesTabBarPanelView::getTabNames() {
    return {VexlorI18N::get("TEXT_PROP_COSTUMES"), VexlorI18N::get("TEXT_PROP_SOUNDS")};
}

Node* StagePropertiesTabBarPanelView::createTabPanel(int index, Size size, appui::BackStackState* /*state*/) {
    switch (index) {
        case 0: return CostumesPanel::create(m_pSprite, size);
        case 1: return SoundsPanel::create(m_pSprite, size);
        default: return nullptr;
    }
}

}
