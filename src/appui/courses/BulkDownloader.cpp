/*
 * Runs one long offline download as a chain of callbacks, with no loop that waits. A tap checks
 * the selection, the connection and the disk, the items are counted, and then groups leave m_queue
 * one at a time; each finished course or template category starts the next one. The state of the
 * run is the tag of the button, and late callbacks read it to see whether they still matter. The
 * edition override in Prefs is shared with the rest of the app, so the paths that end or leave the
 * run clear it. Success, cancel and failure all finish in _end.
 */
#include "appui/courses/BulkDownloader.h"

#include <fmt/format.h>

#include <algorithm>

#include "appui/projects/finders/FinderCategoryFile.h"
#include "appui/projects/finders/FinderForAndroid.h"
#include "appui/projects/finders/QVFinder.h"
#include "appui/shell/UIController.h"
#include "data/AppFeatureFlags.h"
#include "data/net/ClientVersionInfo.h"
#include "data/net/HttpContexts.h"
#include "data/net/HttpRequest.h"
#include "data/projects/ProjectItem.h"
#include "data/projects/community/ProjectCategory.h"
#include "data/projects/sync/ProjectCallbacks.h"
#include "data/projects/sync/ProjectRequests.h"
#include "data/storage/Prefs.h"
#include "engine/actions/Actions.h"
#include "platform/CppUtil.h"
#include "util/JsonUtils.h"
#include "widgets/buttons/SystemButton.h"
#include "widgets/indicators/ProgressBarWithGlow.h"

using namespace engine;

