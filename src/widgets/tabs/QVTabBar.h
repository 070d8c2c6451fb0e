#pragma once

#include <string>
#include <vector>

#include "engine/ui/Menu.h"
#include "widgets/focus/Focusable.h"

class QVTab;

class QVTabBarListener {
public:
    virtual ~QVTabBarListener() = default;

    /// Also for a tap on the tab that is selected already.
    virtual void onQVTabBarTabSelected(int index) = 0;
};

/// A framed row of equally wide text tabs, of which one is selected; at first, the first.
class QVTabBar : public engine::Node, public Focusable {
public:
    using Titles = std::vector<std::string>;

    static constexpr int kNoSelection = -1;

    static QVTabBar* create(const Titles& titles, float width) { return engine::create<QVTabBar>(titles, width); }
    using Node::init;
    bool init(const Titles& titles, float width);

    void setQVTabBarListener(QVTabBarListener* listener) { m_pListener = listener; }
    void setCustomTouchPriority(int priority) { m_pMenu->setTouchPriority(priority); }
    /// Whether a tap on another tab clicks; off unless set.
    void setPlayClick(bool play) { m_bPlayClick = play; }

    int getNumTabs() const { return static_cast<int>(m_vTabs.size()); }
    int getSelection() const { return m_iSelection; }
    /// Does not tell the listener. An index that has no tab selects the first.
    virtual void setSelection(int index);
    void updateUIBasedOnSelectedTab();

    /// The Tab key moves on to the next tab.
    void setFocus() override;

private:
    void _tabTapped(int index);
    void _choose(int index);

    engine::Menu* m_pMenu = nullptr;
    std::vector<QVTab*> m_vTabs;
    engine::WeakRef<QVTabBarListener> m_pListener;
    int m_iSelection = kNoSelection;
    bool m_bPlayClick = false;
};

namespace TabBarUtils {

/// The inset from the side of the window by which screens line their content up with a tab bar.
float getMarginHack();

}
