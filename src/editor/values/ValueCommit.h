#pragma once

// What every value editor does with its result, and where its dialog goes.

#include "util/BlockValue.h"

class Dialog;

namespace editor {

class RenderLabelInput;

/// Writes `value` into the socket unless it already reads the same, then records one undo step and redraws the
/// script. Answers whether it wrote. A null socket takes nothing.
bool commitValue(RenderLabelInput* socket, runtime::BlockValue value);

/// Adds an editor's dialog above the project editor, or above the running scene when there is none, and gives it back.
template <class T>
T* presentEditorDialog(T* dialog);

void _addEditorDialog(Dialog* dialog);

template <class T>
T* presentEditorDialog(T* dialog) {
    if (dialog) _addEditorDialog(dialog);
    return dialog;
}

}
