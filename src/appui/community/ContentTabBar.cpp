#include "appui/community/ContentTabBar.h"

#include "widgets/layout/Layout.h"

namespace appui {

namespace {

constexpr float kWidth = 300;  // points

}

bool ContentTabBar::init() {
    return QVTabBar::init(getTabNames(), getBarWidth());
}

std::vector<std::string> ContentTabBar::getTabNames() {
    return {tr("TEXT_QV_TAB_CODING"), tr("TEXT_QV_TAB_MINECRAFT")};
}

float ContentTabBar::getBarWidth() {
    return dp(kWidth);
}

}
