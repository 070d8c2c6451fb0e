/*
 * Measures and draws label text with Pango and Cairo. Each call lays the text out anew at the
 * catalog's one font size, wraps it in that scale, and brings the result to the wanted size with a
 * factor. `measure` and `rasterize` take their size from the same box calculation. Drawing goes
 * straight into the bitmap's memory, whose pixels are then put in the engine's byte order.
 */
#include "desktop/host/PangoRasterizer.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstring>

#include "desktop/host/FontCatalog.h"

namespace desktop {
namespace {

using engine::TextStyle;

// Pango counts in 1024ths of a pixel in an int. Within these limits, beyond any texture, it cannot overflow.
constexpr float kLargestFont = 4096;
constexpr float kLongestSide = 1'000'000;
// At 64 pixels, 12,000 letters as wide as they are high make a line of 768,000 pixels, or 786
// million units of the int's 2,147 million.
constexpr size_t kMostBytes = 12'000;

constexpr int kBytesPerPixel = 4;

/// From the catalog's one size to `fontSize`.
float scaleFor(float fontSize) {
    // A size of 32 gives 0.5. Sizes below 1, and NaN, which fails the comparison, count as 1.
    return (fontSize >= 1 ? std::min(fontSize, kLargestFont) : 1) / FontCatalog::kFontSize;
}

PangoAlignment toPango(engine::TextAlignment alignment) {
    switch (alignment) {
        case engine::TextAlignment::Center: return PANGO_ALIGN_CENTER;
        case engine::TextAlignment::Right: return PANGO_ALIGN_RIGHT;
        default: return PANGO_ALIGN_LEFT;
    }
}

void setSource(cairo_t* cairo, engine::ColorF color) {
    cairo_set_source_rgba(cairo, color.r, color.g, color.b, color.a);
}

/// Cairo's pixels are native words of 0xAARRGGBB.
void convertToRgba(std::vector<uint8_t>& pixels) {
    for (size_t at = 0; at < pixels.size(); at += kBytesPerPixel) {
        uint32_t argb;
        std::memcpy(&argb, &pixels[at], sizeof argb);
        if (argb == 0) continue;
        // Rotating by one byte brings alpha from the front to the end: 0xFF112233 becomes
        // 0x112233FF. The colours stay multiplied by alpha, as Cairo leaves them.
        const auto color = engine::Color::rgba(std::rotl(argb, CHAR_BIT));
        std::memcpy(&pixels[at], &color, sizeof color);
    }
}

/// A text broken into lines and placed in its box.
class SetLines {
public:
    SetLines(FontCatalog& fonts, std::string_view text, const TextStyle& style)
        : m_style(style),
          m_pLayout(fonts.makeLayout(style.fontName)),
          m_fScale(scaleFor(style.fontSize)),
          m_fMargin(std::ceil(std::clamp(style.outlineWidth, 0.f, kLargestFont))) {
        // Otherwise Pango would swap left and right for paragraphs in right-to-left scripts.
        pango_layout_set_auto_dir(m_pLayout.get(), false);
        pango_layout_set_alignment(m_pLayout.get(), toPango(style.alignment));
        // The width goes to the catalog's scale: a box of 200 with a margin of 2 and font size 32
        // wraps at (200 - 4) / 0.5 = 392.
        if (style.dimensions.width > 0) _wrapAt((style.dimensions.width - 2 * m_fMargin) / m_fScale);
        // The cut may split a character, which `_setText` mends.
        _setText(text.substr(0, kMostBytes));
        _measure();
    }

    engine::Size getBoxSize() const {
        const auto side = [&](float fixed, float needed) {
            // A fixed side includes the margins, while a free one grows by them: 37.2 with a
            // margin of 2 gives 42.
            return std::ceil(fixed > 0 ? std::min(fixed, kLongestSide) : needed + 2 * m_fMargin);
        };
        return {side(m_style.dimensions.width, m_textSize.width), side(m_style.dimensions.height, m_textSize.height)};
    }

    void draw(cairo_t* cairo) const {
        cairo_translate(cairo, m_fMargin, m_fMargin + _getTopGap());
        cairo_scale(cairo, m_fScale, m_fScale);
        if (m_style.outlineWidth > 0) {
            pango_cairo_layout_path(cairo, m_pLayout.get());
            setSource(cairo, m_style.outlineColor);
            // Half of a stroke lies inside the letter, where the fill is then drawn over it, hence
            // the doubling. The division undoes the scale: an outline of 2 at 0.5 strokes 8 units,
            // or 4 pixels.
            cairo_set_line_width(cairo, 2 * m_style.outlineWidth / m_fScale);
            cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke(cairo);
        }
        setSource(cairo, m_style.color);
        pango_cairo_show_layout(cairo, m_pLayout.get());
    }

private:
    void _wrapAt(float width) {
        // Margins wider than the box would make this negative, which Pango takes as no wrapping.
        pango_layout_set_width(m_pLayout.get(), pango_units_from_double(std::clamp(width, 1.f, kLongestSide)));
        pango_layout_set_wrap(m_pLayout.get(), PANGO_WRAP_WORD_CHAR);
        const Handle<PangoAttrList, pango_attr_list_unref> attributes(pango_attr_list_new());
        pango_attr_list_insert(attributes.get(), pango_attr_insert_hyphens_new(false));
        pango_layout_set_attributes(m_pLayout.get(), attributes.get());
    }

