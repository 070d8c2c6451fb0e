/*
 * Runs a state machine that lets one file at a time onto a channel: a requested file waits 0.25 s
 * and plays, and a file in its way is first faded out over 0.1 s. Node actions drive the timed
 * steps, while `update` polls the channel to notice a file that ends by itself. The file is taken
 * from `m_sFile` when the delay ends, so the latest request wins.
 */
#include "runtime/sound/GPHFadedPlayer.h"

#include "engine/actions/Actions.h"
#include "engine/core/Log.h"

namespace glyphor::manager {

namespace {

constexpr float kStartDelay = 0.25f;
constexpr float kFadeDuration = 0.1f;

}

void GPHFadedPlayer::_request(std::string_view file) {
    m_sFile = file;
    if (m_sFile.empty()) return _stop();

    switch (m_state) {
        case State::Idle:
            stopAllActions();
            _delayActionStart();
            break;
        case State::Playing: _fadeWithPending(); break;
        case State::Starting: break;  // the start that is due plays the new file
        case State::Fading:
            stopAllActions();
            _fadeWithPending();
            break;
        case State::FadingWithPending: break;  // the fade goes on, and then the new file plays
    }
}

void GPHFadedPlayer::_stop() {
    switch (m_state) {
        // The fade under way carries on; only its outcome changes, as `_onFadeComplete` now goes
        // idle instead of starting the file that waits.
        case State::FadingWithPending: m_state = State::Fading; break;
        case State::Starting:
            // Cancels the delayed `_play`, which would otherwise start the file after the stop.
            // The channel has not been started yet, so there is nothing to fade.
            stopAllActions();
            m_state = State::Idle;
            break;
        case State::Playing:
            stopAllActions();
            _fade();
            break;
        default: break;
    }
}

void GPHFadedPlayer::_hardStop() {
    if (m_state == State::Idle) return;
    // Must come before the channel is silenced: a tween left running would go on changing the
    // volume afterwards, and a pending `_play` would still start its file.
    stopAllActions();
    m_state = State::Idle;
    _stopChannel();
}

void GPHFadedPlayer::applicationDidEnterBackground() {
    if (m_state == State::Starting) {
        stopAllActions();
        m_state = State::Idle;
    } else {
        _hardStop();
    }
}

void GPHFadedPlayer::update(float) {
    if (m_bCheckIsPlaying) _checkIsPlaying();
}

void GPHFadedPlayer::_delayActionStart() {
    m_state = State::Starting;
    runAction(engine::act::after(kStartDelay, this, &GPHFadedPlayer::_play));
}

void GPHFadedPlayer::_play() {
    if (m_sFile.empty()) {
        m_state = State::Idle;
        return;
    }
    m_state = State::Playing;
    _start();
    _enableIsPlayingCheck();
}

void GPHFadedPlayer::_fade() {
    _fadeTo(State::Fading);
}

void GPHFadedPlayer::_fadeWithPending() {
    _fadeTo(State::FadingWithPending);
}

void GPHFadedPlayer::_fadeTo(State state) {
    m_state = state;
    // The call sits behind the tween in one sequence, so the channel is stopped only once the fade
    // has run its course.
    runAction(engine::act::sequence(engine::act::tween(kFadeDuration, "", _fadeFrom(), 0),
                                    engine::act::call(this, &GPHFadedPlayer::_onFadeComplete)));
}

void GPHFadedPlayer::_onFadeComplete() {
    // The state is read at the end of the fade, not at its start, so a request or a stop made
    // meanwhile decides what follows.
    if (m_state == State::FadingWithPending) {
        _stopChannel();
        _delayActionStart();
    } else if (m_state == State::Fading) {
        m_state = State::Idle;
        _stopChannel();
    }
}

void GPHFadedPlayer::_stopChannel() {
    _silence();
    _disableIsPlayingCheck();
}

void GPHFadedPlayer::_enableIsPlayingCheck() {
    m_bCheckIsPlaying = true;
    scheduleUpdate();
}

void GPHFadedPlayer::_disableIsPlayingCheck() {
    unscheduleUpdate();
    m_bCheckIsPlaying = false;
}

void GPHFadedPlayer::_checkIsPlaying() {
    if (_isPlaying()) return;
    switch (m_state) {
        case State::Fading:
        case State::FadingWithPending: break;  // the fade's end stops it
        case State::Playing:
            // The file ended by itself. Going idle lets the next request start after the delay
            // alone, with no fade.
            m_state = State::Idle;
            _stopChannel();
            break;
        // `Idle` and `Starting` are entered with the check switched off, so neither is expected
        // here.
        default: engine::log("{}Error: Invalid State: {}", _logPrefix(), static_cast<int>(m_state)); break;
    }
}

}
