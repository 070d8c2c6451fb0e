/*
 * Lays out the course cards in a horizontal paged strip and restyles them on every scroll, so that
 * the card nearest the middle is the largest. _layOut makes the cards from the catalogue, places
 * them, hands them to the scroll menu and then sets offset and paging; init and reloadActivities
 * both go through it. Each card remembers its unshifted x, from which scrollViewDidScroll works
 * out scale and position afresh. A tap runs through menuSelected to the listener. With fewer than
 * three cards outside the school edition, the strip stands still and is centred instead.
 */
#include "appui/courses/ActivityScrollView.h"

#include <algorithm>
#include <cmath>

#include "data/AppFeatureFlags.h"
#include "data/courses/Course.h"
#include "data/storage/Prefs.h"
#include "engine/actions/Actions.h"
#include "platform/CppUtil.h"
#include "runtime/stage/DrawContext.h"
#include "widgets/layout/Layout.h"

using namespace engine;
using namespace engine::act;

namespace appui {

namespace {

// Marks the press animation, so that it can be found and stopped without touching a card's other
// actions.
constexpr int kPressTag = 1;
constexpr float kPressSeconds = 0.1f;
constexpr std::string_view kLastIndexKey = "puzzles.lastindex";

bool isSchoolEdition() {
    return data::Prefs::prefs()->isSchoolApp();
}

}

// The card

ActivityCard* ActivityCard::create(const data::CourseSummary& summary, float cardHeight) {
    const auto card = makeRef<ActivityCard>();
    return card->init(summary, cardHeight) ? autorelease(card) : nullptr;
}

float ActivityCard::getDefaultCardHeightWithoutDecorations() {
    // At a multiplier of 3 the height is a fixed 1074, not scaled by dp.
    return editor::RenderConstants::getMultiplier() == 3 ? 1074.f : dp(537);
}

bool ActivityCard::init(const data::CourseSummary& summary, float cardHeight) {
    m_summary = summary;
    m_sImagePath = summary.homeImageFolder + "/button.png";
    Sprite* picture = Sprite::create(m_sImagePath);
    // Without its picture a card fails to init and create returns null; the strip then leaves that
    // course out.
    if (!picture) return false;

    picture->setAnchorPoint(Anchor::Bottom);
    const float height = picture->getContentSize().height;
    // The pictures come at the size of the interface already; phones fit them to the strip's height.
    float scale = 1;
    // On a phone, a strip 600 high and a picture 400 high give 1.5. The 2 applies when either
    // height is not positive, which also avoids dividing by zero.
    if (data::CppUtil::isPhone()) scale = cardHeight > 0 && height > 0 ? cardHeight / height : 2.f;
    picture->setScale(scale);
    m_fBaseScale = 1;
    const Size size = sizeOf(picture);
    picture->setPosition({size.width / 2, 0});
    addChild(picture);
    setContentSize(size);

    if (VexlorI18N::requiresHomeScreenCabinetSubtitles()) {
        Label* subtitle = makeLabel(VexlorI18N::get(summary.title), dp(30),
                                    {.color = runtime::DrawContext::parseRGBAToCc3(summary.colour)});
        // It shrinks with the picture, so that it stays below the painted title and within the card.
        const float fit = scale * VexlorI18N::homeScreenCabinetSubtitleScaleFactor();
        const float room = size.width - dp(24) * scale;
        const float wide = subtitle->getContentSize().width * fit;
        // Too wide a subtitle is reduced further to fill the room exactly: with fit 1, room 200
        // and width 250 it gets 0.8.
        subtitle->setScale(wide > room && wide > 0 ? fit * room / wide : fit);
        addAt(this, subtitle, Anchor::Bottom, {size.width / 2, dp(50) * scale});
    }

    if (data::AppFeatureFlags::appShouldEnableSchoolOnlyCapability() &&
        data::AppFeatureFlags::appSupportsRegistrationWall()) {
        // The icon gets the address of the card's own copy, not of the summary passed in, which
        // may not live as long.
        _updateAndLayoutRevenueIcon(
            this, {.item = &m_summary, .position = vxlrapp::RevenueIconPosition::BottomRightInset}, 3);
    }
    return true;
}

// Grows the card by dp(10) in width, whatever its size. At base scale 1 and dp(1) equal to 1, a
// card 200 wide goes to 1.05. A card without width keeps its base scale, as there is nothing to
// divide by.
float ActivityCard::_pressedScale() const {
    const float width = getBoundingBox().size.width;
    return width > 0 ? m_fBaseScale * (width + dp(10)) / width : m_fBaseScale;
}

void ActivityCard::selected() {
    if (!isEnabled()) return;
    MenuItem::selected();
    // While a press or release animation runs, the current scale is an in-between value. Taking it
    // as the base would let the card's resting size drift with quick taps, so the base is read
    // only when the card is at rest.
    if (getActionByTag(kPressTag)) {
        stopActionByTag(kPressTag);
    } else {
        m_fBaseScale = getScale();
    }
    runAction(tagged(kPressTag, scaleTo(kPressSeconds, _pressedScale())));
}

void ActivityCard::unselected() {
    if (!isEnabled()) return;
    MenuItem::unselected();
    stopActionByTag(kPressTag);
    runAction(tagged(kPressTag, scaleTo(kPressSeconds, m_fBaseScale)));
}

void ActivityCard::selectedWithAnimationState() {
    if (!isEnabled()) return;
    MenuItem::selected();
    stopActionByTag(kPressTag);
    // The card that takes over a press has just been laid out: its resting scale is the one to return to.
    m_fBaseScale = getScale();
    // Jumps to the pressed size without an animation; a later unselected still eases back to the
    // base scale.
    setScale(_pressedScale());
}

// The strip

ActivityScrollView* ActivityScrollView::create(float cardHeight) {
    const auto view = makeRef<ActivityScrollView>();
    return view->init(cardHeight) ? autorelease(view) : nullptr;
}

bool ActivityScrollView::init(float cardHeight) {
    m_fCardHeight = cardHeight;
    if (!initWithViewSize(windowSize())) return false;
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint({0, 0});
    setPosition({0, 0});
    setDirection(ScrollDirection::Horizontal);
    setBounceable(true);
    setTouchEnabled(true);
    m_fPageWidth = 0;
    m_vCards.clear();
    _layOut(true);
    // _layOut returns nothing, so the existence of the menu tells whether it succeeded.
    return getScrollMenu() != nullptr;
}

void ActivityScrollView::reloadActivities() {
    // _layOut appends to the list, so the old cards must go first.
    m_vCards.clear();
    _layOut(false);
}

bool ActivityScrollView::_scrolls() const {
    return isSchoolEdition() || m_vCards.size() > 2;
}

// The exact opposite of _scrolls: one of the two holds for any number of cards.
bool ActivityScrollView::useTwoCabinetLayoutHack() const {
    return !isSchoolEdition() && m_vCards.size() < 3;
}

void ActivityScrollView::_layOut(bool first) {
    const Size window = windowSize();
    // The catalogue's list may change under us: each card copies its entry.
    const std::vector<data::CourseSummary> catalogue = data::Course::getCourseSummaries();
    for (const data::CourseSummary& entry : catalogue) {
        // Courses not meant for all languages appear only when the interface is in English.
        if (!entry.allLanguages && !VexlorI18N::isEnglish()) continue;
        if (ActivityCard* card = ActivityCard::create(entry, m_fCardHeight)) m_vCards.emplace_back(card);
    }
    // Must follow the loop above, since the number of cards decides on the gap.
    m_fGap = useTwoCabinetLayoutHack() ? dp(75) : 0;

    float x = std::floor(window.width * 0.5f);
    for (size_t i = 0; i < m_vCards.size(); ++i) {
        auto* card = static_cast<ActivityCard*>(m_vCards[i].get());
        card->setTarget(this, &ActivityScrollView::menuSelected);
        // The tag is the position among the cards shown, which differs from the catalogue's when
        // entries were left out.
        card->setTag(static_cast<int>(i));
        card->setAnchorPoint(Anchor::Bottom);
        card->setPosition({x, 0});
        card->setUntransformedXPos(x);
        const float width = card->getBoundingBox().size.width;
        m_fPageWidth = std::max(m_fPageWidth, 0.8f * width);
        // Cards are 80% of a width apart, so full-size neighbours would overlap. In a window 1000
        // wide, cards of 500 without a gap stand at 500, 900 and 1300.
        x = std::floor(0.8f * width + m_fGap + x);
        m_fLastCardWidth = width;
    }

    if (first) {
        if (!MenuScrollView::init(m_vCards, 0)) return;
        getScrollMenu()->setPosition({0, 0});
    } else {
        updateMenuItems(m_vCards);
    }
    setContentSize({std::floor(dp(240) + x), window.height});

    if (useTwoCabinetLayoutHack()) {
        // Half a step to the left centres two cards: at 500 and 975 in a window 1000 wide, they
        // move to 262.5 and 737.5.
        setContentOffset({-_pagingWidth() * 0.5f, 0});
        setScrollingEnabled(false);
    } else {
        setScrollingEnabled(true);
        // The stored page is applied on the first layout only; a reload leaves the strip where the
        // user had scrolled it.
        if (first) {
            const int page = data::Prefs::prefs()->getIntValue(kLastIndexKey, 0);
            setContentOffset({-_pagingWidth() * static_cast<float>(page), 0});
        }
    }
    // Sets scales and shifts for the current offset at once, without waiting for the first scroll
    // event.
    scrollViewDidScroll(this);
    setPagingEnabled(true);
    setPageSize({_pagingWidth(), window.height});
    if (first) setDelegate(this);
}

void ActivityScrollView::scrollViewDidScroll(ScrollView* /*view*/) {
    const float half = windowSize().width / 2;
    const float reference = m_fLastCardWidth;
    const bool scales = _scrolls();
    for (const Ref<MenuItem>& item : m_vCards) {
        auto* card = static_cast<ActivityCard*>(item.get());
        const float distance = getContentOffset().x + card->getUntransformedXPos() - half;
        const float away = std::abs(distance);
        // Falls evenly from 1 in the middle to 0.8 at a distance of 0.8 reference widths, and
        // stays there. With a reference of 500, a card 200 away gets 0.9.
        if (scales) card->setScale(away < 0.8f * reference ? 1 - 0.2f * away / (0.8f * reference) : 0.8f);
        // Pushes cards outwards to make up for their shrinking: 40 at a distance of 200, and a
        // steady 50 from 250 on, so there is no jump. Starting from the unshifted x keeps the
        // shifts from adding up over many calls.
        const float shift = away < 0.5f * reference ? 0.2f * away : 0.1f * reference;
        card->setPositionX(card->getUntransformedXPos() + std::copysign(shift, distance));
    }
}

void ActivityScrollView::menuSelected(MenuItem* item) {
    m_iClickedIndex = item->getTag();
    auto* card = dynamic_cast<ActivityCard*>(item);
    if (m_pListener && card) m_pListener->onCourseSelected(card->getSummary());
}

int ActivityScrollView::getPageOrClickedIndex() const {
    if (m_iClickedIndex >= 0) return m_iClickedIndex;
    const float page = _pagingWidth();
    // Without cards there is no page width, and nothing to page through.
    if (page <= 0) return 0;
    // Adding half a page rounds to the nearest one: with pages of 400, an offset of -500 gives 1
    // and -650 gives 2.
    return static_cast<int>((-getContentOffset().x + page / 2) / page);
}

void ActivityScrollView::setPage(int page) {
    // A strip that stands still keeps the centring offset that _layOut gave it.
    if (!_scrolls()) return;
    setContentOffset({-_pagingWidth() * static_cast<float>(page), 0});
}

}
