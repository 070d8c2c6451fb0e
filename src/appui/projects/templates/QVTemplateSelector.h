#pragma once

#include "appui/projects/cards/ProjectCardListeners.h"
#include "appui/projects/cards/VexlorCreateProjectCard.h"
#include "appui/projects/cards/VexlorTemplateProjectCard.h"
#include "appui/projects/templates/TemplateListScreen.h"
#include "data/projects/store/ProjectCatalog.h"
#include "widgets/cards/TableViewAdapter.h"

namespace data {
class ProjectCategory;
class ProjectItem;
class SampleHttpContext;
}

namespace appui {

/// The templates, samples and tutorials of one category, as cards in a grid. The list comes from the service and
/// stays on the device, so that it shows offline too; each template downloads by itself and fills in its card.
class QVTemplateSelector : public TemplateListScreen,
                           public VexlorTemplateProjectCardListener,
                           public VexlorCreateProjectCardListener {
public:
    /// The category of `state`, when it holds one, wins over `category`. `state` may be null.
    static QVTemplateSelector* create(data::ProjectCategory* category, BackStackState* state) {
        return engine::create<QVTemplateSelector>(category, state);
    }
    using VexlorLayer::init;
    bool init(data::ProjectCategory* category, BackStackState* state);
    ~QVTemplateSelector() override;

    std::string logId() const override { return "qvtemplates"; }
    void keyMenuClicked() override {}
    bool onMenuItemSelected(int /*id*/) override { return false; }

    void onCardTouched(data::ProjectItem* project) override { cardSelected(project); }
    void onCreateProjectCardTouched(data::ProjectItem* project) override;

    /// Shows the list that the device holds.
    void refreshList(bool keepScrollPosition) override;
    void templateListReceived(data::ProjectItem* sender) override;
    void templateReceived(data::SampleHttpContext* sender) override;
    /// Opens a template, unless it is locked or still on its way.
    void cardSelected(data::ProjectItem* project);

    data::ProjectCategory* getCategory() const { return m_pCategory; }
    VexlorMultiColumnTableView* getTableView() const { return m_pTable; }
    const data::ProjectList& getItems() const { return m_vItems; }

    /// The tutorial categories that signing in unlocks, in the order the sign-in wall offers them.
    static const std::vector<std::string>& tutorialCategoryIds();

protected:
    void _saveListState(BackStackState& state) override;
    bool _cancelsAsShutdown() const override { return false; }

private:
    using Adapter = TwoCardTableViewAdapter<data::ProjectList, data::ProjectItem, VexlorTemplateProjectCard,
                                            VexlorCreateProjectCard, QVTemplateSelector>;

    engine::Ref<VexlorMultiColumnTableView> m_pTable;
    data::ProjectList m_vItems;
    engine::Ref<Adapter> m_pAdapter;
};

}
