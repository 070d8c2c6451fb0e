#pragma once

// The pieces of a label that take no touches. A piece's origin is the middle of its left edge.

#include <string>

#include "editor/blocks/RenderBlock.h"
#include "engine/render/SetText.h"

namespace editor {

class RenderLabelPiece : public RenderBlock {
public:
    void _render() override {}
    RenderBlock* _childContainingPoint(Grab, engine::Point) override { return nullptr; }
    RenderLabelInput* _inputContainingPoint(engine::Point, engine::Point) override { return nullptr; }
    AttachSpecs _closestAttachment(const RenderBlock&, engine::Point) override { return {}; }

protected:
    /// Adds a picture of the app or else of the project, as high as a line, and takes its size. A missing one is left
    /// out.
    void _addIcon(const std::string& file);
};

class RenderLabelText : public RenderLabelPiece {
public:
    /// The colour shows only in the text-code looks.
    explicit RenderLabelText(std::string text, engine::Color color = engine::kWhite)
        : m_sText(std::move(text)), m_textColor(color) {}

    RenderType getType() const override { return RenderType::Text; }
    const std::string& getText() const { return m_sText; }
    engine::Color getTextColor() const { return m_textColor; }
    engine::Color getShownColor() const;
    /// The text as it was measured at the last `_render`, for the label to draw; null when there is nothing to draw.
    const engine::Ref<engine::SetText>& getSetText() const { return m_pSetText; }

    /// Measures the text, which its label draws: a label of many words is then one node, not one for each.
    void _render() override;

private:
    std::string m_sText;
    engine::Ref<engine::SetText> m_pSetText;
    engine::Color m_textColor;
};

/// Ends a line, and keeps an empty one as high as a text.
class RenderLabelBreak : public RenderLabelPiece {
public:
    RenderLabelBreak();

    RenderType getType() const override { return RenderType::Break; }
};

class RenderLabelImage : public RenderLabelPiece {
public:
    explicit RenderLabelImage(const std::string& file) { _addIcon(file); }

    RenderType getType() const override { return RenderType::Image; }
};

}
