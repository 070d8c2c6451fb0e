/*
 * Builds the pop-up that offers a paint tool's choices and passes each change on to whoever opened
 * it. The container is made first, rows are stacked in it from the bottom up, and only then is it
 * sized, kept on screen and grown into view. Button taps and slider moves store the new value and
 * then run the one callback, which reads the state back from the pop-up. A touch outside the
 * container runs the same callback and closes it.
 */
#include "editor/paint/PaintToolProperties.h"

#include <fmt/format.h>

#include "data/i18n/VexlorI18N.h"
#include "engine/actions/Actions.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "util/Dp.h"

namespace editor {

using engine::Point;

// Buttons

bool EditorToolPropertiesButton::init(engine::Node* normal, engine::Node* selected) {
    // The normal picture is required and sets the button's size. The selected one is optional and
    // lies centred on the same spot, hidden until needed.
    if (!Layer::init() || !normal) {
        return false;
    }
    setTouchMode(engine::TouchMode::OneByOne);
    // The pop-up behind the buttons accepts every touch, so buttons (-149) and sliders (-158) must
    // be asked before it (-139). Keep the three values in this order.
    setTouchPriority(-149);
    setTouchEnabled(true);
    m_pNormal = normal;
    m_pNormal->setAnchorPoint({0.5f, 0.5f});
    addChild(normal);
    if (selected) {
        m_pSelected = selected;
        m_pSelected->setAnchorPoint({0.5f, 0.5f});
        m_pSelected->setVisible(false);
        addChild(selected);
    }
    setContentSize(normal->getContentSize());
    const Point centre{getContentSize().width / 2, getContentSize().height / 2};
    m_pNormal->setPosition(centre);
    if (m_pSelected) {
        m_pSelected->setPosition(centre);
    }
    // With a centred anchor that is not ignored, setPosition places the middle of the button. The
    // grid in PaintToolProperties::init counts on this.
    setAnchorPoint({0.5f, 0.5f});
    setIgnoreAnchorPointForPosition(false);
    return true;
}

void EditorToolPropertiesButton::setSelected(bool selected) {
    // A button without a selected picture keeps showing its normal one, so it never goes blank.
    const bool showSelected = selected && m_pSelected;
    m_pNormal->setVisible(!showSelected);
    if (m_pSelected) {
        m_pSelected->setVisible(showSelected);
    }
}

void EditorToolPropertiesButton::setScale(float scale) {
    // Scales the pictures and not the layer, then resizes the layer to match, so that hit tests
    // and grid cells use the visible size. A 40 by 40 picture at 0.5 gives a 20 by 20 button. The
    // size comes from the unscaled picture, so repeated calls do not add up.
    m_pNormal->setScale(scale);
    if (m_pSelected) {
        m_pSelected->setScale(scale);
    }
    const engine::Size size = m_pNormal->getContentSize();
    setContentSize({size.width * scale, size.height * scale});
    m_pNormal->setPosition({getContentSize().width / 2, getContentSize().height / 2});
    if (m_pSelected) {
        m_pSelected->setPosition(m_pNormal->getPosition());
    }
}

bool EditorToolPropertiesButton::_contains(Point world) const {
    const Point local = convertToNodeSpace(world);
    return local.x >= 0 && local.y >= 0 && local.x <= getContentSize().width && local.y <= getContentSize().height;
}

bool EditorToolPropertiesButton::onTouchBegan(const engine::Touch& touch) {
    // Claiming the touch chooses nothing yet. The click comes when the finger lifts inside the
    // button, so sliding off it backs out.
    return isVisible() && _contains(touch.getLocation());
}

void EditorToolPropertiesButton::onTouchEnded(const engine::Touch& touch) {
    if (_contains(touch.getLocation())) {
        click();
    }
}

// The pop-up

void EditorToolProperties::_layoutPopup(Point point) {
    // First half of building a pop-up: it makes m_pContainer, which must exist before rows are
    // added or _finishLayoutPopup runs. The point is the middle of the container's left edge.
    setTouchMode(engine::TouchMode::OneByOne);
    setTouchPriority(-139);
    setTouchEnabled(true);
    m_pContainer =
        engine::NineSlice::create("paint/paint-menu-container.png", {0, 0, dp(36), dp(26)}, {dp(23), dp(13), 1, 1});
    if (!m_pContainer) {
        m_pContainer = engine::NineSlice::create("");
    }
    m_pContainer->setAnchorPoint({0, 0.5f});
    m_pContainer->setPosition(point);
    addChild(m_pContainer.get());
    // The arrow is a child of the pop-up and not of the container, so it keeps pointing at the
    // tool when the container is moved up or down or scaled. Without its picture the pop-up simply
    // has no arrow.
    if (engine::Sprite* arrow = engine::Sprite::create("paint/paint-menu-arrow.png")) {
        arrow->setAnchorPoint({0, 0.5f});
        arrow->setPosition({point.x + 0.5f, point.y});
        addChild(arrow, 1);
    }
}

void EditorToolProperties::_finishLayoutPopup(Point point, engine::Size content) {
    // Second half, run once the content size is known. It adds the frame's margins and then moves
    // the container vertically to stay 70 dp clear of the top and bottom. With dp(1) equal to 1, a
    // window 768 high, a half height of 200 and a point at y 600, the top would reach 800, past
    // 698, so y becomes 498. A container too tall for both limits follows the top one.
    m_pContainer->setPreferredSize({content.width + dp(36), content.height + dp(26)});
    const float winHeight = engine::Director::sharedInstance()->getWinSize().height;
    const float half = m_pContainer->getContentSize().height / 2;
    float y = point.y;
    if (point.y + half > winHeight - dp(20) - dp(50)) {
        y = winHeight - dp(20) - half - dp(50);
    } else if (point.y - half < dp(20) + dp(50)) {
        y = dp(20) + dp(50) + half;
    }
    m_pContainer->setPosition({point.x, y});
    m_pContainer->setScale(0.001f);
    m_pContainer->runAction(engine::act::scaleTo(0.1f, 1));
}

void EditorToolProperties::setSelectedButton(EditorToolPropertiesButton* button) {
    // Null clears the choice. This changes only the display and the stored pointer; the callback
    // does not run.
    m_pSelectedButton = button;
    for (const auto& other : m_vButtons) {
        other->setSelected(false);
    }
    if (button) {
        button->setSelected(true);
    }
}

void EditorToolProperties::buttonClicked(EditorToolPropertiesButton* sender) {
    // The choice is stored before the callback runs, so that getSelectedButton already gives the
    // new button there.
    setSelectedButton(sender);
    _notify();
    if (shouldAutoDismiss()) {
        dismiss();
    }
}

void EditorToolProperties::dismiss() {
    if (!getParent()) {
        return;
    }
    // Touches are switched off first so the shrinking pop-up takes no more taps. The removal waits
    // 0.1 s, the length of the shrink, or the animation would be cut short.
    setTouchEnabled(false);
    m_pContainer->runAction(engine::act::scaleTo(0.1f, 0.001f));
    runAction(engine::act::sequence({engine::act::delay(0.1f), engine::act::removeSelf()}));
}

bool EditorToolProperties::onTouchBegan(const engine::Touch& touch) {
    // Touches between the controls are claimed too, so they neither close the pop-up nor reach
    // what lies beneath.
    const Point local = m_pContainer->convertToNodeSpace(touch.getLocation());
    const engine::Size size = m_pContainer->getContentSize();
    if (local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height) {
        return true;
    }
    // A tap outside applies what the pop-up shows, and goes no further.
    _notify();
    dismiss();
    return true;
}

// The paint tools' pop-up

engine::Slider* PaintToolProperties::_addRow(float& y, float& width, float minimum, float maximum, const char* text,
                                             const char* icon, engine::Ref<engine::Label>& label,
                                             std::function<void(engine::Slider*)> changed) {
    // y is the bottom of the new row and ends up at the bottom of the next one; width grows to the
    // widest row so far. The slider goes in first and its caption above it. With dp(1) equal to 1,
    // y 33, a slider 30 high and a caption 32 high, the caption sits at 68 and the next row at
    // 120.
    const float x0 = dp(20) + dp(23);
    engine::Slider* slider = engine::Slider::create("extensions/sliderTrack.png", "extensions/sliderProgress.png",
                                                    "extensions/sliderThumb.png");
    if (!slider) {
        return nullptr;
    }
    slider->setTouchPriority(-158);
    slider->setRange(minimum, maximum);
    slider->setAnchorPoint({0, 0});
    slider->setPosition({x0, y});
    m_pContainer->addChild(slider, 10);
    const engine::Size sliderSize{slider->getContentSize().width * slider->getScale(),
                                  slider->getContentSize().height * slider->getScale()};
    engine::Sprite* box = engine::Sprite::create("paint/paint-number.png");
    float boxWidth = dp(60);
    if (box) {
        box->setAnchorPoint({0, 0.5f});
        box->setPosition({x0 + sliderSize.width + dp(10), y + sliderSize.height / 2});
        m_pContainer->addChild(box, 10);
        boxWidth = box->getContentSize().width;
    }
    label = engine::Label::create("", "Helvetica", dp(20), {dp(60), 0});
    label->setColor({0, 0, 0});
    label->setPosition({x0 + sliderSize.width + dp(10) + boxWidth / 2, y + sliderSize.height / 2});
    m_pContainer->addChild(label.get(), 11);
    y += dp(5) + sliderSize.height;
    engine::Label* caption = engine::Label::create(text, "Helvetica", dp(28));
    caption->setColor({0, 0, 0});
    caption->setAnchorPoint({0, 0});
    float iconWidth = 0;
    if (engine::Sprite* picture = engine::Sprite::create(icon)) {
        picture->setAnchorPoint({0, 0});
        picture->setPosition({x0, y});
        m_pContainer->addChild(picture, 10);
        iconWidth = picture->getContentSize().width + dp(8);
    }
    caption->setPosition({x0 + iconWidth, y});
    m_pContainer->addChild(caption, 10);
    y += dp(20) + caption->getContentSize().height;
    // The frame adds its own 23 dp on the left, which x0 already includes, so it is taken off
    // here. A slider 200 wide with a box of 60 needs 43 + 200 + 20 + 60 + 20 - 23 = 320.
    width = std::max(width, x0 + sliderSize.width + dp(20) + boxWidth + dp(20) - dp(23));
    // Set last, so giving the slider its range above cannot call back into a half-built row.
    slider->setValueChangedCallback(std::move(changed));
    return slider;
}

bool PaintToolProperties::init(Point point, const std::vector<EditorToolPropertiesButton*>& buttons, int width,
                               bool showSize, bool showTransparency) {
    if (!Layer::init()) {
        return false;
    }
    _layoutPopup(point);
    float y = dp(20) + dp(13);
    float contentWidth = 0;
    bool sliderOnTop = false;
    // Rows stack upwards, so transparency ends up at the bottom, size above it and the buttons on
    // top.
    if (showTransparency) {
        m_pTransparencySlider = _addRow(y, contentWidth, 0, 100, VexlorI18N::get("PAINT_TRANSPARENCY_TEXT").c_str(),
                                        "paint/paint-icon-transparency.png", m_pTransparencyLabel,
                                        [this](engine::Slider* slider) { opacityChanged(slider); });
        m_pTransparencyLabel->setString("100%");
        sliderOnTop = true;
    }
    if (showSize) {
        m_pSizeSlider =
            _addRow(y, contentWidth, 1, 100, VexlorI18N::get("PAINT_SIZE_TEXT").c_str(), "paint/paint-icon-size.png",
                    m_pSizeLabel, [this](engine::Slider* slider) { sizeChanged(slider); });
        m_pSizeLabel->setString("1");
        sliderOnTop = true;
    }
    if (!buttons.empty()) {
        float cellWidth = 0;
        float cellHeight = 0;
        for (EditorToolPropertiesButton* button : buttons) {
            cellWidth = std::max(cellWidth, button->getContentSize().width);
            cellHeight = std::max(cellHeight, button->getContentSize().height);
        }
        // A width of 1 or more is scaled by the multiplier. Otherwise the grid takes the width of
        // the slider rows, or 250 dp when there are none.
        const float gridWidth =
            width >= 1 ? width * editor::RenderConstants::getMultiplier() : (contentWidth > 0 ? contentWidth : dp(250));
        // With a grid 250 wide, cells 60 wide and 7 buttons there are 4 columns and 2 rows, and
        // the spare 10 is split to centre them. A cell wider than the grid still gets one column.
        const int columns = std::max(1, static_cast<int>(gridWidth / cellWidth));
        const int rows = (static_cast<int>(buttons.size()) + columns - 1) / columns;
        const float left = dp(23) + (gridWidth - cellWidth * columns) / 2;
        const float top = y + cellHeight * rows;
        for (size_t i = 0; i < buttons.size(); ++i) {
            EditorToolPropertiesButton* button = buttons[i];
            const int column = static_cast<int>(i) % columns;
            const int row = static_cast<int>(i) / columns;
            // y points up, so row 0 is measured down from the top and the first button lands at
            // the upper left.
            button->setPosition({left + cellWidth * (column + 0.5f), top - cellHeight * (row + 0.5f)});
            // Replaces any target the button had before. Owners hear of taps through the pop-up's
            // callback instead.
            button->setTarget([this](EditorToolPropertiesButton* sender) { buttonClicked(sender); });
            m_vButtons.emplace_back(button);
            m_pContainer->addChild(button, 10);
        }
        y = top;
        contentWidth = std::max(contentWidth, gridWidth);
        sliderOnTop = false;
    }
    float height = y;
    if (sliderOnTop) {
        // A slider row leaves a gap above its caption, which is trimmed when nothing sits on top
        // of it.
        height -= dp(13);
    } else if (buttons.empty()) {
        height = dp(33);
    }
    _finishLayoutPopup(point, {contentWidth, height});
    return true;
}

void PaintToolProperties::setSize(int size) {
    m_iSize = size;
    if (m_pSizeSlider) {
        m_pSizeSlider->setValue(static_cast<float>(size));
    }
    if (m_pSizeLabel) {
        m_pSizeLabel->setString(fmt::format("{}", size));
    }
}

void PaintToolProperties::sizeChanged(engine::Slider* slider) {
    // The fraction is dropped, so 12.7 counts as 12, and the label shows the same whole number
    // that getSize returns.
    m_iSize = static_cast<int>(slider->getValue());
    m_pSizeLabel->setString(fmt::format("{}", m_iSize));
    // With no trigger button the callback can tell a slider move from a button tap.
    m_pButtonTrigger = nullptr;
    _notify();
}

void PaintToolProperties::setToolOpacity(float opacity) {
    m_fOpacity = opacity;
    if (m_pTransparencySlider) {
        // The slider shows transparency while the field holds opacity: 0.25 puts the slider at 75
        // and the label at 75%. Rounding keeps a product just under a whole number from shifting
        // the label by one.
        m_pTransparencySlider->setValue(100 - opacity * 100);
    }
    if (m_pTransparencyLabel) {
        m_pTransparencyLabel->setString(fmt::format("{}%", 100 - static_cast<int>(std::lround(opacity * 100))));
    }
}

void PaintToolProperties::opacityChanged(engine::Slider* slider) {
    m_fOpacity = 1 - slider->getValue() / 100;
    m_pTransparencyLabel->setString(fmt::format("{}%", 100 - static_cast<int>(std::lround(m_fOpacity * 100))));
    m_pButtonTrigger = nullptr;
    _notify();
}

void PaintToolProperties::dismiss() {
    m_pButtonTrigger = nullptr;
    EditorToolProperties::dismiss();
}

void PaintToolProperties::buttonClicked(EditorToolPropertiesButton* sender) {
    // The trigger is set only around the base call, which runs the callback. A later notification
    // from a slider or an outside tap then finds it null again.
    m_pButtonTrigger = sender;
    EditorToolProperties::buttonClicked(sender);
    m_pButtonTrigger = nullptr;
}

}
