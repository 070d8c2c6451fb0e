/*
 * Shows the stage's messages in a panel that slides in and out, and asks its questions through an
 * input bar, a scrolling row of choices, an `AskDialog` or a full screen mask. A question asked
 * with the message in the centre opens the dialog; at the top or bottom it uses the bar or the row
 * and slides the panel in with it. Most overrides pass the call to `StageMessageBox` before they
 * touch the nodes. Typed and chosen answers come together in `_answer`, which drops them unless a
 * prompt is waiting. The panel's state is split: `m_bVisible` means it has arrived, while the
 * frame's own visibility also covers the slide.
 */
#include "widgets/stage/MessageBox.h"

#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/render/Label.h"
#include "engine/render/NineSlice.h"
#include "engine/render/Sprite.h"
#include "engine/scene/LayerColor.h"
#include "platform/CppUtil.h"
#include "runtime/model/Sprite.h"
#include "runtime/scheduler/Runtime.h"
#include "runtime/stage/Stage.h"
#include "runtime/stage/StageEditor.h"
#include "widgets/buttons/SystemButton.h"
#include "widgets/dialogs/DialogMask.h"
#include "widgets/layout/Layout.h"
#include "widgets/scroll/ScrollViewWithScrollArrows.h"
#include "widgets/stage/AskDialog.h"

namespace runtime {
namespace {

using engine::Point;
using engine::Size;
namespace act = engine::act;

constexpr float kSlideSeconds = 0.25f;
constexpr float kFontPoints = 36;
constexpr float kChoiceFontPoints = 28;
constexpr float kMaxPicturePoints = 100;

/// The canvas as the stage shows it: its size and scale.
struct Canvas {
    Size size;
    float scale = 1;

