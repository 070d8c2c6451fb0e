#pragma once

#include "engine/scene/Node.h"
#include "runtime/sound/GPHSound.h"
#include "runtime/sound/VexlorUIAccessibility.h"

namespace glyphor::manager {

/// Plays a sound record as its category says: as an effect, as the background music or as a voice-over. Its own
/// accessibility part carries the clip of the voice-over that it plays.
class GPHSoundManager : public engine::Node, public VexlorUIAccessibility {
public:
    static GPHSoundManager* sharedInstance();

    /// Gives `sound` back.
    GPHSound* playSound(GPHSound* sound);
    bool isSoundPlaying(const GPHSound* sound) const;

    // These fade the voice-over and the music out.

    void stopSound(const GPHSound* sound);
    void stopSoundInCategory(SoundCategory category);
    void stopAllSounds();

    // These stop at once.

    void hardStopSound(const GPHSound* sound);
    void hardStopAllSounds();
    void hardStopSoundInCategory(SoundCategory /*category*/) {}

    /// Pauses the music, and stops all else.
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();

private:
    void _stopEffectsButTheVoiceover();

    bool m_bMusicWasPlaying = false;
};

}
