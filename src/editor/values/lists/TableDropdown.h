/*
 * Declares a dialog that serves as both data source and delegate of its own table: the table asks
 * it for the number, size and content of the rows and reports touches and highlights back to it.
 * The choices are held in m_vItems, and the row index is also the index into that list. A subclass
 * can react to a touched row in its own way by overriding tableCellTouched.
 */
#pragma once

#include <string>
#include <vector>
#include "editor/blocks/RenderLabelInput.h"

#include "editor/values/DropDownItem.h"
#include "engine/ui/TableView.h"
#include "widgets/dialogs/Dialog.h"

namespace editor {

/// A long list of choices in a dialog. Touching a row puts its value, not its label, into the socket and closes.
class TableDropdown : public Dialog, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    static TableDropdown* create(std::string_view title, RenderLabelInput* socket, const DropDownItems& items) {
        return engine::create<TableDropdown>(title, socket, items);
    }
    /// Each name is both value and label.
    static TableDropdown* create(std::string_view title, RenderLabelInput* socket,
                                 const std::vector<std::string>& names);
    using Dialog::init;
    bool init(std::string_view title, RenderLabelInput* socket, const DropDownItems& items);

    const DropDownItems& getItems() const { return m_vItems; }
    engine::TableView* getTableView() const { return m_pTableView; }
    engine::Size getCellSize() const { return m_cellSize; }

    // One cell for each item, so a cell's index can be used directly on m_vItems.
    int numberOfCellsInTableView(engine::TableView*) override { return static_cast<int>(m_vItems.size()); }
    // The index is ignored: all rows share one size.
    engine::Size cellSizeForTable(engine::TableView*) override { return m_cellSize; }
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int index) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    void tableCellHighlight(engine::TableView* table, engine::TableViewCell* cell) override;
    void tableCellUnhighlight(engine::TableView* table, engine::TableViewCell* cell) override;
    void tableCellWillRecycle(engine::TableView* table, engine::TableViewCell* cell) override;

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onTouchCancelled(const engine::Touch* touch) override;

    static constexpr float kWidth = 400;
    static constexpr int kLabelTag = 123;

protected:
    // Null when a subclass passes no socket, as MusicNoteChooserInstrumentDropdown does; such a
    // subclass has to override tableCellTouched to pass on the choice.
    engine::Ref<RenderLabelInput> m_pInput;

private:
    engine::TableView* m_pTableView = nullptr;
    DropDownItems m_vItems;
    engine::Size m_cellSize;
    engine::Ref<engine::Menu> m_pTrackingMenu;
    engine::Point m_touchStart;
};

}
