/*
 * Converts the saved word for a script layout to the enum and back, and answers whether the line
 * layout applies.
 */
#include "runtime/format/MVOCodeCanvasConfig.h"

#include <algorithm>
#include <array>

#include "data/i18n/VexlorI18N.h"

namespace editor {
namespace {

using enum CodeAlignmentStyle;

/// In the order of the styles.
constexpr std::array<std::string_view, 3> kStyleWords{"", "2D", "line"};

}

std::string_view MVOCodeCanvasConfig::getCodeAlignmentStyleAsString() const {
    // The enum value is the index, so a new style needs its word at the same position.
    return kStyleWords[static_cast<size_t>(m_eCodeAlignmentStyle)];
}

void MVOCodeCanvasConfig::setCodeAlignmentStyleUsingString(std::string_view word) {
    // "line" is found at index 2, which is `CodeAlignmentLine`; an unknown word gives no
    // alignment.
    const auto found = std::ranges::find(kStyleWords, word);
    m_eCodeAlignmentStyle =
        found == kStyleWords.end() ? CodeAlignmentNone : static_cast<CodeAlignmentStyle>(found - kStyleWords.begin());
}

void MVOCodeCanvasConfig::enableLineLayoutStyle(bool enabled) {
    // Switching the line layout off selects 2D, not none.
    m_eCodeAlignmentStyle = enabled ? CodeAlignmentLine : CodeAlignment2D;
}

bool MVOCodeCanvasConfig::isLineLayoutStyle() const {
    // In other languages the stored style stays "line" and is saved as such.
    return m_eCodeAlignmentStyle == CodeAlignmentLine && VexlorI18N::isEnglish();
}

}
