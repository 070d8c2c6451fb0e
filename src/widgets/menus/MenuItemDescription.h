#pragma once

#include <string>

namespace appui {

/// One entry of a card's pop-up menu.
struct MenuItemDescription {
    std::string image;
    std::string text;  ///< already translated
};

}
