#pragma once

// How a tap on a socket or on a label's pencil reaches its editor.

#include <functional>
#include <string>

#include "editor/blocks/Definitions.h"

namespace engine {
class Node;
}

namespace editor {

class RenderLabelInput;

/// A variable that the palette is to make.
struct VariableDef {
    std::string name;
    bool global = false;
};

/// Opens the editor that suits the socket's type, or flips a boolean. Inline editors become children of `canvas`.
void presentValueEditor(RenderLabelInput& socket, engine::Node* canvas);

/// The type of the sockets that a plus button adds, when `socket` is one of them; else empty.
std::string _getTypeIfVarArgAndIfVarArgAddButtonHasType(const RenderLabelInput& socket);

/// Takes a dialog's result. Answers an empty text to accept it; on any other the dialog shakes and stays.
template <class Definition>
using Receiver = std::function<std::string(const Definition&)>;

/// These open a dialog on the editor hub, to change something that exists.
void presentFunctionEditor(const FunctionDef& function, Receiver<FunctionDef> receiver);
void presentScriptVarEditor(const ScriptVarDef& variables, Receiver<ScriptVarDef> receiver);

}
