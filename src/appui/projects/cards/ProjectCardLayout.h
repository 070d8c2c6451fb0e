#pragma once

// The layout that the project cards share: a framed picture above a strip that holds the name.

#include <string_view>

#include "engine/render/Label.h"
#include "engine/render/NineSlice.h"
#include "widgets/cards/VexlorCard.h"

namespace data {
class ProjectItem;
}

namespace appui::projectCard {

/// In points, like every length here.
inline constexpr float kNameStrip = 50;
inline constexpr float kFrameMargin = 12.5;
inline constexpr const char* kFrameImage = "projects/project.png";
inline constexpr int kSpinnerTag = 44;

/// The area above the name strip.
engine::Size frameArea(engine::Size cellSize);
/// Sizes the content node to the cell and lifts it above the name strip.
void layOutContent(VexlorCard& card, engine::Size cellSize);
/// The frame's nine-slice, with its stretchable middle.
engine::NineSlice* makeProjectFrame(engine::Color tint);
/// The project's screenshot, or "blank.png", covering the frame less its margin.
engine::Node* makeScreenshot(const data::ProjectItem* project, engine::Size frameSize);
/// A name label that hangs below the frame, from its top at 5 points.
engine::Label* makeNameLabel();
/// Shows as much of `name` as fits on one line of `maxWidth`.
void setName(engine::Label* label, std::string_view name, float maxWidth);
/// Lays out the frame, the picture in it and the name for a frame area of `size`.
void layOutFrameAndName(engine::NineSlice* frame, engine::Node* picture, engine::Label* name, engine::Size size);

}
