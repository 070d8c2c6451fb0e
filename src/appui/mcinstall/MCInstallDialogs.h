/*
 * A template method ties the classes together: the base runs the dialog, and the subclasses supply
 * the install page, the help pages and small layout choices. The create() functions pass a key on
 * to init(), which hands it to _createInstallPage(). The new page gets the dialog as its listener,
 * so its buttons call back into the methods here.
 */
#pragma once

// The dialogs that install an add-on, a skin or a world into Minecraft: the install page, and a row of help pages
// that the child can switch to and back.

#include <string>

#include "appui/mcinstall/MCInstallPages.h"
#include "appui/pages/DialogWithCustomPagination.h"

namespace appui {

/// What the three dialogs share. The install page keeps its progress while the help pages show.
class MCInstallDialog : public DialogWithCustomPagination, public MCInstallDialogPageListener {
public:
    void dismiss(engine::Node* sender = nullptr) override;
    // The page's Cancel and Close buttons both end up here.
    void onPageCloseSelected() override { dismiss(nullptr); }
    void onPageHelpSelected() override { showHelp(true); }
    void onPageBackToDownloadSelected(engine::MenuItem* sender);
    /// Help mode, or the install page.
    void showHelp(bool help);

    // An add-on id for add-ons and skins, the address of the world for worlds.
    const std::string& getKey() const { return m_sKey; }
    QVMCAddonInstallPage* getInstallPage() const { return m_pInstallPage; }
    SystemButton* getBackButton() const { return m_pBack; }
    bool isShowingHelp() const;

protected:
    // Protected here; the concrete dialogs make it public with a using-declaration, so that it can
    // be called from outside the class.
    bool init(const std::string& key);

    // Called once from init(). A null result makes init() fail.
    virtual QVMCAddonInstallPage* _createInstallPage(engine::Size body, const std::string& key) = 0;
    virtual bool _showsPageDots() const { return true; }
    // Distance of the back button from the left edge, in dp.
    virtual float _backMargin() const { return 8; }

private:
    std::string m_sKey;
    // Null until init() has created the page, which is why dismiss() checks it.
    engine::Ref<QVMCAddonInstallPage> m_pInstallPage;
    engine::Ref<engine::Menu> m_pMenu;
    engine::Ref<SystemButton> m_pBack;
};

class QVMCAddonInstallDialog : public MCInstallDialog {
public:
    static QVMCAddonInstallDialog* create(const std::string& addonId) {
        return engine::create<QVMCAddonInstallDialog>(addonId);
    }
    using MCInstallDialog::init;
    std::string logId() const override { return "qvmcaddoninstalldialog"; }
    void getPages(std::vector<engine::Ref<ProductPage>>& pages, engine::Size body) override;

protected:
    QVMCAddonInstallPage* _createInstallPage(engine::Size body, const std::string& key) override {
        return QVMCAddonInstallPage1::create(body, key, this);
    }
};

// Takes an add-on id just as the add-on dialog does, but its install page saves the file to the
// photos instead of sharing it.
class QVMCSkinInstallDialog : public MCInstallDialog {
public:
    static QVMCSkinInstallDialog* create(const std::string& addonId) {
        return engine::create<QVMCSkinInstallDialog>(addonId);
    }
    using MCInstallDialog::init;
    std::string logId() const override { return "qvmcskininstalldialog"; }
    void getPages(std::vector<engine::Ref<ProductPage>>& pages, engine::Size body) override;

protected:
    QVMCAddonInstallPage* _createInstallPage(engine::Size body, const std::string& key) override {
        return QVMCSkinInstallPage1::create(body, key, this);
    }
    // Places the back button 40 dp further right than the default of 8.
    float _backMargin() const override { return 48; }
};

class QVMCWorldInstallDialog : public MCInstallDialog {
public:
    static QVMCWorldInstallDialog* create(const std::string& worldUrl) {
        return engine::create<QVMCWorldInstallDialog>(worldUrl);
    }
    using MCInstallDialog::init;
    std::string logId() const override { return "qvmcworldinstalldialog"; }
    void getPages(std::vector<engine::Ref<ProductPage>>& pages, engine::Size body) override;

protected:
    QVMCAddonInstallPage* _createInstallPage(engine::Size body, const std::string& key) override {
        return QVMCWorldInstallPage1::create(body, key, this);
    }
    // There is a single help page, so dots would have nothing to tell apart.
    bool _showsPageDots() const override { return false; }
};

}
