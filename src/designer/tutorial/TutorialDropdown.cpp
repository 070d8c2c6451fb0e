/*
 * Opens and closes a panel on a layer as large as the window. The layer is built hidden, hangs on
 * the toolbar's screen only while open, and its visibility is the state that isToggled reports. A
 * tap flips that state and then calls the chained target, which may set it again. The content size
 * is needed before layout, which sizes the frame and the tutorial window inside it.
 */
#include "designer/tutorial/TutorialDropdown.h"

#include <algorithm>

#include "designer/tutorial/TutorialToolWindow.h"
#include "engine/render/NineSlice.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Layer.h"
#include "platform/CppUtil.h"
#include "widgets/layout/Layout.h"

namespace {
constexpr int kDropdownZOrder = 20;
constexpr int kOpenIndex = 0;
constexpr int kClosedIndex = 1;
}

bool TutorialDropdown::init(std::string_view firstImage, std::string_view secondImage) {
    if (!SpriteButtonToggle::init(firstImage, secondImage)) return false;
    setup();
    return true;
}

// The dropdown layer, while open, is a child of the screen and goes with it.
TutorialDropdown::~TutorialDropdown() = default;

void TutorialDropdown::setup() {
    setCallback([this](engine::MenuItem*) { _toggled(); });
    m_pDropdownLayer = engine::Layer::create();
    m_pDropdownLayer->setContentSize(windowSize());
    m_pDropdownLayer->setVisible(false);
    m_pBackground = makeFrame("projects/tutorial-background-light-no-border.png", {dp(49), dp(26)},
                              engine::Rect{dp(24), dp(12), 1, 2});
    m_pBackground->setOpacity(204);
    m_pDropdownLayer->addChild(m_pBackground);
    m_pPointer = makeSprite("projects/tutorial-background-pointer.png");
    m_pDropdownLayer->addChild(m_pPointer);
}

bool TutorialDropdown::isToggled() const {
    return m_pDropdownLayer->isVisible();
}

void TutorialDropdown::showDropdown(bool open) {
    // Already in the wanted state, so only the picture is put right.
    if (open == isToggled()) {
        setSelectedIndex(open ? kOpenIndex : kClosedIndex);
        return;
    }
    if (open) {
        setSelectedIndex(kOpenIndex);
        // The screen that holds the toolbar: toggle, its menu, the toolbar, the screen.
        engine::Node* screen =
            getParent() && getParent()->getParent() ? getParent()->getParent()->getParent() : nullptr;
        // Outside a toolbar there is nothing to hang the layer on. It stays hidden, so a later
        // call tries again.
        if (!screen) return;
        m_pDropdownLayer->removeFromParent();
        screen->addChild(m_pDropdownLayer, kDropdownZOrder);
        m_pDropdownLayer->setVisible(true);
        // Worked out on the first opening and then kept; a negative x means not yet known. The
        // layer must already be on the screen for the conversion to hold.
        if (m_anchor.x < 0) m_anchor = m_pDropdownLayer->convertToNodeSpace(convertToWorldSpace({0, 0}));
        m_pPointer->setAnchorPoint({0.5f, 1});
        m_pPointer->setPosition({m_anchor.x + getContentSize().width / 2, m_anchor.y});
        setEnabled(true);
        layout();
    } else {
        setSelectedIndex(kClosedIndex);
        // The member reference keeps the layer alive for the next opening.
        m_pDropdownLayer->removeFromParent();
        m_pDropdownLayer->setVisible(false);
    }
}

void TutorialDropdown::_toggled() {
    showDropdown(!isToggled());
    if (isEnabled() && m_chainedTarget) m_chainedTarget(this);
}

void TutorialDropdown::addItem(TutorialToolWindow* window) {
    if (m_pItem) m_pItem->removeFromParent();
    // Stored before the window leaves its old parent, so that this reference keeps it alive in
    // between.
    m_pItem = window;
    if (window) {
        window->removeFromParent();
        m_pBackground->addChild(window);
    }
    layout();
}

void TutorialDropdown::setDropdownOpacity(uint8_t opacity) {
    m_pBackground->setOpacity(opacity);
}

void TutorialDropdown::layout() {
    // Counting dp(1) as 1, a content size of 400 by 600 gives a frame of 384 by 588.
    const engine::Size size{m_contentSize.width - dp(16), m_contentSize.height + dp(4) - dp(16)};
    const float left = std::max(dp(8), data::CppUtil::getNotchInsetInScenePx());
    m_pBackground->setAnchorPoint({0, 0});
    m_pBackground->setPosition({left, dp(8)});
    m_pBackground->setPreferredSize(size);
    if (m_pItem) {
        m_pItem->setAnchorPoint({0, 0});
        m_pItem->setPosition({0, 0});
        // The window's layout rebuilds the step and may start its voice-over again, so it runs
        // only when the size has changed.
        if (m_pItem->getContentSize() != size) {
            m_pItem->setContentSize(size);
            m_pItem->layout();
        }
    }
}
