/*
 * Shows the chapters of a course as a horizontal row of bobbing cards and plays the step from a
 * completed chapter to the next. The carousel makes one card per chapter and uses its place in the
 * row as tag and as page number. When a chapter is completed, its card runs a chain of tweens and
 * reports to the carousel, which then scrolls to the next incomplete chapter and tells its own
 * listener. The scroll positions of pages come from _offsetOf, which also handles a row short
 * enough to be held in the middle.
 */
#include "appui/courses/CourseChapterScrollView.h"

#include <algorithm>
#include <cmath>

#include "data/AppFeatureFlags.h"
#include "engine/actions/Actions.h"
#include "engine/core/Random.h"
#include "widgets/indicators/ProgressBarWithGlow.h"
#include "widgets/layout/Layout.h"
#include "widgets/mixins/VexlorSoundManager.h"

using namespace engine;
using namespace engine::act;

namespace appui {

namespace {

// Marks the press scaling on a card's island and, on the carousel, the running scroll. They are
// different nodes, so the shared number does not clash, and an action can be replaced by stopping
// this tag first.
constexpr int kPressTag = 1;
constexpr Color kGrey{170, 170, 170, 255};
// The picture lies above the icon, so it hides whatever part of the icon or its badge it overlaps.
constexpr int kPictureDepth = 17;
constexpr int kIslandDepth = 15;

// The clamp comes before the cast because converting a float outside the range of uint8_t is
// undefined. Fractions are cut off: 127.5 becomes 127.
uint8_t byte(float value) {
    return static_cast<uint8_t>(std::clamp(value, 0.f, 255.f));
}

}

// A chapter's card

CourseChapterCard* CourseChapterCard::create(data::Course* course, data::CourseChapter* chapter, bool showProgress,
                                             CourseChapterCardAnimation animation) {
    const auto card = makeRef<CourseChapterCard>();
    return card->init(course, chapter, showProgress, animation) ? autorelease(card) : nullptr;
}

// Gives null for an empty path or a file that cannot be loaded, and the callers handle that. It
// uses m_fIconScale, so init has to set the scale before the first call.
Sprite* CourseChapterCard::_makeIsland(const std::string& file) const {
    Sprite* island = file.empty() ? nullptr : Sprite::create(file);
    if (island) {
        island->setAnchorPoint(Anchor::Center);
        island->setScale(m_fIconScale);
    }
    return island;
}

// Builds the card in two nested groups. m_pContent holds everything and is scaled down for a
// completed chapter; m_pIsland inside it holds only the picture and the icon, so bobbing and
// pressing move these and leave the captions still.
bool CourseChapterCard::init(data::Course* course, data::CourseChapter* chapter, bool showProgress,
                             CourseChapterCardAnimation animation) {
    if (!course || !chapter) return false;
    m_pCourse = course;
    m_pChapter = chapter;
    const float height = 0.8f * windowSize().height;
    const Size size{dp(260), height};
    setContentSize(size);
    const bool completed = chapter->isCompleted();

    m_pContent = makeGroup(size);
    addAt(this, m_pContent.get(), Anchor::Center, size.at(Anchor::Center));
    m_pIsland = makeGroup(size);
    addAt(m_pContent.get(), m_pIsland.get(), Anchor::Center, size.at(Anchor::Center));

    // A random wait of 0 to 1.99 seconds keeps the cards from bobbing in step; a remainder of 137
    // gives 1.37 seconds.
    const float wait = static_cast<float>(Random::next() % 200) / 100;
    const float amplitude = completed ? 0.8f : 1.f;
    const Point rest = m_pIsland->getPosition();
    // A completed card moves with 0.8 of the distance: here 4.8 units down and then 8 up, in place
    // of 6 and 10. The other pattern begins upwards, so neighbours in the carousel move against
    // each other.
    Point first = rest - Point{0, dp(6) * amplitude};
    Point second = rest + Point{0, dp(10) * amplitude};
    if (animation == CourseChapterCardAnimation::kLowHigh) {
        first = rest + Point{0, dp(14) * amplitude};
        second = rest - Point{0, dp(14) * amplitude};
    }
    // The targets are absolute positions taken from rest, and each round of 10 seconds ends at
    // rest, so repeats neither drift nor jump. The action has no tag, so stopping the press action
    // leaves it running.
    m_pIsland->runAction(
        sequence(delay(wait), repeat(sequence(moveTo(4, first), moveTo(4, second), moveTo(2, rest)), 999999)));

    m_fIconScale = editor::RenderConstants::getMultiplier() == 3 ? 1.f : 0.5f * dp(1);
    float pictureHeight = 0;
    const std::string picturePath = chapter->getChapterImgPath();
    if (Sprite* picture = picturePath.empty() ? nullptr : Sprite::create(course->getCourseDir() + picturePath)) {
        m_pPicture = picture;
        // The same value at which the completion animation leaves the picture: 255 - 128 = 127.
        if (completed) picture->setOpacity(127);
        picture->setAnchorPoint(Anchor::Center);
        picture->setScale(m_fIconScale);
        pictureHeight = heightOf(picture);
        picture->setPosition({size.width / 2, height - pictureHeight / 2});
        m_pIsland->addChild(picture, kPictureDepth);
    }

    // The lower edge of the icon. With a height of 600, a picture of 200, an offset of 40 and a
    // scale of 1, it lies at 360. An offset of 0 puts it level with the lower edge of the picture,
    // so the two overlap.
    const float y = height - pictureHeight - m_fIconScale * static_cast<float>(course->getChapterIconOffsetAt2xRes());
    Sprite* island =
        _makeIsland(completed ? course->getCompletedChapterIconPath() : course->getUnlockedChapterIconPath());
    float labelTop = y;
    // A completed chapter looks completed even when its icon is missing, so its sequence never plays again.
    if (!island && completed) m_pCompleteIsland = Sprite::create();
    if (island) {
        // A completed icon gets this tag too, since _badgeParent looks the icon up by it whatever
        // the chapter's state.
        island->setTag(kIncompleteIslandTag);
        (completed ? m_pCompleteIsland : m_pIncompleteIsland) = island;
        island->setPosition({size.width / 2, y + heightOf(island) / 2});
        m_pIsland->addChild(island, kIslandDepth);
        if (data::AppFeatureFlags::appSupportsRegistrationWall())
            _updateAndLayoutRevenueIcon(_badgeParent(), _badgeConfig());
    }

    Label* number = makeLabel(tr("TEXT_COURSE_CHAPTER_NUMBER_FORMAT", chapter->getChapterNumber()), dp(24));
    number->setTag(kNumberTag);
    addAt(m_pContent.get(), number, Anchor::Bottom, {size.width / 2, labelTop - dp(30) - heightOf(number) / 2});
    Label* name = makeLabel(chapter->getName(), dp(18), {.width = size.width});
    name->setTag(kNameTag);
    addAt(m_pContent.get(), name, Anchor::Bottom,
          {size.width / 2, number->getPositionY() - heightOf(number) - heightOf(name) / 2});
    // Kept in a member because the completed caption may be made much later, during the animation,
    // and must land where this method would put it.
    m_fCaptionLine = name->getPositionY() - heightOf(name);

    if (completed) {
        _greyLabels();
        m_pCompletedCaption = makeLabel(tr("TEXT_COURSE_CHAPTER_CARD_COMPLETED"), dp(12), {.color = kGrey});
        addAt(m_pContent.get(), m_pCompletedCaption.get(), Anchor::Bottom,
              {size.width / 2, m_fCaptionLine - heightOf(m_pCompletedCaption) / 2});
        // The final scale of the animation's shrinking step, so a card built as completed looks
        // like one that has just become so.
        _scaleContent(0.8f);
    } else if (chapter->hasCompletedModule() || showProgress) {
        m_pProgressBar = ProgressBarWithGlow::create(static_cast<int>(chapter->getNumModules()), true);
        m_pProgressBar->setContentSize({size.width / 2.5f, dp(12)});
        m_pProgressBar->setCurrentDirect(chapter->getCompletedModules());
        addAt(m_pContent.get(), m_pProgressBar.get(), Anchor::Center, {size.width / 2, m_fCaptionLine - dp(12) / 2});
    }
    return true;
}

// May be null when the chapter has no icon, so updatePrivilegeIcons checks it. In init it is
// reached only after an icon has been added.
Node* CourseChapterCard::_badgeParent() const {
    if (privilegeIconWillBeCovered() && m_pPicture) return m_pPicture;
    return m_pIsland->getChildByTag(kIncompleteIslandTag);
}

vxlrapp::ObjectWithRevenueConfig CourseChapterCard::_badgeConfig() const {
    return {.item = m_pChapter.get(), .position = vxlrapp::RevenueIconPosition::BottomRight};
}

// With no offset the icon lies behind the picture, and a badge on the icon would be hidden with
// it; _badgeParent then moves the badge to the picture.
bool CourseChapterCard::privilegeIconWillBeCovered() const {
    return m_pCourse->getChapterIconOffsetAt2xRes() == 0 &&
           data::AppFeatureFlags::appShouldEnableSchoolOnlyCapability();
}

void CourseChapterCard::updatePrivilegeIcons() {
    if (Node* parent = _badgeParent()) _refreshRevenueIcon(parent, _badgeConfig());
}

void CourseChapterCard::_scaleContent(float scale) {
    // The content is anchored at its centre, so it stays centred in the card.
    m_pContent->setScale(scale);
}

void CourseChapterCard::_greyLabels() {
    for (int tag : {kNumberTag, kNameTag}) {
        if (Node* label = m_pContent->getChildByTag(tag)) label->setColor(kGrey);
    }
}

void CourseChapterCard::_setLabelOpacity(uint8_t opacity) {
    for (int tag : {kNumberTag, kNameTag}) {
        if (Node* label = m_pContent->getChildByTag(tag)) label->setOpacity(opacity);
    }
}

void CourseChapterCard::selected() {
    if (!isEnabled()) return;
    MenuItem::selected();
    // The resting scale is read only when no press action is running. A second press during the
    // return would otherwise take a half-changed scale as the resting one, and the island would
    // grow from press to press.
    if (m_pIsland->getActionByTag(kPressTag)) {
        m_pIsland->stopActionByTag(kPressTag);
    } else {
        m_fBaseScale = m_pIsland->getScale();
    }
    const float width = getContentSize().width;
    // Widens the island by 10 units whatever its scale: for a card of 260 the factor is 270 / 260,
    // about 1.04.
    m_pIsland->runAction(tagged(kPressTag, scaleTo(0.1f, m_fBaseScale * (width + dp(10)) / width)));
}

void CourseChapterCard::unselected() {
    if (!isEnabled()) return;
    MenuItem::unselected();
    m_pIsland->stopActionByTag(kPressTag);
    m_pIsland->runAction(tagged(kPressTag, scaleTo(0.1f, m_fBaseScale)));
}

// Four tweens run one after the other, about 2.3 seconds in all, then the listener is told. Their
// order matters: the labels fade out while the card shrinks, turn grey while they are invisible,
// and fade in again with the completed caption.
void CourseChapterCard::animateChapterCompleted() {
    const float start = m_pProgressBar ? static_cast<float>(m_pProgressBar->getCurrent()) : 0;
    // The key is captured by value, as the tweens call back long after this method has returned.
    auto step = [this](std::string key) { return [this, key](float value) { updateTweenAction(value, key); }; };
    runAction(sequence(tween(0.6f, start, 100, weakCall(this, step("updateProgress"))),
                       tween(0.8f, 0, 100, weakCall(this, step("scaleIsland"))),
                       tween(0.07f, 0, 100, weakCall(this, step("completeIsland"))),
                       tween(0.8f, 0, 100, weakCall(this, step("completedText"))),
                       call(this, &CourseChapterCard::animationFinished)));
}

// Receives each tick of the tweens, and the key tells which step it belongs to. The progress step
// uses the value as it is; the others treat it as 0 to 100 and work with the share.
void CourseChapterCard::updateTweenAction(float value, std::string_view key) {
    const float share = value / 100;
    if (key == "updateProgress") {
        if (m_pProgressBar) m_pProgressBar->setCurrentDirect(static_cast<int>(value));
    } else if (key == "scaleIsland") {
        // Halfway, at 50, the scale is 0.9 and the bar and labels have an opacity of 127.
        _scaleContent(1 - 0.2f * share);
        if (m_pProgressBar) m_pProgressBar->setOpacity(byte((1 - share) * 255));
        _setLabelOpacity(byte((1 - share) * 255));
    } else if (key == "completeIsland") {
        // Only the first tick makes the completed icon. It starts invisible, exactly over the old
        // one, and later ticks only change the opacities.
        if (!m_pCompleteIsland) {
            m_pCompleteIsland = _makeIsland(m_pCourse->getCompletedChapterIconPath());
            if (!m_pCompleteIsland) m_pCompleteIsland = Sprite::create();  // the look is completed, even unseen
            if (m_pIncompleteIsland) m_pCompleteIsland->setPosition(m_pIncompleteIsland->getPosition());
            m_pCompleteIsland->setOpacity(0);
            m_pIsland->addChild(m_pCompleteIsland.get(), kIslandDepth);
        }
        const uint8_t fading = byte(std::floor(255 - 255 * share));
        if (m_pIncompleteIsland) m_pIncompleteIsland->setOpacity(fading);
        // The two opacities add up to 255, so one icon appears as the other goes: at 50 they are
        // 128 and 127, and the picture is at 191.
        m_pCompleteIsland->setOpacity(255 - fading);
        if (m_pPicture) m_pPicture->setOpacity(byte(std::floor(255 - 128 * share)));
        _greyLabels();
    } else if (key == "completedText") {
        // Made once, on the first tick, and transparent so that it does not flash before the fade
        // begins.
        if (!m_pCompletedCaption) {
            m_pCompletedCaption = makeLabel(tr("TEXT_COURSE_CHAPTER_CARD_COMPLETED"), dp(12), {.color = kGrey});
            m_pCompletedCaption->setOpacity(0);
            addAt(m_pContent.get(), m_pCompletedCaption.get(), Anchor::Bottom,
                  {getContentSize().width / 2, m_fCaptionLine - heightOf(m_pCompletedCaption) / 2});
        }
        const uint8_t opacity = byte(std::floor(255 * share));
        m_pCompletedCaption->setOpacity(opacity);
        _setLabelOpacity(opacity);
    }
}

void CourseChapterCard::animationFinished() {
    if (m_pListener) m_pListener->onChapterFinishedAnimationComplete();
}

// The carousel

CourseChapterScrollView* CourseChapterScrollView::create(data::Course* course) {
    const auto view = makeRef<CourseChapterScrollView>();
    return view->init(course) ? autorelease(view) : nullptr;
}

// Makes and places the cards first, since the menu, the content size and the page size are all
// derived from them.
bool CourseChapterScrollView::init(data::Course* course) {
    if (!course) return false;
    m_pCourse = course;
    const Size window = windowSize();
    if (!initWithViewSize(window)) return false;
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint({0, 0});
    setPosition({0, 0});
    setDirection(ScrollDirection::Horizontal);
    setBounceable(true);
    setTouchEnabled(true);

    const data::Course::Chapters& chapters = course->getChapters();
    for (size_t i = 0; i < chapters.size(); ++i) {
        // Cards at even and odd places alternate between the two bobbing patterns.
        const auto pattern = static_cast<CourseChapterCardAnimation>(i % 2);
        if (CourseChapterCard* card = CourseChapterCard::create(course, chapters[i].get(), false, pattern)) {
            m_vCards.emplace_back(card);
        }
    }
    // The first card is centred in the window at offset 0, and each next centre follows at a
    // card's width plus the gap. With a window of 1024, cards of 260 and a gap of 20, the centres
    // are 512, 792 and 1072.
    float x = std::floor(window.width * 0.5f);
    for (size_t i = 0; i < m_vCards.size(); ++i) {
        MenuItem* card = m_vCards[i].get();
        card->setTarget(this, &CourseChapterScrollView::menuSelected);
        // The place in m_vCards; menuSelected hands it on as the index of the chosen chapter.
        card->setTag(static_cast<int>(i));
        card->setAnchorPoint(Anchor::Bottom);
        card->setPosition({x, 0});
        const float width = card->getContentSize().width;
        x = std::floor(width + m_fGap + x);
        // The widest card sets the page width, so that one page step suits the whole row.
        m_fPageWidth = std::max(m_fPageWidth, width);
        m_fLastCardWidth = width;
    }
    if (!MenuScrollView::init(m_vCards, 0)) return false;
    getScrollMenu()->setPosition({0, 0});
    // A row that fits is held in the middle, which may lie left of where the cards' width alone lets it scroll.
    const float middle = getPageWidth() * static_cast<float>(std::max<size_t>(m_vCards.size(), 1) - 1) / 2;
    setContentSize({_rowFits() ? std::max(x, window.width + middle) : x, window.height});
    setPagingEnabled(true);
    setPageSize({getPageWidth(), window.height});
    setDelegate(this);
    return true;
}

int CourseChapterScrollView::_clamp(int page) const {
    // The upper limit is never below 0, because std::clamp requires ordered limits; an empty row
    // gives page 0.
    return std::clamp(page, 0, std::max(0, static_cast<int>(m_vCards.size()) - 1));
}

// Three pages of 300 fit a view of 1024; four need 1200 and must scroll. An empty row counts as
// fitting.
bool CourseChapterScrollView::_rowFits() const {
    return getPageWidth() * static_cast<float>(m_vCards.size()) <= getViewSize().width;
}

// In a row that scrolls, page 2 of width 300 lies at -600. In a row that fits, the page makes no
// difference, and each one gives the same centred offset.
float CourseChapterScrollView::_offsetOf(int page) const {
    if (!_rowFits()) return -getPageWidth() * static_cast<float>(_clamp(page));
    const float middle = getPageWidth() * static_cast<float>(std::max<size_t>(m_vCards.size(), 1) - 1) / 2;
    return clampOffset({-middle, 0}).x;
}

// Together with offsetAfterTurning this brings a fitting row back to the middle after a drag or a
// page turn; a longer row keeps the behaviour of the base class.
Point CourseChapterScrollView::restingOffset() {
    return _rowFits() ? Point{_offsetOf(0), 0} : ScrollViewWithMenu::restingOffset();
}

Point CourseChapterScrollView::offsetAfterTurning(Point pages) {
    return _rowFits() ? Point{_offsetOf(0), 0} : ScrollViewWithMenu::offsetAfterTurning(pages);
}

// Jumps without a tween and is the one place here that sets m_iCurrentPage, the page that the
// entrance animation goes to.
void CourseChapterScrollView::setPage(int page) {
    m_iCurrentPage = m_iShownPage = _clamp(page);
    setContentOffset({_offsetOf(m_iCurrentPage), 0});
}

int CourseChapterScrollView::getPageOrClickedIndex() const {
    // A clicked card takes precedence over the scroll position, which may still show another page.
    if (m_iClickedIndex >= 0) return m_iClickedIndex;
    // The offset of a fitting row is the same for all pages, so the page has to be remembered
    // instead of computed.
    if (_rowFits()) return m_iShownPage;
    const float page = getPageWidth();
    // A course without chapters has no page width, and only its first page.
    if (page <= 0) return 0;
    // Half a page is added to round to the nearest: with pages of 300, an offset of -440 gives
    // page 1 and -460 gives page 2.
    return static_cast<int>((-getContentOffset().x + page / 2) / page);
}

void CourseChapterScrollView::updateTweenAction(float value, std::string_view /*key*/) {
    setContentOffset({value, 0});
}

// Places the row half a view to the right before the tween starts, so the cards are not seen at
// their goal first, and then slides it to the current page.
void CourseChapterScrollView::animateInOnEnterTransitionDidFinish() {
    const float from = getViewSize().width / 2;
    setContentOffset({from, 0});
    const float to = _offsetOf(m_iCurrentPage);
    stopActionByTag(kPressTag);
    runAction(tagged(kPressTag, quinticInOut(tween(1.2f, from, to, weakCall(this, [this](float value) {
                                                       updateTweenAction(value, "scroll");
                                                   })))));
}

void CourseChapterScrollView::_scrollTo(int page, bool report) {
    const float target = _offsetOf(page);
    // The scroll begins at the offset of the clicked or nearest page, not at the exact present
    // offset. The start is read before m_iShownPage changes, as getPageOrClickedIndex may return
    // that field.
    const int start = m_iClickedIndex >= 0 ? m_iClickedIndex : getPageOrClickedIndex();
    const float from = _offsetOf(start);
    m_iShownPage = _clamp(page);
    IntervalAction* scroll = quinticInOut(
        tween(0.8f, from, target, weakCall(this, [this](float value) { updateTweenAction(value, "scroll"); })));
    stopActionByTag(kPressTag);
    // The report is part of the tagged action, so a scroll that is replaced by another one does
    // not report. In a fitting row nothing moves, yet the report still comes only after the 0.8
    // seconds.
    if (report)
        scroll = sequence(scroll, call(this, &CourseChapterScrollView::onChapterFinishedScrollAnimationComplete));
    runAction(tagged(kPressTag, scroll));
}

void CourseChapterScrollView::setPageWithScroll(int page) {
    _scrollTo(page, false);
}

void CourseChapterScrollView::setPageWithScrollAndCompletionAction(int page) {
    _scrollTo(page, true);
}

void CourseChapterScrollView::onChapterFinishedScrollAnimationComplete() {
    if (m_pListener) m_pListener->onNextChapterAnimationComplete();
}

// Finds the card by the chapter's address; a chapter without a card does nothing. A card that
// already looks completed skips its animation and goes straight on to the next chapter.
void CourseChapterScrollView::animateChapterCompleted(data::CourseChapter* chapter) {
    for (const Ref<MenuItem>& item : m_vCards) {
        auto* card = static_cast<CourseChapterCard*>(item.get());
        if (card->getCourseChapter() != chapter) continue;
        // Set before both branches, because onChapterFinishedAnimationComplete returns at once
        // when it is missing.
        m_pAnimatingCard = card;
        if (card->showingAsIncomplete()) {
            card->setListener(this);
            card->animateChapterCompleted();
        } else {
            onChapterFinishedAnimationComplete();
        }
        return;
    }
}

void CourseChapterScrollView::onChapterFinishedAnimationComplete() {
    if (!m_pAnimatingCard) return;
    // The local reference holds the card while its listener is removed and the next chapter is
    // looked up.
    const Ref<CourseChapterCard> card = std::move(m_pAnimatingCard);
    card->setListener(nullptr);
    data::CourseChapter* next = m_pCourse->getNextIncompleteChapterAfter(card->getCourseChapter());
    // After the last incomplete chapter there is nowhere to scroll, so the listener is told right
    // away; otherwise it hears the same call at the end of the scroll.
    if (!next) {
        if (m_pListener) m_pListener->onNextChapterAnimationComplete();
        return;
    }
    // The index of the chapter serves as the page, which relies on the cards standing in the order
    // of the course's chapters.
    const int index = m_pCourse->getCourseChapterIndex(next);
    if (index >= 0) setPageWithScrollAndCompletionAction(index);
}

// Keyed by chapter guid; a chapter that is not in the map keeps its privilege. Only the chapters
// are changed here, so updateChapterCardPrivilegeIcons has to follow for the badges to show it.
void CourseChapterScrollView::updateChapterCardPrivileges(const std::map<std::string, std::string>& privileges) {
    for (const Ref<MenuItem>& item : m_vCards) {
        data::CourseChapter* chapter = static_cast<CourseChapterCard*>(item.get())->getCourseChapter();
        if (auto found = privileges.find(chapter->getGuid()); found != privileges.end()) {
            chapter->setPrivilege(found->second);
        }
    }
}

void CourseChapterScrollView::updateChapterCardPrivilegeIcons() {
    for (const Ref<MenuItem>& item : m_vCards) static_cast<CourseChapterCard*>(item.get())->updatePrivilegeIcons();
}

void CourseChapterScrollView::menuSelected(MenuItem* item) {
    VexlorSoundManager::playClick();
    // Stored before the listener is called, so that getPageOrClickedIndex already answers with the
    // new choice during the callback.
    m_iClickedIndex = item->getTag();
    if (m_pListener) m_pListener->onChapterSelected(m_iClickedIndex);
}

}
