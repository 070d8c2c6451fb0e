#include "engine/audio/AudioEngine.h"

#include <algorithm>

#include "engine/core/FileUtils.h"
#include "engine/core/Immortal.h"
#include "engine/core/Log.h"
#include "engine/core/MissingAssets.h"

namespace engine {
namespace {

constexpr size_t kMaxSoundFileSize = 64 << 20;
/// How much decoded sound stays ready: some 50 MB.
constexpr std::chrono::minutes kCachedTime{5};

/// Not a number counts as silence.
float clampVolume(float volume) {
    return volume > 0 ? std::min(volume, 1.f) : 0;
}

Clock::Duration endOf(const SoundClip& clip, bool loop) {
    constexpr std::chrono::years kForever{100};
    return Clock::now() + (loop ? kForever : clip.duration());
}

}

AudioEngine* AudioEngine::sharedInstance() {
    return &immortal<AudioEngine>();
}

void AudioEngine::setOutput(SoundOutput* output) {
    stopAllEffects();
    stopBackgroundMusic();
    m_cache.clear();
    m_fEffectsVolume = m_fMusicVolume = 1;
    m_pOutput = output;
}

void AudioEngine::preloadEffect(std::string_view path) {
    _effectClip(path);
}

EffectId AudioEngine::playEffect(std::string_view path, bool loop, float gain) {
    auto clip = _effectClip(path);
    if (!clip) return kNoEffect;

    // Effects that are over are only forgotten: the output runs a little behind, and stopping them would cut them off.
    std::erase_if(m_effects, [now = Clock::now()](const auto& entry) { return entry.second.end <= now; });

    const EffectId id = ++m_iLastId;
    const Effect& effect = m_effects[id] = {endOf(*clip, loop), clampVolume(gain)};
    m_pOutput->playEffect(id, std::move(clip), loop, effect.gain * m_fEffectsVolume);
    return id;
}

bool AudioEngine::isEffectPlaying(EffectId id) const {
    const auto found = m_effects.find(id);
    return found != m_effects.end() && Clock::now() < found->second.end;
}

void AudioEngine::setEffectVolume(EffectId id, float gain) {
    const auto found = m_effects.find(id);
    if (found == m_effects.end()) return;
    found->second.gain = clampVolume(gain);
    m_pOutput->setEffectGain(id, found->second.gain * m_fEffectsVolume);
}

void AudioEngine::stopEffect(EffectId id) {
    if (m_effects.erase(id)) m_pOutput->stopEffect(id);
}

void AudioEngine::stopAllEffectsExcept(EffectId spared) {
    std::erase_if(m_effects, [&](const auto& entry) {
        if (entry.first == spared) return false;
        m_pOutput->stopEffect(entry.first);
        return true;
    });
}

void AudioEngine::setEffectsVolume(float volume) {
    m_fEffectsVolume = clampVolume(volume);
    for (const auto& [id, effect] : m_effects) m_pOutput->setEffectGain(id, effect.gain * m_fEffectsVolume);
}

void AudioEngine::playBackgroundMusic(std::string_view path, bool loop) {
    stopBackgroundMusic();
    const auto fullPath = _find(path);
    auto clip = fullPath ? _load(*fullPath, &SoundOutput::loadMusic) : nullptr;
    if (!clip) return;
    m_music = Music{endOf(*clip, loop)};
    m_pOutput->playMusic(std::move(clip), loop, m_fMusicVolume);
}

void AudioEngine::stopBackgroundMusic() {
    if (!m_music) return;
    m_music.reset();
    m_pOutput->stopMusic();
}

void AudioEngine::pauseBackgroundMusic() {
    if (!m_music || !isBackgroundMusicPlaying() || m_music->pausedAt) return;
    m_music->pausedAt = Clock::now();
    m_pOutput->setMusicPaused(true);
}

void AudioEngine::resumeBackgroundMusic() {
    if (!m_music || !m_music->pausedAt) return;
    m_music = Music{m_music->end + (Clock::now() - *m_music->pausedAt)};
    m_pOutput->setMusicPaused(false);
}

bool AudioEngine::isBackgroundMusicPlaying() const {
    return m_music && (m_music->pausedAt || Clock::now() < m_music->end);
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    m_fMusicVolume = clampVolume(volume);
    if (m_music) m_pOutput->setMusicGain(m_fMusicVolume);
}

std::optional<std::string> AudioEngine::_find(std::string_view path) const {
    if (!m_pOutput || path.empty()) return std::nullopt;
    auto fullPath = FileUtils::sharedInstance()->find(path);
    if (!fullPath && MissingAssets::report(path)) log("Missing sound: {}", path);
    return fullPath;
}

std::shared_ptr<SoundClip> AudioEngine::_load(const std::string& fullPath, Loader loader) {
    auto bytes = FileUtils::sharedInstance()->getFileData(fullPath, kMaxSoundFileSize);
    if (!bytes) return nullptr;
    auto clip = (m_pOutput->*loader)(std::move(*bytes));
    if (!clip && m_brokenFiles.insert(fullPath).second) log("Cannot play the sound {}", fullPath);
    return clip;
}

std::shared_ptr<SoundClip> AudioEngine::_effectClip(std::string_view path) {
    const auto fullPath = _find(path);
    if (!fullPath) return nullptr;

    if (const auto cached = std::ranges::find(m_cache, *fullPath, &CachedClip::path); cached != m_cache.end()) {
        m_cache.splice(m_cache.begin(), m_cache, cached);
        return cached->clip;
    }
    auto clip = _load(*fullPath, &SoundOutput::loadEffect);
    if (clip) {
        m_cache.push_front({*fullPath, clip});
        _trimCache();
    }
    return clip;
}

void AudioEngine::_trimCache() {
    Clock::Duration total{};
    auto firstDropped = m_cache.begin();
    while (firstDropped != m_cache.end() && total < kCachedTime) total += firstDropped++->clip->duration();
    m_cache.erase(firstDropped, m_cache.end());
}

}
