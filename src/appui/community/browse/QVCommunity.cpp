/*
 * Joins three controls, the recent or featured bar, the kind buttons and the tabbed panel view,
 * into one screen. Their callbacks land here, update m_iFilterIndex or m_minecraftFilter, and pass
 * the choice on to the panel view and, where it applies, to the panel on show. Both values are
 * read from the preferences in init and written back in onExit. A BackStackState carries the
 * project category and the panel view's own state.
 */
#include "appui/community/browse/QVCommunity.h"

#include "appui/community/ContentTabBar.h"
#include "appui/community/browse/QVCommunityPanel.h"
#include "appui/mcaddons/community/QVMCAddonCommunityPanel.h"
#include "appui/shell/UIController.h"
#include "data/AppFeatureFlags.h"
#include "data/mcaddons/MCAddons.h"
#include "data/storage/Prefs.h"
#include "engine/ui/Menu.h"
#include "platform/CppUtil.h"
#include "widgets/buttons/ImageButton.h"
#include "widgets/layout/Layout.h"

using namespace engine;

namespace appui {

namespace {

constexpr Size kFilterSize{200, 52};  // points
constexpr float kPhoneTabBarWidth = 240;
constexpr int kKindButtonsDepth = 11;
constexpr int kFilterDepth = 9;
constexpr int kSearchDepth = 5;

// Index 0 gives the recent list and every other index the featured one, in step with
// getFilterCategory.
Ref<data::ProjectCategory> listCategory(int filterIndex) {
    return data::ProjectCategory::create(
        {.id = filterIndex == 0 ? "recent" : "featured", .name = "unused", .published = true});
}

}

QVCommunity::~QVCommunity() = default;

bool QVCommunity::init(data::ProjectCategory* category, BackStackState* state, CommunityCategoryType type,
                       int tabIndex) {
    if (!VexlorLayer::init()) return false;
    data::Prefs* prefs = data::Prefs::prefs();
    // Written before restorePersistentInstanceState reads the same key, so an explicitly requested
    // type wins over the choice kept from the last visit; Stored leaves that choice in place.
    if (type != CommunityCategoryType::Stored) prefs->setValue(kFilterKey, static_cast<int>(type));
    // A category in the saved state takes precedence over the argument, so coming back restores
    // what was shown.
    m_pCategory = state && state->getCategory() ? state->getCategory() : category;

    setTouchMode(TouchMode::OneByOne);
    setTouchEnabled(false);
    setKeypadEnabled(true);
    _configureBackground(ScreenBackground{.image = "common/explore-bg.png"});
    addMenuItem(MenuId::Login);
    addMenuItem(MenuId::Home);
    addMenuItem(MenuId::Logout);
    addMCPermissionsMenuItems();
    addSoundMenuItems();
    if (getMainMenu()) getMainMenu()->setTouchPriority(priority::kDialogControls);

    const Size window = windowSize();
    const float side = _getSafeMargin(dp(12));
    const float bottom = _getSafeBottomMargin(0);
    const float toolbar = getToolbar() ? heightOf(getToolbar()) : 0;
    // A phone with no safe margin at the sides gets the fixed bar width; every other device uses
    // the bar's own.
    const bool narrowPhone = data::CppUtil::isPhone() && _getSafeMargin(0) <= 0;
    const float tabBarWidth = narrowPhone ? dp(kPhoneTabBarWidth) : ContentTabBar::getBarWidth();
    // Without the content tab bar, the row of the filter lies above the grid.
    const float filterRow = data::AppFeatureFlags::appSupportsMinecraft() ? 0 : dp(kFilterSize.height + 16);
    m_pPanelView = TabBarPanelViewCommunity::create(
        {window.width - 2 * side, window.height - toolbar - dp(10) - bottom - filterRow}, tabBarWidth, state);
    if (!m_pPanelView) return false;
    addChild(place(m_pPanelView.get(), Anchor::BottomLeft, {side, bottom}), depth::kContent);

    const ButtonFilter::Descriptions kinds = {
        {"controls/skins-unselected.png", "controls/skins-selected.png", {}},
        {"controls/items-unselected.png", "controls/items-selected.png", {}},
        {"controls/blocks-unselected.png", "controls/blocks-selected.png", {}},
        {"controls/mobs-unselected.png", "controls/mobs-selected.png", {}},
    };
    m_pKindButtons = ButtonFilter::create(kinds);
    // Known only once the panel view exists, as the buttons stand to the right of its tab bar.
    const float tabBarRight = side + m_pPanelView->getTabBarRightEdge();
    addChild(place(m_pKindButtons.get(), Anchor::TopLeft, {tabBarRight + dp(20), window.height - dp(200)}),
             kKindButtonsDepth);

    m_pCategoryFilter = CommunityCategoryFilter::create({dp(kFilterSize.width), dp(kFilterSize.height)});
    // Needs the bar to exist, or _applyFilterIndex would return without selecting anything. No
    // listener is attached yet, so restoring cannot set off onQVTabBarTabSelected.
    restorePersistentInstanceState();
    addChild(m_pCategoryFilter.get(), kFilterDepth);
    m_pCategoryFilter->setQVTabBarListener(this);
    // The bar spans 8 to 60 points below the toolbar. When a filter row is reserved, the panel
    // view starts at 10 + 68 = 78, clear of it.
    const float filterMiddle = window.height - toolbar - dp(kFilterSize.height) / 2 - dp(8);
    place(m_pCategoryFilter.get(), Anchor::Right, {window.width - _getSafeMargin(dp(12)), filterMiddle});

    m_pKindButtons->setVisible(tabIndex == ContentTabBar::kMinecraftTab);
    setMCAddonCategoryParameters();
    _applyFilterIndex();
    // Where the app flag is off, the requested tab is ignored and the coding tab opens. The
    // listener follows afterwards, so this first selection does not run the tab handlers.
    m_pPanelView->setSelection(data::AppFeatureFlags::appSupportsMinecraft() ? tabIndex : ContentTabBar::kCodingTab,
                               state);
    m_pPanelView->setListener(this);
    m_pKindButtons->setSelectedButton(ButtonFilter::getMinecraftFilterIndex(m_minecraftFilter));
    m_pKindButtons->setListener(this);
    // Comes after the tab selection and the restored kind, because the title depends on both.
    resetTitle();

    m_pSearchButton =
        ImageButton::create("controls/search-icon.png", weakCall(this, [this](MenuItem*) { goCommunitySearch(); }));
    m_pSearchMenu = addMenu(this, {m_pSearchButton.get()}, priority::kMenu, kSearchDepth);
    placeBeside(m_pSearchButton.get(), m_pCategoryFilter.get(), Anchor::Left, dp(20));
    return true;
}

// A missing entry counts as 0, recent. A stored -1 also becomes 0, but without touching the bar.
void QVCommunity::restorePersistentInstanceState() {
    data::Prefs* prefs = data::Prefs::prefs();
    const int stored = prefs->getIntValue(kFilterKey, 0);
    if (stored == -1) {
        m_iFilterIndex = 0;
    } else {
        m_iFilterIndex = stored;
        _applyFilterIndex();
    }
    m_minecraftFilter = ButtonFilter::getMinecraftFilterCategory(prefs->getIntValue(kKindKey, ButtonFilter::kNone));
}

void QVCommunity::_applyFilterIndex() {
    if (!m_pCategoryFilter || m_iFilterIndex == 2) return;
    m_pCategoryFilter->setCommunityCategory(m_iFilterIndex == 1 ? CommunityCategory::Featured
                                                                : CommunityCategory::Recent);
}

// Hands the panel view the whole current choice. The project category passed here is the one from
// init; onQVTabBarTabSelected later replaces it with one made from the filter index.
void QVCommunity::setMCAddonCategoryParameters() {
    // The add-on tab's category follows the kind and the recent or featured choice.
    m_pPanelView->setFilterCategory(m_iFilterIndex);
    m_pPanelView->setProjectCategory(m_pCategory);
    _updateAddonCategory();
}

// Builds a fresh category on every call and gives it to the panel view. The panel on show is told
// only if it is an add-on panel, as the cast yields null for others, and only if its list differs:
// going from recent to featured counts, choosing the same kind again does not.
void QVCommunity::_updateAddonCategory() {
    const Ref<data::MCAddonCategory> addons = data::MCAddonCategory::create({}, {}, true);
    addons->setCommunityCategory(getFilterCategory());
    addons->setMinecraftFilterCategory({static_cast<int>(m_minecraftFilter)});
    m_pPanelView->setMCAddonCategory(addons);
    if (auto* panel = dynamic_cast<QVMCAddonCommunityPanel*>(m_pPanelView->getCurrentTabPanel())) {
        const data::MCAddonCategory* shown = panel->getMCCategory();
        // Only a change of list asks the service again.
        if (!shown || shown->getCommunityCategory() != addons->getCommunityCategory() ||
            shown->getResourceType() != addons->getResourceType()) {
            panel->onFiltersChanged(addons);
        }
    }
}

// The kind changes the title only on the add-on tab; on the other tab, or with no kind chosen, the
// general title stays.
void QVCommunity::resetTitle() {
    std::string title = tr("COMMUNITY_SCREEN_TITLE");
    if (m_pPanelView && m_pPanelView->getSelection() == ContentTabBar::kMinecraftTab) {
        switch (m_minecraftFilter) {
            case MinecraftFilterCategory::Skin: title = tr("TEXT_QVCOMMUNITY_TITLE_SKINS"); break;
            case MinecraftFilterCategory::Item: title = tr("TEXT_QVCOMMUNITY_TITLE_ITEMS"); break;
            case MinecraftFilterCategory::Block: title = tr("TEXT_QVCOMMUNITY_TITLE_BLOCKS"); break;
            case MinecraftFilterCategory::Mob: title = tr("TEXT_QVCOMMUNITY_TITLE_MOBS"); break;
            case MinecraftFilterCategory::None: break;
        }
    }
    setTitle(title);
}

void QVCommunity::refreshList(bool keepPlace) {
    m_pPanelView->callRefreshList(keepPlace);
}

// Also answers featured while the bar does not exist, whatever the index.
std::string QVCommunity::getFilterCategory() const {
    return !m_pCategoryFilter || m_iFilterIndex != 0 ? "featured" : "recent";
}

// Changes the index and the bar; passing the choice on to the lists is done in
// onQVTabBarTabSelected.
void QVCommunity::setFilter(int index) {
    m_iFilterIndex = index;
    _applyFilterIndex();
}

void QVCommunity::onQVTabBarTabSelected(int index) {
    // Stored first, since _applyFilterIndex and _updateAddonCategory read the member and not the
    // argument. Choosing tab 1 on the coding tab, for example, sets a category with the id
    // featured and then passes 1 to the panel.
    m_iFilterIndex = index;
    _applyFilterIndex();
    m_pPanelView->setProjectCategory(listCategory(m_iFilterIndex));
    m_pPanelView->setFilterCategory(m_iFilterIndex);
    if (m_pPanelView->getSelection() == ContentTabBar::kCodingTab) {
        if (auto* panel = dynamic_cast<QVCommunityPanel*>(m_pPanelView->getCurrentTabPanel())) {
            panel->setFilter(m_iFilterIndex);
            panel->onFilterChanged(index);
        }
    } else {
        _updateAddonCategory();
    }
}

// The recent or featured choice is kept; only the kind changes, and the title follows it.
void QVCommunity::onButtonFilterButtonSelected(int /*tag*/, int index) {
    m_minecraftFilter = ButtonFilter::getMinecraftFilterCategory(index);
    setMCAddonCategoryParameters();
    resetTitle();
}

void QVCommunity::onTabBarPanelViewTabSelected(int index) {
    setMCAddonCategoryParameters();
    resetTitle();
    if (index == ContentTabBar::kMinecraftTab) {
        // init hides the buttons when the screen opens on the coding tab, so they must be made
        // visible before they fade in.
        m_pKindButtons->setVisible(true);
        m_pKindButtons->fadeAllButtonsIn();
    } else {
        m_pKindButtons->fadeAllButtonsOut();
    }
}

// Repeats the bar's current selection, so that the panel that is now current receives the recent
// or featured choice too.
void QVCommunity::onTabBarPanelViewTabSelectedFinish() {
    onQVTabBarTabSelected(m_pCategoryFilter->getSelection());
}

void QVCommunity::goCommunitySearch() {
    UIController::sharedInstance()->goCommunitySearch({}, {}, data::CommunityActivityType::Stored);
}

void QVCommunity::onEnter() {
    VexlorLayer::onEnter();
}

// Saves under the keys that restorePersistentInstanceState reads, then detaches the screen from
// its controls so that they no longer call it. The null checks cover an init that failed before
// all controls were made.
void QVCommunity::onExit() {
    data::Prefs* prefs = data::Prefs::prefs();
    if (m_pCategoryFilter) prefs->setValue(kFilterKey, m_iFilterIndex);
    if (m_pKindButtons) prefs->setValue(kKindKey, ButtonFilter::getMinecraftFilterIndex(m_minecraftFilter));
    if (m_pCategoryFilter) m_pCategoryFilter->setQVTabBarListener(nullptr);
    if (m_pKindButtons) m_pKindButtons->setListener(nullptr);
    if (m_pPanelView) m_pPanelView->setListener(nullptr);
    VexlorLayer::onExit();
}

void QVCommunity::onSaveInstanceState(BackStackState& state) {
    VexlorLayer::onSaveInstanceState(state);
    m_pPanelView->onSaveInstanceState(state);
    // init looks for this category first when it is given the state again.
    state.setCategory(m_pCategory);
}

}
