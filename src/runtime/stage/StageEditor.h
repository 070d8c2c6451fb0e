#pragma once

#include "engine/core/Geometry.h"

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
    /// Hides the play and stop controls while the user types an answer, and shows them again.
    virtual void showPlayStop(bool /*visible*/) {}
    // The buttons over the selected actor on the stage.
    virtual void showEditor(bool /*show*/) {}
    /// The user switched the editor between its views from the stage (its edit button).
    virtual void editorViewSwitchedByUser() {}
    virtual void showProperties() {}
    virtual void showController(bool /*show*/) {}
    virtual void deleteCurrentActor() {}
    /// Where the controls of a running project lie along the bottom, in window coordinates; empty when none do.
    virtual engine::Rect getBottomRuntimeControlRectInScreenCoordinates() const { return {}; }
    /// Where the editor's own controls lie along the top, over the stage, in window coordinates; empty when none do.
    virtual engine::Rect getTopControlRectInScreenCoordinates() const { return {}; }

private:
    static inline StageEditor* s_pInstalled = nullptr;
};

}
