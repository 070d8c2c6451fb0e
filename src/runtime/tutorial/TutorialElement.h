#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/OrderedMap.h"
#include "engine/render/Sprite.h"

namespace data {

/// One piece of a tutorial's page: a line of text, a picture, a block, or a mark between those.
struct TutorialElement {
    enum class Kind {
        Heading,          ///< h1
        Subheading,       ///< h2
        Text,             ///< p, or text outside any line
        ListItem,         ///< li
        PlayLink,         ///< The line up to the end of a link to "PLAY".
        UnorderedList,    ///< Where a ul starts; nothing marks its end.
        OrderedList,      ///< Where an ol starts.
        Padding,          ///< After each p.
        BlockGroupStart,  ///< pre
        BlockGroupEnd,
        StepStart,    ///< div, with its attributes
        CodeOrActor,  ///< Any other link, with its attributes, or an img that has "data-block".
        Image,
    };

    Kind kind;
    std::string text;
    /// Among them "data-actor", "data-stage", "data-context", "data-blockid" and "data-endblockid"; and for a block,
    /// "data-block" (in the project format) with "data-locked".
    engine::OrderedMap<std::string> attributes;
    engine::Ref<engine::Sprite> image;

    /// Empty when absent.
    std::string_view attribute(std::string_view name) const {
        const std::string* value = attributes.find(name);
        return value ? *value : std::string_view();
    }
};

using TutorialElements = std::vector<TutorialElement>;

}
