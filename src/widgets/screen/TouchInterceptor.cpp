/*
 * Registers both interceptors for single touches. The first claims a touch only while enabled and
 * hit; the one in `appui` also takes a priority above the menus.
 */
#include "widgets/screen/TouchInterceptor.h"

#include "widgets/layout/Style.h"

using namespace engine;

TouchInterceptor::TouchInterceptor() {
    setTouchMode(TouchMode::OneByOne);
    setTouchEnabled(true);
}

bool TouchInterceptor::onTouchBegan(const Touch& touch) {
    return m_bIntercepting && getWorldBoundingBox().contains(touch.getLocation());
}

appui::TouchInterceptor::TouchInterceptor() {
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(priority::kAboveMenus);
    setTouchEnabled(true);
}
