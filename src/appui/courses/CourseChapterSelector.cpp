/*
 * Runs a course's chapter screen: init builds the background and either the chapter carousel or a
 * waiting label, onEnter restores the page and offers the end-of-chapter dialog, and
 * onEnterTransitionDidFinish sends the requests. A progress reply then builds the carousel, or
 * rebuilds it if the chapters changed, and clears the label. Accepting the chapter dialog animates
 * the finished card, and the carousel's callback after that leads to the end-of-course dialog.
 * m_pCarousel may therefore be null for a while, and code that touches it has to allow for that.
 * The page last viewed lives in the course, saved in onExit and read back in onEnter.
 */
#include "appui/courses/CourseChapterSelector.h"

#include <map>

#include "appui/mcinstall/MCGrantPermissionsDialog.h"
#include "appui/shell/UIController.h"
#include "data/AppFeatureFlags.h"
#include "data/account/UserItem.h"
#include "data/analytics/AppEvent.h"
#include "data/courses/CourseProgressManager.h"
#include "data/courses/CourseSummary.h"
#include "data/mcaddons/MinecraftFileManager.h"
#include "data/net/ClientVersionInfo.h"
#include "data/net/HttpRequest.h"
#include "data/net/Query.h"
#include "data/net/ServiceCall.h"
#include "data/storage/Db.h"
#include "data/storage/Prefs.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "platform/CppUtil.h"
#include "util/Time.h"
#include "util/files/Files.h"
#include "util/text/Text.h"
#include "widgets/buttons/SystemButton.h"
#include "widgets/coursedialogs/EndOfChapterDialog.h"
#include "widgets/coursedialogs/EndOfCourseDialog.h"
#include "widgets/layout/Layout.h"
#include "widgets/screen/BackStackState.h"
#include "widgets/screen/PermissionsUIConfig.h"

using namespace engine;

