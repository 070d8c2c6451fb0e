#pragma once

// The timers that keep notes and drums sounding for their length. They run on one node in no scene.

#include <optional>
#include <string>
#include <unordered_map>

#include "engine/audio/SoundOutput.h"
#include "engine/scene/Node.h"

namespace runtime {

/// The note's recording, or nothing for a number that names no note.
std::optional<std::string> notePath(int instrument, int note);
/// A drum that has no recording sounds as drum 40.
std::string drumPath(int drum);

/// The target of every note's timer, and the parent of the notes that go by the tempo.
class VexlorSoundEngineDurationManager : public engine::Node {
public:
    static VexlorSoundEngineDurationManager* sharedInstance();
    VexlorSoundEngineDurationManager() { Node::onEnter(); }

    /// Retimes the notes that go by the tempo, from now on.
    void reschedule(int tempo);
    /// Also forgets the notes.
    void stopAllActions();

    /// The recording that a note of some seconds plays, by its timer's tag.
    void noteStarted(int tag, engine::EffectId effect) { m_sounding[tag] = effect; }
    /// Silences that note at once and drops its timer.
    void stopNote(int tag);

private:
    std::unordered_map<int, engine::EffectId> m_sounding;
};

/// A note or drum of a number of seconds.
class VexlorSoundEngineDurationNode : public engine::Node {
public:
    static VexlorSoundEngineDurationNode* create(int instrument, int note, double seconds);
    bool init(int instrument, int note, double seconds);

    /// Each replaces the timer of the same instrument and note; the sound that it started plays on.
    void execute();
    void executeDrums();

    void playNote();
    void stopNote();
    void playDrum();
    void stopDrum();

    int timerTag() const { return m_iInstrument * 1000 + m_iNote; }

private:
    void _run(void (VexlorSoundEngineDurationNode::*play)(), void (VexlorSoundEngineDurationNode::*stop)());

    double m_fDuration = 0;
    int m_iInstrument = 1;
    int m_iNote = 60;
    engine::EffectId m_iNoteEffect = 0;
    engine::EffectId m_iDrumEffect = 0;
};

/// A note or drum of a number of beats, which can be retimed when the tempo changes.
class VexlorSoundEngineReschedulableDurationNode : public engine::Node {
public:
    static VexlorSoundEngineReschedulableDurationNode* create(int instrument, int note, double beats, int tempo,
                                                              int chain);
    bool init(int instrument, int note, double beats, int tempo, int chain);

    void execute();
    void executeDrums();
    bool isNote() const { return m_bIsNote; }
    void rescheduleNote(int tempo) { _reschedule(tempo); }
    void rescheduleDrum(int tempo) { _reschedule(tempo); }

    void playNote();
    void stopNote();
    void playDrum();
    void stopDrum();

    double getLength() const { return m_fLength; }

private:
    int _tag() const { return m_iChain * 200000 + m_iInstrument * 1000 + m_iNote; }
    void _replaceEarlier();
    void _runTimer(double seconds);
    void _reschedule(int tempo);

    bool m_bIsNote = true;
    double m_fStartTime = -1;
    double m_fLength = 0.5;
    int m_iTempo = 60;
    int m_iInstrument = 1;
    int m_iNote = 60;
    int m_iChain = 0;
    engine::EffectId m_iNoteEffect = 0;
    engine::EffectId m_iDrumEffect = 0;
};

}
