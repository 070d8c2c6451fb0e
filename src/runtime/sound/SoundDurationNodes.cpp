/*
 * Starts recordings of notes and drums as effects and stops them when their time is up. The timers
 * are actions on the one shared manager, found again by a tag made from instrument and note, so a
 * later note with the same tag takes the place of the earlier timer. Notes of some beats are also
 * children of the manager, so that reschedule can walk over them and convert the beats left to the
 * new tempo.
 */
#include "runtime/sound/SoundDurationNodes.h"

#include <fmt/format.h>

#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Immortal.h"
#include "runtime/model/StepInfo.h"
#include "runtime/sound/VexlorSoundEngine.h"
#include "util/Time.h"

namespace runtime {

namespace {

constexpr int kFallbackDrum = 40;

engine::AudioEngine& audio() {
    return *engine::AudioEngine::sharedInstance();
}

VexlorSoundEngineDurationManager& manager() {
    return *VexlorSoundEngineDurationManager::sharedInstance();
}

/// Plays once, and gives the effect's id; nothing is heard of a note without a recording.
engine::EffectId playOnce(const std::optional<std::string>& path) {
    return path ? audio().playEffect(*path) : engine::kNoEffect;
}

}

std::optional<std::string> notePath(int instrument, int note) {
    const auto name = getNoteForId(note);
    if (!name || name->empty()) return std::nullopt;
    return fmt::format("sounds/instruments/{}/{}.mp3", instrument, *name);
}

std::string drumPath(int drum) {
    std::string path = fmt::format("sounds/instruments/drums/{}.mp3", drum);
    if (engine::FileUtils::sharedInstance()->isFileExist(path)) return path;
    return fmt::format("sounds/instruments/drums/{}.mp3", kFallbackDrum);
}

// The manager

VexlorSoundEngineDurationManager* VexlorSoundEngineDurationManager::sharedInstance() {
    return &engine::immortal<VexlorSoundEngineDurationManager>();
}

void VexlorSoundEngineDurationManager::reschedule(int tempo) {
    const Children notes = getChildren();  // a note that ends is removed at once
    for (Node* child : notes) {
        auto* note = dynamic_cast<VexlorSoundEngineReschedulableDurationNode*>(child);
        if (!note) continue;
        if (note->isNote()) {
            note->rescheduleNote(tempo);
        } else {
            note->rescheduleDrum(tempo);
        }
    }
}

// The timers run on the manager, not on its children, so both the children and the manager's own
// actions have to go. No effect is stopped here.
void VexlorSoundEngineDurationManager::stopAllActions() {
    removeAllChildrenWithCleanup(true);
    Node::stopAllActions();
    m_sounding.clear();
}

void VexlorSoundEngineDurationManager::stopNote(int tag) {
    const auto sounding = m_sounding.find(tag);
    // Notes of some seconds are entered by their playNote; for a drum, or a second stop of the
    // same note, there is nothing to find.
    if (sounding == m_sounding.end()) return;
    audio().stopEffect(sounding->second);
    m_sounding.erase(sounding);
    stopActionByTag(tag);
}

// Notes of some seconds

VexlorSoundEngineDurationNode* VexlorSoundEngineDurationNode::create(int instrument, int note, double seconds) {
    return engine::create<VexlorSoundEngineDurationNode>(instrument, note, seconds);
}

bool VexlorSoundEngineDurationNode::init(int instrument, int note, double seconds) {
    m_iInstrument = instrument;
    m_iNote = note;
    m_fDuration = seconds;
    return true;
}

void VexlorSoundEngineDurationNode::execute() {
    _run(&VexlorSoundEngineDurationNode::playNote, &VexlorSoundEngineDurationNode::stopNote);
}

void VexlorSoundEngineDurationNode::executeDrums() {
    _run(&VexlorSoundEngineDurationNode::playDrum, &VexlorSoundEngineDurationNode::stopDrum);
}

// Play is the first step of the timer, so the sound is started by the manager's action and not by
// execute itself. The tag covers the whole sequence: for instrument 1 and note 60 it is 1 * 1000 +
// 60 = 1060.
void VexlorSoundEngineDurationNode::_run(void (VexlorSoundEngineDurationNode::*play)(),
                                         void (VexlorSoundEngineDurationNode::*stop)()) {
    const int tag = timerTag();
    // The earlier sound of this note plays on to its end; only its timer goes.
    if (manager().getActionByTag(tag)) manager().stopActionByTag(tag);
    auto* timer =
        engine::act::sequence(engine::act::call(this, play), engine::act::delay(static_cast<float>(m_fDuration)),
                              engine::act::call(this, stop));
    manager().runAction(engine::act::tagged(tag, timer));
}

void VexlorSoundEngineDurationNode::playNote() {
    m_iNoteEffect = playOnce(notePath(m_iInstrument, m_iNote));
    manager().noteStarted(timerTag(), m_iNoteEffect);
}

void VexlorSoundEngineDurationNode::stopNote() {
    audio().stopEffect(m_iNoteEffect);
}

void VexlorSoundEngineDurationNode::playDrum() {
    m_iDrumEffect = audio().playEffect(drumPath(m_iNote));
}

void VexlorSoundEngineDurationNode::stopDrum() {
    audio().stopEffect(m_iDrumEffect);
}

// Notes of some beats

VexlorSoundEngineReschedulableDurationNode* VexlorSoundEngineReschedulableDurationNode::create(int instrument, int note,
                                                                                               double beats, int tempo,
                                                                                               int chain) {
    return engine::create<VexlorSoundEngineReschedulableDurationNode>(instrument, note, beats, tempo, chain);
}

bool VexlorSoundEngineReschedulableDurationNode::init(int instrument, int note, double beats, int tempo, int chain) {
    // A tempo of 0 or less is turned down before the node joins the manager, since execute divides
    // by the tempo.
    if (tempo <= 0) return false;
    m_fStartTime = Utils::now();
    m_iInstrument = instrument;
    m_iNote = note;
    m_fLength = beats;
    m_iTempo = tempo;
    m_iChain = chain;
    manager().addChild(this);
    setTag(_tag());
    return true;
}

// Beats become seconds at the tempo: 2 beats at 120 are 2 * 60 / 120 = 1 second. _replaceEarlier
// has to come before _runTimer, which uses the same tag; called later, it would take away the new
// timer.
void VexlorSoundEngineReschedulableDurationNode::execute() {
    m_bIsNote = true;
    _replaceEarlier();
    playNote();
    _runTimer(m_fLength * 60 / m_iTempo);
}

void VexlorSoundEngineReschedulableDurationNode::executeDrums() {
    m_bIsNote = false;
    _replaceEarlier();
    playDrum();
    _runTimer(m_fLength * 60 / m_iTempo);
}

void VexlorSoundEngineReschedulableDurationNode::_replaceEarlier() {
    const int tag = _tag();
    if (!manager().getActionByTag(tag)) return;
    VexlorSoundEngine::interruptCurrentlyPlayingSound(m_iChain);
    manager().stopActionByTag(tag);
    // The earlier node goes, but its sound plays on.
    for (Node* child : manager().getChildren()) {
        // This node has been a child with the same tag since init, so it must be passed over. The
        // loop ends at the first match, because the removal changes the children that it walks.
        if (child != this && child->getTag() == tag) {
            manager().removeChild(child);
            break;
        }
    }
}

void VexlorSoundEngineReschedulableDurationNode::_runTimer(double seconds) {
    const auto stop = m_bIsNote ? &VexlorSoundEngineReschedulableDurationNode::stopNote
                                : &VexlorSoundEngineReschedulableDurationNode::stopDrum;
    auto* timer = engine::act::sequence(engine::act::delay(static_cast<float>(seconds)), engine::act::call(this, stop));
    manager().runAction(engine::act::tagged(_tag(), timer));
}

// Beats already played are counted at the old tempo, and the rest is timed at the new one. A note
// of 4 beats at 60, retimed to 120 after 1000 ms, has 4 - 1 * 60 / 60 = 3 beats left, which last 3
// * 60 / 120 = 1.5 seconds.
void VexlorSoundEngineReschedulableDurationNode::_reschedule(int tempo) {
    // Stopping the timer or leaving the parent may drop the last reference to this node, so one is
    // held until the method returns.
    const engine::Ref held(this);
    manager().stopActionByTag(_tag());
    const double now = Utils::now();
    const double remaining = m_fLength - (now - m_fStartTime) / 1000 * m_iTempo / 60;
    // Length, tempo and start time change together, so that the next retiming counts from this
    // moment; getLength then gives the beats left, not the full length.
    m_fLength = remaining;
    m_iTempo = tempo;
    m_fStartTime = now;
    const double seconds = tempo > 0 ? remaining * 60 / tempo : 0;
    if (seconds > 0) {
        _runTimer(seconds);
    } else if (m_bIsNote) {
        stopNote();
    } else {
        stopDrum();
    }
}

void VexlorSoundEngineReschedulableDurationNode::playNote() {
    m_iNoteEffect = playOnce(notePath(m_iInstrument, m_iNote));
}

void VexlorSoundEngineReschedulableDurationNode::stopNote() {
    audio().stopEffect(m_iNoteEffect);
    // Leaving the manager keeps a finished note out of later calls of reschedule.
    removeFromParent();
}

void VexlorSoundEngineReschedulableDurationNode::playDrum() {
    m_iDrumEffect = audio().playEffect(drumPath(m_iNote));
}

void VexlorSoundEngineReschedulableDurationNode::stopDrum() {
    audio().stopEffect(m_iDrumEffect);
    removeFromParent();
}

}
