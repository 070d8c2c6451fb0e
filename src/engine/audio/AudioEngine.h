#pragma once

#include <list>
#include <map>
#include <optional>
#include <set>
#include <string_view>

#include "engine/audio/SoundOutput.h"

namespace engine {

/// What `playEffect` gives for a sound that cannot be played.
inline constexpr EffectId kNoEffect = 0;

/// Plays any number of effects and one piece of music, on the main thread. Files are found through the search paths;
/// a missing or broken one is silence and one log line. Sounds end by the engine's `Clock`, heard or not.
/// Volumes run from 0 to 1. Every id is safe to pass: one that is stale, negative or `kNoEffect` names nothing.
class AudioEngine {
public:
    static AudioEngine* sharedInstance();

    /// Set by the host, which takes it back with null. Stops all sound and restores the volumes.
    void setOutput(SoundOutput* output);

    void preloadEffect(std::string_view path);
    /// `gain` is the effect's own volume, which the effects volume scales.
    EffectId playEffect(std::string_view path, bool loop = false, float gain = 1);
    bool isEffectPlaying(EffectId id) const;
    void setEffectVolume(EffectId id, float gain);
    void stopEffect(EffectId id);
    void stopAllEffects() { stopAllEffectsExcept(kNoEffect); }
    void stopAllEffectsExcept(EffectId spared);

    float getEffectsVolume() const { return m_fEffectsVolume; }
    void setEffectsVolume(float volume);

    /// Stops the music that was playing, even when `path` cannot be played.
    void playBackgroundMusic(std::string_view path, bool loop = false);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    /// True of paused music too.
    bool isBackgroundMusicPlaying() const;

    float getBackgroundMusicVolume() const { return m_fMusicVolume; }
    void setBackgroundMusicVolume(float volume);

private:
    struct Effect {
        Clock::Duration end;
        float gain;
    };
    struct Music {
        Clock::Duration end;
        std::optional<Clock::Duration> pausedAt;
    };
    struct CachedClip {
        std::string path;
        std::shared_ptr<SoundClip> clip;
    };
    using Loader = std::shared_ptr<SoundClip> (SoundOutput::*)(std::string);

    std::optional<std::string> _find(std::string_view path) const;
    std::shared_ptr<SoundClip> _load(const std::string& fullPath, Loader loader);
    std::shared_ptr<SoundClip> _effectClip(std::string_view path);
    void _trimCache();

    SoundOutput* m_pOutput = nullptr;
    std::map<EffectId, Effect> m_effects;
    std::optional<Music> m_music;
    std::list<CachedClip> m_cache;  // the most recently played first
    std::set<std::string> m_brokenFiles;
    EffectId m_iLastId = kNoEffect;
    float m_fEffectsVolume = 1;
    float m_fMusicVolume = 1;
};

}
