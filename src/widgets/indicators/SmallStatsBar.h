#pragma once

#include "data/projects/AttributionToolbarStats.h"
#include "engine/scene/Node.h"

class IconLabel;

/// A compact row of counters: likes, views and, if there are any, remixes.
class SmallStatsBar : public engine::Node {
public:
    static SmallStatsBar* create() { return engine::create<SmallStatsBar>(); }
    bool init() override;

    /// Counts that are not valid change nothing.
    void setStats(const AttributionToolbarStats& stats);
    void toolbarLayout();

private:
    IconLabel* _addCounter(std::string_view icon, engine::Color tint);

    IconLabel* m_pViews = nullptr;
    IconLabel* m_pLikes = nullptr;
    IconLabel* m_pRemixes = nullptr;
};
