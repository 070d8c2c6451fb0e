#pragma once

#include <string>

#include "appui/courses/CourseChapterScrollView.h"
#include "data/courses/Course.h"
#include "data/net/BrowserUrlUtils.h"
#include "data/net/JsonReply.h"
#include "widgets/screen/VexlorLayer.h"

namespace appui {

class BackStackState;

/// The screen of one course: its background and the carousel of its chapters. It brings the learner's progress up to
/// date from the service and opens a chapter's module grid.
class CourseChapterSelector : public VexlorLayer, public CourseChapterScrollViewListener, public data::CourseListener {
public:
    static constexpr int kWaitingLabelTag = 10001;
    static constexpr int kCourseEndDialogTag = 101;
    static constexpr int kChapterEndDialogTag = 102;
    static constexpr int kEndDialogDepth = 10;
    static constexpr int kDebugRemovePuzzle = 1302;
    static constexpr int kDebugResetProgress = 1303;
    static constexpr int kDebugFetchProgress = 1304;
    static constexpr int kDebugFinishChapter = 1311;
    static constexpr int kTeacherLinksPriority = -138;
    static constexpr int kTeacherLinksDepth = 10;

    static CourseChapterSelector* create(data::Course* course, data::CourseChapter* finished, bool restored,
                                         BackStackState* state) {
        return engine::create<CourseChapterSelector>(course, finished, restored, state);
    }
    ~CourseChapterSelector() override;
    using VexlorLayer::init;
    bool init(data::Course* course, data::CourseChapter* finished, bool restored, BackStackState* state);

    std::string getTitle() const override;
    std::string logId() const override { return "coursechapterselector"; }
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void keyBackClicked() override {}
    bool onMenuItemSelected(int id) override;

    void onChapterSelected(int index) override;
    void onNextChapterAnimationComplete() override;
    /// Records the course as completed and shows its certificate.
    void showCourseEndDialog();
    void onCourseSynched(bool /*ok*/) override {}
    void onCourseVersionReceived(bool ok, data::CourseHttpContext* context) override;
    void onCourseProgressReceived(bool ok, data::CourseProgressHttpContext* context,
                                  const util::JsonValue& reply) override;

    data::CourseChapter* getChapterByPos(int n) const;
    CourseChapterScrollView* getCarousel() const { return m_pCarousel; }
    data::Course* getCourse() const { return m_pCourse; }
    /// Plays the completion of the finished chapter, building the carousel first when it is still missing.
    void _handleChapterEndDialogYes(engine::Object* sender = nullptr);
    void _handleChapterEndDialogDismiss();
    void _handleCourseEndDialogYes();
    void _handleCourseEndDialogDismiss();
    void _updateChapterPrivileges();
    void _updateChapterCardPrivilegeIcons();
    /// True once a day: then the carousel scrolls in, and the time is recorded.
    bool _shouldAnimateScrollViewIn();
    /// The same rule asked the other way round; it records the time as well.
    bool _hasScrolledRecently() { return !_shouldAnimateScrollViewIn(); }
    /// Keeps the chapter in view as the course's last selected one.
    void savePersistentInstanceState();
    /// Turns the carousel to the course's last selected chapter.
    void restorePersistentInstanceState();

    // The teacher's links of the school edition: each asks for a one-time token, then opens its page.
    void _onTeacherDashboardSelected(engine::MenuItem* sender);
    void _onAnswerKeySelected(engine::MenuItem* sender);
    void receivedTokenForTeacherDashboard(const data::JsonReply& reply);
    void receivedTokenForAnswerKeys(const data::JsonReply& reply);
    engine::Menu* getTeacherLinks() const { return m_pTeacherLinks; }

private:
    void _addTeacherLinks();
    void _requestOneTimeToken(void (CourseChapterSelector::*handler)(const data::JsonReply&));
    void _openWithToken(const data::JsonReply& reply, util::BrowserContentType type) const;
    void _showChapterEndDialog();
    void _buildCarousel(bool withPrivileges);
    std::vector<int> _chapterProgress();
    void _tellOfGuestProgress();
    void _addMenuItems();
    void _askForMinecraftAccess();
    static bool _isForCurrentCourse(std::string_view courseId);

    engine::Ref<data::Course> m_pCourse;
    engine::Ref<data::CourseChapter> m_pFinishedChapter;
    engine::Ref<CourseChapterScrollView> m_pCarousel;
    engine::Ref<data::Course> m_pServiceCourse;
    engine::Ref<engine::Menu> m_pTeacherLinks;
    std::string m_sLoginContext;
    bool m_bRestored = false;
    bool m_bUserChanged = false;
    bool m_bWaiting = false;
};

}
