#pragma once

#include <pango/pango.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/host/Handle.h"

namespace desktop {

using FontDescription = Handle<PangoFontDescription, pango_font_description_free>;
using Layout = Handle<PangoLayout, g_object_unref>;

/// Turns the app's font names into fonts. A name is a font file on the search paths or in their "fonts/" folder, or a
/// family: then "fonts/FAMILY.ttf" stands in for it, or else the system's nearest font.
/// The system's fonts also supply the letters that a font lacks.
///
/// Pango looks fonts up on threads of its own, which go on reading the font map after the call that started them
/// has returned, and free what they hold through it. So a font map never changes once it is in use, and is never
/// freed: every font file that the search paths hold goes into its configuration before the first text. A file
/// that turns up later, such as one in a project's folder, gets a new map with all the fonts so far, and the old
/// one is kept. Main thread only.
class FontCatalog {
public:
    /// Finding a font anew for each size takes milliseconds, so text is set at this size, in pixels, and scaled.
    static constexpr float kFontSize = 64;

    /// The process's one catalog, which lives to the end.
    static FontCatalog& shared();

    /// An empty layout in the font of `name`, at `kFontSize`.
    Layout makeLayout(const std::string& name);
    /// The font of `name` at `kFontSize`.
    Handle<PangoFont, g_object_unref> loadFont(const std::string& name);

    /// The language whose letterforms shared letters take, as a code such as "zh-HK".
    void setLanguage(std::string_view code);
    /// Reads the search paths afresh, for a host whose paths are not the last one's.
    void forgetNames();

private:
    FontCatalog() = default;

    struct Described {
        PangoContext* context;
        const PangoFontDescription* font;
    };

    /// The font of `name`, and the context of the font map that holds it.
    Described _describe(const std::string& name);
    void _listFonts();
    const PangoFontDescription* _addFile(const std::string& path);
    FontDescription _resolve(const std::string& name);
    void _openFontMap();

    /// Each font file seen, with its face; a null face where the file is no usable font.
    std::map<std::string, FontDescription> m_filesByPath;
    std::map<std::string, FontDescription> m_fontsByName;
    /// Every context made, each holding its font map; the last is the one in use.
    std::vector<Handle<PangoContext, g_object_unref>> m_contexts;
    PangoLanguage* m_pLanguage = pango_language_from_string("en");
    bool m_bListed = false;
    bool m_bFilesAdded = false;
};

}
