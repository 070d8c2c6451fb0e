/*
 * Tests the sound blocks: settings that must stay in range, notes and drums that last by the
 * tempo, sounds on the music and effect channels, and sound messages sent to the runtime. Where it
 * matters what was played, a RecordingOutput takes the mixer's place and the bytes played are
 * compared with those of the expected file. Time is counted in frames: at tempo 60 a beat is a
 * second, or 60 frames. Tempo and sounding notes belong to shared objects, so the fixture resets
 * them before and after a test.
 */
#include "data/i18n/VexlorI18N.h"
#include "runtime/blocks/SoundBlocks.h"
#include "runtime/model/Sound.h"
#include "runtime/model/StepInfo.h"
#include "runtime/sound/SoundDurationNodes.h"
#include "runtime/sound/VexlorSoundEngine.h"
#include "tests/runtime/support/RecordingOutput.h"
#include "tests/runtime/support/RuntimeTest.h"

namespace runtime {
namespace {

using test::RecordingOutput;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

constexpr std::string_view kC4 = "sounds/instruments/1/C4.mp3";
constexpr std::string_view kD4 = "sounds/instruments/1/D4.mp3";

class SoundBlocksTest : public test::RuntimeOnEngineTest {
protected:
    SoundBlocksTest() : RuntimeOnEngineTest(test::Device::Exact) {
        VexlorI18N::setLanguage("en");
        VexlorSoundEngine::setTempo(60);
        notes().stopAllActions();
        cat = addBareActor("Cat");
    }
    ~SoundBlocksTest() override {
        VexlorSoundEngine::setTempo(60);
        notes().stopAllActions();
    }

    static VexlorSoundEngineDurationManager& notes() { return *VexlorSoundEngineDurationManager::sharedInstance(); }
    // A tag is 1000 times the instrument plus the note, so 1060 is note 60 on instrument 1. A drum
    // has 1000 taken off its number: 35 becomes -965. A note is a child of the manager only while
    // it lasts.
    static std::vector<int> soundingNotes() {
        std::vector<int> tags;
        for (const engine::Node* note : notes().getChildren()) tags.push_back(note->getTag());
        return tags;
    }
    /// Frames of the engine, whose actions time the notes, each with a turn of the runtime.
    void engineFrames(int count) {
        for (int frame = 0; frame < count; ++frame) {
            frames();
            const engine::AutoreleasePool pool;
            runtime().runner();
        }
    }
    Sound* addSound(std::string_view name, std::string_view file) {
        cat->addSound(engine::makeRef<Sound>(std::string(name), std::string(file)));
        return cat->getSoundByName(name);
    }
    /// Replaces the mixer, which comes back at the end.
    std::unique_ptr<RecordingOutput> record(engine::Clock::Duration length = std::chrono::seconds(2)) {
        // The caller must hold on to the result for as long as it records, since the mixer returns
        // when it goes. The length is how long a recorded sound counts as playing.
        auto output = std::make_unique<RecordingOutput>(length);
        output->restoreTo(&host().getMixer());
        return output;
    }

