/*
 * Shows the languages in a table and keeps the pending choice as the selected flag in
 * m_vLanguages. init marks the saved language, builds the buttons, then sizes the table to the
 * room above them. The table asks this dialog for cells and reports taps back to it, and
 * tableCellTouched moves the flag and refreshes the rows concerned. Touches reach the table
 * through the dialog's own touch methods, which turn a strayed finger into a cancel. OK hands the
 * flagged language to the listener, while Cancel just closes.
 */
#include "appui/settings/language/LanguageSelectorDialog.h"

#include <algorithm>
#include <cmath>

#include "appui/settings/language/LanguageCard.h"
#include "data/storage/Prefs.h"
#include "widgets/buttons/SystemButton.h"
#include "widgets/scroll/TapSlop.h"

using namespace engine;

namespace appui {

namespace {

constexpr float kBodySide = 600;
constexpr float kFinalGrey = 40.f / 255;

}

bool LanguageSelectorDialog::init() {
    const Size body = dpSize(kBodySide, kBodySide);
    if (!Dialog::init(body, {.title = tr("TEXT_LANG_DIALOG_TITLE"), .padding = 10, .clip = true})) return false;
    setBodySize(body);
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(priority::kDialogControls);
    setBackgroundDismiss(false);
    m_fButtonSpacing = 16;
    m_bRelativeButtonScaling = true;

    m_vLanguages = VexlorI18N::getLanguages();
    // Stays -1 when no language is saved or the saved code is not in the list; the dialog then
    // opens without marking one here.
    int chosen = -1;
    const data::Prefs* prefs = data::Prefs::prefs();
    if (prefs->isAppLanguageSet()) {
        const std::string code = prefs->getAppLanguage();
        const auto found = std::ranges::find(m_vLanguages, code, &LanguageDescription::code);
        if (found != m_vLanguages.end()) {
            found->selected = true;
            chosen = static_cast<int>(found - m_vLanguages.begin());
        }
    }

    auto* ok = SystemButton::create(SystemButtonType::Primary, tr("TEXT_OK"), fonts::kBold, dp(28));
    ok->setCallback(weakCall(this, &LanguageSelectorDialog::okSelected));
    auto* cancel = SystemButton::create(SystemButtonType::Secondary, tr("TEXT_CANCEL"), fonts::kBold, dp(28));
    cancel->setCallback(weakCall(this, &LanguageSelectorDialog::cancelSelected));
    if (m_bRelativeButtonScaling) {
        ok->setScaleDips(m_fButtonSpacing);
        cancel->setScaleDips(m_fButtonSpacing);
    }
    const Size bodySize = getBodySize();
    const float spacing = m_fButtonSpacing * dp(1);
    // The left edge of the button pair, which ends 20 dp short of the body's right edge. At one
    // unit per dp, a body 600 wide, Cancel 100, OK 120 and spacing 16 give 580 - 236 = 344: Cancel
    // is centred at 394, OK at 520, and OK ends at 580.
    const float left = std::floor(bodySize.width - dp(20)) - std::floor(widthOf(ok) + widthOf(cancel) + spacing);
    place(cancel, Anchor::Center, {left + widthOf(cancel) / 2, dp(10) + heightOf(cancel) / 2});
    place(ok, Anchor::Center, {left + widthOf(cancel) + spacing + widthOf(ok) / 2, dp(10) + heightOf(ok) / 2});
    addMenu(getBody(), {cancel, ok}, priority::kPrompt, depth::kControls);

    // The table asks for this size through cellSizeForTable, so it must be set before reloadData.
    m_cellSize = {bodySize.width, dp(kRowHeight)};
    const float rows = dp(kRowHeight) * static_cast<float>(m_vLanguages.size());
    const float below = dp(20) + heightOf(cancel);
    // A short list gets a table no taller than its rows; a long one is cut to the room left and
    // scrolls. At one unit per dp, a body 600 high with buttons 50 high leaves 600 - 70 - 10 =
    // 520: five rows take 360, ten rows would need 720 and get 520.
    const float viewHeight = std::min(bodySize.height - below - dp(10), rows);
    m_pTableView = TableView::create(this, {bodySize.width, viewHeight});
    m_pTableView->setDirection(ScrollDirection::Vertical);
    m_pTableView->setVerticalFillOrder(VerticalFillOrder::TopDown);
    m_pTableView->setDelegate(this);
    m_pTableView->setPosition({0, below});
    addChild(m_pTableView.get());
    m_pTableView->reloadData();
    // The dialog passes the touches on, so that a finger that strays scrolls rather than taps.
    m_pTableView->setTouchEnabled(false);

    // Row 0 is first in a list filled from the top, so it needs no scrolling; -1 means there is no
    // row to show.
    if (chosen >= 1) scrollToCell(chosen);
    return true;
}

void LanguageSelectorDialog::scrollToCell(int index) {
    const Point offset = m_pTableView->getContentOffset();
    const float viewHeight = m_pTableView->getViewSize().height;
    // The distance is added to the current offset, so it counts from where the list stands at the
    // call. For row 9, at one unit per dp and a view 400 high, it is 72 * 10 - 200 = 520, which
    // from the top brings the row's lower edge to the middle.
    const float wanted = offset.y + dp(kRowHeight) * static_cast<float>(index + 1) - viewHeight / 2;
    const float low = m_pTableView->minContainerOffset().y;
    const float high = m_pTableView->maxContainerOffset().y;
    // The clamp keeps rows near either end from scrolling the list past its limits. The jump is
    // not animated.
    m_pTableView->setContentOffset({offset.x, std::clamp(wanted, low, high)}, false);
}

TableViewCell* LanguageSelectorDialog::tableCellAtIndex(TableView* table, int index) {
    // at() throws for an index outside the list instead of reading past it.
    const LanguageDescription& language = m_vLanguages.at(static_cast<size_t>(index));
    const int tag = index + LanguageCard::kFirstTag;
    // The cast gives null both when there is no cell to reuse and when the cell is of another
    // type; a new card is made in either case.
    if (auto* reused = dynamic_cast<LanguageCard*>(table->dequeueCell())) {
        reused->update(language, tag);
        return reused;
    }
    auto* card = LanguageCard::create(m_cellSize, language, tag);
    card->setFinalGrayLevel(kFinalGrey);
    return card;
}

int LanguageSelectorDialog::getSelectedIndex() const {
    const auto found = std::ranges::find(m_vLanguages, true, &LanguageDescription::selected);
    return found == m_vLanguages.end() ? -1 : static_cast<int>(found - m_vLanguages.begin());
}

void LanguageSelectorDialog::tableCellTouched(TableView* table, TableViewCell* cell) {
    auto* card = dynamic_cast<LanguageCard*>(cell);
    if (!card) return;
    // Undoes the offset from tableCellAtIndex: row 3 carries tag 1304, and 1304 - 1301 gives 3
    // again.
    const int row = card->getLanguageTag() - LanguageCard::kFirstTag;
    if (row < 0 || row >= static_cast<int>(m_vLanguages.size())) return;
    const int before = getSelectedIndex();
    // Tapping the marked row changes nothing, so a choice cannot be taken back to none.
    if (before == row) return;
    if (before >= 0) {
        m_vLanguages[static_cast<size_t>(before)].selected = false;
        // The flag changes before the update, because the refreshed cell reads its mark from
        // m_vLanguages.
        table->updateCellAtIndex(before);
    }
    m_vLanguages[static_cast<size_t>(row)].selected = true;
    table->updateCellAtIndex(row);
}

void LanguageSelectorDialog::tableCellHighlight(TableView*, TableViewCell* cell) {
    if (auto* row = dynamic_cast<editor::DropdownTableViewCell*>(cell)) row->highlight();
}

void LanguageSelectorDialog::tableCellUnhighlight(TableView*, TableViewCell* cell) {
    if (auto* row = dynamic_cast<editor::DropdownTableViewCell*>(cell)) row->unhighlight();
}

void LanguageSelectorDialog::tableCellWillRecycle(TableView*, TableViewCell* cell) {
    if (auto* row = dynamic_cast<editor::DropdownTableViewCell*>(cell)) row->willRecycle();
}

bool LanguageSelectorDialog::onTouchBegan(const Touch& touch) {
    // The dialog claims the touch just when the table accepts it, and then keeps the start point
    // for the tap test at the end.
    if (!m_pTableView->onTouchBegan(touch)) return false;
    m_touchStart = touch.getLocationInView();
    return true;
}

void LanguageSelectorDialog::onTouchMoved(const Touch& touch) {
    m_pTableView->onTouchMoved(touch);
}

void LanguageSelectorDialog::onTouchEnded(const Touch& touch) {
    // The table may call back into this dialog and its owner from here; the reference keeps the
    // dialog alive until the method returns.
    const Ref self = this;
    if (staysATap(m_touchStart, touch.getLocationInView())) {
        m_pTableView->onTouchEnded(touch);
    } else {
        // A cancel ends the table's tracking of the finger without counting as a tap on a row.
        m_pTableView->onTouchCancelled(&touch);
    }
}

void LanguageSelectorDialog::onTouchCancelled(const Touch* touch) {
    m_pTableView->onTouchCancelled(touch);
}

void LanguageSelectorDialog::okSelected() {
    const Ref self = this;
    const int selected = getSelectedIndex();
    // The listener hears first, while the dialog is still open. It is also called when the choice
    // is the one marked at the start; with no row selected, OK just closes.
    if (m_pListener && selected >= 0) m_pListener->onLanguageSelected(m_vLanguages[static_cast<size_t>(selected)]);
    dismiss(this);
}

void LanguageSelectorDialog::cancelSelected() {
    // The button's own callback is still running: the dialog and its menu stay alive until it returns.
    const Ref self = this;
    dismiss(this);
    removeFromParent();
}

}
