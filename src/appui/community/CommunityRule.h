#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace appui {

/// One of the community's dos or don'ts: its text, already translated, and its picture.
struct CommunityRuleConfig {
    std::string text;
    const char* image = "blank.png";
};

/// A rule as the publish dialog lists it: the picture, and the text beside it, centred on the picture's height.
class CommunityRule : public engine::Node {
public:
    static CommunityRule* create(std::string_view text, std::string_view image, float width) {
        return engine::create<CommunityRule>(text, image, width);
    }
    using Node::init;
    bool init(std::string_view text, std::string_view image, float width);
};

}
