#pragma once

#include <string>

namespace appui {

/// One row of a settings list.
struct VexlorSetting {
    enum Kind { Checkbox = 1, Text = 3 };

    int kind = Checkbox;  ///< other kinds take no room
    std::string text;
    std::string key = "UNUSED";  ///< the preference it stands for
    int id = 0;                  ///< a checkbox's tag, and the panel's name of the value
    std::string extra;
};

}
