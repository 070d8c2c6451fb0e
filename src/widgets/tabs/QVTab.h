#pragma once

#include <string_view>

#include "engine/ui/MenuItem.h"

/// One tab of a `QVTabBar`: a title on a plain ground, both brighter while it is the selected one.
class QVTab : public engine::MenuItem {
public:
    static constexpr engine::Color kToggledGround{84, 110, 163};

    static QVTab* create(std::string_view title, engine::Size size) { return engine::create<QVTab>(title, size); }
    using MenuItem::init;
    bool init(std::string_view title, engine::Size size);

    void setToggle(bool toggled);

    void selected() override;
    void unselected() override;

private:
    void _showState();

    Node* m_pGround = nullptr;
    Node* m_pLabel = nullptr;
    bool m_bToggled = false;
};
