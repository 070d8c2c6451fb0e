/*
 * Keeps one current colour in step across a wheel, a preview square and a text field, and writes
 * to the socket through a single commit step. The wheel updates the preview and the field; the
 * field, once editing ends, updates the wheel and the preview. A swatch bypasses this state and
 * commits the colour packed in its tag. The wheel's group stands above the swatches, or on phones
 * takes turns with them under tabs.
 */
#include "editor/values/pickers/ColorPicker.h"

#include <fmt/format.h>

#include "editor/values/ValueCommit.h"
#include "editor/values/pickers/Palette.h"
#include "engine/render/DrawNode.h"
#include "engine/ui/ColorWheel.h"
#include "platform/CppUtil.h"
#include "runtime/stage/DrawContext.h"
#include "widgets/buttons/SpriteButton.h"

using namespace engine;

namespace editor {

namespace {

// In points.
constexpr float kBodyWidth = 768;
constexpr float kSwatchesHeight = 256;
constexpr float kWheelShift = 40;
constexpr float kSquare = 50;
constexpr float kCell = 64;
constexpr float kPreviewGap = 20;
constexpr float kFieldGap = 10;
constexpr Size kField{150, 50};
constexpr float kFieldFontSize = 20;
constexpr float kTabBarWidth = 300;

// Twelve columns of 64-point cells fill the body's 768 points and four rows the 256 for swatches.
// Palette entries beyond 48 get no swatch.
constexpr int kColumns = 12;
constexpr int kMaxRows = 4;
constexpr Color kPlaceholderColor = Color::grey(204);

/// A square of one colour, drawn from its lower left corner.
DrawNode* makeSquare(Color color) {
    auto* square = DrawNode::create();
    square->setContentSize(dpSize(kSquare, kSquare));
    square->drawRect(Rect({}, dpSize(kSquare, kSquare)), color, 1, color);
    return square;
}

}

std::string ColorPicker::colorText(Color color) {
    return fmt::format("#{:02X}{:02X}{:02X}", color.r, color.g, color.b);
}

bool ColorPicker::init(RenderLabelInput* socket) {
    m_bPhone = data::CppUtil::isPhone();
    m_pInput = socket;
    const Size swatches = dpSize(kBodyWidth, kSwatchesHeight);
    if (!Dialog::init(swatches, {.title = tr("TEXT_COLOR_TITLE"), .padding = 10, .clip = true})) return false;
    setBodySize(swatches);

    // No socket, or an empty one, starts from the default. The field shows this text as it stands,
    // while the wheel and the preview get the colour parsed from it.
    std::string start = m_pInput ? m_pInput->getValue().getString() : std::string();
    if (start.empty()) start = kDefaultColor;
    m_color = runtime::DrawContext::parseRGBAToCc3(start);
    m_color.a = 255;

    m_pWheel = ColorWheel::create();
    m_pWheel->setTouchPriority(priority::kDialog);
    m_pWheel->setScale(dp(2));
    m_pWheel->setColor(m_color);
    // Connected after the starting colour is set, because the handler uses the preview and the
    // field, which do not exist yet.
    m_pWheel->setValueChangedCallback(weakCall(this, &ColorPicker::colorValueChanged));
    const Size wheel =
        sizeOf(m_pWheel).isEmpty() ? Size(ColorWheel::kDiameter, ColorWheel::kDiameter) * dp(2) : sizeOf(m_pWheel);
    const float middle = swatches.height + wheel.height / 2;
    // The wheel's right edge lands 40 points right of the body's middle, at 384 + 40 = 424. The
    // preview then spans 444 to 494, and the field starts at 504.
    m_pWheel->setPosition({dp(kWheelShift) + swatches.width / 2 - wheel.width / 2, middle});
    addChild(m_pWheel);
    setBodySize({swatches.width, swatches.height + wheel.height});

    m_pPreview = makeSquare(m_color);
    auto* preview = SpriteButton::create(m_pPreview, nullptr, true);
    preview->setTarget(this, &ColorPicker::colorPickerColorSelected);
    place(preview, Anchor::Center, {dp(kWheelShift) + swatches.width / 2 + dp(kPreviewGap) + dp(kSquare) / 2, middle});

    const Size field = dpSize(kField.width, kField.height);
    m_pHexField = EditBox::create(field, makeFrame("parentgate/input.png", field));
    m_pHexField->setFont(fonts::kPlain, static_cast<int>(dp(kFieldFontSize)));
    m_pHexField->setFontColor(colors::kBlack);
    m_pHexField->setPlaceholderFont(fonts::kPlain, static_cast<int>(dp(kFieldFontSize)));
    m_pHexField->setPlaceholderFontColor(kPlaceholderColor);
    m_pHexField->setTouchPriority(priority::kDialog);
    m_pHexField->setInputMode(InputMode::Any);
    m_pHexField->setReturnType(ReturnType::Done);
    m_pHexField->setDelegate(this);
    m_pHexField->setText(start);
    addAt(this, m_pHexField, Anchor::Left, {preview->getPositionX() + dp(kSquare) / 2 + dp(kFieldGap), middle});

    setBackgroundDismiss(true);
    setIgnoreClicksOnDialog(true);

    Menu::Items buttons;
    int rows = 0;
    // Row 0 is the lowest. `rows` ends as the number of rows in use: 30 colours end at index 29,
    // in row 29 / 12 = 2, which gives 3.
    for (size_t i = 0; i < kPaletteColors.size() && i < static_cast<size_t>(kColumns) * kMaxRows; ++i) {
        const int row = static_cast<int>(i) / kColumns;
        buttons.emplace_back(createColorButton(kPaletteColors[i], static_cast<int>(i) % kColumns, row));
        rows = row + 1;
    }
    addMenu(this, buttons, priority::kDialog)->setTag(kSwatchesTag);
    addMenu(this, {preview}, priority::kDialog)->setTag(kPreviewTag);

    if (m_bPhone) {
        auto* tabs = QVTabBar::create({"Color Wheel", "Swatches"}, dp(kTabBarWidth));
        tabs->setCustomTouchPriority(priority::kDialog);
        tabs->setQVTabBarListener(this);
        const Size body = getBodySize();
        addAt(this, tabs, Anchor::BottomLeft, {body.width - widthOf(tabs), body.height - heightOf(tabs)},
              depth::kControls);
        tabs->setSelection(0);
        // Shows the wheel's group and hides the swatches. The menus are found by tag, so they must
        // be added and tagged before this.
        onQVTabBarTabSelected(0);

        const Size fitted = getBodySize();
        // Centres the swatches in the height left under the tabs: with a body of 600, tabs of 40
        // and 4 rows of 64, each moves up by (600 - 40 - 256) / 2 = 152.
        const float lift = (fitted.height - heightOf(tabs) - dp(kCell) * static_cast<float>(rows)) / 2;
        for (const auto& swatch : buttons) swatch->setPositionY(swatch->getPositionY() + lift);
        for (Node* node : {static_cast<Node*>(m_pWheel), static_cast<Node*>(preview), static_cast<Node*>(m_pHexField)})
            node->setPositionY(fitted.height / 2);
    }

    showCentered();
    return true;
}

// The tag holds the colour as 0xRRGGBB, which the handler splits again: for 0xFF9933 the shifts by
// 16 and 8, cut to a byte, give FF and 99, and the low byte is 33.
MenuItem* ColorPicker::createColorButton(uint32_t color, int column, int row) {
    const Color shade{static_cast<uint8_t>(color >> 16), static_cast<uint8_t>(color >> 8), static_cast<uint8_t>(color)};
    auto* swatch = SpriteButton::create(makeSquare(shade), nullptr, true);
    swatch->setTag(static_cast<int>(color));
    swatch->setTarget(this, &ColorPicker::colorSwatchSelected);
    place(
        swatch, Anchor::Center,
        {dp(kCell / 2) + dp(kCell) * static_cast<float>(column), dp(kCell / 2) + dp(kCell) * static_cast<float>(row)});
    return swatch;
}

void ColorPicker::colorSwatchSelected(MenuItem* swatch) {
    const auto color = static_cast<uint32_t>(swatch->getTag());
    _commit({static_cast<uint8_t>(color >> 16), static_cast<uint8_t>(color >> 8), static_cast<uint8_t>(color)}, swatch);
}

void ColorPicker::colorPickerColorSelected(MenuItem* preview) {
    _commit(m_color, preview);
}

void ColorPicker::_commit(Color color, MenuItem* sender) {
    // Holds the picker to the end of the method, since dismissing may release it.
    const Ref self = this;
    commitValue(m_pInput, runtime::BlockValue(colorText(color)));
    dismiss(sender);
}

void ColorPicker::_showColor() {
    m_pPreview->clear();
    m_pPreview->drawRect(Rect({}, dpSize(kSquare, kSquare)), m_color, 1, m_color);
}

void ColorPicker::colorValueChanged(ColorWheel* wheel) {
    m_color = wheel->getColor();
    m_color.a = 255;
    _showColor();
    m_pHexField->setText(colorText(m_color));
}

// Runs both when editing ends and on return, so one entry may be taken twice, with the same
// result. The field keeps its text as typed, and the socket is not touched until a commit.
void ColorPicker::_takeFieldText(EditBox* box) {
    m_color = runtime::DrawContext::parseRGBAToCc3(box->getText());
    m_color.a = 255;
    m_pWheel->setColor(m_color);
    _showColor();
}

void ColorPicker::onQVTabBarTabSelected(int index) {
    _showColorWheel(index == 0);
    _showSwatches(index != 0);
}

void ColorPicker::_showColorWheel(bool show) {
    m_pWheel->setVisible(show);
    m_pHexField->setVisible(show);
    if (Node* preview = getChildByTag(kPreviewTag)) preview->setVisible(show);
}

void ColorPicker::_showSwatches(bool show) {
    if (Node* swatches = getChildByTag(kSwatchesTag)) swatches->setVisible(show);
}

}
