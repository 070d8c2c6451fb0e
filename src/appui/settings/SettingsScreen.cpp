/*
 * Builds the tab bar and the version button, and swaps the panel below the tabs. init() takes the
 * tabs from the subclass and ends with _restoreTab(), which must lead to
 * _onTabBarTabSelectedImpl(); tab taps and the version button go through the same method. It turns
 * an index into a kind, creates that kind's panel and puts it in place of the old one under
 * kPanelTag. Subclass hooks around that step, and onExit(), write the value that the next visit
 * restores.
 */
#include "appui/settings/SettingsScreen.h"

#include <algorithm>

#include "appui/settings/panels/SettingsPanelAccount.h"
#include "appui/settings/panels/SettingsPanelClassroom.h"
#include "appui/settings/panels/SettingsPanelCourses.h"
#include "appui/settings/panels/SettingsPanelGuides.h"
#include "appui/settings/panels/SettingsPanelProxy.h"
#include "appui/settings/panels/SettingsPanelSecret.h"
#include "appui/settings/panels/SettingsPanelSupport.h"
#include "data/storage/Prefs.h"
#include "platform/CppUtil.h"
#include "util/text/Text.h"
#include "widgets/buttons/SystemButton.h"

using namespace engine;

namespace appui {

namespace {

constexpr float kTabBarWidth = 640;
constexpr float kGap = 20;

using PanelFactory = SettingsPanelBase* (*)(Size);

// Gives the create() of each panel one common signature, so that they fit in the table below. The
// table is indexed by kind, so its order must follow QVSettingsGroup.
template <class Panel>
SettingsPanelBase* make(Size size) {
    return Panel::create(size);
}

// By kind.
constexpr PanelFactory kPanels[] = {
    make<SettingsPanelAccount>, make<SettingsPanelCourses>, make<SettingsPanelGuides>, make<SettingsPanelClassroom>,
    make<SettingsPanelProxy>,   make<SettingsPanelSupport>, make<SettingsPanelSecret>,
};

}

std::string SettingsScreen::getTitle() const {
    return tr("TEXT_SETTINGS_TITLE_SETTINGS");
}

std::string SettingsScreen::versionText() {
    const std::string display = data::CppUtil::getProductDisplayVersion();
    std::string text = display + "-" + data::CppUtil::getBuildVersion();
    if (runtime::Utils::debugMode(display)) text += " (dev release)";
    return text;
}

bool SettingsScreen::init() {
    if (!VexlorLayer::init()) return false;

    std::vector<std::string> titles;
    for (const Tab& tab : _tabs()) {
        titles.push_back(tr(tab.title));
        // Filled in step with the titles, so a tab's index also finds its kind.
        m_vKinds.push_back(tab.kind);
    }

    _configureBackground(ScreenBackground{.image = "common/settings-bg.jpg", .opacity = 255});

    const Size window = windowSize();
    m_pVersion = SystemButton::create(SystemButtonType::InvisibleTight, versionText(), fonts::kBold, dp(16));
    m_pVersion->setCallback(weakCall(this, &SettingsScreen::onVersionNumberSelected));
    m_pVersion->setScaleDips(0.1f);
    place(m_pVersion, Anchor::Center,
          {window.width - widthOf(m_pVersion) / 2 - _getSafeMargin(dp(14)),
           _getSafeBottomMargin(dp(10)) + heightOf(m_pVersion) / 2});
    addMenu(this, {m_pVersion}, priority::kMenu, depth::kControls);

    setTouchEnabled(true);
    setKeypadEnabled(true);

    m_pTabBar = QVTabBar::create(titles, dp(kTabBarWidth));
    setFocusableIndex(m_pTabBar);
    const float toolbar = getToolbar() ? heightOf(getToolbar()) : 0;
    addAt(this, m_pTabBar.get(), Anchor::BottomLeft,
          {window.width / 2 - widthOf(m_pTabBar) / 2, window.height - toolbar - dp(kGap) - heightOf(m_pTabBar)},
          depth::kControls);
    m_pTabBar->setQVTabBarListener(this);

    // Comes last, because showing a panel needs the kinds and the height of the tab bar.
    _restoreTab(data::Prefs::prefs()->getIntValue(kFilterKey, 0));
    return true;
}

SettingsPanelBase* SettingsScreen::getPanel() const {
    return getChild<SettingsPanelBase>(kPanelTag);
}

int SettingsScreen::_kindAt(int index) const {
    // An index without a tab falls back to the first kind, so _tabs() must return at least one
    // tab.
    if (index < 0 || index >= static_cast<int>(m_vKinds.size())) return m_vKinds.front();
    return m_vKinds[static_cast<size_t>(index)];
}

void SettingsScreen::_onTabBarTabSelectedImpl(int index, bool force) {
    // Choosing a tab between two taps on the version starts the count again.
    m_iVersionTaps = 0;
    _storeBeforeShowing();
    const int kind = index == _hiddenIndex() ? kSettingsSecret : _kindAt(index);
    // A tap on the tab already showing keeps its panel and whatever state it has; restoring passes
    // force to get past this.
    if (kind == m_iShownKind && !force) return;

    const Size window = windowSize();
    const float toolbar = getToolbar() ? heightOf(getToolbar()) : 0;
    const float bottom = _getSafeBottomMargin(dp(kGap));
    // Leaves one gap above the tab bar and one below it. For a window of 768, a toolbar of 80, a
    // tab bar of 48, and gap and bottom margin of 20 each, the panel is 580 high and ends at 600,
    // with the tab bar starting at 620.
    const Size size{widthOf(m_pTabBar), window.height - toolbar - 2 * dp(kGap) - bottom - heightOf(m_pTabBar)};

    m_iShownKind = kind;
    // Called after m_iShownKind is set, since a subclass may store that very field.
    _storeShownKind();
    SettingsPanelBase* panel = _createPanel(kind, size);
    if (!panel) return;
    // The panel's position is its centre.
    panel->setPosition({window.width / 2, bottom + size.height / 2});
    // The old panel goes only once the new one exists, and before the new one takes over its tag.
    removeChildByTag(kPanelTag);
    addChild(panel, depth::kContent, kPanelTag);
}

SettingsPanelBase* SettingsScreen::_createPanel(int kind, Size size) {
    if (kind < 0 || kind >= static_cast<int>(std::size(kPanels))) return nullptr;
    return kPanels[kind](size);
}

// Compares the count from before the tap with 4: taps one to five see 0 to 4, the sixth sees 5.
// The call then resets the count, so the next opening takes six taps again.
void SettingsScreen::onVersionNumberSelected() {
    // The sixth tap in a row finds five already counted.
    if (m_iVersionTaps++ > kHiddenPanelTaps - 2) _onTabBarTabSelectedImpl(_hiddenIndex(), false);
}

void SettingsScreen::onExit() {
    VexlorLayer::onExit();
    data::Prefs::prefs()->setValue(kFilterKey, _valueToKeep());
}

}
