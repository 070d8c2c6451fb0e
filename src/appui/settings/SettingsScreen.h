#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "widgets/screen/VexlorLayer.h"
#include "widgets/tabs/QVTabBar.h"

class SystemButton;

namespace appui {

/// The kinds of settings panel, shared by both settings screens.
enum QVSettingsGroup : int {
    kSettingsAccount = 0,
    kSettingsCourses = 1,
    kSettingsGuides = 2,
    kSettingsClassroom = 3,
    kSettingsProxy = 4,
    kSettingsSupport = 5,
    kSettingsSecret = 6,  ///< the hidden developer panel
};
using I18NSettingsGroup = QVSettingsGroup;

class SettingsPanelBase;

/// The settings: a tab bar, the panel of the selected tab below it, and the version in the corner, which opens the
/// hidden panel when it is tapped six times in a row. The two screens differ in their tabs and in what they keep in
/// "settings.filter".
class SettingsScreen : public VexlorLayer, public QVTabBarListener {
public:
    static constexpr const char* kFilterKey = "settings.filter";
    static constexpr int kPanelTag = 101;
    static constexpr int kHiddenPanelTaps = 6;

    bool init() override;

    std::string getTitle() const override;
    bool shouldShowDefaultContextMenu() const override { return false; }
    bool onMenuItemSelected(int /*id*/) override { return false; }
    void onSaveInstanceState(BackStackState& /*state*/) override {}
    void onExit() override;

    void onQVTabBarTabSelected(int index) override { _onTabBarTabSelectedImpl(index, false); }
    void onVersionNumberSelected();

    /// "3.4.1-120", with " (dev release)" for a development release.
    static std::string versionText();

    QVTabBar* getTabBar() const { return m_pTabBar; }
    const std::vector<int>& getKinds() const { return m_vKinds; }
    int getShownKind() const { return m_iShownKind; }
    SettingsPanelBase* getPanel() const;
    SystemButton* getVersionButton() const { return m_pVersion; }

protected:
    struct Tab {
        const char* title;
        int kind;
    };

    /// The tabs on show, in order.
    virtual std::vector<Tab> _tabs() const = 0;
    /// The index that stands for the hidden panel.
    virtual int _hiddenIndex() const = 0;
    /// Selects the stored tab and shows its panel.
    virtual void _restoreTab(int stored) = 0;
    /// The panel's kind for a tab index that is not the hidden one.
    virtual int _kindAt(int index) const;
    /// Called before and after a panel is chosen: what this screen keeps in "settings.filter".
    virtual void _storeBeforeShowing() {}
    virtual void _storeShownKind() {}
    virtual int _valueToKeep() const = 0;

    void _onTabBarTabSelectedImpl(int index, bool force);
    static SettingsPanelBase* _createPanel(int kind, engine::Size size);

    engine::Ref<QVTabBar> m_pTabBar;
    std::vector<int> m_vKinds;
    int m_iShownKind = -1;
    int m_iVersionTaps = 0;
    SystemButton* m_pVersion = nullptr;
};

}
