/*
 * Keeps what lies in a socket, draws it and finds it under a finger or a dragged reporter. Each
 * change goes through `_hold`; `setValue` and `setLabel` then write it to the program through the
 * owner, whereas `show` reads from the program and must not write back. Rendering sets the size
 * that the searches measure against, so a changed socket has to be rendered before it is searched.
 * Searches pass the origin down, adding the position of each reporter on the way.
 */
#include "editor/blocks/RenderLabelInput.h"

#include <algorithm>

#include "data/i18n/VexlorI18N.h"
#include "editor/blocks/Shapes.h"
#include "editor/blocks/Web2MobileMapper.h"
#include "editor/values/ValueEditors.h"
#include "engine/render/Sprite.h"
#include "runtime/stage/DrawContext.h"
#include "util/Dp.h"
#include "util/files/Paths.h"
#include "widgets/text/Ellipsizer.h"

namespace editor {

using engine::Color;
using engine::Point;
using engine::Ref;
using runtime::BlockValue;

namespace {

// In points.
constexpr int kMinTextWidth = 40;
constexpr int kMinTextHeight = 30;
// Added on top of the minimum, so the smallest text socket is 40 + 16 = 56 points wide and 30 + 4
// = 34 high.
constexpr int kExtraWidth = 16;
constexpr int kExtraHeight = 4;
constexpr int kLedWidth = 66;
constexpr int kLedHeight = 54;
constexpr int kDropReach = 10;

constexpr float kLedPictureScale = 0.5f;
constexpr int kLedPictureTag = 1;
// Counts bytes, not characters, and applies only when the language is English.
constexpr size_t kMaxShownBytes = 80;
constexpr Point kDisplacement{20, 20};

constexpr Color kTextColor = Color::rgb(0x333333);
constexpr Color kDisabledTextColor = Color::grey(79);
constexpr Color kLitBit = Color::rgb(0xFF0000);

/// The stored words that stand for something other than an actor's name.
struct SpecialWord {
    std::string_view stored;
    std::string_view key;
    // Places are recognised only in sockets that take them.
    bool isPlace = false;
};

constexpr SpecialWord kSpecialWords[] = {
    {"self", "TEXT_CODE_SELF"},
    {"any", "TEXT_CODE_ANY"},
    {"edge", "TEXT_CODE_EDGE", true},
    {"top edge", "TEXT_CODE_TOP_EDGE", true},
    {"left edge", "TEXT_CODE_LEFT_EDGE", true},
    {"right edge", "TEXT_CODE_RIGHT_EDGE", true},
    {"bottom edge", "TEXT_CODE_BOTTOM_EDGE", true},
};

// For example, "edge" is found for the type "where" but not for "actor", where it counts as an
// ordinary name; "self" is found for both.
const SpecialWord* findSpecialWord(std::string_view type, std::string_view text) {
    const bool takesPlaces = type == "where" || type == "whereall";
    if (!takesPlaces && type != "actor" && type != "actortiles") return nullptr;
    const auto* word = std::ranges::find(kSpecialWords, text, &SpecialWord::stored);
    return word != std::end(kSpecialWords) && (takesPlaces || !word->isPlace) ? word : nullptr;
}

}

RenderLabelInput::RenderLabelInput(std::string type, BlockValue value, bool choice)
    : m_sInputType(std::move(type)), m_value(std::move(value)), m_bChoice(choice) {}

RenderLabel* RenderLabelInput::getOwner() const {
    // The cast relies on labels being the only block parents of sockets. Null once the label is
    // gone.
    return static_cast<RenderLabel*>(getBlockParent());
}

// Contents

void RenderLabelInput::show(const runtime::Label& row, int index) {
    runtime::Label* socket = row.findSocketAt(index);
    m_bLocked = socket && socket->isUILocked();
    if (row.isLiteralAt(index)) return _hold(row.getLiteralAt(index), nullptr);
    // A socket missing from the program shows as an empty, unlocked one. The new label lives until
    // the end of this statement, long enough for `_hold` to adopt it.
    _hold(BlockValue::emptyText(), socket ? engine::makeRef<RenderLabel>(socket) : nullptr);
}

void RenderLabelInput::setValue(BlockValue value) {
    _hold(std::move(value), nullptr);
    _store();
}

void RenderLabelInput::setLabel(RenderLabel* reporter) {
    _hold(BlockValue::emptyText(), reporter);
    _store();
}

RenderLabel* RenderLabelInput::attach(RenderLabel* reporter) {
    // Keeps the old reporter alive while `setLabel` lets go of it. Dropping in the reporter that
    // is already there displaces nothing.
    Ref<RenderLabel> displaced = m_pLabel == reporter ? nullptr : m_pLabel;
    // Read while the reporter still lies in the socket: one found at (100, 50) is put down at
    // (120, 70).
    const Point formerPlace = displaced ? displaced->getBlockPosition() : Point();
    setLabel(reporter);
    render();
    if (!displaced) return nullptr;

    displaced->setPosition(formerPlace + kDisplacement);
    return engine::autorelease(std::move(displaced));
}

void RenderLabelInput::_hold(BlockValue value, RenderLabel* reporter) {
    m_value = std::move(value);
    _adopt(m_pLabel, reporter);
}

void RenderLabelInput::_store() {
    // Without an owner the change stays in the view.
    if (RenderLabel* owner = getOwner()) owner->storeSocket(*this);
}

void RenderLabelInput::_removePlaceholders() {
    // Goes through `setLabel`, so the program gets the empty text too.
    if (m_pLabel && m_pLabel->isPlaceholder()) setLabel(nullptr);
}

void RenderLabelInput::presentEditor(engine::Node* canvas) {
    // Holds the socket until the call returns, even if its label drops it meanwhile.
    const Ref self = this;
    presentValueEditor(*this, canvas);
}

// Drawing

std::string RenderLabelInput::getDisplayText() const {
    const bool isEnglish = VexlorI18N::isEnglish();
    std::string text = Web2MobileMapper::web2Mobile(m_value.getString());
    if (m_sInputType == "screenaction") {
        text = Web2MobileMapper::web2MobileChoices(m_sInputType, text);
    } else if (m_bChoice && !isEnglish) {
        // The key joins type and text with a colon, and the text is the one already mapped above.
        // A choice without a translation keeps that text.
        if (const std::string* translated = VexlorI18N::findChoice(m_sInputType + ":" + text)) text = *translated;
    } else if (const SpecialWord* word = findSpecialWord(m_sInputType, text)) {
        text = VexlorI18N::get(word->key);
    }
    return isEnglish ? Ellipsizer::ellipsize(text, kMaxShownBytes, true) : text;
}

void RenderLabelInput::_render() {
    const bool showsLeds = m_sInputType == "bitImages" && !m_pLabel && !m_bLocked && !isPlaceholder();
    // An empty name takes away a picture left from an earlier value.
    _showLedPicture(showsLeds ? m_value.getString() : std::string());

    m_sketch.begin();
    if (m_pLabel) {
        // The reporter is rendered first, because the socket takes over its size.
        m_pLabel->_render();
        _setSize(m_pLabel->getBlockWidth(), m_pLabel->getBlockHeight());
        _show(*m_pLabel, Point(0, m_size.height / 2));
    } else {
        _drawLiteral();
    }
    m_sketch.end();
}

void RenderLabelInput::_drawLiteral() {
    const bool isBit = m_sInputType == "bit";
    if (m_sInputType == "bitImages") {
        _setSize(units(kLedWidth), units(kLedHeight));
    } else {
        Sketch::Text& text = m_sketch.addText(isBit ? "" : getDisplayText(), getLabelFont(), _getTextColor());
        const int width = static_cast<int>(text.getContentSize().width);
        // The text's height counts only if it is wider than the minimum. At one unit per point, a
        // text of 60 by 36 gives a socket of 76 by 40, but one of 30 by 36 gives 56 by 34.
        const int height = width > units(kMinTextWidth) ? static_cast<int>(text.getContentSize().height) : 0;
        _setSize(std::max(width, units(kMinTextWidth)) + units(kExtraWidth),
                 std::max(height, units(kMinTextHeight)) + units(kExtraHeight));
        text.setPosition(Point((m_size.width - width) / 2, 0));
    }

    const auto addFrame = [this](const Shape& shape, Color tint) {
        m_sketch.addShape(shape, tint, Point(0, m_size.height / 2), m_size.width, m_size.height);
    };
    // Locked sockets and placeholders come first, so a locked bit looks disabled instead of
    // showing its value. The frame may follow the text, since a sketch draws texts over shapes in
    // any case.
    if (m_bLocked || isPlaceholder()) return addFrame(shapes::kDisabledInput, engine::kWhite);
    if (isBit) return addFrame(shapes::kValue, m_value.getBoolean() ? kLitBit : engine::kBlack);
    addFrame(shapes::kInput, engine::kWhite);
}

Color RenderLabelInput::_getTextColor() const {
    if (m_bLocked || isPlaceholder()) return kDisabledTextColor;
    const bool showsColor = m_sInputType == "color" && m_value.isText();
    return showsColor ? runtime::DrawContext::parseRGBAToCc3(m_value.textView()) : kTextColor;
}

void RenderLabelInput::_showLedPicture(const std::string& name) {
    // Rendering happens often, so the picture is replaced only when the name changes. A name that
    // yields no picture is remembered too, and not tried again until then.
    if (std::exchange(m_sLedPicture, name) == name) return;
    removeChildByTag(kLedPictureTag);

    auto* picture = util::isSafeRelativePath(name) ? engine::Sprite::create("vexlorvm/imgs/" + name + ".png") : nullptr;
    if (!picture) return;
    picture->setScale(dp(kLedPictureScale));
    picture->setPosition(Point(units(kLedWidth) / 2, 0));
    addChild(picture, Sketch::kContentDepth, kLedPictureTag);
}

// Searches

RenderBlock* RenderLabelInput::_childContainingPoint(Grab grab, Point origin) {
    return m_pLabel && !m_bLocked ? m_pLabel->_childContainingPoint(grab, origin + m_pLabel->getPosition()) : nullptr;
}

RenderLabelInput* RenderLabelInput::_inputContainingPoint(Point point, Point origin) {
    if (m_bLocked) return nullptr;
    if (m_pLabel) return m_pLabel->_inputContainingPoint(point, origin + m_pLabel->getPosition());

    const Point local = point - origin;
    const int half = m_size.height / 2;
    // The far edges are excluded, so sockets that touch never both claim a point. A height of 34
    // covers y from -17 to just below 17.
    return local.x >= 0 && local.x < m_size.width && local.y >= -half && local.y < half ? this : nullptr;
}

AttachSpecs RenderLabelInput::_closestAttachment(const RenderBlock& dragged, Point origin) {
    if (!dragged.isLabel() || isPlaceholder()) return {};
    if (m_pLabel) {
        // The innermost socket wins; this one is offered only if none inside the reporter is near
        // enough.
        if (const AttachSpecs deeper = m_pLabel->_closestAttachment(dragged, origin + m_pLabel->getPosition()))
            return deeper;
    }

    const Point corner = dragged.getPosition() - origin;
    // With a socket 56 wide, a reporter 50 wide and one unit per point, the reporter's left edge
    // may lie from -60 to 66.
    const bool isBeside =
        corner.x + dragged.getBlockWidth() < -units(kDropReach) || corner.x > m_size.width + units(kDropReach);
    const bool isLevel = corner.y <= dragged.getBlockTotalHeight() && corner.y >= -m_size.height;
    // An occupied socket is offered as well; `attach` then displaces what lies in it.
    return isLevel && !isBeside ? AttachSpecs{this, AttachSpecs::kInSocket} : AttachSpecs();
}

}
