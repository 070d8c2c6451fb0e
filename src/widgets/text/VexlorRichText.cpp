/*
 * Keeps a list of rich elements and turns it into placed child nodes on demand. Changes to the
 * list, the size or the wrapping mode only raise a flag; formatText() clears it, drops the old
 * pieces and builds new ones, either as one line or wrapped by RichTextLines. An enabled widget
 * calls it on each visit, so several edits before a frame cost one layout.
 */
#include "widgets/text/VexlorRichText.h"

#include "widgets/text/RichTextLines.h"

using namespace engine;

namespace appui {

namespace {

constexpr int kPieceDepth = 1;
constexpr int kTagsPerLine = 10;

/// Adds a line's pieces to `parent` from left to right, tagged in turn. Answers the width.
float addLine(Node* parent, const NodeList& line, Point anchor, float y, int tag) {
    float x = 0;
    for (Node* piece : line) {
        // The anchor's y tells which part of the piece meets `y`: 0 its bottom, 1 its top. A piece
        // 20 high, hung by its top from 100, is placed at 80.
        place(piece, Anchor::BottomLeft, {x, y - heightOf(piece) * anchor.y});
        parent->addChild(piece, kPieceDepth, tag++);
        x += widthOf(piece);
    }
    return x;
}

float tallest(const NodeList& line) {
    float height = 0;
    for (const Node* piece : line) height = std::max(height, piece->getContentSize().height);
    return height;
}

}

void VexlorRichText::initRenderer() {
    m_pPieces = addAt(this, makeGroup(), Anchor::BottomLeft, {});
    setCascadeOpacityEnabled(true);
}

void VexlorRichText::insertElement(RichElement* element, size_t index) {
    if (!element) return;
    // An index past the end appends.
    m_vElements.emplace(m_vElements.begin() + static_cast<std::ptrdiff_t>(std::min(index, m_vElements.size())),
                        element);
    m_bLayoutNeeded = true;
}

void VexlorRichText::removeElement(size_t index) {
    if (index >= m_vElements.size()) return;
    m_vElements.erase(m_vElements.begin() + static_cast<std::ptrdiff_t>(index));
    m_bLayoutNeeded = true;
}

void VexlorRichText::removeElement(RichElement* element) {
    // An element that is not in the list yields the list's size as index, which the other overload
    // ignores.
    removeElement(std::find(m_vElements.begin(), m_vElements.end(), element) - m_vElements.begin());
}

void VexlorRichText::setSize(Size size) {
    m_bLayoutNeeded |= size != getCustomSize();
    Widget::setSize(size);
}

void VexlorRichText::ignoreContentAdaptWithSize(bool ignore) {
    m_bLayoutNeeded |= ignore != isIgnoreContentAdaptWithSize();
    Widget::ignoreContentAdaptWithSize(ignore);
}

void VexlorRichText::formatText() {
    if (!std::exchange(m_bLayoutNeeded, false)) return;
    m_pPieces->removeAllChildren();
    const Size size = isIgnoreContentAdaptWithSize() ? _layOutOneLine() : _layOutWrapped();
    m_pPieces->setContentSize(size);
    setContentSize(size);
}

float VexlorRichText::getHeight() const {
    const Children& pieces = m_pPieces->getChildren();
    if (pieces.empty()) return 0;
    // Starting from a real piece, not an empty rectangle, keeps the origin out of the result when
    // no piece reaches it.
    Rect covered = pieces.front()->getBoundingBox();
    for (const Node* piece : pieces) covered = covered.united(piece->getBoundingBox());
    return covered.size.height;
}

void VexlorRichText::onEnter() {
    Widget::onEnter();
    VexlorUIAccessibility::onEnter();
}

void VexlorRichText::visit() {
    if (isEnabled()) formatText();
    Widget::visit();
}

Size VexlorRichText::_layOutOneLine() {
    NodeList line;
    for (const RichElement* element : m_vElements) {
        // makeNode() may answer null, and such an element is left out of the line.
        if (Node* piece = element->makeNode()) element->paint(line.emplace_back(piece));
    }
    return {addLine(m_pPieces, line, Anchor::Bottom, 0, 0), tallest(line)};
}

Size VexlorRichText::_layOutWrapped() {
    RichTextLines lines(getCustomSize().width);
    for (const RichElement* element : m_vElements) lines.add(*element);

    float top = getCustomSize().height;
    int firstTag = 0;
    for (const NodeList& line : lines.get()) {
        top -= m_fVerticalSpace;
        addLine(m_pPieces, line, Anchor::Top, top, firstTag);
        top -= tallest(line);
        // Tags restart at a fixed step, so the second line begins at 10 and the third at 20,
        // however few pieces came before.
        firstTag += kTagsPerLine;
    }
    return getCustomSize();
}

}
