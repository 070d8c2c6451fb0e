/*
 * Builds a dialog from an optional picture and message above either a text field with an OK button
 * or wrapped rows of choice buttons. Both kinds are laid out downward from y = 0, into negative
 * coordinates, and `layout` then fits the body around the parts and moves them inside it. The
 * buttons and the return key go through `submit`, other ways of closing through `_dismissed`; both
 * end in `_report`, where a flag lets only the first answer out.
 */
#include "widgets/stage/AskDialog.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "runtime/scheduler/Runtime.h"
#include "runtime/stage/Stage.h"
#include "widgets/buttons/SystemButton.h"

namespace runtime {
namespace {

using engine::Node;
using engine::Point;
using engine::Size;

constexpr int kDialogTag = 65450;
constexpr float kPicturePoints = 100;

float whole(float value) {
    return std::trunc(value);
}

float padding() {
    return whole(dp(25));
}

float gap() {
    return whole(dp(10));
}

float fontSize() {
    return whole(dp(28));
}

/// Where the dialog may lie: the canvas as the stage shows it, since the stage draws nothing outside it.
Size area() {
    Runtime* runtime = Runtime::sharedInstance();
    if (!runtime->hasStage()) return windowSize();
    const Stage* stage = runtime->getStage();
    const Size canvas = stage->getCanvasSize();
    const float scale = stage->getCanvasScale();
    const Size window = windowSize();
    // A canvas of 480 by 360 at scale 2 shows as 960 by 720; in a window of 1024 by 600 that
    // leaves 960 by 600.
    return {std::min(window.width, canvas.width * scale), std::min(window.height, canvas.height * scale)};
}

SystemButton* answerButton(std::string_view text) {
    auto* button = SystemButton::create(SystemButtonType::Primary, text, fonts::kBold, dp(28), colors::kWhite);
    button->setAnchorPoint({0.5f, 0.5f});
    return button;
}

}

AskDialog* AskDialog::createInput(engine::Texture* picture, std::string_view message, std::string_view title) {
    const engine::Ref<AskDialog> dialog = engine::makeRef<AskDialog>();
    return dialog->initInput(picture, message, title) ? engine::autorelease(dialog) : nullptr;
}

AskDialog* AskDialog::createChoices(engine::Texture* picture, std::string_view message,
                                    const std::vector<std::string>& choices, std::string_view title) {
    const engine::Ref<AskDialog> dialog = engine::makeRef<AskDialog>();
    return dialog->initChoices(picture, message, choices, title) ? engine::autorelease(dialog) : nullptr;
}

// Places the picture with the message to its right, tops at y = 0, and returns the y from which
// the caller goes on downward. The taller of the two decides how far down that is.
float AskDialog::_start(engine::Texture* picture, std::string_view message) {
    setTag(kDialogTag);
    const float width = getDialogSize().width;
    float pictureWidth = 0;
    float pictureHeight = 0;
    if (picture) {
        m_pPicture = engine::Sprite::createWithTexture(picture);
        m_pPicture->setAnchorPoint({0, 0});
        const Size size = m_pPicture->getContentSize();
        // Fits the picture into a square of 100 points without ever enlarging it: 400 by 800 is
        // first scaled by 0.25 to 100 by 200, then halved to 50 by 100.
        float scale = size.width > dp(kPicturePoints) ? dp(kPicturePoints) / size.width : 1;
        if (size.height * scale > dp(kPicturePoints)) scale *= dp(kPicturePoints) / (size.height * scale);
        m_pPicture->setScale(scale);
        pictureWidth = size.width * scale;
        pictureHeight = size.height * scale;
        m_pPicture->setPosition({0, -pictureHeight});
        addChild(m_pPicture);
    }
    if (message.empty()) return 0;

    const float left = picture ? pictureWidth + padding() : 0;
    m_pMessage = engine::Label::create(message, fonts::kBold, fontSize(), {width - 2 * padding() - left, 0},
                                       engine::TextAlignment::Left);
    m_pMessage->setAnchorPoint({0, 0});
    m_pMessage->setPosition({left, -heightOf(m_pMessage)});
    addChild(m_pMessage);
    return -(gap() + whole(std::max(heightOf(m_pMessage), pictureHeight)));
}

bool AskDialog::initInput(engine::Texture* picture, std::string_view message, std::string_view title) {
    const Size window = area();
    if (!Dialog::init({window.width - dp(80), window.height - dp(80)},
                      {.title = std::string(title), .padding = 10, .clip = true}))
        return false;
    const float y = _start(picture, message);
    // The room inside the padding, which the message, the field and the button share.
    const float room = getDialogSize().width - 2 * padding();

    const Size field{room, whole(dp(50))};
    m_pField = engine::EditBox::create(field, makeFrame("parentgate/input.png", field));
    m_pField->setFont(fonts::kPlain, fontSize());
    m_pField->setFontColor(engine::kBlack);
    m_pField->setAnchorPoint({0, 0});
    m_pField->setPlaceHolder("");
    m_pField->setTouchPriority(priority::kDialog);
    m_pField->setInputMode(engine::InputMode::SingleLine);
    m_pField->setInputFlag(engine::InputFlag::Sensitive);
    m_pField->setReturnType(engine::ReturnType::Done);
    m_pField->setDelegate(this);
    // Positions are lower left corners, so each part goes down by its own height and the gap above
    // it. From y = -40, with a gap of 10 and a field 50 high, the field lands at -100.
    const float fieldY = whole(y - (field.height + gap()));
    m_pField->setPosition({0, fieldY});
    addChild(m_pField);

    SystemButton* ok = answerButton(tr("TEXT_OK"));
    ok->setCallback(weakCall(this, &AskDialog::submit));
    const float buttonY = whole(fieldY - (heightOf(ok) + 2 * gap()));
    // The button is anchored at its centre, hence the half height added to its lower edge.
    ok->setPosition({room / 2, buttonY + heightOf(ok) / 2});
    m_pMenu = makeMenu({ok}, priority::kDialog);
    m_pMenu->setPosition({0, 0});
    addChild(m_pMenu, 0, kMenuTag);

    _finish();
    return true;
}

bool AskDialog::initChoices(engine::Texture* picture, std::string_view message, const std::vector<std::string>& choices,
                            std::string_view title) {
    const Size window = area();
    if (!Dialog::init({window.width - dp(80), window.height - dp(80)},
                      {.title = std::string(title), .padding = 10, .clip = true}))
        return false;
    float y = _start(picture, message);
    const float room = getDialogSize().width - 2 * padding();

    m_pMenu = makeMenu({}, priority::kDialog);
    // The menu has to stay at the origin: `layout` measures its buttons together with the dialog's
    // other children, as if they shared one coordinate system.
    m_pMenu->setPosition({0, 0});
    std::vector<SystemButton*> row;
    float rowX = 0;
    // A full row stands centred; the padding after its last button is no part of it.
    const auto centreRow = [&] {
        // In a room of 500 with padding of 25, two buttons 200 wide leave `rowX` at 450. The row
        // itself is 425 wide, so it moves right by 37.5.
        const float shift = (room - (rowX - padding())) / 2;
        for (SystemButton* button : row) button->setPositionX(button->getPositionX() + shift);
        row.clear();
    };
    for (const std::string& choice : choices) {
        SystemButton* button = answerButton(choice);
        button->setCallback(weakCall(this, &AskDialog::submit));
        if (row.empty() && m_pMenu->getChildren().empty()) {
            // The first choice is the result until a button is pressed, so closing the dialog
            // without choosing reports it.
            m_sResult = choice;
            y = whole(y - (heightOf(button) + 2 * gap()));
        } else if (rowX + widthOf(button) > room) {
            // The finished row is centred before `rowX` starts over, since the shift is worked out
            // from it. A button wider than the room still gets a row of its own.
            centreRow();
            rowX = 0;
            y = whole(y - (heightOf(button) + gap()));
        }
        button->setPosition({rowX + widthOf(button) / 2, y + heightOf(button) / 2});
        rowX += widthOf(button) + padding();
        row.push_back(button);
        m_pMenu->addChild(button);
    }
    centreRow();
    addChild(m_pMenu, 0, kMenuTag);

    _finish();
    return true;
}

void AskDialog::_finish() {
    layout();
    setDismissTarget(weakCall(this, &AskDialog::_dismissed));
    // It answers once, so it closes once: Back during the closing animation finds it closing still.
    enableDismissOnce();
    // Clears the target, so `setTarget` has to come after the dialog is created; one set earlier
    // would be lost.
    m_answer = {};
    showFromPoint(windowSize().center());
}

// Takes the box around all the parts, makes the body that large plus padding on each side, and
// moves the parts into it. The menu's buttons are handled one by one in place of the menu, which
// itself does not move.
void AskDialog::layout() {
    std::vector<Node*> nodes;
    for (Node* child : getChildren()) {
        if (child == m_pMenu) {
            std::ranges::copy(m_pMenu->getChildren(), back_inserter(nodes));
        } else {
            nodes.push_back(child);
        }
    }
    float minX = 1'000'000;
    float minY = 1'000'000;
    float maxX = 0;
    float maxY = 0;
    for (const Node* node : nodes) {
        const engine::Rect box = node->getBoundingBox();
        minX = std::min(minX, box.minX());
        minY = std::min(minY, box.minY());
        maxX = std::max(maxX, box.maxX());
        maxY = std::max(maxY, box.maxY());
    }
    if (nodes.empty()) minX = minY = 0;
    const float pad = padding();
    const Size body{maxX - minX + 2 * pad, maxY - minY + 2 * pad};
    setBodySize(body);
    for (Node* node : nodes) {
        // For parts from y = -160 to 0 and padding of 25 the body is 210 high: the lowest part
        // moves to 25 and the top edge to 185. Measured again, these places give the same result.
        node->setPosition({node->getPositionX() - minX + pad, node->getPositionY() + body.height - maxY - pad});
    }
}

std::string AskDialog::getResult() const {
    // A dialog with a field reads it at the time of the call; `m_sResult` serves only the choices.
    return m_pField ? m_pField->getText() : m_sResult;
}

void AskDialog::submit(Node* sender) {
    // With a field the sender is the OK button, whose caption is not the answer. The return key
    // passes null, which the cast turns into no button.
    if (auto* button = dynamic_cast<SystemButton*>(sender); button && !m_pField) m_sResult = button->getText();
    // Reported before closing, so that the report from `_dismissed` finds the answer already
    // given.
    _report();
    dismiss(sender);
}

void AskDialog::_dismissed() {
    _report();
}

void AskDialog::_report() {
    // The flag is set before the callback runs, so a callback that closes the dialog cannot cause
    // a second report.
    if (std::exchange(m_bReported, true)) return;
    engine::notify(m_answer, getResult());
}

void AskDialog::editBoxEditingDidBegin(engine::EditBox*) {}

void AskDialog::editBoxReturn(engine::EditBox*) {
    submit(nullptr);
}

}
