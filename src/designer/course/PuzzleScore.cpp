/*
 * Scores an attempt at a course puzzle: it turns a text into a number of stars, counts the blocks
 * in chosen scripts and files the result in the project's own tables. countScripts runs
 * countBlocks on the hat scripts that pass its filter and adds their sum under "total"; storeStats
 * takes such a map and reads the sum back from the same key. The class holds no state, so the
 * calls depend only on their arguments and on the runtime's sprites.
 */
#include "designer/course/PuzzleScore.h"

#include <cctype>
#include <climits>

#include "runtime/blocks/FlowBlocks.h"
#include "runtime/model/Block.h"
#include "runtime/model/Label.h"
#include "runtime/model/Sprite.h"
#include "runtime/model/StepInfo.h"
#include "runtime/scheduler/Runtime.h"
#include "util/BlockValue.h"
#include "util/ValueTable.h"

namespace editor {

namespace {

constexpr std::string_view kStats = "puzzle_stats";
constexpr std::string_view kTotal = "total";

/// The leading decimal integer: blanks, a sign, then digits. No digits give 0; the value saturates.
long long leadingInteger(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    // Takes one sign at most: "-5" gives -5, while "--5" stops at the second sign and gives 0.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        // Growth stops once the value reaches INT_MAX, though the remaining digits are still
        // consumed. The last step can overshoot to 21474836469 at most, which a long long holds;
        // starsOf cuts it back to int.
        if (value < INT_MAX) value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

}

// " 4 stars" gives 4, while "1", "-5" and "abc" all give 1.
int PuzzleScore::starsOf(std::optional<std::string_view> value) {
    if (!value) return 3;
    const long long stars = leadingInteger(*value);
    if (stars < 2) return 1;
    return stars > INT_MAX ? INT_MAX : static_cast<int>(stars);
}

// Recurses through sockets, containers and following blocks, so one call on a hat counts its whole
// script. A hat, a move and a loop around one plain wait give 1 + 1 + 1 + 0 = 3.
int PuzzleScore::countBlocks(const runtime::Block* node) {
    if (!node) return 0;
    switch (node->getBlockType()) {
        case runtime::BlockType::Literal: return 0;
        case runtime::BlockType::Label: {
            const auto* label = static_cast<const runtime::Label*>(node);
            int count = 0;
            for (int i = 0; i < label->getNumSockets(); ++i) count += countBlocks(label->findSocketAt(i));
            return count;
        }
        case runtime::BlockType::Block: break;
    }
    int count = countBlocks(node->getLabel());
    // Only the wait itself goes uncounted; blocks in its sockets and those after it still add up.
    if (node->getScriptFunc() != runtime::blockControlWait) ++count;
    for (int i = 0; i < node->getNumContainers(); ++i) count += countBlocks(node->getContainerAt(i));
    return count + countBlocks(node->getNext());
}

std::map<std::string, int> PuzzleScore::countScripts(const runtime::Runtime& runtime,
                                                     const std::vector<std::string>& actors) {
    std::map<std::string, int> counts;
    int total = 0;
    for (const std::string& name : actors) {
        runtime::Sprite* actor = name == "Stage" ? runtime.getBackground() : runtime::Sprite::getSpriteByName(name);
        if (!actor) continue;
        for (const auto& top : actor->getScripts()) {
            if (!top || !top->getStepInfo().hat || top->isUIHidden()) continue;
            if (!top->isUIMarked() && !top->isCreatedInPuzzle()) continue;
            const int count = countBlocks(top);
            total += count;
            // Scripts that share a key leave only the last count here, while the total includes
            // each of them.
            counts[top->getName().empty() ? std::string(top->getStepName()) : top->getName()] = count;
        }
    }
    counts[std::string(kTotal)] = total;
    return counts;
}

void PuzzleScore::storeStats(runtime::Runtime& runtime, const std::map<std::string, int>& counts, int elapsedSeconds,
                             int hints) {
    runtime::ValueTable stats;
    runtime::ValueTable perScript;
    for (const auto& [key, count] : counts) perScript.set(key, runtime::BlockValue(count));
    // Looked up in the map that was passed in, since perScript is moved away below; a map without
    // the key reports 0.
    const auto total = counts.find(std::string(kTotal));
    stats.set("blocks_used", runtime::BlockValue(total == counts.end() ? 0 : total->second));
    stats.set("blocks_stats", runtime::BlockValue::createObj(std::move(perScript)));
    stats.set("elapsed_time", runtime::BlockValue(elapsedSeconds));
    stats.set("hints_used", runtime::BlockValue(hints));
    const runtime::BlockValue record = runtime::BlockValue::createObj(std::move(stats));

    // The first table that holds the name keeps the record; a value held there before is replaced, not changed.
    runtime::Sprite* background = runtime.getBackground();
    std::vector<runtime::ValueTable*> tables;
    if (background) tables.push_back(&background->getLists());
    for (const auto& actor : runtime.getSprites()) {
        if (actor) tables.push_back(&actor->getLists());
    }
    if (background) tables.push_back(&background->getVariables());
    for (const auto& actor : runtime.getSprites()) {
        if (actor) tables.push_back(&actor->getVariables());
    }
    // All lists come before any variables, so an actor's list named "puzzle_stats" wins over a
    // background variable of that name.
    for (runtime::ValueTable* table : tables) {
        if (table->contains(kStats)) {
            table->set(kStats, record);
            return;
        }
    }
    if (background) background->getVariables().set(kStats, record);
}

}
