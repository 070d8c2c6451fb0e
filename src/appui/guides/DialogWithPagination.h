#pragma once

// The paged guide: pages side by side that the child swipes through, dots under them, and on the pages numbered
// steps, a picture, a text to copy or the list of boards that discovery finds. A guide may open with a deploy page
// that leads to the help pages; the help pages then lead back to it.

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/ScrollView.h"
#include "widgets/dialogs/Dialog.h"

class SystemButton;
class VexlorScrollView;

namespace appui {

class Pagination;

/// One page of a guide. Its texts are translated already.
struct DialogPageDescription {
    /// `extra` empty shows nothing, `kListPairing` the list of boards, anything else a box that copies it.
    DialogPageDescription(std::string title, std::string image, std::vector<std::string> steps, std::string more,
                          std::string extra, bool sideBySide, bool hasButtons)
        : title(std::move(title)),
          image(std::move(image)),
          steps(std::move(steps)),
          more(std::move(more)),
          extra(std::move(extra)),
          sideBySide(sideBySide),
          hasButtons(hasButtons) {}

    static constexpr std::string_view kListPairing = "<LIST-PAIRING>";

    std::string title;
    std::string image;
    std::vector<std::string> steps;
    std::string more;
    std::string extra;
    bool sideBySide;
    bool hasButtons;    ///< the deploy page, with the help and finish buttons
    bool done = false;  ///< the finish button says "done"
};

class DialogWithPagination : public Dialog, public engine::ScrollViewDelegate {
public:
    static DialogWithPagination* create(std::string_view title, std::string_view helpText,
                                        const std::vector<DialogPageDescription>& pages, int startPage,
                                        bool largeLayout) {
        return engine::create<DialogWithPagination>(title, helpText, pages, startPage, largeLayout);
    }
    using Dialog::init;
    bool init(std::string_view title, std::string_view helpText, const std::vector<DialogPageDescription>& pages,
              int startPage, bool largeLayout);

    /// Shows these boards, by name, as buttons; a press reports the index.
    virtual void updateList(const std::vector<std::string>& names);
    void scrollViewDidScroll(engine::ScrollView* view) override;
    void scrollViewDidZoom(engine::ScrollView*) override {}
    /// A board of the list was chosen.
    virtual void listItemSelected(int index);

    void copyButtonClicked(std::string_view text, engine::Node* button);
    /// The help button: on to the next page, if there is one.
    void slideNext();
    void onPageBackToDeploymentSelected();
    void setProgress() {}

    int getCurrentPage() const;
    int getPageCount() const { return m_iPageCount; }
    bool hasDeployPage() const { return m_bHasDeployPage; }
    bool isCompact() const { return m_bCompact; }
    Pagination* getPageDots() const { return m_pDots; }
    engine::Node* getBackToDeployButton() const;
    /// The buttons of the list of boards; none when the guide has no list.
    std::vector<engine::Node*> getListButtons() const;
    engine::ScrollView* getPagesView() const;

private:
    struct Metrics;

    engine::Node* _buildPage(const DialogPageDescription& page, int index, const Metrics& metrics);
    float _addSteps(engine::Node* page, const DialogPageDescription& description, int index, float left, float top,
                    float width, const Metrics& metrics);
    void _addCopyBox(engine::Node* page, const std::string& text, float left, float top);
    void _addList(engine::Node* page, float left, float top);
    void _addDeployButtons(engine::Node* page, const DialogPageDescription& description);
    void _layOutListFooter(float top);
    void _moveTo(int page);
    void _updateChrome(int page);

    engine::Ref<VexlorScrollView> m_pPages;
    engine::Ref<engine::ScrollView> m_pList;
    engine::Ref<Pagination> m_pDots;
    engine::Ref<engine::Menu> m_pBackMenu;
    engine::Menu* m_pListMenu = nullptr;
    engine::Node* m_pListFooter = nullptr;
    std::string m_sHelpText;
    int m_iPageCount = 0;
    bool m_bHasDeployPage = false;
    bool m_bCompact = false;
};

}
