#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/ui/Menu.h"

class SystemButton;

namespace command {
class ProjectEditorCommandManager;
}

namespace editor {

class EdittimeLevelManager;
class ProjectEditor;
struct ProjectNameDef;

/// The project editor's side of levels: the levels button with the edited level's name, the level menu under it,
/// naming a new level, switching the edited level (each keeps its own undo history), the level navigator, and
/// switching levels on and off. A Minecraft project has no levels.
class ProjectEditorLevels {
public:
    static constexpr int kLevelMenuTag = 2333;
    static constexpr int kNavigatorTag = 10400;
    static constexpr int kMaxMenuLevels = 10;
    enum MenuTag : int { AddLevel = 1, EditLevels = 2, FirstLevel = 10 };

    explicit ProjectEditorLevels(ProjectEditor& editor);
    ~ProjectEditorLevels();

    EdittimeLevelManager* getLevelManager() const { return m_pLevelManager.get(); }

    /// Around the first load of a project.
    void onStartBeforeLoadingProject();
    void onStartAfterLoadingProject();

    bool _supportsLevels() const;
    bool _supportsLevelsButton() const;
    SystemButton* _getLevelsButton();
    /// Null while the toolbar has no levels button.
    SystemButton* getShownLevelsButton() const;
    void _configureLevelsButton();
    void _refreshLevelUI() { _configureLevelsButton(); }
    void _refreshNewFeatureIcons();

    void _onLevelsButtonSelected();
    engine::Menu::Items _generateLevelMenuItems();
    void _onLevelButtonMenuItemSelected(int tag);
    void _dismissLevelMenu(int tag);
    void _editLevels();

    void _promptForNewLevelName();
    void _enableAndAddLevel() { _promptForNewLevelName(); }
    std::string _confirmNewLevelName(const ProjectNameDef& entered);
    void _enableAndAddLevelWithName(std::string_view name);
    void _showNewFeatureLevelsIntro();
    void _enableLevels(bool on);
    void _addLevel(std::string_view name);

    /// False, and the editor stays where it is, when the level cannot be loaded.
    bool loadLevel(int levelId, bool force);
    /// The level that was asked for cannot be read, and the editor stays where it is.
    void _tellLevelDamaged();
    void _editLevel(int levelId);
    void onLevelNavigstorEditLevel(int levelId);
    void onLevelNavigatorBack(int levelId);
    void _setLevelOnAppEnterBackgroundIfNecessary();

    int getNumLevels() const;
    std::string getFirstLevelName() const;
    /// The history of the edited level: the editor's own for the first level.
    command::ProjectEditorCommandManager* getCommandManager();

private:
    void _addLevelMenuItem(engine::Menu::Items& items, int tag, std::string_view icon, std::string_view text);
    void _addLeveMenuSeparator(engine::Menu::Items& items);
    void _onLevelMenuItemSelected(engine::MenuItem* item);
    void _showLevel();

    ProjectEditor& m_editor;
    std::shared_ptr<EdittimeLevelManager> m_pLevelManager;
    engine::Ref<SystemButton> m_pLevelsButton;
};

}
