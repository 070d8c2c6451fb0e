/*
 * Turns a touched row into an instrument number and name for the listener, then closes, and
 * reports the closing whether or not a row was chosen.
 */
#include "editor/values/music/MusicNoteChooserInstrumentDropdown.h"

#include "editor/values/music/MusicNoteChooser.h"

namespace editor {

void MusicNoteChooserInstrumentDropdown::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    const engine::Ref self = this;
    const int index = cell ? cell->getIdx() : -1;
    if (m_pListener && index >= 0 && index < static_cast<int>(getItems().size())) {
        const auto [number, name] = MusicNoteChooser::splitInstrument(getItems()[static_cast<size_t>(index)].value);
        m_pListener->onInstrumentSelected(number, name);
    }
    dismiss(nullptr);
}

void MusicNoteChooserInstrumentDropdown::dismiss(Node* sender) {
    const engine::Ref self = this;
    // The listener is cleared before the call, so a second dismiss does not report the closing
    // again.
    if (MusicNoteChooserInstrumentDropdownListener* listener = std::exchange(m_pListener, nullptr))
        listener->onSelectorDismissed();
    TableDropdown::dismiss(sender);
}

}