namespace appui {

namespace {

// One second more than a day, compared with the time of the course's last scroll-in.
constexpr int64_t kScrollInEvery = 86401;  // seconds
constexpr std::string_view kFallbackBackground = "common/my-projects-bg.png";
constexpr std::string_view kDebugMenuKey = "settings.course_debug_menu";
// A lower bound that counts itself: a finished chapter of 6 modules qualifies, one of 5 does not.
constexpr size_t kModulesWorthAReview = 6;
constexpr int kPermissionsDialogDepth = 200;

UIController& router() {
    return *UIController::sharedInstance();
}

}

// The service course holds this screen as its listener, so the link is cut here; a reply arriving
// later must not reach a destroyed object.
CourseChapterSelector::~CourseChapterSelector() {
    if (m_pServiceCourse) m_pServiceCourse->setListener(nullptr);
}

// Returns false without a course, since nearly every method here dereferences m_pCourse.
// `finished` may be null and means that no chapter was just completed; `state` may be null too,
// which leaves the login context as it was.
bool CourseChapterSelector::init(data::Course* course, data::CourseChapter* finished, bool restored,
                                 BackStackState* state) {
    if (!course) return false;
    if (state) m_sLoginContext = state->getString("_loginctx");
    // Set ahead of the base init, because getTitle and _addMenuItems read the course without a
    // check.
    m_pCourse = course;
    if (!VexlorLayer::init()) return false;
    m_pFinishedChapter = finished;
    m_bRestored = restored;
    setKeypadEnabled(true);
    setTouchEnabled(true);
    _addMenuItems();

    const std::string background = course->getCourseBackgroundPath();
    // The course's own picture is used if its path is set and the file exists. A file that fails
    // to load gives a null sprite, and the next step falls back to the bundled one, so `picture`
    // is filled from there too.
    const bool hasBackground = !background.empty() && runtime::Utils::fileExists(background);
    Sprite* picture = hasBackground ? Sprite::create(background) : nullptr;
    if (!picture) picture = makeSprite(kFallbackBackground);
    const Size window = windowSize();
    const Size pictureSize = picture->getContentSize();
    // Each axis is stretched on its own, so the picture fills the window without keeping its
    // proportions: 600x800 in a 1200x800 window is scaled by 2 and 1. The check keeps an empty
    // picture from causing a division by zero.
    if (pictureSize.width > 0 && pictureSize.height > 0) {
        picture->setScaleX(window.width / pictureSize.width);
        picture->setScaleY(window.height / pictureSize.height);
    }
    addAt(this, picture, Anchor::Center, window.at(Anchor::Center), depth::kBackground);

    const bool signedIn = data::UserItem::staticIsSignedIn();
    // Kept in a member because the course's own flag is cleared at the end of init, while
    // onEnterTransitionDidFinish still needs the answer to decide whether to ask for progress.
    m_bUserChanged = course->userChanged();
    const bool verifying = m_sLoginContext == "resendparentemail" || m_sLoginContext == "resendemail";
    std::string waiting;
    if (verifying) {
        waiting = "TEXT_MVO_LOGINREG_CHECKING_ACCOUNT_VERIFIED";
    } else if (signedIn && m_bUserChanged && isConnected()) {
        // Being connected is part of the condition: offline, a signed-in learner whose account
        // changed gets the carousel at once from the progress already held, instead of a label
        // that waits for the server.
        waiting = "TEXT_COURSE_UPDATING_COURSE_PROGRESS";
    }
    if (waiting.empty()) {
        // No listener or page is set here; onEnter does both once the layer is shown.
        _buildCarousel(true);
    } else {
        // m_bWaiting makes onEnterTransitionDidFinish send the request even on a restored screen.
        // The tag is how the label is found again when the carousel takes its place.
        m_bWaiting = true;
        Label* label = makeLabel(tr(waiting), dp(24));
        label->setOpacity(127);
        label->setTag(kWaitingLabelTag);
        addAt(this, label, Anchor::Center, window.at(Anchor::Center), depth::kContent);
    }

    _addTeacherLinks();

    // Cleared for signed-in users, and after the waiting text was chosen from it. For a guest the
    // flag stays set, so it still counts at a later visit after signing in.
    if (signedIn && m_bUserChanged) course->setUserChanged(false);
    if (!course->isStarted()) data::CourseProgressManager::create(course, nullptr, nullptr)->courseStarted();
    return true;
}

// The debug entries appear when the preference is on; it defaults to off. onMenuItemSelected
// handles their ids.
void CourseChapterSelector::_addMenuItems() {
    addMenuItem(MenuId::Login);
    addMenuItem(MenuId::Home);
    addMenuItem(MenuId::Logout);
    if (m_pCourse->isRuneshoreCourse()) addMCPermissionsMenuItems();
    addSoundMenuItems();
    if (data::Prefs::prefs()->getBoolValue(kDebugMenuKey, false)) {
        addMenuItem(kDebugRemovePuzzle, "ide/label-blank.png", "Remove Puzzle");
        addMenuItem(kDebugResetProgress, "ide/label-blank.png", "Reset Progress");
        addMenuItem(kDebugFetchProgress, "ide/label-blank.png", "Fetch Progress");
        addMenuItem(kDebugFinishChapter, "ide/label-blank.png", "Finish Chapter");
    }
}

// The menu is created and added even when the user is no teacher, and then simply stays empty.
void CourseChapterSelector::_addTeacherLinks() {
    m_pTeacherLinks = makeMenu({}, kTeacherLinksPriority);
    m_pTeacherLinks->setPosition({0, 0});
    addChild(m_pTeacherLinks.get(), kTeacherLinksDepth);
    if (!data::UserItem::staticIsTeacher() || !data::AppFeatureFlags::appShouldEnableSchoolOnlyCapability()) return;

    // Right to left from the bottom right corner: the dashboard only for courses that have one, then the answer keys.
    float right = windowSize().width - _getSafeMargin(dp(16));
    const float bottom = _getSafeBottomMargin(dp(16));
    // Places one link against `right` and then moves `right` leftwards past it. With dp(1) equal
    // to 1 and `right` at 784, a link 100 wide is centred at 734 and the next one ends at 652, a
    // gap of 32. Both captures are by reference, so the lambda must not outlive this function.
    const auto addLink = [&](std::string_view text, void (CourseChapterSelector::*handler)(MenuItem*)) {
        auto* link = SystemButton::create(SystemButtonType::InvisibleTight, tr(text), fonts::kBold, dp(20));
        link->setCallback(weakCall(this, handler));
        link->setScaleDips(16);
        const Size size = link->getContentSize();
        link->setPosition({right - size.width / 2, bottom + size.height / 2});
        m_pTeacherLinks->addChild(link);
        right -= dp(32) + size.width;
    };
    // Order matters: the dashboard link, if there is one, takes the corner and pushes the answer
    // keys to its left; without it the answer keys take the corner.
    if (data::Course::getCourseSummary(m_pCourse->getGuid()).teacherDashboard) {
        addLink("TEXT_SCHOOL_TEACHER_DASHBOARD_LINK", &CourseChapterSelector::_onTeacherDashboardSelected);
    }
    addLink("TEXT_SCHOOL_ANSWER_KEY_LINK", &CourseChapterSelector::_onAnswerKeySelected);
}

// The one-time token travels only in the page's address, which is never logged.

void CourseChapterSelector::_onTeacherDashboardSelected(MenuItem* /*sender*/) {
    _requestOneTimeToken(&CourseChapterSelector::receivedTokenForTeacherDashboard);
}

void CourseChapterSelector::_onAnswerKeySelected(MenuItem* /*sender*/) {
    _requestOneTimeToken(&CourseChapterSelector::receivedTokenForAnswerKeys);
}

// Both teacher links share this request and differ in the handler passed in, which picks the page
// to open once the token has arrived.
void CourseChapterSelector::_requestOneTimeToken(void (CourseChapterSelector::*handler)(const data::JsonReply&)) {
    std::string body = "c=otu&" + data::Query().addId("id", data::CppUtil::getGUID()).str() +
                       data::ClientVersionInfo::getVersionInfoForURL();
    data::ServiceCall::post("/app/login", data::Query())
        .body(std::move(body))
        .timeouts({10, 60})
        .send(weakCall(this, handler));
}

void CourseChapterSelector::receivedTokenForTeacherDashboard(const data::JsonReply& reply) {
    _openWithToken(reply, util::BrowserContentType::TeacherDashboardForCourse);
}

void CourseChapterSelector::receivedTokenForAnswerKeys(const data::JsonReply& reply) {
    _openWithToken(reply, util::BrowserContentType::CourseAnswerKeys);
}

void CourseChapterSelector::_openWithToken(const data::JsonReply& reply, util::BrowserContentType type) const {
    // A token that is not a text counts as none, and without one no page opens.
    const rapidjson::Value& json = reply.json();
    // RapidJSON allows FindMember on objects alone, so the type is checked first; likewise
    // GetString below is reached for strings alone.
    if (!reply || !json.IsObject()) return;
    const auto token = json.FindMember("otu_token");
    if (token == json.MemberEnd() || !token->value.IsString()) return;
    util::BrowserUrlUtils::openContentUrl(type, m_pCourse->getGuid(), token->value.GetString());
}

// A snapshot to compare before and after a reply. A completed chapter gives -1, which no count of
// modules can equal, so completion shows up as a change even if the count stays the same. One
// done, one with 3 modules and one untouched give {-1, 3, 0}.
std::vector<int> CourseChapterSelector::_chapterProgress() {
    // What a chapter's card shows of it: whether it is done, and how many of its modules are.
    std::vector<int> progress;
    for (const auto& chapter : m_pCourse->getChapters()) {
        progress.push_back(chapter->isCompleted() ? -1 : chapter->getCompletedModules());
    }
    return progress;
}

// Pass false when the caller refreshes the privileges itself afterwards, as the progress reply
// does, so that the work is not done twice. On failure m_pCarousel is left null. The new carousel
// has no listener yet; the caller or onEnter sets it.
void CourseChapterSelector::_buildCarousel(bool withPrivileges) {
    m_pCarousel = CourseChapterScrollView::create(m_pCourse);
    if (!m_pCarousel) return;
    m_pCarousel->setPosition({0, 0});
    addChild(m_pCarousel.get(), depth::kContent);
    if (withPrivileges) {
        _updateChapterPrivileges();
        _updateChapterCardPrivilegeIcons();
    }
}

// The course fills the map, and the carousel hands it on to its cards. Call this before
// _updateChapterCardPrivilegeIcons, as the callers here do, so that the icons reflect the new
// values.
void CourseChapterSelector::_updateChapterPrivileges() {
    if (!m_pCarousel) return;
    std::map<std::string, std::string> privileges;
    m_pCourse->loadChapterPrivileges(privileges);
    m_pCarousel->updateChapterCardPrivileges(privileges);
}

void CourseChapterSelector::_updateChapterCardPrivilegeIcons() {
    if (m_pCarousel) m_pCarousel->updateChapterCardPrivilegeIcons();
}

std::string CourseChapterSelector::getTitle() const {
    return m_pCourse->shouldShowTitle() ? m_pCourse->getName() : std::string();
}

// `n` counts from zero: with 5 chapters, 0 to 4 give a chapter, while -1 and 5 give null. The sign
// is tested before the cast, which would turn a negative number into a huge one.
data::CourseChapter* CourseChapterSelector::getChapterByPos(int n) const {
    const data::Course::Chapters& chapters = m_pCourse->getChapters();
    return n >= 0 && static_cast<size_t>(n) < chapters.size() ? chapters[n].get() : nullptr;
}

// Answering true also records the time, so a second call right after answers false. Call it when
// the animation will really run. If the last scroll-in was at 1000, a visit at 87400 gets false
// (86400 have passed) and one at 87401 gets true.
bool CourseChapterSelector::_shouldAnimateScrollViewIn() {
    const int64_t now = runtime::Utils::nowInSeconds();
    if (now - m_pCourse->getScrolledInAt() < kScrollInEvery) return false;
    m_pCourse->setScrolledInAt(now);
    return true;
}

// Entering and leaving

void CourseChapterSelector::onEnter() {
    VexlorLayer::onEnter();
    restorePersistentInstanceState();
    if (m_pCarousel) m_pCarousel->setListener(this);
    if (m_pFinishedChapter) _showChapterEndDialog();
}

// Without a carousel nothing is written, so leaving while the waiting label shows keeps the page
// remembered from the previous visit.
void CourseChapterSelector::savePersistentInstanceState() {
    if (m_pCarousel) m_pCourse->setLastSelectedChapter(m_pCarousel->getPageOrClickedIndex());
}

void CourseChapterSelector::restorePersistentInstanceState() {
    if (m_pCarousel) m_pCarousel->setPage(m_pCourse->getLastSelectedChapter());
}

// The dialog is added to the parent, beside this layer, so the screen must already have a parent;
// the dismiss handler looks there for it by tag. Any earlier dialog with that tag is removed once
// the new one exists, which keeps them from stacking up.
void CourseChapterSelector::_showChapterEndDialog() {
    Node* parent = getParent();
    if (!parent || !m_pFinishedChapter) return;
    auto* dialog =
        EndOfChapterDialog::create(data::CourseProgressManager::create(m_pCourse, m_pFinishedChapter, nullptr));
    if (!dialog) return;
    parent->removeChildByTag(kChapterEndDialogTag);
    dialog->setAcceptTarget(weakCall(this, [this] { _handleChapterEndDialogYes(); }));
    dialog->setDismissClick(weakCall(this, [this](MenuItem*) { _handleChapterEndDialogDismiss(); }));
    parent->addChild(dialog, kEndDialogDepth, kChapterEndDialogTag);
    dialog->showTopDown();
}

void CourseChapterSelector::_handleChapterEndDialogDismiss() {
    if (getParent()) getParent()->removeChildByTag(kChapterEndDialogTag);
}

void CourseChapterSelector::_handleCourseEndDialogDismiss() {
    if (getParent()) getParent()->removeChildByTag(kCourseEndDialogTag);
}

void CourseChapterSelector::_handleCourseEndDialogYes() {
    router().goBack();
}

void CourseChapterSelector::onEnterTransitionDidFinish() {
    VexlorLayer::onEnterTransitionDidFinish();
    // The carousel is tested first: with none, the scroll-in time is not recorded and the
    // animation is left for the progress reply to play.
    if (m_pCarousel && _shouldAnimateScrollViewIn()) m_pCarousel->animateInOnEnterTransitionDidFinish();

    // Requests go through a separate Course object with the same id, whose listener is this
    // screen. m_pCourse stays the one that the carousel and dialogs read.
    m_pServiceCourse = data::Course::create(m_pCourse->getGuid());
    m_pServiceCourse->setListener(this);
    // While the waiting label shows, only a reply takes it away: so it always asks.
    if (!m_bRestored || m_bUserChanged || m_bWaiting) {
        m_pServiceCourse->fetchCourseProgress();
        m_pServiceCourse->fetchVersion();
    }
    if (m_pCourse->isRuneshoreCourse()) _askForMinecraftAccess();
}

void CourseChapterSelector::_askForMinecraftAccess() {
    // The Minecraft course installs worlds into Minecraft's folder: the child is asked for it up front, a few times.
    if (!data::AppFeatureFlags::appUsesFilesForMCAddons() || MinecraftFileManager().hasPermissions() ||
        !data::Prefs::prefs()->okToAskForMCPermissions()) {
        return;
    }
    Scene* scene = Director::sharedInstance()->getRunningScene();
    auto* dialog =
        scene ? MCGrantPermissionsDialog::create(MCGrantPermissionFlow::MayContinue, MCGrantPermissionData::Addons)
              : nullptr;
    if (dialog) scene->addChild(dialog, kPermissionsDialogDepth);
}

// The page is saved while the carousel can still report it. Its listener is then dropped, so it no
// longer calls a screen that has left; onEnter sets it again on return. Pending requests are
// cancelled last.
void CourseChapterSelector::onExit() {
    VexlorLayer::onExit();
    savePersistentInstanceState();
    if (m_pCarousel) m_pCarousel->setListener(nullptr);
    data::HttpRequest::sharedHttpRequest()->cancelPendingRequests(true);
}

// Replies

bool CourseChapterSelector::_isForCurrentCourse(std::string_view courseId) {
    data::Course* current = router().getCurrentCourse();
    return current && current->getGuid() == courseId;
}

void CourseChapterSelector::onCourseVersionReceived(bool ok, data::CourseHttpContext* context) {
    if (!m_pServiceCourse || !context || !_isForCurrentCourse(context->courseId)) return;
    // Records the server's number just when it is ahead of the course's: with 7 here, a reply of 9
    // is stored and a reply of 7 changes nothing.
    if (ok && context->usn > router().getCurrentCourse()->getCourseUsn()) {
        data::Course::setServerUsn(context->courseId, context->usn);
    }
}

// A failed reply or one without a progress object leaves the stored progress alone but still goes
// through the rest: the carousel appears and the label goes, so the screen does not stay waiting.
void CourseChapterSelector::onCourseProgressReceived(bool ok, data::CourseProgressHttpContext* context,
                                                     const util::JsonValue& reply) {
    if (!context || !_isForCurrentCourse(context->courseId)) return;
    // Taken before the update below, or there would be nothing to compare the new state with.
    const std::vector<int> shown = _chapterProgress();
    if (ok && reply.IsObject()) {
        const auto progress = reply.FindMember("courseprogress");
        if (progress != reply.MemberEnd() && progress->value.IsObject()) {
            data::Db* db = data::Db::open(data::Db::kUserData);
            router().getCurrentCourse()->updateProgressFromJson(progress->value, *db);
            db->close();
        }
    }
    // This is the waiting case. onEnter has already run without a carousel, so its share of the
    // work, the listener and the page, is done here, followed by the scroll-in that the transition
    // skipped.
    if (!m_pCarousel) {
        _buildCarousel(false);
        if (m_pCarousel) {
            m_pCarousel->setListener(this);
            m_pCarousel->setPage(m_pCourse->getLastSelectedChapter());
            if (_shouldAnimateScrollViewIn()) m_pCarousel->animateInOnEnterTransitionDidFinish();
        }
    } else if (_chapterProgress() != shown) {
        // The carousel that was shown before the reply, as for a learner who is not signed in, shows what it brought.
        const int page = m_pCarousel->getPageOrClickedIndex();
        m_pCarousel->setListener(nullptr);
        m_pCarousel->removeFromParent();
        _buildCarousel(false);
        if (m_pCarousel) {
            m_pCarousel->setListener(this);
            m_pCarousel->setPage(page);
        }
    }
    removeChildByTag(kWaitingLabelTag);
    m_bWaiting = false;
    // Done in every case, since both builds above passed false and a carousel that was kept may
    // need new privileges too.
    _updateChapterPrivileges();
    _updateChapterCardPrivilegeIcons();
    if (ok) _tellOfGuestProgress();
}

void CourseChapterSelector::_tellOfGuestProgress() {
    // Signing in starts every course afresh, and the stars won before do not come along: a signed-in child who has
    // none here is told so, once, rather than finding them gone without a word.
    if (!data::UserItem::staticIsSignedIn() || !m_pCourse->hadGuestProgress()) return;
    // Forgotten before the stars are checked, so the note is used up even when the learner has
    // stars here and no message appears. The signed-in check comes earlier still, so a guest's
    // note is kept until they sign in.
    m_pCourse->forgetGuestProgress();
    const auto& chapters = m_pCourse->getChapters();
    if (std::ranges::any_of(chapters, [](const auto& chapter) { return chapter->hasCompletedModule(); })) return;
    _okPrompt(tr("TEXT_COURSE_GUEST_STARS_STAY_BEHIND"));
}

// Chapters

void CourseChapterSelector::onChapterSelected(int index) {
    data::CourseChapter* chapter = getChapterByPos(index);
    if (data::AppFeatureFlags::appSupportsRegistrationWall()) {
        const vxlrapp::appui::PermissionsUIConfig texts{.errorMessage = tr("TEXT_MVO_LOGINREG_DEFAULT_ERROR"),
                                                        .reasonMessage = tr("TEXT_MVO_LOGINREG_REASON_CHAPTER_MSG"),
                                                        .subjectName = m_pCourse->getName()};
        // With the registration wall on, a true result means the permission handling has taken
        // over the tap, and the chapter is not opened from here.
        if (_handleObjectWithPermissions(chapter, texts, "lockedchapter")) return;
    }
    router().goCourseChapter(m_pCourse, chapter);
}

// Starts the completion sequence; the carousel later reports back through
// onNextChapterAnimationComplete, which decides about the course's end. m_pFinishedChapter stays
// set, because that step reads it too.
void CourseChapterSelector::_handleChapterEndDialogYes(Object* /*sender*/) {
    if (!m_pFinishedChapter) return;
    // The progress reply may still be on its way: the carousel comes first, so that there is a card to animate.
    if (!m_pCarousel) {
        _buildCarousel(true);
        if (!m_pCarousel) return;
        m_pCarousel->setPage(m_pCourse->getLastSelectedChapter());
        removeChildByTag(kWaitingLabelTag);
        m_bWaiting = false;
    }
    // Needed for a carousel just built above, which has no listener; without one the end of the
    // animation would not be reported here. For an existing carousel it repeats what is set.
    m_pCarousel->setListener(this);
    m_pCarousel->animateChapterCompleted(m_pFinishedChapter);
}

void CourseChapterSelector::onNextChapterAnimationComplete() {
    // The two tests differ: one asks whether the course itself counts as completed, the other
    // whether its chapters are. The dialog belongs to the moment when the chapters are done and
    // the course is not yet marked.
    if (!m_pCourse->isCompleted() && m_pCourse->allChaptersCompleted()) showCourseEndDialog();
    // A long chapter just finished is a good moment to ask for a review.
    if (m_pFinishedChapter && m_pFinishedChapter->getCourseModules().size() >= kModulesWorthAReview &&
        !runtime::Utils::debugMode(data::CppUtil::getProductDisplayVersion()) &&
        data::AppFeatureFlags::appSupportsReviews()) {
        data::CppUtil::requestReview();
    }
}

// Completion is reported first, whether or not a dialog can be shown: with no parent, the course
// is still marked and the method ends quietly.
void CourseChapterSelector::showCourseEndDialog() {
    data::CourseProgressManager::create(m_pCourse, nullptr, nullptr)->courseCompleted();
    Node* parent = getParent();
    auto* dialog =
        parent ? EndOfCourseDialog::create(data::CourseProgressManager::create(m_pCourse, m_pFinishedChapter, nullptr))
               : nullptr;
    if (!dialog) return;
    parent->removeChildByTag(kCourseEndDialogTag);
    dialog->setAcceptTarget(weakCall(this, [this] { _handleCourseEndDialogYes(); }));
    dialog->setDismissClick(weakCall(this, [this](MenuItem*) { _handleCourseEndDialogDismiss(); }));
    parent->addChild(dialog, kEndDialogDepth, kCourseEndDialogTag);
    dialog->showTopDown();
}

// Returns true for the debug ids handled here and false for any other id.
bool CourseChapterSelector::onMenuItemSelected(int id) {
    switch (id) {
        case kDebugResetProgress: {
            data::Db* db = data::Db::open(data::Db::kUserData);
            m_pCourse->resetProgress(*db);
            db->close();
            m_pCourse->setLastSelectedChapter(1);
            return true;
        }
        case kDebugFetchProgress: m_pCourse->fetchCourseProgress(); return true;
        // Finishes the next open chapter and shows its dialog as if it had just been played. With
        // none left, it resets the stored progress and reopens the course through the router, from
        // a summary that carries just the id.
        case kDebugFinishChapter: {
            m_pFinishedChapter = m_pCourse->debugFinishNextChapter();
            if (m_pFinishedChapter) {
                _showChapterEndDialog();
                return true;
            }
            // Every chapter was finished: start the course afresh.
            data::Db* db = data::Db::open(data::Db::kUserData);
            m_pCourse->resetProgress(*db);
            db->close();
            data::CourseSummary entry;
            entry.guid = m_pCourse->getGuid();
            router().goCourse(entry);
            return true;
        }
        // Clears progress, cached courses and the course and event tables before the router lets
        // go of its course and shows the seed screen.
        case kDebugRemovePuzzle:
            data::Course::resetAllProgress();
            data::Course::deleteCachedCourses();
            data::Course::dbDropTableAndSubtables();
            if (data::Db* db = data::Db::open(data::Db::kUserData)) {
                data::AppEvent::dbDropTable(*db);
                db->close();
            }
            router().clearCourse();
            data::Prefs::prefs()->setValue("app.version", "13");
            router().showSeed();
            return true;
        default: return false;
    }
}

}
