/*
 * Plays clips on the music channel, driven by a state and the action that belongs to it. A clip
 * waits in Starting, plays until the channel falls silent, and is faded out when another is asked
 * for. Changes of state go through _enter, which drops the old action first, except where a
 * pending clip is called off in mid-fade.
 */
#include "runtime/sound/VoiceoverPlayer.h"

#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Immortal.h"
#include "runtime/sound/SoundPolicy.h"
#include "runtime/sound/VexlorUIAccessibility.h"

using namespace engine;

namespace {

constexpr float kStartDelay = 0.25f;
constexpr float kFadeDuration = 0.1f;

void setVolume(float volume) {
    AudioEngine::sharedInstance()->setBackgroundMusicVolume(volume);
}

}

VoiceoverPlayer* VoiceoverPlayer::sharedInstance() {
    return &immortal<VoiceoverPlayer>();
}

void VoiceoverPlayer::playVoiceover(const VexlorUIAccessibility& element) {
    if (!data::SoundPolicyStack::current()->okToPlayInterfaceSounds() || !element.isAccessibilityElement()) return;

    // Stored in every state, so the latest request wins. In Starting nothing else is needed: the
    // pause runs on, and _playVoiceover reads this field at its end.
    m_sClip = element.accessibilityAudio();
    if (m_sClip.empty()) {
        stopVoiceover();
    } else if (m_state == State::Playing || m_state == State::Fading) {
        _fadeWithPending();
    } else if (m_state == State::FadingWithPending) {
        // One more request during the fade cuts it short: the old clip stops now and the pause for
        // the new one begins.
        _onFadeComplete();
    } else if (m_state == State::Idle) {
        _delayActionStart();
    }
}

void VoiceoverPlayer::stopVoiceover() {
    if (m_state == State::Playing) {
        _fade();
    } else if (m_state == State::Starting) {
        _enter(State::Idle);
    } else if (m_state == State::FadingWithPending) {
        // Set without _enter, so that the fade goes on; _onFadeComplete then finds no pending
        // clip.
        m_state = State::Fading;
    }
}

void VoiceoverPlayer::hardStopVoiceover() {
    if (isVoiceoverPlaying()) _stopVoiceover();
}

void VoiceoverPlayer::applicationDidEnterBackground() {
    if (m_state == State::Starting) _enter(State::Idle);
    hardStopVoiceover();
}

void VoiceoverPlayer::_delayActionStart() {
    _enter(State::Starting);
    runAction(act::after(kStartDelay, this, &VoiceoverPlayer::_playVoiceover));
}

void VoiceoverPlayer::_playVoiceover() {
    _enter(State::Playing);
    _resetVolume();
    AudioEngine::sharedInstance()->playBackgroundMusic(m_sClip);
    runAction(act::forever(act::call([this] {
        // Entering Idle also ends this endless action.
        if (!AudioEngine::sharedInstance()->isBackgroundMusicPlaying()) _enter(State::Idle);
    })));
}

void VoiceoverPlayer::_fade() {
    _fadeTo(State::Fading);
}

void VoiceoverPlayer::_fadeWithPending() {
    _fadeTo(State::FadingWithPending);
}

void VoiceoverPlayer::_fadeTo(State state) {
    _enter(state);
    runAction(
        act::sequence(act::tween(kFadeDuration, 1, 0, setVolume), act::call(this, &VoiceoverPlayer::_onFadeComplete)));
}

void VoiceoverPlayer::_onFadeComplete() {
    // Read first, because _stopVoiceover sets the state to Idle.
    const bool pending = m_state == State::FadingWithPending;
    _stopVoiceover();
    if (pending) _delayActionStart();
}

void VoiceoverPlayer::_stopVoiceover() {
    _enter(State::Idle);
    AudioEngine::sharedInstance()->stopBackgroundMusic();
    _resetVolume();
}

void VoiceoverPlayer::_resetVolume() {
    setVolume(1);
}

void VoiceoverPlayer::_enter(State state) {
    stopAllActions();
    m_state = state;
}
