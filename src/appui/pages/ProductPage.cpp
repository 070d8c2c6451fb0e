/*
 * Sets up a page with a group for its fixed controls, and opens the privacy and terms links in two
 * steps: the button handler asks for parental approval, and the gated method it passes along opens
 * the address.
 */
#include "appui/pages/ProductPage.h"

#include "appui/shell/UIController.h"
#include "data/net/BrowserUrlUtils.h"
#include "widgets/layout/Layout.h"

namespace appui {

bool ProductPage::init(engine::Size size) {
    if (!Node::init()) return false;
    setContentSize(size);
    // DialogWithCustomPagination positions pages by the middle of their slot, which relies on this
    // anchor.
    setAnchorPoint(Anchor::Center);
    m_pNonScrollingControls = makeGroup(size);
    return true;
}

void ProductPage::_privacyPolicySelected(engine::Node* /*sender*/) {
    UIController::sharedInstance()->getParentalApproval(this,
                                                        engine::weakCall(this, &ProductPage::_privacyPolicyGated));
}

void ProductPage::_termsSelected(engine::Node* /*sender*/) {
    UIController::sharedInstance()->getParentalApproval(this, engine::weakCall(this, &ProductPage::_termsGated));
}

void ProductPage::_privacyPolicyGated() {
    util::BrowserUrlUtils::openContentUrl(util::BrowserContentType::Privacy);
}

void ProductPage::_termsGated() {
    util::BrowserUrlUtils::openContentUrl(util::BrowserContentType::Terms);
}

}
