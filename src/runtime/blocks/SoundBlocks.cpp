/*
 * Runs the sound blocks, from recorded sounds, drums, notes and rests to instruments, effects,
 * volume and tempo. A block that waits is called again turn by turn: its first call reads the
 * sockets, starts the sound and leaves a record in the script's data, and later calls find that
 * record and ask whether it is over. Blocking drums and notes are files played by
 * engine::AudioEngine, while non-blocking ones go to VexlorSoundEngine on the actor's chain.
 * Volume and effect percentages are stored on the actor and sent to that chain. The tempo is
 * shared by all scripts.
 */
#include "runtime/blocks/SoundBlocks.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "data/i18n/VexlorI18N.h"
#include "engine/audio/AudioEngine.h"
#include "runtime/blocks/StepSupport.h"
#include "runtime/model/Sound.h"
#include "runtime/scheduler/BlockUtils.h"
#include "runtime/sound/SoundDurationNodes.h"
#include "runtime/sound/VexlorSoundEngine.h"
#include "util/Time.h"

namespace runtime {

namespace {

constexpr int kPiano = 1;
constexpr int kGuitar = 25;
constexpr int kLowestInstrument = 1;
constexpr int kHighestInstrument = 127;
constexpr int kInstrumentCount = 128;
constexpr int kFirstDrum = 35;
constexpr int kLastDrum = 81;
constexpr int kMiddleC = 60;
constexpr int kHighestMidiNote = 127;
constexpr double kLongestEchoDelay = 2;

/// Instruments from `first` to `last` play no note above `highest`; all others reach 127.
struct Range {
    int first;
    int last;
    int highest;
};

constexpr Range kHighestNotes[] = {
    {1, 1, 108},  {11, 11, 108}, {13, 13, 108}, {22, 22, 108}, {57, 57, 108},  {20, 20, 96},  {23, 23, 96},
    {27, 27, 96}, {40, 40, 96},  {42, 42, 96},  {45, 46, 96},  {49, 50, 96},   {53, 54, 96},  {56, 56, 96},
    {58, 58, 96}, {60, 62, 96},  {65, 65, 96},  {69, 69, 96},  {103, 103, 96}, {29, 29, 84},  {34, 38, 84},
    {66, 66, 84}, {71, 71, 84},  {32, 32, 85},  {70, 70, 85},  {41, 41, 101},  {43, 43, 117}, {44, 44, 57},
    {59, 59, 72}, {68, 68, 72},  {73, 73, 120}, {75, 75, 97},
};

// No two rows overlap, so their order does not matter. Instrument 36 falls into the row {34, 38,
// 84} and gives 84; instrument 25 has no row and gives 127.
int highestNoteOf(int instrument) {
    for (const Range& range : kHighestNotes) {
        if (instrument >= range.first && instrument <= range.last) return range.highest;
    }
    return kHighestMidiNote;
}

/// The one instrument, 44, whose range ends below middle C.
constexpr int kLowInstrument = 44;
constexpr int kLowInstrumentNote = 57;

engine::AudioEngine& audio() {
    return *engine::AudioEngine::sharedInstance();
}

int tempo() {
    return VexlorSoundEngine::getTempo();
}

int chainOf(const Script& script) {
    return BlockUtils::allocateSoundChain(actorOf(script));
}

// Takes 64 bits so that a sum such as volume plus change is limited before it is narrowed to int:
// 80 + 50 gives 100, and 80 - 200 gives 0.
int clampPercent(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, 0, 100));
}

// Never gives less than 1, since blockSoundRest and blockSetEchoDelayTo divide by the tempo. A
// tempo of 60 changed by -100 is -40 and becomes 1.
int limitTempo(int64_t value) {
    return value < 2 ? 1 : static_cast<int>(std::min<int64_t>(value, std::numeric_limits<int>::max()));
}

int limitInstrument(int instrument) {
    return std::clamp(instrument, kLowestInstrument, kHighestInstrument);
}

