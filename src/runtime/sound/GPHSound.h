#pragma once

#include <string>
#include <string_view>

#include "engine/core/Object.h"

namespace glyphor::manager {

enum class SoundCategory { Effect, BackgroundMusic, Voiceover };

/// A sound record: a file, and how `GPHSoundManager` is to play it.
class GPHSound : public engine::Object {
public:
    /// Stands for the usual volume of the category.
    static constexpr float kDefaultVolume = -1;

    static GPHSound* create(std::string_view file, SoundCategory category, float volume, bool loop);
    bool init(std::string_view file, SoundCategory category, float volume, bool loop);

    const std::string& getSoundFile() const { return m_sFile; }
    SoundCategory getSoundCategory() const { return m_eCategory; }
    float getVolume() const { return m_fVolume; }
    void setVolume(float volume) { m_fVolume = volume; }
    bool getWillLoop() const { return m_bWillLoop; }
    void setWillLoop(bool loop) { m_bWillLoop = loop; }
    /// The audio engine's id, once it has played as an effect.
    int getSoundId() const { return m_iSoundId; }
    void setSoundId(int id) { m_iSoundId = id; }

private:
    std::string m_sFile;
    SoundCategory m_eCategory = SoundCategory::Effect;
    float m_fVolume = 0;
    bool m_bWillLoop = false;
    int m_iSoundId = -1;
};

}
