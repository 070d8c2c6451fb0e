#pragma once

#include <pango/pango.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "desktop/host/Handle.h"

namespace desktop {

using FontDescription = Handle<PangoFontDescription, pango_font_description_free>;

/// Turns the app's font names into fonts. A name is a font file on the search paths or in their "fonts/" folder, or a
/// family: then "fonts/FAMILY.ttf" stands in for it, or else the system's nearest font.
/// The system's fonts also supply the letters that a font lacks.
class FontCatalog {
public:
    /// Finding a font anew for each size takes milliseconds, so text is set at this size, in pixels, and scaled.
    static constexpr float kFontSize = 64;

    FontCatalog();

    PangoContext* getContext() const { return m_pContext.get(); }
    const PangoFontDescription* describe(const std::string& name);

private:
    FontDescription _resolve(const std::string& name);
    FontDescription _loadFile(const std::string& path);
    void _addFallbacks();

    Handle<PangoFontMap, g_object_unref> m_pFontMap;
    Handle<PangoContext, g_object_unref> m_pContext;
    std::map<std::string, FontDescription> m_fontsByName;
    bool m_bFallbacksAdded = false;
};

}
