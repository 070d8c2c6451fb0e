/*
 * Lets the user set an angle by dragging a handle round a dial or by typing a number, and writes
 * it to an input if there is one. m_fAngle is kept in the maths convention, and getShownAngle
 * converts it to the socket's. setAngle updates the angle, the number and the handle together, so
 * dragging and typing both go through it. Releasing the handle or pressing return commits first
 * and then closes.
 */
#include "editor/values/numbers/AngleChooser.h"

#include <cmath>
#include <numbers>

#include "data/i18n/Formatters.h"
#include "editor/values/ValueCommit.h"
#include "util/text/Numbers.h"

using namespace engine;

namespace editor {

namespace {

// In points.
constexpr float kSize = 400;
constexpr float kLabelSize = 40;
constexpr float kLabelInset = 10;

// Degrees in one radian, about 57.3: multiply to get degrees, divide to get radians.
constexpr double kDegrees = 180 / std::numbers::pi;

// NaN or an infinity would spread through sine and cosine into the handle's position.
double finiteOrZero(double value) {
    return std::isfinite(value) ? value : 0;
}

// One spot on the dial's edge with a text for each convention: the top reads 0 as a direction and
// 90 in maths.
struct DialLabel {
    Point anchor;
    Point position;  // as fractions of the dial, then moved inwards
    Point inwards;
    std::string_view direction;
    std::string_view maths;
};

constexpr DialLabel kDialLabels[] = {
    {Anchor::Top, {0.5, 1}, {0, -1}, "TEXT_ANGLE_0", "TEXT_ANGLE_90"},
    {Anchor::Bottom, {0.5, 0}, {0, 1}, "TEXT_ANGLE_180", "TEXT_ANGLE_NEGATIVE_90"},
    {Anchor::Left, {0, 0.5}, {1, 0}, "TEXT_ANGLE_NEGATIVE_90", "TEXT_ANGLE_180"},
    {Anchor::Right, {1, 0.5}, {-1, 0}, "TEXT_ANGLE_90", "TEXT_ANGLE_0"},
};

}

bool AngleChooser::init(RenderLabelInput* socket, bool direction) {
    m_pInput = socket;
    m_bDirection = direction;
    const DialogOptions options{.title = tr("TEXT_ANGLE_TITLE"), .plain = true, .padding = 10, .clip = true};
    if (!Dialog::init(dpSize(kSize, kSize), options)) return false;
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(priority::kDialogControls);

    m_pDial = makeSprite("ide/angle-picker.png");
    setBodySize(sizeOf(m_pDial));
    addPinned(getBody(), m_pDial, Anchor::Center);

    m_pHandle = makeSprite("ide/picker.png");
    addAt(this, m_pHandle, Anchor::Center, {widthOf(m_pDial) - widthOf(m_pHandle) / 2, heightOf(m_pDial) / 2},
          depth::kControls);

    const float handle = m_pHandle->getContentSize().width;
    const Size field{1.5f * handle, 0.7f * handle};
    m_pNumber = EditBox::create(field, makeFrame("blank.png", field));
    m_pNumber->setTouchPriority(priority::kDialog);
    m_pNumber->setDelegate(this);
    m_pNumber->setFont(fonts::kBold, static_cast<int>(0.7f * handle));
    m_pNumber->setFontColor(colors::kBlack);
    m_pNumber->setInputMode(InputMode::Decimal);
    m_pNumber->setInputFlag(InputFlag::Sensitive);
    m_pNumber->setReturnType(ReturnType::Done);
    addAt(this, m_pNumber, Anchor::Center, m_pDial->getPosition(), depth::kControls);

    const Size dial = m_pDial->getContentSize();
    for (const DialLabel& label : kDialLabels) {
        Label* text = makeLabel(tr(direction ? label.direction : label.maths), dp(kLabelSize));
        addAt(m_pDial, text, label.anchor, dial.at(label.position) + label.inwards * dp(kLabelInset));
    }

    const double value = m_pInput ? finiteOrZero(m_pInput->getValue().getDouble()) : 0;
    // The extra full turn does not change where the handle points. A direction of 90 becomes 360,
    // which points right, and getShownAngle turns it back into 90.
    setAngle(m_bDirection ? 360 - value + 90 : value);
    showCentered();
    return true;
}

double AngleChooser::getShownAngle() const {
    if (!m_bDirection) return m_fAngle;
    // A maths angle of 180 gives 270, which is folded to -90. One of -90 gives 180 and stays,
    // since only values above 180 are folded.
    const double folded = std::fmod(360 - m_fAngle + 90, 360);
    return folded > 180 ? folded - 360 : folded;
}

double AngleChooser::getAngle() const {
    // Halves round up, also below zero: 0.125 gives 0.13 and -0.125 gives -0.12.
    return std::floor(100 * getShownAngle() + 0.5) / 100;
}

void AngleChooser::setAngle(double degrees) {
    m_fAngle = finiteOrZero(degrees);
    m_pNumber->setText(util::AngleFormatter::formatAngle(getShownAngle()));
    m_pHandle->setRotation(static_cast<float>(360 - m_fAngle));
    // Keeps the handle's outer edge on the rim: a dial 300 wide and a handle 60 wide give 120.
    const float radius = m_pDial->getContentSize().width / 2 - m_pHandle->getContentSize().width / 2;
    const double radians = m_fAngle / kDegrees;
    m_pHandle->setPosition(m_pDial->getPosition() +
                           Point(static_cast<float>(std::cos(radians)), static_cast<float>(std::sin(radians))) *
                               radius);
}

Point AngleChooser::_inContent(const Touch& touch) const {
    return getBody()->convertToNodeSpace(touch.getLocation());
}

bool AngleChooser::onTouchBegan(const Touch& touch) {
    const Point point = _inContent(touch);
    // Only a touch that starts on the handle is followed. One on the number is declined but leaves
    // the dialog open.
    if (m_pHandle->getBoundingBox().contains(point)) return true;
    if (!m_pNumber->getBoundingBox().contains(point)) dismiss(nullptr);
    return false;
}

void AngleChooser::onTouchMoved(const Touch& touch) {
    const Point offset = _inContent(touch) - m_pDial->getPosition();
    // Only the finger's direction from the centre counts, not its distance. Straight below the
    // centre is -90, which a direction shows as 180.
    setAngle(std::round(std::atan2(offset.y, offset.x) * kDegrees));
}

void AngleChooser::onTouchEnded(const Touch& touch) {
    const Ref self = this;
    if (m_pInput) {
        _commit();
    } else if (m_pNumber->getBoundingBox().contains(_inContent(touch))) {
        // With no input to write to, a release over the number keeps the dialog open.
        return;
    }
    dismiss(nullptr);
}

void AngleChooser::_commit() {
    commitValue(m_pInput, runtime::BlockValue(getAngle()));
}

void AngleChooser::editBoxEditingDidEnd(EditBox* box) {
    const double typed = finiteOrZero(runtime::Utils::parseFloat(box->getText()));
    // The typed number is in the socket's convention, so a direction of 0 becomes 90 and puts the
    // handle at the top.
    setAngle(m_bDirection ? 90 - typed : typed);
}

void AngleChooser::editBoxReturn(EditBox* box) {
    const Ref self = this;
    // Brings the typed text into m_fAngle before _commit reads it, whether or not the end of
    // editing was reported first.
    editBoxEditingDidEnd(box);
    if (m_pInput) _commit();
    dismiss(nullptr);
}

}
