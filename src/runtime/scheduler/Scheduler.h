#pragma once

#include <functional>
#include <vector>

#include "engine/core/Ref.h"

namespace runtime {

class Script;

enum class RunMode {
    Normal,  ///< At most 19 slices a frame.
    Turbo,   ///< Slices for one frame interval.
};

using ScriptList = std::vector<engine::Ref<Script>>;
using ScriptFilter = std::function<bool(const Script&)>;

/// The running scripts, and whose turn it is.
class Scheduler {
public:
    const ScriptList& scripts() const { return m_vScripts; }
    bool contains(const Script* script) const;
    /// The script at the cursor, if there is one.
    Script* current() const;

    void append(Script* script);
    /// Stops the chosen scripts. The cursor keeps its index.
    void stop(const ScriptFilter& isChosen);
    /// Stops the chosen scripts, and moves the cursor back by one for each.
    void withdraw(const ScriptFilter& isChosen);
    void clear();

    /// Gives out one frame's slices, round robin. However greedy the scripts are, it returns after about a second.
    /// A script may change `mode` meanwhile.
    void runSlices(const RunMode& mode);

private:
    Script* _takeTurn();
    void _finish(Script& script);
    /// The number of scripts for one that is not among them.
    int _indexOf(const Script& script) const;

    ScriptList m_vScripts;
    int m_iCursor = 0;
    engine::Ref<Script> m_pCutOff;  // ran out of time inside "do until done", so it goes on first
};

}
