#pragma once

#include <string>
#include <vector>

#include "widgets/screen/VexlorLayer.h"

class ImageSpinner;
class SystemButton;

namespace data {
class ProjectItem;
class SendProjectHttpContext;
}

namespace appui {

/// Uploads the signed-in user's unsent projects before signing out, and shows how far it got. Only the continue
/// button of the completed state signs out; every other way leaves the user signed in.
class SyncProgressScreen : public VexlorLayer {
public:
    /// What the action button does.
    enum class ActionTag { Stop = 1, Continue = 2, Back = 3 };

    static SyncProgressScreen* create() { return engine::create<SyncProgressScreen>(); }
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void keyBackClicked() override { _onActionCanceled(); }
    bool shouldShowToolbar() const override { return false; }
    std::string logId() const override { return "syncprogressscreen"; }

    static std::string formatStatus(int pending, int total, int failed);

    void onAction(engine::Node* item);
    void onSignOutLater(engine::Node* item);
    void _projectSynced(data::SendProjectHttpContext* context);
    void refreshStatus();

    void _onActionSuccess();
    void _onActionError();
    void _onActionCanceled();

    ActionTag getActionTag() const;
    const std::vector<std::string>& getProjectIds() const { return m_vProjectIds; }

private:
    void layout();
    void layoutOnSyncCompleted();
    void _onSyncError(bool hasFailures);
    void _onSyncCompleted();
    void _showEndPicture(std::string_view image);
    void _setAction(ActionTag tag, std::string_view key);
    /// Nothing more of the project store reaches the screen.
    void _detach();
    float _bottomMargin() const;

    engine::Ref<engine::Label> m_pTitleLabel;
    engine::Ref<ImageSpinner> m_pSpinner;
    engine::Ref<engine::Label> m_pStatusLabel;
    engine::Ref<SystemButton> m_pActionButton;
    engine::Ref<SystemButton> m_pSignOutLaterButton;
    engine::Ref<data::ProjectItem> m_pProjectStore;
    std::vector<std::string> m_vProjectIds;
    int m_iFailures = 0;
    bool m_bStopRequested = false;
    bool m_bEnded = false;
};

}
