/*
 * Places a column of nodes from within the constructor, measuring nodes with their scale and gaps
 * through dp. In a fixed area, excess height is taken first from the gaps and then from one chosen
 * node; given a pointer to a size, the area takes the height of the column instead. _layout comes
 * last, as it relies on the final gaps and scales. The nodes must not be null, and hidden ones
 * take up room too.
 */
#include "widgets/layout/ResponsiveLinearLayout.h"

using namespace engine;

namespace appui {

namespace {

template <class T>
std::vector<T> joined(std::vector<T> first, const std::vector<T>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

}

ResponsiveLinearLayout::ResponsiveLinearLayout(NodeList nodes, const Spacings& spacings, Size size,
                                               std::optional<size_t> scalableIndex)
    : m_vNodes(std::move(nodes)), m_vSpacings(spacings) {
    _adjustSpacings(_measure() - size.height);
    // Measured again to find what the gaps could not give: a column of 460 in an area of 400, with
    // 40 of slack, is still 20 too high, and that comes off the node.
    if (scalableIndex) _adjustScalableNode(*scalableIndex, _measure() - size.height);
    _layout(size);
}

// The index counts through the joined list, so the first of moreNodes comes right after the last
// of nodes.
ResponsiveLinearLayout::ResponsiveLinearLayout(NodeList nodes, Spacings spacings, const NodeList& moreNodes,
                                               const Spacings& moreSpacings, Size size,
                                               std::optional<size_t> scalableIndex)
    : ResponsiveLinearLayout(joined(std::move(nodes), moreNodes), joined(std::move(spacings), moreSpacings), size,
                             scalableIndex) {}

ResponsiveLinearLayout::ResponsiveLinearLayout(NodeList nodes, const Spacings& spacings, Size* size)
    : m_vNodes(std::move(nodes)), m_vSpacings(spacings) {
    if (!size) return;
    // Only the height is written. The width is read to centre the nodes, so the caller must have
    // set it.
    size->height = _measure();
    _layout(*size);
}

float ResponsiveLinearLayout::_measure() const {
    float height = _measureSpacings();
    for (const Node* node : m_vNodes) height += heightOf(node);
    return height;
}

float ResponsiveLinearLayout::_measureSpacings() const {
    float height = 0;
    for (const Spacing& spacing : m_vSpacings) height += dp(spacing.getDesired());
    return height;
}

float ResponsiveLinearLayout::_measureSpacingSlack() const {
    float slack = 0;
    for (const Spacing& spacing : m_vSpacings) slack += dp(spacing.getDesired() - spacing.getMin());
    return slack;
}

void ResponsiveLinearLayout::_adjustSpacings(float overflow) {
    if (overflow <= 0) return;
    const float slack = _measureSpacingSlack();
    // Without slack there is nothing to divide by. An overflow beyond the slack makes this
    // negative, and std::max then settles on the minimum.
    const float kept = slack > 0 ? 1 - overflow / slack : 0;
    for (Spacing& spacing : m_vSpacings)
        spacing = {std::max(spacing.getDesired() * kept, spacing.getMin()), spacing.getMin()};
}

void ResponsiveLinearLayout::_adjustScalableNode(size_t index, float overflow) const {
    if (overflow <= 0 || index >= m_vNodes.size()) return;
    Node* node = m_vNodes[index];
    const float height = heightOf(node);
    // The height includes the present scale, which is therefore multiplied: 100 high at scale 0.5
    // with 20 too many gives 0.5 * 80 / 100 = 0.4. An overflow larger than the height gives 0.
    if (height > 0) node->setScale(node->getScale() * std::max(height - overflow, 0.f) / height);
}

void ResponsiveLinearLayout::_layout(Size size) const {
    float top = size.height;
    // A node is placed only if another spacing follows its own, so the bottom margin is not read
    // here. With i + 1 on the left, an empty list of spacings cannot wrap round below 0.
    for (size_t i = 0; i < m_vNodes.size() && i + 1 < m_vSpacings.size(); ++i) {
        const float height = heightOf(m_vNodes[i]);
        top -= dp(m_vSpacings[i].getDesired());
        // In an area 200 high, a top margin of 10 and a node 40 high put the centre at 170.
        m_vNodes[i]->setPosition({size.width / 2, top - height / 2});
        top -= height;
    }
}

}
