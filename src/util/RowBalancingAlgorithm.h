#pragma once

#include <span>
#include <vector>

namespace util {

/// Spreads items, such as tags, over rows of similar width.
class RowBalancingAlgorithm {
public:
    /// For each item: where the next row begins when a row begins with that item. Follow them from 0 to the number of
    /// items. An item wider than `maxWidth` puts all on one row.
    static std::vector<int> getLineBreakIndices(std::span<const float> widths, float spacing, float maxWidth);
};

}
