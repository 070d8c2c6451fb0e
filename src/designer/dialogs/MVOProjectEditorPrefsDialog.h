/*
 * Declares the preferences dialog, which edits its own copy of the settings and passes it on only
 * through the listener. Tab selections arrive through QVTabBarListener and lead to the panel for
 * that index.
 */
#pragma once

#include <vector>

#include "designer/dialogs/MVOPEPrefsData.h"
#include "engine/core/Ref.h"
#include "widgets/dialogs/Dialog.h"
#include "widgets/tabs/QVTabBar.h"

namespace editor {

class ProjectEditor;

/// The project's settings in three tabs: editor, code and warnings. Nothing changes until Apply, which tells the
/// listener; closing it any other way changes nothing.
class MVOProjectEditorPrefsDialog : public Dialog, public QVTabBarListener {
public:
    static constexpr int kPanelTag = 101;
    static constexpr int kTouchPriority = priority::kDialogControls;

    static MVOProjectEditorPrefsDialog* create(ProjectEditor* editor, MVOPEPrefsData data) {
        return engine::create<MVOProjectEditorPrefsDialog>(editor, data);
    }
    using Dialog::init;
    // The values are copied in, so the caller's own stay untouched while the user edits.
    virtual bool init(ProjectEditor* editor, MVOPEPrefsData data);

    void setListener(MVOProjectEditorPrefsDialogListener* listener) { m_pListener = listener; }
    const MVOPEPrefsData& getData() const { return m_data; }

    void onQVTabBarTabSelected(int index) override { _onTabBarTabSelectedImpl(index, false); }
    void _onApplySelected(engine::Node* sender);

    std::string logId() const override { return "peprefs"; }

private:
    void _onTabBarTabSelectedImpl(int index, bool force);
    void _setCurrentPanel(engine::Node* panel);

    MVOPEPrefsData m_data;
    // Maps a tab's index to its panel's id; the order must match the titles given to the tab bar
    // in init.
    std::vector<int> m_vPanelIds{0, 1, 2};
    int m_iCurrentPanel = 0;
    ProjectEditor* m_pEditor = nullptr;  // not held
    engine::Ref<QVTabBar> m_pTabBar;
    // A plain pointer that may be null; a listener that is set must live until the dialog can no
    // longer apply.
    MVOProjectEditorPrefsDialogListener* m_pListener = nullptr;
};

}
