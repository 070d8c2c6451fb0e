#pragma once

#include <string>

#include "appui/projects/cards/ProjectCardListeners.h"
#include "appui/projects/cards/VexlorSelectableProjectCard.h"
#include "data/projects/store/ProjectCatalog.h"
#include "editor/media/MediaListeners.h"
#include "widgets/cards/TableViewAdapter.h"
#include "widgets/dialogs/Dialog.h"

namespace editor {

/// The user's published projects as cards in three columns, most recently changed first. A touched card names its
/// project to the listener and closes the dialog.
class ProjectSelectorDialog : public Dialog, public appui::VexlorSelectableProjectCardListener {
public:
    using Adapter = appui::TableViewAdapter<data::ProjectList, data::ProjectItem, appui::VexlorSelectableProjectCard,
                                            ProjectSelectorDialog>;

    static ProjectSelectorDialog* create() { return engine::create<ProjectSelectorDialog>(); }
    using Dialog::init;
    bool init() override;

    /// Not retained; forgotten when the dialog closes.
    void setListener(ProjectSelectorDialogListener* listener) { m_pListener = listener; }
    void dismiss(Node* sender = nullptr) override;
    std::string logId() const override { return "projectselectordlg"; }
    void onCardTouched(data::ProjectItem* project) override;

    void _refreshList();
    const data::ProjectList& getProjects() const { return m_vProjects; }

private:
    data::ProjectList m_vProjects;
    engine::Ref<Adapter> m_pAdapter;
    appui::VexlorMultiColumnTableView* m_pTable = nullptr;
    ProjectSelectorDialogListener* m_pListener = nullptr;
};

}
