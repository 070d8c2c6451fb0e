/*
 * Computes sizes and builds the nodes for cards that show a framed picture above a name. frameArea
 * takes the name strip off the cell, and layOutContent lifts the content node by that strip, so y
 * 0 in it is the frame's lower edge. The make functions return nodes without a parent, which the
 * caller adds. Call setName before layOutFrameAndName, since setName clears the label's box and
 * the layout sets it again.
 */
#include "appui/projects/cards/ProjectCardLayout.h"

#include "data/projects/ProjectItem.h"
#include "util/files/Files.h"
#include "widgets/layout/Layout.h"
#include "widgets/pictures/ClipToFitSprite.h"
#include "widgets/text/Ellipsizer.h"

namespace appui::projectCard {

namespace {

/// The frame's picture, which the actor strip's tiles share, is 40 by 45 points and stretches at its middle point.
constexpr engine::Size kFrameImageSize = {40, 45};

}

engine::Size frameArea(engine::Size cellSize) {
    // A cell of 280 by 250 points leaves a frame of 280 by 200.
    return {cellSize.width, cellSize.height - dp(kNameStrip)};
}

void layOutContent(VexlorCard& card, engine::Size cellSize) {
    card.setContentSize(cellSize);
    card.layoutCardContent(cellSize, {cellSize.width / 2, cellSize.height / 2 + dp(kNameStrip)});
}

engine::NineSlice* makeProjectFrame(engine::Color tint) {
    auto* frame = makeFrame(kFrameImage, {dp(280), dp(200)},
                            {dp(kFrameImageSize.width) / 2, dp(kFrameImageSize.height) / 2, 1, 1});
    frame->setColor(tint);
    return frame;
}

engine::Node* makeScreenshot(const data::ProjectItem* project, engine::Size frameSize) {
    ClipToFitSprite* picture = nullptr;
    if (project && project->hasScreenshot()) picture = ClipToFitSprite::create(project->getScreenshotFile());
    // Reached for a null project, one without a screenshot, or a file that gives no sprite.
    if (!picture) picture = ClipToFitSprite::create("blank.png");
    const float margin = dp(kFrameMargin);
    picture->setContentSize({frameSize.width - 2 * margin, frameSize.height - 2 * margin});
    return place(picture, Anchor::BottomLeft, {margin, margin});
}

engine::Label* makeNameLabel() {
    return makeLabel("", dp(24));
}

void setName(engine::Label* label, std::string_view name, float maxWidth) {
    label->setDimensions({});
    Ellipsizer::ellipsize(name, label, maxWidth);
}

void layOutFrameAndName(engine::NineSlice* frame, engine::Node* picture, engine::Label* name, engine::Size size) {
    frame->setPreferredSize(size);
    place(frame, Anchor::Center, size.center());
    if (picture) {
        const float margin = dp(kFrameMargin);
        picture->setContentSize({size.width - 2 * margin, size.height - 2 * margin});
        place(picture, Anchor::BottomLeft, {margin, margin});
    }
    if (name) {
        name->setDimensions({size.width - dp(10), dp(48)});
        name->setVerticalAlignment(engine::VerticalTextAlignment::Center);
        // The name hangs into the strip: 48 points tall from y 5, it ends at -43, within the
        // strip's 50.
        place(name, Anchor::Top, {size.width / 2, dp(5)});
    }
}

}
