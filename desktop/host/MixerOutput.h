#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <vector>

#include "engine/audio/SoundOutput.h"

namespace desktop {

/// The engine's sound output on SDL2_mixer. Plays MP3, WAV and Ogg files. With no sound device it mixes all the same,
/// and nothing is heard. There can be one at a time.
class MixerOutput final : public engine::SoundOutput {
public:
    enum class Device { Speakers, None };

    static constexpr int kSampleRate = 44100;
    static constexpr int kOutputChannels = 2;

    explicit MixerOutput(Device device);
    ~MixerOutput() override;
    MixerOutput(const MixerOutput&) = delete;
    MixerOutput& operator=(const MixerOutput&) = delete;

    /// Waits for the next `length` of what the mixer puts out, and gives it: left and right samples in turn.
    std::vector<int16_t> record(std::chrono::milliseconds length);

    /// How many effects have started since the mixer opened, heard or not.
    int getEffectsStarted() const { return m_iEffectsStarted; }

    std::shared_ptr<engine::SoundClip> loadEffect(std::string bytes) override;
    std::shared_ptr<engine::SoundClip> loadMusic(std::string bytes) override;
    void playEffect(engine::EffectId id, std::shared_ptr<engine::SoundClip> clip, bool loop, float gain) override;
    void setEffectGain(engine::EffectId id, float gain) override;
    void stopEffect(engine::EffectId id) override;
    void playMusic(std::shared_ptr<engine::SoundClip> clip, bool loop, float gain) override;
    void setMusicGain(float gain) override;
    void setMusicPaused(bool paused) override;
    void stopMusic() override;

private:
    static constexpr int kVoiceCount = 64;

    /// The effect last started on a channel of the mixer.
    struct Voice {
        engine::EffectId id = 0;
        bool loop = false;
        std::shared_ptr<engine::SoundClip> clip;
    };

    int _channelForNewEffect() const;
    template <class Function>
    void _withChannelOf(engine::EffectId id, Function function);

    std::array<Voice, kVoiceCount> m_vVoices;
    std::shared_ptr<engine::SoundClip> m_pMusic;
    bool m_bOpen = false;
    int m_iEffectsStarted = 0;
};

}
