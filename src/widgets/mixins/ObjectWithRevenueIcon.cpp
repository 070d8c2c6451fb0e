/*
 * Shows a lock on a node whose content is not open to the user, and keeps the icon and the
 * privilege it was last chosen for. A full update replaces and places the icon, while a refresh
 * does so only after the privilege has changed.
 */
#include "widgets/mixins/ObjectWithRevenueIcon.h"

#include "widgets/layout/Layout.h"

using namespace engine;

namespace vxlrapp {

namespace {

constexpr std::string_view kRegistrationLock = "controls/registration-lock.png";
constexpr std::string_view kAssignmentLock = "controls/teacher-assignment-lock.png";

}

void ObjectWithRevenueIcon::_updateAndLayoutRevenueIcon(Node* node, const ObjectWithRevenueConfig& config, int zOrder) {
    _clearIcon();
    // Stored before the early return, so that a later refresh can also notice when an open item
    // becomes locked.
    m_shownPrivilege = config.item ? config.item->getPrivilege() : data::PrivilegeType::Accessible;
    if (!config.item || config.item->canAccess()) return;

    _createIcon(node, config.item->requiresAssignment() ? kAssignmentLock : kRegistrationLock, zOrder);
    _layoutRevenueIcon(node->getContentSize(), config.position);
}

void ObjectWithRevenueIcon::_refreshRevenueIcon(Node* node, const ObjectWithRevenueConfig& config, int zOrder) {
    // A missing item leaves the present icon alone; only the full update clears it. A change of
    // position alone is not noticed either.
    if (config.item && config.item->getPrivilege() != m_shownPrivilege)
        _updateAndLayoutRevenueIcon(node, config, zOrder);
}

void ObjectWithRevenueIcon::_updateRevenueIcon(Node* node, int zOrder, bool unlocked) {
    _clearIcon();
    // Creates the icon without placing it, so the caller follows up with `_layoutRevenueIcon`.
    if (VexlorI18N::supportsLockedTemplates() && !unlocked) _createIcon(node, kRegistrationLock, zOrder);
}

void ObjectWithRevenueIcon::_createIcon(Node* node, std::string_view image, int zOrder) {
    m_pRevenueIcon = makeSprite(image);
    node->addChild(m_pRevenueIcon, zOrder);
}

void ObjectWithRevenueIcon::_layoutRevenueIcon(Size size, RevenueIconPosition position) {
    Node* icon = m_pRevenueIcon;
    if (!icon) return;
    switch (position) {
        case RevenueIconPosition::TopLeft: pin(icon, size, Anchor::TopLeft, dpPoint(9, 9)); break;
        case RevenueIconPosition::BottomRight: pin(icon, size, Anchor::BottomRight, dpPoint(10, 10)); break;
        case RevenueIconPosition::Centre: pin(icon, size, Anchor::Center); break;
        case RevenueIconPosition::BottomRightInset: pin(icon, size, Anchor::BottomRight, dpPoint(50, 50)); break;
    }
}

void ObjectWithRevenueIcon::_clearIcon() {
    if (m_pRevenueIcon) m_pRevenueIcon->removeFromParent();
    // Dropping the reference as well makes a later layout return early instead of placing a
    // detached icon.
    m_pRevenueIcon.reset();
}

}
