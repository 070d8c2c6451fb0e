#pragma once

#include <string>
#include <string_view>

namespace editor {

/// Projects speak of a mouse and of clicks; on a touch screen the same things are shown as touches.
/// Any other text comes back unchanged.
class Web2MobileMapper {
public:
    static std::string web2MobileSteps(std::string_view label);
    static std::string web2MobileChoices(std::string_view list, std::string_view entry);
    static std::string web2Mobile(std::string_view value);
    /// Knows the English wording only.
    static std::string mobile2Web(std::string_view value);
};

}
