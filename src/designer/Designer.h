#pragma once

#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/SearchPathHold.h"
#include "runtime/scheduler/RuntimeListener.h"
#include "util/json/JsonFwd.h"
#include "widgets/screen/VexlorLayer.h"

namespace runtime {
class Sprite;
}

namespace editor {

class ActorSelector;
class CodeCanvas;
class DragLayer;
class ToolsPalette;

/// The base of every screen that shows a project with its stage: the project editor and the players. The editor hub
/// (`editor::Studio`) holds the one on display and hands it the runtime's events, so a Designer never registers
/// itself with the runtime.
///
/// The parts of an editor (script canvas, palette, actor strip, drop targets, players) reach the editor around them
/// through the hub: `Studio::sharedInstance()->getProjectEditor()`, or the hub's forwarding operations of the same
/// names. Every change to the project ends with `setDirty(true)` and then `saveUndo()`.
class Designer : public appui::VexlorLayer, public runtime::RuntimeListener {
public:
    /// Puts the editor back to its state after loading: stage attached, zoom 1.
    virtual void reset() = 0;
    /// The whole screen's layout, for the current window.
    virtual void layout() = 0;
    std::string logId() const override { return "Designer"; }

    // The actor being edited, which may be the background (the stage).

    virtual void editSprite(runtime::Sprite* actor) = 0;
    /// The user picked an actor (in the strip or on the stage).
    virtual void onSpriteSelected(runtime::Sprite* actor) { editSprite(actor); }
    /// Null when none.
    virtual runtime::Sprite* getEditingSprite() = 0;

    // Its parts. Any may be null (a player has no palette).

    virtual CodeCanvas* getEditor() = 0;
    virtual ActorSelector* getActors() = 0;
    virtual ToolsPalette* getTools() = 0;
    virtual DragLayer* getDragLayer() = 0;

    /// Applies an editor configuration document (a project's "config.json").
    virtual void configure(const util::JsonValue& document) = 0;
    /// True shows the code view, false the stage view.
    virtual void showEditor(bool show) = 0;
    /// The user switched views with the stage's edit button, after `showEditor`.
    virtual void onEditorViewSwitchedByUser() {}
    virtual void showProperties() = 0;
    virtual void showController(bool /*show*/) {}
    /// Whether the edited actor is a built character, which the character builder can dress anew.
    virtual bool currentCharacterIsBuildable() { return false; }
    virtual void showCharacterBuilder() {}
    virtual void showPlayStop(bool visible) = 0;
    virtual void addAsset() = 0;
    virtual void deleteCurrentActor() = 0;
    virtual void cloneCurrentActor() = 0;

    // Unsaved changes, and undo.

    virtual void setDirty(bool dirty) { m_bDirty = dirty; }
    virtual bool isDirty() const { return m_bDirty; }
    /// Records the project as it is now as one undo step.
    virtual void saveUndo() {}

    /// Ends any drag at once: a block in the air goes back where it came from, and a block that waits for a
    /// question goes back too, with the question closed. The program is then whole, as a save must find it.
    virtual void settleDrags();
    virtual void onAppEnterBackground() {}
    virtual void onAppEnterForeground() {}

    /// The band where a running project may put its bottom controls (the ask box's answers), in window units.
    engine::Rect getBottomRuntimeControlRectInScreenCoordinates() const;
    /// The band of the toolbar across the top, in window units; empty without one.
    engine::Rect getTopControlRectInScreenCoordinates() const;
    /// Back first closes the question that the running project asks in a dialog on the stage, as its close button
    /// does, which answers with what was typed so far. False when none is open.
    static bool closeStageQuestion();

protected:
    /// Lets an editor narrow the band, so that it keeps clear of its own buttons.
    virtual void _adjustBottomControlRect(engine::Rect& /*band*/) const {}

    /// The project's or module's own pictures, found by name while this editor or player is up: taken out when it
    /// leaves, and at the latest when it goes, however it went.
    engine::SearchPathHold m_assetSearchPath;

private:
    bool m_bDirty = false;
};

}
