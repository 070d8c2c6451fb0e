/*
 * Runs a dialog whose content is as large as its frame. init builds the frame and the menu before
 * it sets the size, because setDialogSize resizes the one and places the close button of the
 * other.
 */
#include "widgets/dialogs/FlatDialog.h"

#include "widgets/buttons/ImageButton.h"
#include "widgets/dialogs/DialogGeometry.h"

using namespace engine;

bool FlatDialog::init(Size size, const FlatDialogOptions& options) {
    if (!Layer::init()) return false;

    _buildFrame(widgets::makeDialogFrame("common/create-bg.png"), options.modal, true);
    if (!options.plain) _addFrameMenu(options.noClose ? "" : "controls/flat-dialog-close.png");
    setDialogSize(size);
    return true;
}

void FlatDialog::setDialogSize(Size size) {
    size = widgets::clampToSafeArea(size);
    _setFrameSize(size);
    m_pContent->setContentSize(size);

    const float inset = dp(10) + widthOf(m_pCloseButton) / 2;
    if (m_pCloseButton) m_pCloseButton->setPosition({size.width - inset, size.height - inset});
}

void FlatDialog::dismiss(Node* sender) {
    // An ignored click leaves here, so neither _close nor onDismiss runs for it.
    if (_isIgnoredClick(sender)) return;
    _close();
    onDismiss();
}
