#pragma once

#include "appui/projects/templates/TemplateListScreen.h"
#include "engine/ui/MenuItem.h"
#include "widgets/scroll/ScrollViewWithMenuV2.h"

namespace data {
class ProjectCategory;
class ProjectItem;
class SampleHttpContext;
}

namespace appui {

/// The templates of one category in the languages other than English: a scrolling grid of cards, with no sign-in wall.
class TemplateSelector : public TemplateListScreen {
public:
    /// The height of a card, in points.
    static constexpr float m_iNodeHeight = 255;

    /// The category of `state`, when it holds one, wins over `category`. `state` may be null.
    static TemplateSelector* create(data::ProjectCategory* category, BackStackState* state) {
        return engine::create<TemplateSelector>(category, state);
    }
    using VexlorLayer::init;
    bool init(data::ProjectCategory* category, BackStackState* state);

    std::string logId() const override { return "templates"; }
    void keyMenuClicked() override {}
    bool onMenuItemSelected(int /*id*/) override { return false; }

    void refreshList(bool keepScrollPosition) override;
    void templateListReceived(data::ProjectItem* sender) override;
    void templateReceived(data::SampleHttpContext* sender) override;
    void cardSelected(engine::MenuItem* sender);
    float getScrollState() const;

    ScrollViewWithMenuV2* getScrollView() const { return m_pScroll; }
    int getCardCount() const { return static_cast<int>(m_vButtons.size()); }

protected:
    void _saveListState(BackStackState& state) override;
    bool _cancelsAsShutdown() const override { return true; }

private:
    std::vector<engine::MenuItem*> m_vButtons;
    ScrollViewWithMenuV2* m_pScroll = nullptr;
};

}
