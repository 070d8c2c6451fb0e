#pragma once

#include "widgets/tabs/QVTabBar.h"

namespace appui {

enum class CommunityCategory { Recent = 0, Featured = 1 };

/// The switch between the community's recent and featured projects.
class CommunityCategoryFilter : public QVTabBar {
public:
    static CommunityCategoryFilter* create(engine::Size size) { return engine::create<CommunityCategoryFilter>(size); }
    using QVTabBar::init;
    bool init(engine::Size size);

    /// Featured for 1, recent for anything else.
    void setCommunityCategory(CommunityCategory category);
    CommunityCategory getCommunityCategory() const;
};

}
