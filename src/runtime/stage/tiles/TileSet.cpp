/*
 * Looks up the built-in tile sets by id or name in one constant table, and derives a set's picture
 * file from its name. The references, pointers and span handed out point into that table, so they
 * stay valid for the whole run.
 */
#include "runtime/stage/tiles/TileSet.h"

#include <algorithm>

namespace runtime {
namespace {

constexpr TileSet kTileSets[] = {
    {0, "transparent", "transparent tiles"},
    {1, "castle", "castle tiles"},
    {2, "ruins", "ruins tiles"},
    {3, "jungle", "jungle tiles"},
    {4, "stone", "stone tiles"},
    {5, "stonevines", "stonevines tiles"},
    {6, "scifi", "scifi tiles"},
    {7, "scifiwreck", "scifiwreck tiles"},
    {8, "space", "space tiles"},
    {9, "steampunk", "steampunk tiles"},
    {10, "steampunkwreck", "steampunkwreck tiles"},
    {11, "trees", "trees tiles"},
    {12, "clouds", "clouds tiles"},
    {13, "ice", "ice tiles"},
    {14, "fire-", "fire- tiles"},
    {15, "waterfall-", "waterfall- tiles"},
    {16, "coral", "coral tiles"},
    {17, "dirt", "dirt tiles"},
    {18, "purplegeode", "purplegeode tiles"},
    {258, "acid-", "acid- tiles"},
};
// Picked by position, so the castle must stay second in the table.
constexpr const TileSet& kCastle = kTileSets[1];

}

std::span<const TileSet> TileSet::all() {
    return kTileSets;
}

const TileSet& TileSet::withId(int id) {
    const auto* found = std::ranges::find(kTileSets, id, &TileSet::id);
    return found == std::end(kTileSets) ? kCastle : *found;
}

const TileSet* TileSet::named(std::string_view name) {
    // The match is exact and includes a final hyphen: "fire-" is found, "fire" is not.
    const auto* found = std::ranges::find(kTileSets, name, &TileSet::name);
    return found == std::end(kTileSets) ? nullptr : found;
}

std::string TileSet::getSheet() const {
    // The eraser has no pictures of its own.
    if (id == 0) return kCastle.getSheet();
    // "castle" gives level/castle.png, and "fire-" gives level/fire-1.png.
    return "level/" + std::string(name) + (name.ends_with('-') ? "1.png" : ".png");
}

}
