#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

namespace engine {
class Image;
}

namespace runtime {

/// What the camera senses with: one sample for each block of 4 by 4 pixels, and whether it has just changed.
/// Places and areas are in cells from the top left. Outside the grid nothing moves and all is black.
class MotionGrid {
public:
    static constexpr int kCellSize = 4;

    void addFrame(const engine::Image& frame);
    engine::Size getSize() const { return {m_iColumns, m_iRows}; }

    /// The share of `area` that moves.
    float getMotion(const engine::Rect& area) const;
    /// How far the middle of the motion in `area` has travelled over the last few frames.
    engine::Point getTravel(const engine::Rect& area) const;
    /// The column and the row that have the most cells of that colour; nothing when both are the first.
    std::optional<engine::Point> findColor(engine::Color color, float tolerance) const;
    engine::Color getColorAt(engine::Point cell) const;

private:
    /// The cells that pass a test, counted for each column and each row of an area.
    struct Tally {
        engine::Point busiest;
        int total = 0;
    };

    template <class Test>
    Tally _tally(const engine::Rect& area, Test test) const;
    engine::Point _findCenter(const std::vector<uint8_t>& moved, const engine::Rect& area) const;

    engine::Size m_frameSize;
    int m_iColumns = 0;
    int m_iRows = 0;
    unsigned m_iFrames = 0;
    std::vector<engine::Color> m_vSamples;
    std::vector<uint8_t> m_vMoved;
    std::vector<uint8_t> m_vMovedBefore;
};

}
