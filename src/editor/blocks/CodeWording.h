#pragma once

#include <string_view>

#include "editor/blocks/RenderCode.h"

namespace editor {

/// How one kind of block reads in a text language.
struct CodeWording {
    std::string_view step;
    /// Label markup. A first "%s" stands for a function's name and a second for its parameters.
    std::string_view start;
    std::string_view end = {};
};

/// Null for most kinds, and for all in the blocks look.
const CodeWording* findCodeWording(CodeType type, std::string_view step);

}
