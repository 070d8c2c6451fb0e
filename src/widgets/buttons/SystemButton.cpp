/*
 * Builds a button from a normal face and, if the style names a frame for it, a disabled one, and
 * keeps both alike in text, size and places. A face is a frame with a label and perhaps an icon as
 * its children. m_sText holds the full text, since a label may show a shortened one. setText picks
 * the layout by kind and by whether a width was fixed: row link, fitted to the width, or wrapped
 * around the contents. A press either recolours the content or zooms the button, as
 * _recolorsWhenPressed decides.
 */
#include "widgets/buttons/SystemButton.h"

#include "engine/render/DrawNode.h"
#include "widgets/mixins/VexlorSoundManager.h"
#include "widgets/text/Ellipsizer.h"

using namespace engine;
using Kind = SystemButtonStyle::Kind;

namespace {

// In points.
constexpr float kDefaultFontSize = 20;
constexpr float kLevelWidth = 140;
constexpr float kLevelContentWidth = 110;
constexpr float kFirstUnderline = 4;
constexpr float kLaterUnderline = 3;

}

SystemButton* SystemButton::create(SystemButtonType type, std::string_view text, Handler handler) {
    SystemButton* button = create(type, text, fonts::kBold, dp(kDefaultFontSize));
    button->setCallback(std::move(handler));
    return button;
}

SystemButton* SystemButton::create(SystemButtonType type, std::string_view text, std::string_view font, float fontSize,
                                   Color color, bool clickSound) {
    return createWithIcon(type, {}, text, font, fontSize, color, clickSound);
}

SystemButton* SystemButton::createWithIcon(SystemButtonType type, std::string_view icon, std::string_view text,
                                           std::string_view font, float fontSize, Color color, bool clickSound,
                                           bool keepFrameHeight) {
    return engine::create<SystemButton>(type, icon, text, font, fontSize, color, clickSound, keepFrameHeight);
}

bool SystemButton::init(SystemButtonType type, std::string_view icon, std::string_view text, std::string_view font,
                        float fontSize, Color color, bool clickSound, bool keepFrameHeight) {
    m_pStyle = &SystemButtonStyle::of(type);
    m_sText = text;
    m_bClickSound = clickSound;
    m_bKeepFrameHeight = keepFrameHeight;
    m_zoom.setGrowth(m_pStyle->growth);
    // A size set by the style wins over both the font and the size that the caller passed.
    if (m_pStyle->fontSize) {
        font = fonts::kBold;
        fontSize = dp(*m_pStyle->fontSize);
    }

    // Not a structured binding: the optional check of clang-tidy 16 fails on one here.
    Face& normal = m_faces[0];
    Face& disabled = m_faces[1];
    normal = _makeFace(m_pStyle->frame, icon, makeLabel(text, fontSize, {color, font}));
    if (!m_pStyle->disabledFrame.empty())
        disabled = _makeFace(m_pStyle->disabledFrame, icon, makeLabel(text, fontSize, {m_pStyle->disabledText, font}));
    initWithNormalSprite(normal.frame, nullptr, disabled.frame);

    _wrapContents();
    // After the wrapping, because setFixedWidth keeps the height that it finds.
    if (_is(Kind::Level)) setFixedWidth(dp(kLevelWidth));
    if (_is(Kind::Underlined)) {
        // A child of the label, so it moves along when a layout places the label.
        m_pUnderline = addAt(normal.label, DrawNode::create(), Anchor::BottomLeft, {});
        _drawUnderline(dp(kFirstUnderline));
    }
    return true;
}

SystemButton::Face SystemButton::_makeFace(std::string_view frame, std::string_view icon, Label* label) const {
    const Rect stretch{m_pStyle->stretch.origin * dp(1), m_pStyle->stretch.size * dp(1)};
    const Face face{stretch.isEmpty() ? makeFrame(frame, {}) : makeFrame(frame, {}, stretch), label,
                    icon.empty() ? nullptr : makeSprite(icon)};
    face.frame->setContentSize(face.frame->getOriginalSize());
    face.frame->addChild(face.label);
    face.frame->addChild(face.icon);
    return face;
}

