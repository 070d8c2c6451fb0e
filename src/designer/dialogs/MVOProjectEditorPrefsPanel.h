#pragma once

#include <string_view>
#include <vector>

#include "designer/dialogs/MVOPEPrefsData.h"
#include "designer/dialogs/VexlorSetting.h"
#include "engine/core/Ref.h"
#include "engine/scene/Node.h"

class VexlorCheckbox;

namespace appui {
class ScrollViewWithMenuV2;
}

namespace engine {
class MenuItem;
}

namespace editor {

class MVOProjectEditorPrefsDialog;
class ProjectEditor;

/// One tab of the preferences dialog: a list of switches that read and write the dialog's values.
class MVOProjectEditorPrefsPanel : public engine::Node {
public:
    /// The panel's position is its centre.
    bool init(engine::Size size, MVOPEPrefsData* data);

    /// The first dialog among the ancestors, or null.
    MVOProjectEditorPrefsDialog* getParentDialog() const;
    VexlorCheckbox* _getCheckbox(int id) const;

protected:
    virtual void _loadSettings(std::vector<appui::VexlorSetting>& settings) = 0;
    virtual int _getConfigValue(int id) = 0;
    virtual void _setConfigValue(int id, int value) = 0;

    void _onCheckboxChanged(engine::MenuItem* sender);
    /// The setting of a checkbox's tag; the first one, logged, when none has it.
    const appui::VexlorSetting& _getSettingForTag(int tag) const;
    VexlorCheckbox* _createCheckbox(const appui::VexlorSetting& setting);
    engine::Node* _createLabel(const appui::VexlorSetting& setting);
    /// Asks on the screen that holds the panel; without one nothing shows.
    void _yesNoPrompt(std::string_view text, std::string_view yes, std::string_view no, engine::Callback<> accept,
                      engine::Callback<> cancel, engine::Callback<> dismiss);

    MVOPEPrefsData* m_pData = nullptr;  // the dialog's
    engine::Ref<appui::ScrollViewWithMenuV2> m_pScroll;
    std::vector<appui::VexlorSetting> m_vSettings;
};

/// Levels, unless the project is for Minecraft, and the sounds of the buttons.
class MVOProjectEditorPrefsEditorPanel : public MVOProjectEditorPrefsPanel {
public:
    static constexpr int kLevels = 1;
    static constexpr int kUISounds = 2;

    static MVOProjectEditorPrefsEditorPanel* create(engine::Size size, MVOPEPrefsData* data, ProjectEditor* editor) {
        return engine::create<MVOProjectEditorPrefsEditorPanel>(size, data, editor);
    }
    bool init(engine::Size size, MVOPEPrefsData* data, ProjectEditor* editor);

protected:
    void _loadSettings(std::vector<appui::VexlorSetting>& settings) override;
    int _getConfigValue(int id) override;
    void _setConfigValue(int id, int value) override;

private:
    void _confirmDisableMultipleLevels();
    void _cancelDisableMultipleLevels();
    void _dismissDisableMultipleLevels() { _cancelDisableMultipleLevels(); }

    ProjectEditor* m_pEditor = nullptr;  // not held: the editor holds the dialog
};

/// Whether code shows as lines of text.
class MVOProjectEditorPrefsCodePanel : public MVOProjectEditorPrefsPanel {
public:
    static constexpr int kLineEditing = 1;

    static MVOProjectEditorPrefsCodePanel* create(engine::Size size, MVOPEPrefsData* data) {
        return engine::create<MVOProjectEditorPrefsCodePanel>(size, data);
    }
    using MVOProjectEditorPrefsPanel::init;

protected:
    void _loadSettings(std::vector<appui::VexlorSetting>& settings) override;
    int _getConfigValue(int id) override { return id == kLineEditing && m_pData->m_bLineEditing ? 1 : 0; }
    void _setConfigValue(int id, int value) override {
        if (id == kLineEditing) m_pData->m_bLineEditing = value != 0;
    }
};

/// A line that says what is to come.
class MVOProjectEditorPrefsWarningsPanel : public MVOProjectEditorPrefsPanel {
public:
    static MVOProjectEditorPrefsWarningsPanel* create(engine::Size size, MVOPEPrefsData* data) {
        return engine::create<MVOProjectEditorPrefsWarningsPanel>(size, data);
    }
    using MVOProjectEditorPrefsPanel::init;

protected:
    void _loadSettings(std::vector<appui::VexlorSetting>& settings) override;
    int _getConfigValue(int /*id*/) override { return 0; }
    void _setConfigValue(int /*id*/, int /*value*/) override {}
};

}
