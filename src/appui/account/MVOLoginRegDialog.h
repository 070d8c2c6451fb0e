#pragma once

// The way in for an item that is locked until the user has an account, or a verified one.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "appui/account/MVOLoginRegDialogPanel.h"
#include "widgets/dialogs/CourseDialogBase.h"
#include "widgets/screen/PermissionsUIConfig.h"

namespace vxlrapp::appui {

/// The five pages, built again by every dialog so that a change of language shows at the next one.
extern std::vector<MVOLoginRegDialogPanelConfig> g_MVOLoginRegDialogPages;

/// Shows one page at a time. Some actions switch the page; the others close the dialog and hand the listener the
/// context with which the sign-in page is to open.
class MVOLoginRegDialog : public ::appui::CourseDialogBase, public MVOLoginRegDialogPanelListener {
public:
    /// The actions that lead to the sign-in page, and their contexts.
    static const std::map<int, std::string_view> tag2LoginContext;

    static MVOLoginRegDialog* create(MVOLoginRegInitialState state, const PermissionsUIConfig& config,
                                     std::string_view origin) {
        return engine::create<MVOLoginRegDialog>(state, config, origin);
    }
    using CourseDialogBase::init;
    bool init(MVOLoginRegInitialState state, const PermissionsUIConfig& config, std::string_view origin);

    /// Whether `context` is one that an action of the dialog leads to.
    static bool supportsLoginCtx(std::string_view context);
    static int _initialState2PageIndex(MVOLoginRegInitialState state);

    /// Not owned; may be null, and then every action but a page switch only closes the dialog.
    void setListener(MVOLoginRegDialogListener* listener) { m_pListener = listener; }
    void setCurrentPanel(MVOLoginRegDialogPanel* panel, bool animated);
    void _switchPanel(int pageIndex);
    void onPanelActionSelected(int action) override;

    MVOLoginRegDialogPanel* getCurrentPanel() const { return m_pCurrentPanel; }
    const std::string& getLoginContext() const { return m_sLoginContext; }

protected:
    engine::Node* getBackgroundSprite() override;
    engine::MenuItem* createAndPositionDismissButton() override;

private:
    void _initPages();
    MVOLoginRegDialogPanel* _makePanel(int pageIndex);
    void _dismissComplete();

    engine::Ref<MVOLoginRegDialogPanel> m_pCurrentPanel;
    MVOLoginRegDialogListener* m_pListener = nullptr;
    std::string m_sSubjectName;
    std::string m_sOtherName;
    std::string m_sLoginContext;
    std::string m_sOrigin;
};

}
