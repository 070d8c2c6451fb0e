/*
 * Builds the shared parts of the naming dialogs: text fields, rows with a remove button, the add
 * button, and the reaction to an answer. Elements stack downwards from 0 into negative y, each
 * placed against the one above it, and layout then fits the body around them. In a rebuild
 * _takeTexts empties the list of rows and _addRows fills it again. The tag of a remove button is
 * its row's index, which _rowIndex checks and gives back.
 */
#include "editor/values/names/NamingDialog.h"

#include "data/i18n/VexlorI18N.h"
#include "editor/values/DialogLayout.h"
#include "widgets/buttons/ImageButton.h"
#include "widgets/buttons/SpriteButton.h"

using namespace engine;

namespace editor {

namespace {

// In points.
constexpr float kMargin = 25;
constexpr float kFieldFontSize = 28;
constexpr Size kRowField{260, 40};
constexpr float kRowGap = 10;
constexpr float kButtonGap = 20;
constexpr float kRemoveGap = 5;
constexpr float kCaptionX = 40;
constexpr float kCaptionSize = 28 * 0.8;
constexpr float kCaptionInset = 56;

}

bool NamingDialog::init(std::string_view title) {
    if (!Dialog::init(dpSize(400, 300), {.title = std::string(title), .padding = 10, .clip = true})) return false;
    return true;
}

float NamingDialog::_margin() {
    // Scaled first and then cut to a whole number: at a scale of 1.5 the margin is 37, not 37.5.
    return static_cast<float>(static_cast<int>(dp(kMargin)));
}

EditBox* NamingDialog::_makeField(Size size, std::string_view text, std::string_view placeholder) {
    EditBox* box = EditBox::create(size, makeFrame("parentgate/input.png", size));
    box->setFontColor(colors::kBlack);
    box->setFont(fonts::kPlain, static_cast<int>(dp(kFieldFontSize)));
    box->setPlaceholderFontColor(colors::kSlate);
    box->setAnchorPoint(Anchor::BottomLeft);
    box->setTouchPriority(priority::kDialog);
    box->setInputMode(InputMode::SingleLine);
    box->setInputFlag(InputFlag::Sensitive);
    box->setReturnType(ReturnType::Done);
    box->setPlaceHolder(placeholder);
    box->setText(text);
    box->setDelegate(this);
    return box;
}

std::vector<std::string> NamingDialog::_takeTexts(Boxes& boxes) {
    std::vector<std::string> texts;
    for (const auto& box : boxes) texts.push_back(box->getText());
    // The texts have to be copied out first, since dropping the references may free the fields.
    boxes.clear();
    return texts;
}

Node* NamingDialog::_addRows(const std::vector<std::string>& texts, const Node* above, Boxes& boxes,
                             Menu::Items& buttons, MenuItem::Handler remove) {
    const Node* last = above;
    for (size_t i = 0; i < texts.size(); ++i) {
        EditBox* box = _addBelow(_makeField(dpSize(kRowField.width, kRowField.height), texts[i]), last, dp(kRowGap));
        addChild(box);
        boxes.emplace_back(box);

        Sprite* look = makeSprite("ide/prop-remove.png");
        auto* button = SpriteButton::create(look, look, true);
        button->setCallback(remove);
        // Matches the field's index in `boxes` only if that list was empty on entry. After a row
        // goes, the rows must be rebuilt to renumber the rest.
        button->setTag(static_cast<int>(i));
        // The field's left edge is at 0, so its width is also its right edge. Half the button's
        // width is added because the button is placed by its centre.
        place(button, Anchor::Center,
              {widthOf(box) + dp(kRemoveGap) + widthOf(button) / 2, pointOf(box, Anchor::Center).y});
        buttons.emplace_back(button);
        last = box;
    }
    // With no texts this is `above` itself, so the caller can hang the next element from the
    // result either way.
    return const_cast<Node*>(last);
}

MenuItem* NamingDialog::_addRowButton(const Node* above, std::string_view captionKey, Color color, bool fitCaption,
                                      MenuItem::Handler add) {
    ImageButton* button = ImageButton::create("controls/button-dotted.png", std::move(add));
    button->setAnchorPoint(Anchor::Center);
    _addBelow(button, above, dp(kButtonGap));
    Label* caption = makeLabel(tr(captionKey), dp(kCaptionSize), {.color = color});
    if (fitCaption) shrinkToFit(caption, {widthOf(button) - dp(kCaptionInset), 0});
    addAt(button, caption, Anchor::Left, {dp(kCaptionX), button->getContentSize().height / 2});
    return button;
}

void NamingDialog::layout() {
    fitBodyAround(*this, _margin());
}

void NamingDialog::_answered(const std::string& refusal, Node* sender) {
    // An empty refusal means the answer was accepted. The words of any other refusal are not shown
    // here.
    if (refusal.empty()) return dismiss(sender);
    shake();
}

// A null sender or a tag outside the rows gives -1: with three rows, tags 0 to 2 pass and 3 does
// not.
int NamingDialog::_rowIndex(const Node* sender, const Boxes& boxes) {
    const int index = sender ? sender->getTag() : -1;
    return index >= 0 && index < static_cast<int>(boxes.size()) ? index : -1;
}

}
