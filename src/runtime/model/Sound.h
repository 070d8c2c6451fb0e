#pragma once

#include <string>

#include "engine/core/Object.h"

namespace runtime {

/// One named sound of an actor or of the stage. Make one with `engine::makeRef`. It plays on when it is destroyed.
class Sound : public engine::Object {
public:
    /// Besides the audio engine's id of an effect, `getSoundId` gives one of these.
    static constexpr int kNeverPlayed = -2;
    static constexpr int kMusic = -1;

    Sound(std::string name, std::string url);

    const std::string& getName() const { return m_sName; }
    void setName(std::string name) { m_sName = std::move(name); }
    /// How the project refers to the file.
    const std::string& getUrl() const { return m_sUrl; }
    void setUrl(std::string url) { m_sUrl = std::move(url); }
    /// The file that is played. Empty for a url that leads out of the app's folders.
    const std::string& getPath() const { return m_sPath; }
    void setPath(std::string path) { m_sPath = std::move(path); }
    std::string getAbsolutePath() const;

    /// Plays it from its start: as an effect, or on the one music channel, which all sounds share.
    void playSound(bool asMusic);
    void stopSound();
    bool isPlaying() const;
    int getSoundId() const { return m_iSoundId; }

    /// From 0 to 1.
    void setVolume(float volume);
    float getVolume() const { return m_fVolume; }

private:
    std::string m_sName;
    std::string m_sUrl;
    std::string m_sPath;
    int m_iSoundId = kNeverPlayed;
    float m_fVolume = 1;
};

}
