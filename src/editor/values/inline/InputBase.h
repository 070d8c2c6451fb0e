#pragma once

#include "editor/blocks/RenderLabelInput.h"
#include "engine/scene/Layer.h"

namespace editor {

/// An editor that opens on the script canvas itself, at its socket, and scrolls with the code. At most one is open.
class InputBase : public engine::Layer {
public:
    /// Ahead of the canvas, behind the dialogs and their menus.
    static constexpr int kTouchPriority = -110;

    using Layer::init;
    bool init(RenderLabelInput* socket);

    /// Makes this the open editor.
    virtual void present();
    /// Leaves the canvas and lets go of the socket. Whichever editor was open is no longer.
    virtual void dismiss();
    static void dismissCurrentEditor();
    static InputBase* getCurrentEditor() { return m_pCurrentEditor.get(); }

    /// Null once dismissed.
    RenderLabelInput* getInput() const { return m_pInput; }

    /// Claims every touch, so that the canvas gets none while it is open.
    bool onTouchBegan(const engine::Touch&) override { return true; }

protected:
    engine::Ref<RenderLabelInput> m_pInput;

private:
    static inline engine::WeakRef<InputBase> m_pCurrentEditor;
};

}