// Text and size

void SystemButton::setText(std::string_view text) {
    if (text == m_sText) return;
    m_sText = text;
    for (const Face& face : _faces()) face.label->setString(m_sText);

    // Row links and fixed widths fit the text to the button; otherwise the button follows the
    // text, except that an empty one leaves its size alone.
    if (_is(Kind::RowLink)) {
        _layOutRowLink();
    } else if (m_bFixedWidth) {
        _fitFixedWidth();
    } else if (!m_sText.empty()) {
        _wrapContents();
    }
    if (m_pUnderline) _drawUnderline(dp(kLaterUnderline));
}

void SystemButton::setFontSize(float fontSize) {
    // Sizes and places stay as they are until a layout runs, as in setFixedWidth after shrinking.
    for (const Face& face : _faces()) face.label->setFontSize(fontSize);
}

void SystemButton::setFixedWidth(float width, bool shrinkText) {
    m_bFixedWidth = true;
    _setFrameSize({width, _normal().frame->getContentSize().height});
    // Two paddings stay free on each side; beside an icon the font keeps its size.
    if (shrinkText && !_hasIcon()) _shrinkText(width - 4 * _padding());
    _fitFixedWidth();
}

void SystemButton::setSize(Size size) {
    size.height = std::max(size.height, dp(m_pStyle->minHeight));
    _setFrameSize(size);
    _placeText(Anchor::Center, size.center());
    if (_is(Kind::RowLink)) _layOutRowLink();
}

void SystemButton::layout() {
    if (_is(Kind::IconLink) && _hasIcon()) _layOutIconLink();
    if (_is(Kind::RowLink)) _layOutRowLink();
}

void SystemButton::_wrapContents() {
    const float padding = _padding();
    const Size text = _textSize();
    const float iconRoom = _hasIcon() ? _iconSize().width + padding : 0;
    // Padding 10, icon 20 and text 60 wide give 130: the icon from 20 to 40, the text from 50 to
    // 110, and two paddings at each end.
    const Size size{iconRoom + text.width + 4 * padding, _wrappedHeight()};

    _setFrameSize({size.width + (_is(Kind::RowLink) && _hasIcon() ? padding : 0), size.height});
    _placeText(Anchor::BottomLeft,
               {2 * padding + iconRoom, m_pStyle->imageHeight ? (size.height - text.height) / 2 : padding});
    _placeIcon({2 * padding + _iconSize().width / 2, size.height / 2});

    if (size.width < dp(m_pStyle->minWidth)) {
        _setFrameSize({dp(m_pStyle->minWidth), size.height});
        _centerContents();
    }
    if (_hasIcon()) layout();
}

float SystemButton::_wrappedHeight() const {
    const float needed = std::max(_textSize().height, _iconSize().height) + 2 * _padding();
    if (!m_pStyle->imageHeight) return needed;
    // A style with imageHeight keeps the height that the frame has. Only an icon may raise it, and
    // not with m_bKeepFrameHeight; as the present height is the lower bound, a smaller text later
    // does not bring it down.
    const float current = _normal().frame->getContentSize().height;
    return _hasIcon() && !m_bKeepFrameHeight ? std::max(needed, current) : current;
}

void SystemButton::_setFrameSize(Size size) {
    for (const Face& face : _faces()) face.frame->setContentSize(size);
    setContentSize(size);
}

void SystemButton::_placeText(Point anchor, Point position) {
    for (const Face& face : _faces()) place(face.label, anchor, position);
}

void SystemButton::_placeIcon(Point center) {
    for (Node* icon : {m_faces.front().icon, m_faces.back().icon, m_pSelectedIcon}) {
        if (icon) icon->setPosition(center);
    }
}

