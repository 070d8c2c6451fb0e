/*
 * Turns one `InfoItem` into a node that a dialog can stack. `makeInfoRow` picks the shape: a
 * paragraph alone, a picture alone, or both side by side. The helpers measure their label or
 * picture first and then make a group of that height plus the gap. The picture nodes are the
 * item's own, so building a row rescales them.
 */
#include "widgets/dialogs/InfoRows.h"

#include "widgets/layout/Layout.h"

using namespace engine;

namespace appui {

namespace {

constexpr float kFontPoints = 26;

Label* makeParagraph(const InfoItem& item, float points, float width) {
    return makeLabel(item.paragraph().value_or(std::string()), dp(points),
                     {.width = width, .align = TextAlignment::Left});
}

Node* makeParagraphRow(const InfoItem& item, float width, float gap) {
    // A title outranks a heading, so an item with both is set at 26 * 1.8 = 46.8 points.
    const float emphasis = item.title ? 1.8f : item.heading ? 1.2f : 1;
    const bool indented = item.indent && !item.title && !item.heading;
    Label* label = makeParagraph(item, kFontPoints * emphasis, width - dp(indented ? 96 : 16));

    Node* row = makeGroup({width, heightOf(label) + (item.indent ? gap / 2 : gap)});
    addPinned(row, label, Anchor::TopLeft, dpPoint(indented ? 40 : 0, 0));
    return row;
}

Node* makePictureRow(Node* picture, Point side, float width, float gap) {
    shrinkToFit(picture, {width, 0});
    Node* row = makeGroup({width, heightOf(picture) + gap});
    addPinned(row, picture, side);
    return row;
}

/// Projects lay their pages out for a text that stands off from an image by twice the image's width.
Node* makeCaptionedRow(const InfoItem& item, float width, float gap) {
    // An image wins over a block picture when the item has both.
    Node* picture = item.image ? item.image : item.code;
    const float columns = item.image ? 2 : 1;
    const float margin = dp(16);

    // The node may still carry a scale from an earlier row, which would falsify the measuring
    // below.
    picture->setScale(1);
    const float roomForPicture = width * 2 / 3 - margin;  // the text keeps at least a third
    shrinkToFit(picture, {roomForPicture / columns - margin, 0});
    // With a width of 640, a margin of 16 and a wide image, the room is 410.67 and the picture
    // shrinks to 189.33. The text then starts at floor(2 * 205.33) = 410 and is 214 wide.
    const float left = std::floor(columns * (widthOf(picture) + margin));
    Label* label = makeParagraph(item, kFontPoints, width - left - margin);

    Node* row = makeGroup({width, std::floor(std::max(heightOf(picture), heightOf(label)) + gap)});
    addPinned(row, picture, Anchor::TopLeft);
    addPinned(row, label, Anchor::TopLeft, {left, 0});
    return row;
}

}

Node* makeInfoRow(const InfoItem& item, float width, float gap) {
    if (item.paragraph()) {
        return item.image || item.code ? makeCaptionedRow(item, width, gap) : makeParagraphRow(item, width, gap);
    }
    if (item.image) {
        item.image->setScale(dp(0.5));
        return makePictureRow(item.image, Anchor::Top, width, gap);
    }
    return item.code ? makePictureRow(item.code, Anchor::TopLeft, width, gap) : makeGroup();
}

}
