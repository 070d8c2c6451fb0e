#pragma once

#include <array>
#include <string>

#include "appui/community/lists/ProjectTabBarPanel.h"
#include "appui/shell/RouteTypes.h"
#include "data/analytics/ObjectWithAnalytics.h"
#include "data/projects/community/ProjectCategory.h"

namespace appui {

/// The coding tab of the community: its recent or featured projects, as the service lists them. It shows what is
/// cached at once and again when the reply arrives; a tap plays a project, downloading it first.
class QVCommunityPanel : public ProjectTabBarPanel, public ObjectWithClickAnalytics {
public:
    static constexpr const char* kFilterKey = "qvpublished.filter";

    /// `categoryType` 0 or 1 is stored as the recent or featured choice; 2 keeps the stored one. `state` may be null.
    static QVCommunityPanel* create(engine::Size size, data::ProjectCategory* category, BackStackState* state,
                                    int categoryType) {
        return engine::create<QVCommunityPanel>(size, category, state, categoryType);
    }
    using ProjectTabBarPanel::init;
    bool init(engine::Size size, data::ProjectCategory* category, BackStackState* state, int categoryType);

    std::string logId() const override { return "qvcommunitypanel"; }
    void onEnter() override;
    void onExit() override;
    void onSaveInstanceState(BackStackState& state) override;
    void refreshList(bool keepPlace) override;
    void onProjectReported() override;

    void setFilter(int index) { m_iFilterIndex = index; }
    int getFilterIndex() const { return m_iFilterIndex; }
    /// "featured" for any filter but 0.
    std::string getFilterCategory() const { return m_iFilterIndex == 0 ? "recent" : "featured"; }
    /// The recent or featured choice changed: the old list's requests are cancelled and the new one is asked for.
    virtual void onFilterChanged(int index);

    void sampleSelected(data::ProjectItem* project) override;
    /// Null when the request failed.
    void sampleListReceived(data::ProjectItem* result);

    // For tests.
    VexlorMultiColumnTableView* getTableView() const { return m_grid.table(); }
    const data::ProjectList& getItems() const { return m_grid.items(); }

protected:
    data::ProjectItem* _downloader() const override;

private:
    /// The holder of the filter's position; its category is the one that requests go out for.
    data::ProjectItem* _holder() const;
    engine::Ref<data::ProjectCategory> _listCategory() const;

    engine::Ref<data::ProjectItem> m_pStore;
    std::array<engine::Ref<data::ProjectItem>, 3> m_holders;
    engine::Ref<data::ProjectCategory> m_pCategory;
    int m_iFilterIndex = 0;
    /// Coming back to the screen: the list is not asked for again, only what it lacks.
    bool m_bHasSavedScroll = false;
    /// Whether the last list request of this panel failed, so that an empty cache says so.
    bool m_bListFailed = false;
};

}
