#pragma once

#include "engine/ui/MenuItem.h"
#include "widgets/screen/VexlorLayer.h"
#include "widgets/scroll/ScrollViewWithMenuV2.h"

namespace data {
class ProjectCategory;
class ProjectItem;
class SampleHttpContext;
}

namespace appui {

/// The templates of one category in the languages other than English: a scrolling grid of cards, with no sign-in wall.
class TemplateSelector : public VexlorLayer {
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
    std::string getTitle() const override;
    void keyMenuClicked() override {}
    bool onMenuItemSelected(int /*id*/) override { return false; }
    void onSaveInstanceState(BackStackState& state) override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    void refreshList(bool keepScrollPosition);
    void templateListReceived(data::ProjectItem* sender);
    void templateReceived(data::SampleHttpContext* sender);
    void cardSelected(engine::MenuItem* sender);
    float getScrollState() const;

    ScrollViewWithMenuV2* getScrollView() const { return m_pScroll; }
    int getCardCount() const { return static_cast<int>(m_vButtons.size()); }

private:
    engine::Ref<data::ProjectItem> m_pProjectHandle;
    std::vector<engine::MenuItem*> m_vButtons;
    ScrollViewWithMenuV2* m_pScroll = nullptr;
    engine::Ref<data::ProjectCategory> m_pCategory;
    bool m_bCameBack = false;
};

}
