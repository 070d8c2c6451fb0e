/*
 * Keeps one clock, `m_fTime`, for the first entry and for the blend into it. Each step carries the
 * clock past finished entries, rebuilds the pose from the setup, applies the clip and then mixes
 * in the remembered old pose.
 */
#include "engine/skeleton/SkeletonTrack.h"

namespace engine {

void SkeletonTrack::play(const SkeletonClip& clip, bool loop, const SkeletonPose& shown) {
    // Must run before the entries are replaced, as it needs the clip that is playing until now.
    _beginBlend(getCurrent(), &clip, shown);
    m_entries = {{&clip, loop}};
    m_fTime = 0;
}

void SkeletonTrack::queue(const SkeletonClip& clip, bool loop) {
    if (m_entries.size() == 1) {
        // What has been playing for long finishes the round that it is in.
        const auto [current, loops] = m_entries.front();
        if (current->duration > 0 && m_fTime > current->duration) {
            // A looping clip of 2 seconds at 7.5 goes back to 1.5, so the next one starts 0.5
            // seconds later. The blend shares this clock and would be replayed if it stayed.
            m_fTime = loops ? std::fmod(m_fTime, current->duration) : current->duration;
            m_blend.reset();
        }
    }
    m_entries.push_back({&clip, loop});
}

void SkeletonTrack::clear() {
    m_entries.clear();
    m_blend.reset();
    m_fTime = 0;
}

void SkeletonTrack::advance(double seconds, const SkeletonPose& setup, SkeletonPose& pose) {
    if (m_entries.empty()) return;

    if (std::isfinite(seconds)) m_fTime += seconds;
    while (m_entries.size() > 1 && m_fTime >= getCurrent()->duration) {
        m_fTime -= getCurrent()->duration;
        // `pose` still holds what was last shown, so this must happen before it is reset to the
        // setup.
        _beginBlend(getCurrent(), m_entries[1].clip, pose);
        m_entries.pop_front();
    }

    const auto [clip, loop] = m_entries.front();
    const double length = clip->duration;
    // Rounding down also wraps a negative clock: -0.5 in a clip of 2 seconds becomes 1.5.
    const double time = loop && length > 0 ? m_fTime - std::floor(m_fTime / length) * length : m_fTime;
    pose = setup;
    clip->apply(static_cast<float>(std::clamp(time, 0., length)), pose);

    // Dropping a finished blend first also keeps a duration of 0 out of the division below.
    if (m_blend && std::abs(m_fTime) >= m_blend->duration) m_blend.reset();
    if (m_blend) pose.mixWith(m_blend->from, static_cast<float>(std::abs(m_fTime)) / m_blend->duration);
}

void SkeletonTrack::_beginBlend(const SkeletonClip* from, const SkeletonClip* to, const SkeletonPose& shown) {
    const auto mix = m_mixes.find({from, to});
    m_blend = mix == m_mixes.end() ? std::nullopt : std::optional(Blend{shown, mix->second});
}

}
