#pragma once

namespace runtime {

/// Whoever edits the project that is on the stage. The editor hub implements it.
class StageEditor {
public:
    virtual ~StageEditor() = default;

    /// Does not take ownership. Null removes it.
    static void install(StageEditor* editor) { s_pInstalled = editor; }
    static StageEditor* installed() { return s_pInstalled; }

    /// The user has moved, turned or scaled an actor, so the project wants saving.
    virtual void actorEdited() = 0;

private:
    static inline StageEditor* s_pInstalled = nullptr;
};

}
