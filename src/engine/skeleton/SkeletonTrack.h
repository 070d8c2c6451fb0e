#pragma once

#include <deque>
#include <map>
#include <optional>
#include <utility>

#include "engine/skeleton/SkeletonPose.h"

namespace engine {

/// Plays the animations of one skeleton, one after another, and blends each in. The clips must outlive it.
class SkeletonTrack {
public:
    /// Replaces what is playing and queued. `shown` is the pose that it blends in from.
    void play(const SkeletonClip& clip, bool loop, const SkeletonPose& shown);
    /// Plays it once the one before has run through.
    void queue(const SkeletonClip& clip, bool loop);
    void clear();
    void setMix(const SkeletonClip& from, const SkeletonClip& to, float seconds) { m_mixes[{&from, &to}] = seconds; }

    const SkeletonClip* getCurrent() const { return m_entries.empty() ? nullptr : m_entries.front().clip; }

    /// Moves on and sets `pose`, unless nothing plays.
    void advance(double seconds, const SkeletonPose& setup, SkeletonPose& pose);

private:
    struct Entry {
        const SkeletonClip* clip;
        bool loop;
    };
    struct Blend {
        SkeletonPose from;
        float duration;
    };

    void _beginBlend(const SkeletonClip* from, const SkeletonClip* to, const SkeletonPose& shown);

    std::deque<Entry> m_entries;  // the first is playing
    double m_fTime = 0;
    std::optional<Blend> m_blend;
    std::map<std::pair<const SkeletonClip*, const SkeletonClip*>, float> m_mixes;
};

}
