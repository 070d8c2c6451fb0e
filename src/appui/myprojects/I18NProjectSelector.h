#pragma once

#include "appui/myprojects/QVMyProjectSelector.h"
#include "widgets/scroll/ScrollViewWithMenuV2.h"

namespace appui {

class MyProjectsCard;

/// The user's projects in the app's other languages: every project, newest first, in a grid of card buttons led by a
/// create button. It has the operations of the English list but for sharing, and no filter.
class I18NProjectSelector : public QVMyProjectSelector {
public:
    static constexpr float m_iCellHeight = 330;  ///< the row pitch, in points
    static constexpr float m_iNodeHeight = 255;  ///< a card, in points
    static constexpr float kCardWidth = 307.2F;  ///< in points
    static constexpr const char* kFilterKey = "myprojects.filter";

    /// How the grid fits a view: as many cards a row as fit, up to three, and rows enough for all of them.
    struct Grid {
        int columns = 3;
        float gap = 0;
        float height = 0;  ///< of the content, before the view's own height is taken as the least
    };
    /// `places` counts the create button too. Lengths in design units.
    static Grid gridFor(float viewWidth, int places);

    static I18NProjectSelector* create(ProjectFilterType filter, BackStackState* state) {
        return engine::create<I18NProjectSelector>(filter, state);
    }
    bool init(ProjectFilterType filter, BackStackState* state);

    std::string logId() const override { return "i18nprojectselector"; }
    void onSaveInstanceState(BackStackState& state) override;
    void onExit() override;
    void onCardTouched(data::ProjectItem* project) override;
    void onCardMenuItemSelected(VexlorMyProjectCard* card, ProjectOpType operation) override;

    void refreshList(bool keepScrollPosition, bool unused) override;
    VexlorMyProjectCard* findNode(std::string_view projectId) const override;

    void projectSelectedFromMenu(engine::MenuItem* sender);
    void showFinder(engine::MenuItem* sender);
    /// Turns every card to its front.
    void hideAltMenu();

    ScrollViewWithMenuV2* getScrollView() const { return m_pScroll; }
    /// The create button first, then one button for each project.
    const std::vector<engine::MenuItem*>& getButtons() const { return m_vButtons; }

protected:
    void _flipCardsToFront() override { hideAltMenu(); }
    void _setTableTouches(bool enabled) override;

private:
    ScrollViewWithMenuV2* m_pScroll = nullptr;
    std::vector<engine::MenuItem*> m_vButtons;
    bool m_bMenuTakesTouches = true;
};

}
