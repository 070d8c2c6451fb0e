#pragma once

// What a media chooser may offer, and what it hands back.

#include <optional>
#include <string>
#include <vector>

#include "data/content/MediaTypes.h"

namespace editor {

using data::MediaTypes;

/// One asset that the user picked. A key that the chosen entry lacks is empty here.
struct ChosenMedia {
    struct Costume {
        std::optional<std::string> name;
        std::optional<std::string> file;
    };

    std::optional<std::string> name;
    std::optional<std::string> file;
    /// A whole actor was picked: its costumes, in order.
    std::optional<std::vector<Costume>> actorCostumes;
};

}
