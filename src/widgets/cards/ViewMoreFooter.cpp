/*
 * Centres one button in a menu and passes its tap on to the listener, if there is one; the button
 * then stays busy until the owner calls `reset` here.
 */
#include "widgets/cards/ViewMoreFooter.h"

#include "widgets/cards/ViewMoreButton.h"
#include "widgets/layout/Layout.h"

namespace appui {

bool ViewMoreFooter::init(engine::Size size) {
    setContentSize(size);
    m_pButton = place(ViewMoreButton::create(), Anchor::Center, {size.width / 2, dp(68)});
    m_pButton->setTarget(this, &ViewMoreFooter::viewMoreSelected);
    m_pMenu = addMenu(this, {m_pButton});
    m_pMenu->setContentSize({size.width, dp(122)});
    return true;
}

void ViewMoreFooter::reset() {
    m_pButton->reset();
}

void ViewMoreFooter::viewMoreSelected() {
    if (m_pListener) m_pListener->onViewMoreSelected();
}

}
