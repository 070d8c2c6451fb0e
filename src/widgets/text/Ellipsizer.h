#pragma once

#include <string>
#include <string_view>

#include "engine/render/Label.h"

/// Shortens texts so that they fit, never inside a character.
class Ellipsizer {
public:
    static constexpr std::string_view kDots = "...";

    /// At most `maxBytes` of the text, and dots if that is not all. `asciiOnly` leaves any other text whole.
    static std::string ellipsize(std::string_view text, size_t maxBytes, bool asciiOnly = false);

    /// Shows as much of `text` on `label` as fits `maxWidth` together with the suffix, and answers that.
    /// The label's scale is not counted. A negative width leaves the label alone and answers nothing.
    static std::string ellipsize(std::string_view text, engine::Label* label, float maxWidth,
                                 std::string_view suffix = kDots);
    /// The same for the height of `box`, on a label that wraps at a width of its own.
    static std::string ellipsize(std::string_view text, engine::Label* label, engine::Size box,
                                 std::string_view suffix = kDots);
};