void SystemButton::_centerContents() {
    const Point middle = getContentSize().center();
    const float iconRoom = _hasIcon() ? _iconSize().width + _padding() : 0;
    // Icon, gap and text are centred as one. In a width of 200 with icon 20, padding 10 and text
    // 60, the text centre is 115 and the icon centre 65, so together they span 55 to 145.
    _placeText(Anchor::Center, {middle.x + iconRoom / 2, middle.y});
    _placeIcon({middle.x - (_textSize().width + _padding()) / 2, middle.y});
}

void SystemButton::_layOutIconLink() {
    const float padding = _padding();
    const Size text = _textSize();
    const Size icon = _iconSize();
    const float height = std::max(text.height, icon.height);
    // With a text 10 lower than the icon, centre gravity lifts it by 5, any other by the full 10,
    // level with the icon's top.
    const float textRise = (height - text.height) / (m_gravity == LayoutGravity::Center ? 2 : 1);

    _setFrameSize({icon.width + text.width + 5 * padding, height + 2 * padding});
    _placeText(Anchor::BottomLeft, {m_bIconOnLeft ? 3 * padding + icon.width : 2 * padding, padding + textRise});
    _placeIcon({(m_bIconOnLeft ? 2 * padding : 3 * padding + text.width) + icon.width / 2, padding + height / 2});
}

void SystemButton::_layOutRowLink() {
    const float padding = _padding();
    const Size size = getContentSize();
    const float iconWidth = widthOf(_normal().icon);

    // A width of 300 with padding 10 and an icon of 20 leaves the text 220, from 20 to 240; the
    // icon stands from 260 to 280.
    _fitText(size.width - (_normal().icon ? 6 * padding + iconWidth : 4 * padding), Ellipsizer::kDots);
    _placeText(Anchor::Left, {2 * padding, size.height / 2});
    _placeIcon({size.width - 2 * padding - iconWidth / 2, size.height / 2});
}

void SystemButton::_shrinkText(float width) {
    // An earlier fit may have shortened the label, which would then measure too small.
    _normal().label->setString(m_sText);
    // Ends at the smallest size even if the text is still too wide.
    while (_textSize().width > width && getFontSize() > dp(UIStyle::kSmallestFontSize))
        setFontSize(dp(UIStyle::getNextSmallerFontSize(getFontSize() / dp(1))));
}

void SystemButton::_fitText(float width, std::string_view suffix) {
    // Starts from the full text, so a wider button gets back what a narrower one had cut.
    for (const Face& face : _faces()) Ellipsizer::ellipsize(m_sText, face.label, width, suffix);
}

void SystemButton::_fitFixedWidth() {
    const float iconRoom = _hasIcon() ? _iconSize().width + _padding() : 0;
    // A level's text gets 110 points, less the icon's room, whatever the button's width.
    if (_is(Kind::Level)) _fitText(dp(kLevelContentWidth) - iconRoom, {});
    if (_is(Kind::Framed)) _fitText(getContentSize().width - iconRoom - _padding(), Ellipsizer::kDots);
    _centerContents();
}

void SystemButton::_drawUnderline(float height) {
    // Drawings add up in the node, so the line for the old text must go first.
    m_pUnderline->clear();
    if (m_sText.empty()) return;
    m_pUnderline->drawSegment({0, height}, {_textSize().width, height}, dp(1),
                              _normal().label->getColor().withAlpha(255));
}

// Look

void SystemButton::setTextColors(Color normal, Color pressed) {
    m_normalTextColor = normal;
    m_pressedTextColor = pressed;
    // Repaints an enabled icon link at once, even where m_bExternallyUnselected makes unselected
    // do nothing.
    _unselected();
}

void SystemButton::setLayoutGravity(LayoutGravity gravity) {
    m_gravity = gravity;
    layout();
}

void SystemButton::setIconOnLeft() {
    m_bIconOnLeft = true;
    layout();
}

