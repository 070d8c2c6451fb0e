#pragma once

// The pieces of a label that take no touches. A piece's origin is the middle of its left edge.

#include <string>

#include "editor/blocks/RenderBlock.h"

namespace editor {

class RenderLabelPiece : public RenderBlock {
protected:
    RenderBlock* _childContainingPoint(Grab, engine::Point) override { return nullptr; }
    RenderLabelInput* _inputContainingPoint(engine::Point, engine::Point) override { return nullptr; }
    AttachSpecs _closestAttachment(const RenderBlock&, engine::Point) override { return {}; }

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

protected:
    void _render() override;

private:
    std::string m_sText;
    engine::Color m_textColor;
};

/// Ends a line, and keeps an empty one as high as a text.
class RenderLabelBreak : public RenderLabelPiece {
public:
    RenderType getType() const override { return RenderType::Break; }

protected:
    void _render() override;
};

class RenderLabelImage : public RenderLabelPiece {
public:
    explicit RenderLabelImage(std::string file) : m_sFile(std::move(file)) {}

    RenderType getType() const override { return RenderType::Image; }

protected:
    void _render() override;

private:
    std::string m_sFile;
};

}
