/*
 * Builds a message card once, in init, and passes a tap on its button to the listener. The picture
 * goes in behind, then the text and an optional button in the right half, with a running top edge
 * that moves down past each part placed. A notification's body is fitted by measuring it against
 * the room left above the button, a teacher's by counting bytes and absent parts. A null message
 * makes init fail, and the listener is not retained.
 */
#include "appui/messages/InAppMessageCard.h"

#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "widgets/buttons/SystemButton.h"
#include "widgets/layout/Layout.h"
#include "widgets/text/Ellipsizer.h"

namespace appui {

namespace {

constexpr std::string_view kDefaultBackground = "controls/default-message-bkgnd.png";
constexpr std::string_view kTeacherIcon = "controls/msg-default-teacher-icon.png";
constexpr std::string_view kVexlorIcon = "controls/msg-default-vexlor-icon.png";
constexpr int kTextDepth = 10;
constexpr int kMenuDepth = 20;
constexpr float kTitleSize = 32;
constexpr float kBodySize = 28;
constexpr float kSmallSize = 22;
constexpr size_t kTitleBytes = 35;
constexpr size_t kLongTitleBytes = 20;

LabelOptions column(float width) {
    return {.font = fonts::kPlain, .width = width, .align = engine::TextAlignment::Left};
}

}

bool InAppMessageCard::init(engine::Size size, data::InAppMessage* message) {
    if (!Node::init() || !message) return false;
    m_pMessage = message;
    setContentSize(size);
    setAnchorPoint(Anchor::Center);

    m_pMenu = makeMenu();
    m_pMenu->setAnchorPoint(Anchor::BottomLeft);
    // With its corner on the card's own, the menu shares the card's coordinates, so the button
    // inside it can be placed and measured like the text.
    m_pMenu->setPosition({});
    m_pMenu->setTouchEnabled(false);
    addChild(m_pMenu.get(), kMenuDepth);

    _addBackground(size);
    // The text starts a tenth of the height plus a margin below the top edge: with a height of 600
    // and dp(10) = 10, at 600 - 70 = 530.
    const float top = size.height - (size.height / 10 + dp(10));
    if (message->isMessage()) {
        _layOutTeacherMessage(size, top);
    } else {
        _layOutNotification(size, top);
    }
    return true;
}

// The card's children are placed from its lower left corner; the text column starts at its middle.

void InAppMessageCard::_addBackground(engine::Size size) {
    const std::string path = m_pMessage->getImgPath();
    engine::Sprite* picture = path.empty() ? nullptr : engine::Sprite::create(path);
    // Covers both a message without a picture and one whose picture cannot be made into a sprite.
    if (!picture) picture = makeSprite(kDefaultBackground);
    // One factor for both axes keeps the picture's proportions while fitting the card's width. The
    // test avoids a division by zero.
    if (picture->getContentSize().width > 0) picture->setScale(size.width / picture->getContentSize().width);
    addAt(this, picture, Anchor::Center, size.center(), 0);
}

void InAppMessageCard::_layOutNotification(engine::Size size, float top) {
    const float p = dp(10);
    const float x = size.width / 2, width = size.width / 2 - dp(40);
    if (!m_pMessage->getTitle().empty()) {
        auto* title =
            makeLabel(m_pMessage->getTitle(), dp(kTitleSize), {.width = width, .align = engine::TextAlignment::Left});
        addAt(this, title, Anchor::TopLeft, {x, top}, kTextDepth);
        top -= heightOf(title);
    }
    // The body keeps clear of the button, or of the card's foot when there is none.
    const Node* button = _addButton(size);
    const float floor = button ? pointOf(button, Anchor::Top).y + p : p * dp(1);
    if (!m_pMessage->getBody().empty()) {
        const float limit = top - p - floor;
        auto* body = makeLabel(m_pMessage->getBody(), dp(kBodySize), column(width));
        // The body is tried in the smaller font before its text is cut. The limit can turn
        // negative under a tall title, hence the clamp to 0 below.
        if (heightOf(body) > limit) body = makeLabel(m_pMessage->getBody(), dp(kSmallSize), column(width));
        if (heightOf(body) > limit) Ellipsizer::ellipsize(m_pMessage->getBody(), body, {width, std::max(limit, 0.f)});
        addAt(this, body, Anchor::TopLeft, {x, top - p}, kTextDepth);
    }
}

void InAppMessageCard::_layOutTeacherMessage(engine::Size size, float top) {
    const float p = dp(10);
    const float x = size.width / 2, width = size.width / 2 - dp(40);
    // Counts the absent parts among the sender line, the title and the action, from 0 to 3; each
    // one lets more of the body show.
    int missing = 0;

    const std::string& sender = m_pMessage->getSenderDisplayName();
    const std::string date = m_pMessage->getSentDate();
    if (!sender.empty() && !date.empty()) {
        auto* icon = makeSprite(m_pMessage->getSenderId().empty() ? kVexlorIcon : kTeacherIcon);
        addAt(this, icon, Anchor::TopLeft, {x, top}, kTextDepth);
        const float textX = x + widthOf(icon) + p;
        auto* when = makeLabel(date, dp(kSmallSize), column(0));
        addAt(this, when, Anchor::BottomLeft, {textX, top - heightOf(icon)}, kTextDepth);
        auto* from = makeLabel(sender, dp(kSmallSize), column(0));
        Ellipsizer::ellipsize(sender, from, width - widthOf(icon));
        // The name is anchored at the middle of its left edge, so half its own height is added to
        // leave the gap p above the date.
        addAt(this, from, Anchor::Left, {textX, pointOf(when, Anchor::Top).y + p + heightOf(from) / 2}, kTextDepth);
        top -= heightOf(icon) + p;
    } else {
        missing = 1;
    }

    const std::string& titleText = m_pMessage->getTitle();
    const bool longTitle = isLongTitle(titleText);
    if (!titleText.empty()) {
        auto* title =
            makeLabel(teacherTitle(titleText), dp(kTitleSize), {.width = width, .align = engine::TextAlignment::Left});
        addAt(this, title, Anchor::TopLeft, {x, top}, kTextDepth);
        top -= heightOf(title);
    } else {
        ++missing;
    }

    if (!m_pMessage->getAction().empty()) {
        _addButton(size);
    } else {
        ++missing;
    }

    if (!m_pMessage->getBody().empty()) {
        bool small = false;
        const std::string text = teacherBody(m_pMessage->getBody(), longTitle, missing, &small);
        auto* body = makeLabel(text, dp(small ? kSmallSize : kBodySize), column(width));
        addAt(this, body, Anchor::TopLeft, {x, top - p}, kTextDepth);
    }
}

engine::Node* InAppMessageCard::_addButton(engine::Size size) {
    if (m_pMessage->getAction().empty()) return nullptr;
    const std::string& text = m_pMessage->getActionText();
    auto* button = SystemButton::create(SystemButtonType::OrangeMessage, text.empty() ? tr("TEXT_OK") : text,
                                        fonts::kBold, dp(kSmallSize));
    // Bound weakly, so the button, which the card owns through its menu, does not keep the card
    // alive.
    button->setCallback(engine::weakCall(this, &InAppMessageCard::onButtonClicked));
    m_pMenu->addChild(button);
    place(button, Anchor::BottomLeft, {size.width / 2, size.height * 0.1f + 2 * dp(10)});
    return button;
}

void InAppMessageCard::onButtonClicked(engine::MenuItem* /*sender*/) {
    if (m_pListener) m_pListener->onInAppMessageActionInvoked(m_pMessage);
}

std::string InAppMessageCard::teacherTitle(std::string_view title) {
    return Ellipsizer::ellipsize(title, kTitleBytes);
}

bool InAppMessageCard::isLongTitle(std::string_view title) {
    // Counts bytes, so a title of 20 is short and one of 21 is long; in UTF-8 an accented letter
    // takes two or more.
    return title.size() > kLongTitleBytes;
}

// The pointer small must not be null. With nothing missing and a short title, a body of 130 bytes
// stays whole in the normal font, while one of 131 turns small and is held to 245. With one part
// missing and a long title the limits are 20 + 120 = 140 and 30 + 210 = 240.
std::string InAppMessageCard::teacherBody(std::string_view body, bool longTitle, int missing, bool* small) {
    const int shown = 20 * missing + (longTitle ? 120 : 130);
    *small = body.size() > static_cast<size_t>(shown);
    if (!*small) return std::string(body);
    const int kept = 30 * missing + (longTitle ? 210 : 245);
    return Ellipsizer::ellipsize(body, static_cast<size_t>(kept));
}

}
