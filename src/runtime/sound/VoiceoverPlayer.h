#pragma once

#include <string>

#include "engine/scene/Node.h"

class VexlorUIAccessibility;

/// Reads the interface aloud on the music channel, one clip at a time. It is a node only to run actions, in no scene.
class VoiceoverPlayer : public engine::Node {
public:
    static VoiceoverPlayer* sharedInstance();
    VoiceoverPlayer() { Node::onEnter(); }

    /// Plays the element's clip after a short pause, fading out the one before. An empty clip only stops that one.
    void playVoiceover(const VexlorUIAccessibility& element);
    /// With a short fade.
    void stopVoiceover();
    void hardStopVoiceover();
    /// Also while a clip is about to start or fading.
    bool isVoiceoverPlaying() const { return m_state != State::Idle; }

    void applicationDidEnterBackground();
    void applicationDidEnterForeground() {}

private:
    enum class State { Idle, Playing, Starting, Fading, FadingWithPending };

    void _delayActionStart();
    void _playVoiceover();
    void _fade();
    void _fadeWithPending();
    void _fadeTo(State state);
    static void _resetVolume();
    void _onFadeComplete();
    void _stopVoiceover();
    void _enter(State state);

    std::string m_sClip;
    State m_state = State::Idle;
};
