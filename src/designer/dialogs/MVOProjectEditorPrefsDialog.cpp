/*
 * Builds the preferences dialog and swaps one panel at a time under its tab bar. Each panel is
 * created with a pointer to the dialog's m_data, so edits go straight into that copy and survive a
 * change of tab. Apply hands the copy to the listener and then dismisses the dialog.
 */
#include "designer/dialogs/MVOProjectEditorPrefsDialog.h"

#include "designer/dialogs/MVOProjectEditorPrefsPanel.h"
#include "widgets/buttons/SystemButton.h"

using namespace engine;

namespace editor {

namespace {

// In points.
constexpr float kBodyWidth = 724;
constexpr float kBodyHeight = 468;
constexpr float kTabBarWidth = 640;
// Taller than the body: with its top 40 points plus the tab bar's height below the body's top,
// more than 172 of its 600 points fall under the 468-point body and are clipped.
constexpr float kPanelHeight = 600;
constexpr float kGap = 20;
constexpr float kFontSize = 28;

}

bool MVOProjectEditorPrefsDialog::init(ProjectEditor* editor, MVOPEPrefsData data) {
    m_pEditor = editor;
    m_data = data;
    if (!Dialog::init(dpSize(kBodyWidth, kBodyHeight), {.title = tr("TEXT_PEPREFS"), .padding = 10, .clip = true})) {
        return false;
    }
    setBodySize(dpSize(kBodyWidth, kBodyHeight));
    const Size body = getBodySize();

    m_pTabBar = QVTabBar::create({tr("TEXT_PEPREFS_EDITOR"), tr("TEXT_PEPREFS_CODE"), tr("TEXT_PEPREFS_WARNINGS")},
                                 dp(kTabBarWidth));
    m_pTabBar->setQVTabBarListener(this);
    addAt(this, m_pTabBar.get(), Anchor::BottomLeft,
          {body.width / 2 - widthOf(m_pTabBar.get()) / 2, body.height - dp(kGap) - heightOf(m_pTabBar.get())});
    // Forced, because m_iCurrentPanel already equals the first tab's id and an unforced call would
    // return without building a panel. A negative selection counts as the first tab.
    _onTabBarTabSelectedImpl(std::max(0, m_pTabBar->getSelection()), true);

    auto* apply = SystemButton::create(SystemButtonType::Primary, tr("TEXT_APPLY"), fonts::kBold, dp(kFontSize));
    apply->setTarget(this, &MVOProjectEditorPrefsDialog::_onApplySelected);
    place(apply, Anchor::Center, {body.width - widthOf(apply) / 2 - dp(24), dp(24) + heightOf(apply) / 2});
    addMenu(this, {apply}, kTouchPriority, depth::kDropdown);

    showCentered();
    setCustomTouchPriorityRecursively(kTouchPriority, false);
    return true;
}

void MVOProjectEditorPrefsDialog::_onTabBarTabSelectedImpl(int index, bool force) {
    if (index < 0 || index >= static_cast<int>(m_vPanelIds.size())) return;
    const int id = m_vPanelIds[index];
    // Tapping the tab that is already shown keeps its panel instead of rebuilding it.
    if (id == m_iCurrentPanel && !force) return;
    m_iCurrentPanel = id;

    const Size size{widthOf(m_pTabBar.get()), dp(kPanelHeight)};
    Node* panel = nullptr;
    switch (id) {
        case 2: panel = MVOProjectEditorPrefsWarningsPanel::create(size, &m_data); break;
        case 1: panel = MVOProjectEditorPrefsCodePanel::create(size, &m_data); break;
        case 0: panel = MVOProjectEditorPrefsEditorPanel::create(size, &m_data, m_pEditor); break;
        default: return;
    }
    if (!panel) return;
    const Size body = getBodySize();
    // Its top edge lies below the tabs; the rest of it is cut off at the bottom of the frame.
    panel->setPosition(
        {body.width / 2, body.height - dp(kGap) - heightOf(m_pTabBar.get()) - dp(kGap) - dp(kPanelHeight) / 2});
    _setCurrentPanel(panel);
}

void MVOProjectEditorPrefsDialog::_setCurrentPanel(Node* panel) {
    // The old panel goes first, so that the tag names a single child.
    if (Node* old = getChildByTag(kPanelTag)) old->removeFromParent();
    addChild(panel, depth::kContent, kPanelTag);
    // Panels arrive after init has set the priorities, so the new children need them set again.
    setCustomTouchPriorityRecursively(kTouchPriority, false);
}

void MVOProjectEditorPrefsDialog::_onApplySelected(Node* sender) {
    // Keeps the dialog alive to the end of this method, even if the listener or dismiss drops the
    // last other reference.
    const Ref self = this;
    if (m_pListener) m_pListener->onProjectEditorPrefsDialogApply(m_data);
    dismiss(sender);
}

}
