/*
 * Writes an editor's result into its socket as one undoable change, and hangs editor dialogs into
 * the scene.
 */
#include "editor/values/ValueCommit.h"

#include "editor/EditorHost.h"
#include "editor/blocks/RenderLabelInput.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "widgets/dialogs/Dialog.h"

namespace editor {

bool commitValue(RenderLabelInput* socket, runtime::BlockValue value) {
    if (!socket) return false;
    const runtime::BlockValue& current = socket->getValue();
    // Both sides are compared as text, so a change of kind alone is not written; a nil socket is
    // written whatever comes.
    if (!current.isNil() && current.getString() == value.getString()) return false;

    // Keeps the socket alive until render() has returned.
    const engine::Ref held = socket;
    socket->setValue(std::move(value));
    EditorHost::current().saveUndo();
    socket->render();
    return true;
}

void _addEditorDialog(Dialog* dialog) {
    engine::Node* parent = EditorHost::current().getHub();
    if (!parent) parent = engine::Director::sharedInstance()->getRunningScene();
    if (parent) parent->addChild(dialog, depth::kDialog);
}

}
