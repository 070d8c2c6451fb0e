/*
 * Shows the modules of one chapter as a scrolling grid of cards, beside a card with the chapter's
 * name and description, and opens the module that is tapped. The grid first marks the current
 * module, since the cards choose their look from that mark, and gives each card its module's index
 * as a tag. A tap travels from the card to the grid, then through the listener to the screen,
 * which looks the module up by that index and asks the router to open it. The screen builds the
 * grid before it settles the margins, because these depend on the height of the content. Entering
 * sets the background, and sound is checked once the transition is over.
 */
#include "appui/courses/CourseModuleSelector.h"

#include <algorithm>

#include "appui/shell/UIController.h"
#include "data/AppFeatureFlags.h"
#include "data/account/UserItem.h"
#include "data/i18n/VexlorI18N.h"
#include "data/net/HttpRequest.h"
#include "data/storage/Prefs.h"
#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Containers.h"
#include "platform/CppUtil.h"
#include "runtime/scheduler/Runtime.h"
#include "widgets/layout/Layout.h"
#include "widgets/screen/BackStackState.h"

using namespace engine;
using namespace engine::act;

namespace appui {

namespace {

// Press and release animations share this tag, so that one can stop the other and the two do not
// pull at the scale together.
constexpr int kPressTag = 1;
constexpr std::string_view kDebugMenuKey = "settings.course_debug_menu";
constexpr std::string_view kAdvancedFrame = "course/module-advanced-nostars.png";
constexpr std::string_view kFallbackBackground = "common/my-projects-bg.png";

UIController& router() {
    return *UIController::sharedInstance();
}

}

// A module's card

std::pair<std::string, std::string> CourseModuleCard::lookFor(unsigned type, bool open, bool schoolOnly) {
    using Module = data::CourseModule;
    // A closed card looks the same whatever its module's type, which gives nothing away about it.
    // An empty second name means that no icon is drawn.
    if (!open) return {"course/module-locked.png", ""};
    switch (type) {
        case Module::kSandboxDiy:
        case Module::kDiy:
        case Module::kMinecraftDiy: return {std::string(kAdvancedFrame), "course/module-icon-diy.png"};
        case Module::kPuzzle:
            if (schoolOnly) return {std::string(kAdvancedFrame), "course/module-icon-puzzle.png"};
            return {"course/module-normal-nostars.png", ""};
        case Module::kQuiz: return {std::string(kAdvancedFrame), "course/module-icon-quiz.png"};
        // A type without a case of its own is drawn as an introduction, so a new type still gets a
        // usable card.
        default: return {std::string(kAdvancedFrame), "course/module-icon-intro.png"};
    }
}

CourseModuleCard* CourseModuleCard::create(data::Course* course, data::CourseModule* module) {
    const auto card = makeRef<CourseModuleCard>();
    return card->init(course, module) ? autorelease(card) : nullptr;
}

bool CourseModuleCard::init(data::Course* /*course*/, data::CourseModule* module) {
    // A card without a module fails here, create() then returns null, and the grid skips it.
    if (!module) return false;
    m_pModule = module;
    setEnabled(true);
    const bool schoolOnly = data::AppFeatureFlags::appShouldEnableSchoolOnlyCapability();
    const bool teacher = schoolOnly && data::UserItem::staticIsTeacher();
    // This decides the look alone; whether a tap does something is decided by the grid from
    // isUnlocked(). It reads isCurrent(), so the grid has to mark the current module before it
    // creates cards.
    const bool shown = module->isCompleted() || module->isCurrent() || teacher;
    const auto [frameFile, iconFile] = lookFor(module->getType(), shown, schoolOnly);

    Sprite* frame = makeSprite(frameFile);
    const Size frameSize = frame->getContentSize();
    // Under the frame come a gap of 8 points and a row of 20 for the stars. Closed cards and
    // modules without stars keep that strip too, which adds the same height to every card.
    const Size size{frameSize.width, frameSize.height + dp(8) + dp(20)};
    setContentSize(size);
    addAt(this, frame, Anchor::Center, {frameSize.width / 2, size.height - frameSize.height / 2});
    if (!shown) return true;

    // The chapter's number text would say "Chapter" on every square: the module shows its number alone.
    Label* number = makeLabel(std::to_string(module->getIndex()), dp(44));
    addAt(frame, number, Anchor::Center, {frameSize.width / 2, frameSize.height - dp(50) - heightOf(number) / 2});
    if (Sprite* icon = iconFile.empty() ? nullptr : Sprite::create(iconFile)) {
        addAt(frame, icon, Anchor::Center, {frameSize.width / 2, frameSize.height - heightOf(icon) / 2 - dp(3)});
    }
    if (module->isCompleted()) {
        // Three stars are drawn whatever the score, the earned ones first: with 2 stars, indexes 0
        // and 1 are filled and index 2 is empty.
        for (unsigned i = 0; i < 3; ++i) addStar(i, i < module->getNumStars(), size.width, dp(20));
    }
    return true;
}

void CourseModuleCard::addStar(unsigned index, bool filled, float cardWidth, float starHeight) {
    Sprite* star =
        Sprite::create(filled ? "course/module-icon-star-small-fill.png" : "course/module-icon-star-small-empty.png");
    if (!star) return;
    const float height = star->getContentSize().height;
    // Scaled by height, so the star fits its row whatever the size of the drawing. The tag tells
    // the two kinds apart: index 2 is 202 when filled and 102 when empty.
    if (height > 0) star->setScale(starHeight / height);
    star->setTag(static_cast<int>(filled ? 200 + index : 100 + index));
    addAt(this, star, Anchor::Center, {cardWidth / 2 + dp(m_starOffsets[index % 3]), dp(10)}, 2);
}

void CourseModuleCard::selected() {
    if (!isEnabled()) return;
    MenuItem::selected();
    // The resting scale is noted only when no press or release animation is running. Noting it
    // halfway through one would take a passing scale for the resting one, and the card would grow
    // with quick repeated taps.
    if (getActionByTag(kPressTag)) {
        stopActionByTag(kPressTag);
    } else {
        m_fBaseScale = getScale();
    }
    const float width = getContentSize().width;
    // The card grows by 10 points in width whatever its size: one 200 points wide goes to 1.05
    // times its resting scale.
    if (width > 0) runAction(tagged(kPressTag, scaleTo(0.1f, m_fBaseScale * (width + dp(10)) / width)));
}

void CourseModuleCard::unselected() {
    if (!isEnabled()) return;
    MenuItem::unselected();
    stopActionByTag(kPressTag);
    runAction(tagged(kPressTag, scaleTo(0.1f, m_fBaseScale)));
}

// The grid

bool CourseModuleGrid::init(data::Course* course, data::CourseChapter* chapter, Size size) {
    if (!Node::init() || !course || !chapter) return false;
    m_pCourse = course;
    m_pChapter = chapter;
    setAnchorPoint(Anchor::Center);
    setContentSize(size);
    m_pScroll = ScrollViewWithMenuV2::create(size, true);
    if (!m_pScroll) return false;
    m_pScroll->setPosition({0, 0});
    addChild(m_pScroll.get());
    // The cards have to be added between startRefresh() and endAddingChildren(), which needs the
    // size that laying them out returns. That size is kept, because updateViewHeight() later
    // compares it with the final height of the view.
    m_pScroll->startRefresh(false);
    m_contentSize = initScrollViewControls(m_pScroll);
    m_pScroll->endAddingChildren(m_contentSize);
    m_pScroll->endRefresh();
    m_pScroll->setScrollingEnabled(size.height < m_contentSize.height);
    return true;
}

Size CourseModuleGrid::initScrollViewControls(ScrollViewWithMenuV2* view) {
    const data::CourseChapter::Modules& modules = m_pChapter->getCourseModules();
    // A chapter without modules has an empty grid.
    if (modules.empty()) return {};

    // The first module not yet completed becomes the current one and the rest lose the mark. With
    // completed, open, completed, open it is the second. The marks are written to the chapter's
    // own modules, so old ones have to be cleared as well.
    bool beforeCurrent = true;
    for (const Ref<data::CourseModule>& module : modules) {
        if (beforeCurrent && !module->isCompleted()) {
            module->setCurrent(true);
            beforeCurrent = false;
        } else {
            module->setCurrent(false);
        }
    }

    const float gridWidth = getContentSize().width;
    // This card only lends its size to the column sums and is not added to the view. The loop
    // below makes another for the same module.
    CourseModuleCard* first = CourseModuleCard::create(m_pCourse, modules.front());
    const Size card = first ? first->getContentSize() : Size{};
    float margin = dp(48);
    // There is one gap more than there are columns, as both edges have one. Too wide a grid first
    // narrows its gaps from 48 to 32 points, then falls back to three columns with the wide gaps.
    // Cards of 100 points then need 300 + 4 * 48 = 492. The sum reads m_iColumns when called, so
    // it follows that change.
    auto width = [&](float gap) { return card.width * m_iColumns + gap * (m_iColumns + 1); };
    if (width(margin) > gridWidth) {
        margin = dp(32);
        if (width(margin) > gridWidth) {
            m_iColumns = 3;
            margin = dp(48);
        }
    }

    float x = margin;
    // Rows run downwards from zero, so y is negative and its opposite is the height of the
    // content. Seven cards 100 points high in three columns make three rows: 8 + 3 * 108 = 332.
    float y = -dp(8);
    unsigned count = 0;
    for (size_t i = 0; i < modules.size(); ++i) {
        data::CourseModule* module = modules[i].get();
        CourseModuleCard* item = CourseModuleCard::create(m_pCourse, module);
        if (!item) continue;
        // The tag is the module's place in the list, not its cell: a card that could not be
        // created leaves no hole in the grid, yet the indexes after it stay right.
        item->setTag(static_cast<int>(i));
        item->setAnchorPoint(Anchor::Center);
        if (module->isUnlocked()) item->setTarget(this, &CourseModuleGrid::_onModuleSelected);
        item->setPosition({x + card.width / 2, y - card.height / 2});
        view->addMenuChild(item);
        if (++count < m_iColumns) {
            x += margin + card.width;
        } else {
            count = 0;
            y -= dp(8) + card.height;
            x = margin;
        }
    }
    // A last row that is not full has not been counted by the loop; a full one has.
    if (count != 0) y -= dp(8) + card.height;
    return {width(margin), -y};
}

void CourseModuleGrid::updateViewHeight(float height) {
    // The view's size comes first because the offset of the top is worked out from it. Scrolling
    // to the next module comes last, or setting the offset would undo it.
    m_pScroll->setViewSize({m_pScroll->getViewSize().width, height});
    const bool scrolls = height < m_contentSize.height;
    m_pScroll->setScrollingEnabled(scrolls);
    // The top; across, the cards stay one margin in from the left, whatever room is left over on the right.
    m_pScroll->setContentOffset({0, m_pScroll->minContainerOffset().y});
    setContentSize(m_pScroll->getViewSize());
    if (scrolls) _scrollToNextIncompleteModule();
}

void CourseModuleGrid::_scrollToNextIncompleteModule() {
    data::CourseModule* module = m_pChapter->getNextIncompleteModule();
    // In a finished chapter the last module is brought into view instead. With no module at all
    // the card lookup returns null and the view stays at the top.
    if (!module) module = m_pChapter->getLastModule();
    if (CourseModuleCard* card = _getCardForModule(module)) m_pScroll->scrollToMenuItem(card);
}

CourseModuleCard* CourseModuleGrid::_getCardForModule(const data::CourseModule* module) const {
    if (!module) return nullptr;
    for (Node* child : m_pScroll->getScrollMenu()->getChildren()) {
        auto* card = dynamic_cast<CourseModuleCard*>(child);
        if (card && card->isShowingModule(module)) return card;
    }
    return nullptr;
}

void CourseModuleGrid::onSaveInstanceState(BackStackState& state) const {
    m_pScroll->onSaveInstanceState(state);
}

void CourseModuleGrid::onRestoreInstanceState(const BackStackState* state) {
    m_pScroll->onRestoreInstanceState(state);
}

void CourseModuleGrid::_onModuleSelected(MenuItem* item) {
    // The listener is null once the screen has left, and a late tap is then dropped.
    if (m_pListener) m_pListener->onCourseModuleSelected(static_cast<unsigned>(item->getTag()));
}

// The chapter's card

bool CourseChapterDetailCard::init(data::Course* /*course*/, data::CourseChapter* chapter, Size size) {
    if (!Node::init() || !chapter) return false;
    m_pChapter = chapter;
    setAnchorPoint(Anchor::Center);
    const float pad = dp(16);
    const float textWidth = size.width - 2 * pad;
    Label* name = makeLabel(chapter->getName(), dp(22), {.width = textWidth, .align = TextAlignment::Left});
    Label* description =
        makeLabel(chapter->getDescription(), dp(16), {.width = textWidth, .align = TextAlignment::Left});
    // The given height is a minimum. A name 30 points high and a description of 200 need 16 + 8 +
    // 16 + 230 = 270, so a card asked for at 216 becomes 270 high instead of letting the text run
    // out.
    const float needed = pad + dp(8) + pad + heightOf(name) + heightOf(description);
    const Size card{size.width, std::max(size.height, needed)};
    setContentSize(card);
    NineSlice* background = makeFrame("projects/project.png", card);
    background->setColor({34, 47, 88, 255});
    addAt(this, background, Anchor::Center, card.at(Anchor::Center), 1);
    // Both texts are placed by their lower edges but measured from the top of the card, so spare
    // height collects at the bottom.
    addAt(this, name, Anchor::BottomLeft, {pad, card.height - pad - heightOf(name)}, 15);
    addAt(this, description, Anchor::BottomLeft,
          {pad, card.height - pad - dp(8) - heightOf(name) - heightOf(description)}, 15);
    return true;
}

// The screen

CourseModuleSelector::~CourseModuleSelector() = default;

CourseModuleSelector::VerticalRoom CourseModuleSelector::fitVertically(float contentHeight, float windowHeight,
                                                                       float m) {
    // Margins start at 136 and 48 units and may shrink to 120 and 8, which leaves 56 to give. Each
    // gives in proportion to what it can spare: content of 612 in a window of 768 is 28 over, half
    // of 56, so the top loses 8 and the bottom 20, and 128 + 612 + 28 = 768. Beyond 56 both stand
    // at their least and the grid has to scroll.
    VerticalRoom room{.top = 136 * m, .bottom = 48 * m};
    const float need = contentHeight + room.top + room.bottom;
    if (need <= windowHeight) return room;
    const float over = need - windowHeight;
    const float slack = room.top + room.bottom - (120 * m + 8 * m);
    if (slack <= over) return {.top = 120 * m, .bottom = 8 * m};
    room.top -= (room.top - 120 * m) * over / slack;
    room.bottom -= (room.bottom - 8 * m) * over / slack;
    // What one margin is short of its least is moved to the other, so their sum stays as worked
    // out above.
    if (room.top < 120 * m) {
        room.bottom += 120 * m - room.top;
        room.top = 120 * m;
    }
    if (room.bottom < 8 * m) {
        room.top += 8 * m - room.bottom;
        room.bottom = 8 * m;
    }
    return room;
}

bool CourseModuleSelector::init(data::CourseProgressManager* progress, BackStackState* state) {
    if (!progress || !progress->getCourse() || !progress->getCourseChapter()) return false;
    m_pProgress = progress;
    // The toolbar asks for the title while the base is built.
    m_pCourse = progress->getCourse();
    m_pChapter = progress->getCourseChapter();
    if (!VexlorLayer::init()) return false;
    setKeypadEnabled(true);
    setTouchEnabled(true);

    addMenuItem(MenuId::Login);
    addMenuItem(MenuId::Home);
    addMenuItem(MenuId::Logout);
    addSoundMenuItems();
    if (data::Prefs::prefs()->getBoolValue(kDebugMenuKey, false)) {
        addMenuItem(kDebugSkipModule, "ide/label-blank.png", "Skip Module");
        addMenuItem(kDebugResetProgress, "ide/label-blank.png", "Reset Progress");
    }
    // The open dropdown lies over the module cards and takes the touch before them.
    if (getMainMenu()) getMainMenu()->setTouchPriority(priority::kAboveMenus);

    // The chapter's projects read which chapter they belong to.
    Ref<Dictionary> session = Dictionary::create();
    session->setObject("lesson-index", Box<int>::create(static_cast<int>(m_pChapter->getChapterNumber())));
    runtime::Runtime::sharedInstance()->setSessionData(session);

    const Size window = windowSize();
    const float safe = _getSafeMargin(dp(20));
    const float left = dp(396);
    // The centre is worked out from the card's real height, so its top stays 184 points below the
    // window's top and a long description grows downwards.
    auto* detail = CourseChapterDetailCard::create(m_pCourse, m_pChapter, {left - dp(112), dp(216)});
    if (detail) {
        addAt(this, detail, Anchor::Center, {left / 2 + safe, window.height - dp(184) - heightOf(detail) / 2},
              depth::kContent);
    }
    if (m_pChapter->isCompleted() && !m_pChapter->getBadgePath().empty()) {
        if (Sprite* badge = Sprite::create(m_pCourse->getCourseDir() + m_pChapter->getBadgePath())) {
            const float height = badge->getContentSize().height;
            // Scaled to 152 points and set 32 below the top, the badge ends at 184, just where the
            // chapter's card begins.
            if (height > 0) badge->setScale(dp(152) / height);
            addAt(this, badge, Anchor::Center, {left / 2 + safe, window.height - dp(32) - heightOf(badge) / 2},
                  depth::kContent);
        }
    }

    // What the left column, its gap and the two safe margins leave over: 1024 - (24 + 396 + 40) =
    // 564 with safe margins of 20.
    const float gridWidth = window.width - (dp(24) + left + 2 * safe);
    // The height given here is provisional. The content's height is known only once the cards
    // exist, and updateViewHeight() then sets the view to the room that was found.
    m_pGrid = CourseModuleGrid::create(m_pCourse, m_pChapter, {gridWidth, window.height - dp(136) - dp(48)});
    if (!m_pGrid) return false;
    const VerticalRoom room = fitVertically(m_pGrid->getContentHeight(), window.height, dp(1));
    // The safe margin may differ from the fitted one, so the height of the view is taken from the
    // result and not from room.bottom.
    const float bottom = _getSafeBottomMargin(room.bottom);
    const float viewHeight = window.height - room.top - bottom;
    m_pGrid->setPosition({window.width - safe - gridWidth / 2, bottom + viewHeight / 2});
    m_pGrid->updateViewHeight(viewHeight);
    // Restoring has to follow updateViewHeight(), which moves the view to the top and on to the
    // next incomplete module and would overwrite the saved position.
    m_pGrid->onRestoreInstanceState(state);
    addChild(m_pGrid.get(), depth::kContent);
    m_pGrid->setListener(this);
    return true;
}

std::string CourseModuleSelector::getTitle() const {
    return m_pChapter ? m_pChapter->getName() : std::string();
}

data::CourseModule* CourseModuleSelector::getModuleByPos(unsigned n) const {
    const data::CourseChapter::Modules& modules = m_pChapter->getModules();
    // An index outside the list gives null, which onCourseModuleSelected() treats as nothing to
    // open.
    return n < modules.size() ? modules[n].get() : nullptr;
}

void CourseModuleSelector::onEnter() {
    VexlorLayer::onEnter();
    ScreenBackground background{.fallbackImage = std::string(kFallbackBackground)};
    if (!m_pChapter->getChapterBackgroundImgPath().empty()) {
        background.image = m_pCourse->getCourseDir() + m_pChapter->getChapterBackgroundImgPath();
    } else {
        background.image = std::string(kFallbackBackground);
    }
    if (const std::string& project = m_pChapter->getChapterBackgroundProjectId(); !project.empty()) {
        background.projectPath = m_pCourse->getProjectDir(project);
        // No separator is put in between, so the project's directory has to end with one.
        background.projectFile = background.projectPath + "index.json";
    }
    background.scaleType =
        m_pCourse->shouldBottomAlignBackgroundOnPhones() ? BgScaleType::CoverFromBottom : BgScaleType::Cover;
    _configureBackground(background);
}

void CourseModuleSelector::onEnterTransitionDidFinish() {
    VexlorLayer::onEnterTransitionDidFinish();
    m_pProgress->chapterStarted();
    if (m_pChapter->requiresSound()) _checkSound();
}

void CourseModuleSelector::_checkSound() {
    // Sound policy, volume and mute switch are checked in that order and the first obstacle ends
    // the check, so the learner sees one prompt at a time. The policy is kept in a member because
    // _onEnableCourseSounds() needs it after the prompt is accepted.
    m_pSoundPolicy = data::PuzzlePlayerSoundPolicy::create(data::PuzzlePlayerSoundPolicy::kCoursePuzzlesKey);
    if (!m_pSoundPolicy->allowSounds()) {
        _okPrompt(tr("TEXT_CHAPTER_REQUIRES_SOUND_COURSE_SOUND_DISABLED"),
                  {.accepted = weakCall(this, [this] { _onEnableCourseSounds(); })});
        return;
    }
    if (AudioEngine::sharedInstance()->getEffectsVolume() < kQuietVolume) {
        _okPrompt(VexlorI18N::formatForDevice(tr("TEXT_CHAPTER_REQUIRES_SOUND_LOW_VOLUME")));
        return;
    }
    // The answer comes through the listener, so that has to be in place before the check starts.
    data::CppUtil::setCheckMuteSwitchListener(weakCall(this, &CourseModuleSelector::_onCheckMuteSwitchCompleted));
    data::CppUtil::checkMuteSwitch();
}

void CourseModuleSelector::_onEnableCourseSounds() {
    if (!m_pSoundPolicy) return;
    m_pSoundPolicy->changePolicy(true);
    m_pSoundPolicy->implement();
}

void CourseModuleSelector::_onCheckMuteSwitchCompleted(bool muted) {
    // One answer is enough: the listener is taken away first, so that a later check made elsewhere
    // does not prompt here.
    data::CppUtil::setCheckMuteSwitchListener({});
    if (muted) _okPrompt(VexlorI18N::formatForDevice(tr("TEXT_CHAPTER_REQUIRES_SOUND_MUTE")));
}

void CourseModuleSelector::onExit() {
    VexlorLayer::onExit();
    data::HttpRequest::sharedHttpRequest()->cancelPendingRequests(true);
    // With its listener gone the grid no longer reports taps to this screen, and an outstanding
    // mute check can no longer reach it.
    if (m_pGrid) m_pGrid->setListener(nullptr);
    data::CppUtil::setCheckMuteSwitchListener({});
}

void CourseModuleSelector::onSaveInstanceState(BackStackState& state) {
    if (m_pGrid) m_pGrid->onSaveInstanceState(state);
}

void CourseModuleSelector::onCourseModuleSelected(unsigned index) {
    if (m_bOpened) return;
    data::CourseModule* module = getModuleByPos(index);
    // Only a module that opens takes up the screen's one selection.
    if (module && router().goCourseModule(m_pCourse, module)) m_bOpened = true;
}

void CourseModuleSelector::debugResetModule() {
    if (data::CourseModule* last = m_pChapter->getLastModule()) {
        data::Db* db = data::Db::open(data::Db::kUserData);
        last->resetProgress(db);
        db->close();
    }
}

bool CourseModuleSelector::onMenuItemSelected(int id) {
    switch (id) {
        case kDebugSkipModule:
            // Cards take their look when they are created, so after changing the progress the
            // router is asked for the chapter again to have them built afresh.
            m_pChapter->debugCycleCompletedModules();
            router().goCourseChapter(m_pCourse, m_pChapter);
            return true;
        case kDebugResetProgress:
            m_pProgress->debugResetChapterProgress();
            router().goCourseChapter(m_pCourse, m_pChapter);
            return true;
        case kDebugResetModule: debugResetModule(); return true;
        default: return false;
    }
}

}
