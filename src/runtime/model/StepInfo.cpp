/*
 * Holds the live table of block kinds and answers lookups in it by index, by name and by step
 * function. The table is built on first use, and a change of language rewrites its wording in
 * place, so pointers into it stay valid but read differently afterwards. A snapshot is kept of
 * each wording, and `keptEntryOf` trades a live entry for its twin in the newest one. Small tests
 * on the step function tell loops, ifs and calls apart.
 */
#include "runtime/model/StepInfo.h"

#include <functional>

#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>

#include "data/AppFeatureFlags.h"
#include "data/i18n/VexlorI18N.h"
#include "engine/core/Immortal.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "runtime/blocks/FlowBlocks.h"
#include "runtime/blocks/FunctionBlocks.h"
#include "runtime/model/StepTable.h"

namespace runtime {
namespace {

constexpr StepInfo kTerminator{.translated = true, .enabled = true};

constexpr int kNoteCount = 132;
constexpr int kNotesInOctave = 12;
constexpr std::array<std::string_view, kNotesInOctave> kPitches = {"C",  "Db", "D",  "Eb", "E",  "F",
                                                                   "Gb", "G",  "Ab", "A",  "Bb", "B"};

/// Made on first use, since it needs the feature flags and the language tables.
struct Catalogue {
    Catalogue() {
        // The map points into `g_steps`, so that vector may change its entries but must not grow
        // or shrink afterwards.
        for (const StepInfo& step : g_steps) byName.emplace(step.name, &step);
        // `keptEntryOf` needs a snapshot to read even before the first change of language.
        kept.push_back(g_steps);
        VexlorI18N::addLanguageListener([this] { takeWording(); });
    }

    /// A kind of which the language says nothing keeps the wording that it has.
    void takeWording() {
        for (StepInfo& step : g_steps) {
            if (const auto text = VexlorI18N::findBlockText(step.name)) {
                step.label = text->label;
                step.searchLabel = text->searchLabel.value_or(step.searchLabel);
            }
        }
        kept.push_back(g_steps);
    }

    std::vector<StepInfo> g_steps = makeStepTable();
    std::unordered_map<std::string_view, const StepInfo*> byName;
    /// A copy of the table in each wording that it had, for the blocks made then; moving a vector leaves its entries
    /// where they are.
    std::vector<std::vector<StepInfo>> kept;
};

const Catalogue& catalogue() {
    return engine::immortal<Catalogue>();
}

std::vector<std::string> makeNoteNames() {
    std::vector<std::string> names(kNotesInOctave);
    // Note 70 has pitch 10, "Bb", and octave 70 / 12 - 1 = 4, which makes "Bb4". The first 12
    // names stay empty.
    for (int note = kNotesInOctave; note < kNoteCount; ++note)
        names.push_back(fmt::format("{}{}", kPitches[note % kNotesInOctave], note / kNotesInOctave - 1));
    return names;
}

}

bool StepInfo::isLoopBlock(StepFunction step) {
    // A throwaway entry with just its function set lets the static test reuse the member one.
    return step == blockControlRepeat || StepInfo{.function = step}.isConditionalRepeatBlock();
}

bool StepInfo::isLoopOrIfBlock(StepFunction step) {
    return isLoopBlock(step) || StepInfo{.function = step}.isIfBlock();
}

bool StepInfo::isIfBlock() const {
    return function == blockControlIf || isIfElseBlock();
}

bool StepInfo::isIfElseBlock() const {
    return function == blockControlIfElse;
}

bool StepInfo::isConditionalRepeatBlock() const {
    return function == blockControlRepeatUntil || function == blockControlWhile || function == blockControlForeverIf;
}

bool StepInfo::isFunctionCall() const {
    return function == valueControlCall;
}

bool StepInfo::isLibraryFunctionCall() const {
    return function == blockControlCallLibrary;
}

bool StepInfo::requiresNextOnBreak() const {
    return function == blockControlForeverIf;
}

int StepInfo::numArgs() const {
    int groups = 0;
    int depth = 0;
    // Only the brace that brings the depth back to 0 closes a group. "format {string:hello {0}}
    // with {varargs}" runs through 1, 2, 1, 0 and then 1, 0, which makes 2 groups.
    for (const char character : label) {
        if (character == '{') ++depth;
        if (character == '}' && --depth == 0) ++groups;
    }
    return groups;
}

const StepInfo& keptEntryOf(const StepInfo& step) {
    const Catalogue& table = catalogue();
    const StepInfo* first = table.g_steps.data();
    const StepInfo* end = first + table.g_steps.size();
    // `step` may lie outside the table, as the terminator does, and the standard function objects
    // give unrelated pointers a reliable order where the bare operators don't.
    const bool isListed = std::less_equal<>()(first, &step) && std::less<>()(&step, end);
    return isListed ? table.kept.back()[static_cast<size_t>(&step - first)] : step;
}

std::span<const StepInfo> allSteps() {
    return catalogue().g_steps;
}

const StepInfo* getStepByIndex(int index) {
    if (index < 0) index = engine::Random::below(kStepCount);
    // `kStepCount` has to match the length of the table: the bound comes from the constant, not
    // from the span.
    return index < kStepCount ? &allSteps()[index] : &kTerminator;
}

const StepInfo* findStepByFunc(std::string_view name) {
    const auto& byName = catalogue().byName;
    if (const auto found = byName.find(name); found != byName.end()) return found->second;
    engine::log("not found: {}", name);
    return nullptr;
}

const StepInfo* findStepByFunc(StepFunction function) {
    const auto steps = allSteps();
    // Several kinds can share a step. For `blockMCPEGive` this yields the row of that name, which
    // stands before "blockMCPEGiveAmount" and "blockMCPEGiveData".
    if (const auto found = std::ranges::find(steps, function, &StepInfo::function); found != steps.end())
        return &*found;
    engine::log("not found");
    return nullptr;
}

bool bAMBESupportedByApp() {
    return data::AppFeatureFlags::appSupportsAdvancedMusicEffectBlocks();
}

std::optional<std::string_view> getNoteForId(int note) {
    static const std::vector<std::string> g_pszNotes = makeNoteNames();
    if (note < 0 || note >= kNoteCount) return std::nullopt;
    return g_pszNotes[note];
}

}
