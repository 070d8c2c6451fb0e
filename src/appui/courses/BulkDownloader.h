#pragma once

// The screen that makes the device ready for offline use in one run: every course of the groups that the user ticks,
// then the templates of every template category, one after the other, with an overall bar, an item counter and the
// storage used so far.

#include <deque>
#include <functional>
#include <vector>

#include "appui/courses/Downloader.h"
#include "data/courses/Course.h"
#include "data/courses/CourseSummary.h"

class ProgressBarWithGlow;
class SystemButton;

namespace data {
class ProjectCategory;
class ProjectItem;
class SampleHttpContext;
}

namespace appui {

class BulkDownloader : public Downloader {
public:
    /// The groups, as the bulk download panel numbers them.
    enum Group : int {
        kHomeTabletCourses = 0,
        kHomeDeviceCourses = 1,
        kHomeMinecraftCourses = 2,
        kSchoolCourses = 3,
        kTemplateCategories = 4,
    };
    /// The button's tag is the run's state.
    enum State : int {
        kReady = 1,
        kRunning = 2,
        kDone = 3,
        kCancelRequested = 4,  ///< for the course being fetched; taps wait
        kStopped = 5,          ///< cancelled or failed
    };
    static constexpr int kPollTag = 15;
    static constexpr int kCurlWriteError = 23;
    /// The web game's tile is no course.
    static constexpr std::string_view kWebGameGuid = "emberfold";
    /// The ticked groups, in order.
    using Choices = std::function<std::deque<int>()>;

    /// `panel` is where the groups are ticked; it shows until the run starts.
    static BulkDownloader* create(engine::Node* panel, Choices choices) {
        return engine::create<BulkDownloader>(panel, std::move(choices));
    }
    ~BulkDownloader() override;
    using Downloader::init;
    bool init(engine::Node* panel, Choices choices);

    std::string logId() const override { return "bulkdownloader"; }
    bool shouldShowDefaultContextMenu() const override { return false; }
    void keyBackClicked() override {}
    void onExit() override;

    void _onAction(engine::MenuItem* item);
    void _courseReceived(data::CourseHttpContext* context);
    void _courseDownloadCompleted(data::CourseHttpContext* context);
    void _schoolCourseListReceived(data::CourseHttpContext* context);
    void _templateListReceived(data::ProjectItem* result);
    void _templateReceived(data::SampleHttpContext* result);

    /// The categories of the template lists: the hour of code, then those of the explore file.
    static std::vector<engine::Ref<data::ProjectCategory>> loadTemplateCategories();

    int getState() const override;
    unsigned getTotal() const { return m_iTotal; }
    int getIndex() const { return m_iIndex; }
    float getStorage() const { return m_fStorage; }
    SystemButton* getButton() const { return m_pButton; }
    ProgressBarWithGlow* getProgressBar() const { return m_pBar; }
    engine::Label* getTitleLabel() const { return m_pTitle; }
    engine::Label* getResultLabel() const { return m_pResultLabel; }
    engine::Label* getCountLabel() const { return m_pCountLabel; }
    engine::Label* getStatusLabel() const { return m_pStatusLabel; }
    engine::Node* getStatusPicture() const { return m_pStatusPicture; }
    data::Course* getCurrentCourse() const { return m_pCurrentCourse; }

private:
    void _startDownload();
    void _fetchSchoolList();
    void _countDownloadCategories();
    void _downloadNextCategory();
    void _downloadNextCourse();
    void _downloadNextTemplateCategory();
    void _pollForCourseProgress();
    void _showItemCounter();
    void _goBack();
    void _clearTargets();
    /// The group's courses that are not on the device, counted with its edition.
    static std::vector<data::CourseSummary> _coursesToFetch(int group);
    void _replaceStatusImage(std::string_view picture, engine::Color tint = engine::kWhite, uint8_t opacity = 255,
                             uint8_t iconOpacity = 255, bool icon = true);
    void _end(std::string_view title, std::string_view picture, std::string_view result, State state);
    void _showSuccess();
    void _showCancelled();
    void _showError(std::string_view text);
    void _layout();

    Choices m_choices;
    std::deque<int> m_queue;
    std::vector<data::CourseSummary> m_vCourseList;
    std::vector<engine::Ref<data::ProjectCategory>> m_vTemplateList;
    engine::Ref<data::Course> m_pCurrentCourse;
    engine::Ref<data::ProjectItem> m_pProjectItem;
    engine::Ref<data::Course> m_pListCourse;
    std::string m_sCurrentName;
    float m_fStorage = 0;
    unsigned m_iTotal = 0;
    int m_iIndex = -1;
    int m_iPendingAtStart = 0;
    bool m_bSchoolListFetched = false;

    engine::Ref<engine::Node> m_pPanel;
    engine::Ref<engine::Label> m_pTitle;
    engine::Ref<engine::Sprite> m_pStatusPicture;
    engine::Ref<engine::Label> m_pStatusLabel;
    engine::Ref<engine::Label> m_pResultLabel;
    engine::Ref<engine::Label> m_pCountLabel;
    engine::Ref<engine::Label> m_pStorageLabel;
    engine::Ref<ProgressBarWithGlow> m_pBar;
    engine::Ref<SystemButton> m_pButton;
};

}
