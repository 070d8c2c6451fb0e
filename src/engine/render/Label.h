#pragma once

#include <string>
#include <string_view>

#include "engine/render/TextRasterizer.h"
#include "engine/scene/Node.h"

namespace engine {

class SetText;
class Texture;

/// Whatever shows a text that can be read and changed.
class LabelProtocol {
public:
    virtual ~LabelProtocol() = default;
    virtual void setString(std::string_view text) = 0;
    virtual const std::string& getString() const = 0;
};

/// Text in one font, white until `setColor`. The anchor starts at the centre.
///
/// Every change sets the content size at once, but pixels are made only when the label is first seen, and equal labels
/// share them. So a label is cheap to measure with, and to make anew in every frame.
class Label : public Node, public LabelProtocol {
public:
    /// `fontName` is a font file or a family. Lines wrap at the width of `dimensions` and are cut at its height; a side
    /// of 0 is as long as the text needs. Never null.
    static Label* create(std::string_view text, std::string_view fontName, float fontSize, Size dimensions = {},
                         TextAlignment alignment = TextAlignment::Center,
                         VerticalTextAlignment verticalAlignment = VerticalTextAlignment::Top);

    Label();
    bool initWithString(std::string_view text, const TextStyle& style);

    /// An empty text has size 0, whatever the dimensions.
    void setString(std::string_view text) override;
    const std::string& getString() const override { return m_sText; }

    void setFontName(std::string_view fontName);
    const std::string& getFontName() const { return m_style.fontName; }
    void setFontSize(float fontSize);
    float getFontSize() const { return m_style.fontSize; }
    void setDimensions(Size dimensions);
    Size getDimensions() const { return m_style.dimensions; }
    void setHorizontalAlignment(TextAlignment alignment);
    TextAlignment getHorizontalAlignment() const { return m_style.alignment; }
    void setVerticalAlignment(VerticalTextAlignment alignment);
    VerticalTextAlignment getVerticalAlignment() const { return m_style.verticalAlignment; }
    /// An outline around the glyphs, which keeps its own colour; a width of 0 removes it.
    void setOutline(Color color, float width);

    /// The size of the set text. The content size is the same until it is set by hand, which does not stretch the text.
    Size getTextSize() const;
    /// Makes the pixels now. Null for an empty text and for one too large for a texture.
    Texture* getTexture();

    bool hasOpacity() const override { return true; }

protected:
    void drawSelf() override;
    std::optional<Rect> getDrawBounds() const override { return Rect({}, getTextSize()); }

private:
    template <class T, class Value>
    void _change(T& field, const Value& value);
    void _layOut();
    SetText* _getPaintedText();

    std::string m_sText;
    TextStyle m_style;
    Ref<SetText> m_pSetText;
    /// The same text with the label's colour painted in, for when a tint would spoil an outline or an emoji.
    Ref<SetText> m_pPaintedText;
};

}
