#pragma once

#include <vector>

#include "appui/tours/ProductPage.h"
#include "widgets/dialogs/Dialog.h"
#include "widgets/scroll/ScrollViewWithMenu.h"

namespace appui {

class Pagination;

/// A large dialog whose body is a row of pages to swipe through, with dots under them. A subclass makes the pages
/// in `getPages`; the dialog tells each how much of it shows while the row moves.
class DialogWithCustomPagination : public Dialog, public VexlorScrollViewDelegate {
public:
    using Pages = std::vector<engine::Ref<ProductPage>>;

    using Dialog::init;
    /// Builds the row and opens the dialog. A subclass calls it from its own `init`.
    bool init(std::string_view title);

    /// Appends pages of `bodySize`.
    virtual void getPages(Pages& pages, engine::Size bodySize) = 0;
    void scrollViewDidScroll(engine::ScrollView* view) override;
    void scrollViewDidZoom(engine::ScrollView*) override {}

    VexlorScrollViewWithMenu* getScrollView() const { return m_pScrollView; }
    Pagination* getPagination() const { return m_pPagination; }
    const Pages& getPageList() const { return m_vPages; }

protected:
    /// For buttons of a subclass's own.
    engine::Ref<engine::Menu> m_pExtraMenu;

private:
    engine::Ref<VexlorScrollViewWithMenu> m_pScrollView;
    engine::Ref<Pagination> m_pPagination;
    Pages m_vPages;
};

}
