#pragma once

namespace glyphor::manager {

class GPHSound;

/// Plays a sound record as its category says: as an effect, as the background music or as a voice-over.
class GPHSoundManager {
public:
    static GPHSoundManager* sharedInstance();

    /// Gives `sound` back.
    GPHSound* playSound(GPHSound* sound);
    bool isSoundPlaying(const GPHSound* sound) const;
};

}
