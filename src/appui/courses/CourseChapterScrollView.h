#pragma once

// The course screen's paged row of chapter islands, and the sequence that marks a chapter as completed.

#include <map>
#include <string>

#include "data/courses/Course.h"
#include "data/courses/CourseChapter.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "widgets/mixins/ObjectWithRevenueIcon.h"
#include "widgets/scroll/ScrollViewWithMenu.h"

class ProgressBarWithGlow;

namespace appui {

enum class CourseChapterCardAnimation { kLowHigh = 0, kHighLow = 1 };

class CourseChapterCardListener {
public:
    virtual ~CourseChapterCardListener() = default;
    virtual void onChapterFinishedAnimationComplete() = 0;
};

/// One chapter: its picture on a bobbing island, its number and name, and a bar of its completed modules.
class CourseChapterCard : public engine::MenuItem, public vxlrapp::ObjectWithRevenueIcon {
public:
    static constexpr int kIncompleteIslandTag = 1111;
    static constexpr int kNumberTag = 502;
    static constexpr int kNameTag = 503;

    static CourseChapterCard* create(data::Course* course, data::CourseChapter* chapter, bool showProgress,
                                     CourseChapterCardAnimation animation);
    bool init(data::Course* course, data::CourseChapter* chapter, bool showProgress,
              CourseChapterCardAnimation animation);

    void selected() override;
    void unselected() override;

    data::CourseChapter* getCourseChapter() const { return m_pChapter; }
    void animateChapterCompleted();
    void animationFinished();
    bool showingAsIncomplete() const { return !m_pCompleteIsland; }
    void setListener(CourseChapterCardListener* listener) { m_pListener = listener; }
    bool privilegeIconWillBeCovered() const;
    void updatePrivilegeIcons();
    /// One step of the completion sequence: `key` names the step, `value` runs from 0 to 100.
    void updateTweenAction(float value, std::string_view key);

    ProgressBarWithGlow* getProgressBar() const { return m_pProgressBar; }
    engine::Node* getContentNode() const { return m_pContent; }
    engine::Node* getIslandNode() const { return m_pIsland; }

private:
    engine::Sprite* _makeIsland(const std::string& file) const;
    void _scaleContent(float scale);
    vxlrapp::ObjectWithRevenueConfig _badgeConfig() const;
    engine::Node* _badgeParent() const;
    void _greyLabels();
    void _setLabelOpacity(uint8_t opacity);

    float m_fBaseScale = 1;
    engine::Ref<data::Course> m_pCourse;
    engine::Ref<data::CourseChapter> m_pChapter;
    engine::Ref<ProgressBarWithGlow> m_pProgressBar;
    engine::Ref<engine::Node> m_pContent;
    engine::Ref<engine::Node> m_pIsland;
    engine::Ref<engine::Sprite> m_pCompleteIsland;
    engine::Ref<engine::Sprite> m_pIncompleteIsland;
    engine::Ref<engine::Sprite> m_pPicture;
    engine::Ref<engine::Label> m_pCompletedCaption;
    float m_fCaptionLine = 0;
    float m_fIconScale = 1;
    CourseChapterCardListener* m_pListener = nullptr;
};

class CourseChapterScrollViewListener {
public:
    virtual ~CourseChapterScrollViewListener() = default;
    virtual void onChapterSelected(int index) = 0;
    virtual void onNextChapterAnimationComplete() = 0;
};

class CourseChapterScrollView : public ScrollViewWithMenu, public CourseChapterCardListener {
public:
    static CourseChapterScrollView* create(data::Course* course);
    using ScrollViewWithMenu::init;
    virtual bool init(data::Course* course);

    void setListener(CourseChapterScrollViewListener* listener) { m_pListener = listener; }
    void setPage(int page);
    int getPageOrClickedIndex() const;
    int getCurrentPage() const { return m_iCurrentPage; }
    void animateInOnEnterTransitionDidFinish();
    void animateChapterCompleted(data::CourseChapter* chapter);
    void setPageWithScroll(int page);
    void setPageWithScrollAndCompletionAction(int page);
    void onChapterFinishedScrollAnimationComplete();
    void updateChapterCardPrivileges(const std::map<std::string, std::string>& privileges);
    void updateChapterCardPrivilegeIcons();
    void menuSelected(engine::MenuItem* item);
    void onChapterFinishedAnimationComplete() override;
    virtual void updateTweenAction(float value, std::string_view key);

    const Items& getCards() const { return m_vCards; }
    float getPageWidth() const { return m_fPageWidth + m_fGap; }

protected:
    engine::Point restingOffset() override;
    engine::Point offsetAfterTurning(engine::Point pages) override;

private:
    int _clamp(int page) const;
    void _scrollTo(int page, bool report);
    /// Whether every card fits in the view at once. The row then stays in the middle, whatever page is asked for, so
    /// that no chapter is cut off and none moves from under a finger between visits.
    bool _rowFits() const;
    /// The offset that shows the page.
    float _offsetOf(int page) const;

    CourseChapterScrollViewListener* m_pListener = nullptr;
    engine::Ref<data::Course> m_pCourse;
    Items m_vCards;
    float m_fPageWidth = 0;
    float m_fGap = 0;
    float m_fLastCardWidth = 0;
    int m_iClickedIndex = -1;
    int m_iCurrentPage = 0;
    /// The page last set or scrolled to: the one in view while the whole row shows.
    int m_iShownPage = 0;
    engine::Ref<CourseChapterCard> m_pAnimatingCard;
};

}
