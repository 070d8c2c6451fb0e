/*
 * Plays one sound file through the shared audio engine, as an effect or as background music.
 * `playSound` records which in `m_iSoundId`, and stopping, asking and changing the volume go by
 * that id to the music channel or to the effect.
 */
#include "runtime/model/Sound.h"

#include <algorithm>

#include "engine/audio/AudioEngine.h"
#include "engine/core/FileUtils.h"
#include "runtime/model/actor/AssetPaths.h"

namespace runtime {
namespace {

/// What a playing effect is turned down to in place of 0.
constexpr float kQuietestEffect = 0.001f;

engine::AudioEngine& audio() {
    return *engine::AudioEngine::sharedInstance();
}

std::string resolve(std::string_view url) {
    const std::string path = AssetPaths::find(url, true);
    // An empty path is returned as it is, without a look among the uncommitted files.
    return path.empty() || engine::FileUtils::sharedInstance()->isFileExist(path) ? path : AssetPaths::uncommitted(url);
}

}

// The path is resolved from `m_sUrl`, so that member has to be declared before `m_sPath`.
Sound::Sound(std::string name, std::string url)
    : m_sName(std::move(name)), m_sUrl(std::move(url)), m_sPath(resolve(m_sUrl)) {}

std::string Sound::getAbsolutePath() const {
    return m_sPath.empty() ? m_sPath : engine::FileUtils::sharedInstance()->fullPathForFilename(m_sPath);
}

void Sound::playSound(bool asMusic) {
    if (asMusic) {
        audio().stopBackgroundMusic();
        audio().setBackgroundMusicVolume(m_fVolume);
        audio().playBackgroundMusic(m_sPath);
        m_iSoundId = kMusic;
    } else {
        // Only one id is kept, so the previous play is stopped before its id is overwritten.
        audio().stopEffect(m_iSoundId);
        m_iSoundId = audio().playEffect(m_sPath, false, m_fVolume);
    }
}

void Sound::stopSound() {
    if (m_iSoundId == kMusic) {
        audio().stopBackgroundMusic();
    } else {
        audio().stopEffect(m_iSoundId);
    }
}

bool Sound::isPlaying() const {
    return m_iSoundId == kMusic ? audio().isBackgroundMusicPlaying() : audio().isEffectPlaying(m_iSoundId);
}

void Sound::setVolume(float volume) {
    m_fVolume = std::clamp(volume, 0.f, 1.f);
    if (m_iSoundId == kMusic) {
        audio().setBackgroundMusicVolume(m_fVolume);
    } else {
        // `m_fVolume` itself stays 0, and so does what `getVolume` gives.
        audio().setEffectVolume(m_iSoundId, m_fVolume == 0 ? kQuietestEffect : m_fVolume);
    }
}

}
