#pragma once

// The catalogue of block kinds. The table itself is in StepTable.cpp.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "runtime/model/StepFunction.h"

namespace runtime {

/// A palette shows a kind when their masks share one of these bits.
namespace palette {
inline constexpr uint32_t kStandard = 1 << 0;
inline constexpr uint32_t kMinecraft = 1 << 1;
inline constexpr uint32_t kDevice = 1 << 2;
inline constexpr uint32_t kBoard = 1 << 3;
inline constexpr uint32_t kSceneryGroup = 1 << 12;
inline constexpr uint32_t kActorGroup = 1 << 13;
}

/// One kind of block. A block points at a copy that keeps its wording (`keptEntryOf`); its texts stay valid for the
/// life of the process.
struct StepInfo {
    std::string_view category;
    std::string_view name;   ///< The "func" of the block in a project, and the key of its wording.
    std::string_view label;  ///< Text with sockets in braces: "repeat {number:10}".
    bool hat = false;
    bool hasNext = false;
    bool reporter = false;
    int containerCount = 0;
    StepFunction function;

    bool hidden = false;  ///< From the palette's search.
    bool stageOnly = false;
    bool actorOnly = false;
    bool translated = false;
    std::string_view keywords;     ///< Further words that find it, with commas between them.
    std::string_view searchLabel;  ///< When not empty, what the search matches in place of the label.
    uint32_t paletteMask = 0;
    bool enabled = false;

    /// "forever", "for" and "for each" have bodies but are not loops for these tests.
    static bool isLoopBlock(StepFunction step);
    static bool isLoopOrIfBlock(StepFunction step);
    bool isLoopBlock() const { return isLoopBlock(function); }
    bool isLoopOrIfBlock() const { return isLoopOrIfBlock(function); }
    bool isIfBlock() const;
    bool isIfElseBlock() const;
    bool isConditionalRepeatBlock() const;
    bool isConditionalRepeatOrIfBlock() const { return isConditionalRepeatBlock() || isIfBlock(); }
    /// The reporter that calls one of the actor's own functions.
    bool isFunctionCall() const;
    /// The command that calls a function of a code library.
    bool isLibraryFunctionCall() const;
    /// Whether a "break" in its body goes on after the block.
    bool requiresNextOnBreak() const;

    /// The groups in braces. Pictures and "{varargs}" count too, though they make no sockets.
    int numArgs() const;
    bool hasVarArgs() const { return label.find("{varargs") != std::string_view::npos; }
};

inline constexpr int kStepCount = 641;

/// Every kind, in catalogue order and in the current language.
std::span<const StepInfo> allSteps();
/// A random kind for a negative index. From `kStepCount` on, the terminator: an entry without name or function.
const StepInfo* getStepByIndex(int index);

/// A copy of the entry as it reads now, which a later change of language leaves as it is.
const StepInfo& keptEntryOf(const StepInfo& step);

/// Null, and one log line, when there is none.
const StepInfo* findStepByFunc(std::string_view name);
/// The first kind that runs `function`.
const StepInfo* findStepByFunc(StepFunction function);

/// Whether the build offers the sound-effect blocks. They load and run either way.
bool bAMBESupportedByApp();

/// "C4" for the MIDI note 60, with flats and never sharps. Empty below 12, and nothing outside 0 to 131.
std::optional<std::string_view> getNoteForId(int note);

/// The step of the kinds that do nothing here. A script holds on it for good; as a reporter it is true.
Step nop(Script& script, const Args& args);

}
