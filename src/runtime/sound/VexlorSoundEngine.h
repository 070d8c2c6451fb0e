#pragma once

/// Plays the notes and drums of the music blocks, and keeps the tempo that they all share.
class VexlorSoundEngine {
public:
    static constexpr int kNoChain = -1;

    static void playNoteFor(int instrument, int note, float seconds);
    static void playDrumFor(int drum, float seconds);
    static void playNoteForAt(int instrument, int note, float beats, int tempo, int chain);
    static void playDrumForAt(int drum, float beats, int tempo, int chain);
    /// Stops all effects and the music.
    static void stopAllSounds();

    /// Silences a note of some seconds that is still sounding.
    static void stopNote(int instrument, int note, int velocity);

    // Notes are played from recordings of a fixed length, so these have nothing to start or stop.

    static void playNote(int /*instrument*/, int /*note*/, int /*velocity*/) {}
    static void playDrum(int /*drum*/, int /*velocity*/) {}
    static void stopDrum(int /*drum*/, int /*velocity*/) {}

    /// In beats a minute. Notes that are sounding keep their length.
    static int getTempo();
    static void setTempo(int tempo);

    // A chain is an actor's own line of sound effects. This platform's audio has none, so these have no effect.

    static int getUnusedSoundChainId(float /*volume*/, int, int, int, float /*delayTime*/) { return kNoChain; }
    static bool isSoundChainIdValid(int /*chain*/) { return false; }
    static void freeSoundChain(int /*chain*/) {}
    static void interruptCurrentlyPlayingSound(int /*chain*/) {}
    static void setVolume(float /*volume*/, int /*chain*/) {}
    static void setDistortionPercent(int /*percent*/, int /*chain*/) {}
    static void setReverbPercent(int /*percent*/, int /*chain*/) {}
    static void setDelayPercent(int /*percent*/, int /*chain*/) {}
    static void setDelayTime(float /*seconds*/, int /*chain*/) {}
    static void setGlobalVolume(float /*volume*/) {}
    static void checkSoundEngineRunning() {}
};

/// What stands behind `VexlorSoundEngine`: the tempo.
class VexlorSoundEngine_Impl {
public:
    static VexlorSoundEngine_Impl* sharedInstance();
    virtual ~VexlorSoundEngine_Impl() = default;

    bool init() { return true; }
    int getTempo() const { return m_iTempo; }
    void setTempo(int tempo) { m_iTempo = tempo; }

private:
    int m_iTempo = 60;
};
