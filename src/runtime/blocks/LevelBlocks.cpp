/*
 * Switches levels, reads and places tiles, and aims the camera. Level changes go through one
 * helper, which resets the calling script before loading, so the blocks evaluate all their sockets
 * first. Tile blocks turn their first two sockets into a cell, either directly or from a point on
 * the stage, and pass it to the stage's tile layer.
 */
#include "runtime/blocks/LevelBlocks.h"

#include <algorithm>
#include <cmath>

#include "runtime/blocks/StepSupport.h"
#include "runtime/stage/Stage.h"
#include "runtime/stage/TileLayer.h"

namespace runtime {

namespace {

/// Loading a level ends the script that asked for it, even when there is no such level.
Step changeLevel(Script& script, const BlockValue& level, const std::vector<std::string>& carried) {
    Runtime& runtime = theRuntime();
    // From here on the script's progress is gone, which is why the level and the carried names
    // arrive already evaluated.
    script.reset();
    if (level.isText()) {
        // Text is tried as a level name first. If no level has that name, it is read as a number
        // below, like any other value.
        if (const std::optional<int> id = runtime.findLevelIdByName(level.textView())) {
            runtime.loadLevel(*id, false, false, false, carried);
            return Step::Wait;
        }
    }
    runtime.loadLevelByIndex(level.getInteger(), carried);
    return Step::Wait;
}

TileLayer& tiles() {
    return *theRuntime().getStage()->getTileLayer();
}

struct Cell {
    int column;
    int row;
};

/// The cell under a point of the stage, in block coordinates.
Cell cellAtPoint(const Args& args) {
    const int x = args.integer(0);
    const int y = args.integer(1);
    const Stage& stage = *theRuntime().getStage();
    const double size = tiles().getTileSize();
    // Points count from the middle of the stage with y upwards, cells from the top left with rows
    // downwards. On a stage 400 wide with tiles of 40, x = 0 gives column 5 and x = -200 column 0.
    // Rounding down makes x = -201 column -1; truncation would put it in column 0.
    return {saturatedInt(std::floor((stage.getWidth() / 2 + x) / size)),
            saturatedInt(std::floor((stage.getHeight() / 2 - y) / size))};
}

Cell cellAt(const Args& args) {
    const int column = args.integer(0);
    const int row = args.integer(1);
    return {column, row};
}

}

// Levels

std::vector<std::string> _blockLooksSetLevelWithActorsEvalActorNames(const Runtime& runtime, std::string_view ownLabel,
                                                                     const std::vector<std::string>& names) {
    // One "all" anywhere overrides the other names.
    if (std::ranges::find(names, "all") != names.end()) return runtime.getSpriteNames(false);
    std::vector<std::string> labels;
    for (const std::string& name : names) {
        // "self" becomes the caller's label before the check for duplicates, so for an actor "dog"
        // the names "self", "cat", "dog" give "dog", "cat". The order of first mention is kept.
        const std::string_view label = name == "self" ? ownLabel : std::string_view(name);
        if (std::ranges::find(labels, label) == labels.end()) labels.emplace_back(label);
    }
    return labels;
}

Step blockLooksSetLevel(Script& script, const Args& args) {
    return changeLevel(script, args.value(0), {});
}

Step blockLooksSetLevelWithActors(Script& script, const Args& args) {
    const BlockValue level = args.value(0);
    const std::vector<std::string> names = args.texts(1);
    // Taken as a copy while the script is still intact, since `changeLevel` resets it.
    const std::string label = actorOf(script).getLabel();
    return changeLevel(script, level, _blockLooksSetLevelWithActorsEvalActorNames(theRuntime(), label, names));
}

BlockValue valueLooksGetLevel(Script&, const Args&) {
    return theRuntime().getCurrentLevelName();
}

BlockValue valueLooksGetLevelNum(Script&, const Args&) {
    return theRuntime().getCurrentLevel();
}

BlockValue valueLooksNumLevels(Script&, const Args&) {
    return theRuntime().getNumLevels();
}

// Tiles

BlockValue valueLooksGetTileAt(Script&, const Args& args) {
    const auto [column, row] = cellAt(args);
    return tiles().getTile(column, row);
}

BlockValue valueLooksGetTileAtPoint(Script&, const Args& args) {
    const auto [column, row] = cellAtPoint(args);
    return tiles().getTile(column, row);
}

Step blockLooksSetTileAt(Script&, const Args& args) {
    const auto [column, row] = cellAt(args);
    const std::string set = args.text(2);
    tiles().placeTile(column, row, set);
    return Step::Done;
}

Step blockLooksSetTileAtPoint(Script&, const Args& args) {
    const auto [column, row] = cellAtPoint(args);
    const std::string set = args.text(2);
    tiles().placeTile(column, row, set);
    return Step::Done;
}

// The viewport

Step blockLooksViewportCamera(Script& script, const Args& args) {
    const std::string target = args.text(0);
    // The word "stage" stands for no actor and passes null to the tile layer; any other name is
    // looked up from the calling script.
    tiles().setCamera(target == "stage" ? nullptr : findActor(script, target));
    return Step::Done;
}

}
