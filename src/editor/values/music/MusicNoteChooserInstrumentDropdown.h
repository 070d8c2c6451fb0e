#pragma once

#include "editor/values/lists/TableDropdown.h"

namespace editor {

class MusicNoteChooserInstrumentDropdownListener;

/// The list of instruments of the note chooser. It tells its listener, not a socket.
class MusicNoteChooserInstrumentDropdown : public TableDropdown {
public:
    static MusicNoteChooserInstrumentDropdown* create(std::string_view title, const DropDownItems& items) {
        return engine::create<MusicNoteChooserInstrumentDropdown>(title, items);
    }
    using TableDropdown::init;
    bool init(std::string_view title, const DropDownItems& items) { return TableDropdown::init(title, nullptr, items); }

    /// Not kept alive.
    void setListener(MusicNoteChooserInstrumentDropdownListener* listener) { m_pListener = listener; }
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    void dismiss(Node* sender = nullptr) override;

private:
    MusicNoteChooserInstrumentDropdownListener* m_pListener = nullptr;
};

}
