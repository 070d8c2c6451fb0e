/*
 * Builds numbered cards for a table and records the taps on them. The list hands its items to an
 * adapter, which serves the table; a tapped card or button adds its text to the list's `taps`.
 * Cards reach the list through the pointer given to setListener(), so it must be set before any
 * tap.
 */
#include "tests/widgets/support/SampleCards.h"

#include "widgets/layout/Layout.h"
#include "widgets/menus/VexlorMenuItem.h"

using namespace engine;

namespace test {

namespace {

constexpr Size kMargin{24, 24};
constexpr float kFontSize = 40;

template <class Card>
Card* makeCard(Size size) {
    auto* card = engine::create<Card>();
    card->setContentSize(size);
    card->layoutCardContent(size, size.center());
    return card;
}

void addFace(Node* card, const std::string& title, Color color) {
    addPinned(card, makeBox(card->getContentSize() - kMargin, color));
    addPinned(card, makeLabel(title, kFontSize, {colors::kIndigo}), Anchor::Center, {0, kFontSize});
}

}

SampleCard* SampleCard::create(SampleItem*, Size size) {
    return makeCard<SampleCard>(size);
}

void SampleCard::update(SampleItem* item) {
    init();
    layoutCardContent(getContentSize(), getContentSize().center());
    m_sNumber = std::to_string(item->number);
    addFace(this, "Card " + m_sNumber, colors::kSky);

    const std::string more = "More " + m_sNumber;
    // The callback holds its own copy of the text, because `more` ends with this function, but it
    // looks up the list only when tapped.
    auto* button = VexlorMenuItem::create(makeLabel(more, kFontSize, {colors::kIndigo}),
                                          [this, more](MenuItem*) { m_pList->taps.push_back(more); });
    m_pMenu = addMenu(this, {pin(button, getContentSize(), Anchor::BottomRight, kMargin.at(Anchor::TopRight))});
    m_pMenu->setTouchEnabled(false);
}

void SampleCard::tableCellTouched() {
    m_pList->taps.push_back("Card " + m_sNumber);
}

// Leaves out the strip at the bottom: an unscaled card of 300 by 250 at the origin gives a y from
// 80 to 250.
Rect SampleCard::adjustedRect() const {
    const Rect box = getBoundingBox();
    return Rect::fromEdges(box.minX(), box.minY() + kStripHeight, box.maxX(), box.maxY());
}

SampleCreateCard* SampleCreateCard::create(SampleItem*, Size size) {
    auto* card = makeCard<SampleCreateCard>(size);
    addFace(card, "New", colors::kGreen);
    return card;
}

// The adapter is made from `items` and the table from the adapter, so the three members must stay
// declared in that order.
SampleCards::SampleCards(int count, Size viewSize, Size cellSize)
    : adapter(Adapter::create(&items, cellSize, this)),
      table(appui::VexlorMultiColumnTableView::create(adapter, viewSize)) {
    table->setDelegate(adapter);
    table->configureVexlorMultiColumnTableView({});
    resize(count);
}

// Numbers follow the index from 0, so growing from 2 to 4 adds items 2 and 3. When shrinking, this
// loop does nothing and the next line drops the tail.
void SampleCards::resize(int count) {
    while (std::ssize(items) < count) items.push_back(makeRef<SampleItem>(static_cast<int>(items.size())));
    items.resize(count);
    table->reloadData();
}

}
