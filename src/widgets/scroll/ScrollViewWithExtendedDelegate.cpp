/*
 * Tells the delegate of a touch after the base class has accepted it. The cast lets a delegate
 * without the extended interface, or none at all, pass without a call.
 */
#include "widgets/scroll/ScrollViewWithExtendedDelegate.h"

using namespace engine;

ScrollViewWithExtendedDelegate* ScrollViewWithExtendedDelegate::create(Size viewSize, Node* container) {
    const auto view = makeRef<ScrollViewWithExtendedDelegate>();
    return view->initWithViewSize(viewSize, container) ? autorelease(view) : nullptr;
}

bool ScrollViewWithExtendedDelegate::onTouchBegan(const Touch& touch) {
    if (!ScrollView::onTouchBegan(touch)) return false;
    if (auto* delegate = dynamic_cast<ExtendedScrollViewDelegate*>(getDelegate())) delegate->scrollViewTouchBegan(this);
    return true;
}
