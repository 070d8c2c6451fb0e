/*
 * Swaps mouse wording for touch wording by exact comparison. A text that differs even in case is
 * copied through as it came. Labels and choices are mapped one way only; the mouse pointer's value
 * is also mapped back.
 */
#include "editor/blocks/Web2MobileMapper.h"

#include <utility>

#include "data/i18n/VexlorI18N.h"

namespace editor {

namespace {

constexpr std::string_view kMousePointer = "mouse-pointer";

constexpr std::pair<std::string_view, std::string_view> kTouchLabels[] = {
    {"mouse x", "touch x"},
    {"mouse y", "touch y"},
    {"mouse down?", "touching screen?"},
    {"when actor clicked", "when actor touched"},
};

}

std::string Web2MobileMapper::web2MobileSteps(std::string_view label) {
    for (const auto& [web, mobile] : kTouchLabels) {
        if (label == web) return std::string(mobile);
    }
    return std::string(label);
}

// Both arguments must match: "clicked" from a list other than "screenaction" stays "clicked".
std::string Web2MobileMapper::web2MobileChoices(std::string_view list, std::string_view entry) {
    return std::string(list == "screenaction" && entry == "clicked" ? "touched" : entry);
}

std::string Web2MobileMapper::web2Mobile(std::string_view value) {
    return value == kMousePointer ? VexlorI18N::get("TEXT_CODE_TOUCH_LOCATION") : std::string(value);
}

std::string Web2MobileMapper::mobile2Web(std::string_view value) {
    return std::string(value == "touch location" ? kMousePointer : value);
}

}
