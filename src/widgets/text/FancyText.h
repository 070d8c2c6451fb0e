#pragma once

#include <string_view>

#include "engine/scene/Node.h"

/// A screen's title: white, over an outlined shadow.
class FancyText : public engine::Node {
public:
    static FancyText* create(std::string_view text, std::string_view font, float fontSize) {
        return engine::create<FancyText>(text, font, fontSize);
    }
    using Node::init;
    bool init(std::string_view text, std::string_view font, float fontSize);
};
