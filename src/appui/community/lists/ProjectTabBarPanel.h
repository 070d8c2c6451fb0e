#pragma once

#include <memory>
#include <string>

#include "appui/community/lists/CommunityProjectGrid.h"
#include "data/projects/community/BlockedItems.h"
#include "widgets/tabs/TabBarPanel.h"

namespace data {
class SampleHttpContext;
class ScreenshotHttpContext;
}

namespace appui {

/// The base of every tab that lists community projects on published project cards: the community's list, a
/// publisher's projects and the user's likes. It owns the grid and what its cards do (open, like, report, show the
/// publisher), and the device's list of reported projects, which no list shows. A subclass fills the grid from its
/// cache (`_fillGrid` between `m_grid.begin` and `m_grid.end`), says which handle downloads its projects, and
/// forwards the project store's replies to the handlers here.
class ProjectTabBarPanel : public TabBarPanel, public VexlorPublishedProjectCardListener {
public:
    ~ProjectTabBarPanel() override;
    using TabBarPanel::init;
    bool init(engine::Size size);

    void refreshList(bool /*keepPlace*/) override {}
    std::string logId() const override { return "projecttabbarpanel"; }
    /// The report has been thanked for. Overrides call this first, then rebuild their list.
    virtual void onProjectReported();

    // Reporting: ask, block the project on this device, send the report, thank.

    void reportSelected(data::ProjectItem* project);
    void _confirmReport(engine::Object* sender);
    void _cancelDialog(engine::Object* sender);
    void _closeReportThanks(engine::Object* sender);
    data::ProjectItem* getProjectUnderReport() const { return m_pProjectUnderReport; }
    const data::BlockedProjects& getBlockedProjects() const { return *m_pBlockedProjects; }

    /// The publisher's profile, by one of their projects.
    void onShowProjectsForUser(data::ProjectItem* project);

    // The cards.

    void onCardTouched(data::ProjectItem* project) override { sampleSelected(project); }
    /// 8 likes, 9 reports, 11 shows the publisher where `_showsPublishers` allows; other tags are ignored.
    void onCardMenuItemSelected(VexlorPublishedProjectCard* card, ProjectOpType operation) override;
    virtual void sampleSelected(data::ProjectItem* project);
    void likeSelected(VexlorPublishedProjectCard* card) { m_grid.like(card); }
    VexlorPublishedProjectCard* findNode(std::string_view projectId) const { return m_grid.findCard(projectId); }
    void updateCellForId(std::string_view projectId) { m_grid.updateCellForId(projectId); }

    // The project store's replies, once `_listenToStore` has made this panel their target.

    void sampleScreenshotReceived(data::ScreenshotHttpContext* context);
    /// A download that failed rebuilds the grid, and the tap can be made again.
    void sampleReceived(data::SampleHttpContext* context);
    void gotoProjectAfterSampleReceived(data::SampleHttpContext* context) { m_grid.openDownloaded(context); }
    void projectLiked(data::ProjectItem* /*project*/) {}

protected:
    /// The handle whose category a tapped project is downloaded into. Null downloads nothing.
    virtual data::ProjectItem* _downloader() const { return nullptr; }
    virtual bool _showsPublishers() const { return true; }

    /// The grid over the whole panel, restoring its place from `state`, which may be null.
    void _buildGrid(const BackStackState* state);
    /// Adds the projects that are not blocked.
    CommunityProjectGrid::Fill _fillGrid(const data::ProjectList& projects);
    /// The sample, screenshot and liked targets. The list target is the subclass's own.
    void _listenToStore();
    void _stopListening();

    CommunityProjectGrid m_grid;

private:
    std::unique_ptr<data::BlockedProjects> m_pBlockedProjects;
    engine::Ref<data::ProjectItem> m_pProjectUnderReport;
};

}
