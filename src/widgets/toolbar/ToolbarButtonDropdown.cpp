/*
 * Makes a button that opens and closes a dropdown menu. The menu is no child of the button:
 * showDropdown() attaches it further up the tree and opens it at the button's lower right corner,
 * or detaches it to close. The menu's visibility is the only record of whether it is open. The
 * item methods pass straight on to the menu.
 */
#include "widgets/toolbar/ToolbarButtonDropdown.h"

#include "widgets/layout/Layout.h"
#include "widgets/menus/VexlorDropdownMenuWithMask.h"

using namespace engine;

namespace {

constexpr int kDepthInHost = 50;

}

ToolbarButtonDropdown* ToolbarButtonDropdown::create(std::string_view image, bool clickSound) {
    return create(makeSprite(image), nullptr, clickSound);
}

bool ToolbarButtonDropdown::init(Node* normal, Node* selected, bool clickSound) {
    if (!SpriteButton::init(normal, selected, clickSound)) return false;
    setup();
    return true;
}

void ToolbarButtonDropdown::setup() {
    setTarget(this, &ToolbarButtonDropdown::menuToggle);
    m_pDropdown = VexlorDropdownMenuWithMask::create();
    m_pDropdown->setVisible(false);
    m_pDropdown->setHandler(weakCall(this, &ToolbarButtonDropdown::menuDismiss));
}

bool ToolbarButtonDropdown::isOpen() const {
    return m_pDropdown->isVisible();
}

void ToolbarButtonDropdown::menuToggle() {
    // Runs only on opening and before the menu is shown, so that the listener can bring the items
    // up to date first.
    if (!isOpen() && m_pListener) m_pListener->onPrepareOptionsMenu();
    showDropdown(!isOpen());
}

void ToolbarButtonDropdown::showDropdown(bool show) {
    // Detaching comes first on opening too, since a node can have only one parent and the menu may
    // still hang from an earlier one.
    m_pDropdown->removeFromParent();
    m_pDropdown->setVisible(false);
    // A button without a parent has no place in the world to open from.
    if (!show || !getParent()) return;

    // Attaching must precede the conversion below, because the menu's own coordinates depend on
    // where it hangs.
    _attachDropdown();
    // `rect` leaves out the press zoom, which has not quite ended.
    const Point corner = getParent()->convertToWorldSpace({rect().maxX(), rect().minY()});
    m_pDropdown->setVisible(true, m_pDropdown->convertToNodeSpace(corner));
}

void ToolbarButtonDropdown::_attachDropdown() {
    // A host is used only if it is also a node; otherwise the cast gives null and the climb below
    // decides.
    if (auto* host = dynamic_cast<Node*>(findAncestor<ObjectWithToolbarButtonDropdown>(this))) {
        return host->addChild(m_pDropdown, kDepthInHost);
    }

    constexpr int kLevelsToScreen = 3;  // the menu, the toolbar, the screen
    Node* screen = this;
    // Stops early in a shallower tree: with two ancestors, the second one takes the menu.
    for (int level = 0; level < kLevelsToScreen && screen->getParent(); ++level) screen = screen->getParent();
    screen->addChild(m_pDropdown, depth::kDropdown);
}

void ToolbarButtonDropdown::onExit() {
    SpriteButton::onExit();
    // Leaving the scene would not hide a menu that hangs elsewhere, and isOpen() would still be
    // true when the button came back.
    m_pDropdown->setVisible(false);
}

void ToolbarButtonDropdown::addItem(MenuItem* item) {
    m_pDropdown->addItem(item);
}

void ToolbarButtonDropdown::removeItem(MenuItem* item) {
    m_pDropdown->removeItem(item);
}

void ToolbarButtonDropdown::removeItemByTag(int tag) {
    m_pDropdown->removeItemByTag(tag);
}

void ToolbarButtonDropdown::removeAllItems() {
    m_pDropdown->removeAllItems();
}

MenuItem* ToolbarButtonDropdown::getMenuItem(int tag) const {
    return m_pDropdown->getItemByTag(tag);
}

void ToolbarButtonDropdown::setMenuItemVisible(int tag, bool visible) {
    m_pDropdown->setMenuItemVisible(tag, visible);
}

void ToolbarButtonDropdown::setMenuItemEnabled(int tag, bool enabled) {
    m_pDropdown->setMenuItemEnabled(tag, enabled);
}

void ToolbarButtonDropdown::setMenuItemColor(int tag, Color color) {
    m_pDropdown->setMenuItemColor(tag, color);
}

// Sets the priority of the menu, not of the button.
void ToolbarButtonDropdown::setTouchPriority(int priority) {
    m_pDropdown->setTouchPriority(priority);
}

void ToolbarButtonDropdown::layout() {
    m_pDropdown->layout();
}
