/*
 * Builds the app's framed dialog: body, optional header with title and buttons, and padded
 * content. Size changes go through setDialogSize(), which applies the limits, then sizes frame and
 * content and lays out the header, so setTitle() and setLeftButton() call it again with the
 * current size. Whether the dialog is modal is read from m_pMask, which _buildFrame() creates.
 * dismiss() filters out unwanted calls before _close() starts the way out.
 */
#include "widgets/dialogs/Dialog.h"

#include "util/scene/SceneNodeUtils.h"
#include "widgets/buttons/ImageButton.h"
#include "widgets/dialogs/DialogGeometry.h"
#include "widgets/dialogs/DialogMask.h"

using namespace engine;

namespace {

constexpr float kMaxShareOfWindow = 0.8f;

}

bool Dialog::init(Size size, const DialogOptions& options) {
    if (!Layer::init()) return false;

    m_fPadding = dp(options.padding);
    // The frame comes first: the header looks at the mask, and both header and menu are added to
    // nodes made here. The menu in turn precedes the title's widening, which counts the close
    // button.
    _buildFrame(options.plain ? makeFrame("blank.png", size) : createDialogBodySprite(), options.modal, options.clip);
    m_pContent->setPosition({m_fPadding, m_fPadding});

    if (!options.plain) _addFrameMenu(options.noClose ? "" : "controls/dialog-close.png");
    if (m_pCloseButton && !options.modal) m_pCloseButton->setScale(0.5f);
    if (options.title && !options.plain) _addHeader(*options.title);

    setDialogSize(_widenForTitle(size));
    return true;
}

NineSlice* Dialog::createDialogBodySprite() {
    return widgets::makeDialogFrame("controls/dialog.png");
}

void Dialog::_addHeader(std::string_view title) {
    const bool modal = m_pMask != nullptr;
    m_pTitle = makeLabel(title, dp(modal ? 30 : 16));
    m_pHeader = makeFrame("controls/dialog-header.png", {0, heightOf(m_pTitle) + dp(modal ? 20 : 12)},
                          {dpPoint(18, 20), dpSize(2, 2)});
    m_pHeader->setCascadeOpacityEnabled(true);
    m_pHeader->addChild(m_pTitle);
    m_pBodySprite->addChild(m_pHeader);
}

Size Dialog::_widenForTitle(Size size) {
    if (!m_pMask || !m_pTitle || !VexlorI18N::allowDialogResizingForTitle()) return size;

    // With dp(1) at 1, a title of 400 and a close button of 40 need 502. In a window 600 wide the
    // cap of 0.8 makes that 480, which m_fMinWidth then holds for later sizes.
    const float needed = dp(62) + widthOf(m_pTitle) + widthOf(m_pCloseButton);
    if (needed <= size.width) return size;
    m_fMinWidth = std::min(needed, kMaxShareOfWindow * windowSize().width);
    return {m_fMinWidth, size.height};
}

void Dialog::setDialogSize(Size size) {
    // The safe area is applied after the minimum width, so it wins where the two conflict.
    size = widgets::clampToSafeArea({std::max(size.width, m_fMinWidth), size.height});
    if (!m_pHeader) size = widgets::clampForCornerButton(size, m_pCloseButton);

    _setFrameSize(size);
    // A frame of 400 by 300 with a header of 50 and a padding of 10 leaves 380 by 230 for the
    // content.
    m_pContent->setContentSize(
        utils::VexlorSafeSizeMake(size.width - 2 * m_fPadding, size.height - heightOf(m_pHeader) - 2 * m_fPadding));
    _layOutHeader(size);
}

