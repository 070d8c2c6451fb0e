#include "desktop/host/FontCatalog.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <utility>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/MissingAssets.h"

namespace desktop {
namespace {

constexpr std::string_view kDefaultFamily = "Liberation Sans";

bool namesFile(std::string_view name) {
    return name.ends_with(".ttf") || name.ends_with(".otf");
}

/// Projects name fonts too, so a name never leads out of the search paths.
std::optional<std::string> findFontFile(const std::string& name) {
    if (name.starts_with('/') || name.find("..") != std::string::npos) return std::nullopt;
    const auto* files = engine::FileUtils::sharedInstance();
    if (!namesFile(name)) return files->find("fonts/" + name + ".ttf");
    const auto direct = files->find(name);
    return direct ? direct : files->find("fonts/" + name);
}

/// Whether every table that a TrueType or OpenType file lists lies inside it. A cut file passes the face query but
/// draws no glyphs.
bool isWhole(const std::string& path) {
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(path, error);
    std::ifstream file(path, std::ios::binary);
    constexpr size_t kHeader = 12;
    constexpr size_t kRecord = 16;
    std::string header(kHeader, '\0');
    if (error || !file.read(header.data(), kHeader)) return false;
    const auto number = [](std::string_view bytes, size_t at, size_t width) {
        uint64_t value = 0;
        for (size_t i = 0; i < width; ++i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
        return value;
    };
    if (header.starts_with("ttcf")) return true;  // collections list their fonts, not tables; the query checks them
    const uint64_t tables = number(header, 4, 2);
    std::string records(tables * kRecord, '\0');
    if (!file.read(records.data(), std::ssize(records))) return false;
    for (uint64_t table = 0; table < tables; ++table) {
        const uint64_t offset = number(records, table * kRecord + 8, 4);
        const uint64_t length = number(records, table * kRecord + 12, 4);
        if (offset + length > size) return false;
    }
    return true;
}

FontDescription describeFamily(std::string_view family) {
    FontDescription description(pango_font_description_new());
    pango_font_description_set_family(description.get(), std::string(family).c_str());
    return description;
}

}

FontCatalog::FontCatalog() : m_pFontMap(pango_cairo_font_map_new()) {
    const Handle<FcConfig, FcConfigDestroy> config(FcInitLoadConfigAndFonts());
    pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(m_pFontMap.get()), config.get());
    m_pContext.reset(pango_font_map_create_context(m_pFontMap.get()));

    // Text is scaled on its way to the screen, so fitting it to the pixel grid would only distort it.
    const Handle<cairo_font_options_t, cairo_font_options_destroy> options(cairo_font_options_create());
    cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(getContext(), options.get());
    pango_context_set_round_glyph_positions(getContext(), false);
}

const PangoFontDescription* FontCatalog::describe(const std::string& name) {
    if (!std::exchange(m_bFallbacksAdded, true)) _addFallbacks();
    FontDescription& font = m_fontsByName[name];
    if (!font) {
        font = _resolve(name);
        pango_font_description_set_absolute_size(font.get(), kFontSize * PANGO_SCALE);
    }
    return font.get();
}

FontDescription FontCatalog::_resolve(const std::string& name) {
    if (const auto path = findFontFile(name)) {
        if (auto font = _loadFile(*path)) return font;
        engine::log("Cannot read the font {}", *path);
    } else if (namesFile(name)) {
        if (engine::MissingAssets::report(name)) engine::log("Missing font: {}", name);
    } else if (!name.empty() && g_utf8_validate(name.c_str(), -1, nullptr)) {
        return describeFamily(fmt::format("{},{}", name, kDefaultFamily));
    }
    return describeFamily(kDefaultFamily);
}

void FontCatalog::_addFallbacks() {
    // The package's own faces for scripts that its fonts lack, so that the language list reads on any system.
    for (const char* name : {"fonts/fallback-cjk.ttc", "fonts/fallback-thai.ttf"}) {
        const auto path = engine::FileUtils::sharedInstance()->find(name);
        if (!path || !isWhole(*path)) continue;
        auto* fontMap = PANGO_FC_FONT_MAP(m_pFontMap.get());
        if (FcConfigAppFontAddFile(pango_fc_font_map_get_config(fontMap),
                                   reinterpret_cast<const FcChar8*>(path->c_str()))) {
            pango_fc_font_map_config_changed(fontMap);
        }
    }
}

FontDescription FontCatalog::_loadFile(const std::string& path) {
    if (!isWhole(path)) return nullptr;
    const auto* file = reinterpret_cast<const FcChar8*>(path.c_str());
    int faceCount = 0;
    const Handle<FcPattern, FcPatternDestroy> face(FcFreeTypeQuery(file, 0, nullptr, &faceCount));
    auto* fontMap = PANGO_FC_FONT_MAP(m_pFontMap.get());
    if (!face || !FcConfigAppFontAddFile(pango_fc_font_map_get_config(fontMap), file)) return nullptr;
    pango_fc_font_map_config_changed(fontMap);
    return FontDescription(pango_fc_font_description_from_pattern(face.get(), false));
}

}
