/*
 * Declares the language dialog and the interface through which it reports. The dialog is both data
 * source and delegate of its own table, so the table pulls rows from m_vLanguages and sends taps
 * back to the same object. Rows, list indices and card tags describe the same order, which has to
 * stay fixed while the table shows it.
 */
#pragma once

#include <vector>

#include "data/i18n/VexlorI18N.h"
#include "engine/core/Ref.h"
#include "engine/ui/TableView.h"
#include "widgets/dialogs/Dialog.h"

namespace appui {

// Receives the outcome of the dialog. Cancel does not call it, so a listener cannot count on
// hearing back.
class LanguageSelectorDialogListener {
public:
    virtual ~LanguageSelectorDialogListener() = default;

    // The language comes by value, so the listener may keep it after the dialog and its list are
    // gone.
    virtual void onLanguageSelected(LanguageDescription language) = 0;
};

/// Lists every language of the app, the one chosen before marked, and hands the choice to its listener on OK. It
/// changes nothing itself.
class LanguageSelectorDialog : public Dialog, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    // In dp: the code passes it through dp() wherever it sizes or scrolls rows.
    static constexpr float kRowHeight = 72;

    static LanguageSelectorDialog* create() { return engine::create<LanguageSelectorDialog>(); }
    using Dialog::init;
    bool init() override;

    void setListener(LanguageSelectorDialogListener* listener) { m_pListener = listener; }
    void setYesNoButtonSpacing(float spacing) { m_fButtonSpacing = spacing; }
    void setRelativeButtonScaling(bool relative) { m_bRelativeButtonScaling = relative; }

    int numberOfCellsInTableView(engine::TableView*) override { return static_cast<int>(m_vLanguages.size()); }
    // One size serves every row; init sets it before the table loads.
    engine::Size cellSizeForTable(engine::TableView*) override { return m_cellSize; }
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int index) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    void tableCellHighlight(engine::TableView* table, engine::TableViewCell* cell) override;
    void tableCellUnhighlight(engine::TableView* table, engine::TableViewCell* cell) override;
    void tableCellWillRecycle(engine::TableView* table, engine::TableViewCell* cell) override;
    void scrollViewDidScroll(engine::ScrollView*) override {}
    void scrollViewDidZoom(engine::ScrollView*) override {}

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onTouchCancelled(const engine::Touch* touch) override;

    /// Brings the row near the middle of the view.
    void scrollToCell(int index);

    const std::vector<LanguageDescription>& getLanguages() const { return m_vLanguages; }
    /// The selected row, or -1.
    int getSelectedIndex() const;
    engine::TableView* getTableView() const { return m_pTableView; }

    void okSelected();
    void cancelSelected();

private:
    // Not owned. The listener must outlive the dialog or be cleared with setListener(nullptr)
    // first.
    LanguageSelectorDialogListener* m_pListener = nullptr;
    engine::Ref<engine::TableView> m_pTableView;
    engine::Size m_cellSize;
    // An element's index is its row number. The selected flags hold the pending choice, and
    // getSelectedIndex returns the first one set.
    std::vector<LanguageDescription> m_vLanguages;
    // Where the current touch began; onTouchEnded compares it with the end point to tell a tap
    // from a scroll.
    engine::Point m_touchStart;
    float m_fButtonSpacing = 10;
    bool m_bRelativeButtonScaling = false;
};

}
