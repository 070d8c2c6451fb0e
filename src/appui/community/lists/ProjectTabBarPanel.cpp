/*
 * Connects the cards of a tab to the grid, the report dialogs and the publisher's list. Taps,
 * likes and store replies go straight on to m_grid, while reporting is handled here as a chain of
 * prompts around m_pProjectUnderReport. That reference is taken when the question is asked and
 * dropped when it is declined or the thanks are closed. Replies arrive only between
 * `_listenToStore` and `_stopListening`.
 */
#include "appui/community/lists/ProjectTabBarPanel.h"

#include "appui/shell/UIController.h"
#include "data/projects/community/BlockedItems.h"
#include "data/projects/community/ProjectCategory.h"
#include "widgets/layout/Layout.h"

using namespace engine;

namespace appui {

ProjectTabBarPanel::~ProjectTabBarPanel() = default;

bool ProjectTabBarPanel::init(Size size) {
    if (!TabBarPanel::init(size)) return false;
    // `_fillGrid` and `_confirmReport` dereference this list without a test, so `init` must have
    // succeeded before either runs.
    m_pBlockedProjects = std::make_unique<data::BlockedProjects>();
    return true;
}

void ProjectTabBarPanel::onProjectReported() {
    m_pProjectUnderReport.reset();
}

void ProjectTabBarPanel::reportSelected(data::ProjectItem* project) {
    // Held while the prompt is open, because the answer comes later and the callbacks carry no
    // project.
    m_pProjectUnderReport = project;
    const bool mod = project && project->isMinecraftMod();
    _yesNoPrompt(tr(mod ? "TEXT_QVMCMOD_REPORT_CONFIRM" : "TEXT_PROJECTS_REPORT_CONFIRM"),
                 {.yes = tr("TEXT_CONFIRM_YES"),
                  .no = tr("TEXT_CONFIRM_NO"),
                  .accepted = weakCall(this, [this] { _confirmReport(nullptr); }),
                  .cancelled = weakCall(this, [this] { _cancelDialog(nullptr); }),
                  .dismissed = weakCall(this, [this] { _cancelDialog(nullptr); })});
}

void ProjectTabBarPanel::_cancelDialog(Object* /*sender*/) {
    m_pProjectUnderReport.reset();
}

void ProjectTabBarPanel::_confirmReport(Object* /*sender*/) {
    std::string thanks = "TEXT_PROJECTS_REPORT_THANK_YOU";
    if (m_pProjectUnderReport) {
        // Blocked here at once, whatever the service answers.
        m_pBlockedProjects->block(m_pProjectUnderReport->getId());
        // The project is still held after this, until the thanks are closed, so its kind can be
        // asked for the wording below.
        m_pProjectUnderReport->reportProject();
        if (m_pProjectUnderReport->isMinecraftMod()) thanks = "TEXT_QVMCMOD_REPORT_THANK_YOU";
    }
    // OK and dismissal share one callback, so the list is told of the report whichever way the
    // prompt closes.
    const Callback<> close = weakCall(this, [this] { _closeReportThanks(nullptr); });
    _okPrompt(tr(thanks), {.yes = tr("TEXT_OK"), .accepted = close, .dismissed = close});
}

void ProjectTabBarPanel::_closeReportThanks(Object* /*sender*/) {
    // Virtual, so a subclass's override runs here and can rebuild its list, this time without the
    // project just blocked.
    onProjectReported();
}

void ProjectTabBarPanel::onShowProjectsForUser(data::ProjectItem* project) {
    if (!project) return;
    const std::string name = project->facts().publisherName;
    Ref<data::ProjectCategory> category =
        data::ProjectCategory::create({.id = "recent", .name = name, .published = true});
    category->setUserProjectId(project->getId());
    UIController::sharedInstance()->dispatchUserRecentProjects(name, category, nullptr);
}

void ProjectTabBarPanel::onCardMenuItemSelected(VexlorPublishedProjectCard* card, ProjectOpType operation) {
    if (!card) return;
    switch (operation) {
        case ProjectOpType::ShowPublisher:
            if (_showsPublishers()) onShowProjectsForUser(card->getProject());
            break;
        case ProjectOpType::Report:
            reportSelected(card->getProject());
            // Releases the guard, so that a tap on a card can open a project again after the
            // report.
            m_grid.clearOpeningGuard();
            break;
        case ProjectOpType::Like: likeSelected(card); break;
        default: break;
    }
}

void ProjectTabBarPanel::sampleSelected(data::ProjectItem* project) {
    // With the default null `_downloader`, a project that is not ready ends like a failed
    // download, while a ready one still opens.
    m_grid.open(project, _downloader());
}

void ProjectTabBarPanel::sampleScreenshotReceived(data::ScreenshotHttpContext* context) {
    m_grid.screenshotArrived(context);
}

void ProjectTabBarPanel::sampleReceived(data::SampleHttpContext* context) {
    // `refreshList` is empty in this class, so the rebuild after a failure depends on the subclass
    // overriding it.
    if (!m_grid.downloaded(context)) refreshList(false);
}

void ProjectTabBarPanel::_buildGrid(const BackStackState* state) {
    // The panel is passed twice: as the node that the grid is built in and as the listener of its
    // cards.
    m_grid.build(this, getContentSize(), this, state);
}

CommunityProjectGrid::Fill ProjectTabBarPanel::_fillGrid(const data::ProjectList& projects) {
    return m_grid.add(projects, *m_pBlockedProjects);
}

void ProjectTabBarPanel::_listenToStore() {
    using data::ProjectItem;
    // These targets belong to the ProjectItem class and not to one object, so panels and screens
    // share them and setting one replaces the previous listener.
    ProjectItem::setSampleReceivedTarget(weakCall(this, &ProjectTabBarPanel::sampleReceived));
    ProjectItem::setProjectScreenshotReceivedTarget(weakCall(this, &ProjectTabBarPanel::sampleScreenshotReceived));
    ProjectItem::setProjectLikedTarget(weakCall(this, &ProjectTabBarPanel::projectLiked));
}

void ProjectTabBarPanel::_stopListening() {
    using data::ProjectItem;
    // Clears the targets without asking whose they are, so this must run before the next listener
    // sets its own.
    ProjectItem::setSampleReceivedTarget({});
    ProjectItem::setProjectScreenshotReceivedTarget({});
    ProjectItem::setProjectLikedTarget({});
}

}
