/*
 * Plays, stops and queries sound records by category: effects go straight to the audio engine,
 * voice-overs and music to their fading players. An effect is followed through the id that
 * `playSound` stores in its record, whereas stopping a voice-over or music acts on whatever is
 * playing there, not on the record passed in. The manager is itself the accessibility element from
 * which the voice-over player takes its file.
 */
#include "runtime/sound/GPHSoundManager.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/Immortal.h"
#include "runtime/sound/GPHBGMusicPlayer.h"
#include "runtime/sound/GPHVoiceoverPlayer.h"

namespace glyphor::manager {

namespace {

/// A voice-over plays at this gain, whatever its record says.
constexpr float kVoiceoverGain = 0.79f;

engine::AudioEngine& audio() {
    return *engine::AudioEngine::sharedInstance();
}

GPHVoiceoverPlayer& voiceover() {
    return *GPHVoiceoverPlayer::sharedInstance();
}

GPHBGMusicPlayer& music() {
    return *GPHBGMusicPlayer::sharedInstance();
}

}

GPHSoundManager* GPHSoundManager::sharedInstance() {
    return &engine::immortal<GPHSoundManager>();
}

GPHSound* GPHSoundManager::playSound(GPHSound* sound) {
    if (!sound) return nullptr;
    switch (sound->getSoundCategory()) {
        case SoundCategory::Effect:
            // Playing the same record again overwrites the id, so later calls with that record
            // reach only its newest playback.
            sound->setSoundId(audio().playEffect(sound->getSoundFile(), sound->getWillLoop(), sound->getVolume()));
            break;
        case SoundCategory::Voiceover:
            // The flag and the file must both be set before `playVoiceover`, which ignores an
            // element whose flag is off and reads the file from it.
            setIsAccessibilityElement(true);
            setAccessibilityAudio(sound->getSoundFile());
            voiceover().playVoiceover(*this, kVoiceoverGain);
            break;
        case SoundCategory::BackgroundMusic:
            music().playBGMusic(sound->getSoundFile(), sound->getWillLoop(), sound->getVolume());
            break;
    }
    return sound;
}

bool GPHSoundManager::isSoundPlaying(const GPHSound* sound) const {
    if (!sound) return false;
    switch (sound->getSoundCategory()) {
        case SoundCategory::Voiceover: return voiceover().isVoiceoverPlaying();
        // True for any active music, whichever record started it, and also during the delay before
        // a start and the fade after a stop.
        case SoundCategory::BackgroundMusic: return music().isBGMusicPlaying();
        case SoundCategory::Effect: return sound->getSoundId() > 0 && audio().isEffectPlaying(sound->getSoundId());
    }
    return false;
}

void GPHSoundManager::stopSound(const GPHSound* sound) {
    if (!sound) return;
    switch (sound->getSoundCategory()) {
        case SoundCategory::Voiceover:
            voiceover().stopVoiceover();
            setIsAccessibilityElement(false);
            break;
        case SoundCategory::BackgroundMusic: music().stopBGMusic(); break;
        case SoundCategory::Effect:
            // A record that has not yet played as an effect still has the id -1, and there is
            // nothing to stop.
            if (sound->getSoundId() >= 0) audio().stopEffect(sound->getSoundId());
            break;
    }
}

void GPHSoundManager::stopSoundInCategory(SoundCategory category) {
    switch (category) {
        case SoundCategory::Voiceover:
            voiceover().stopVoiceover();
            setIsAccessibilityElement(false);
            break;
        case SoundCategory::BackgroundMusic: music().stopBGMusic(); break;
        case SoundCategory::Effect: _stopEffectsButTheVoiceover(); break;
    }
}

void GPHSoundManager::stopAllSounds() {
    voiceover().stopVoiceover();
    music().stopBGMusic();
    // The voice-over was only asked to stop and may still be fading, so its effect is spared while
    // the others are cut off.
    _stopEffectsButTheVoiceover();
}

void GPHSoundManager::hardStopSound(const GPHSound* sound) {
    if (!sound) return;
    switch (sound->getSoundCategory()) {
        case SoundCategory::Voiceover:
            voiceover().hardStopVoiceover();
            setIsAccessibilityElement(false);
            break;
        case SoundCategory::BackgroundMusic: audio().stopBackgroundMusic(); break;
        case SoundCategory::Effect:
            if (sound->getSoundId() != -1) audio().stopEffect(sound->getSoundId());
            break;
    }
}

void GPHSoundManager::hardStopAllSounds() {
    voiceover().hardStopVoiceover();
    music().hardStopBGMusic();
    // No effect is spared here, as the voice-over has already had its hard stop.
    audio().stopAllEffects();
}

void GPHSoundManager::applicationDidEnterBackground() {
    voiceover().stopVoiceover();
    // Noted before the pause, so that the return to the foreground resumes the music only if it
    // was playing at this moment.
    m_bMusicWasPlaying = audio().isBackgroundMusicPlaying();
    audio().pauseBackgroundMusic();
    _stopEffectsButTheVoiceover();
}

void GPHSoundManager::applicationWillEnterForeground() {
    if (m_bMusicWasPlaying) audio().resumeBackgroundMusic();
}

void GPHSoundManager::_stopEffectsButTheVoiceover() {
    // The voice-over shares the engine's effects with all other sounds, so a plain sweep would cut
    // its fade short. A negative id means that it holds no effect and there is nothing to spare.
    const engine::EffectId spared = voiceover().getVoiceoverSoundId();
    if (spared < 0) {
        audio().stopAllEffects();
    } else {
        audio().stopAllEffectsExcept(spared);
    }
}

}
