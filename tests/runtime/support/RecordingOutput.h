/*
 * Stands in for the audio engine's output and keeps a list of what was played instead of sounding
 * it. Loading wraps a file's bytes in a `Clip`, and playing copies those bytes into `m_vPlayed`,
 * so a test can tell sounds apart by comparing them with `contentsOf`. Stops, pauses and effect
 * gains leave no trace.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/core/FileUtils.h"

namespace test {

/// Takes the place of the mixer while it lives, and notes which files were played, and how.
class RecordingOutput final : public engine::SoundOutput {
public:
    struct Played {
        engine::EffectId id;  ///< 0 for music
        std::string bytes;
        bool isMusic;
        bool loop;
        // The gain at the start of playing; later changes to the music show only in `musicGain`.
        float gain;
    };

    /// Every sound lasts `length`.
    explicit RecordingOutput(engine::Clock::Duration length = std::chrono::seconds(2)) : m_length(length) {
        engine::AudioEngine::sharedInstance()->setOutput(this);
    }
    // Passes null unless `restoreTo` has named an output, which must then outlive this one.
    ~RecordingOutput() override { engine::AudioEngine::sharedInstance()->setOutput(m_pRestored); }
    /// What comes back once this goes.
    void restoreTo(engine::SoundOutput* output) { m_pRestored = output; }

    const std::vector<Played>& played() const { return m_vPlayed; }
    /// The bytes of a file of the app.
    static std::string contentsOf(std::string_view file) {
        // A missing file gives a text of its own, so a comparison fails visibly rather than
        // matching an empty clip.
        return engine::FileUtils::sharedInstance()->getFileData(file).value_or("no such file");
    }
    float musicGain() const { return m_fMusicGain; }

    std::shared_ptr<engine::SoundClip> loadEffect(std::string bytes) override { return _clip(std::move(bytes)); }
    std::shared_ptr<engine::SoundClip> loadMusic(std::string bytes) override { return _clip(std::move(bytes)); }
    void playEffect(engine::EffectId id, std::shared_ptr<engine::SoundClip> clip, bool loop, float gain) override {
        // The cast relies on both loaders making a `Clip`; a clip of another output must not be
        // passed in.
        m_vPlayed.push_back({id, static_cast<const Clip&>(*clip).bytes, false, loop, gain});
    }
    void setEffectGain(engine::EffectId, float) override {}
    void stopEffect(engine::EffectId) override {}
    void playMusic(std::shared_ptr<engine::SoundClip> clip, bool loop, float gain) override {
        m_vPlayed.push_back({0, static_cast<const Clip&>(*clip).bytes, true, loop, gain});
        m_fMusicGain = gain;
    }
    void setMusicGain(float gain) override { m_fMusicGain = gain; }
    void setMusicPaused(bool) override {}
    void stopMusic() override {}

private:
    struct Clip : engine::SoundClip {
        Clip(std::string data, engine::Clock::Duration length) : bytes(std::move(data)), length(length) {}
        engine::Clock::Duration duration() const override { return length; }
        std::string bytes;
        engine::Clock::Duration length;
    };

    // Effects and music share one kind of clip, so only `isMusic` in the record tells them apart.
    std::shared_ptr<engine::SoundClip> _clip(std::string bytes) {
        return std::make_shared<Clip>(std::move(bytes), m_length);
    }

    engine::Clock::Duration m_length;
    engine::SoundOutput* m_pRestored = nullptr;
    std::vector<Played> m_vPlayed;
    float m_fMusicGain = 1;
};

}
