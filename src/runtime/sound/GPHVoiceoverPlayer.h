#pragma once

#include "engine/audio/SoundOutput.h"
#include "runtime/sound/GPHFadedPlayer.h"

class VexlorUIAccessibility;

namespace glyphor::manager {

/// Reads sound records of the kind "vo" aloud, as effects, one at a time.
class GPHVoiceoverPlayer : public GPHFadedPlayer {
public:
    static GPHVoiceoverPlayer* sharedInstance();

    /// Plays the element's clip, unless it is no accessibility element.
    void playVoiceover(const VexlorUIAccessibility& element, float gain);
    void stopVoiceover() { _stop(); }
    void hardStopVoiceover() { _hardStop(); }
    bool isVoiceoverPlaying() const { return isActive(); }
    /// -1 unless a clip plays.
    engine::EffectId getVoiceoverSoundId() const { return m_iSoundId; }

    void updateTweenAction(float value, std::string_view key) override;

private:
    void _start() override;
    void _silence() override;
    bool _isPlaying() const override;
    float _fadeFrom() const override { return m_fGain; }
    const char* _logPrefix() const override { return "GPHVoiceoverPlayer "; }

    float m_fGain = 1;
    engine::EffectId m_iSoundId = -1;
};

}
