#pragma once

// The screen that downloads a course that is not on the device yet, or updates one that is out of date: the course's
// picture and title, one button, and while the transfer runs a cloud, a percentage and a bar.

#include "data/courses/Course.h"
#include "data/courses/CourseSummary.h"
#include "widgets/screen/VexlorLayer.h"

class ProgressBarWithGlow;
class SystemButton;

namespace appui {

class CourseDownloader : public VexlorLayer {
public:
    /// The button's tag is the screen's state.
    enum State : int {
        kReady = 1,
        kTransferring = 2,
        kInstalled = 3,
        kCancelRequested = 4,
        kStopped = 5,  ///< cancelled or failed
    };
    static constexpr int kPollTag = 15;
    /// libcurl's answer when the file could not be written.
    static constexpr int kCurlWriteError = 23;

    /// `chapterGuid` names the chapter to open afterwards, or is empty.
    static CourseDownloader* create(const data::CourseSummary& summary, bool update, std::string_view chapterGuid) {
        return engine::create<CourseDownloader>(summary, update, chapterGuid);
    }
    ~CourseDownloader() override;
    using VexlorLayer::init;
    bool init(const data::CourseSummary& summary, bool update, std::string_view chapterGuid);

    std::string logId() const override { return "coursedownloader"; }
    AnalyticsArgs logArgs() const override;
    bool shouldShowDefaultContextMenu() const override { return false; }
    void onEnter() override;
    void onExit() override;

    void onAction(engine::MenuItem* item);
    void _onDownloadApproved();
    void _courseReceived(data::CourseHttpContext* context);
    void _updateDownloadStatus();
    void replaceStatusImage(std::string_view path);

    /// The whole share of a transfer, 0 while its size is unknown.
    static int percentageOf(std::uint64_t total, std::uint64_t received);

    int getState() const override;
    data::Course* getCourse() const { return m_pCourse; }
    SystemButton* getButton() const { return m_pButton; }
    ProgressBarWithGlow* getProgressBar() const { return m_pBar; }
    engine::Label* getStatusLabel() const { return m_pStatusLabel; }
    engine::Label* getResultLabel() const { return m_pResultLabel; }
    engine::Label* getTitleLabel() const { return m_pTitle; }
    engine::Sprite* getStatusPicture() const { return m_pStatusPicture; }
    engine::Sprite* getCoursePicture() const { return m_pCoursePicture; }

private:
    /// The text of this mode.
    std::string _text(std::string_view download, std::string_view update) const;
    void _setState(State state, std::string_view text);
    void _finish(std::string_view picture, std::string_view result, State state, std::string_view button);
    void _logClick(std::string_view name) const;
    void layout();

    data::CourseSummary m_summary;
    bool m_bUpdate = false;
    engine::Ref<data::Course> m_pCourse;
    std::string m_sChapterGuid;
    engine::Ref<engine::Sprite> m_pCoursePicture;
    engine::Ref<engine::Label> m_pTitle;
    engine::Ref<engine::Sprite> m_pStatusPicture;
    engine::Ref<engine::Label> m_pStatusLabel;
    engine::Ref<ProgressBarWithGlow> m_pBar;
    engine::Ref<engine::Label> m_pResultLabel;
    engine::Ref<SystemButton> m_pButton;
};

}