void SystemButton::setSelectedIcon(std::string_view file) {
    if (m_pSelectedIcon) m_pSelectedIcon->removeFromParent();
    const Point position = _normal().icon ? _normal().icon->getPosition() : Point();
    m_pSelectedIcon = addAt(_normal().frame, makeSprite(file), Anchor::Center, position);
    // Hidden until _showLinkPressed swaps it with the ordinary icon at the same place.
    m_pSelectedIcon->setVisible(false);
}

void SystemButton::setIconVisible(bool visible) {
    for (const Face& face : _faces()) {
        if (face.icon) face.icon->setVisible(visible);
    }
}

void SystemButton::setIconColor(Color color) {
    if (_normal().icon) _normal().icon->setColor(color);
}

void SystemButton::startSpinning(bool spinning) {
    for (const Face& face : _faces()) {
        if (!face.icon) continue;
        // Also when starting, or a second call would add a second spin.
        face.icon->stopAllActions();
        if (spinning) spin(face.icon);
    }
}

void SystemButton::setOpacity(uint8_t opacity) {
    // Text and icon of the normal face alone; the frame keeps its opacity.
    _normal().label->setOpacity(opacity);
    if (_normal().icon) _normal().icon->setOpacity(opacity);
}

void SystemButton::setOpacityIncludingImages(uint8_t opacity) {
    for (const Face& face : _faces()) {
        face.frame->setOpacity(opacity);
        for (Node* part : face.frame->getChildren()) part->setOpacity(opacity);
    }
}

void SystemButton::setOpacityV1(uint8_t opacity) {
    setOpacityIncludingImages(opacity);
    // The underline hangs from the label, so the walk over the frame's children does not reach it.
    if (m_pUnderline) m_pUnderline->setOpacity(opacity);
}

void SystemButton::updateDisplayedOpacity(uint8_t inherited) {
    MenuItemSprite::updateDisplayedOpacity(inherited);
    for (const Face& face : _faces()) {
        // The parts get the inherited value itself, not one already reduced by their frame's
        // opacity.
        for (Node* part : face.frame->getChildren()) part->updateDisplayedOpacity(inherited);
    }
    if (m_pUnderline) m_pUnderline->updateDisplayedOpacity(inherited);
}

void SystemButton::_setContentColor(Color color) {
    _normal().label->setColor(color);
    setIconColor(color);
}

// Pressing

bool SystemButton::_recolorsWhenPressed() const {
    return (_is(Kind::IconLink) || _is(Kind::RowLink)) && !m_bLinkZooms;
}

void SystemButton::selected() {
    if (!isEnabled()) return;
    if (m_bClickSound) VexlorSoundManager::playClick();
    if (_recolorsWhenPressed()) {
        _showLinkPressed(true);
    } else {
        m_zoom.press(*this);
    }
}

void SystemButton::unselected() {
    if (!m_bExternallyUnselected) _unselected();
}

void SystemButton::_unselected() {
    // A link disabled during a press is still marked as selected and so gets its resting colours
    // back; a disabled one that was not pressed keeps its colours.
    if (!_recolorsWhenPressed()) {
        m_zoom.release(*this);
    } else if (isEnabled() || isSelected()) {
        _showLinkPressed(false);
    }
}

void SystemButton::_showLinkPressed(bool pressed) {
    // On this path no PressZoom sets the flag.
    m_bSelected = pressed;
    const Color rowColor = pressed ? colors::kWhite : colors::kRowText;
    // A row link has fixed colours and ignores those of setTextColors.
    const Color color = _is(Kind::RowLink) ? rowColor : pressed ? m_pressedTextColor : m_normalTextColor;
    _setContentColor(color);
    if (!m_pSelectedIcon) return;

    m_pSelectedIcon->setColor(color);
    m_pSelectedIcon->setVisible(pressed);
    setIconVisible(!pressed);
}
