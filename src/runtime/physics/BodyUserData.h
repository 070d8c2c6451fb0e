#pragma once

#include <string_view>

namespace runtime {

class SpriteObj;

/// Tells what a body stands for, so that a contact can be named. It must outlive the body.
struct BodyUserData {
    SpriteObj* node = nullptr;  ///< For an actor.
    std::string_view name;      ///< For an edge or a tile.
};

}
