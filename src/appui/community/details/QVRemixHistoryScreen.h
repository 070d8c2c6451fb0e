#pragma once

#include "appui/community/details/ProjectInfoHeader.h"
#include "appui/community/lists/CommunityProjectGrid.h"
#include "data/projects/ProjectItem.h"
#include "widgets/screen/VexlorLayer.h"

namespace data {
class ProjectCategory;
class ProjectHttpContext;
class SampleHttpContext;
class ScreenshotHttpContext;
}

namespace appui {

/// The published remixes of one project, under a header that shows the project itself. A tap plays a remix, or the
/// project from the header; the cards like, report and lead to their publishers.
class QVRemixHistoryScreen : public VexlorLayer,
                             public VexlorPublishedProjectCardListener,
                             public ProjectInfoHeaderListener {
public:
    /// Null when `init` fails. `state` may be null.
    static QVRemixHistoryScreen* create(data::ProjectItem* project, BackStackState* state) {
        return engine::create<QVRemixHistoryScreen>(project, state);
    }
    ~QVRemixHistoryScreen() override;
    using VexlorLayer::init;
    bool init(data::ProjectItem* project, BackStackState* state);

    std::string logId() const override { return "qvremixhistoryscreen"; }
    std::string getTitle() const override;
    bool shouldShowDefaultContextMenu() const override { return true; }

    void onCardTouched(data::ProjectItem* project) override;
    void onCardMenuItemSelected(VexlorPublishedProjectCard* card, ProjectOpType operation) override;
    void onPublisherNameClicked(data::ProjectItem* project) override;
    void onCardClicked(data::ProjectItem* project) override;

    void onEnter() override;
    void onExit() override;
    void onSaveInstanceState(BackStackState& state) override;
    void onProjectReported() override;

    void refreshList(bool keepOffsetFromEnd);
    void updateCellForId(std::string_view projectId);
    VexlorPublishedProjectCard* findCard(std::string_view projectId) const;

    // The project store's replies.
    void projectScreenshotReceived(data::ScreenshotHttpContext* context);
    void sampleScreenshotReceived(data::ScreenshotHttpContext* context);
    void sampleListReceived(data::ProjectItem* handle);
    void sampleReceived(data::SampleHttpContext* context);
    void projectLiked(data::ProjectItem*) {}
    void projectReceived(data::ProjectHttpContext* context);

    // For tests.
    data::ProjectCategory* getRemixCategory() const { return m_pCategory; }
    VexlorMultiColumnTableView* getTableView() const { return m_grid.table(); }
    ProjectInfoHeader* getHeader() const { return m_pHeader; }
    const data::ProjectList& getList() const { return m_grid.items(); }
    bool isBusy() const { return m_bBusy || m_grid.isOpening(); }

private:
    void _setTargets();
    void _clearTargets();
    /// Asks for the list, or only for what the cached one lacks when coming back.
    void _requestRemixes();
    /// Downloads the files that the cached remixes lack.
    void syncIncompleteProjects();
    /// Asks the service for the project's remix list.
    void syncProjects();
    void sampleSelected(data::ProjectItem* project);
    void topProjectSelected(data::ProjectItem* project);
    /// Opens the header's project, which is on the device. False when it could not be opened.
    bool _open(data::ProjectItem* project);

    std::string m_sTitle;
    engine::Ref<data::ProjectItem> m_pProject;
    CommunityProjectGrid m_grid;
    engine::Ref<ProjectInfoHeader> m_pHeader;
    bool m_bBusy = false;  ///< while the header's project is being opened; the grid guards its cards
    engine::Ref<data::ProjectCategory> m_pCategory;
    engine::Ref<data::ProjectItem> m_pRemixRequest;
    engine::Ref<data::ProjectItem> m_pProjectRequest;
    bool m_bListReceived = false;
    bool m_bListFailed = false;
    bool m_bBack = false;
};

}
