#pragma once

#include <string_view>

#include "engine/core/Callback.h"
#include "widgets/dialogs/Dialog.h"

namespace data {
class ProjectItem;
}

namespace appui {

/// Says how many of the user's projects have not been uploaded, and asks whether to save them before signing out or
/// to delete them. It only reports the choice; its owner acts on it.
class LogoutDialog : public Dialog {
public:
    static constexpr int kButtonMenuTag = 65482;
    /// Told with the dialog (save) or with null (delete, dismiss).
    using Target = engine::Callback<engine::Object*>;

    /// Neither argument is used: the dialog has no title.
    static LogoutDialog* create(std::string_view title = {}, data::ProjectItem* project = nullptr) {
        return engine::create<LogoutDialog>(title, project);
    }
    using Dialog::init;
    bool init(std::string_view title, data::ProjectItem* project);

    static std::string formatNumUnsavedProjects(int count);

    void setSyncTarget(Target target) { m_syncTarget = std::move(target); }
    void setDeleteTarget(Target target) { m_deleteTarget = std::move(target); }
    void setDismissTarget(Target target) { m_dismissTarget = std::move(target); }

    void syncProjects(engine::Node* sender);
    void deleteProjects(engine::Node* sender);
    void dismiss(engine::Node* sender = nullptr) override;
    void onExit() override;
    void layout();

    int getCount() const { return m_iCount; }

private:
    engine::Ref<engine::Label> m_pCountLabel;
    engine::Ref<engine::Node> m_pLeftImage;
    engine::Ref<engine::Node> m_pCenterImage;
    engine::Ref<engine::Node> m_pRightImage;
    engine::Ref<engine::Label> m_pInstructionsLabel;
    engine::Ref<engine::MenuItem> m_pSyncButton;
    engine::Ref<engine::MenuItem> m_pDeleteButton;
    Target m_syncTarget;
    Target m_deleteTarget;
    Target m_dismissTarget;
    int m_iCount = 0;
};

}
