#pragma once

// The home screen's course strip: a paged row of course cards, the one in the middle the largest.

#include <vector>

#include "data/courses/CourseSummary.h"
#include "widgets/menus/MenuInterfaces.h"
#include "widgets/mixins/ObjectWithRevenueIcon.h"
#include "widgets/scroll/ScrollViewWithMenu.h"

namespace appui {

/// One course of the strip. It keeps its own copy of the catalogue entry that it shows.
class ActivityCard : public engine::MenuItem, public vxlrapp::ObjectWithRevenueIcon, public ObjectWithAnimationState {
public:
    static ActivityCard* create(const data::CourseSummary& summary, float cardHeight);
    bool init(const data::CourseSummary& summary, float cardHeight);

    void selected() override;
    void unselected() override;
    void selectedWithAnimationState() override;

    void setUntransformedXPos(float x) { m_fUntransformedX = x; }
    float getUntransformedXPos() const { return m_fUntransformedX; }
    float getBaseScale() const { return m_fBaseScale; }
    const std::string& getImagePath() const { return m_sImagePath; }
    const data::CourseSummary& getSummary() const { return m_summary; }

    static float getDefaultCardHeightWithoutDecorations();

private:
    float _pressedScale() const;

    std::string m_sImagePath;
    float m_fBaseScale = 1;
    float m_fUntransformedX = 0;
    data::CourseSummary m_summary;
};

class ActivityScrollViewListener {
public:
    virtual ~ActivityScrollViewListener() = default;
    virtual void onCourseSelected(const data::CourseSummary& summary) = 0;
};

class ActivityScrollView : public ScrollViewWithMenu {
public:
    static ActivityScrollView* create(float cardHeight);
    using ScrollViewWithMenu::init;
    virtual bool init(float cardHeight);

    /// Builds the cards again from the catalogue, keeping the offset.
    void reloadActivities();
    void setListener(ActivityScrollViewListener* listener) { m_pListener = listener; }
    void setPage(int page);
    /// The tapped card's index once one was tapped, else the page in view.
    int getPageOrClickedIndex() const;
    virtual const Items& getScrollViewMenuItems() const { return m_vCards; }
    bool useTwoCabinetLayoutHack() const;
    static float getDefaultCardHeightWithoutDecorations() {
        return ActivityCard::getDefaultCardHeightWithoutDecorations();
    }

    void menuSelected(engine::MenuItem* item);
    void scrollViewDidScroll(engine::ScrollView* view) override;

    float getPageWidth() const { return m_fPageWidth; }
    float getGap() const { return m_fGap; }

private:
    void _layOut(bool first);
    float _pagingWidth() const { return m_fPageWidth + m_fGap; }
    bool _scrolls() const;

    Items m_vCards;
    ActivityScrollViewListener* m_pListener = nullptr;
    float m_fPageWidth = 0;
    float m_fGap = 0;
    float m_fLastCardWidth = 0;
    float m_fCardHeight = 0;
    int m_iClickedIndex = -1;
};

}
