#pragma once

#include "engine/scene/Node.h"

namespace appui {

/// The base of the older family of cards, which are plain nodes rather than cells of a list.
class ProjectCardBase : public engine::Node {
public:
    using Node::init;
};

}