void Dialog::_layOutHeader(Size size) {
    const float y = size.height - heightOf(m_pHeader) / 2;
    const float closeRoom = m_pCloseButton ? widthOf(m_pCloseButton) + dp(2) : 0;
    const float leftRoom = m_pLeftButton ? widthOf(m_pLeftButton) + dp(10) : 0;
    if (m_pCloseButton) m_pCloseButton->setPosition({size.width - (m_pHeader ? closeRoom / 2 + dp(1) : 0), y});
    if (m_pLeftButton) place(m_pLeftButton.get(), Anchor::Center, {leftRoom / 2 + dp(5), y});
    if (!m_pHeader) return;

    m_pHeader->setContentSize({size.width, heightOf(m_pHeader)});
    pin(m_pHeader, size, Anchor::TopLeft);
    // Back to full size before fitting, or a title once shrunk would stay small after the dialog
    // grows or the text gets shorter.
    m_pTitle->setScale(1);
    // The larger of the two button rooms is kept free on both sides, so the centred title touches
    // neither. With dp(1) at 1, a width of 400 and only a close button of 40, the room is 42 and
    // the title gets 300.
    shrinkToFit(m_pTitle, {size.width - 2 * (std::max(closeRoom, leftRoom) + dp(8)), 0});
    pin(m_pTitle, m_pHeader->getContentSize(), Anchor::Center);
}

void Dialog::setBodySize(Size size) {
    const float header = m_pTitle ? m_pTitle->getContentSize().height + dp(20) : 0;
    setDialogSize(size + Size(2 * m_fPadding, 2 * m_fPadding + header));
}

void Dialog::setTitle(std::string_view title) {
    if (!m_pTitle) return;
    m_pTitle->setString(title);
    setDialogSize(getDialogSize());
}

void Dialog::setLeftButton(MenuItem* button) {
    if (!m_pFrameMenu) return;
    // The exchange stores the new button and hands back the old one for removal in one step. A
    // plain dialog has no frame menu and has returned already.
    m_pFrameMenu->removeChild(std::exchange(m_pLeftButton, button));
    m_pFrameMenu->addChild(button);
    setDialogSize(getDialogSize());
}

void Dialog::setCustomTouchPriority(int priority) {
    setTouchPriority(priority);
    if (m_pFrameMenu) m_pFrameMenu->setTouchPriority(priority - 1);
    _keepMaskAhead(priority);
}

void Dialog::_keepMaskAhead(int controlsPriority) {
    // A dialog raised over a panel whose controls go ahead of the usual mask would otherwise let taps through to
    // them; the mask goes just behind the dialog's own controls, and never further back than it was.
    if (m_pMask && m_pMask->getTouchPriority() > controlsPriority + 1) m_pMask->setTouchPriority(controlsPriority + 1);
}

int Dialog::getCustomTouchPriority() const {
    return m_pFrameMenu ? m_pFrameMenu->getTouchPriority() : getDialogTouchPriority();
}

void Dialog::setCustomTouchPriorityRecursively(int priority, bool contentOnly) {
    utils::SceneNodeUtils::setCustomTouchPriorityRecursively(this, priority, contentOnly);
    _keepMaskAhead(priority);
}

void Dialog::setDialogMaskTouchPriority(int priority) {
    if (m_pMask) m_pMask->setTouchPriority(priority);
}

int Dialog::getDialogTouchPriority() const {
    return m_pMask ? m_pMask->getTouchPriority() : getTouchPriority();
}

void Dialog::showTopDown() {
    DialogBase::showTopDown();
    onDialogShow();
}

void Dialog::showFromPoint(Point point) {
    DialogBase::showFromPoint(point);
    onDialogShow();
}

void Dialog::dismiss(Node* sender) {
    removeFocus();
    // Checked before the once-only flag is set, so an ignored tap on the frame does not use up the
    // single dismissal.
    if (_isIgnoredClick(sender)) return;
    if (m_bDismissOnce && std::exchange(m_bDismissed, true)) return;
    _close();
}

void Dialog::shake() {
    constexpr Point kSwing{10, 0};
    constexpr float kSwingSeconds = 0.05f;
    // The two halves cancel out, so after five swings, half a second in all, the dialog is back
    // where it began. It moves the dialog and not the frame, which the opening animation moves.
    runAction(act::repeat(act::sequence(act::moveBy(kSwingSeconds, kSwing), act::moveBy(kSwingSeconds, -kSwing)), 5));
}

void Dialog::onExit() {
    DialogBase::onExit();
    // Also covers a dialog that is removed without dismiss().
    removeFocus();
}
