/*
 * Draws one tile of the actor row: a picture with a frame, a name band, status badges and a
 * drop-down menu of operations. The owner feeds it name, selection, highlight, connection and
 * battery level; updateState derives from selection and highlight what is visible. A chosen menu
 * entry goes back to the owner through the operation callback, with the entry's tag saying what
 * was chosen. The connection should be set before the battery level, whose badge is placed beside
 * the connection badge.
 */
#include "designer/strip/ActorSelectorItem.h"

#include <fmt/format.h>
#include <algorithm>

#include "runtime/model/Sprite.h"
#include "runtime/scheduler/Runtime.h"
#include "widgets/layout/Layout.h"
#include "widgets/menus/VexlorMenu.h"
#include "widgets/menus/VexlorMenuItem.h"
#include "widgets/pictures/ScaledSprite.h"
#include "widgets/text/Ellipsizer.h"
#include "widgets/text/IconLabel.h"
#include "widgets/toolbar/ToolbarButtonDropdown.h"

using namespace engine;

namespace editor {

namespace {

// Stacking order within the tile, from the frame at the back to the badges in front.
constexpr int kFrameZ = 1;
constexpr int kPictureZ = 2;
constexpr int kNameZ = 3;
constexpr int kMenuZ = 4;
constexpr int kBadgeZ = 6;
constexpr int kMoreButtonPriority = -139;
constexpr Color kMenuTextColor = Color::grey(68);

struct MenuEntry {
    const char* text;
    const char* icon;
};

}

ActorSelectorItem* ActorSelectorItem::create(runtime::Sprite* actor, std::string_view image, Size size, Node* target,
                                             Callback<Node*> deleteCallback, Operation operation) {
    return engine::create<ActorSelectorItem>(actor, ScaledSprite::create(image), size, target,
                                             std::move(deleteCallback), std::move(operation));
}

ActorSelectorItem* ActorSelectorItem::createWithTexture(runtime::Sprite* actor, Texture* texture, Size size,
                                                        Node* target, Callback<Node*> deleteCallback,
                                                        Operation operation) {
    return engine::create<ActorSelectorItem>(actor, ScaledSprite::createWithTexture(texture), size, target,
                                             std::move(deleteCallback), std::move(operation));
}

// Builds the children from back to front in meaning but places them by their z values. Without a
// target the tile is just picture, frame and name: the more button and the action menu stay null,
// which the other methods check for.
bool ActorSelectorItem::init(runtime::Sprite* actor, Node* picture, Size size, Node* target,
                             Callback<Node*> /*deleteCallback*/, Operation operation) {
    if (!initWithColor(kTransparent, size)) return false;
    m_pTarget = target;
    m_pfnOpInvoked = std::move(operation);
    const float w = size.width;
    const float h = size.height;

    if (picture) {
        // A square taken from the height alone, whatever the tile's width: a tile 100 high with
        // dp(16) = 16 gets a picture of 84 by 84.
        picture->setContentSize({h - dp(16), h - dp(16)});
        picture->setAnchorPoint(Anchor::Center);
        picture->setPosition(size.center());
        addChild(picture, kPictureZ);
    }

    // The project cards' frame, stretched about its middle.
    m_pFrame = NineSlice::create("projects/project.png");
    m_pFrame->setPreferredSize(size);
    m_pFrame->setAnchorPoint(Anchor::Center);
    m_pFrame->setPosition(size.center());
    addChild(m_pFrame, kFrameZ);

    // The name is cut to the strip's width rather than wrapped, so that it never leaves its band.
    m_pNameLabel = Label::create("Actor", fonts::kPlain, dp(16));
    m_pNameLabel->setColor(colors::kWhite);
    m_pNameStrip = DrawNode::create();
    m_pNameStrip->setAnchorPoint(Anchor::Bottom);
    // The placeholder name is there to be measured: the band is at least dp(20) high and grows if
    // the font needs more. The label therefore has to exist before the band is sized.
    m_pNameStrip->setContentSize({w - dp(16), std::max(dp(20), m_pNameLabel->getContentSize().height)});
    m_pNameLabel->setPosition(m_pNameStrip->getContentSize().center());
    m_pNameStrip->addChild(m_pNameLabel);
    _drawNameStrip(Color(0, 0, 0, 77));
    m_pNameStrip->setPosition({w / 2, dp(8)});
    m_pNameStrip->setVisible(false);
    addChild(m_pNameStrip, kNameZ);

    if (!target) return true;
    // No actor counts as the stage, which gets its own properties entry and neither duplicate nor
    // delete.
    const bool stage = !actor || actor == runtime::Runtime::sharedInstance()->getBackground();
    if (m_pfnOpInvoked) {
        m_pMoreButton = ToolbarButtonDropdown::create("ide/actor-more-vertical.png");
        const Size more = m_pMoreButton->getContentSize();
        m_pMoreButton->setAnchorPoint(Anchor::Center);
        m_pMoreButton->setPosition({w - more.width / 2 - dp(8), dp(8) + more.height / 2});
        m_pMoreButton->setTag(tags::kCardMenu);  // which its menu makes easier to hit
        m_pMoreButton->setTouchPriority(kMoreButtonPriority);

        // The three flags sort the hardware entries. A micro_bit actor gets disconnect but neither
        // control nor devices; a wedo2 actor gets devices but no control; an actor with other
        // hardware gets both control and devices.
        const bool device = actor && actor->hasHardware();
        const bool board = actor && actor->hasHardware("micro_bit");
        const bool wedo = actor && actor->hasHardware("wedo2");
        if (actor && actor->getSkeletonParts()) {
            addMenuItem("ide/label-customize.png", tr("MENULABEL_ACTOR_CUSTOMIZE"), kOpCustomize);
        }
        addMenuItem("ide/label-properties.png", tr("MENULABEL_ACTOR_PROPERTIES"),
                    stage ? kOpStageProperties : kOpProperties);
        if (device && !board && !wedo) addMenuItem("ide/label-control.png", tr("MENULABEL_ACTOR_CONTROL"), kOpControl);
        if (!stage) {
            addMenuItem("ide/label-copy.png", tr("MENULABEL_ACTOR_DUPLICATE"), kOpDuplicate);
            addMenuItem("ide/label-delete.png", tr("MENULABEL_ACTOR_DELETE"), kOpDelete);
        }
        if (device && !board) addMenuItem("ide/label-blank.png", tr("MENULABEL_DEVICES_TEXT"), kOpDevices);
        if (board) addMenuItem("ide/label-blank.png", tr("MENULABEL_DISCONNECT_TEXT"), kOpDisconnect);
        // Comes after the last addMenuItem, so that the layout takes in every entry.
        m_pMoreButton->layout();
    }
    m_pActionMenu =
        VexlorActorItemMenu::create(m_pMoreButton ? VexlorMenu::Items{m_pMoreButton.get()} : VexlorMenu::Items{});
    m_pActionMenu->setPosition({0, 0});
    // Starts hidden and disabled, matching a tile that is not selected yet; updateState turns both
    // on together.
    m_pActionMenu->setEnabled(false);
    m_pActionMenu->setVisible(false);
    addChild(m_pActionMenu, kMenuZ);
    return true;
}

// Does nothing without a more button. The tag is the operation that the owner's switch reads, so
// it has to be one of the kOp values.
void ActorSelectorItem::addMenuItem(std::string_view icon, std::string_view text, int tag) {
    if (!m_pMoreButton) return;
    auto* label = IconLabel::create(icon, text, dp(20),
                                    {.color = kMenuTextColor, .font = fonts::kBold, .gravity = GravityType::Plain});
    auto* entry = VexlorMenuItem::create(label, weakCall(this, &ActorSelectorItem::onActorOpInvoked));
    entry->setTag(tag);
    m_pMoreButton->addItem(entry);
}

void ActorSelectorItem::onActorOpInvoked(MenuItem* item) {
    // The menu closes before the operation runs, since that may open a dialog or panel of its own.
    if (m_pMoreButton) m_pMoreButton->menuDismiss();
    if (m_pfnOpInvoked) m_pfnOpInvoked(item);
}

void ActorSelectorItem::setLabel(std::string_view text) {
    // The name keeps clear of the more button, which sits at the band's right end.
    const Size band = m_pNameStrip->getContentSize();
    const float reserved = m_pMoreButton ? m_pMoreButton->getContentSize().width : 0;
    // With a band of 117 and a button 24 wide, the text gets 117 - 24 - 8 = 85, and it is placed
    // at 46.5, the middle of the 93 left beside the button. Without a button the whole band less
    // dp(8) is used.
    Ellipsizer::ellipsize(text, m_pNameLabel, band.width - reserved - dp(8));
    m_pNameLabel->setPosition({(band.width - reserved) / 2, band.height / 2});
}

void ActorSelectorItem::setSelected(bool selected) {
    m_bSelected = selected;
    updateState();
}

void ActorSelectorItem::setHilight(bool hilight) {
    m_bHilight = hilight;
    updateState();
}

void ActorSelectorItem::_drawNameStrip(Color fill) {
    // Earlier drawing has to be cleared: the fills are partly transparent, so one laid over
    // another would show through.
    m_pNameStrip->clear();
    m_pNameStrip->drawRect(Rect({}, m_pNameStrip->getContentSize()), fill);
}

// The one place that turns the two flags into looks, so the setters can be called in any order.
// Highlight and selection look the same except for the menu, which needs selection without
// highlight: a selected tile loses its menu while a drag is over it and gets it back afterwards.
void ActorSelectorItem::updateState() {
    const bool marked = m_bHilight || m_bSelected;
    m_pFrame->setVisible(marked);
    m_pNameStrip->setVisible(marked);
    _drawNameStrip(marked ? Color(255, 255, 255, 204) : Color(0, 0, 0, 77));
    m_pNameLabel->setColor(marked ? colors::kBlack : colors::kWhite);
    const bool menu = m_bSelected && !m_bHilight;
    if (m_pActionMenu) {
        m_pActionMenu->setVisible(menu);
        m_pActionMenu->setEnabled(menu);
    }
}

void ActorSelectorItem::setConnected(int state) {
    // The old badge is removed first, so repeated calls, such as those of the row's polling, do
    // not pile up badges.
    if (m_pConnectionBadge) {
        m_pConnectionBadge->removeFromParent();
        m_pConnectionBadge = nullptr;
    }
    // Any other state means that no badge is shown.
    if (state != kDisconnected && state != kConnected) return;
    m_pConnectionBadge = Sprite::create(state == kConnected ? "ide/connected.png" : "ide/disconnected.png");
    m_pConnectionBadge->setAnchorPoint(Anchor::TopLeft);
    m_pConnectionBadge->setPosition({dp(8), getContentSize().height - dp(8)});
    addChild(m_pConnectionBadge, kBadgeZ);
    if (m_pMoreButton) {
        // The disconnect entry can be seen and used only while connected.
        m_pMoreButton->setMenuItemVisible(kOpDisconnect, state == kConnected);
        m_pMoreButton->setMenuItemEnabled(kOpDisconnect, state == kConnected);
    }
}

// Rounds up to the next quarter, to match the four battery pictures: 76 gives 100, 75 and 51 give
// 75, 50 gives 50, and everything from 25 down, 0 included, gives 25.
int ActorSelectorItem::batteryBucket(int percent) {
    if (percent > 75) return 100;
    if (percent > 50) return 75;
    if (percent > 25) return 50;
    return 25;
}

void ActorSelectorItem::setBatteryLevel(int percent) {
    if (m_pBatteryBadge) {
        m_pBatteryBadge->removeFromParent();
        m_pBatteryBadge = nullptr;
    }
    // A negative level means there is none to show, and the old badge is already gone by then.
    if (percent < 0) return;
    m_pBatteryBadge = Sprite::create(fmt::format("ide/batt-{}.png", batteryBucket(percent)));
    m_pBatteryBadge->setAnchorPoint(Anchor::TopLeft);
    // Beside a connection badge the battery starts after the left margin, that badge's width and a
    // gap, dp(8) each for margin and gap: a badge 20 wide puts it at 36 when dp(8) is 8. Without
    // one it takes the corner itself. The place is worked out only here, so a later change of the
    // connection badge does not move it until the next call.
    const float x = m_pConnectionBadge ? dp(16) + m_pConnectionBadge->getContentSize().width : dp(8);
    m_pBatteryBadge->setPosition({x, getContentSize().height - dp(8)});
    addChild(m_pBatteryBadge, kBadgeZ);
}

}
