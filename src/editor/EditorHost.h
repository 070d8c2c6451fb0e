#pragma once

#include <functional>

#include "editor/MediaChoice.h"
#include "editor/MediaTypes.h"
#include "engine/core/Geometry.h"

namespace engine {
class Dictionary;
class Node;
}

namespace runtime {
class Sprite;
}

namespace editor {

/// What block views and value editors need of the project editor around them. The editor hub implements it; this base
/// answers as if no project were open.
class EditorHost {
public:
    virtual ~EditorHost() = default;

    /// Does not take ownership. Null removes it.
    static void install(EditorHost* host) { s_pInstalled = host; }
    static EditorHost& current() {
        static EditorHost none;
        return s_pInstalled ? *s_pInstalled : none;
    }

    /// The parent of the editors' dialogs. May be null.
    virtual engine::Node* getHub() { return nullptr; }

    /// Marks the project as changed.
    virtual void setDirty() {}
    /// Records the project as it is now as one undo step.
    virtual void saveUndo() {}
    /// The blocks of the shown scripts look different without an undo step, as while a text is typed into a socket.
    virtual void scriptsRedrawn() {}
    /// Shows the actors and their costumes in the actor strip anew.
    virtual void refreshActors() {}
    /// Opens the guide that explains how to pair a device, at that device's page.
    virtual void showPairingGuide(int /*page*/) {}

    /// The actor whose scripts are shown. May be null.
    virtual runtime::Sprite* getEditingSprite() { return nullptr; }
    virtual bool isBackgroundSelected() { return false; }

    // The edges of the script canvas, for a box given by its top left corner in the canvas's content.

    virtual bool extendsOffBottom(engine::Point /*corner*/, engine::Size /*size*/) { return false; }
    /// `overflow` receives how far, in zoomed units.
    virtual bool extendsOffTop(engine::Point /*corner*/, engine::Size /*size*/, float& /*overflow*/) { return false; }
    /// The nearest left edge that keeps the box in view.
    virtual int getAdjustedUpperLeftX(engine::Point corner, engine::Size /*size*/) {
        return static_cast<int>(corner.x);
    }

    /// Opens the media chooser on the request's kinds; it calls `picked` once the user has chosen, or `paint` when
    /// the user chose to draw. Nothing when there is none.
    virtual void openMediaChooser(MediaChoiceRequest /*request*/) {}

    /// Adds to the project an actor made elsewhere, described as the media chooser describes a theme's actor:
    /// "name", and "costumes" with a "name" and a "file" each. Whether one was added.
    virtual bool addMediaActor(engine::Dictionary* /*actor*/) { return false; }
    /// Hands an actor that is already on the stage to the project editor, which adds it to the project and records
    /// an undo step. False when the current editor is not the project editor.
    virtual bool addSprite(runtime::Sprite* /*actor*/) { return false; }

private:
    static inline EditorHost* s_pInstalled = nullptr;
};

}
