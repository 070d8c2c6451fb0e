#pragma once

#include <algorithm>
#include <cstdint>

#include "data/analytics/ObjectWithAnalytics.h"
#include "engine/core/Ref.h"
#include "engine/scene/Node.h"
#include "engine/ui/Menu.h"

namespace appui {

/// One page of a strip of full-width pages that the user swipes through: the tours, the house ads and the install
/// pages. Its host places it in a paging scroll view, adds `getNonScrollingControls` to itself outside the view, and
/// tells it on every scroll how much of it shows, so that it can fade.
class ProductPage : public engine::Node, public ObjectWithAnalytics {
public:
    using Node::init;
    /// A node of that size, anchored at its centre.
    bool init(engine::Size size);

    /// What stays in place while the page moves.
    engine::Node* getNonScrollingControls() const { return m_pNonScrollingControls; }
    engine::Menu* getMenu() const { return m_pMenu; }

    /// `visible` runs from 0, a page width away, to 1 in full view.
    virtual void scrollViewDidScroll(float /*visible*/) {}

    /// Link handlers for buttons: each asks a grown-up first.
    void _privacyPolicySelected(engine::Node* sender);
    void _termsSelected(engine::Node* sender);
    void _privacyPolicyGated();
    void _termsGated();

    /// Gives every node of `nodes` that has an opacity the visible share of 255; empty slots are passed over.
    template <class Nodes>
    static void fade(const Nodes& nodes, float visible) {
        const auto opacity = static_cast<uint8_t>(std::clamp(visible, 0.f, 1.f) * 255);
        for (const auto& node : nodes) {
            if (node && node->hasOpacity()) node->setOpacity(opacity);
        }
    }

protected:
    /// The page's one menu, kept with the page.
    void setMenu(engine::Menu* menu) { m_pMenu = menu; }

    engine::Ref<engine::Node> m_pNonScrollingControls;
    engine::Ref<engine::Menu> m_pMenu;
};

}
