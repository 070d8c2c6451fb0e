/*
 * Builds a column of title, message, middle picture or fine print, and button, then refills it for
 * each state it has to show. init creates every part with placeholder text at fixed positions. The
 * configure methods change texts and visibility first and call _layout last, because _layout reads
 * the visibility to decide which parts take a slot. The mascot's picture and its looping animation
 * share one sprite, so setting a picture stops the loop first.
 */
#include "appui/settings/gate/StatusPanel.h"

#include <fmt/format.h>

#include "data/AppFeatureFlags.h"
#include "engine/actions/Actions.h"
#include "engine/render/SpriteFrame.h"
#include "widgets/buttons/SystemButton.h"
#include "widgets/layout/ResponsiveLinearLayout.h"

using namespace engine;

namespace appui {

namespace {

// Fifteen frames a second: the 11 mascot frames make a loop of about 0.73 seconds.
constexpr float kFrameSeconds = 1.f / 15;

}

std::string StatusPanel::mascotFrame(int number) {
    return fmt::format("parentgate/mascot-{}.png", number);
}

bool StatusPanel::init(Size size) {
    if (!DialogPanel::init(size)) return false;
    const float w = size.width;
    const float h = size.height;
    const std::string placeholder = tr("TEXT_PLACEHOLDER");

    m_pTitle = addAt(this, makeLabel(placeholder, dp(32)), Anchor::Top, {w / 2, h - dp(28)});
    // Y grows upwards and the labels hang from their top edges, so each is placed by subtracting
    // the height of the one above. With h at 600, one unit per dp and a title 40 high, the title's
    // top is at 572 and the message's at 572 - 40 - 16 = 516.
    m_pMessage = addAt(this, makeLabel(placeholder, dp(20), {.width = w - dp(96)}), Anchor::Top,
                       {w / 2, m_pTitle->getPositionY() - heightOf(m_pTitle) - dp(16)});
    m_pMascot = addAt(this, makeSprite(mascotFrame(1)), Anchor::Center, {w / 2, h / 2 + dp(16)});
    m_pFinePrint = addAt(this, makeLabel(placeholder, dp(16), {.width = w - dp(96)}), Anchor::Top,
                         {w / 2, m_pMessage->getPositionY() - heightOf(m_pMessage) - dp(40)});
    // The fine print and the mascot compete for the middle, and the mascot has it until
    // configureWithFinePrint swaps them.
    m_pFinePrint->setVisible(false);

    m_pButton = SystemButton::create(SystemButtonType::Primary, placeholder, fonts::kPlain, dp(20));
    m_pButton->setFixedWidth(w / 2);
    place(m_pButton, Anchor::Center, {w / 2, dp(56) + heightOf(m_pButton) / 2});
    m_pMenu = addMenu(this, {m_pButton}, priority::kOverlay);
    _layout();
    return true;
}

void StatusPanel::configure(std::string_view title, std::string_view message, std::string_view image,
                            std::string_view caption) {
    m_pTitle->setString(title);
    m_pMessage->setString(message);
    m_pMessage->setVisible(!message.empty());
    setMascotImage(image);
    m_pButton->setText(caption);
    m_pButton->setVisible(!caption.empty());
    _layout();
}

void StatusPanel::configureWithFinePrint(std::string_view title, std::string_view message, std::string_view finePrint,
                                         std::string_view caption) {
    // The empty image stops a running animation and leaves the picture alone; the mascot is hidden
    // next anyway.
    configure(title, message, {}, caption);
    m_pMascot->setVisible(false);
    m_pFinePrint->setString(finePrint);
    m_pFinePrint->setVisible(true);
    // configure has already laid the panel out, but with the fine print's earlier visibility, so
    // the swap needs a second pass.
    _layout();
}

void StatusPanel::setMascotImage(std::string_view image) {
    // A loop left running would replace the new picture at its next frame. This comes before the
    // empty check, so an empty image also stops the animation.
    _stopMascot();
    if (image.empty()) return;
    Sprite* picture = makeSprite(image);
    if (picture->getTexture()) m_pMascot->setTexture(picture->getTexture());
    // The rectangle must follow the new picture's size, or the sprite would keep showing the area
    // that suited the old one.
    m_pMascot->setTextureRect({{}, picture->getContentSize()});
}

void StatusPanel::startMascotAnimation() {
    // Starting twice must not leave two loops running on the same sprite.
    _stopMascot();
    std::vector<Ref<SpriteFrame>> frames;
    for (int number = 1; number <= kMascotFrames; ++number) {
        const std::string file = mascotFrame(number);
        // The sprite is made just to learn the file's size, so that the frame covers the whole
        // picture.
        frames.emplace_back(SpriteFrame::create(file, {{}, makeSprite(file)->getContentSize()}));
    }
    m_pMascot->runAction(act::tagged(kMascotActionTag, act::forever(act::animate(kFrameSeconds, std::move(frames)))));
}

void StatusPanel::_stopMascot() {
    m_pMascot->stopActionByTag(kMascotActionTag);
}

void StatusPanel::_layout() {
    // Without responsive layout, the positions from init stay as they are.
    if (!data::AppFeatureFlags::appSupportsResponsiveLayout()) return;
    const bool finePrint = m_pFinePrint->isVisible();
    Node* middle = m_pMascot->isVisible() && !finePrint ? static_cast<Node*>(m_pMascot) : m_pFinePrint;
    const ResponsiveLinearLayout::Spacings spacings{
        {dp(28), dp(28)}, {dp(16), dp(8)}, {dp(16), dp(8)}, {dp(100), dp(8)}, {dp(56), dp(32)}};
    // A hidden message or button becomes a null entry rather than being left out, so the middle
    // stays at index 2 and the four slots keep matching the five spacings around them.
    const NodeList nodes{m_pTitle, m_pMessage->isVisible() ? m_pMessage : nullptr, middle,
                         m_pButton->isVisible() ? m_pButton : nullptr};
    ResponsiveLinearLayout(nodes, spacings, getContentSize(), finePrint ? std::nullopt : std::optional<size_t>(2));
}

}
