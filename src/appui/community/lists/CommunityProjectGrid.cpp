/*
 * Tapping a card leads to `open`, which opens a ready project at once or passes its id to the
 * downloader. The reply comes back through `downloaded`, which refreshes the model and ends in the
 * same `_go`. The flag m_bOpening guards this path against repeated taps. Replies find their card
 * by project id, and a card that has gone by then is tolerated.
 */
#include "appui/community/lists/CommunityProjectGrid.h"

#include "appui/shell/UIController.h"
#include "data/net/HttpContexts.h"
#include "data/projects/community/BlockedItems.h"
#include "util/files/Paths.h"
#include "widgets/indicators/Spinner.h"
#include "widgets/layout/Layout.h"
#include "widgets/screen/VexlorLayer.h"

using namespace engine;

namespace appui {

CommunityProjectGrid::Fill CommunityProjectGrid::add(const data::ProjectList& projects,
                                                     const data::BlockedProjects& blocked) {
    return CommunityGrid::add(projects, blocked,
                              [](data::ProjectItem* project) { project->setCameFromUsersProjects(false); });
}

VexlorLayer* CommunityProjectGrid::_screen() const {
    if (!m_pOwner) return nullptr;
    if (auto* screen = dynamic_cast<VexlorLayer*>(m_pOwner)) return screen;
    return findAncestor<VexlorLayer>(m_pOwner);
}

void CommunityProjectGrid::open(data::ProjectItem* project, data::ProjectItem* downloader) {
    // A card always has a project; there is nothing sensible to open without one.
    if (!project || m_bOpening) return;
    m_bOpening = true;
    if (!project->isReady()) {
        Spinner::showSpinner(_screen());
        // The id names a folder in the cache, so one that fails this test is not requested. It
        // takes the path of a failed download instead: the spinner goes and the guard is cleared
        // at once.
        if (downloader && util::isSafeName(project->getId())) {
            downloader->getSample(project->getId());
        } else {
            downloaded(nullptr);
        }
        m_bOpening = false;
        return;
    }
    _go(project);
}

void CommunityProjectGrid::_go(data::ProjectItem* project) {
    UIController* router = UIController::sharedInstance();
    bool opened = false;
    if (project->isValid()) {
        opened = project->isMinecraftMod() ? router->goQVMCModDetails(project, true, false)
                                           : router->goPlayOnlyPlayer(project);
        // A route that cannot show its screen has told the user why, or has nothing to show.
    } else if (VexlorLayer* screen = _screen()) {
        screen->_okPrompt(project->getOpenError());
    }
    // After a successful opening the guard stays set, so that taps made while the next screen
    // comes up are ignored.
    if (!opened) m_bOpening = false;
}

bool CommunityProjectGrid::downloaded(data::SampleHttpContext* context) {
    Spinner::hideSpinner(_screen());
    if (!context) {
        m_bOpening = false;
        return false;
    }
    if (VexlorPublishedProjectCard* card = findCard(context->getProjectId()); card && card->getProject()) {
        // Refreshed before opening, because `_go` decides by `isValid` on this same project
        // object.
        card->getProject()->refreshModel();
        updateCellForId(context->getProjectId());
    }
    openDownloaded(context);
    // True means that a reply arrived, even if its card is gone and nothing was opened.
    return true;
}

void CommunityProjectGrid::openDownloaded(data::SampleHttpContext* context) {
    VexlorPublishedProjectCard* card = context ? findCard(context->getProjectId()) : nullptr;
    if (!card || !card->getProject()) return;
    _go(card->getProject());
}

void CommunityProjectGrid::screenshotArrived(data::ScreenshotHttpContext* context) {
    if (!context) return;
    if (context->hasFailed()) {
        // Searches the items and not the cards, so that a project without a card is marked too.
        // This comes before the redraw below, which then works on the marked project.
        for (const Ref<data::ProjectItem>& project : m_vItems) {
            if (project->getId() == context->getProjectId()) project->setScreenshotUnavailable();
        }
    }
    if (VexlorPublishedProjectCard* card = findCard(context->getProjectId())) {
        card->refreshView(static_cast<int>(VexlorPublishedProjectCardRefreshType::ScreenshotArrived));
    }
    updateCellForId(context->getProjectId());
}

void CommunityProjectGrid::like(VexlorPublishedProjectCard* card) {
    if (!card || !card->getProject()) return;
    if (!VexlorLayer::isConnected()) {
        if (VexlorLayer* screen = _screen()) screen->_okPrompt(tr("TEXT_OFFLINE_LIKE_ERROR"));
        return;
    }
    const bool liked = card->toggleLikeLocally();
    // The reference keeps the project alive until its id has been read, whatever happens to the
    // card meanwhile.
    Ref<data::ProjectItem> project(card->getProject());
    project->likeProject(liked);
    updateCellForId(project->getId());
}

}
