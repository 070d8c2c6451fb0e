#pragma once

// The markup of labels, as it is shown: "turn {image:button-cw.png} {angle:15} degrees". A directive is
// {image:FILE}, {param:NAME}, {button:WORD}, {varargs[:TYPE]}, {choice:LIST[:FIRST]}, {color:RRGGBB} or
// {color:reset}, or else a socket {TYPE[:VALUE]}; a line end breaks the label, and "\{" is a brace that opens none.
// Inside a directive a backslash makes the brace or backslash after it plain: {param:a\}} names "a}". The runtime reads
// the same texts for their default values alone, by rules of its own.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

namespace editor {

struct LabelToken {
    enum class Kind { Text, Break, Image, Socket, Choice, Parameter, Varargs, Button };

    Kind kind = Kind::Text;
    /// The words, the file, the socket's type, the parameter's name, the type of the varargs, or the button's word.
    std::string text = {};
    /// What a socket holds at first.
    std::string value = {};
    engine::Color color = engine::kWhite;

    bool operator==(const LabelToken&) const = default;
};

/// Takes any text: a directive that is never closed shows as words.
std::vector<LabelToken> parseLabelMarkup(std::string_view markup);

/// Exactly six hexadecimal digits.
std::optional<engine::Color> parseTextColor(std::string_view digits);

}