    void _setText(std::string_view text) {
        // An empty view may hold a null pointer, and a new layout is empty already.
        if (text.empty()) return;
        const Handle<char, g_free> valid(g_utf8_make_valid(text.data(), static_cast<gssize>(text.size())));
        pango_layout_set_text(m_pLayout.get(), valid.get(), -1);
    }

    /// The last letter of a slanted font leans out of its line, and must not be cut.
    void _measure() {
        PangoRectangle ink;
        PangoRectangle lines;
        pango_layout_get_extents(m_pLayout.get(), &ink, &lines);
        m_textSize = engine::Size(pango_units_to_double(std::max(lines.x + lines.width, ink.x + ink.width)),
                                  pango_units_to_double(lines.height)) *
                     m_fScale;
    }

    /// Several lines that overflow their box start at its top, so that what is lost is their end.
    float _getTopGap() const {
        // A box of 50 with a margin of 2 and text 30 high leaves 16, so centred text starts 8
        // lower. For a single line this may be negative, which moves the line up past the margin.
        float spare = getBoxSize().height - 2 * m_fMargin - std::ceil(m_textSize.height);
        if (pango_layout_get_line_count(m_pLayout.get()) > 1) spare = std::max(spare, 0.f);
        switch (m_style.verticalAlignment) {
            case engine::VerticalTextAlignment::Center: return std::round(spare / 2);
            case engine::VerticalTextAlignment::Bottom: return spare;
            default: return 0;
        }
    }

    // Only referred to, so the caller's style must outlive this object.
    const TextStyle& m_style;
    Layout m_pLayout;
    float m_fScale;
    float m_fMargin;
    engine::Size m_textSize;
};

}

PangoRasterizer::PangoRasterizer() = default;
PangoRasterizer::~PangoRasterizer() = default;

PangoRasterizer::FontMetrics PangoRasterizer::getFontMetrics(const std::string& fontName, float fontSize) {
    const auto font = _fonts().loadFont(fontName);
    const Handle<PangoFontMetrics, pango_font_metrics_unref> metrics(pango_font_get_metrics(font.get(), nullptr));
    return {pango_units_to_double(pango_font_metrics_get_ascent(metrics.get())) * scaleFor(fontSize),
            pango_units_to_double(pango_font_metrics_get_descent(metrics.get())) * scaleFor(fontSize)};
}

engine::Size PangoRasterizer::measure(std::string_view text, const TextStyle& style) {
    return SetLines(_fonts(), text, style).getBoxSize();
}

engine::TextBitmap PangoRasterizer::rasterize(std::string_view text, const TextStyle& style) {
    const SetLines lines(_fonts(), text, style);
    const engine::Size size = lines.getBoxSize();
    engine::TextBitmap bitmap{static_cast<int>(size.width), static_cast<int>(size.height)};
    const int stride = bitmap.width * kBytesPerPixel;
    // The new bytes are zero, which makes transparent pixels for Cairo to draw on.
    bitmap.pixels.resize(static_cast<size_t>(stride) * bitmap.height);
    {
        // The surface must be gone before the pixels are read, as Cairo may hold back drawing
        // until then.
        const Handle<cairo_surface_t, cairo_surface_destroy> surface(cairo_image_surface_create_for_data(
            bitmap.pixels.data(), CAIRO_FORMAT_ARGB32, bitmap.width, bitmap.height, stride));
        const Handle<cairo_t, cairo_destroy> cairo(cairo_create(surface.get()));
        lines.draw(cairo.get());
    }
    convertToRgba(bitmap.pixels);
    return bitmap;
}

/// Listing the system's fonts takes a while, which whoever shows no text is spared. The catalog is the process's, so
/// that Pango's threads never outlive it; the last host may have had other search paths.
FontCatalog& PangoRasterizer::_fonts() {
    if (!m_pFonts) {
        m_pFonts = &FontCatalog::shared();
        m_pFonts->forgetNames();
        // The language may have been set before there was a catalog, when `setLanguage` could only
        // note the code.
        m_pFonts->setLanguage(m_sLanguage);
    }
    return *m_pFonts;
}

void PangoRasterizer::setLanguage(std::string_view code) {
    m_sLanguage = code.empty() ? "en" : std::string(code);
    if (m_pFonts) m_pFonts->setLanguage(m_sLanguage);
}

}