/// Beats that are a finite number above 0.
std::optional<double> beatsAt(const Args& args, int socket) {
    const auto beats = args.finite(socket);
    return beats && *beats > 0 ? beats : std::nullopt;
}

/// A note or drum that the script waits for. A change of tempo counts from the next turn on.
struct Sounding {
    engine::EffectId effect;
    double startTime;
    double beats;
    int tempo;
    int note = kMiddleC;
    int instrument = 0;
};

// Counts down in beats, not in time, so that a new tempo changes just what is left. With 4 beats
// at tempo 120, a call 500 ms later takes off 0.5 * 120 / 60 = 1 beat and leaves 3.
Step waitForSound(Sounding& sounding) {
    const double now = Utils::now();
    const double remaining = sounding.beats - (now - sounding.startTime) / 1000 * sounding.tempo / 60;
    if (remaining <= 0) {
        audio().stopEffect(sounding.effect);
        return Step::DoneAndYield;
    }
    // Start, beats and tempo move on together. The old start with the new beats would take the
    // same time off twice.
    sounding.startTime = now;
    sounding.beats = remaining;
    sounding.tempo = tempo();
    return Step::Wait;
}

struct Rest {
    double startTime;
    double beats;
};

enum class SoundEffect { Echo, Distortion, Reverb };

std::optional<SoundEffect> soundEffectNamed(std::string_view name) {
    if (name == "echo") return SoundEffect::Echo;
    if (name == "distortion") return SoundEffect::Distortion;
    if (name == "reverb") return SoundEffect::Reverb;
    return std::nullopt;
}

int percentOf(const Sprite& actor, SoundEffect effect) {
    switch (effect) {
        case SoundEffect::Echo: return actor.getDelay();
        case SoundEffect::Distortion: return actor.getDistortion();
        case SoundEffect::Reverb: return actor.getReverb();
    }
    return 0;
}

// Writes the percentage to the actor, where percentOf reads it for a later change, and to the
// chain that VexlorSoundEngine plays. Setting one without the other would make them drift apart.
// The actor calls the echo its delay.
void setSoundEffect(Sprite& actor, SoundEffect effect, int percent, int chain) {
    switch (effect) {
        case SoundEffect::Echo:
            actor.setDelay(percent);
            VexlorSoundEngine::setDelayPercent(percent, chain);
            break;
        case SoundEffect::Distortion:
            actor.setDistortion(percent);
            VexlorSoundEngine::setDistortionPercent(percent, chain);
            break;
        case SoundEffect::Reverb:
            actor.setReverb(percent);
            VexlorSoundEngine::setReverbPercent(percent, chain);
            break;
    }
}

// The gain sent to the chain runs from 0 to 1: a volume of 150 is limited to 100 and gives 1.0,
// and 25 gives 0.25.
void setVolume(Script& script, int64_t volume) {
    Sprite& actor = actorOf(script);
    actor.setVolume(clampPercent(volume));
    VexlorSoundEngine::setVolume(static_cast<float>(actor.getVolume()) / 100, chainOf(script));
}

}

void doBlockSetVolume(Sprite* actor, const BlockValue& value) {
    const int volume = clampPercent(value.getInteger());
    (actor ? *actor : background()).setVolume(volume);
    const float gain = static_cast<float>(volume) / 100;
    audio().setBackgroundMusicVolume(gain);
    // At volume 0 the music gets a gain of 0, but the effects keep 0.001.
    audio().setEffectsVolume(volume <= 0 ? 0.001f : gain);
}

// Recorded sounds

Step blockSoundPlay(Script& script, const Args& args) {
    const std::string name = args.text(0);
    Sound* sound = actorOf(script).getSoundByName(name);
    // A sound that is still playing goes on and is not started again; an unknown name plays
    // nothing.
    if (sound && !sound->isPlaying()) sound->playSound(false);
    return Step::Done;
}