namespace appui {

namespace {

constexpr float kPollSeconds = 0.5f;
// The sizes down to kPanelWidth are design units and pass through dp() where they are used. The
// top margin and the gap are the values for a tall window; _layout shrinks both when the column
// does not fit.
constexpr float kTopMargin = 56;
constexpr float kGap = 68;
constexpr float kSmallGap = 16;
constexpr float kBarHeight = 12;
constexpr float kPanelWidth = 640;
constexpr int kPanelDepth = 5;
constexpr Color kIdleCloud{136, 136, 136};

/// Tiles of the strip that open something other than a course.
constexpr std::string_view kDoors[] = {"hour-of-code", "teacher-projects", "zdk-class-scheduling",
                                       BulkDownloader::kWebGameGuid};

// Compares the whole guid, so a course whose guid merely contains one of these names still counts
// as a course.
bool isDoor(std::string_view guid) {
    return std::ranges::find(kDoors, guid) != std::end(kDoors);
}

// A total of 0, as before the size is known, gives 0 and avoids a division by zero. The fraction
// is cut off: 1 of 3 bytes gives 33. The clamp holds the result at 100 if more arrives than the
// total announced.
int percentageOf(std::uint64_t total, std::uint64_t received) {
    if (total == 0) return 0;
    const float share = static_cast<float>(received) / static_cast<float>(total) * 100.f;
    return std::clamp(static_cast<int>(share), 0, 100);
}

/// The edition under which a group is counted and fetched; empty for none.
std::string_view editionOf(int group) {
    if (group == BulkDownloader::kSchoolCourses) return "s";
    return group == BulkDownloader::kTemplateCategories ? std::string_view() : "h";
}

}

// Defined here because the header only forward-declares several of the types that its Ref members
// hold, and they are complete in this file.
BulkDownloader::~BulkDownloader() = default;

// Builds every node once, hidden where the run has yet to need it, so that _layout can measure and
// place the whole column at the end. Later steps change texts and visibility but do not lay out
// again.
bool BulkDownloader::init(Node* panel, Choices choices) {
    if (!Downloader::init()) return false;
    m_choices = std::move(choices);
    setTouchEnabled(true);
    setKeypadEnabled(true);
    _configureBackground(ScreenBackground{.fallbackImage = "common/course-download-bg.png"});

    const Size window = windowSize();
    const float column = window.width - 2 * _getSafeMargin(dp(88));
    // The labels start with a placeholder text and hidden. _layout reads their heights before any
    // real text is set, so the placeholder stands in for the line to come.
    auto label = [this, column](float size, TextAlignment align) {
        Label* made = makeLabel(tr("TEXT_PLACEHOLDER"), dp(size), {.width = column, .align = align});
        made->setVisible(false);
        return addAt(this, made, Anchor::Center, {});
    };
    m_pTitle = addAt(this, makeLabel(tr("TEXT_BULKDLD_TITLE"), dp(56), {.width = column}), Anchor::Center, {});
    m_pStatusPicture = addAt(this, makeSprite("blank.png"), Anchor::Center, {});
    _replaceStatusImage("controls/cloud-white-large.png", kIdleCloud, 48, 32);
    m_pStatusLabel = label(32, TextAlignment::Left);
    m_pResultLabel = label(32, TextAlignment::Center);
    m_pCountLabel = label(16, TextAlignment::Left);
    m_pStorageLabel = label(16, TextAlignment::Right);
    m_pBar = ProgressBarWithGlow::create(100, true);
    m_pBar->setContentSize({column, dp(kBarHeight)});
    m_pBar->setVisible(false);
    addAt(this, m_pBar.get(), Anchor::BottomLeft, {});

    m_pButton = SystemButton::create(SystemButtonType::Primary, tr("TEXT_BULKDLD_START"), fonts::kBold, dp(28));
    m_pButton->setTarget(this, &BulkDownloader::_onAction);
    // From here on getState works, since it reads this tag. It must not be called before the
    // button exists.
    m_pButton->setTag(kReady);
    // The menu sits at the origin, so the button's position, set in _layout and again during the
    // run, is in window coordinates.
    addMenu(this, {m_pButton.get()}, priority::kDialog, depth::kControls)->setPosition({0, 0});

    m_pPanel = panel;
    if (m_pPanel) addChild(m_pPanel.get(), kPanelDepth);
    // Must follow the creation of all nodes and the adding of the panel, because it measures and
    // places them.
    _layout();
    // The check boxes stand where the picture would; the run brings a picture of its own.
    m_pStatusPicture->setVisible(!m_pPanel);
    return true;
}

// There is no separate state field: whoever sets the button's tag moves the run to another state.
int BulkDownloader::getState() const {
    return m_pButton->getTag();
}

// The screen can be left in the middle of a group, while the override still names that group's
// edition; without the clearing, later requests of the app would go out under it.
void BulkDownloader::onExit() {
    data::Prefs::clearAppIdOverride();
    // Every receiver goes with the screen, so that a later screen is never called here.
    _clearTargets();
    Downloader::onExit();
}

void BulkDownloader::_clearTargets() {
    data::Course::setCourseReceivedTarget(nullptr, nullptr);
    data::Course::setCourseDownloadCompleteSelector(nullptr);
    data::Course::setCourseListReceivedTarget(nullptr, nullptr);
    data::ProjectCallbacks::setSampleListReceivedTarget({});
    data::ProjectCallbacks::setSampleReceivedTarget({});
}

// The button

void BulkDownloader::_onAction(MenuItem* item) {
    switch (item->getTag()) {
        case kReady: _startDownload(); break;
        case kRunning:
            // A current course exists only while a course group downloads. Its cancel is answered
            // through _courseReceived, so the run waits in kCancelRequested until then. With no
            // course, the school's list or templates are being fetched; the pending requests are
            // dropped and the run ends at once.
            if (m_pCurrentCourse) {
                m_pCurrentCourse->cancelGetCourse();
                m_pButton->setTag(kCancelRequested);
            } else {
                data::ProjectRequests::clearPendingRequests();
                data::ProjectRequests::cancelAllPendingRequests(false);
                _showCancelled();
            }
            break;
        case kDone:
        case kStopped: _goBack(); break;
        default: break;  // a cancel is on its way
    }
}

// The checks come before the tag changes. If one of them fails, the button is still in kReady, and
// the next tap asks for the choices afresh.
void BulkDownloader::_startDownload() {
    data::Course::setCourseReceivedTarget(this, &BulkDownloader::_courseReceived);
    data::Course::setCourseDownloadCompleteSelector(&BulkDownloader::_courseDownloadCompleted);
    data::ProjectCallbacks::setSampleListReceivedTarget(weakCall(this, &BulkDownloader::_templateListReceived));
    data::ProjectCallbacks::setSampleReceivedTarget(weakCall(this, &BulkDownloader::_templateReceived));
    // Without a choices function the queue is empty, which ends in the same prompt as ticking
    // nothing.
    m_queue = m_choices ? m_choices() : std::deque<int>();

    if (m_queue.empty()) {
        _okPrompt(tr("TEXT_BULKDLD_NO_SELECTION_ERROR"));
        return;
    }
    if (!data::CppUtil::isConnected()) {
        _okPrompt(tr("TEXT_BULKDLD_OFFLINE_ERROR"));
        return;
    }
    if (!data::CppUtil::hasSufficientDiskSpace()) {
        _okPrompt(tr("TEXT_COURSE_LOW_DISK_SPACE_ERROR"));
        return;
    }

    // Created before any template request, as _downloadNextTemplateCategory and _templateReceived
    // use it without a null check.
    m_pProjectItem = data::ProjectItem::create();
    removeToolbarItems();
    if (m_pPanel) m_pPanel->setVisible(false);
    _replaceStatusImage("controls/cloud-blue-large.png");
    m_pStatusLabel->setVisible(true);
    m_pCountLabel->setVisible(true);
    m_pStorageLabel->setVisible(true);
    m_pBar->setVisible(true);
    // m_iIndex starts at -1 and m_iTotal at 0, so the counter first reads 0 of 0 until the groups
    // are counted.
    _showItemCounter();
    m_pButton->setText(tr("TEXT_COURSE_DOWNLOAD_CANCEL"));
    m_pButton->setPositionX(windowSize().width / 2);
    m_pButton->setTag(kRunning);

    // The school's courses can be counted only after the school's list has come. Counting then
    // waits for _schoolCourseListReceived, even if other groups stand before it in the queue.
    if (!m_bSchoolListFetched && std::ranges::find(m_queue, kSchoolCourses) != m_queue.end()) {
        _fetchSchoolList();
    } else {
        _countDownloadCategories();
        _downloadNextCategory();
    }
}

// The school's list

void BulkDownloader::_fetchSchoolList() {
    data::Prefs::setAppIdOverride("s");
    m_pStatusLabel->setString(tr("TEXT_BULKDLD_PROGRESS_CHECKING_SCHOOL"));
    m_pListCourse = data::Course::create({});
    data::Course::setCourseListReceivedTarget(this, &BulkDownloader::_schoolCourseListReceived);
    m_pListCourse->getCourseList();
}

void BulkDownloader::_schoolCourseListReceived(data::CourseHttpContext* context) {
    data::Prefs::clearAppIdOverride();
    // A tap on cancel during the list request has already shown the result. Going on here would
    // start downloads behind a stopped screen.
    if (getState() == kStopped) return;
    if (context && context->getRequestStatus() == data::kRequestOk) {
        m_bSchoolListFetched = true;
        _countDownloadCategories();
        _downloadNextCategory();
        return;
    }
    // A missing context counts as a server error. Curl reports a write error when it cannot store
    // what it received, which is shown as a lack of disk space.
    _showError(context && context->getCurlStatus() == kCurlWriteError ? "TEXT_COURSE_LOW_DISK_SPACE_ERROR"
                                                                      : "TEXT_BULKDLD_SERVER_ERROR");
}

// Counting and the groups

std::vector<data::CourseSummary> BulkDownloader::_coursesToFetch(int group) {
    data::Prefs::setAppIdOverride(editionOf(group));
    std::vector<data::CourseSummary> courses;
    switch (group) {
        case kHomeTabletCourses: courses = data::Course::getHomeIpadCourseSummaries(); break;
        case kHomeDeviceCourses: courses = data::Course::getHomeDeviceCourseSummaries(); break;
        case kHomeMinecraftCourses: courses = data::Course::getHomeMinecraftCourseSummaries(); break;
        case kSchoolCourses: courses = data::Course::getSchoolCourseSummaries(); break;
        default: break;
    }
    // Home groups leave out what is on the device; every group leaves out the tiles that are no course, such as the
    // school's placeholder for a class without assignments,
    // and the courses that the interface language does not offer.
    std::erase_if(courses, [group](const data::CourseSummary& entry) {
        return entry.guid.empty() || entry.placeholder || isDoor(entry.guid) ||
               !VexlorI18N::shouldShowCourse(entry.allLanguages) ||
               (group != kSchoolCourses && data::Course::isDownloaded(entry.guid));
    });
    return courses;
}

// Adds up the items of all queued groups before the first download, so that the bar and the
// counter have a fixed denominator for the whole run. Three courses and four template categories,
// for example, give a total of 7.
void BulkDownloader::_countDownloadCategories() {
    m_iTotal = 0;
    for (const int group : m_queue) {
        if (group == kTemplateCategories) {
            m_vTemplateList = loadTemplateCategories();
            m_iTotal += static_cast<unsigned>(m_vTemplateList.size());
        } else {
            std::vector<data::CourseSummary> courses = _coursesToFetch(group);
            m_iTotal += static_cast<unsigned>(courses.size());
            if (group != kSchoolCourses) m_vCourseList = std::move(courses);
        }
        // Undoes what _coursesToFetch set, before the next group is counted.
        data::Prefs::clearAppIdOverride();
    }
    _showItemCounter();
}

// Takes the next group from the queue, or ends the run when none is left. A total of 0 also ends
// it as a success: whatever was ticked has nothing left to fetch. A group with no items comes
// straight back here through _downloadNextCourse or _downloadNextTemplateCategory.
void BulkDownloader::_downloadNextCategory() {
    data::Prefs::clearAppIdOverride();
    if (m_queue.empty() || m_iTotal == 0) {
        _showSuccess();
        return;
    }
    const int group = m_queue.front();
    m_queue.pop_front();
    // The text keys count from 1 and the groups from 0: kSchoolCourses, which is 3, uses
    // TEXT_BULKDLD_CATEGORY_4.
    m_pTitle->setString(tr(fmt::format("TEXT_BULKDLD_CATEGORY_{}", group + 1)));
    if (group == kTemplateCategories) {
        m_vTemplateList = loadTemplateCategories();
        _downloadNextTemplateCategory();
        return;
    }
    // The list is built anew instead of kept from the counting, since m_vCourseList holds one
    // group at a time.
    m_vCourseList = _coursesToFetch(group);
    // The edition stays while the group's courses download.
    data::Prefs::setAppIdOverride(editionOf(group));
    _downloadNextCourse();
}

// Courses

void BulkDownloader::_downloadNextCourse() {
    // Ends the polling of the course before, so that two polls never run together and none goes on
    // once the list is empty.
    stopActionByTag(kPollTag);
    while (!m_vCourseList.empty()) {
        const data::CourseSummary entry = m_vCourseList.back();
        m_vCourseList.pop_back();
        // The school's list still holds courses that are on the device, so the check is needed
        // here. A skipped course does not advance m_iIndex.
        if (data::Course::isDownloaded(entry.guid) || entry.guid == kWebGameGuid) continue;
        ++m_iIndex;
        _showItemCounter();
        // Shows the share of items finished before this one: for the third of 8 items the index is
        // 2 and the bar stands at 25. The cast to int keeps the division signed, and the lower
        // limit of 1 prevents a division by zero.
        m_pBar->setCurrent(static_cast<int>(m_iIndex * 100 / static_cast<int>(std::max(m_iTotal, 1u))));
        runAction(
            act::tagged(kPollTag, act::forever(act::sequence(act::call(this, &BulkDownloader::_pollForCourseProgress),
                                                             act::delay(kPollSeconds)))));
        m_sCurrentName = entry.title;
        m_pCurrentCourse = data::Course::create(entry.guid);
        m_pCurrentCourse->getCourse();
        return;
    }
    // Without this, a cancel during a following template group would address a course that is
    // already finished.
    m_pCurrentCourse.reset();
    _downloadNextCategory();
}

void BulkDownloader::_pollForCourseProgress() {
    if (!m_pCurrentCourse) return;
    std::uint64_t total = 0;
    std::uint64_t received = 0;
    m_pCurrentCourse->getDownloadProgress(total, received);
    const int share = percentageOf(total, received);
    const unsigned items = std::max(m_iTotal, 1u);
    // Each item owns an equal part of the bar, and the course's own share fills that part. With 4
    // items, index 1 and a share of 50, this gives 50 / 4 = 12 plus 100 / 4 = 25, so 37. Both
    // divisions drop the remainder.
    m_pBar->setCurrent(static_cast<int>(share / items + static_cast<unsigned>(std::max(m_iIndex, 0)) * 100 / items));
    m_pStatusLabel->setString(tr("TEXT_BULKDLD_PROGRESS_DOWNLOADING_FORMAT", m_sCurrentName, share));
}

// Does nothing on purpose of the flow: the run moves on in _courseReceived, which also carries the
// failures and cancels.
void BulkDownloader::_courseDownloadCompleted(data::CourseHttpContext* /*context*/) {}

void BulkDownloader::_courseReceived(data::CourseHttpContext* context) {
    const int state = getState();
    // After _end the tag is kDone or kStopped, so a late answer cannot restart the chain or
    // overwrite the result on screen.
    if (state != kRunning && state != kCancelRequested) return;
    // A result that is not this course's own would leave the run waiting for ever: it counts as a failure.
    if (!context || !m_pCurrentCourse || context->courseId != m_pCurrentCourse->getGuid()) {
        _showError("TEXT_BULKDLD_SERVER_ERROR");
        return;
    }
    // The order of the branches matters. A success is looked at first, with and without a cancel,
    // then a cancelled request, and what remains is an error. A request that fails by itself after
    // the cancel tap is therefore shown as an error.
    if (context->getRequestStatus() == data::kRequestOk && state == kCancelRequested) {
        // It arrived just after the cancel: it is kept, and the run still stops.
        m_fStorage += m_pCurrentCourse->getStorageInMBytes();
        _showCancelled();
    } else if (context->getRequestStatus() == data::kRequestOk) {
        m_fStorage += m_pCurrentCourse->getStorageInMBytes();
        _showItemCounter();
        _downloadNextCourse();
    } else if (context->shouldCancel()) {
        _showCancelled();
    } else {
        _showError(context->getCurlStatus() == kCurlWriteError ? "TEXT_COURSE_LOW_DISK_SPACE_ERROR"
                                                               : "TEXT_BULKDLD_SERVER_ERROR");
    }
}

// Templates

std::vector<Ref<data::ProjectCategory>> BulkDownloader::loadTemplateCategories() {
    std::vector<Ref<data::ProjectCategory>> categories;
    auto add = [&categories](std::string id, std::string name, std::string info) {
        Ref<data::ProjectCategory> category =
            data::ProjectCategory::create({.id = std::move(id), .name = std::move(name), .info = std::move(info)});
        category->setFetchScreenshotsForLists(false);
        categories.push_back(category);
    };
    add("hoc2015", tr("TEXT_HOUR_OF_CODE"), {});
    util::JsonDocument document;
    // An unreadable file or one that is not an object adds nothing; the hour of code still remains
    // in the list.
    if (util::JsonUtils::read(document, FinderCategoryFile::resolveForLanguage(QVFinder::kCategoryFile)) &&
        document.IsObject()) {
        if (const util::JsonValue* list = util::JsonUtils::getArray(document, "subcats")) {
            for (const util::JsonValue& element : list->GetArray()) {
                if (!element.IsObject()) continue;
                std::string id = util::JsonUtils::getString(element, "id");
                // Entries without an id cannot be requested as a category, and this one id is left
                // out of the run.
                if (id.empty() || id == "mcpeaddons") continue;
                add(std::move(id), util::JsonUtils::getString(element, "name"),
                    util::JsonUtils::getString(element, "info"));
            }
        }
    }
    // The workshop of the English app on Android lists categories of its own, which must open offline too.
    if (data::AppFeatureFlags::appIsEnglishApp() && data::ClientVersionInfo::isAndroid()) {
        FinderCategoryFile::readTree(FinderForAndroid::kCategoryFile, [&](const FinderCategoryFile::Tile& tile) {
            const std::string id = tile.category->getCategoryId();
            // Compares with everything gathered so far, including tiles added earlier in this same
            // walk, so an id that appears in both files is counted and fetched once.
            const bool listed = std::ranges::any_of(
                categories, [&](const Ref<data::ProjectCategory>& each) { return each->getCategoryId() == id; });
            if (id.empty() || listed) return;
            tile.category->setFetchScreenshotsForLists(false);
            categories.push_back(tile.category);
        });
    }
    return categories;
}

// Asks for the sample list of one category. The answer goes to _templateListReceived, then each
// sample to _templateReceived, which comes back here when none is pending.
void BulkDownloader::_downloadNextTemplateCategory() {
    if (m_vTemplateList.empty()) {
        _downloadNextCategory();
        return;
    }
    const Ref<data::ProjectCategory> category = m_vTemplateList.back();
    m_vTemplateList.pop_back();
    ++m_iIndex;
    _showItemCounter();
    m_pStatusLabel->setString(tr("TEXT_BULKDLD_PROGRESS_CHECKING_FORMAT", category->getName()));
    m_pBar->setCurrent(static_cast<int>(m_iIndex * 100 / static_cast<int>(std::max(m_iTotal, 1u))));
    // Empties the queue first, so that the number of pending requests read in
    // _templateListReceived belongs to this category alone.
    data::ProjectRequests::clearPendingRequests();
    m_pProjectItem->syncSampleList(category);
}

void BulkDownloader::_templateListReceived(data::ProjectItem* result) {
    if (getState() != kRunning) return;
    if (!result) {
        _showError("TEXT_BULKDLD_SERVER_ERROR");
        return;
    }
    // Remembered as the denominator for the category's share. At 0 there is no sample to wait for,
    // so _templateReceived would not be called to move the run on, and the next category starts
    // from here.
    m_iPendingAtStart = data::ProjectRequests::numPendingRequests();
    if (m_iPendingAtStart == 0) _downloadNextTemplateCategory();
}

void BulkDownloader::_templateReceived(data::SampleHttpContext* result) {
    if (getState() != kRunning) return;
    if (!result) {
        // One failed sample ends the whole run, so the requests still queued are dropped before
        // the error shows.
        data::ProjectRequests::clearPendingRequests();
        data::ProjectRequests::cancelAllPendingRequests(false);
        _showError("TEXT_BULKDLD_SERVER_ERROR");
        return;
    }
    // The category is read back from the project item. If the user data is of another type this is
    // null, and the name stays empty and no storage is added.
    auto* category = dynamic_cast<data::ProjectCategory*>(m_pProjectItem->getUserData());
    const int pending = data::ProjectRequests::numPendingRequests();
    if (pending > 0) {
        // Progress is what has left the queue: 10 at the start and 4 pending give 60. With 5 items
        // and index 2, the bar then stands at 60 / 5 + 200 / 5 = 52.
        const int share = m_iPendingAtStart == 0 ? 0 : (m_iPendingAtStart - pending) * 100 / m_iPendingAtStart;
        const unsigned items = std::max(m_iTotal, 1u);
        m_pBar->setCurrent(static_cast<int>(static_cast<unsigned>(share) / items +
                                            static_cast<unsigned>(std::max(m_iIndex, 0)) * 100 / items));
        m_pStatusLabel->setString(
            tr("TEXT_BULKDLD_PROGRESS_DOWNLOADING_FORMAT", category ? category->getName() : std::string(), share));
        return;
    }
    // Reached once per category, when its last sample is in, so its storage is added only once.
    if (category) m_fStorage += category->getStorageInMBytes();
    _showItemCounter();
    _downloadNextTemplateCategory();
}

// What shows

void BulkDownloader::_showItemCounter() {
    // m_iIndex counts from 0, and the user sees it from 1.
    m_pCountLabel->setString(tr("TEXT_BULKDLD_PROGRESS_CATEGORY_COUNT_FORMAT", m_iIndex + 1, m_iTotal));
    m_pStorageLabel->setString(tr("TEXT_BULKDLD_PROGRESS_STORAGE_FORMAT", static_cast<int>(m_fStorage)));
}

void BulkDownloader::_replaceStatusImage(std::string_view picture, Color tint, uint8_t opacity, uint8_t iconOpacity,
                                         bool icon) {
    // The position is read from the old sprite before the new one replaces it, so the picture
    // stays where _layout put it although the node is another one.
    const Point position = m_pStatusPicture->getPosition();
    m_pStatusPicture->removeFromParent();
    Sprite* cloud = makeSprite(picture, tint);
    cloud->setOpacity(opacity);
    if (icon) {
        Sprite* arrow = addPinned(cloud, makeSprite("controls/icon-download.png"));
        arrow->setOpacity(iconOpacity);
    }
    m_pStatusPicture = addAt(this, cloud, Anchor::Center, position);
}

// Puts the screen into its final look and frees what the run held. Setting the tag to kDone or
// kStopped turns the button into the way back and makes the receivers ignore whatever still
// arrives.
void BulkDownloader::_end(std::string_view title, std::string_view picture, std::string_view result, State state) {
    stopActionByTag(kPollTag);
    data::Prefs::clearAppIdOverride();
    m_pCurrentCourse.reset();
    // An empty title keeps the present one, so after an error the name of the group that failed
    // stays visible.
    if (!title.empty()) m_pTitle->setString(tr(title));
    _replaceStatusImage(picture, kWhite, 255, 255, false);
    m_pStatusLabel->setVisible(false);
    m_pCountLabel->setVisible(false);
    m_pStorageLabel->setVisible(false);
    m_pBar->setVisible(false);
    m_pResultLabel->setString(tr(result));
    m_pResultLabel->setVisible(true);
    m_pButton->setText(tr("TEXT_BULKDLD_GO_BACK"));
    m_pButton->setPositionX(windowSize().width / 2);
    m_pButton->setTag(state);
}

void BulkDownloader::_showSuccess() {
    _end("TEXT_BULKDLD_TITLE", "controls/cloud-success-large.png", "TEXT_BULKDLD_COMPLETED", kDone);
}

void BulkDownloader::_showCancelled() {
    _end("TEXT_BULKDLD_TITLE", "controls/cloud-error-large.png", "TEXT_BULKDLD_CANCELLED", kStopped);
}

void BulkDownloader::_showError(std::string_view text) {
    _end({}, "controls/cloud-error-large.png", text, kStopped);
}

// Besides the project requests this drops what is pending in the shared HTTP queue, and it unhooks
// the receivers before the screen changes.
void BulkDownloader::_goBack() {
    data::Prefs::clearAppIdOverride();
    data::ProjectRequests::clearPendingRequests();
    data::ProjectRequests::cancelAllPendingRequests(false);
    data::HttpRequest::sharedHttpRequest()->cancelPendingRequests(false);
    _clearTargets();
    UIController::sharedInstance()->goBack();
}

// Layout

void BulkDownloader::_layout() {
    const Size window = windowSize();
    const float bottom = _getSafeBottomMargin(dp(64));
    float top = dp(kTopMargin);
    float gap = dp(kGap);
    const float column = heightOf(m_pTitle) + heightOf(m_pStatusPicture) + heightOf(m_pStatusLabel) + heightOf(m_pBar) +
                         heightOf(m_pCountLabel) + heightOf(m_pButton);
    const float needed = top + 3 * gap + 2 * dp(kSmallGap) + column + bottom;
    const float excess = needed - window.height;
    const bool compressed = excess > 0;
    if (compressed) {
        const float spare = 3 * dp(kGap) + 2 * dp(kTopMargin);
        // Spare is 3 * 68 + 2 * 56 = 316 design units. An excess of 79 gives the factor 0.75, so a
        // top of 42 and a gap of 51. An excess of 316 or more gives 0 instead of a negative
        // spacing.
        const float factor = spare > excess ? (spare - excess) / spare : 0;
        top *= factor;
        gap *= factor;
    }

    const float x = window.width / 2;
    float y = window.height - top;
    place(m_pTitle.get(), Anchor::Top, {x, y});
    y -= heightOf(m_pTitle) + gap;
    m_pStatusPicture->setPosition({x, y - heightOf(m_pStatusPicture) / 2});
    y -= heightOf(m_pStatusPicture) + gap;
    place(m_pStatusLabel.get(), Anchor::Top, {x, y});
    // Shares the place of the status label, as _end hides the one when it shows the other.
    place(m_pResultLabel.get(), Anchor::Top, {x, y});
    y -= heightOf(m_pStatusLabel) + dp(kSmallGap);
    const float barLeft = (window.width - widthOf(m_pBar)) / 2;
    place(m_pBar.get(), Anchor::TopLeft, {barLeft, y});
    y -= heightOf(m_pBar) + dp(kSmallGap);
    place(m_pCountLabel.get(), Anchor::TopLeft, {barLeft + dp(4), y});
    place(m_pStorageLabel.get(), Anchor::TopRight, {barLeft + widthOf(m_pBar) - dp(4), y});
    // Measured from the bottom edge and not from y, so the button keeps its place however the
    // column above is spaced.
    place(m_pButton.get(), Anchor::Center, {x, bottom + heightOf(m_pButton) / 2});

    if (!m_pPanel) return;
    const float toolbar = getToolbar() ? heightOf(getToolbar()) : 0;
    float panelBottom = dp(20);
    // panelBottom is added here and subtracted again in the height below, so without compression
    // the height is the window less the toolbar and 92 design units.
    float panelTop = window.height - toolbar - dp(40) - dp(52) + panelBottom;
    if (compressed) {
        // In a short window the panel is fitted between the button and the title, each with one
        // shrunken gap to it.
        panelBottom = bottom + heightOf(m_pButton) + gap;
        panelTop = window.height - (gap + top + heightOf(m_pTitle));
    }
    // The lower limit of 0 keeps the panel from getting a negative height when title and button
    // leave no room.
    m_pPanel->setContentSize({dp(kPanelWidth), std::max(panelTop - panelBottom, 0.f)});
    place(m_pPanel.get(), Anchor::Bottom, {x, panelBottom});
}

}
