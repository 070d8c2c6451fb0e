/*
 * Shows rows of text, pictures and buttons in a scrolling body above a mask, and reports one
 * answer. Unless there is nothing to show, the show methods lead to the one that takes items: it
 * discards the old rows, builds the new ones, fits the body to them and stacks them from the top
 * down. Rows must come before the fit, since their heights and the room their buttons ask for
 * decide the sizes. The buttons and the Back key meet in _close, which lets the first of them
 * through, slides the body away and then removes the dialog.
 */
#include "widgets/dialogs/InfoDialog.h"

#include "data/AppFeatureFlags.h"
#include "engine/input/TouchDispatcher.h"
#include "platform/CppUtil.h"
#include "runtime/scheduler/Runtime.h"
#include "runtime/stage/Stage.h"
#include "runtime/stage/StageMessageBox.h"
#include "util/JsonUtils.h"
#include "util/text/Text.h"
#include "widgets/buttons/ImageButton.h"
#include "widgets/buttons/SystemButton.h"
#include "widgets/dialogs/DialogGeometry.h"
#include "widgets/dialogs/DialogMask.h"
#include "widgets/dialogs/InfoRows.h"
#include "widgets/scroll/ScrollViewWithScrollbar.h"
#include "widgets/text/Ellipsizer.h"

using namespace engine;
using data::CppUtil;