    Sprite* cat;
};

TEST_F(SoundBlocksTest, InstrumentsTempoVolumeAndEffectsStayInRange) {
    struct Case {
        std::string_view source;
        std::string_view reporter;
        std::string_view expected;
    };
    // Instrument 130 comes out as 2, which is 130 less 128, but -5 stops at 1. Sums are limited
    // without overflowing: tempo 2 plus 2147483647 stays at 2147483647, and 200 less 250 rises to
    // the least tempo, 1.
    for (const auto& [source, reporter, expected] : std::initializer_list<Case>{
             {"soundSetInstrument 130", "(soundInstrumentId)", "2"},
             {"soundSetInstrument -5", "(soundInstrumentId)", "1"},
             {"soundSetInstrument \"25 Acoustic Guitar (nylon)\"", "(soundInstrumentId)", "25"},
             {"soundSetInstrument 0", "(soundInstrumentId)", "1"},
             {"soundSetTempo 0", "(soundTempo)", "1"},
             {"soundSetTempo 200; soundChangeTempo -250", "(soundTempo)", "1"},
             {"soundSetTempo 2; soundChangeTempo 2147483647", "(soundTempo)", "2147483647"},
             {"soundSetTempo 90; soundChangeTempo 20", "(soundTempo)", "110"},
             {"soundSetVolume 50; soundChangeVolume -200", "(soundVolume)", "0"},
             {"soundSetVolume 150", "(soundVolume)", "100"},
             {"soundSetVolume 40; soundChangeVolume 2147483647", "(soundVolume)", "100"},
         }) {
        run(source, cat);
        EXPECT_EQ(text(reporter, cat), expected) << source;
    }
    // The actor keeps the 0 it was given; only the reporter shows it as 1.
    EXPECT_EQ(cat->getInstrument(), 0);

    // Echo is read back as the delay. Effects stay between 0 and 100, so reverb 40 changed by 70
    // further down stops at 100 and not 110.
    run("setEffectTo echo 150; setEffectTo distortion -3; setEffectTo reverb 40; setEffectTo wobble 50", cat);
    EXPECT_EQ(cat->getDelay(), 100);
    EXPECT_EQ(cat->getDistortion(), 0);
    EXPECT_EQ(cat->getReverb(), 40);
    run("changeEffectBy reverb 70; changeEffectBy distortion 2147483647; setEchoDelayTo 3", cat);
    EXPECT_EQ(cat->getReverb(), 100);
    EXPECT_EQ(cat->getDistortion(), 100);
    EXPECT_EQ(cat->getDelayBeats(), 3);
    run("clearEffects", cat);
    EXPECT_EQ(cat->getReverb() + cat->getDelay() + cat->getDistortion(), 0);
}

TEST_F(SoundBlocksTest, InstrumentsHaveNames) {
    run("soundSetInstrument 25", cat);
    EXPECT_EQ(text("(soundInstrumentName)", cat), "Acoustic Guitar (nylon)");
    run("soundSetInstrument 0", cat);
    EXPECT_EQ(text("(soundInstrumentName)", cat), "Acoustic Grand Piano");
    // A key that came back unchanged would mean that the instrument has no display name in the
    // language set.
    for (int instrument = 1; instrument <= 127; ++instrument) {
        const std::string key = fmt::format("TEXT_MUSIC_INSTRUMENT_DISPLAY_{}", instrument);
        EXPECT_NE(VexlorI18N::get(key), key);
    }
}

TEST_F(SoundBlocksTest, WaitingBlocksLastTheirBeatsAtTheTempo) {
    // The result of run is the number of frames taken. In the case with the doubled tempo, a
    // quarter beat passes in 15 frames and the quarter left takes 7.5 at tempo 120, about 23
    // together. The tempo then stays at 120, so a whole beat is 30 frames.
    EXPECT_NEAR(run("soundPlayDrum 35 0.5", cat), 30, 1);
    EXPECT_NEAR(run("soundRest 0.5", cat), 30, 1);
    // Halfway through, a doubled tempo halves what is left.
    EXPECT_NEAR(run("broadcast go; soundPlayNote 60 0.5\n receive go; wait 0.25; soundSetTempo 120", cat), 23, 1);
    EXPECT_NEAR(run("soundRest 1", cat), 30, 1);
    for (const std::string_view source :
         {"soundPlayDrum 35 0", "soundPlayNote 60 -1", "soundRest NaN", "soundRest nope"})
        EXPECT_EQ(run(source, cat), 1) << source;
}

TEST_F(SoundBlocksTest, NotesAndDrumsPlayTheirRecordings) {
    const auto output = record();
    const auto lastPlayed = [&] { return output->played().empty() ? "" : output->played().back().bytes; };

    run("soundPlayNote 60 0.1", cat);
    EXPECT_EQ(lastPlayed(), RecordingOutput::contentsOf(kC4));
    cat->setInstrument(25);
    run("soundPlayNote 61 0.1", cat);
    EXPECT_EQ(lastPlayed(), RecordingOutput::contentsOf("sounds/instruments/25/Db4.mp3"));
    // Instrument 7 plays this note from the recording of instrument 1, as drum 99 further down
    // plays that of drum 40.
    cat->setInstrument(7);
    run("soundPlayNote 60 0.1", cat);
    EXPECT_EQ(lastPlayed(), RecordingOutput::contentsOf(kC4));
    run("soundPlayDrum 36 0.1", cat);
    EXPECT_EQ(lastPlayed(), RecordingOutput::contentsOf("sounds/instruments/drums/36.mp3"));
    run("soundPlayDrum 99 0.1", cat);
    EXPECT_EQ(lastPlayed(), RecordingOutput::contentsOf("sounds/instruments/drums/40.mp3"));

    // A number that names no note rests for the beats.
    const size_t played = output->played().size();
    for (const std::string_view source : {"soundPlayNote 200 0.5", "soundPlayNote -1 0.5", "soundPlayNote 5 0.5"})
        EXPECT_NEAR(run(source, cat), 30, 1) << source;
    EXPECT_EQ(output->played().size(), played);
}

TEST_F(SoundBlocksTest, NotesThatDoNotWaitGoByTheTempoOnTheirOwn) {
    const auto output = record();
    VexlorSoundEngine::setTempo(120);
    // Of the four calls that play, the note with 0 beats leaves nothing behind, while the one on
    // instrument 44 is kept for its time but plays no recording, hence three tags and two sounds.
    run("soundPlayDrumNonBlocking 90 1; soundSetInstrument 44; soundPlayNoteNonBlocking 100 1; "
        "soundSetInstrument 1; soundPlayNoteNonBlocking 60 1; soundPlayNoteNonBlocking 62 0",
        cat);
    // Drum 90 is no drum, and instrument 44 reaches only up to 57.
    EXPECT_THAT(soundingNotes(), UnorderedElementsAre(35 - 1000, 44'057, 1060));
    ASSERT_EQ(output->played().size(), 2u);
    EXPECT_EQ(output->played()[0].bytes, RecordingOutput::contentsOf("sounds/instruments/drums/35.mp3"));
    EXPECT_EQ(output->played()[1].bytes, RecordingOutput::contentsOf(kC4));

    // A beat at tempo 120 is 30 frames, so the notes are there after 28 and gone after 32.
    engineFrames(28);
    EXPECT_EQ(soundingNotes().size(), 3u);
    engineFrames(4);
    EXPECT_THAT(soundingNotes(), IsEmpty());
}

TEST_F(SoundBlocksTest, SoundsUntilDoneShareTheMusicChannel) {
    const auto output = record(std::chrono::seconds(1));
    addSound("a", kC4);
    addSound("b", kD4);
    declare("first", 0, cat);
    // Sound a alone would end at about frame 60, but b takes the channel at about 30 and ends at
    // about 90. So first is still 0 at 70 and 1 at 95.
    start("start; soundPlayUntilDone a; set first 1\n start; wait 0.5; soundPlayUntilDone b", cat);
    runFrames(70);
    // The first sound was cut short by the second, and the first script waits for that one.
    EXPECT_EQ(text("$first", cat), "0");
    runFrames(25);
    EXPECT_EQ(text("$first", cat), "1");
    ASSERT_EQ(output->played().size(), 2u);
    EXPECT_TRUE(output->played()[1].isMusic);

    run("soundPlay 1; soundPlay a; soundPlay nothing", cat);
    // Both names mean "a", and a playing sound is not started again; "nothing" reads as 0, the last sound.
    ASSERT_EQ(output->played().size(), 4u);
    EXPECT_EQ(output->played()[2].bytes, RecordingOutput::contentsOf(kC4));
    EXPECT_EQ(output->played()[3].bytes, RecordingOutput::contentsOf(kD4));
    EXPECT_FALSE(output->played()[3].isMusic);

    run("soundStopAll", cat);
    EXPECT_FALSE(cat->getSoundByName("a")->isPlaying());
    EXPECT_FALSE(cat->getSoundByName("b")->isPlaying());
}

TEST_F(SoundBlocksTest, AScriptWaitsForTheSoundRecordThatItPosts) {
    const auto output = record(std::chrono::seconds(1));
    declare("voice", R"({"resource": "sounds/instruments/1/C4.mp3", "type": "vo", "gain": 0.1})", cat);
    declare("done", 0, cat);
    start("start; postMessageAndWait playSound VexlorRuntime $voice; set done 1", cat);
    // The sound itself lasts 60 frames, yet the script still waits at 70 and has gone on by 80.
    engineFrames(70);
    ASSERT_EQ(output->played().size(), 1u);
    EXPECT_FLOAT_EQ(output->played()[0].gain, 0.79f);
    EXPECT_EQ(text("$done", cat), "0");
    engineFrames(10);
    EXPECT_EQ(text("$done", cat), "1");
}

TEST_F(SoundBlocksTest, TheRuntimePlaysOnlySoundsOfTheAppsOwn) {
    const auto output = record(std::chrono::seconds(1));
    // This path leads back to the same C4 file by way of a parent step, so the file exists and it
    // is the path that is refused.
    const std::string outside = "sounds/../" + std::string(kC4);
    declare("outside", outside, cat);
    declare("record", R"({"resource": ")" + outside + R"(", "type": "vo"})", cat);
    EXPECT_EQ(run("postMessage playSound VexlorRuntime $outside; postMessageAndWait playSound VexlorRuntime $record\n"
                  "postMessageAndWait playSound VexlorRuntime $outside",
                  cat),
              1);  // nothing to wait for
    engineFrames(5);
    EXPECT_THAT(output->played(), IsEmpty());

    // The same message with the plain path does play, which shows that the silence above comes
    // from the path.
    declare("inside", std::string(kC4), cat);
    run("postMessage playSound VexlorRuntime $inside", cat);
    engineFrames(5);
    ASSERT_EQ(output->played().size(), 1u);
    EXPECT_EQ(output->played()[0].bytes, RecordingOutput::contentsOf(kC4));
}

TEST_F(SoundBlocksTest, TheStageVolumeSetsAllThatPlays) {
    auto& audio = *engine::AudioEngine::sharedInstance();
    // Without an actor the volume goes to the background. The effects volume ends at 0.001 where
    // the music volume reaches 0.
    doBlockSetVolume(nullptr, -5);
    EXPECT_EQ(background()->getVolume(), 0);
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 0);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0.001f);
    doBlockSetVolume(cat, 250);
    EXPECT_EQ(cat->getVolume(), 100);
    EXPECT_EQ(audio.getEffectsVolume(), 1);
    background()->setVolume(100);
}

TEST_F(SoundBlocksTest, AbsurdSocketsLeaveSettingsInRange) {
    addSound("a", kC4);
    constexpr std::string_view kKinds[] = {"blockSound", "valueSound", "blockSetE", "blockChangeEffect", "blockClear"};
    int kinds = 0;
    for (const StepInfo& step : allSteps()) {
        const std::string_view name = step.name;
        if (std::ranges::none_of(kKinds, [&](std::string_view kind) { return name.starts_with(kind); })) continue;
        ++kinds;
        for (const std::string_view absurd : {"NaN", "1e300", "-1e300", "\"\"", "-2147483649"}) {
            std::string source = "inlineComment\n" + std::string(name);
            for (int socket = 0; socket < 3; ++socket) source += " " + std::string(absurd);
            // Scheduled and then stopped after three frames, because a kind that waits for an
            // absurd number of beats might not finish by itself.
            runtime().scheduleToRun(engine::makeRef<Script>(cat, load(source, cat)));
            engineFrames(3);
            runtime().stopScripts(nullptr);
            EXPECT_GE(VexlorSoundEngine::getTempo(), 1) << source;
            EXPECT_TRUE(cat->getVolume() >= 0 && cat->getVolume() <= 100) << source;
            EXPECT_TRUE(cat->getReverb() >= 0 && cat->getReverb() <= 100) << source;
        }
    }
    // An exact count, so that a kind added under these prefixes or renamed makes the test fail
    // until it is looked at.
    EXPECT_EQ(kinds, 22);
}

TEST_F(SoundBlocksTest, ANoteIsHeardAndANoteThatIsNoneIsNot) {
    // No RecordingOutput here: the loudness of the mixed sound is measured. Two beats are 120
    // frames, so after two frames the script is still resting, and the silence is not that of a
    // finished note.
    start("start; soundPlayNote 200 2", cat);
    runFrames(2);
    EXPECT_LT(loudness(), 0.01f);
    runtime().stopScripts(nullptr);
    start("start; soundPlayNote 60 2", cat);
    runFrames(2);
    EXPECT_GT(loudness(), 0.05f);
    // Stopping the scripts must also cut the note, which has nearly all of its two beats left.
    runtime().stopScripts(nullptr);
    EXPECT_LT(loudness(), 0.01f);
    start("start; soundPlayDrum 38 2", cat);
    runFrames(2);
    EXPECT_GT(loudness(), 0.05f);
}

}
}
