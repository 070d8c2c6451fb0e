/*
 * Lists the remixes of one project below a header that shows the project itself. On entering it
 * sets static reply targets, fetches the project's screenshot if it is missing and only then asks
 * for the remix list. Each reply lands in a method here that updates the header or refills the
 * grid. Cards are opened through the grid, while the header's project is opened by this screen,
 * with m_bBusy blocking further taps in the meantime.
 */
#include "appui/community/details/QVRemixHistoryScreen.h"

#include "appui/community/details/CreditLinks.h"
#include "appui/shell/UIController.h"
#include "data/net/HttpContexts.h"
#include "data/projects/community/BlockedItems.h"
#include "data/projects/community/ProjectCategory.h"
#include "engine/core/Log.h"
#include "widgets/indicators/Spinner.h"

using namespace engine;

namespace appui {

namespace {

constexpr std::string_view kWrongContext =
    "sampleScreenshotReceived: parameter must be an instance of ScreenshotHttpContext";

/// The category that names the cache folder of a project's remix list.
data::ProjectCategory* remixCategory(const data::ProjectItem* project) {
    auto* category = data::ProjectCategory::create({.name = "unused", .published = true});
    category->setIsRemixList();
    category->setUserProjectId(project->getId());
    return category;
}

void reportWrongContext() {
    engine::log("{} (appui/QVRemixHistoryScreen)", kWrongContext);
}

}

QVRemixHistoryScreen::~QVRemixHistoryScreen() {
    // The header keeps a plain pointer to its listener. Clearing it here also covers a screen that
    // is destroyed without onExit, or whose init failed late.
    if (m_pHeader) m_pHeader->setListener(nullptr);
}

bool QVRemixHistoryScreen::init(data::ProjectItem* project, BackStackState* state) {
    if (!project) return false;
    // The title and the project are set before the base class's init, so a call to getTitle from
    // there already finds its text.
    m_sTitle = project->getName();
    m_pProject = project;
    if (!VexlorLayer::init()) return false;
    setKeypadEnabled(true);
    setTouchEnabled(true);

    addMenuItem(MenuId::Home);
    addMenuItem(MenuId::Projects);
    addMenuItem(MenuId::Community);
    _configureBackground(ScreenBackground{.image = "common/blue-my-projects-bg.png", .scaleType = BgScaleType::Cover});

    m_pCategory = remixCategory(project);
    m_pRemixRequest = data::ProjectItem::create();
    m_pRemixRequest->setUserData(m_pCategory);
    // A second handle for the shown project's own screenshot and download; the first one carries
    // the remix category and serves the list and the cards.
    m_pProjectRequest = data::ProjectItem::create();

    const Size window = windowSize();
    const float margin = _getSafeMargin(dp(12));
    const float bottom = _getSafeBottomMargin(0);
    VexlorMultiColumnTableView* table =
        m_grid.build(this, {window.width - 2 * margin, window.height - dp(80) - bottom}, this, state);
    table->setPosition({margin, bottom});
    // Read once, here; it decides in _requestRemixes which request is sent, also when the screen
    // is entered again.
    m_bBack = table->isBack();

    // Not added to the screen here: refreshList hands it to the table as the header of the list.
    m_pHeader = ProjectInfoHeader::create(project);
    if (!m_pHeader) return false;
    m_pHeader->setListener(this);
    return true;
}

std::string QVRemixHistoryScreen::getTitle() const {
    if (m_sTitle.empty()) return {};
    return shortenedName(m_sTitle);
}

// Life

void QVRemixHistoryScreen::_setTargets() {
    using data::ProjectItem;
    ProjectItem::setProjectScreenshotReceivedTarget(weakCall(this, &QVRemixHistoryScreen::sampleScreenshotReceived));
    ProjectItem::setSampleListReceivedTarget(weakCall(this, &QVRemixHistoryScreen::sampleListReceived));
    ProjectItem::setSampleReceivedTarget(weakCall(this, &QVRemixHistoryScreen::sampleReceived));
    ProjectItem::setProjectLikedTarget(weakCall(this, &QVRemixHistoryScreen::projectLiked));
    ProjectItem::setProjectReceivedTarget(weakCall(this, &QVRemixHistoryScreen::projectReceived));
}

void QVRemixHistoryScreen::_clearTargets() {
    using data::ProjectItem;
    ProjectItem::setSampleListReceivedTarget({});
    ProjectItem::setSampleReceivedTarget({});
    ProjectItem::setProjectScreenshotReceivedTarget({});
    ProjectItem::setProjectLikedTarget({});
    ProjectItem::setProjectReceivedTarget({});
}

void QVRemixHistoryScreen::onEnter() {
    VexlorLayer::onEnter();
    // Comes before the requests below, whose replies arrive through these targets.
    _setTargets();
    // The screenshot and the list are asked for one after the other. There is one screenshot
    // target for the whole class, so the header's picture must be dealt with before the cards
    // start asking for theirs.
    if (m_pProject->hasScreenshot()) {
        _requestRemixes();
    } else {
        // Takes the place of the target that _setTargets has just set; projectScreenshotReceived
        // puts that one back.
        data::ProjectItem::setProjectScreenshotReceivedTarget(
            weakCall(this, &QVRemixHistoryScreen::projectScreenshotReceived));
        // Into the shown project's own folder: a stranger's project never joins the user's projects.
        Ref<data::ScreenshotHttpContext> context = data::ScreenshotHttpContext::create();
        context->setProjectId(m_pProject->getId());
        context->setProjectDir(m_pProject->getDirWithSingleSlash());
        context->setTmpFile("getprojectscreenshot");
        m_pProjectRequest->getProjectScreenshot(context);
    }
    // Shows what is already stored, or a message, without waiting for a reply.
    refreshList(false);
}

void QVRemixHistoryScreen::onExit() {
    VexlorLayer::onExit();
    // Cleared before the cancelling, so that late reports do not reach a screen that is going.
    _clearTargets();
    if (m_pHeader) m_pHeader->setListener(nullptr);
    m_pRemixRequest->cancelAllPendingStatic(false);
}

void QVRemixHistoryScreen::onSaveInstanceState(BackStackState& state) {
    state.setProject(m_pProject);
    m_grid.table()->onSaveInstanceState(state);
}

void QVRemixHistoryScreen::_requestRemixes() {
    if (m_bBack) {
        syncIncompleteProjects();
    } else {
        syncProjects();
    }
}

void QVRemixHistoryScreen::syncIncompleteProjects() {
    m_pRemixRequest->fetchEmptyRemixes(m_pCategory);
}

void QVRemixHistoryScreen::syncProjects() {
    m_pRemixRequest->syncRemixList(m_pCategory);
}

// The list

void QVRemixHistoryScreen::refreshList(bool keepOffsetFromEnd) {
    if (m_grid.table()->holdRefresh(keepOffsetFromEnd, [this](bool keep) { refreshList(keep); })) return;
    VexlorMultiColumnTableView* table = m_grid.table();
    m_grid.begin(keepOffsetFromEnd);
    // The header is taken off while the list is refilled and put back afterwards; the reference in
    // m_pHeader keeps it alive in between.
    table->removeHeader();
    const CommunityProjectGrid::Fill fill =
        m_grid.add(data::ProjectItem::getSortedRemixes(m_pCategory), data::BlockedProjects());
    table->addHeader(m_pHeader);
    // The order of the cases counts. Remixes that are all blocked are named first. Once one list
    // has arrived, an empty one means that there are no remixes, even if a later request fails.
    // Before that, being offline or a failure gives the download text, and otherwise the list is
    // still on its way.
    if (fill.shown == 0) {
        if (fill.allBlocked()) {
            table->setMessage(tr("TEXT_SAMPLES_ALL_PROJECTS_REPORTED"));
        } else if (m_bListReceived) {
            table->setMessage(tr("TEXT_NO_REMIXES_FOUND"));
        } else if (!isConnected() || m_bListFailed) {
            table->setMessage(tr("TEXT_REMIXES_DOWNLOAD"));
        } else {
            table->setMessage(tr("TEXT_SAMPLES_DOWNLOADING"));
        }
    }
    m_grid.end();
}

VexlorPublishedProjectCard* QVRemixHistoryScreen::findCard(std::string_view projectId) const {
    return m_grid.findCard(projectId);
}

void QVRemixHistoryScreen::updateCellForId(std::string_view projectId) {
    m_grid.updateCellForId(projectId);
}

// Replies

void QVRemixHistoryScreen::projectScreenshotReceived(data::ScreenshotHttpContext* context) {
    // From here on pictures belong to the cards, so the usual target returns before the list is
    // asked for.
    data::ProjectItem::setProjectScreenshotReceivedTarget(
        weakCall(this, &QVRemixHistoryScreen::sampleScreenshotReceived));
    // Without the picture the list is still asked for.
    if (context) {
        // The project takes in its new state first, and the card then redraws from it.
        m_pProject->refreshModel();
        m_pHeader->updateCardScreenshot();
    } else {
        reportWrongContext();
    }
    _requestRemixes();
}

void QVRemixHistoryScreen::sampleScreenshotReceived(data::ScreenshotHttpContext* context) {
    if (!context) return reportWrongContext();
    m_grid.screenshotArrived(context);
}

void QVRemixHistoryScreen::sampleListReceived(data::ProjectItem* handle) {
    // Only a reply that arrived says that there are no remixes.
    m_bListFailed = !handle;
    if (handle) {
        m_bListReceived = true;
        // Must come before updateInfo, which shows the counts that this call reads into the
        // project.
        m_pProject->deserializeRemixList(m_pProject->getId());
        m_pHeader->updateInfo();
    } else if (m_pHeader->isWaiting()) {
        // Only a header that still waits gives up its spinner; one that already shows its counts
        // keeps them after a failed reply.
        m_pHeader->stopWaiting();
    }
    refreshList(true);
}

// Opening

bool QVRemixHistoryScreen::_open(data::ProjectItem* project) {
    UIController* router = UIController::sharedInstance();
    if (!project->isValid()) {
        _okPrompt(project->getOpenError());
        return false;
    }
    return project->isMinecraftMod() ? router->goQVMCModDetails(project, true, false)
                                     : router->goPlayOnlyPlayer(project);
}

void QVRemixHistoryScreen::onCardTouched(data::ProjectItem* project) {
    sampleSelected(project);
}

void QVRemixHistoryScreen::sampleSelected(data::ProjectItem* project) {
    // While the header's project is loading or opening, taps on the cards are ignored.
    if (m_bBusy) return;
    m_grid.open(project, m_pRemixRequest);
}

void QVRemixHistoryScreen::sampleReceived(data::SampleHttpContext* context) {
    // A failed download hides the spinner and lets the tap be made again.
    if (!m_grid.downloaded(context)) refreshList(true);
}

void QVRemixHistoryScreen::onCardClicked(data::ProjectItem* project) {
    topProjectSelected(project);
}

void QVRemixHistoryScreen::topProjectSelected(data::ProjectItem* project) {
    if (!project || isBusy()) return;
    m_bBusy = true;
    if (project->isReady()) {
        // After a successful opening m_bBusy stays set, so a second tap cannot open the project
        // again while this screen is leaving.
        if (!_open(project)) m_bBusy = false;
        return;
    }
    Spinner::showSpinner();
    // Into the project's own folder, never into the user's projects.
    Ref<data::ProjectHttpContext> context = data::ProjectHttpContext::create();
    context->setProjectId(project->getId());
    context->setProjectDir(project->getDirWithSingleSlash());
    m_pProjectRequest->getProject(context, 0);
}

void QVRemixHistoryScreen::projectReceived(data::ProjectHttpContext* context) {
    Spinner::hideSpinner();
    // Released for every outcome, failed downloads included, so that the header's card can be
    // tapped again.
    m_bBusy = false;
    // The store tells once more, with null, after its last download.
    if (!context) return;
    const Ref<data::ProjectItem> project =
        data::ProjectItem::create({.id = context->getProjectId(), .path = context->getProjectDir()});
    if (!project->isValid()) {
        _okPrompt(project->getOpenError());
        return;
    }
    // The store's closing call with null would otherwise come back into this method and release
    // m_bBusy while the project is being opened.
    data::ProjectItem::setProjectReceivedTarget({});
    m_bBusy = true;
    if (!_open(project)) m_bBusy = false;
}

// The cards' buttons

void QVRemixHistoryScreen::onCardMenuItemSelected(VexlorPublishedProjectCard* card, ProjectOpType operation) {
    if (!card) return;
    switch (operation) {
        case ProjectOpType::Like: return m_grid.like(card);
        case ProjectOpType::Report: return reportSelected(card->getProject());
        case ProjectOpType::ShowPublisher: return onShowProjectsForUser(card->getProject());
        default: return;
    }
}

void QVRemixHistoryScreen::onPublisherNameClicked(data::ProjectItem* project) {
    onShowProjectsForUser(project);
}

void QVRemixHistoryScreen::onProjectReported() {
    VexlorLayer::onProjectReported();
    // Filling again reads the blocked projects anew, and the user's place in the list is kept.
    refreshList(true);
}

}
