#pragma once

#include <vector>

#include "engine/render/Label.h"

/// Labels of different fonts and sizes, edge to edge on one line.
class TextLineLayout : public engine::Node {
public:
    using Labels = std::vector<engine::Label*>;

    static TextLineLayout* create(const Labels& labels) { return engine::create<TextLineLayout>(labels); }
    using Node::init;
    bool init(const Labels& labels);

    /// For the first labels, in order.
    void setFontSizes(const std::vector<float>& sizes);

private:
    void _layout();

    Labels m_vLabels;
};
