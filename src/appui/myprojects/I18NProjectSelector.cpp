/*
 * Shows the user's projects as a grid of cards that starts with a create card. init sets up the
 * toolbar and the scroll view, restores the saved scroll state and calls refreshList, which reads
 * and sorts the projects and places a button for each by the grid from gridFor. A button carries
 * its card as user object, and a tap goes through it to projectSelected; commands from a card's
 * menu go to the parent class. Once a turned card is tapped, m_bMenuTakesTouches shuts out project
 * taps until hideAltMenu or a refresh.
 */
#include "appui/myprojects/I18NProjectSelector.h"

#include <algorithm>
#include <cmath>

#include "appui/projects/cards/MyProjectsCard.h"
#include "appui/shell/UIController.h"
#include "data/projects/ProjectItem.h"
#include "data/storage/Prefs.h"
#include "widgets/menus/ProjectCardSpriteButton.h"

using namespace engine;

namespace appui {

namespace {

constexpr float kBelowToolbar = 34;  // points

}

I18NProjectSelector::Grid I18NProjectSelector::gridFor(float viewWidth, int places) {
    const float w = dp(kCardWidth);
    Grid grid;
    // Three cards leave four gaps, counting both edges. A view 1000 wide with cards of 300 gives
    // 100 / 4 = 25; at 800 the result is -25, so two columns are used with a gap of floor(200 / 3)
    // = 66.
    grid.gap = std::floor((viewWidth - 3 * w) / 4);
    if (grid.gap <= 0) {
        grid.columns = 2;
        grid.gap = std::floor((viewWidth - 2 * w) / 3);
    }
    // The rows are counted with the number of cards that really fit in one, so the last projects can be reached.
    const int rows = (places + grid.columns - 1) / grid.columns;
    grid.height = static_cast<float>(rows) * dp(m_iCellHeight);
    return grid;
}

bool I18NProjectSelector::init(ProjectFilterType filter, BackStackState* state) {
    m_pStore = data::ProjectItem::create();
    if (!VexlorLayer::init()) return false;
    // A filter other than Stored is saved in the preferences, yet this list itself is set to All
    // whatever was passed.
    if (filter != ProjectFilterType::Stored) {
        data::Prefs::prefs()->setValue(kFilterKey, static_cast<int>(filter));
        data::Prefs::prefs()->flush();
    }
    m_filter = ProjectFilterType::All;

    setKeypadEnabled(true);
    setTouchEnabled(true);
    _setCompletionTargets();
    _configureBackground("common/my-projects-bg.png");
    _addToolbarItems();

    const Size window = windowSize();
    const float side = _getSafeMargin(0);
    const float bottom = _getSafeBottomMargin(0);
    const float toolbar = getToolbar() ? heightOf(getToolbar()) : 0;
    // At least dp(1) high, so a low window cannot give the view a zero or negative height.
    m_pScroll = ScrollViewWithMenuV2::create(
        {window.width - 2 * side, std::max(dp(1), window.height - toolbar - dp(kBelowToolbar) - bottom)}, true);
    addChild(place(m_pScroll, Anchor::BottomLeft, {side, bottom}), depth::kContent);
    m_pScroll->onRestoreInstanceState(state);

    refreshList(false, false);
    return true;
}

void I18NProjectSelector::refreshList(bool keepScrollPosition, bool) {
    // While a dialog waits, its project stays where it is.
    if (m_pPending) return;
    // A true result ends this pass; the callback lets the scroll view run the refresh later with
    // the keep flag it passes.
    if (m_pScroll->holdRefresh(keepScrollPosition, [this](bool keep) { refreshList(keep, false); })) return;
    if (!isConnected()) _cancelPending();
    m_pScroll->startRefresh(keepScrollPosition);
    m_vButtons.clear();
    m_vItems.clear();
    // Touches are opened again, because the turned card that closed them goes with the old
    // buttons.
    m_bMenuTakesTouches = true;
    m_pScroll->setTouchEnabled(true);

    data::ProjectItem::purgeTempProjectsStatic();
    data::ProjectList projects = data::ProjectItem::getProjectsV1Static();
    std::ranges::sort(projects, [](const auto& a, const auto& b) { return data::ProjectItem::isMoreRecent(a, b); });

    const float w = dp(kCardWidth);
    const float h = dp(m_iNodeHeight);
    const float pitch = dp(m_iCellHeight);
    const float width = m_pScroll->getViewSize().width;
    // One place more than there are projects, for the create card.
    const Grid grid = gridFor(width, static_cast<int>(projects.size()) + 1);
    const float gap = grid.gap;
    // At least the view's height, so the item behind the cards also fills the space below a short
    // list.
    const float height = std::max(grid.height, m_pScroll->getViewSize().height);

    auto* create = CreateProjectCard::create({w, h}, tr("TEXT_CARD_CREATE_NEW_PROJECT"), "projects/stack-create.png");
    auto* createButton = ProjectCardSpriteButton::create(create);
    createButton->setUserObject(create);
    if (VexlorI18N::supportsTemplatesFromMyProjects()) {
        createButton->setTag(-1);
        createButton->setTarget(this, &I18NProjectSelector::showFinder);
    } else {
        createButton->setTag(MenuId::CreateProject);
        createButton->setCallback(weakCall(this, &I18NProjectSelector::_onMenuItemSelected));
    }
    // Heights run down from 0 at the top of the content, so the cards have negative y positions.
    createButton->setPosition({w / 2 + gap, -h / 2});
    m_pScroll->addMenuChild(createButton);
    m_vButtons.push_back(createButton);

    float left = w + 2 * gap;
    float rowTop = 0;
    // A card wraps when its middle would reach the right edge. With a width of 1000, cards of 300
    // and a gap of 25, the left edges go 350, 675, then 1000; as 1000 + 150 is past the edge, the
    // third project starts the next row at 25.
    if (width <= left + w / 2) {
        rowTop -= pitch;
        left = gap;
    }
    for (const Ref<data::ProjectItem>& project : projects) {
        project->setParentSceneIsSyncing(m_bSyncing);
        project->setTag(0);
        m_vItems.push_back(project);
        auto* card = MyProjectsCard::create(project, {w, h});
        card->setCardTarget(weakCall(this, &I18NProjectSelector::onCardMenuItemSelected));
        auto* button = ProjectCardSpriteButton::create(card);
        button->setUserObject(card);
        button->setTarget(this, &I18NProjectSelector::projectSelectedFromMenu);
        button->setPosition({left + w / 2, rowTop - h / 2});
        m_pScroll->addMenuChild(button);
        m_vButtons.push_back(button);
        left += w + gap;
        if (width <= left + w / 2) {
            rowTop -= pitch;
            left = gap;
        }
    }
    // Last, so that every card goes before it: a tap beside the cards turns them all to their front.
    auto* beside = MenuItem::create(weakCall(this, &I18NProjectSelector::hideAltMenu));
    beside->setContentSize({width, height});
    beside->setPosition({width / 2, -height / 2});
    m_pScroll->addMenuChild(beside);

    m_pScroll->endAddingChildren({width, height});
    m_pScroll->endRefresh();
}

VexlorMyProjectCard* I18NProjectSelector::findNode(std::string_view projectId) const {
    for (MenuItem* button : m_vButtons) {
        // The list also holds the create card's button, so the result of the cast has to be
        // tested.
        auto* card = dynamic_cast<MyProjectsCard*>(button->getUserObject());
        if (card && card->getProject() && card->getProject()->getId() == projectId) return card;
    }
    return nullptr;
}

void I18NProjectSelector::projectSelectedFromMenu(MenuItem* sender) {
    playInterfaceSound();
    auto* card = sender ? dynamic_cast<MyProjectsCard*>(sender->getUserObject()) : nullptr;
    if (!card || !m_bMenuTakesTouches) return;
    if (!card->isEnabled()) {
        // A tap on a card that shows its back waits for a tap elsewhere to turn it round.
        _setTableTouches(false);
        return;
    }
    projectSelected(card->getProject());
}

void I18NProjectSelector::showFinder(MenuItem*) {
    playInterfaceSound();
    logAnalyticsClick("create_new_project_type_clicked");
    UIController::sharedInstance()->goI18NFinder();
}

void I18NProjectSelector::hideAltMenu() {
    for (MenuItem* button : m_vButtons) {
        if (auto* card = dynamic_cast<MyProjectsCard*>(button->getUserObject())) card->hideProjectMenu();
    }
    _setTableTouches(true);
}

void I18NProjectSelector::_setTableTouches(bool enabled) {
    // This is only a flag: the scroll view goes on taking touches, so the item beside the cards
    // can still receive the tap that lets project taps through again.
    m_bMenuTakesTouches = enabled;
}

void I18NProjectSelector::onCardTouched(data::ProjectItem* project) {
    // No declined-reasons dialog here: the project opens.
    if (VexlorMyProjectCard* card = project ? findNode(project->getId()) : nullptr; card && card->isEnabled()) {
        projectSelected(project);
    }
}

void I18NProjectSelector::onCardMenuItemSelected(VexlorMyProjectCard* card, ProjectOpType operation) {
    // The listed operations go to the parent class; others are dropped silently.
    switch (operation) {
        case ProjectOpType::Edit:
        case ProjectOpType::Duplicate:
        case ProjectOpType::Delete:
        case ProjectOpType::Rename:
        case ProjectOpType::Sync:
        case ProjectOpType::Like:
        case ProjectOpType::Claim: return QVMyProjectSelector::onCardMenuItemSelected(card, operation);
        default: return;
    }
}

void I18NProjectSelector::onSaveInstanceState(BackStackState& state) {
    VexlorLayer::onSaveInstanceState(state);  // NOLINT(bugprone-parent-virtual-call): this list has no table
    // Read back by onRestoreInstanceState in init when the list is built again.
    m_pScroll->onSaveInstanceState(state);
}

void I18NProjectSelector::onExit() {
    stopActionByTag(kRetryActionTag);
    VexlorLayer::onExit();  // NOLINT(bugprone-parent-virtual-call): this list has no filter or footer
    // Undoes _setCompletionTargets from init; pending project work is cancelled only after that.
    _clearCompletionTargets();
    data::ProjectItem::cancelAllPendingStatic(true);
    data::ProjectItem::clearPendingRequests();
}

}
