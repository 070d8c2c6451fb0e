#pragma once

// How one value of a skeleton changes over time.

#include <algorithm>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {

/// How a value travels from one key to the next.
struct Curve {
    enum class Kind { Linear, Stepped, Bezier };

    Kind kind = Kind::Linear;
    /// Of a Bézier curve from (0, 0) to (1, 1), with x the time and y the way.
    Point control1;
    Point control2;

    /// The share of the way that is covered after this share of the time.
    float at(float time) const;
};

template <class Value>
struct Timeline {
    struct Key {
        float time = 0;
        Value value{};
        Curve curve;
    };

    /// The index of the bone or the slot.
    size_t target = 0;
    /// In order of time, and never none.
    std::vector<Key> keys;

    /// Sets `value` as it is at `time`, through `blend(from, to, fraction)`. Before the first key it is left alone.
    void apply(float time, Value& value, auto blend) const {
        const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
        if (next == keys.begin()) return;

        const Key& key = *std::prev(next);
        if (next == keys.end()) {
            value = key.value;
        } else {
            value = blend(key.value, next->value, key.curve.at((time - key.time) / (next->time - key.time)));
        }
    }
};

}
