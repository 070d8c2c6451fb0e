/*
 * Shows the published projects in a scrolling table and reports the chosen one. init builds the
 * adapter and the table, then _refreshList fills the list that the adapter reads by pointer, so
 * that list is changed in place and then reloaded. A touch on a card comes back through
 * onCardTouched, which tells the listener and closes the dialog.
 */
#include "appui/media/ProjectSelectorDialog.h"

#include <algorithm>

#include "data/projects/ProjectItem.h"
#include "widgets/layout/Layout.h"

using namespace engine;

namespace editor {

namespace {

constexpr int kColumns = 3;
constexpr int kInitialRows = 24;

}

bool ProjectSelectorDialog::init() {
    const float m = dp(1);
    const Size size = windowSize() - Size(40 * m, 40 * m);
    if (!Dialog::init(size, {.title = tr("TEXT_PROJECTSELECTOR_TITLE"), .padding = 10, .clip = true})) return false;
    const Size body = getBodySize();
    // The three columns together take nine tenths of the body's width: a body 600 wide gives cards
    // of 600 * 0.9 / 3 = 180.
    const Size card{body.width * 0.9f / kColumns, 255.5f * m};
    m_pAdapter = Adapter::create(&m_vProjects, card, this);
    m_pTable = appui::VexlorMultiColumnTableView::create(m_pAdapter, {body.width - 24 * m, body.height - 24 * m});
    m_pTable->setTouchPriority(priority::kDialog);
    m_pTable->setDelegate(m_pAdapter);
    m_pTable->setColCount(kColumns);
    m_pTable->setContentSize({body.width - 24 * m, kInitialRows * card.height});
    m_pTable->configureVexlorMultiColumnTableView({12 * m, 12 * m});
    m_pTable->setDisableScrollingIfContentFitsView(true);
    addChild(m_pTable);
    setProperlyCenterContentOnRetinaDevices(true);
    _refreshList();
    setTouchEnabled(true);
    showCentered();
    return true;
}

void ProjectSelectorDialog::_refreshList() {
    m_pTable->startRefresh(false);
    data::ProjectList projects = data::ProjectCatalog::getPublishedOriginalProjectsV1Static();
    // Stable, so projects that compare as equally recent keep the catalogue's order.
    std::stable_sort(projects.begin(), projects.end(),
                     [](const Ref<data::ProjectItem>& a, const Ref<data::ProjectItem>& b) {
                         return data::ProjectCatalog::isMoreRecent(a, b);
                     });
    m_vProjects.clear();
    for (Ref<data::ProjectItem>& project : projects) m_vProjects.push_back(std::move(project));
    m_pTable->reloadData();
    m_pTable->endRefresh();
}

void ProjectSelectorDialog::onCardTouched(data::ProjectItem* project) {
    if (!project) return;
    // The listener may replace the page that opened this dialog: keep what it is handed.
    const Ref<ProjectSelectorDialog> self = this;
    const std::string id = project->getId();
    const std::string dir = project->getDirWithOrWithoutSlash();
    if (ProjectSelectorDialogListener* listener = m_pListener)
        listener->onProjectSelectorDialogProjectSelected(id, dir);
    dismiss();
}

void ProjectSelectorDialog::dismiss(Node* sender) {
    // Forgotten before the base class closes the dialog, so onCardTouched has to call the listener
    // before it dismisses.
    m_pListener = nullptr;
    Dialog::dismiss(sender);
}

}
