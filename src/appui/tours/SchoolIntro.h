#pragma once

#include "data/analytics/ObjectWithAnalytics.h"
#include "engine/core/Callback.h"
#include "widgets/dialogs/CourseDialogBase.h"

class SystemButton;

namespace appui {

/// The school edition's welcome: its logo, a short message, and the ways on: stay, or switch to the home edition.
class SchoolIntro : public CourseDialogBase {
public:
    static SchoolIntro* create() { return engine::create<SchoolIntro>(); }
    bool init() override;

    /// `switchApp` runs when the user asks for the home edition; the dialog stays until that rebuilds the screen.
    void setTarget(engine::Node* target, engine::Callback<> switchApp);

    std::string logId() const override { return "schoolintrodialog"; }
    void keyBackClicked() override;
    void keyMenuClicked() override {}

    void dismiss(engine::Node* sender);
    void dismissClose(engine::Node* sender);
    void _onContinueSelected(engine::MenuItem* sender);
    void _onSwitchAppSelected(engine::MenuItem* sender);

    SystemButton* getContinueButton() const { return m_pContinue; }
    SystemButton* getSwitchButton() const { return m_pSwitch; }

protected:
    Node* getBackgroundSprite() override;
    engine::MenuItem* createAndPositionDismissButton() override;

private:
    engine::Ref<engine::Node> m_pTarget;
    engine::Callback<> m_switchApp;
    SystemButton* m_pContinue = nullptr;
    SystemButton* m_pSwitch = nullptr;
    bool m_bBackPressed = false;
};

}