namespace appui {

namespace {

// Applies to text given to show as a string; showPlain and showConfirm pass theirs on uncut.
constexpr size_t kMaxPlainTextBytes = 512;
constexpr int kNothingToShowTag = 1;

// In points.
constexpr float kLegacyWidth = 738;
constexpr float kLegacyMinViewHeight = 50;
constexpr float kLegacyMaxViewHeight = 500;
constexpr float kInnerPadding = 24;
constexpr float kRowGap = 32;

/// A row of buttons, which take no touches where they have been scrolled out of sight.
class ButtonRow : public Menu {
protected:
    // Looks up the scroll view at each new touch and compares in world space, so the scroll
    // position counts. A row outside such a view gives no button at all.
    MenuItem* itemForNewTouch(const Touch& touch) override {
        const auto* view = findAncestor<ScrollViewWithScrollbar>(this);
        return view && view->getWorldBoundingBox().contains(touch.getLocation()) ? itemForTouch(touch) : nullptr;
    }
};

void hideStageMessage() {
    if (!runtime::Runtime::hasSharedInstance()) return;
    runtime::Runtime::sharedInstance()->getStage()->getMessageBox()->showMessage(false, true);
}

NineSlice* makeBody(BackgroundType type) {
    if (type == BackgroundType::Standard) return widgets::makeDialogFrame("controls/dialog.png");
    return makeFrame("parentgate/dialog.png", {}, {dpPoint(25, 25), {1, 1}});
}

SystemButton* makeButton(SystemButtonType type, std::string_view text, float maxWidth, MenuItem::Handler handler) {
    auto* button = SystemButton::create(type, text, fonts::kBold, dp(28));
    // Only a button that is too wide is changed; a shorter one keeps its natural width.
    if (widthOf(button) > maxWidth) button->setFixedWidth(maxWidth, true);
    button->setCallback(std::move(handler));
    return button;
}

}

InfoDialog* InfoDialog::createPrompt(int touchPriority) {
    InfoDialog* prompt = create({.buttons = ConfirmButtonType::OrangeGray, .touchPriority = touchPriority});
    prompt->setYesNoButtonSpacing(16);
    prompt->setRelativeButtonScaling(true);
    prompt->setButtonConfiguration({.centered = false, .yesOnLeft = false, .bottomAnchored = false});
    return prompt;
}

bool InfoDialog::init(const InfoDialogOptions& options) {
    if (!Layer::init()) return false;

    m_eButtonType = options.buttons;
    m_bLegacyLayout = options.legacyLayout || !CppUtil::isPhone();
    m_animation.setAppearType(AppearType::FromTop);
    m_animation.setListener(this);
    setTag(tags::kStandardDialog);

    // The mask also keeps the touch priority for later: _getDialogTouchPriority reads it back for
    // each row of buttons.
    m_pMask = DialogMask::create(options.touchPriority);
    addChild(m_pMask);
    m_pBody = makeBody(options.background);
    m_pBody->setCascadeOpacityEnabled(true);
    addChild(m_pBody);

    m_pScrollView = ScrollViewWithScrollbar::create(dpSize(kLegacyWidth, kLegacyMinViewHeight),
                                                    options.scrollbar && data::AppFeatureFlags::appIsVexlorApp());
    m_pScrollView->setTouchPriority(options.touchPriority);
    m_pBody->addChild(m_pScrollView);
    m_pCloseButton = ImageButton::create("controls/dialog-close.png", weakCall(this, &InfoDialog::dismiss));
    addMenu(m_pBody, {m_pCloseButton}, options.touchPriority);

    // Needs the body and the close button to exist: the size is applied to the body, the button is
    // moved to its corner, and in the newer layout the button's width limits the size.
    _setBodySize(_getPreferredSize());
    // Starts above the window, centred across it, for the default entry from the top.
    m_pBody->setPosition({windowSize().width / 2, windowSize().height + heightOf(m_pBody)});
    return true;
}

void InfoDialog::setMaskAlpha(float alpha) {
    m_pMask->setAlpha(alpha);
}

// What to show

void InfoDialog::show(std::string_view text) {
    if (text.empty()) return _showNothing();

    util::JsonDocument document;
    // Text that is valid JSON but not an array, such as a bare number, is shown as plain text. An
    // array without a single usable item ends in _showNothing.
    if (util::JsonUtils::readFromString(document, text) && document.IsArray()) return show(readInfoItems(document));
    show(InfoItems{{.text = Ellipsizer::ellipsize(text, kMaxPlainTextBytes)}});
}

void InfoDialog::showPlain(std::string_view image, std::string_view text, std::string_view buttonText,
                           std::string_view link) {
    // A button text alone does not count as something to show.
    if (image.empty() && text.empty()) return _showNothing();

    InfoItems items(1);
    if (!text.empty()) items.front().text = text;
    if (!image.empty()) items.front().image = Sprite::create(image);
    if (!buttonText.empty()) items.push_back({.linkText = std::string(buttonText), .link = std::string(link)});
    // Replaces whatever setPadding gave, with 10 dp in the legacy layout or 32 dp in the newer
    // one.
    m_fPadding = dp(_getPaddingDip());
    show(items);
}

void InfoDialog::showConfirm(std::string_view text, std::string_view yes, std::string_view no) {
    if (text.empty()) return _showNothing();

    m_fPadding = dp(_getPaddingDip());
    show({{.text = std::string(text)}, {.confirm = InfoItem::Confirm{std::string(yes), std::string(no)}}}, true);
}

InfoItems InfoDialog::getLines(std::string_view text, InfoItems items) {
    for (const std::string& line : runtime::Utils::split(text, "\n")) {
        // For example, "a\n\tb" gives a text item "a" and an indented item "b", without its tab.
        items.push_back(line.starts_with('\t') ? InfoItem{.indent = line.substr(1)} : InfoItem{.text = line});
    }
    return items;
}

void InfoDialog::_showNothing() {
    if (getParent()) return removeFromParent();
    // An owner that adds it afterwards must not be left with a bare mask.
    runAction(act::tagged(kNothingToShowTag, act::removeSelf()));
}

void InfoDialog::show(const InfoItems& items, bool animate) {
    if (items.empty()) return _showNothing();

    // An earlier call with nothing to show may have left a removal waiting; it must not take away
    // the rows shown now.
    stopActionByTag(kNothingToShowTag);
    m_pScrollView->getContainer()->removeAllChildren();
    _clearFocusables();
    // Rows add to this room as they are built, so what the previous rows asked for has to go
    // first.
    m_buttonRoom = {};

    NodeList rows;
    float height = 0;
    for (const InfoItem& item : items) {
        // The last item is recognised by its address, not its content, so a duplicate of it
        // further up still gets its gap.
        rows.push_back(_makeRow(item, &item == &items.back()));
        height += heightOf(rows.back());
    }

    // Holds the top of the first row, measured from the bottom of the scrolled content. With a top
    // of 300 and rows of 100 and 200, the rows are placed at 200 and 0.
    Point corner{m_bLegacyLayout ? 0 : dp(kInnerPadding), m_bLegacyLayout ? _fitLegacyBody(height) : _fitBody(height)};
    for (Node* row : rows) {
        corner.y -= heightOf(row);
        addAt(m_pScrollView, row, Anchor::BottomLeft, corner);
    }

    onDialogShow();
    if (!animate) return;
    m_animation.animateOpen(m_pBody);
    hideStageMessage();
}

void InfoDialog::onDialogOpenAnimationComplete() {
    // Fading was switched off by _setScrollSizes, so the scrollbar holds still while the dialog
    // comes in.
    m_pScrollView->setFadeScrollbar(true);
}

// Rows

Node* InfoDialog::_makeRow(const InfoItem& item, bool last) {
    const float gap = last ? 0 : dp(kRowGap);
    // The order decides for an item with several parts: one with link text becomes a button, and
    // its text or picture is not drawn.
    if (item.linkText) return _makeLinkRow(item, *item.linkText, gap);
    if (item.confirm) return _makeConfirmRow(*item.confirm, gap);
    return makeInfoRow(item, _getAvailableContentWidth(), gap);
}

Node* InfoDialog::_makeLinkRow(const InfoItem& item, const std::string& text, float gap) {
    auto* button = makeButton(SystemButtonType::Primary, text, _getAvailableContentWidth(),
                              weakCall(this, [this, link = item.link] { buttonPress(link); }));
    setFocusableIndex(button);
    return _makeButtonRow({button}, m_buttons.centered, gap);
}

Node* InfoDialog::_makeConfirmRow(const InfoItem::Confirm& confirm, float gap) {
    using enum SystemButtonType;
    // Both buttons and the spacing must fit on one line: 630 dp with a spacing of 10 leaves 310
    // for each.
    const float maxWidth = (_getAvailableContentWidth() - dp(m_fYesNoSpacing)) / 2;
    auto* yes = makeButton(m_eButtonType == ConfirmButtonType::BlueBlue ? Accent : Primary, confirm.yes, maxWidth,
                           weakCall(this, &InfoDialog::accept));
    auto* no = makeButton(m_eButtonType == ConfirmButtonType::OrangeGray ? Secondary : Accent, confirm.no, maxWidth,
                          weakCall(this, &InfoDialog::cancel));

    const float widest = std::max(widthOf(yes), widthOf(no));
    for (SystemButton* button : {yes, no}) {
        // Brings the narrower button up to the wider one, which was already held to maxWidth, so
        // the pair still fits.
        if (!m_buttons.naturalWidths && widthOf(button) < widest) button->setFixedWidth(widest);
        if (m_bRelativeButtonScaling) button->setScaleDips(m_fYesNoSpacing);
    }
    // Tab marks yes first, then no; Enter with nothing marked says yes.
    setFocusableIndex(yes);
    setFocusableIndex(no);
    return m_buttons.yesOnLeft ? _makeButtonRow({yes, no}, true, gap)
                               : _makeButtonRow({no, yes}, m_buttons.centered, gap);
}

Node* InfoDialog::_makeButtonRow(const Menu::Items& buttons, bool centered, float gap) {
    // Must happen while rows are built, since _fitLegacyBody reads the room afterwards. The newer
    // layout has its own padding around the rows and does not use it.
    if (!centered) m_buttonRoom.width = dp(kInnerPadding);
    if (!m_buttons.bottomAnchored) m_buttonRoom.height = dp(kInnerPadding);

    auto* row = engine::create<ButtonRow>();
    row->setTouchPriority(_getDialogTouchPriority());
    for (MenuItem* button : buttons) {
        button->setAnchorPoint(m_buttons.bottomAnchored ? Anchor::Bottom : Anchor::Center);
        row->addChild(button);
    }

    const Size line = layOutRow({buttons.begin(), buttons.end()}, dp(m_fYesNoSpacing));
    const float free = _getAvailableContentWidth() - line.width;
    // Shifts the finished line as a whole. With 630 available and a line of 430, a centred line
    // moves by 100 and one at the right by 200.
    for (MenuItem* button : buttons) button->setPositionX(button->getPositionX() + (centered ? free / 2 : free));
    // The gap is part of the row's height, so the sum in show and the stacking include it without
    // further care.
    row->setContentSize({_getAvailableContentWidth(), line.height + gap});
    return row;
}

// Sizes

float InfoDialog::_fitLegacyBody(float height) {
    height = std::max(height, dp(kLegacyMinViewHeight));
    const float margins = 2 * m_fPadding + dp(40);
    // The clamp applies to the whole body, so the margins are added before it and taken off after.
    // With a padding of 10 dp they are 60: the view may reach 500, but only 420 if the window cuts
    // the body to 480.
    const float maxViewHeight = _clamped({dp(kLegacyWidth), dp(kLegacyMaxViewHeight) + margins}).height - margins;
    const Size rows{_getAvailableContentWidth(), height};
    const Size view{rows.width, std::min(height, maxViewHeight)};

    _setBodySize({dp(kLegacyWidth), view.height + margins});
    // View and content grow by the same room, so it never makes a dialog scroll that otherwise
    // would not.
    _setScrollSizes(view + m_buttonRoom, rows + m_buttonRoom);
    // The rows are centred; the room for the buttons lies to their right and below them.
    m_pScrollView->setPosition((m_pBody->getContentSize() - view).center() - Point(0, m_buttonRoom.height));
    // The room lies below the rows, which therefore start that much higher in the content.
    return height + m_buttonRoom.height;
}

float InfoDialog::_fitBody(float height) {
    const Size border = dpSize(16, 16);
    // The space above the rows is larger than the one below, 40 dp against 24 on a phone. Rows of
    // 300 then make a content of 364, and the first row's top lies at 324.
    const float above = dp(kInnerPadding) + dp(CppUtil::isPhone() ? 16 : 32);
    const Size room = _getPreferredSize() - border;
    const Size content{room.width, above + height + dp(kInnerPadding)};
    const Size view{room.width, std::min(room.height, content.height)};

    _setBodySize(view + border);
    _setScrollSizes(view, content);
    // Half the border on each side: 8 dp at the left and 8 at the bottom.
    m_pScrollView->setPosition(border.center());
    return content.height - above;
}

void InfoDialog::_setBodySize(Size size) {
    m_pBody->setContentSize(size);
    m_pCloseButton->setPosition(size.at(Anchor::TopRight));
}

void InfoDialog::_setScrollSizes(Size view, Size content) {
    m_pScrollView->setViewSize(view);
    m_pScrollView->setContentSize(content);
    // Dragging is enabled only when there is something out of view.
    m_pScrollView->setTouchEnabled(content.height > view.height);
    m_pScrollView->setFadeScrollbar(false);
    // Starts at the first row: a view of 500 over a content of 700 gives an offset of -200.
    m_pScrollView->setContentOffset({0, view.height - content.height});
}

Size InfoDialog::_getPreferredSize() const {
    // The legacy size is just a start and is not clamped here; _fitLegacyBody clamps the final
    // one.
    return m_bLegacyLayout ? dpSize(kLegacyWidth, kLegacyMinViewHeight) : _clamped(dpSize(648, 560));
}

Size InfoDialog::_clamped(Size size) const {
    return widgets::clampForCornerButton(widgets::clampToSafeArea(size), m_pCloseButton);
}

float InfoDialog::_getAvailableContentWidth() const {
    // In the newer layout the 64 dp are the border of 16 and an inner padding of 24 on both sides.
    // Rounding down keeps rows on whole units without exceeding the room.
    return std::floor(m_bLegacyLayout ? dp(650) - 2 * m_fPadding : _getPreferredSize().width - dp(64));
}

int InfoDialog::_getDialogTouchPriority() const {
    return m_pMask->getTouchPriority();
}

// Closing

void InfoDialog::_close(Target InfoDialog::*target, const std::string& link) {
    // Nothing resets the flag, so a second press, or Back during the slide, changes neither the
    // target nor the link.
    if (std::exchange(m_bClosing, true)) return;

    removeFocus();
    m_animation.animateClose(m_pBody);
    // Its answer waits until it has slid away, but what the child taps meanwhile is meant for the screen beneath, bar
    // the second tap of a double tap on what closed it.
    TouchDispatcher::sharedInstance()->holdPlaceOfTouch();
    DialogAnimation::stopTouches(this);
    if (m_bAnswersAtOnce) {
        // Keeps the dialog alive through the call, as the target may remove it while this method
        // still needs it.
        const engine::Ref held(this);
        notify(this->*target, this);
    }
    runAction(act::after(DialogAnimation::kSlideAwaySeconds, this, [this, target, link] {
        // The target is looked up by member when it is called, so one set during the slide still
        // counts. It hears the answer before the link opens and the dialog is removed.
        if (!m_bAnswersAtOnce) notify(this->*target, this);
        if (!link.empty()) CppUtil::openURL(link);
        removeFromParent();
    }));
}

void InfoDialog::onExit() {
    Layer::onExit();
    // Also covers a dialog that its owner takes away without an answer, where _close never gave up
    // the focus.
    removeFocus();
}

}
