/*
 * Adds a gain and looping to the delayed starts and fades of the base class. Both are kept as
 * fields because the base calls `_start` some time after the request that brought them.
 */
#pragma once

#include "runtime/sound/GPHFadedPlayer.h"

namespace glyphor::manager {

/// Plays sound records of the kind "background" on the music channel, one at a time.
class GPHBGMusicPlayer : public GPHFadedPlayer {
public:
    static GPHBGMusicPlayer* sharedInstance();

    void playBGMusic(std::string_view file, bool loop, float gain);
    void stopBGMusic() { _stop(); }
    void hardStopBGMusic() { _hardStop(); }
    bool isBGMusicPlaying() const { return isActive(); }

    void updateTweenAction(float value, std::string_view key) override;

private:
    void _start() override;
    void _silence() override;
    bool _isPlaying() const override;
    // A factor and not a volume: `updateTweenAction` multiplies it by the gain.
    float _fadeFrom() const override { return 1; }
    static void _resetVolume();
    const char* _logPrefix() const override { return ""; }

    float m_fGain = 1;
    bool m_bLoop = false;
};

}