    float shownWidth() const { return size.width * scale; }
    float shownHeight() const { return size.height * scale; }
};

Canvas canvas() {
    Runtime* runtime = Runtime::sharedInstance();
    if (!runtime->hasStage()) return {windowSize(), 1};
    Stage* stage = runtime->getStage();
    return {stage->getCanvasSize(), stage->getCanvasScale()};
}

void showPlayStop(bool visible) {
    if (StageEditor* editor = StageEditor::installed()) editor->showPlayStop(visible);
}

/// Where the choice buttons go: over the run controls of the editor, or else along the bottom of the canvas.
engine::Rect choicesArea() {
    if (StageEditor* editor = StageEditor::installed()) {
        const engine::Rect area = editor->getBottomRuntimeControlRectInScreenCoordinates();
        if (!area.isEmpty()) return area;
    }
    const float width = canvas().shownWidth();
    // Centred under the canvas: 800 shown in a window of 1000 gives x = 100. The height is 0
    // because `promptChoices` uses only the origin and the width and takes the height from its
    // buttons.
    return {{(windowSize().width - width) / 2, 0}, {width, 0}};
}

}

void MessageBox::install() {
    StageMessageBox::setFactory([] { return static_cast<StageMessageBox*>(MessageBox::create()); });
}

bool MessageBox::init() {
    if (!StageMessageBox::init()) return false;
    const Size window = windowSize();

    m_pLabel = engine::Label::create("", fonts::kBold, dp(kFontPoints), {window.width / 2, 0});
    m_pLabel->setAnchorPoint({0, 0});
    m_pLabel->setPosition(dpPoint(50, 25));

    m_pFrame = makeFrame("ide/message.png", {}, {dpPoint(14, 14), {1, 1}});
    // Leaves 50 points at either side of the label and 25 above and below, which matches the
    // label's position inside the frame.
    m_pFrame->setContentSize({widthOf(m_pLabel) + dp(100), heightOf(m_pLabel) + dp(50)});
    m_pFrame->addChild(m_pLabel);
    // Anchored at the middle of its lower edge, so each y given to the frame in this class is that
    // of its bottom.
    m_pFrame->setAnchorPoint({0.5f, 0});
    m_pFrame->setVisible(false);
    m_pFrame->setPosition({window.width / 2, window.height + dp(10)});
    addChild(m_pFrame);

    // One eighth of the window's height: 80 in a window 640 high. `promptInput` sets the size anew
    // for each question.
    m_pInputBar = engine::LayerColor::create(engine::kTransparent, {window.width, window.height * 40 / 320});
    m_pInputBar->setVisible(false);
    m_pInputBar->setTouchEnabled(true);
    m_pInputBar->setTouchPriority(priority::kDialog);
    addChild(m_pInputBar);
    return true;
}

engine::Node* MessageBox::getInputBar() const {
    return m_pInputBar;
}

void MessageBox::reset() {
    StageMessageBox::reset();
    const Size window = windowSize();
    m_pLabel->setString("");
    m_pLabel->setFontSize(dp(kFontPoints));
    m_pLabel->setColor(engine::kWhite);
    m_pLabel->setHorizontalAlignment(engine::TextAlignment::Center);
    // A slide still running would otherwise go on after the reset and mark the panel as shown or
    // hidden at its end.
    m_pFrame->stopAllActions();
    m_pFrame->setPosition({window.width / 2, window.height + dp(25)});
    m_pFrame->setVisible(false);
    m_bVisible = false;
    _emptyInputBar();
    if (m_pPicture) m_pPicture->removeFromParent();
    m_pPicture = nullptr;
    _removeTagged(kAskDialogTag);
    _removeTagged(kFullScreenPromptTag);
    // A row of choices left up would answer the next question.
    _removeChoices();
}

// The panel

void MessageBox::layout() {
    const Size window = windowSize();
    const Canvas shown = canvas();
    m_pFrame->stopAllActions();
    m_pFrame->setPositionX(window.width / 2);

    // The width grows from left to right as parts are placed. With a picture 80 wide and a label
    // of 400 it goes 50, 180 (where the label starts), then 630 with the right margin.
    Size size{dp(50), dp(25)};
    if (m_pPicture) {
        // The width comes first, because the wrapped height of the label, read in the next line,
        // depends on it.
        m_pLabel->setDimensions({shown.shownWidth() / 2, 0});
        size.height = dp(25) + heightOf(m_pLabel) + dp(25);
        m_pPicture->setAnchorPoint({0, 0});
        m_pPicture->setPosition({dp(50), 0});
        m_pPicture->setScale(1);
        const Size picture = m_pPicture->getContentSize();
        if (picture.width > dp(kMaxPicturePoints)) {
            float scale = dp(kMaxPicturePoints) / picture.width;
            const bool tooTall = picture.height * scale > size.height;
            // At the top there are only 10 points between panel and window edge, so the picture
            // must not rise above the panel. One of 200 by 400 beside a height of 150 goes from
            // scale 0.5 to 0.375.
            if (getMessagePosition() == eVertPos::Top && tooTall) scale = size.height / picture.height;
            m_pPicture->setScale(scale);
        }
        size.width += picture.width * m_pPicture->getScale() + dp(50);
        m_pLabel->setHorizontalAlignment(engine::TextAlignment::Left);
        m_pLabel->setPosition({size.width, dp(25)});
        size.width += widthOf(m_pLabel) + dp(50);
    } else {
        m_pLabel->setHorizontalAlignment(engine::TextAlignment::Center);
        const float width = data::CppUtil::isPhone()
                                ? (shown.shownWidth() - dp(32)) / data::CppUtil::deviceToScenePxScaleFactor()
                                : window.width - dp(320);
        // The lower limit keeps the width positive where the margins take more than there is: a
        // window of 300 less 320 would give -20, and the label gets 50 instead.
        m_pLabel->setDimensions({std::max(width, dp(50)), 0});
        m_pLabel->setPosition(dpPoint(50, 25));
        size.width += widthOf(m_pLabel) + dp(50);
        size.height = dp(25) + heightOf(m_pLabel) + dp(25);
    }
    m_pFrame->setContentSize(size);

    // A hidden panel is only parked above the window; `showMessage` picks the starting point when
    // it is wanted.
    if (!m_pFrame->isVisible()) {
        m_pFrame->setPosition({window.width / 2, window.height + dp(25)});
        return;
    }
    switch (getMessagePosition()) {
        case eVertPos::Bottom: m_pFrame->setPositionY(_lift()); break;
        case eVertPos::Center: m_pFrame->setPositionY((window.height - size.height) / 2); break;
        case eVertPos::Top: m_pFrame->setPositionY(window.height - dp(10) - size.height); break;
    }
}

// How far the panel stands above the bottom: 10 points, plus the height of whatever question lies
// there. Over an input bar of 96 that makes 106. The bar has to be visible, or the backdrop in
// place, before this is asked.
float MessageBox::_lift() const {
    float lift = dp(10);
    if (m_pInputBar->isVisible()) {
        lift += heightOf(m_pInputBar);
    } else if (m_pChoicesBackdrop) {
        lift += heightOf(m_pChoicesBackdrop);
    }
    return lift;
}

MessageBox::Heights MessageBox::_heights() const {
    const Size window = windowSize();
    const float panel = heightOf(m_pFrame);
    // The strip between the edge of the window and that of the shown canvas, which is centred: 50
    // for a canvas of 600 in a window of 700. A panel 100 high then rests at 540 at the top.
    const float band = (window.height - canvas().shownHeight()) / 2;
    switch (getMessagePosition()) {
        // Hidden at the bottom means wholly below the window: a panel 100 high goes to -110, so
        // its upper edge is 10 points under the window's.
        case eVertPos::Bottom: return {band + _lift(), -dp(10) - panel};
        case eVertPos::Center: return {(window.height - panel) / 2, window.height + dp(10)};
        case eVertPos::Top: break;
    }
    return {window.height - dp(10) - panel - band, window.height + dp(10)};
}

void MessageBox::setMessage(std::string_view text) {
    m_pFrame->stopAllActions();
    StageMessageBox::setMessage(text);
    // The label takes the text back from the base class, so it shows what is stored there rather
    // than the raw argument.
    m_pLabel->setString(getMessage());
    layout();
}

// Slides or jumps the panel to its shown or hidden height. Asking to show an empty text falls
// through to the hiding part. `m_bVisible` turns true only once the panel has arrived, but false
// as soon as it starts to leave, so a show during the slide out brings it back in.
void MessageBox::showMessage(bool show, bool animate) {
    StageMessageBox::showMessage(show, animate);
    m_pFrame->stopAllActions();
    const Heights heights = _heights();
    const float x = windowSize().width / 2;
    const bool hasText = !m_pLabel->getString().empty();

    if (show && hasText) {
        if (m_bVisible) return;
        m_pFrame->setVisible(true);
        if (!animate) {
            m_bVisible = true;
            m_pFrame->setPosition({x, heights.shown});
            return;
        }
        m_pFrame->setPosition({x, heights.hidden});
        m_pFrame->runAction(
            act::sequence(act::moveTo(kSlideSeconds, {x, heights.shown}), act::call(this, &MessageBox::markVisible)));
        return;
    }
    // Both flags are tested because a panel on its way in has `m_bVisible` still false and must be
    // turned back all the same.
    if (!show && hasText && !m_bVisible && !m_pFrame->isVisible()) return;

    if (!animate) {
        m_bVisible = false;
        m_pFrame->setPosition({x, heights.hidden});
        return;
    }
    // From wherever it is, so that a panel still sliding in turns back rather than sticking half way.
    const bool wasShown = m_bVisible;
    m_bVisible = false;
    // A panel at rest starts from the present resting height, which may have changed with the
    // input bar or the row of choices.
    if (wasShown) m_pFrame->setPositionY(heights.shown);
    auto* slide = act::moveTo(kSlideSeconds, {x, heights.hidden});
    auto* hidden = act::call(this, &MessageBox::markHidden);
    // In the middle it stays visible above the window.
    m_pFrame->runAction(getMessagePosition() == eVertPos::Center ? act::sequence(slide, hidden)
                                                                 : act::sequence(slide, act::hide(), hidden));
}

void MessageBox::setSourceSprite(Sprite* actor) {
    // The old picture goes first in every case, so a null actor, the background or an actor
    // without a texture leaves the panel with text alone.
    if (m_pPicture) m_pPicture->removeFromParent();
    m_pPicture = nullptr;
    // An actor without a costume has no picture to show, only the blank that stands in for one in the editor.
    if (actor && actor != Runtime::sharedInstance()->getBackground() && actor->getNumCostumes() > 0) {
        if (engine::Texture* texture = actor->getTextureForUI()) {
            m_pPicture = engine::Sprite::createWithTexture(texture);
            m_pFrame->addChild(m_pPicture);
        }
    }
    layout();
}

// Besides moving the panel, the position decides how the next question is asked: the centre leads
// to a dialog. A panel that is not up is parked on the side it will come from, below the window
// for the bottom and above it otherwise.
void MessageBox::setMessagePosition(eVertPos position) {
    StageMessageBox::setMessagePosition(position);
    m_pFrame->stopAllActions();
    const Size window = windowSize();
    const float panel = heightOf(m_pFrame);
    float y = m_pFrame->getPositionY();
    switch (position) {
        case eVertPos::Top: y = m_bVisible ? window.height - dp(10) - panel : window.height + dp(10); break;
        case eVertPos::Center: y = m_bVisible ? (window.height - panel) / 2 : window.height + dp(10); break;
        case eVertPos::Bottom: y = m_bVisible ? dp(10) : -dp(10) - panel; break;
    }
    m_pFrame->setPosition({window.width / 2, y});
}

void MessageBox::setFontSize(float points) {
    StageMessageBox::setFontSize(points);
    m_pLabel->setFontSize(dp(points));
    // A new size changes how the text wraps and how high it is, so the panel is measured again; a
    // new colour needs no such step.
    layout();
}

void MessageBox::setFontFillColor(engine::Color color) {
    StageMessageBox::setFontFillColor(color);
    m_pLabel->setColor(color);
}

// Asking

void MessageBox::promptInput() {
    if (getMessagePosition() == eVertPos::Center) {
        showMessage(false, false);
        // Returns before the base class is told of the prompt, since `_openDialog` does that
        // itself and it must happen once.
        return dialogPrompt();
    }
    StageMessageBox::promptInput();
    _emptyInputBar();

    const Size window = windowSize();
    const Canvas shown = canvas();
    Size bar;
    Size field;
    Point centre;
    if (data::CppUtil::isPhone()) {
        bar = {shown.shownWidth(), dp(96)};
        // The field keeps clear of the bottom inset, and by at least a quarter of the bar. With no
        // inset that is 24 of 96, which centres the field at 48; an inset of 34 lifts its centre
        // to 58.
        const float inset = std::max(data::CppUtil::getBottomInsetInScenePx(), bar.height / 4);
        field = {shown.shownWidth() - 2 * std::max(dp(16), inset), bar.height / 2};
        centre = {window.width / 2, inset + field.height / 2};
    } else {
        bar = {window.width, window.height * 40 / 320};
        // Within the canvas as it shows, and clear of the run button at the right where the canvas reaches it.
        const float margin = std::max(0.0f, (window.width - shown.shownWidth()) / 2);
        const float left = margin + dp(10);
        // In a window of 1024 with 960 of canvas the margin is 32, so the field runs from 42 to
        // 924: the room for the run button is the tighter limit there, as the canvas alone would
        // allow 982.
        const float right = std::min(window.width - margin - dp(10), window.width - dp(100));
        field = {right - left, bar.height / 2};
        centre = {(left + right) / 2, bar.height / 2};
    }
    m_pField = engine::EditBox::create(field, makeFrame("input.png", field));
    m_pField->setTouchPriority(priority::kDialog);
    m_pField->setFont(fonts::kPlain, dp(28));
    m_pField->setFontColor(engine::kBlack);
    m_pField->setPlaceHolder("");
    m_pField->setInputMode(engine::InputMode::SingleLine);
    m_pField->setInputFlag(engine::InputFlag::Sensitive);
    m_pField->setReturnType(engine::ReturnType::Done);
    m_pField->setDelegate(this);
    m_pField->setAnchorPoint({0.5f, 0.5f});
    m_pField->setPosition(centre);
    m_pInputBar->addChild(m_pField);
    m_pInputBar->setContentSize(bar);
    m_pInputBar->setVisible(true);

    // Makes `showMessage` slide the panel in even if it was already up; otherwise it would return
    // early and leave the panel at its old height. The bar is made visible before this because the
    // new height counts it.
    m_bVisible = false;
    showMessage(true, true);
}

void MessageBox::promptChoices(const std::vector<std::string>& choices) {
    if (getMessagePosition() == eVertPos::Center) {
        showMessage(false, false);
        return dialogPromptChoices(choices);
    }
    StageMessageBox::promptChoices(choices);
    // A row of an earlier question must not stay behind.
    _removeChoices();

    const Size window = windowSize();
    const Canvas shown = canvas();
    m_pChoicesBackdrop = makeFrame("controls/9-slice-bottom-gradient-dark.png", {shown.shownWidth(), dp(112)});
    m_pChoicesBackdrop->setPosition({window.width / 2, 0});
    addChild(m_pChoicesBackdrop);

    const engine::Rect area = choicesArea();
    // This button is never shown. It only gives the height, which the scroll view needs before any
    // choice has been added.
    const float buttonHeight = heightOf(SystemButton::create(SystemButtonType::DialogPrimary, tr("TEXT_PLACEHOLDER"),
                                                             fonts::kBold, dp(kChoiceFontPoints)));
    m_pChoices = ScrollViewWithScrollArrows::create({area.size.width, buttonHeight + dp(16)});
    m_pChoices->setPosition(area.origin);
    m_pChoices->setTouchPriority(priority::kDialog);
    addChild(m_pChoices);
    m_pChoices->startRefresh(false);

    float x = std::floor(dp(8));
    const float height = heightOf(m_pChoices);
    for (const std::string& choice : choices) {
        auto* button = SystemButton::create(SystemButtonType::DialogPrimary, choice, fonts::kBold,
                                            dp(kChoiceFontPoints), colors::kWhite);
        button->setCallback(weakCall(this, &MessageBox::_promptButtonPressed));
        button->setAnchorPoint({0.5f, 0.5f});
        button->setPosition({x + widthOf(button) / 2, height / 2});
        m_pChoices->addMenuChild(button);
        x += widthOf(button) + std::floor(dp(24));
    }
    // Swaps the gap after the last button for the margin of 8. Two buttons 100 wide leave x at
    // 256, and the content is 240 wide: 8 + 100 + 24 + 100 + 8.
    m_pChoices->endAddingChildren({x - std::floor(dp(24)) + std::floor(dp(8)), height});
    m_pChoices->endRefresh();

    // As in `promptInput`, a panel already up slides in again, now to a height above the backdrop.
    m_bVisible = false;
    showMessage(true, true);
}

void MessageBox::fullScreenPrompt(std::string_view text, int seconds, bool showHint) {
    _removeTagged(kFullScreenPromptTag);
    StageMessageBox::fullScreenPrompt(text, seconds, showHint);
    DialogMask* mask = DialogMask::create();
    mask->setColor(engine::kTransparent);
    // With zero or less the mask gets no time limit.
    if (seconds > 0) mask->setAutoContinue(seconds);
    mask->setHandler(weakCall(this, &MessageBox::fullScreenDone), showHint);
    addChild(mask, 0, kFullScreenPromptTag);
}

void MessageBox::fullScreenDone() {
    // A late call from the mask, after the question has been settled, changes nothing.
    if (getPromptState() != PromptState::Waiting) return;
    // Removed before the base class is told: should that lead to a new full screen prompt, its
    // mask would carry the same tag and be taken away in place of the old one.
    _removeTagged(kFullScreenPromptTag);
    StageMessageBox::fullScreenDone();
}

void MessageBox::dialogPrompt() {
    _openDialog(nullptr);
}

void MessageBox::dialogPromptChoices(const std::vector<std::string>& choices) {
    _openDialog(&choices);
}

// Common to both kinds of dialog; null `choices` asks for typed text. The base class is told
// first, so that the prompt is already waiting when the dialog answers.
void MessageBox::_openDialog(const std::vector<std::string>* choices) {
    _removeTagged(kAskDialogTag);
    if (choices) {
        StageMessageBox::promptChoices(*choices);
    } else {
        StageMessageBox::promptInput();
    }
    engine::Texture* picture = m_pPicture ? m_pPicture->getTexture() : nullptr;
    AskDialog* dialog = choices ? AskDialog::createChoices(picture, getMessage(), *choices, "Choices")
                                : AskDialog::createInput(picture, getMessage(), "Prompt");
    if (!dialog) return;
    // Set only now, because the dialog clears its target while it is being created.
    dialog->setTarget(weakCall(this, &MessageBox::_dialogPromptResult));
    addChild(dialog, 0, kAskDialogTag);
}

bool MessageBox::closeDialog() {
    auto* dialog = dynamic_cast<AskDialog*>(getChildByTag(kAskDialogTag));
    if (!dialog) return false;
    // Closing counts as an answer: the dialog reports the text typed so far or the first choice
    // through its dismiss target.
    dialog->dismiss();
    return true;
}

// Clears the mask, the bar and the row but leaves an `AskDialog` alone, which closes by itself
// after `submit`. `reset` and `_openDialog` are the ones to remove it.
void MessageBox::promptClear() {
    StageMessageBox::promptClear();
    _removeTagged(kFullScreenPromptTag);
    _emptyInputBar();
    _removeChoices();
}

// Answers, which count only while a question waits

void MessageBox::_answer(std::string_view response) {
    if (getPromptState() == PromptState::Waiting) answerPrompt(response);
}

void MessageBox::_promptButtonPressed(engine::Node* sender) {
    // Only a button of the row on show: one of an earlier question's row answers nothing.
    const auto* button = dynamic_cast<SystemButton*>(sender);
    bool inRow = false;
    // Climbs from the button through its parents until it meets the present row. A sender that is
    // no `SystemButton` becomes null, the loop does not run, and the button is not read.
    for (const engine::Node* node = button; node && !inRow; node = node->getParent()) inRow = node == m_pChoices.get();
    if (inRow) _answer(button->getText());
}

void MessageBox::_promptEditDone() {
    // The bar is emptied before the answer goes out, so a next question asked in response keeps
    // its new field. The text survives in `m_sTyped`.
    _emptyInputBar();
    _answer(m_sTyped);
}

void MessageBox::_dialogPromptResult(std::string response) {
    _answer(response);
}

void MessageBox::editBoxEditingDidBegin(engine::EditBox*) {
    showPlayStop(false);
}

void MessageBox::editBoxEditingDidEnd(engine::EditBox*) {
    showPlayStop(true);
}

void MessageBox::editBoxReturn(engine::EditBox* box) {
    // Brought back here as well, since the field loses its delegate when the bar is emptied and an
    // `editBoxEditingDidEnd` after that would not arrive.
    showPlayStop(true);
    m_sTyped = box->getText();
    // Not inside the field's own report.
    runAction(act::call(this, &MessageBox::_promptEditDone));
}

// Parts

void MessageBox::_emptyInputBar() {
    // The delegate is cut off before the field is removed, so that its removal cannot call back
    // into this box.
    if (m_pField) m_pField->setDelegate(nullptr);
    m_pField = nullptr;
    m_pInputBar->removeAllChildrenWithCleanup(true);
    m_pInputBar->setVisible(false);
}

// May be called with no row up. Clearing the backdrop also lowers the panel's resting height, as
// `_lift` no longer counts it.
void MessageBox::_removeChoices() {
    if (m_pChoices) m_pChoices->removeFromParent();
    if (m_pChoicesBackdrop) m_pChoicesBackdrop->removeFromParent();
    m_pChoices = nullptr;
    m_pChoicesBackdrop = nullptr;
}

void MessageBox::_removeTagged(int tag) {
    // Removes a single child, which is enough because the dialog and the mask each clear their tag
    // before adding a new one.
    if (engine::Node* child = getChildByTag(tag)) removeChild(child, true);
}

}
