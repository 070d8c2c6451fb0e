#pragma once

#include <string>
#include <string_view>

#include "util/BlockValue.h"

namespace runtime {

/// The default value of each socket of a label template, in order. Images and varargs groups are no sockets.
///
/// A socket is written {type}, {type:default}, {choice:list} or {choice:list:default}, and braces nest inside it.
/// A brace just after a backslash opens nothing.
ValueList defaultSocketValues(std::string_view labelTemplate);

/// A name, such as a function's, as a label template that shows it as it was typed: each opening brace gets a backslash
/// before it, so a name without one is its own template.
std::string escapeLabelText(std::string_view text);

/// A name, such as a parameter's, as the value of a socket, "{param:VALUE}": a backslash goes before each brace, and
/// before a backslash that would otherwise make the next one plain, so a name without braces is its own value.
std::string escapeLabelValue(std::string_view text);

/// The name that `escapeLabelValue` wrote: a backslash before a brace or a backslash stands for that character.
std::string unescapeLabelValue(std::string_view value);

/// Inside a socket, whether the backslash at `place` makes the character after it plain.
bool isLabelEscape(std::string_view text, size_t place);

}
