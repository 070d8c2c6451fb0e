#include "desktop/host/FontCatalog.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <utility>
#include <vector>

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

/// The face of a font file, or null when the file is no usable font.
FontDescription readFace(const std::string& path) {
    if (!isWhole(path)) return nullptr;
    int faceCount = 0;
    const Handle<FcPattern, FcPatternDestroy> face(
        FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(path.c_str()), 0, nullptr, &faceCount));
    return face ? FontDescription(pango_fc_font_description_from_pattern(face.get(), false)) : nullptr;
}

/// The names of the font files that lie in a search path or in its "fonts/" folder, without the folder.
std::set<std::string> listFontFiles() {
    const auto* files = engine::FileUtils::sharedInstance();
    const std::string package = files->getPackagePath();
    std::vector<std::filesystem::path> folders{package};
    for (const std::string& folder : files->getSearchPaths())
        folders.emplace_back(engine::FileUtils::isAbsolutePath(folder) ? folder : package + folder);
    std::set<std::string> names;
    for (const std::filesystem::path& folder : folders) {
        for (const char* below : {"", "fonts"}) {
            std::error_code error;
            for (std::filesystem::directory_iterator entry(folder / below, error), end; !error && entry != end;
                 entry.increment(error)) {
                std::string name = entry->path().filename().string();
                if (namesFile(name)) names.insert(std::move(name));
            }
        }
    }
    return names;
}

}

FontCatalog& FontCatalog::shared() {
    // Never destroyed: Pango's threads may still be at work on its font maps when the process ends.
    static FontCatalog* const catalog = new FontCatalog;
    return *catalog;
}

Layout FontCatalog::makeLayout(const std::string& name) {
    const auto [context, font] = _describe(name);
    Layout layout(pango_layout_new(context));
    pango_layout_set_font_description(layout.get(), font);
    return layout;
}

Handle<PangoFont, g_object_unref> FontCatalog::loadFont(const std::string& name) {
    const auto [context, font] = _describe(name);
    return Handle<PangoFont, g_object_unref>(pango_context_load_font(context, font));
}

void FontCatalog::setLanguage(std::string_view code) {
    m_pLanguage = pango_language_from_string(std::string(code).c_str());
    if (!m_contexts.empty()) pango_context_set_language(m_contexts.back().get(), m_pLanguage);
}

void FontCatalog::forgetNames() {
    m_fontsByName.clear();
    m_bListed = false;
}

FontCatalog::Described FontCatalog::_describe(const std::string& name) {
    _listFonts();
    FontDescription& font = m_fontsByName[name];
    if (!font) {
        font = _resolve(name);
        pango_font_description_set_absolute_size(font.get(), kFontSize * PANGO_SCALE);
    }
    // Only now, since the name may have brought a file that the font map in use lacks.
    if (std::exchange(m_bFilesAdded, false) || m_contexts.empty()) _openFontMap();
    return {m_contexts.back().get(), font.get()};
}

void FontCatalog::_listFonts() {
    if (std::exchange(m_bListed, true)) return;
    const auto* files = engine::FileUtils::sharedInstance();
    // The package's own faces for scripts that its fonts lack, so that the language list reads on any system.
    for (const char* name : {"fonts/fallback-cjk.ttc", "fonts/fallback-thai.ttf"}) {
        if (const auto path = files->find(name)) _addFile(*path);
    }
    // Each file as its name, "fonts/" and its name, or its family name would find it.
    for (const std::string& name : listFontFiles()) {
        for (const auto& path : {findFontFile(name), files->find("fonts/" + name)}) {
            if (path) _addFile(*path);
        }
    }
}

const PangoFontDescription* FontCatalog::_addFile(const std::string& path) {
    const auto [file, isNew] = m_filesByPath.try_emplace(path);
    if (isNew) {
        file->second = readFace(path);
        if (file->second) m_bFilesAdded = true;
    }
    return file->second.get();
}

FontDescription FontCatalog::_resolve(const std::string& name) {
    if (const auto path = findFontFile(name)) {
        if (const PangoFontDescription* face = _addFile(*path))
            return FontDescription(pango_font_description_copy(face));
        engine::log("Cannot read the font {}", *path);
    } else if (namesFile(name)) {
        if (engine::MissingAssets::report(name)) engine::log("Missing font: {}", name);
    } else if (!name.empty() && g_utf8_validate(name.c_str(), -1, nullptr)) {
        return describeFamily(fmt::format("{},{}", name, kDefaultFamily));
    }
    return describeFamily(kDefaultFamily);
}

void FontCatalog::_openFontMap() {
    const Handle<FcConfig, FcConfigDestroy> config(FcInitLoadConfigAndFonts());
    for (const auto& [path, face] : m_filesByPath) {
        if (face) FcConfigAppFontAddFile(config.get(), reinterpret_cast<const FcChar8*>(path.c_str()));
    }
    const Handle<PangoFontMap, g_object_unref> fontMap(pango_cairo_font_map_new());
    pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(fontMap.get()), config.get());
    PangoContext* context = m_contexts.emplace_back(pango_font_map_create_context(fontMap.get())).get();

    // Text is scaled on its way to the screen, so fitting it to the pixel grid would only distort it.
    const Handle<cairo_font_options_t, cairo_font_options_destroy> options(cairo_font_options_create());
    cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(context, options.get());
    pango_context_set_round_glyph_positions(context, false);
    pango_context_set_language(context, m_pLanguage);
}

}
