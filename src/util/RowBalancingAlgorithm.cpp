/*
 * Chooses row breaks from the last item backwards: the least cost from an item on is that of its
 * row plus the least cost, already known, of what follows.
 */
#include "util/RowBalancingAlgorithm.h"

namespace util {
namespace {

constexpr float kOverflowCost = 2147483648.0f;

/// The square of the room that the row leaves.
float rowCost(std::span<const float> row, float spacing, float maxWidth) {
    float slack = maxWidth - row.front();
    for (const float width : row.subspan(1)) slack -= width + spacing;
    return slack < 0 ? kOverflowCost : slack * slack;
}

}

std::vector<int> RowBalancingAlgorithm::getLineBreakIndices(std::span<const float> widths, float spacing,
                                                            float maxWidth) {
    const int count = static_cast<int>(widths.size());
    std::vector<int> nextRow(count, count);
    std::vector<float> leastCost(count);
    for (int first = count - 1; first >= 0; --first) {
        leastCost[first] = rowCost(widths.subspan(first), spacing, maxWidth);
        for (int next = count - 1; next > first; --next) {
            const float cost = rowCost(widths.subspan(first, next - first), spacing, maxWidth) + leastCost[next];
            // Ties keep the later break. Widths 4, 4, 4 with spacing 1 and `maxWidth` 10 cost 37
            // from item 0 with a break at 2 or at 1, giving {2, 3, 3}.
            if (cost >= leastCost[first]) continue;
            leastCost[first] = cost;
            nextRow[first] = next;
        }
    }
    return nextRow;
}

}
