#pragma once

#include <string>
#include <vector>

#include "widgets/tabs/QVTabBar.h"

namespace appui {

/// The switch between coding projects (tab 0) and Minecraft add-ons (tab 1). Its titles are those of the language
/// current when it is made.
class ContentTabBar : public QVTabBar {
public:
    static constexpr int kCodingTab = 0;
    static constexpr int kMinecraftTab = 1;

    static ContentTabBar* create() { return engine::create<ContentTabBar>(); }
    using QVTabBar::init;
    bool init() override;

    /// The two titles, coding first.
    static std::vector<std::string> getTabNames();
    static float getBarWidth();
};

}
