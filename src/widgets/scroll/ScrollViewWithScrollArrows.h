#pragma once

#include "widgets/scroll/ScrollViewWithMenuV2.h"

/// A row of buttons between two arrows that page through it. Buttons that all fit stand centred, with no arrows.
/// Fill it with `startRefresh`, `addMenuChild`, `endAddingChildren` and `endRefresh`.
class ScrollViewWithScrollArrows : public engine::Node, public engine::ScrollViewDelegate {
public:
    static ScrollViewWithScrollArrows* create(engine::Size size) {
        return engine::create<ScrollViewWithScrollArrows>(size);
    }
    using Node::init;
    bool init(engine::Size size);

    void setScrollingEnabled(bool enabled) { m_pStrip->setScrollingEnabled(enabled); }
    /// Of the strip and the arrows.
    void setTouchPriority(int priority);

    void startRefresh(bool keepFromEnd) { m_pStrip->startRefresh(keepFromEnd); }
    void addMenuChild(engine::MenuItem* item) { m_pStrip->addMenuChild(item); }
    void endAddingChildren(engine::Size contentSize) { m_pStrip->endAddingChildren(contentSize); }
    void endRefresh();

    void scrollViewDidScroll(engine::ScrollView*) override { _updateArrows(); }

private:
    void _updateArrows();

    appui::ScrollViewWithMenuV2* m_pStrip = nullptr;
    engine::Menu* m_pArrows = nullptr;
    engine::MenuItem* m_pLeftArrow = nullptr;
    engine::MenuItem* m_pRightArrow = nullptr;
};
