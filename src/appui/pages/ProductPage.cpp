#include "appui/pages/ProductPage.h"

#include <algorithm>

#include "widgets/layout/Layout.h"

namespace appui {

bool ProductPage::init(engine::Size size) {
    if (!Node::init()) return false;
    setContentSize(size);
    setAnchorPoint(Anchor::Center);
    m_pNonScrollingControls = makeGroup(size);
    return true;
}

void ProductPage::fade(const std::vector<engine::Ref<engine::Node>>& nodes, float visible) {
    const auto opacity = static_cast<uint8_t>(std::clamp(visible, 0.0f, 1.0f) * 255);
    for (const auto& node : nodes) {
        if (!node) return;
        node->setOpacity(opacity);
    }
}

}
