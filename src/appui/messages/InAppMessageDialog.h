/*
 * Declares the inbox dialog and the listener it reports to. The dialog stands between the row of
 * cards and that listener: it is both listener and scroll delegate of its scroll view, and turns
 * those calls into calls on its own listener. Pages are counted from 0.
 */
#pragma once

#include <vector>

#include "appui/messages/InAppMessageScrollView.h"
#include "widgets/dialogs/FlatDialog.h"

namespace engine {
class Sprite;
}

namespace appui {

class Pagination;

class InAppMessageDialogListener {
public:
    virtual ~InAppMessageDialogListener() = default;
    virtual void onInAppMessageActionInvoked(data::InAppMessage* message) = 0;
    // Sent for the starting page too, and again on a return to a page, so the receiver must
    // tolerate repeats.
    virtual void onPageViewed(int page) = 0;
    virtual void onInAppMessageDialogDismissed() = 0;
};

/// The inbox: the messages as cards to swipe through, with dots under them when there are several. It only reports
/// what happens; its listener marks messages viewed and follows their links.
class InAppMessageDialog : public FlatDialog, public VexlorScrollViewDelegate, public InAppMessageScrollViewListener {
public:
    using Messages = std::vector<engine::Ref<data::InAppMessage>>;

    /// Already opening.
    static InAppMessageDialog* create(engine::Size size, const Messages& messages) {
        return engine::create<InAppMessageDialog>(size, messages);
    }
    using FlatDialog::init;
    bool init(engine::Size size, const Messages& messages);

    // Not retained, and not cleared on dismissal: the listener must outlive the dialog or be reset
    // to null.
    void setListener(InAppMessageDialogListener* listener) { m_pListener = listener; }
    void setStartingPage(int page);
    // Null for a page outside the row.
    data::InAppMessage* getMessageAt(int page) const { return m_pScrollView->getMessageAt(page); }
    /// 0 without dots.
    int getCurrentPage() const;
    InAppMessageScrollView* getScrollView() const { return m_pScrollView; }
    // Null with fewer than two messages.
    Pagination* getPagination() const { return m_pPagination; }

    void scrollViewDidScroll(engine::ScrollView* view) override;
    void scrollViewDidZoom(engine::ScrollView*) override {}
    void onInAppMessageActionInvoked(data::InAppMessage* message) override;
    void onPageViewed(int page) override;
    void onExit() override;

protected:
    void onDismiss() override;

private:
    engine::Ref<InAppMessageScrollView> m_pScrollView;
    engine::Ref<Pagination> m_pPagination;
    engine::Ref<engine::Sprite> m_pStrip;
    InAppMessageDialogListener* m_pListener = nullptr;
};

}
