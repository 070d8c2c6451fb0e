#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Node.h"
#include "util/json/JsonFwd.h"

namespace appui {

/// One row of an `InfoDialog`: buttons if it has any, else a paragraph, a picture, or a picture beside a paragraph.
struct InfoItem {
    using Text = std::optional<std::string>;

    struct Confirm {
        std::string yes;
        std::string no;
    };

    // The first of these four is what is shown; the first of the last three says how.
    Text text = {};
    Text title = {};
    Text heading = {};
    Text indent = {};

    engine::Ref<engine::Node> image = {};
    engine::Ref<engine::Node> code = {};  ///< the picture of a block

    Text linkText = {};     ///< the caption of a single button
    std::string link = {};  ///< what that button opens, if anything
    std::optional<Confirm> confirm = {};

    const Text& paragraph() const { return text ? text : title ? title : heading ? heading : indent; }
};

using InfoItems = std::vector<InfoItem>;

/// Reads the array of items that a project has written. An item whose image cannot be loaded is left out, and so are
/// links that lead anywhere but to the web.
InfoItems readInfoItems(const util::JsonValue& array);

}
