#pragma once

#include "data/projects/AttributionToolbarStats.h"
#include "widgets/toolbar/AppToolbar.h"

class IconLabel;
struct AttributionToolbarStats;

/// A strip with the views, likes and remixes of a project or a user.
class AttributionToolbar : public AppToolbar {
public:
    static AttributionToolbar* create() { return engine::create<AttributionToolbar>(); }
    bool init() override;

    /// Counts that are not valid change nothing.
    void setStats(const AttributionToolbarStats& stats);
    void toolbarLayout();

private:
    IconLabel* _addCounter(std::string_view icon);

    Node* m_pCounters = nullptr;
    IconLabel* m_pViews = nullptr;
    IconLabel* m_pLikes = nullptr;
    IconLabel* m_pRemixes = nullptr;
};
