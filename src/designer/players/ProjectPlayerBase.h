#pragma once

// What the two project players share: the stage on the whole screen, a play/stop button in the lower right corner
// that a project may hide, and loading the project from its folder.

#include <string>

#include "designer/Designer.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"

namespace editor {

class ProjectPlayerBase : public Designer {
public:
    /// Tags and depths that the players and the hub agree on.
    static constexpr int kRuntimeDialogTag = 65453;
    static constexpr int kRemovedOnResetTag = 1111;
    static constexpr int kChromeDepth = 5;
    static constexpr int kDialogDepth = 200;
    static constexpr int kOrientationLock = 12;
    enum ToggleIndex { kPlayShown = 0, kStopShown = 1 };

    using Designer::init;
    bool init(std::string_view projectDir);

    void reset() override;
    void layout() override;

    // A player edits nothing.

    void editSprite(runtime::Sprite*) override {}
    runtime::Sprite* getEditingSprite() override { return nullptr; }
    CodeCanvas* getEditor() override { return nullptr; }
    ActorSelector* getActors() override { return nullptr; }
    ToolsPalette* getTools() override { return nullptr; }
    DragLayer* getDragLayer() override { return nullptr; }
    void configure(const util::JsonValue&) override { reset(); }
    void showEditor(bool) override {}
    void showProperties() override {}
    void showPlayStop(bool visible) override;
    void addAsset() override {}
    void deleteCurrentActor() override {}
    void cloneCurrentActor() override {}
    bool shouldShowDefaultContextMenu() const override { return false; }
    void keyMenuClicked() override {}

    /// A project's own broadcast "vexlor.showchrome" hides the play button with "hide" and shows it otherwise.
    void runtimeEvent(std::string_view event, Argument first, Argument second) override;

    virtual void playSelected(engine::MenuItem* toggle) = 0;
    void dismissDialog(engine::Node*) {}

    void onEnter() override;
    void onExit() override;

    const std::string& getProjectDir() const { return m_sProjectDir; }
    engine::MenuItemToggle* getToggle() const { return m_pToggle; }
    engine::Menu* getChrome() const { return m_pChrome; }
    std::string _getAssetDir() const { return m_sProjectDir + "/assets/"; }

protected:
    /// Loads the runtime from the folder's "index.json". False when the document could not be read.
    bool _loadProject();
    void _leavingProjectPlayer();
    /// Closes a dialog that a block of the running project opened. False when there was none.
    bool _closeRunningDialog();
    /// Stops the scripts and leaves the project in play mode, as a player's stop does.
    void _stopScripts();
    virtual engine::Point _togglePosition() const;
    bool _hasMarker(std::string_view name) const;

    std::string m_sProjectDir;
    engine::Ref<engine::MenuItem> m_pPlayItem;
    engine::Ref<engine::MenuItem> m_pStopItem;
    engine::Ref<engine::MenuItemToggle> m_pToggle;
    engine::Ref<engine::Menu> m_pChrome;
};

}
