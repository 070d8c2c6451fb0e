/*
 * Lays captioned widgets out in rows on a page, takes a picture of the page and starts the next
 * one. The cursor is the top left corner of the next cell, and its y falls with each new row.
 */
#include "tests/widgets/support/Gallery.h"

#include "engine/core/MissingAssets.h"

using namespace engine;

namespace test {

namespace {

constexpr float kGap = 36;
constexpr float kCaptionSize = 26;

}

Gallery::Gallery() {
    VexlorI18N::initAppLanguage();
    _startPage();
}

void Gallery::_startPage() {
    m_pPage = addAt(scene(), makeBox(winSize(), colors::kIndigo), Anchor::BottomLeft, {}, depth::kBackground);
    m_cursor = {kGap, winSize().height - kGap};
    m_fRowHeight = 0;
}

void Gallery::_add(std::string_view caption, Node* node) {
    Node* cell = makeColumn({node, makeLabel(caption, kCaptionSize, {colors::kSteel, fonts::kPlain})}, kGap / 4);
    // A cell that would cross the right margin starts a new row, below the tallest cell of the
    // current one.
    if (m_cursor.x + widthOf(cell) > winSize().width - kGap) {
        m_cursor = {kGap, m_cursor.y - m_fRowHeight - kGap};
        m_fRowHeight = 0;
    }
    addAt(m_pPage, cell, Anchor::TopLeft, m_cursor);
    m_cursor.x += widthOf(cell) + kGap;
    m_fRowHeight = std::max(m_fRowHeight, heightOf(cell));
}

void Gallery::hang(std::string_view name) {
    frames();
    shot(name);
    // Cells hang down from the cursor, so the last row is on the page only if the cursor is at
    // least as high as that row is tall.
    EXPECT_GE(m_cursor.y, m_fRowHeight) << "the page is too full";
    EXPECT_THAT(MissingAssets::all(), testing::IsEmpty());

    m_pPage->removeFromParent();
    _startPage();
}

}