Step blockSoundPlayUntilDone(Script& script, const Args& args) {
    // The sound plays as the music, of which there is one: a later one ends it, and this waits for that one.
    if (const auto* sound = script.getData<engine::Ref<Sound>>()) return waitUntil(!(*sound)->isPlaying());

    // Reached on the first call alone, since the data set below makes the check above succeed from
    // then on. The name is not read again while the sound plays.
    const std::string name = args.text(0);
    Sound* sound = actorOf(script).getSoundByName(name);
    if (!sound) return Step::DoneAndYield;
    script.setData(engine::Ref(sound))->playSound(true);
    return Step::Wait;
}

Step blockSoundStopAll(Script&, const Args&) {
    background().stopAllSounds();
    for (Sprite* actor : theRuntime().getSprites()) actor->stopAllSounds();
    VexlorSoundEngine::stopAllSounds();
    return Step::Done;
}

Step blockSoundStopActor(Script& script, const Args&) {
    actorOf(script).stopAllSounds();
    return Step::Done;
}

// Notes, drums and rests

Step blockSoundPlayDrum(Script& script, const Args& args) {
    if (auto* drum = script.getData<Sounding>()) return waitForSound(*drum);

    chainOf(script);
    const int drum = args.integer(0);
    const auto beats = beatsAt(args, 1);
    if (!beats) return Step::DoneAndYield;
    const engine::EffectId effect = audio().playEffect(drumPath(drum));
    script.setData(Sounding{effect, Utils::now(), *beats, tempo()});
    return Step::Wait;
}

Step blockSoundPlayNote(Script& script, const Args& args) {
    if (auto* note = script.getData<Sounding>()) return waitForSound(*note);

    chainOf(script);
    const int note = args.integer(0);
    const auto beats = beatsAt(args, 1);
    if (!beats) return Step::DoneAndYield;
    const int actorInstrument = actorOf(script).getInstrument();
    // Blocking notes use the piano or the guitar. An actor with instrument 40 is heard as piano
    // here, though blockSoundPlayNoteNonBlocking passes 40 on.
    const int instrument = actorInstrument == kPiano || actorInstrument == kGuitar ? actorInstrument : kPiano;
    // A number that names no note rests for the beats.
    const auto path = notePath(instrument, args.integer(0));
    const engine::EffectId effect = path ? audio().playEffect(*path) : engine::kNoEffect;
    const int noteId = note >= 0 && note <= kHighestMidiNote ? note : kMiddleC;
    script.setData(Sounding{effect, Utils::now(), *beats, tempo(), noteId, instrument});
    return Step::Wait;
}

Step blockSoundPlayDrumNonBlocking(Script& script, const Args& args) {
    const int number = args.integer(0);
    // Falls back to the first drum, not to the nearest: 90 gives 35, not 81.
    const int drum = number >= kFirstDrum && number <= kLastDrum ? number : kFirstDrum;
    const auto beats = beatsAt(args, 1);
    if (!beats) return Step::Done;
    VexlorSoundEngine::playDrumForAt(drum, static_cast<float>(*beats), tempo(), chainOf(script));
    return Step::Done;
}

Step blockSoundPlayNoteNonBlocking(Script& script, const Args& args) {
    int note = args.integer(0);
    const auto beats = beatsAt(args, 1);
    if (!beats) return Step::Done;
    const int instrument = limitInstrument(actorOf(script).getInstrument());
    // A note out of range is replaced, not limited: note 100 on instrument 40, which ends at 96,
    // becomes 60. Instrument 44 ends at 57, so middle C would itself be out of range there.
    if (note < 0 || note > highestNoteOf(instrument))
        note = instrument == kLowInstrument ? kLowInstrumentNote : kMiddleC;
    VexlorSoundEngine::playNoteForAt(instrument, note, static_cast<float>(*beats), tempo(), chainOf(script));
    return Step::Done;
}

Step blockSoundRest(Script& script, const Args& args) {
    if (const auto* rest = script.getData<Rest>()) {
        // Measures the whole rest by the tempo of this turn, unlike waitForSound: 2 beats last
        // 2000 ms at tempo 60, and a change to 120 midway shortens the entire rest to 1000 ms,
        // time already passed included.
        return waitUntil(Utils::now() >= rest->startTime + rest->beats * 60 / tempo() * 1000);
    }
    const auto beats = beatsAt(args, 0);
    if (!beats) return Step::DoneAndYield;
    script.setData(Rest{Utils::now(), *beats});
    return Step::Wait;
}

