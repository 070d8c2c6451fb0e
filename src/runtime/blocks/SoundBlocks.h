/*
 * Declares the functions that carry out the sound blocks. A Step function does one turn of its
 * block: Step::Wait means that it is to be called again with the same script, and Done or
 * DoneAndYield that the block is over. The value functions read the state that the other blocks
 * set and do not change it.
 */
#pragma once

// Sounds, notes and drums.

#include "runtime/model/StepFunction.h"

namespace runtime {

class BlockValue;
class Sprite;

/// Sets the volume of the actor, or of the stage for null, and of all that plays.
void doBlockSetVolume(Sprite* actor, const BlockValue& value);

Step blockSoundPlay(Script& script, const Args& args);
// Waits until the sound ends; with an unknown name the block is over at once.
Step blockSoundPlayUntilDone(Script& script, const Args& args);
Step blockSoundStopAll(Script& script, const Args& args);
Step blockSoundStopActor(Script& script, const Args& args);
Step blockSoundPlayDrum(Script& script, const Args& args);
// Finishes in one call, so the script goes on while the drum sounds.
Step blockSoundPlayDrumNonBlocking(Script& script, const Args& args);
Step blockSoundRest(Script& script, const Args& args);
Step blockSoundPlayNote(Script& script, const Args& args);
Step blockSoundPlayNoteNonBlocking(Script& script, const Args& args);
Step blockSoundSetInstrument(Script& script, const Args& args);
BlockValue valueSoundInstrumentName(Script& script, const Args& args);
BlockValue valueSoundInstrumentId(Script& script, const Args& args);
Step blockSetEffectTo(Script& script, const Args& args);
// Takes beats, not a percentage as blockSetEffectTo does.
Step blockSetEchoDelayTo(Script& script, const Args& args);
Step blockChangeEffectBy(Script& script, const Args& args);
Step blockClearEffects(Script& script, const Args& args);
Step blockSoundChangeVolume(Script& script, const Args& args);
Step blockSoundSetVolume(Script& script, const Args& args);
BlockValue valueSoundVolume(Script& script, const Args& args);
Step blockSoundChangeTempo(Script& script, const Args& args);
Step blockSoundSetTempo(Script& script, const Args& args);
BlockValue valueSoundTempo(Script& script, const Args& args);

}
