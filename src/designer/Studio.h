#pragma once

#include <string>

#include "editor/EditorHost.h"
#include "engine/core/Ref.h"
#include "engine/scene/Scene.h"
#include "runtime/scheduler/RuntimeListener.h"
#include "runtime/stage/ProjectDialogs.h"
#include "runtime/stage/StageEditor.h"

namespace data {
class SoundPolicy;
}

namespace editor {

class ActorSelector;
class CodeCanvas;
class Designer;
class DragLayer;
class ToolsPalette;

/// The editor hub: the one scene in which the project editor and the players live. It holds the Designer on display
/// and forwards to it, so that the stage, the block views, the value editors and the app shell reach the current
/// editor without knowing which kind it is. It also hears the runtime for that Designer, and keeps the stack of sound
/// policies.
///
/// Every forwarding operation does nothing, or answers null, while no Designer is set.
class Studio : public engine::Scene,
               public runtime::RuntimeListener,
               public EditorHost,
               public runtime::StageEditor,
               public runtime::ProjectDialogs {
public:
    /// Made on the first call, and never replaced.
    static Studio* sharedInstance();
    /// Whether the hub is the running scene. Makes no hub.
    static bool isOnDisplay();
    bool init() override;

    /// The old Designer is let go at the end of the frame, since this is often called from one of its handlers.
    void setProjectEditor(Designer* designer);
    Designer* getProjectEditor() const { return m_pProjectEditor; }
    /// Removes the Designer.
    void reset();
    void layout();

    // Sound policies: the default one stays at the bottom.

    void pushSoundPolicy(data::SoundPolicy* policy);
    void popSoundPolicy();
    /// Takes out this policy, pushed earlier, even when others lie above it.
    void removeSoundPolicy(data::SoundPolicy* policy);
    /// Null when the stack is empty.
    data::SoundPolicy* getCurrentSoundPolicy() const;

    void runtimeEvent(std::string_view event, Argument first, Argument second) override;
    engine::Rect getBottomRuntimeControlRectInScreenCoordinates() const override;
    engine::Rect getTopControlRectInScreenCoordinates() const override;

    // Forwarded to the Designer.

    void editSprite(runtime::Sprite* actor);
    void onSpriteSelected(runtime::Sprite* actor);
    runtime::Sprite* getEditingSprite() override;
    CodeCanvas* getEditor() const;
    ActorSelector* getActors() const;
    ToolsPalette* getTools() const;
    DragLayer* getDragLayer() const;
    void showEditor(bool show) override;
    void editorViewSwitchedByUser() override;
    void showProperties() override;
    void showController(bool show) override;
    void showPlayStop(bool visible) override;
    void addAsset();
    void deleteCurrentActor() override;
    void cloneCurrentActor();
    void onAppEnterBackground();
    void onAppEnterForeground();

    // What block views and value editors ask (EditorHost), and the stage (StageEditor).

    void openMediaChooser(MediaChoiceRequest request) override;
    bool addMediaActor(engine::Dictionary* actor) override;
    bool addSprite(runtime::Sprite* actor) override;

    engine::Node* getHub() override { return this; }
    void setDirty() override;
    void saveUndo() override;
    void scriptsRedrawn() override;
    void refreshActors() override;
    void showPairingGuide(int page) override;
    bool isBackgroundSelected() override;
    void actorEdited() override;
    /// The edges of the current editor's script canvas.
    bool extendsOffBottom(engine::Point corner, engine::Size size) override;
    bool extendsOffTop(engine::Point corner, engine::Size size, float& overflow) override;
    int getAdjustedUpperLeftX(engine::Point corner, engine::Size size) override;
    /// A running project's dialog lies over the whole hub, one at a time.
    void showProjectDialog(std::string_view text, const runtime::ProjectDialogs::Options& options,
                           std::function<void()> dismissed) override;

private:
    static inline Studio* s_pInstance = nullptr;
    engine::Ref<Designer> m_pProjectEditor;
};

}
