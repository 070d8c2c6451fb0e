#pragma once

#include <span>
#include <string>
#include <string_view>

namespace runtime {

/// One of the built-in kinds of tile.
struct TileSet {
    int id;
    std::string_view name;
    /// What an actor that hits one of its tiles has collided with.
    std::string_view contactName;

    /// In the order of their ids.
    static std::span<const TileSet> all();
    /// An id that no set has counts as the castle's.
    static const TileSet& withId(int id);
    /// Null for an unknown name.
    static const TileSet* named(std::string_view name);

    /// The file of its pictures: 8 across, counted from 1 at the top left.
    std::string getSheet() const;
};

}
