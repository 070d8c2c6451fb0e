/*
 * Switches one dialog between an install page and a row of help pages by changing what is visible.
 * init() builds the install page through a virtual factory, adds a back button of its own and
 * starts in install mode. The install page reports help and close requests to the dialog, which
 * answers with showHelp() or dismiss().
 */
#include "appui/mcinstall/MCInstallDialogs.h"

#include "appui/mcinstall/MCHelpPages.h"
#include "widgets/layout/Layout.h"
#include "widgets/scroll/Pagination.h"
#include "widgets/scroll/VexlorScrollView.h"

namespace appui {

namespace {

constexpr int kMenuPriority = -141;

// Folds over the comma operator, so the pages are created and appended in the order of the
// template arguments. A page whose create() returns null is left out.
template <class... Pages>
void appendPages(std::vector<engine::Ref<ProductPage>>& pages, engine::Size body) {
    (
        [&] {
            if (ProductPage* page = Pages::create(body)) pages.emplace_back(page);
        }(),
        ...);
}

}

bool MCInstallDialog::init(const std::string& key) {
    m_sKey = key;
    if (!DialogWithCustomPagination::init(tr("TEXT_QVMCADDON_INSTALL_DIALOG_TITLE"))) return false;
    const engine::Size body = getBodySize();
    m_pInstallPage = _createInstallPage(body, key);
    if (!m_pInstallPage) return false;
    addAt(this, m_pInstallPage.get(), Anchor::Center, {body.width / 2, body.height / 2});

    m_pMenu = addMenu(this, {}, kMenuPriority, 10);
    m_pBack = SystemButton::create(SystemButtonType::LinkTight, tr("TEXT_QVMCADDON_INSTALL_ACTION_BACK_TO_DOWNLOAD"),
                                   fonts::kBold, dp(28));
    m_pBack->setScaleDips(20);
    m_pBack->setCallback(engine::weakCall(this, &MCInstallDialog::onPageBackToDownloadSelected));
    m_pMenu->addChild(m_pBack);
    // The position is the button's centre, so half its width is added to put its left edge at the
    // margin. The height follows the same formula as the button row of the install page.
    m_pBack->setPosition({dp(_backMargin()) + widthOf(m_pBack) / 2, body.height * 6 / 32 - dp(32)});
    // Has to come last, because showHelp() uses the install page and the back button without
    // checking for null.
    showHelp(false);
    return true;
}

bool MCInstallDialog::isShowingHelp() const {
    // The mode is read from the install page's visibility and not stored separately, so init()
    // must have succeeded first.
    return !m_pInstallPage->isVisible();
}

void MCInstallDialog::showHelp(bool help) {
    m_pInstallPage->setVisible(!help);
    getPagesView()->setVisible(help);
    getPageDots()->setVisible(help && _showsPageDots());
    m_pBack->setVisible(help);
}

void MCInstallDialog::onPageBackToDownloadSelected(engine::MenuItem*) {
    showHelp(false);
}

void MCInstallDialog::dismiss(engine::Node* sender) {
    // Keeps the dialog alive until this method returns, even if the base class drops the last
    // other reference. The page's requests are cancelled before the dialog goes.
    const engine::Ref<MCInstallDialog> self = this;
    if (m_pInstallPage) m_pInstallPage->cancelAllPendingRequests();
    DialogWithCustomPagination::dismiss(sender);
}

void QVMCAddonInstallDialog::getPages(std::vector<engine::Ref<ProductPage>>& pages, engine::Size body) {
    appendPages<QVMCAddonHelpPage1, QVMCAddonHelpPage2, QVMCAddonHelpPage3, QVMCAddonHelpPage4>(pages, body);
}

void QVMCSkinInstallDialog::getPages(std::vector<engine::Ref<ProductPage>>& pages, engine::Size body) {
    appendPages<QVMCSkinHelpPage1, QVMCSkinHelpPage2, QVMCSkinHelpPage3, QVMCSkinHelpPage4, QVMCSkinHelpPage5>(pages,
                                                                                                               body);
}

void QVMCWorldInstallDialog::getPages(std::vector<engine::Ref<ProductPage>>& pages, engine::Size body) {
    appendPages<QVMCWorldHelpPage1>(pages, body);
}

}
