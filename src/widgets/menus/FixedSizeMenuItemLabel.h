#pragma once

#include "engine/ui/MenuItem.h"

/// A link: a label item that keeps its size when pressed and blends to another colour instead.
class FixedSizeMenuItemLabel : public engine::MenuItemLabel {
public:
    static FixedSizeMenuItemLabel* create(Node* label, engine::ColorF normal, engine::ColorF selected) {
        return engine::create<FixedSizeMenuItemLabel>(label, normal, selected);
    }
    using MenuItemLabel::init;
    bool init(Node* label, engine::ColorF normal, engine::ColorF selected);

    void selected() override;
    void unselected() override;

private:
    void _blend(float from, float to);
    void _showBlend(float share);

    engine::ColorF m_normalColor;
    engine::ColorF m_selectedColor;
};
