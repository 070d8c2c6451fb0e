/*
 * Sets labels in a row and then raises them until their baselines meet, whatever their fonts and
 * sizes. Creation and a change of font sizes both end in the same layout pass.
 */
#include "widgets/text/TextLineLayout.h"

#include "platform/CppUtil.h"
#include "widgets/layout/Layout.h"

using namespace engine;

namespace {

/// Negative: from the baseline down to the label's lower edge.
float descenderOf(const Label* label) {
    return static_cast<float>(
        data::CppUtil::getFontDescender(label->getFontName(), static_cast<int>(label->getFontSize())));
}

}

bool TextLineLayout::init(const Labels& labels) {
    m_vLabels = labels;
    for (Label* label : labels) addChild(label);
    setAnchorPoint(Anchor::Center);
    _layout();
    return true;
}

void TextLineLayout::setFontSizes(const std::vector<float>& sizes) {
    // Surplus sizes are ignored, and labels beyond the list keep theirs.
    for (size_t i = 0; i < std::min(sizes.size(), m_vLabels.size()); ++i) m_vLabels[i]->setFontSize(sizes[i]);
    _layout();
}

void TextLineLayout::_layout() {
    setContentSize(layOutRow({m_vLabels.begin(), m_vLabels.end()}, 0, Anchor::Bottom));

    // The deepest descender fixes the shared baseline: with -4 and -10 it lies at 10, so the first
    // label rises by 6 and the second by 0.
    float baseline = 0;
    for (const Label* label : m_vLabels) baseline = std::max(baseline, -descenderOf(label));
    for (Label* label : m_vLabels) label->setPositionY(label->getPositionY() + baseline + descenderOf(label));
}
