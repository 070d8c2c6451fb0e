/*
 * Sets an optional icon and a text in a row or a column and sizes the node to fit them. `init`
 * adds the parts and then picks one of three layouts; a new text lays them out again. Each layout
 * sets the content size, which `_fitBackground` then copies to the background, so that order
 * matters. The icon may be null, and code that uses it directly checks first.
 */
#include "widgets/text/IconLabel.h"

using namespace engine;

namespace {

// In points.
constexpr float kBackgroundMargin = 12;
constexpr float kPlainSpacing = 5;
constexpr float kPlainTextDrop = 5;

}

bool IconLabel::init(std::string_view icon, std::string_view text, float fontSize, const IconLabelOptions& options) {
    m_normalColor = m_disabledColor = options.color;
    m_orientation = options.orientation;
    m_spacing = options.spacing;
    m_pBackground = options.background;

    if (!icon.empty()) m_pIcon = addAt(this, makeSprite(icon), Anchor::BottomLeft, {});
    m_pLabel = addAt(this, makeLabel(text, fontSize, {options.color, options.font}), Anchor::BottomLeft, {});
    addChild(m_pBackground, depth::kBackground);
    setCascadeOpacityEnabled(true);

    if (m_orientation == OrientationType::Vertical) {
        _layOutVertically();
    } else if (options.gravity == GravityType::Plain) {
        _layOutPlainly();
    } else {
        _layOutCentered(options.iconFirst);
    }
    // Only after the layout, since it reads the content size set there.
    _fitBackground();
    return true;
}

void IconLabel::setText(std::string_view text) {
    m_pLabel->setString(text);
    if (m_orientation == OrientationType::Vertical) {
        _layOutVertically();
    } else {
        _layOutCentered(true);
        _fitBackground();
    }
}

void IconLabel::setIconColor(Color color) {
    if (m_pIcon) m_pIcon->setColor(color);
}

void IconLabel::setIconAndFontColor(Color color) {
    setIconColor(color);
    setFontColor(color);
}

void IconLabel::setOpacity(uint8_t opacity) {
    if (m_pIcon) m_pIcon->setOpacity(opacity);
    m_pLabel->setOpacity(opacity);
}

void IconLabel::setMinWidth(float width) {
    // A negative width removes the minimum; in a row, the `max` below then leaves the present
    // width as it is.
    m_minWidth = width >= 0 ? std::optional(width) : std::nullopt;
    if (m_orientation == OrientationType::Vertical) {
        _layOutVertically();  // the icon and the text stay centred in the wider column
        return;
    }
    setContentSize({std::max(width, getContentSize().width), getContentSize().height});
}

float IconLabel::getDrawableSpacing(float fallback) {
    // The first fallback sticks: once a call has passed 0, a later call with 5 still gets 0. A
    // spacing given in the options wins over both.
    if (!m_spacing) m_spacing = fallback;
    return *m_spacing;
}

void IconLabel::_layOutVertically() {
    const Size column = layOutColumn({m_pIcon, m_pLabel}, 0);
    // A column 80 wide with a minimum of 100 becomes 100: an icon of 40 then stands at x 30 and a
    // text of 80 at x 10.
    const float width = std::max(column.width, m_minWidth.value_or(0));
    for (Node* part : NodeList{m_pIcon, m_pLabel}) {
        if (part) part->setPositionX((width - widthOf(part)) / 2);
    }
    setContentSize({width, column.height});
}

void IconLabel::_layOutCentered(bool iconFirst) {
    const NodeList parts = iconFirst ? NodeList{m_pIcon, m_pLabel} : NodeList{m_pLabel, m_pIcon};
    const Size row = layOutRow(parts, getDrawableSpacing(0));
    const float margin = m_pBackground ? dp(kBackgroundMargin) : 0;
    for (Node* part : parts) {
        // The row was laid out without a margin, so each part moves right and up by it. With a
        // margin of 12, a row of 100 by 20 makes a node of 124 by 44.
        if (part) part->setPosition(part->getPosition() + Point(margin, margin));
    }
    setContentSize(row + Size(margin, margin) * 2);
}

void IconLabel::_layOutPlainly() {
    setContentSize(layOutRow({m_pIcon, m_pLabel}, getDrawableSpacing(dp(kPlainSpacing)), Anchor::Bottom));
    // Has to follow `layOutRow`, which places the label. The drop takes the text below the node's
    // bottom edge and is not counted in the content size.
    m_pLabel->setPositionY(-dp(kPlainTextDrop));
}

void IconLabel::_fitBackground() {
    if (m_pBackground) pin(m_pBackground, getContentSize(), Anchor::Center)->setContentSize(getContentSize());
}
