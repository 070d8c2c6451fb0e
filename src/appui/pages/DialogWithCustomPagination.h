#pragma once

#include <vector>

#include "appui/pages/ProductPage.h"
#include "engine/ui/ScrollView.h"
#include "widgets/dialogs/Dialog.h"

class VexlorScrollView;

namespace appui {

class Pagination;

/// A large modal dialog whose body is a row of pages that the user swipes through, with page dots under them. A
/// subclass supplies the pages; each hears how much of it is in view.
class DialogWithCustomPagination : public Dialog, public engine::ScrollViewDelegate {
public:
    static constexpr float kWidth = 944;
    static constexpr float kHeight = 600;

    using Pages = std::vector<engine::Ref<ProductPage>>;

    using Dialog::init;
    /// Builds the dialog with the subclass's pages and opens it.
    bool init(std::string_view title);

    /// Appends the pages, each of the body's size.
    virtual void getPages(Pages& pages, engine::Size body) = 0;

    void scrollViewDidScroll(engine::ScrollView* view) override;
    void scrollViewDidZoom(engine::ScrollView*) override {}

    VexlorScrollView* getPagesView() const { return m_pScrollView; }
    Pagination* getPageDots() const { return m_pDots; }
    const Pages& getPageList() const { return m_vPages; }
    int getCurrentPage() const;

private:
    engine::Ref<VexlorScrollView> m_pScrollView;
    engine::Ref<Pagination> m_pDots;
    Pages m_vPages;
};

}
