/*
 * Edits one line of text by joining the keyboard, an EditableText that holds the text, and a
 * TextLine that draws it. beginEditing() attaches the box to TextInput, and typed text,
 * compositions and commands then come in through insertText(), setComposition() and perform().
 * Their changes run inside _edit(), which redraws and tells the delegate if the text is different
 * afterwards. _refresh() works out everything visible from the current state, so a setter only has
 * to store its value and call it. endEditing() undoes the attachment, commits a pending
 * composition and reports the end.
 */
#include "engine/ui/EditBox.h"

#include <limits>

#include "engine/input/TouchDispatcher.h"
#include "engine/render/NineSlice.h"

namespace engine {

namespace {

constexpr std::string_view kVisibilityTimer = "visibility";
constexpr std::string_view kDefaultFont = "Helvetica";
constexpr Color kPlaceholderColor = Color::grey(166);
constexpr float kFontSizePerHeight = 0.6f;
constexpr float kPaddingPerFontSize = 0.35f;

}

EditBox::~EditBox() {
    // Only lets go of the keyboard. endEditing() would autorelease a box that is already being
    // destroyed, and call its delegate.
    if (m_bEditing) _releaseKeyboard();
}

bool EditBox::init(Size size, NineSlice* normal, NineSlice* editing, NineSlice* disabled) {
    if (!Control::init()) return false;
    m_pNormalBackground = normal;
    m_pEditingBackground = editing;
    m_pDisabledBackground = disabled;
    for (NineSlice* background : {normal, editing, disabled}) addChild(background);
    m_pLine = engine::create<TextLine>();
    addChild(m_pLine);

    // A box 40 high gets a font size of 24, and _refresh() then leaves 24 * 0.35 = 8.4 free at
    // either side of the line.
    m_style = {std::string(kDefaultFont), size.height * kFontSizePerHeight, kWhite};
    m_placeholderStyle.color = kPlaceholderColor;
    setContentSize(size);
    return true;
}

void EditBox::setText(std::string_view text) {
    if (text == getText()) return;  // a delegate that writes the text back must not move the caret
    m_text.setText(text);
    m_sComposition.clear();
    _refresh();
}

void EditBox::setFontColor(Color color) {
    m_style.color = color;
    _refresh();
}

void EditBox::setFont(std::string_view name, float size) {
    m_style = {std::string(name), size, m_style.color};
    _refresh();
}

void EditBox::setPlaceHolder(std::string_view text) {
    m_sPlaceholder = text;
    _refresh();
}

void EditBox::setPlaceholderFont(std::string_view name, float size) {
    m_placeholderStyle = {std::string(name), size, m_placeholderStyle.color};
    _refresh();
}

void EditBox::setPlaceholderFontColor(Color color) {
    m_placeholderStyle.color = color;
    _refresh();
}

void EditBox::setInputFlag(InputFlag flag) {
    m_keyboard.flag = flag;
    _refresh();
}

void EditBox::beginEditing() {
    if (m_bEditing || !isEnabled()) return;
    autorelease(this);  // the box that gives up the keyboard may remove this one
    TextInput::sharedInstance()->attach(this, m_keyboard);
    TouchDispatcher::sharedInstance()->addTargetedHandler(&m_outsideWatcher, std::numeric_limits<int>::min(), false);
    // Hiding the box or one of its ancestors passes through no setter of this class, so the timer
    // looks for it while the editing lasts.
    schedule(kVisibilityTimer, [this](float) {
        if (!isVisibleInTree()) endEditing();
    });
    m_bEditing = true;
    m_text.perform(EditCommand::End, false);
    // With the flag set, this refresh switches to the editing background and gives TextInput its
    // first caret rectangle.
    _refresh();
    _tell(&EditBoxDelegate::editBoxEditingDidBegin);
}

void EditBox::endEditing() {
    // The flag drops before anything else happens, so a nested call, say from a delegate that
    // disables or removes the box, returns here and the end is reported once.
    if (!std::exchange(m_bEditing, false)) return;
    autorelease(this);
    _releaseKeyboard();
    unschedule(kVisibilityTimer);
    // What was still being composed becomes text if the input mode accepts it. A change is
    // therefore reported before editBoxEditingDidEnd, with isEditing() already false. With no
    // composition this still redraws the box in its resting look.
    insertText(std::exchange(m_sComposition, {}));
    _tell(&EditBoxDelegate::editBoxEditingDidEnd);
}

void EditBox::setContentSize(Size size) {
    Control::setContentSize(size);
    _refresh();
}

void EditBox::setEnabled(bool enabled) {
    Control::setEnabled(enabled);
    // The box is already disabled here, so a delegate that answers the end of the editing with
    // beginEditing() is turned away.
    if (!enabled) endEditing();
    _refresh();
}

void EditBox::onExit() {
    endEditing();
    Control::onExit();
}

void EditBox::insertText(std::string_view text) {
    const std::string accepted = EditableText::filter(text, m_keyboard.mode);
    m_sComposition.clear();
    _edit([&] {
        // Typing a letter into a numeric field leaves nothing to insert. The selection must then
        // stay, and replacing it with an empty string would delete it.
        if (!accepted.empty()) m_text.replaceSelection(accepted);
    });
}

void EditBox::setComposition(std::string_view text) {
    // The field's own mode is not applied yet, because a composition may pass through characters
    // that the final text won't have. insertText() applies it on commit.
    m_sComposition = EditableText::filter(text, InputMode::Any);
    _edit([&] {
        // A composition takes the place of the selected text, as typing does. Clearing the
        // composition deletes nothing.
        if (!m_sComposition.empty()) m_text.replaceSelection({});
    });
}

void EditBox::perform(EditCommand command, bool selecting) {
    switch (command) {
        case EditCommand::Leave: return endEditing();
        case EditCommand::Confirm: endEditing(); return _tell(&EditBoxDelegate::editBoxReturn);
        case EditCommand::Copy: return _copySelection();
        case EditCommand::Cut: _copySelection(); return _edit([&] { m_text.replaceSelection({}); });
        case EditCommand::Paste: return insertText(TextInput::sharedInstance()->getClipboardText());
        default:
            // While it composes, these keys are the input method's.
            if (m_sComposition.empty()) _edit([&] { m_text.perform(command, selecting); });
    }
}

void EditBox::released(Point point) {
    // A press or drag does nothing until the editing has begun, so the first tap opens the box
    // with the caret at the end, and later touches place the caret.
    if (isHit(point)) beginEditing();
}

bool EditBox::OutsideWatcher::onTouchBegan(const Touch& touch) {
    if (!m_box.isHit(m_box.convertToNodeSpace(touch.getLocation()))) m_box.endEditing();
    return false;
}

void EditBox::_releaseKeyboard() {
    TextInput::sharedInstance()->detach(this);
    TouchDispatcher::sharedInstance()->removeHandler(&m_outsideWatcher);
}

void EditBox::_moveCaretTo(Point point, bool selecting) {
    // The place found on the line is an offset into what is shown, which must be the text itself.
    // With "abc", the caret at 2 and "xy" being composed, the line shows "abxyc"; offset 3 is
    // inside the composition there, but would be the end of "abc". An empty text may have the
    // placeholder on the line instead.
    if (!m_bEditing || !m_sComposition.empty() || getText().empty()) return;
    m_text.setCaret(m_pLine->placeAt(point.x - m_pLine->getPositionX()), selecting);
    _refresh();
}

void EditBox::_copySelection() const {
    if (m_keyboard.flag == InputFlag::Password || m_text.getSelection().empty()) return;
    TextInput::sharedInstance()->setClipboardText(m_text.getSelection());
}

// Compares the text before and after `change`, so a command that only moves the caret redraws
// without a report. The composition is not part of getText(), so showing one isn't reported
// either, unless it replaced a selection.
template <class Change>
void EditBox::_edit(Change change) {
    const std::string before = getText();
    change();
    _refresh();
    const std::string after = getText();  // a copy, since the delegate may set the text
    if (const auto delegate = m_pDelegate.lock(); delegate && after != before) {
        delegate->editBoxTextChanged(autorelease(this), after);
    }
}

void EditBox::_tell(void (EditBoxDelegate::*event)(EditBox*)) {
    if (const auto delegate = m_pDelegate.lock()) std::invoke(event, *delegate, autorelease(this));
}

void EditBox::_refresh() {
    // Setters may run before init() has made the line, and there is nothing to lay out until then.
    if (!m_pLine) return;
    _showBackground();

    const float padding = m_style.fontSize * kPaddingPerFontSize;
    const Size size = getContentSize();
    m_pLine->setPosition({padding, 0});
    m_pLine->setContentSize({std::max(size.width - 2 * padding, 0.f), size.height});

    TextLine::Contents contents = _lineContents();
    TextLine::Style style = m_style;
    if (contents.text.empty() && !m_sPlaceholder.empty()) {
        // Only the caret is carried over, not the mask, so a password field shows its placeholder
        // in plain letters.
        contents = {m_sPlaceholder, contents.caret};
        if (m_placeholderStyle.fontSize > 0) style = m_placeholderStyle;
        style.color = m_placeholderStyle.color;
    }
    m_pLine->show(std::move(contents), style);
    if (m_bEditing) {
        TextInput::sharedInstance()->setCaretRect(m_pLine->getNodeToWorldTransform().apply(m_pLine->getCaretRect()));
    }
}

// Disabled wins over editing, and a state without its own background falls back to the normal one.
void EditBox::_showBackground() {
    NineSlice* current = !isEnabled() ? m_pDisabledBackground : m_bEditing ? m_pEditingBackground : m_pNormalBackground;
    if (!current) current = m_pNormalBackground;
    for (NineSlice* background : {m_pNormalBackground.get(), m_pEditingBackground.get(), m_pDisabledBackground.get()}) {
        if (!background) continue;
        background->setVisible(background == current);
        background->setAnchorPoint({});
        background->setPosition({});
        background->setContentSize(getContentSize());
    }
}

// Merges the composition into a copy of the text. With "abc", the caret at 1 and "xy" being
// composed, the line gets "axybc", the caret at 3 and the composition from 1 to 3. The selection
// needs no shift, since setComposition() has emptied it by then.
TextLine::Contents EditBox::_lineContents() const {
    TextLine::Contents contents{.text = getText(), .masked = m_keyboard.flag == InputFlag::Password};
    if (!m_bEditing) return contents;
    const size_t caret = m_text.getCaret();
    contents.text.insert(caret, m_sComposition);
    contents.caret = caret + m_sComposition.size();
    contents.selection = {m_text.getSelectionStart(), m_text.getSelectionEnd()};
    contents.composition = {caret, *contents.caret};
    return contents;
}

}
