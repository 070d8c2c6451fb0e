/*
 * Connects the two fading players to the audio engine. The voice-over plays as an effect and is
 * followed by its sound id, while the music uses the engine's background channel, which needs no
 * id. The base class decides when to start, fade and silence; the overrides here carry it out.
 */
#include "engine/audio/AudioEngine.h"
#include "engine/core/Immortal.h"
#include "runtime/sound/GPHBGMusicPlayer.h"
#include "runtime/sound/GPHVoiceoverPlayer.h"
#include "runtime/sound/VexlorUIAccessibility.h"

namespace glyphor::manager {

namespace {

engine::AudioEngine& audio() {
    return *engine::AudioEngine::sharedInstance();
}

}

// The voice-over

GPHVoiceoverPlayer* GPHVoiceoverPlayer::sharedInstance() {
    return &engine::immortal<GPHVoiceoverPlayer>();
}

void GPHVoiceoverPlayer::playVoiceover(const VexlorUIAccessibility& element, float gain) {
    m_fGain = gain;
    // An element whose flag is off leaves the current voice-over alone, whereas an empty audio
    // name ends it through `_request`.
    if (element.isAccessibilityElement()) _request(element.accessibilityAudio());
}

void GPHVoiceoverPlayer::updateTweenAction(float value, std::string_view) {
    if (m_iSoundId >= 0) audio().setEffectVolume(m_iSoundId, value);
}

void GPHVoiceoverPlayer::_start() {
    m_iSoundId = audio().playEffect(_file(), false, m_fGain);
}

void GPHVoiceoverPlayer::_silence() {
    if (m_iSoundId >= 0) audio().stopEffect(m_iSoundId);
    // Marks that no effect is held, so later volume changes and stops are skipped.
    m_iSoundId = -1;
}

bool GPHVoiceoverPlayer::_isPlaying() const {
    return audio().isEffectPlaying(m_iSoundId);
}

// The background music

GPHBGMusicPlayer* GPHBGMusicPlayer::sharedInstance() {
    return &engine::immortal<GPHBGMusicPlayer>();
}

void GPHBGMusicPlayer::playBGMusic(std::string_view file, bool loop, float gain) {
    m_bLoop = loop;
    m_fGain = gain;
    _request(file);
}

void GPHBGMusicPlayer::updateTweenAction(float value, std::string_view) {
    // Halfway through a fade, a `value` of 0.5 and a gain of 0.4 give a volume of 0.2.
    audio().setBackgroundMusicVolume(value * m_fGain);
}

void GPHBGMusicPlayer::_start() {
    // Set before playing, because `_silence` leaves the channel at 1 and the music would otherwise
    // begin at that volume.
    audio().setBackgroundMusicVolume(m_fGain);
    audio().playBackgroundMusic(_file(), m_bLoop);
}

void GPHBGMusicPlayer::_silence() {
    audio().stopBackgroundMusic();
    // A fade ends at volume 0, which would otherwise stay on the channel.
    _resetVolume();
}

void GPHBGMusicPlayer::_resetVolume() {
    audio().setBackgroundMusicVolume(1);
}

bool GPHBGMusicPlayer::_isPlaying() const {
    return audio().isBackgroundMusicPlaying();
}

}
