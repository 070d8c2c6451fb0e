#pragma once

#include <optional>
#include <vector>

#include "widgets/layout/Layout.h"

namespace appui {

/// A gap that may shrink, in points.
class Spacing {
public:
    constexpr Spacing(float desired, float minimum) : m_fDesired(desired), m_fMin(minimum) {}

    constexpr float getDesired() const { return m_fDesired; }
    constexpr float getMin() const { return m_fMin; }

private:
    float m_fDesired;
    float m_fMin;
};

/// Stacks nodes, anchored at their centres, from the top of an area down. Constructing one does the work.
///
/// There is one more spacing than nodes: the first is the top margin and the last the bottom margin.
class ResponsiveLinearLayout {
public:
    using Spacings = std::vector<Spacing>;

    /// When the column is too high the gaps shrink first, and then the node at `scalableIndex`.
    ResponsiveLinearLayout(NodeList nodes, const Spacings& spacings, engine::Size size,
                           std::optional<size_t> scalableIndex = std::nullopt);
    ResponsiveLinearLayout(NodeList nodes, Spacings spacings, const NodeList& moreNodes, const Spacings& moreSpacings,
                           engine::Size size, std::optional<size_t> scalableIndex = std::nullopt);
    /// Shrinks nothing, and sets the height of `size` to what the column needs.
    ResponsiveLinearLayout(NodeList nodes, const Spacings& spacings, engine::Size* size);

private:
    float _measure() const;
    float _measureSpacings() const;
    float _measureSpacingSlack() const;
    void _adjustSpacings(float overflow);
    void _adjustScalableNode(size_t index, float overflow) const;
    void _layout(engine::Size size) const;

    NodeList m_vNodes;
    Spacings m_vSpacings;
};

}
