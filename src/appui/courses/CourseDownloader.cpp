/*
 * Takes one course from the offer to download or update it, through a transfer shown as a
 * percentage and a bar, to its result. The tag of the single button is the state: a tap is read
 * against it, and the course's answer is taken or dropped by it. init() builds the widgets and
 * lays them out once, those of the transfer hidden, so later steps just show, hide or replace
 * them. After approval a repeating action polls the course for its progress until _finish() stops
 * it. The target for the course's answer is static, so it is set on entering and cleared on
 * leaving.
 */
#include "appui/courses/CourseDownloader.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "appui/shell/UIController.h"
#include "data/AppFeatureFlags.h"
#include "data/net/HttpRequest.h"
#include "engine/actions/Actions.h"
#include "engine/core/FileUtils.h"
#include "platform/CppUtil.h"
#include "util/RenderConstants.h"
#include "widgets/buttons/SystemButton.h"
#include "widgets/indicators/ProgressBarWithGlow.h"

using namespace engine;

namespace appui {

namespace {

constexpr float kPollSeconds = 0.5f;
constexpr std::string_view kWaitingCloud = "controls/cloud-blue-large.png";
constexpr std::string_view kDownloadIcon = "controls/icon-download.png";
constexpr std::string_view kSuccessCloud = "controls/cloud-success-large.png";
constexpr std::string_view kErrorCloud = "controls/cloud-error-large.png";

// The column, from the top, in points.
constexpr float kTopMargin = 60;
// Parts the title from the cloud and the cloud from the text; layout() reserves a third one
// between the bar and the button.
constexpr float kGap = 68;
constexpr float kBarGap = 16;
constexpr float kBarHeight = 12;
// Runs from the top margin down to the centre of the course picture, not to its upper edge.
constexpr float kPictureOffset = 284;

UIController& router() {
    return *UIController::sharedInstance();
}

/// A course's pictures are drawn for a multiplier of 2 and shown at half the multiplier: 1:1 on tablets, and as much
/// larger on phones as the rest. Where the app carries the phone's own drawing of a picture, in the folders that phones
/// look in first, that drawing is as large already.
float pictureScale(std::string_view file) {
    // With a multiplier of 3 the result is 1.5, with 2 it is 1. On phones the file is looked up
    // first, because a path through /xxhd/ means the larger drawing was found, and scaling that as
    // well would enlarge it twice.
    const int multiplier = editor::RenderConstants::getMultiplier();
    if (multiplier == editor::RenderConstants::kPhoneMultiplier) {
        const std::optional<std::string> path = engine::FileUtils::sharedInstance()->find(file);
        if (path && path->find("/xxhd/") != std::string::npos) return 1.f;
    }
    return 0.5f * static_cast<float>(multiplier);
}

}

CourseDownloader::~CourseDownloader() = default;

bool CourseDownloader::init(const data::CourseSummary& summary, bool update, std::string_view chapterGuid) {
    if (!VexlorLayer::init()) return false;
    m_summary = summary;
    m_bUpdate = update;
    m_sChapterGuid = chapterGuid;
    setKeypadEnabled(true);
    setTouchEnabled(true);
    _configureBackground(ScreenBackground{.fallbackImage = "common/course-download-bg.png"});
    m_pCourse = data::Course::create(summary.guid);

    const float column = windowSize().width - _getSafeMargin(dp(176));
    const LabelOptions wide{.width = column};

    // The promo picture, or else the download picture, or none.
    std::string_view file = summary.promoImage;
    Sprite* picture = file.empty() ? nullptr : Sprite::create(file);
    // The assignment inside the call keeps `file` in step with the picture that was really loaded,
    // since pictureScale() below looks that same name up again.
    if (!picture && !summary.downloadImage.empty()) picture = Sprite::create(file = summary.downloadImage);
    if (picture) {
        picture->setScale(pictureScale(file));
        m_pCoursePicture = addAt(this, picture, Anchor::Center, {}, depth::kContent);
    }

    m_pTitle = addAt(this, makeLabel(VexlorI18N::get(summary.title), dp(54), wide), Anchor::Center, {});
    // A promo picture that already carries the title makes the label redundant until the transfer
    // hides that picture. Even hidden, the label counts in layout(), so showing it later moves
    // nothing.
    m_pTitle->setVisible(!summary.titleInPromo);

    Sprite* cloud = makeSprite(kWaitingCloud);
    addPinned(cloud, makeSprite(kDownloadIcon));
    m_pStatusPicture = addAt(this, cloud, Anchor::Center, {});
    m_pStatusPicture->setVisible(false);

    // The placeholder gives the label a height: layout() runs once, at the end of init(), and
    // needs that height to reserve room for the real text.
    m_pStatusLabel =
        addAt(this, makeLabel(tr("TEXT_PLACEHOLDER"), dp(32), {.width = column, .align = TextAlignment::Left}),
              Anchor::Center, {});
    m_pStatusLabel->setVisible(false);
    m_pResultLabel = addAt(this, makeLabel(tr("TEXT_PLACEHOLDER"), dp(32), wide), Anchor::Center, {});
    m_pResultLabel->setVisible(false);

    m_pBar = ProgressBarWithGlow::create(100, true);
    m_pBar->setContentSize({column, dp(kBarHeight)});
    m_pBar->setVisible(false);
    addAt(this, m_pBar.get(), Anchor::BottomLeft, {});

    m_pButton = SystemButton::create(SystemButtonType::Primary, _text("TEXT_DOWNLOAD", "TEXT_COURSE_UPDATE"),
                                     fonts::kBold, dp(28));
    m_pButton->setTarget(this, &CourseDownloader::onAction);
    m_pButton->setTag(kReady);
    // With the menu at the origin, the button's own position is a position on the screen, as
    // layout() and _setState() take it to be.
    addMenu(this, {m_pButton.get()}, priority::kDialog, depth::kControls)->setPosition({0, 0});

    layout();
    return true;
}

std::string CourseDownloader::_text(std::string_view download, std::string_view update) const {
    return tr(m_bUpdate ? update : download);
}

AnalyticsArgs CourseDownloader::logArgs() const {
    const data::CourseSummary entry = data::Course::getCourseSummary(m_pCourse->getGuid());
    return {{"course_name", entry.title}, {"puzzle_count", std::to_string(entry.puzzleCount)}};
}

int CourseDownloader::getState() const {
    return m_pButton->getTag();
}

void CourseDownloader::_logClick(std::string_view name) const {
    logAnalyticsClick(name, {{"course_name", data::Course::getCourseSummary(m_pCourse->getGuid()).title}});
}

// Entering and leaving

void CourseDownloader::onEnter() {
    VexlorLayer::onEnter();
    data::Course::setCourseReceivedTarget(this, &CourseDownloader::_courseReceived);
}

void CourseDownloader::onExit() {
    VexlorLayer::onExit();
    // Requests still under way are cancelled as the screen goes, and the static target is then
    // cleared so that no late answer is delivered to a screen that has left.
    data::HttpRequest::sharedHttpRequest()->cancelPendingRequests(true);
    data::Course::setCourseReceivedTarget(nullptr, nullptr);
}

// The button

void CourseDownloader::onAction(MenuItem* item) {
    switch (item->getTag()) {
        case kReady:
            _logClick("course_download_clicked");
            // A refusal for want of a connection or of disk space leaves the button at kReady, so
            // the learner can put it right and tap again.
            if (!data::CppUtil::isConnected()) {
                _okPrompt(_text("TEXT_COURSE_DOWNLOAD_OFFLINE_ERROR", "TEXT_COURSE_UPDATE_OFFLINE_ERROR"));
            } else if (!data::CppUtil::hasSufficientDiskSpace()) {
                _okPrompt(tr("TEXT_COURSE_LOW_DISK_SPACE_ERROR"));
            } else {
                _onDownloadApproved();
            }
            break;
        case kTransferring:
            _logClick("course_download_cancelled");
            // Cancelling is a request, and its outcome comes through _courseReceived(). Until then
            // the button already reads as the way back, and a second tap leaves without waiting
            // for that answer.
            m_pCourse->cancelGetCourse();
            _setState(kCancelRequested, _text("TEXT_COURSE_DOWNLOAD_GO_BACK", "TEXT_COURSE_UPDATE_GO_BACK"));
            break;
        case kInstalled:
            _logClick("course_start_clicked");
            router().exitCourseDownloader(m_pCourse->getGuid(), false, m_bUpdate, m_sChapterGuid);
            break;
        case kCancelRequested:
        case kStopped: router().exitCourseDownloader({}, true, false, m_sChapterGuid); break;
        default: break;
    }
}

void CourseDownloader::_setState(State state, std::string_view text) {
    // Tag and text change together, since the tag decides what the next tap does and the text is
    // what promises it.
    m_pButton->setTag(state);
    m_pButton->setText(text);
    // The button stays centred as its text changes.
    m_pButton->setPositionX(windowSize().width / 2);
}

void CourseDownloader::_onDownloadApproved() {
    m_pCourse->getCourse();
    removeToolbarItems();
    // The course picture goes, and with it a title that may have been drawn into it, so the label
    // is shown whatever init() decided.
    m_pTitle->setVisible(true);
    if (m_pCoursePicture) m_pCoursePicture->setVisible(false);
    m_pStatusPicture->setVisible(true);
    m_pStatusLabel->setVisible(true);
    m_pBar->setVisible(true);
    _setState(kTransferring, _text("TEXT_COURSE_DOWNLOAD_CANCEL", "TEXT_COURSE_UPDATE_CANCEL"));
    // Filled in once by hand so that the placeholder is not seen before the action first runs. The
    // action's tag is what lets _finish() stop the polling.
    _updateDownloadStatus();
    runAction(
        act::tagged(kPollTag, act::forever(act::sequence(act::call(this, &CourseDownloader::_updateDownloadStatus),
                                                         act::delay(kPollSeconds)))));
}

int CourseDownloader::percentageOf(std::uint64_t total, std::uint64_t received) {
    // The fraction is cut off, not rounded, so 999 of 1000 bytes gives 99 and the bar is full only
    // when the count is. Received counts above the total are held at 100, and an unknown total
    // avoids the division by zero.
    if (total == 0) return 0;
    const float share = static_cast<float>(received) / static_cast<float>(total) * 100.f;
    return std::clamp(static_cast<int>(share), 0, 100);
}

void CourseDownloader::_updateDownloadStatus() {
    std::uint64_t total = 0;
    std::uint64_t received = 0;
    m_pCourse->getDownloadProgress(total, received);
    const int percentage = percentageOf(total, received);
    m_pBar->setCurrent(percentage);
    m_pStatusLabel->setString(
        tr(m_bUpdate ? "TEXT_COURSE_UPDATE_PROGRESS_FORMAT" : "TEXT_COURSE_DOWNLOAD_PROGRESS_FORMAT", percentage));
}

void CourseDownloader::_courseReceived(data::CourseHttpContext* context) {
    // An answer counts only while one is awaited. kCancelRequested is let through too: a transfer
    // that had already succeeded when the learner cancelled still ends as installed, with the
    // button offering to start the course.
    if (getState() != kTransferring && getState() != kCancelRequested) return;
    const std::string goBack = _text("TEXT_COURSE_DOWNLOAD_GO_BACK", "TEXT_COURSE_UPDATE_GO_BACK");
    // A result that is not this course's own would leave the screen waiting for ever: it counts as a failure.
    if (!context || context->courseId != m_pCourse->getGuid()) {
        _finish(kErrorCloud, "TEXT_COURSE_DOWNLOAD_SERVER_ERROR", kStopped, goBack);
        return;
    }
    if (context->getRequestStatus() == data::kRequestOk) {
        _finish(kSuccessCloud, "TEXT_COURSE_DOWNLOAD_COMPLETED", kInstalled,
                _text("TEXT_COURSE_DOWNLOAD_START_COURSE", "TEXT_COURSE_UPDATE_START_COURSE"));
        data::Course::create(m_pCourse->getGuid())->setUserChanged(true);
    } else if (context->shouldCancel()) {
        _finish(kErrorCloud, "TEXT_COURSE_DOWNLOAD_CANCELLED", kStopped, goBack);
    } else {
        // A failed write is reported as a full disk, which the learner can do something about; the
        // remaining failures share the server message.
        const bool full = context->getCurlStatus() == kCurlWriteError;
        _finish(kErrorCloud, full ? "TEXT_COURSE_LOW_DISK_SPACE_ERROR" : "TEXT_COURSE_DOWNLOAD_SERVER_ERROR", kStopped,
                goBack);
    }
}

void CourseDownloader::_finish(std::string_view picture, std::string_view result, State state,
                               std::string_view button) {
    // Polling stops first, as the bar and percentage it feeds are about to be hidden. The result
    // label then appears in the spot that layout() gave to both labels.
    stopActionByTag(kPollTag);
    replaceStatusImage(picture);
    m_pStatusLabel->setVisible(false);
    m_pBar->setVisible(false);
    m_pResultLabel->setString(tr(result));
    m_pResultLabel->setVisible(true);
    _setState(state, button);
}

void CourseDownloader::replaceStatusImage(std::string_view path) {
    if (!m_pStatusPicture) return;
    // Position and visibility are read before the old picture is removed and handed to the new
    // one. The position is that of the centre, so pictures of different sizes stay in line.
    const Point position = m_pStatusPicture->getPosition();
    const bool visible = m_pStatusPicture->isVisible();
    m_pStatusPicture->removeFromParent();
    m_pStatusPicture = addAt(this, makeSprite(path), Anchor::Center, position);
    m_pStatusPicture->setVisible(visible);
}

// Layout

void CourseDownloader::layout() {
    // Stacks the title, cloud, text and bar from the top and sets the button from the bottom.
    // Hidden widgets are measured as well, so the column has its final places before the transfer
    // begins.
    const Size window = windowSize();
    const float bottom = _getSafeBottomMargin(0);
    float top = dp(kTopMargin);
    float gap = dp(kGap);
    float pictureOffset = dp(kPictureOffset);
    const float column = heightOf(m_pTitle) + heightOf(m_pStatusPicture) + heightOf(m_pStatusLabel) + heightOf(m_pBar) +
                         heightOf(m_pButton);
    const float needed = 2 * top + 3 * gap + dp(kBarGap) + column;
    const float excess = needed - (window.height - bottom);
    // The excess is shared so that it is just used up: the two margins give a quarter each and the
    // three gaps a sixth each. An excess of 60 takes 15 from each margin and 10 from each gap, 30
    // + 30 = 60. Neither goes below zero, so in a very low window part of the excess remains.
    if (excess > 0) {
        top = std::max(top - excess / 4, 0.f);
        gap = std::max(gap - excess / 6, 0.f);
        pictureOffset -= excess / 4 + excess / 6;
    }

    const float x = window.width / 2;
    float y = window.height - top;
    place(m_pTitle.get(), Anchor::Top, {x, y});
    y -= heightOf(m_pTitle) + gap;
    place(m_pStatusPicture.get(), Anchor::Top, {x, y});
    y -= heightOf(m_pStatusPicture) + gap;
    place(m_pStatusLabel.get(), Anchor::Top, {x, y});
    place(m_pResultLabel.get(), Anchor::Top, {x, y});
    y -= heightOf(m_pStatusLabel) + dp(kBarGap);
    place(m_pBar.get(), Anchor::TopLeft, {(window.width - widthOf(m_pBar)) / 2, y});
    // Pictures sit by their centres, so that a new one takes the old one's place.
    m_pStatusPicture->setPosition(pointOf(m_pStatusPicture, Anchor::Center));
    m_pStatusPicture->setAnchorPoint(Anchor::Center);

    // The lower edge of the button stays one top margin above the safe bottom, however tall the
    // column over it is.
    place(m_pButton.get(), Anchor::Center, {x, bottom + top + heightOf(m_pButton) / 2});
    if (m_pCoursePicture) place(m_pCoursePicture.get(), Anchor::Center, {x, window.height - top - pictureOffset});

    const bool phone = data::CppUtil::isPhone();
    if (m_pCoursePicture && data::AppFeatureFlags::appShouldEnableSchoolOnlyCapability() && phone &&
        m_pTitle->isVisible() && !m_pCourse->hasDownloadImageWithTransparentPixelsAtTop()) {
        // Here the picture is fitted between title and button with a top margin clear on both
        // sides. If the title ends at 500, the button starts at 140 and the margin is 60, the room
        // is 240: a picture 480 high is scaled to 0.5 and centred at 320. Without room it keeps
        // its earlier scale and is just centred.
        const float above = pointOf(m_pTitle, Anchor::Bottom).y;
        const float below = pointOf(m_pButton, Anchor::Top).y;
        const float room = above - below - 2 * top;
        const float height = m_pCoursePicture->getContentSize().height;
        if (room > 0 && height > 0) m_pCoursePicture->setScale(room / height);
        m_pCoursePicture->setPosition({x, (above + below) / 2});
    }
}

}
