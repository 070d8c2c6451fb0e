#pragma once

// The help pages of the Minecraft install dialogs: a picture and numbered steps that tell how to finish the
// installation inside Minecraft by hand.

#include <string>
#include <vector>

#include "appui/pages/ProductPage.h"
#include "widgets/layout/Layout.h"

namespace appui {

/// Lays a page out from the texts that a concrete page supplies.
class QVMCHelpPage : public ProductPage {
public:
    using ProductPage::init;
    bool init(engine::Size size);

    void scrollViewDidScroll(float visible) override;

    /// Empty for no picture.
    virtual std::string getImageFile() const { return {}; }
    virtual std::string getTitle() const { return {}; }
    virtual std::string getSubtitle() const { return {}; }
    /// The first empty step ends the list.
    virtual std::vector<std::string> getSteps() const { return {}; }
    /// A remark under the steps.
    virtual std::string getMore() const { return {}; }

    // The parts, for tests.
    engine::Label* getTitleLabel() const { return m_pTitle; }
    engine::Node* getPicture() const { return m_pPicture; }
    const std::vector<engine::Label*>& getStepLabels() const { return m_vSteps; }
    engine::Label* getMoreLabel() const { return m_pMore; }

private:
    std::vector<engine::Ref<engine::Node>> m_vFadeList;  // the help pages do not fade
    engine::Label* m_pTitle = nullptr;
    engine::Node* m_pPicture = nullptr;
    std::vector<engine::Label*> m_vSteps;
    engine::Label* m_pMore = nullptr;
};

/// A help page given by its picture and text keys.
struct MCHelpPageTexts {
    std::string_view image;
    std::string_view title;
    std::vector<std::string_view> steps;
    std::string_view more;
};

template <class Page>
class MCHelpPageOf : public QVMCHelpPage {
public:
    static Page* create(engine::Size size) { return engine::create<Page>(size); }
    std::string getImageFile() const override { return std::string(Page::texts().image); }
    std::string getTitle() const override { return tr(Page::texts().title); }
    std::vector<std::string> getSteps() const override {
        std::vector<std::string> steps;
        for (std::string_view key : Page::texts().steps) steps.push_back(tr(key));
        return steps;
    }
    std::string getMore() const override {
        const std::string_view key = Page::texts().more;
        return key.empty() ? std::string() : tr(key);
    }
};

// NOLINTBEGIN(bugprone-macro-parentheses): the argument is the name of a class, which takes none
#define VEXLOR_MC_HELP_PAGE(Name)                         \
    class Name : public MCHelpPageOf<Name> {              \
    public:                                               \
        static MCHelpPageTexts texts();                   \
        std::string logId() const override { return {}; } \
    };
// NOLINTEND(bugprone-macro-parentheses)

VEXLOR_MC_HELP_PAGE(QVMCAddonHelpPage1)
VEXLOR_MC_HELP_PAGE(QVMCAddonHelpPage2)
VEXLOR_MC_HELP_PAGE(QVMCAddonHelpPage3)
VEXLOR_MC_HELP_PAGE(QVMCAddonHelpPage4)
VEXLOR_MC_HELP_PAGE(QVMCSkinHelpPage1)
VEXLOR_MC_HELP_PAGE(QVMCSkinHelpPage2)
VEXLOR_MC_HELP_PAGE(QVMCSkinHelpPage3)
VEXLOR_MC_HELP_PAGE(QVMCSkinHelpPage4)
VEXLOR_MC_HELP_PAGE(QVMCSkinHelpPage5)
VEXLOR_MC_HELP_PAGE(QVMCWorldHelpPage1)

#undef VEXLOR_MC_HELP_PAGE

}
