#pragma once

#include <vector>

#include "appui/messages/InAppMessageCard.h"
#include "widgets/scroll/ScrollViewWithMenu.h"

namespace appui {

class InAppMessageScrollViewListener {
public:
    virtual ~InAppMessageScrollViewListener() = default;
    virtual void onInAppMessageActionInvoked(data::InAppMessage* message) = 0;
    /// Each time the row settles on a page, also on one seen before.
    virtual void onPageViewed(int page) = 0;
};

/// The row of message cards, one page each, a little apart.
class InAppMessageScrollView : public VexlorScrollViewWithCardsWithMenus, public InAppMessageCardListener {
public:
    static InAppMessageScrollView* create(engine::Size size);

    void addMessages(const std::vector<engine::Ref<data::InAppMessage>>& messages);
    void setListener(InAppMessageScrollViewListener* listener) { m_pListener = listener; }
    /// Jumps there and reports it; a page outside the row is ignored.
    void setStartingPage(int page);
    /// The message of the index-th card, or null.
    data::InAppMessage* getMessageAt(int index) const;
    int getCardCount() const { return m_iCardCount; }
    float getPageSpacing() const { return m_fPageSpacing; }

    void onInAppMessageActionInvoked(data::InAppMessage* message) override;
    void onExit() override;

protected:
    void scrollViewPossiblePagination(int page) override;

private:
    bool _initView(engine::Size size);
    std::vector<InAppMessageCard*> _cards() const;

    InAppMessageScrollViewListener* m_pListener = nullptr;
    int32_t m_iCardCount = 0;
    float m_fPageSpacing = 0;
};

}
