#pragma once

#include <memory>
#include <string>

#include "engine/core/Clock.h"

namespace engine {

/// Names one playing of an effect. Ids start at 1 and are never reused.
using EffectId = int;

/// A sound that an output has made ready to play.
class SoundClip {
public:
    virtual ~SoundClip() = default;
    virtual Clock::Duration duration() const = 0;
};

/// What the audio engine asks of the host: decoding and mixing. The engine keeps the time itself, so an output is
/// never asked whether a sound has ended. Gains run from 0 to 1.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;

    /// Both take the bytes of a sound file and give null when it cannot be played.
    virtual std::shared_ptr<SoundClip> loadEffect(std::string bytes) = 0;
    virtual std::shared_ptr<SoundClip> loadMusic(std::string bytes) = 0;

    virtual void playEffect(EffectId id, std::shared_ptr<SoundClip> clip, bool loop, float gain) = 0;
    virtual void setEffectGain(EffectId id, float gain) = 0;
    virtual void stopEffect(EffectId id) = 0;

    /// Replaces the music that is playing.
    virtual void playMusic(std::shared_ptr<SoundClip> clip, bool loop, float gain) = 0;
    virtual void setMusicGain(float gain) = 0;
    virtual void setMusicPaused(bool paused) = 0;
    virtual void stopMusic() = 0;
};

}
