/*
 * Builds the properties dialog in one of two forms. With the responsive layout a tab view fills
 * the body and makes its panels by index; otherwise costumes and sounds stand side by side, with
 * the actor's values above them on request. If a needed panel or the tab view cannot be made,
 * _init fails.
 */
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

// Taken off the window's width and height once in total, not once for each side.
constexpr float kInset = 40;
constexpr float kTabBarWidth = 400;
constexpr float kMargin = 30;
constexpr float kActorHeight = 150;
constexpr float kBottom = 20;

}

bool Properties::_init(runtime::Sprite* sprite, bool withValues) {
    const Size window = windowSize();
    if (!Dialog::init({window.width - dp(kInset), window.height - dp(kInset)},
                      {.title = VexlorI18N::get("TEXT_PROP_TITLE"), .padding = 10, .clip = true})) {
        return false;
    }
    setIsAccessibilityElement(true);
    setTouchEnabled(true);
    const Size body = getBodySize();
    if (data::AppFeatureFlags::appSupportsResponsiveLayout()) {
        appui::TabBarPanelView* tabs = _makeTabs(body, dp(kTabBarWidth), sprite);
        if (!tabs) return false;
        addChild(tabs);
        // Derived from the dialog's own touch priority, so this has to follow Dialog::init.
        tabs->setCustomTouchPriority(getDialogTouchPriority() - 1);
        tabs->setTabBarCentered(true);
        return true;
    }
    const float margin = dp(kMargin);
    // Zero without the values panel, which lets the two lists below grow into its space.
    const float valuesHeight = withValues ? dp(kActorHeight) : 0;
    if (withValues) {
        SpritePanel* values = SpritePanel::create(sprite, {body.width - 2 * margin, valuesHeight});
        if (!values) return false;
        values->setPosition({margin, body.height - values->getContentSize().height});
        addChild(values);
    }
    // Three margins are taken off: left, middle and right. A body of 1000 by 700 with margins of
    // 30 gives lists 455 wide at 30 and 515, ending at 970. With values of 150 and a bottom of 20
    // they are 530 high and end at 550, where the values begin.
    const Size media{(body.width - 3 * margin) / 2, body.height - valuesHeight - dp(kBottom)};
    CostumesPanel* costumes = CostumesPanel::create(sprite, media);
    SoundsPanel* sounds = SoundsPanel::create(sprite, media);
    if (!costumes || !sounds) return false;
    costumes->setPosition({margin, dp(kBottom)});
    sounds->setPosition({margin + media.width + margin, dp(kBottom)});
    addChild(costumes);
    addChild(sounds);
    return true;
}

appui::TabBarPanelView* Properties::_makeTabs(Size size, float tabBarWidth, runtime::Sprite* sprite) {
    return PropertiesTabBarPanelView::create(size, tabBarWidth, sprite);
}

bool PropertiesTabBarPanelView::init(Size size, float tabBarWidth, runtime::Sprite* actor, bool withValues) {
    // Both fields are set before the base init because getTabNames and createTabPanel depend on
    // them.
    m_pActor = actor;
    m_bWithValues = withValues;
    return TabBarPanelView::init(size, tabBarWidth, nullptr);
}

// The order here must match the cases in createTabPanel, which knows a tab only by its position.
QVTabBar::Titles PropertiesTabBarPanelView::getTabNames() {
    if (!m_bWithValues) return {VexlorI18N::get("TEXT_PROP_COSTUMES"), VexlorI18N::get("TEXT_PROP_SOUNDS")};
    return {VexlorI18N::get("TEXT_PROP_TITLE"), VexlorI18N::get("TEXT_PROP_COSTUMES"),
            VexlorI18N::get("TEXT_PROP_SOUNDS")};
}

Node* PropertiesTabBarPanelView::createTabPanel(int index, Size size, appui::BackStackState* /*state*/) {
    // Without the values tab each index moves up by one: tab 0 becomes case 1, costumes, and tab 1
    // becomes case 2, sounds. An index beyond the tabs gives null.
    switch (m_bWithValues ? index : index + 1) {
        case 0: return SpritePanel::create(m_pActor, size);
        case 1: return CostumesPanel::create(m_pActor, size);
        case 2: return SoundsPanel::create(m_pActor, size);
        default: return nullptr;
    }
}

}
