#pragma once

#include <string>
#include <string_view>

#include "engine/render/TextRasterizer.h"

namespace desktop {

class FontCatalog;

/// Shapes, wraps and draws the text of labels with PangoCairo.
class PangoRasterizer final : public engine::TextRasterizer {
public:
    /// How far a line reaches above and below its baseline, in pixels; both are positive.
    struct FontMetrics {
        double ascent = 0;
        double descent = 0;
    };

    PangoRasterizer();
    ~PangoRasterizer() override;

    FontMetrics getFontMetrics(const std::string& fontName, float fontSize);

    /// The language of the texts to come, as a code such as "zh-HK". Han characters take the letterforms of that
    /// language: Chinese ones for Chinese, Japanese ones for Japanese.
    void setLanguage(std::string_view code);

    engine::Size measure(std::string_view text, const engine::TextStyle& style) override;
    engine::TextBitmap rasterize(std::string_view text, const engine::TextStyle& style) override;

private:
    FontCatalog& _fonts();

    FontCatalog* m_pFonts = nullptr;
    std::string m_sLanguage = "en";
};

}
