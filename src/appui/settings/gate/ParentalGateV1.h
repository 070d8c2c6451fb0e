#pragma once

#include "appui/settings/gate/ParentalGateListener.h"
#include "engine/core/Callback.h"
#include "engine/core/Ref.h"
#include "widgets/dialogs/CourseDialogBase.h"

namespace appui {

class ParentalGatePanel;

/// Keeps children out of the places meant for adults: a question that a grown-up answers with one digit. A right
/// answer closes the gate and then runs its target; a wrong one shakes it. Whatever closes it first decides: the
/// target runs at most once.
class ParentalGateV1 : public CourseDialogBase, public ParentalGateListener {
public:
    static constexpr int kShakeActionTag = 7302;

    static ParentalGateV1* create() { return engine::create<ParentalGateV1>(); }
    bool init() override;

    /// What runs after a right answer.
    void setTarget(engine::Callback<> target) { m_target = std::move(target); }
    /// What runs when the gate closes through its own Back handling.
    void setDismissTarget(engine::Callback<> target) { m_dismissTarget = std::move(target); }

    void onParentalApproval(bool approved) override;
    /// Closes the gate, then runs the target when approved, else the dismiss target.
    void dismiss(engine::Node* sender, bool approved);
    void dismissClose(engine::Node* sender);

    void keyBackClicked() override;
    void keyMenuClicked() override {}
    void onExit() override;

    ParentalGatePanel* getPanel() const { return m_pPanel; }
    bool isClosing() const { return m_bClosing; }

protected:
    engine::MenuItem* createAndPositionDismissButton() override;
    engine::Node* getBackgroundSprite() override;

private:
    void _close(engine::Callback<> followUp);
    void _closeButtonTapped();

    engine::Callback<> m_target;
    engine::Callback<> m_dismissTarget;
    bool m_bClosing = false;
    engine::Ref<ParentalGatePanel> m_pPanel;
};

}
