/*
 * Samples one pixel per cell of each camera frame and flags the cells whose brightness jumped
 * since the frame before. Motion, travel and colour search all go through _tally, which counts the
 * passing cells per column and row of an area. A second set of flags from an earlier frame gives
 * getTravel something to compare with.
 */
#include "runtime/stage/camera/MotionGrid.h"

#include "engine/render/Image.h"

namespace runtime {
namespace {

using engine::Color;
using engine::Point;
using engine::Rect;

constexpr int kMotionThreshold = 64;
constexpr unsigned kFramesPerComparison = 8;

int brightnessOf(Color color) {
    return color.r + color.g + color.b;
}

/// From 0 to `count`, even for NaN.
int toIndex(float place, int count) {
    // Clamps before the cast, since converting a float outside the range of int is undefined.
    return static_cast<int>(std::fmin(std::fmax(place, 0), count));
}

int firstLargest(const std::vector<int>& sums) {
    return static_cast<int>(std::ranges::max_element(sums) - sums.begin());
}

}

void MotionGrid::addFrame(const engine::Image& frame) {
    if (std::exchange(m_frameSize, frame.getSize()) != frame.getSize()) {
        m_iColumns = frame.getWidth() / kCellSize;
        m_iRows = frame.getHeight() / kCellSize;
        m_vSamples.assign(static_cast<size_t>(m_iColumns) * m_iRows, engine::kWhite);
        m_vMoved.assign(m_vSamples.size(), false);
        m_vMovedBefore = m_vMoved;
    }
    // Every eighth frame the flags of the previous frame become the old ones, and the loop below
    // overwrites the others. So the old flags lag by 1 to 8 frames: frame 8 is compared with 7,
    // and so is frame 15.
    if (++m_iFrames % kFramesPerComparison == 0) m_vMoved.swap(m_vMovedBefore);

    for (int cell = 0; cell < std::ssize(m_vSamples); ++cell) {
        const Color sample = frame.getPixel(cell % m_iColumns * kCellSize + 1, cell / m_iColumns * kCellSize);
        m_vMoved[cell] = std::abs(brightnessOf(sample) - brightnessOf(m_vSamples[cell])) > kMotionThreshold;
        m_vSamples[cell] = sample;
    }
}

template <class Test>
MotionGrid::Tally MotionGrid::_tally(const Rect& area, Test test) const {
    const int left = toIndex(area.minX(), m_iColumns);
    const int top = toIndex(area.minY(), m_iRows);
    // Rounding outward takes in cells that the area only touches: x from 1.5 to 3.2 covers columns
    // 1, 2 and 3.
    std::vector<int> columnSums(std::max(toIndex(std::ceil(area.maxX()), m_iColumns) - left, 0));
    std::vector<int> rowSums(std::max(toIndex(std::ceil(area.maxY()), m_iRows) - top, 0));

    int total = 0;
    for (size_t row = 0; row < rowSums.size(); ++row) {
        for (size_t column = 0; column < columnSums.size(); ++column) {
            if (!test((top + row) * m_iColumns + left + column)) continue;
            ++columnSums[column];
            ++rowSums[row];
            ++total;
        }
    }
    // Column and row are chosen apart, so the cell where they cross need not pass the test itself.
    return {{left + firstLargest(columnSums), top + firstLargest(rowSums)}, total};
}

float MotionGrid::getMotion(const Rect& area) const {
    if (area.isEmpty()) return 0;
    const int moving = _tally(area, [this](size_t cell) { return m_vMoved[cell]; }).total;
    // An area 1.5 wide and 1 high that touches two moving cells gives 2 / 1.5, hence the cap at 1.
    return moving == 0 ? 0 : std::min(moving / (area.size.width * area.size.height), 1.f);
}

Point MotionGrid::_findCenter(const std::vector<uint8_t>& moved, const Rect& area) const {
    return _tally(area, [&](size_t cell) { return moved[cell]; }).busiest;
}

Point MotionGrid::getTravel(const Rect& area) const {
    return _findCenter(m_vMoved, area) - _findCenter(m_vMovedBefore, area);
}

std::optional<Point> MotionGrid::findColor(Color color, float tolerance) const {
    const auto isNear = [tolerance](uint8_t level, uint8_t wanted) {
        // Wanted 10 with tolerance 0.25 accepts 7 to 12; wanted 0 accepts only 0.
        return level >= std::trunc((1 - tolerance) * wanted) && level <= (1 + tolerance) * wanted;
    };
    const auto matches = [&](size_t cell) {
        const Color sample = m_vSamples[cell];
        return isNear(sample.r, color.r) && isNear(sample.g, color.g) && isNear(sample.b, color.b);
    };
    const Point cell = _tally({{}, getSize()}, matches).busiest;
    return cell == Point() ? std::nullopt : std::optional(cell);
}

Color MotionGrid::getColorAt(Point cell) const {
    // Written as a negated test so that NaN gives black too.
    if (!(cell.x >= 0 && cell.x < m_iColumns && cell.y >= 0 && cell.y < m_iRows)) return engine::kBlack;
    return engine::Color::rgb(m_vSamples[static_cast<int>(cell.y) * m_iColumns + static_cast<int>(cell.x)].toRgb());
}

}
