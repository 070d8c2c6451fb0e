#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {

class Texture;

/// A node that draws texts and pictures of its own rather than through children tells automation and tests what
/// they are, as it would show them through children.
class ShowsOwnParts {
public:
    /// `box` is in the node's own space. Good until the node next changes.
    struct Part {
        std::string_view text;
        const Texture* picture = nullptr;
        Rect box;
    };

    virtual ~ShowsOwnParts() = default;
    /// Appends those that are drawn, in drawing order.
    virtual void listOwnParts(std::vector<Part>& parts) const = 0;
};

}
