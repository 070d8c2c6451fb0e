#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Node.h"
#include "engine/ui/Menu.h"
#include "widgets/mixins/ObjectWithAnalytics.h"

namespace appui {

/// One page of a strip of full-width pages that the user swipes through. The host places the pages side by side and
/// tells each, while the strip scrolls, how much of it is in view, so that it can fade its content.
class ProductPage : public engine::Node, public ObjectWithAnalytics {
public:
    using Node::init;
    /// A node of that size, anchored at its centre.
    bool init(engine::Size size);

    /// Controls that must stay in place while the page moves: the host adds them outside its scroll view.
    engine::Node* getNonScrollingControls() const { return m_pNonScrollingControls; }
    engine::Menu* getMenu() const { return m_pMenu; }

    /// `visible` is 1 for the page in full view, falling to 0 one page away.
    virtual void scrollViewDidScroll(float /*visible*/) {}

protected:
    /// The page's one menu, kept with the page.
    void setMenu(engine::Menu* menu) { m_pMenu = menu; }
    /// Gives every node of the list the opacity of that visibility; it stops at the first empty slot.
    static void fade(const std::vector<engine::Ref<engine::Node>>& nodes, float visible);

private:
    engine::Ref<engine::Node> m_pNonScrollingControls;
    engine::Ref<engine::Menu> m_pMenu;
};

}
