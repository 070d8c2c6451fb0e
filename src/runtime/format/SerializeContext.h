#pragma once

#include <string>

#include "data/AppFeatureFlags.h"

namespace runtime {

/// The options of one read or write. The defaults suit a project's first level.
struct SerializeContext {
    /// Where the code libraries lie, ending in a slash. Empty for the project's own "lib/".
    std::string m_sLibraryDir;
    /// Whether characters may wear skins that no preset lists.
    bool m_bHasCharacterSkins = data::AppFeatureFlags::appSupportsAssetDownloads();
    /// The document is a bare level: the project's texts, levels and metadata are neither read nor written.
    bool m_bLevelOnly = false;
    /// The document is read back for undo, so the runtime keeps its levels.
    bool m_bSnapshot = false;
    /// Reads onto a canvas of 1024 x 768, whatever the document says.
    bool m_bFixedCanvasSize = true;

    bool keepsLevels() const { return m_bLevelOnly || m_bSnapshot; }
};

}
