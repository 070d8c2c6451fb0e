#pragma once

#include <string_view>

namespace runtime {

class SpriteObj;

/// Tells what a body stands for, so that a contact can be named. It must outlive the body.
struct BodyUserData {
    enum Kind : int { TileSet = 0, Actor = 1, Edge = 2 };

    Kind kind = Edge;
    SpriteObj* node = nullptr;  ///< For an actor.
    std::string_view name;      ///< For an edge or a tile.
};

/// An actor's body: its node.
struct SpriteObjBodyUserData : BodyUserData {
    explicit SpriteObjBodyUserData(SpriteObj* actorNode) : BodyUserData{Actor, actorNode, {}} {}
};

/// A tile's body: its set, by the name that contacts give it, such as "castle tiles".
struct TileSetBodyUserData : BodyUserData {
    explicit TileSetBodyUserData(std::string_view contactName = {}) : BodyUserData{TileSet, nullptr, contactName} {}
};

}
