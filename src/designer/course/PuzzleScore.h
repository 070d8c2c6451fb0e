#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace runtime {
class Block;
class Runtime;
}

namespace editor {

/// What the course puzzle player counts and reports of an attempt: the stars of a success message, the learner's
/// blocks and the statistics record that a puzzle's scripts may ask for.
class PuzzleScore {
public:
    /// 3 without a value; else the leading integer of the text, with everything below 2 raised to 1.
    static int starsOf(std::optional<std::string_view> value);

    /// The visible blocks of one node: the hat counts 1, waits and literals 0, reporters the sum of their sockets.
    static int countBlocks(const runtime::Block* node);

    /// For each actor named (“Stage” is the stage), each shown hat script that the puzzle made or marked: its count,
    /// under the script's name or else its step name. "total" adds them all.
    static std::map<std::string, int> countScripts(const runtime::Runtime& runtime,
                                                   const std::vector<std::string>& actors);

    /// Stores the record under "puzzle_stats", where the project first holds that name: the background's lists, the
    /// actors' lists, the background's variables, the actors' variables; a variable of the background otherwise.
    /// The record is a new value, so that nothing that shared the old one changes.
    static void storeStats(runtime::Runtime& runtime, const std::map<std::string, int>& counts, int elapsedSeconds,
                           int hints);
};

}
