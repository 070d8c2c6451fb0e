#pragma once

#include <string>
#include <string_view>

#include "runtime/sound/VexlorUIAccessibility.h"
#include "widgets/dialogs/Prompts.h"
#include "widgets/focus/ContainsFocusable.h"
#include "widgets/layout/Layout.h"
#include "widgets/mixins/VexlorTrackedLayer.h"
#include "widgets/screen/BackStackState.h"
#include "widgets/screen/MenuId.h"
#include "widgets/screen/PermissionsUIConfig.h"
#include "widgets/toolbar/AppToolbar.h"
#include "widgets/toolbar/ToolbarButtonDropdown.h"

namespace vxlrapp::data {
class ObjectWithPrivileges;
}

namespace appui {

enum class BgScaleType {
    Stretch = 0,
    Cover = 1,
    CoverFromBottom = 2,  ///< cropped at the top and the sides only
};

struct ScreenBackground {
    std::string projectPath = {};  ///< the folder of `projectFile`
    std::string projectFile = {};  ///< below the app-support directory; played behind the screen when it can be read
    std::string image = {};        ///< may be missing
    std::string fallbackImage = {};
    uint8_t opacity = 255;
    BgScaleType scaleType = BgScaleType::Stretch;
};

struct LeftButtonConfig {
    std::string image;  ///< empty for no button
    int tag = MenuId::Back;
};

/// The base of every full screen: toolbar, title, main menu, keys, prompts and background. See docs/screens.md.
/// A screen switches its own keys and touches on.
class VexlorLayer : public VexlorTrackedLayer,
                    public VexlorUIAccessibility,
                    public ToolbarButtonDropdownListener,
                    public ContainsFocusable,
                    public ObjectWithClickAnalytics,
                    public vxlrapp::appui::MVOLoginRegDialogListener {
public:
    bool init() override;

    // What a screen may decide for itself

    virtual std::string getTitle() const { return {}; }
    virtual bool shouldShowToolbar() const { return true; }
    virtual bool shouldShowDefaultContextMenu() const { return true; }
    virtual std::string getMainMenuImage() const { return "ide/menu-ide.png"; }
    virtual LeftButtonConfig getLeftButtonConfig() const { return {"controls/button-back.png"}; }
    virtual int getState() const { return 0; }

    /// Called before the router leaves the screen.
    virtual void onSaveInstanceState(BackStackState&) {}
    /// Sees every menu entry and toolbar button first. True keeps the standard action from running.
    virtual bool onMenuItemSelected(int /*id*/) { return false; }
    /// What the screen's own buttons do, for a button elsewhere whose tag is the id: pages, cards.
    void onMenuItemSelectedById(engine::MenuItem* sender) { _onMenuItemSelected(sender); }
    /// The user has been thanked for reporting `getReportedProject()`. Overrides call the base last.
    virtual void onProjectReported() { m_pReportedProject.reset(); }
    virtual void logOnEnter() { logAnalyticsView(); }

    // Toolbar and title

    /// Null when the screen has none.
    AppToolbar* getToolbar() const { return getChild<AppToolbar>(tags::kToolbar); }
    void createToolbar();
    void addConfiguredLeftButton();
    void removeToolbarItems();
    bool usingAttributionToolbar() const;
    /// Replaces the toolbar by a fresh one.
    void convertToolbarToAttributionToolbar();
    engine::Size getSizeExcludingToolbar() const;
    void setTitle(std::string_view text);

    // Main menu

    /// The standard entry of that id, if it applies to this user.
    void addMenuItem(int id);
    /// To the main menu, unless another is given.
    void addMenuItem(int id, std::string_view icon, std::string_view text, ToolbarButtonDropdown* menu = nullptr);
    void addSoundMenuItems();
    void addMCPermissionsMenuItems();
    void addSeparator();
    void removeMenuItem(int id);
    void setMenuItemEnabled(int id, bool enabled);
    void setMenuItemNewFeatureIcon(int id, bool show);
    ToolbarButtonDropdown* getMainMenu() const { return m_pMainMenu; }
    /// For a screen that hosts a menu button of its own. The toolbar stays as it is.
    void replaceMainMenu(ToolbarButtonDropdown* menu);
    void onPrepareOptionsMenu() override;

    // Actions

    /// These leave the screen once, however often they are called, and not while it is still fading in.
    void onGoBack();
    void onGoBackTwoScreens();
    void onGoToHome();
    void onGoToCreate();
    void onGoToProjects();
    void onGoToExplore();
    void onShowProjectsForUser(data::ProjectItem* project);
    void switchSeedNextScene(bool flag);

    void onEnableSounds() { _setSoundsEnabled(true); }
    void onDisableSounds() { _setSoundsEnabled(false); }
    void onCreateProject();
    void onCreateMCPEProject();
    void onClearProjectCaches();
    void onGrantMCPermissions();

    void onLogin(std::string_view context);
    void onLoginActionSelected(std::string_view context, std::string_view origin) override;
    /// Asks first when that would lose work.
    void onLogout();
    /// Asks, reports, thanks, and then calls `onProjectReported`.
    void reportSelected(engine::Ref<data::ProjectItem> project);
    data::ProjectItem* getReportedProject() const { return m_pReportedProject; }

    /// True when `object` is locked, in which case the user has been told what to do about it.
    bool _handleObjectWithPermissions(const vxlrapp::data::ObjectWithPrivileges* object,
                                      const vxlrapp::appui::PermissionsUIConfig& texts, std::string_view context);
    static std::string _generateOfflineMessage(std::string_view message, std::string_view subject);
    void _debugShowLoginRegDialog(vxlrapp::appui::MVOLoginRegInitialState state);

    // Prompts and dialogs. They lie beside the screen, in its parent.

    /// As `showOkPrompt` and `showYesNoPrompt`; the prompt also takes the keys.
    InfoDialog* _okPrompt(std::string_view text, PromptOptions options = {});
    InfoDialog* _yesNoPrompt(std::string_view text, PromptOptions options);
    /// Adds any dialog at `depth::kDialog` and, if it can take keys, hands them to it.
    template <class T>
    T* presentDialog(T* dialog) {
        _present(dialog);
        return dialog;
    }
    /// Removes the front-most standard dialog without telling its targets. False when none is open.
    bool closedStandardDialog();
    bool _isDialogOpen() const;

    // Services

    static float _getSafeMargin(float minimum);
    static float _getSafeBottomMargin(float minimum);
    static bool isConnected();
    static void playInterfaceSound();

    // Scene life and keys

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    void keyBackClicked() override { focusableKeyBackClicked(); }
    void keyTabClicked() override { focusableKeyTabClicked(); }
    void keyEnterClicked() override { focusableKeyEnterClicked(); }
    void doFocusableKeyBackClicked() override;

protected:
    /// The target of every menu entry, and of any button whose tag is a `MenuId`.
    void _onMenuItemSelected(engine::MenuItem* sender);

    void _configureBackground(const ScreenBackground& background);
    /// A picture stretched over the screen.
    void _configureBackground(std::string_view image);
    /// Celebrates with two pictures that spring up in the middle. Nothing can be touched until `done` is called.
    void _showFlashAnimation(std::string_view firstImage, std::string_view secondImage, engine::Callback<> done = {});
    void _removeTouchInterceptor();

private:
    void _showSafeArea();
    void _present(Node* dialog);
    InfoDialog* _withKeys(InfoDialog* prompt);
    Node* _dialogHost() { return getParent() ? getParent() : this; }
    /// False when the screen is being left already.
    bool _beginLeaving() { return !std::exchange(m_bBackGuard, true); }

    void _runStandardAction(int id);
    void _setSoundsEnabled(bool enabled);
    void _updateMCPermissionsItem();
    void _onLogoutSync();
    void _onLogoutDelete();
    void _confirmReport();
    void _askToSignIn(vxlrapp::appui::MVOLoginRegInitialState state, std::string_view offlineKey,
                      const vxlrapp::appui::PermissionsUIConfig& texts, std::string_view context);

    engine::Ref<ToolbarButtonDropdown> m_pMainMenu;
    engine::Ref<data::ProjectItem> m_pReportedProject;
    engine::Ref<Node> m_pTitle;
    bool m_bBackGuard = true;
};

}
