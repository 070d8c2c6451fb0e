#pragma once

#include <string>

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

namespace glyphor::manager {

/// Plays one file at a time after a short pause, and fades out the one before. It is a node only to run actions, in
/// no scene. The voice-over and the background music each have their own, which differ in where they play.
class GPHFadedPlayer : public engine::Node, public engine::TweenDelegate {
public:
    GPHFadedPlayer() { Node::onEnter(); }

    /// Also while a file is about to start or fading out.
    bool isActive() const { return m_state != State::Idle; }

    /// Stops at once, and forgets a file about to start.
    void applicationDidEnterBackground();
    void applicationDidEnterForeground() {}

    void update(float seconds) override;

protected:
    enum class State { Idle, Playing, Starting, Fading, FadingWithPending };

    /// Plays `file` next. An empty one only ends the one before.
    void _request(std::string_view file);
    /// With a fade.
    void _stop();
    void _hardStop();
    const std::string& _file() const { return m_sFile; }

    // What a player does with its channel.
    virtual void _start() = 0;
    virtual void _silence() = 0;
    virtual bool _isPlaying() const = 0;
    virtual float _fadeFrom() const = 0;
    /// What its complaints begin with.
    virtual const char* _logPrefix() const = 0;

private:
    void _delayActionStart();
    void _play();
    /// Fades out to stop.
    void _fade();
    /// Fades out, and then plays the file that waits.
    void _fadeWithPending();
    void _fadeTo(State state);
    void _onFadeComplete();
    void _stopChannel();
    void _enableIsPlayingCheck();
    void _disableIsPlayingCheck();
    void _checkIsPlaying();

    std::string m_sFile;
    State m_state = State::Idle;
    bool m_bCheckIsPlaying = false;
};

}