// Instruments

Step blockSoundSetInstrument(Script& script, const Args& args) {
    // The remainder wraps large numbers and keeps the sign: 130 gives 2, and -5 stays -5 and
    // becomes 1. 128 gives 0, which is stored as it is and which limitInstrument turns into 1 on
    // reading.
    int instrument = args.integer(0) % kInstrumentCount;
    if (instrument < 0) instrument = kLowestInstrument;
    actorOf(script).setInstrument(instrument);
    return Step::Done;
}

BlockValue valueSoundInstrumentId(Script& script, const Args&) {
    return limitInstrument(actorOf(script).getInstrument());
}

BlockValue valueSoundInstrumentName(Script& script, const Args&) {
    const int instrument = limitInstrument(actorOf(script).getInstrument());
    return VexlorI18N::get(fmt::format("TEXT_MUSIC_INSTRUMENT_DISPLAY_{}", instrument));
}

// Sound effects

Step blockSetEffectTo(Script& script, const Args& args) {
    const auto effect = soundEffectNamed(args.text(0));
    if (!effect) return Step::Done;
    const int percent = clampPercent(args.integer(1));
    setSoundEffect(actorOf(script), *effect, percent, chainOf(script));
    return Step::Done;
}

Step blockChangeEffectBy(Script& script, const Args& args) {
    const auto effect = soundEffectNamed(args.text(0));
    if (!effect) return Step::Done;
    const int64_t change = args.integer(1);
    Sprite& actor = actorOf(script);
    // The base is the limited percentage kept by the actor: echo at 90 changed by 30 is set to
    // 100, so a later change of -30 gives 70, not 90.
    setSoundEffect(actor, *effect, clampPercent(percentOf(actor, *effect) + change), chainOf(script));
    return Step::Done;
}

// Sets the three percentages to 0. The delay time from blockSetEchoDelayTo is not reset here.
Step blockClearEffects(Script& script, const Args&) {
    const int chain = chainOf(script);
    for (const SoundEffect effect : {SoundEffect::Reverb, SoundEffect::Echo, SoundEffect::Distortion})
        setSoundEffect(actorOf(script), effect, 0, chain);
    return Step::Done;
}

Step blockSetEchoDelayTo(Script& script, const Args& args) {
    const auto beats = args.finite(0);
    if (!beats) return Step::Done;
    // Turns beats into seconds at the present tempo and limits them to 0 to 2. At tempo 120, 1
    // beat is 0.5 s, while 8 beats are 4 s and become 2. The actor keeps the beats without this
    // limit.
    const double seconds = std::clamp(*beats * 60 / tempo(), 0.0, kLongestEchoDelay);
    actorOf(script).setDelayBeats(static_cast<float>(*beats));
    VexlorSoundEngine::setDelayTime(static_cast<float>(seconds), chainOf(script));
    return Step::Done;
}

// Volume and tempo

Step blockSoundSetVolume(Script& script, const Args& args) {
    setVolume(script, args.integer(0));
    return Step::Done;
}

Step blockSoundChangeVolume(Script& script, const Args& args) {
    const int64_t change = args.integer(0);
    setVolume(script, actorOf(script).getVolume() + change);
    return Step::Done;
}

BlockValue valueSoundVolume(Script& script, const Args&) {
    return actorOf(script).getVolume();
}

Step blockSoundSetTempo(Script&, const Args& args) {
    VexlorSoundEngine::setTempo(limitTempo(args.integer(0)));
    return Step::Done;
}

Step blockSoundChangeTempo(Script&, const Args& args) {
    const int64_t change = args.integer(0);
    // The sum is made in 64 bits, so a huge change ends at the largest int instead of overflowing.
    VexlorSoundEngine::setTempo(limitTempo(tempo() + change));
    return Step::Done;
}

BlockValue valueSoundTempo(Script&, const Args&) {
    return tempo();
}

}
