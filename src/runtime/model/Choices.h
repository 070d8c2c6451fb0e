#pragma once

// What the "{choice:NAME}" sockets of blocks offer. Projects store these English texts, whatever the language shown.

#include <span>
#include <string_view>
#include <vector>

namespace editor {

struct ChoiceList {
    std::string_view name;
    std::vector<std::string_view> entries;
};

std::span<const ChoiceList> allChoiceLists();

/// Empty when no list has that name.
std::span<const std::string_view> getChoices(std::string_view name);

}
