#pragma once

#include <string>

#include "util/json/JsonFwd.h"

namespace runtime {
class Block;
class Sprite;
}

namespace editor {

class CoursePuzzlePlayer;

/// Turns a puzzle's configuration document into the course puzzle player's restrictions: starting values, palettes
/// per actor, the actors that the learner may edit, starter code, dropdown choices and the options of the panel, the
/// canvas and the runtime. Options apply in the document's order.
class PuzzleConfigurator {
public:
    explicit PuzzleConfigurator(CoursePuzzlePlayer& player) : m_player(player) {}

    void configure(const util::JsonValue& document);
    /// Adds a script to `target`, made from `object` as a puzzle's own block. When the target is shown and only
    /// marked scripts show, the marked scripts it replaces, and a definition of the same function, go first.
    void addCode(runtime::Sprite* target, runtime::Sprite* selected, const util::JsonValue& object);
    /// The block of a script-step object, marked as the puzzle's own; null when it makes none.
    static runtime::Block* deserializeScriptStep(const util::JsonValue& object);

private:
    void _data(const util::JsonValue& data);
    void _option(std::string_view name, const util::JsonValue& value, bool& phoneScrollingRead);
    void _choices(const util::JsonValue& choices);
    void _palettes(const util::JsonValue& document);
    void _code(const util::JsonValue& code, runtime::Sprite* selected);

    CoursePuzzlePlayer& m_player;
    std::string m_sSelected;
    int m_iLayoutStyle = 1;
};

}
