#pragma once

#include "engine/ui/ScrollView.h"

class ExtendedScrollViewDelegate : public engine::ScrollViewDelegate {
public:
    virtual void scrollViewTouchBegan(engine::ScrollView* view) = 0;
};

/// A scroll view that also reports when a finger comes down on it.
class ScrollViewWithExtendedDelegate : public engine::ScrollView {
public:
    static ScrollViewWithExtendedDelegate* create(engine::Size viewSize, Node* container = nullptr);

    void setExtendedDelegate(ExtendedScrollViewDelegate* delegate) { setDelegate(delegate); }

    bool onTouchBegan(const engine::Touch& touch) override;
};
