#pragma once

#include <array>

#include "engine/input/Accelerometer.h"

namespace runtime {

/// Turns tilt into arrow keys and tilt events while the project plays. A moderate tilt repeats on every second
/// sample, a steep one on every sample, and only a level sample lets the keys go.
class TiltKeys {
public:
    void sample(const engine::Acceleration& acceleration);

private:
    enum Direction { Left, Right, Backward, Forward, DirectionCount };

    void _sampleAxis(double tilt, Direction negative, Direction positive);

    std::array<bool, DirectionCount> m_skipsNext{};
};

}
