/*
 * Hands each note or drum to a new timer node, which plays it and stops it after its length on the
 * shared duration manager. The tempo is kept apart in VexlorSoundEngine_Impl; notes of some beats
 * take theirs from the caller instead.
 */
#include "runtime/sound/VexlorSoundEngine.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/Immortal.h"
#include "runtime/sound/SoundDurationNodes.h"

using runtime::VexlorSoundEngineDurationNode;
using runtime::VexlorSoundEngineReschedulableDurationNode;

namespace {

/// Drums go under this instrument.
constexpr int kDrums = -1;

}

VexlorSoundEngine_Impl* VexlorSoundEngine_Impl::sharedInstance() {
    return &engine::immortal<VexlorSoundEngine_Impl>();
}

void VexlorSoundEngine::playNoteFor(int instrument, int note, float seconds) {
    if (auto* node = VexlorSoundEngineDurationNode::create(instrument, note, seconds)) node->execute();
}

void VexlorSoundEngine::stopNote(int instrument, int note, int /*velocity*/) {
    // Must be the same sum as timerTag of the node that plays the note, or the note is not found:
    // instrument 1 and note 60 give 1060.
    runtime::VexlorSoundEngineDurationManager::sharedInstance()->stopNote(instrument * 1000 + note);
}

void VexlorSoundEngine::playDrumFor(int drum, float seconds) {
    if (auto* node = VexlorSoundEngineDurationNode::create(kDrums, drum, seconds)) node->executeDrums();
}

void VexlorSoundEngine::playNoteForAt(int instrument, int note, float beats, int tempo, int chain) {
    // No node comes back for a tempo of 0 or less, as init refuses it, and nothing is played.
    if (auto* node = VexlorSoundEngineReschedulableDurationNode::create(instrument, note, beats, tempo, chain))
        node->execute();
}

void VexlorSoundEngine::playDrumForAt(int drum, float beats, int tempo, int chain) {
    if (auto* node = VexlorSoundEngineReschedulableDurationNode::create(kDrums, drum, beats, tempo, chain))
        node->executeDrums();
}

void VexlorSoundEngine::stopAllSounds() {
    engine::AudioEngine::sharedInstance()->stopAllEffects();
    engine::AudioEngine::sharedInstance()->stopBackgroundMusic();
}

int VexlorSoundEngine::getTempo() {
    return VexlorSoundEngine_Impl::sharedInstance()->getTempo();
}

void VexlorSoundEngine::setTempo(int tempo) {
    // Stores the number and no more: running timers change through reschedule of the duration
    // manager.
    VexlorSoundEngine_Impl::sharedInstance()->setTempo(tempo);
}
