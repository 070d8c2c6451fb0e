#pragma once

// The screen of one chapter: a card with its name and description, its badge once completed, and the grid of its
// modules, of which the completed ones and the first unfinished one can be opened.

#include <array>

#include "data/courses/Course.h"
#include "data/courses/CourseChapter.h"
#include "data/courses/CourseModule.h"
#include "data/courses/CourseProgressManager.h"
#include "runtime/sound/SoundPolicy.h"
#include "widgets/screen/VexlorLayer.h"
#include "widgets/scroll/ScrollViewWithMenuV2.h"

namespace appui {

class CourseModuleCard : public engine::MenuItem {
public:
    static constexpr std::array<int, 3> m_starOffsets{-24, 0, 24};

    static CourseModuleCard* create(data::Course* course, data::CourseModule* module);
    bool init(data::Course* course, data::CourseModule* module);

    void selected() override;
    void unselected() override;
    bool isShowingModule(const data::CourseModule* module) const { return module == m_pModule; }
    void addStar(unsigned index, bool filled, float cardWidth, float starHeight);

    /// The frame and the icon that a card of this look shows: empty for none.
    static std::pair<std::string, std::string> lookFor(unsigned type, bool open, bool schoolOnly);

private:
    engine::Ref<data::CourseModule> m_pModule;
    float m_fBaseScale = 1;
};

class CourseModuleGridListener {
public:
    virtual ~CourseModuleGridListener() = default;
    virtual void onCourseModuleSelected(unsigned index) = 0;
};

class CourseModuleGrid : public engine::Node {
public:
    static CourseModuleGrid* create(data::Course* course, data::CourseChapter* chapter, engine::Size size) {
        return engine::create<CourseModuleGrid>(course, chapter, size);
    }
    using Node::init;
    bool init(data::Course* course, data::CourseChapter* chapter, engine::Size size);

    engine::Size initScrollViewControls(ScrollViewWithMenuV2* view);
    void setListener(CourseModuleGridListener* listener) { m_pListener = listener; }
    float getContentHeight() const { return m_contentSize.height; }
    unsigned getColumns() const { return m_iColumns; }
    void updateViewHeight(float height);
    void _scrollToNextIncompleteModule();
    void onSaveInstanceState(BackStackState& state) const;
    void onRestoreInstanceState(const BackStackState* state);
    CourseModuleCard* _getCardForModule(const data::CourseModule* module) const;
    void _onModuleSelected(engine::MenuItem* item);
    ScrollViewWithMenuV2* getScrollView() const { return m_pScroll; }

private:
    engine::Ref<data::Course> m_pCourse;
    engine::Ref<data::CourseChapter> m_pChapter;
    unsigned m_iColumns = 4;
    CourseModuleGridListener* m_pListener = nullptr;
    engine::Ref<ScrollViewWithMenuV2> m_pScroll;
    engine::Size m_contentSize;
};

class CourseChapterDetailCard : public engine::Node {
public:
    static CourseChapterDetailCard* create(data::Course* course, data::CourseChapter* chapter, engine::Size size) {
        return engine::create<CourseChapterDetailCard>(course, chapter, size);
    }
    using Node::init;
    bool init(data::Course* course, data::CourseChapter* chapter, engine::Size size);

private:
    engine::Ref<data::CourseChapter> m_pChapter;
};

class CourseModuleSelector : public VexlorLayer, public CourseModuleGridListener {
public:
    static constexpr int kDebugSkipModule = 1301;
    static constexpr int kDebugResetProgress = 1302;
    static constexpr int kDebugResetModule = 1299;
    /// Below this effects volume a chapter that needs sound says so.
    static constexpr float kQuietVolume = 0.15f;

    /// The top and bottom room around a grid of `contentHeight` in a window of `windowHeight`, design units.
    struct VerticalRoom {
        float top = 0;
        float bottom = 0;
    };
    static VerticalRoom fitVertically(float contentHeight, float windowHeight, float m);

    static CourseModuleSelector* create(data::CourseProgressManager* progress, BackStackState* state) {
        return engine::create<CourseModuleSelector>(progress, state);
    }
    ~CourseModuleSelector() override;
    using VexlorLayer::init;
    bool init(data::CourseProgressManager* progress, BackStackState* state);

    std::string getTitle() const override;
    std::string logId() const override { return "coursemoduleselector"; }
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void onSaveInstanceState(BackStackState& state) override;
    bool onMenuItemSelected(int id) override;

    data::CourseModule* getModuleByPos(unsigned n) const;
    void onCourseModuleSelected(unsigned index) override;
    void debugResetModule();
    CourseModuleGrid* getGrid() const { return m_pGrid; }
    /// Whether a module has been opened from this screen, which then takes no further taps.
    bool hasOpenedModule() const { return m_bOpened; }

    // A chapter that needs sound makes sure it can be heard.
    void _onEnableCourseSounds();
    void _onCheckMuteSwitchCompleted(bool muted);

private:
    void _checkSound();

    engine::Ref<data::CourseProgressManager> m_pProgress;
    engine::Ref<CourseModuleGrid> m_pGrid;
    engine::Ref<data::PuzzlePlayerSoundPolicy> m_pSoundPolicy;
    data::Course* m_pCourse = nullptr;
    data::CourseChapter* m_pChapter = nullptr;
    bool m_bOpened = false;
};

}
