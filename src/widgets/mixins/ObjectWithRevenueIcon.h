#pragma once

#include <string_view>

#include "data/account/ObjectWithPrivileges.h"
#include "engine/scene/Node.h"

namespace vxlrapp {

enum class RevenueIconPosition { TopLeft = 0, BottomRight = 1, Centre = 2, BottomRightInset = 3 };

struct ObjectWithRevenueConfig {
    const data::ObjectWithPrivileges* item = nullptr;
    RevenueIconPosition position = RevenueIconPosition::TopLeft;
};

/// A card that shows a lock while its item cannot be opened. The badge is a child of the node that is passed in.
class ObjectWithRevenueIcon {
public:
    virtual ~ObjectWithRevenueIcon() = default;

protected:
    static constexpr int kRevenueIconDepth = 3;

    void _updateAndLayoutRevenueIcon(engine::Node* node, const ObjectWithRevenueConfig& config,
                                     int zOrder = kRevenueIconDepth);
    /// The same, but only when the item's level has changed, as after signing in.
    void _refreshRevenueIcon(engine::Node* node, const ObjectWithRevenueConfig& config, int zOrder = kRevenueIconDepth);
    /// A sign-in lock, not placed, in the languages that have locked templates.
    void _updateRevenueIcon(engine::Node* node, int zOrder, bool unlocked);

    void _createIcon(engine::Node* node, std::string_view image, int zOrder);
    void _layoutRevenueIcon(engine::Size size, RevenueIconPosition position);
    void _clearIcon();

private:
    engine::Ref<engine::Node> m_pRevenueIcon;
    data::PrivilegeType m_shownPrivilege = data::PrivilegeType::Accessible;
};

}
