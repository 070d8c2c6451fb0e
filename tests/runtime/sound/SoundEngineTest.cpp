/*
 * Starts notes and drums through the static calls of VexlorSoundEngine and checks when each sound
 * stops. A timed sound leaves a tagged timer in the shared duration manager, and that timer stops
 * the sound later. The tests let time pass and look up the recorded sound ids in the audio engine.
 * Since the manager is shared, the fixture empties it before and after each test.
 */
#include "runtime/sound/SoundDurationNodes.h"
#include "runtime/sound/VexlorSoundEngine.h"
#include "tests/engine/support/EngineTest.h"
#include "tests/runtime/support/RecordingOutput.h"

namespace runtime {
namespace {

using engine::AudioEngine;

class SoundEngineTest : public test::EngineTest {
protected:
    SoundEngineTest() : EngineTest(test::Device::Exact) {
        output.restoreTo(&host().getMixer());
        notes.stopAllActions();
    }
    ~SoundEngineTest() override { notes.stopAllActions(); }

    // The index counts sounds in the order they started, and one beyond the last started sound
    // gives false.
    bool isPlaying(size_t played) const {
        return played < output.played().size() && audio.isEffectPlaying(output.played()[played].id);
    }

    test::RecordingOutput output;
    AudioEngine& audio = *AudioEngine::sharedInstance();
    VexlorSoundEngineDurationManager& notes = *VexlorSoundEngineDurationManager::sharedInstance();
};

TEST_F(SoundEngineTest, FilesAreNamedByInstrumentAndNote) {
    // The octave is note / 12 - 1, so 60 gives 4 and 131 gives 9. By that sum 11 would be octave
    // -1 and 132 octave 10, and neither gets a path.
    EXPECT_EQ(notePath(1, 60), "sounds/instruments/1/C4.mp3");
    EXPECT_EQ(notePath(25, 61), "sounds/instruments/25/Db4.mp3");
    EXPECT_EQ(notePath(1, 131), "sounds/instruments/1/B9.mp3");
    for (const int nameless : {-1, 0, 11, 132}) EXPECT_EQ(notePath(1, nameless), std::nullopt) << nameless;
    EXPECT_EQ(drumPath(36), "sounds/instruments/drums/36.mp3");
    // A drum without a file of its own falls back to number 40.
    EXPECT_EQ(drumPath(99), "sounds/instruments/drums/40.mp3");
    EXPECT_EQ(VexlorSoundEngine_Impl().getTempo(), 60);
}

TEST_F(SoundEngineTest, ANoteOfSomeSecondsReplacesTheTimerOfTheSameNote) {
    VexlorSoundEngine::playDrumFor(36, 1);
    // A drum's tag is its number less 1000: 36 - 1000 = -964.
    EXPECT_NE(notes.getActionByTag(-964), nullptr);

    VexlorSoundEngine::playNoteFor(1, 60, 0.5f);
    frames(1);
    VexlorSoundEngine::playNoteFor(1, 60, 0.5f);
    frames(1);
    ASSERT_EQ(output.played().size(), 3u);
    seconds(0.55);
    // Only the second timer was left to stop its note; the first sound plays on to its end.
    EXPECT_TRUE(isPlaying(1));
    EXPECT_FALSE(isPlaying(2));
    EXPECT_TRUE(isPlaying(0));
    seconds(0.5);
    EXPECT_FALSE(isPlaying(0));
}

TEST_F(SoundEngineTest, ANoteOfSomeSecondsCanBeSilencedBeforeItsEnd) {
    VexlorSoundEngine::playNoteFor(1, 60, 1.2f);
    VexlorSoundEngine::playNoteFor(25, 60, 1.2f);
    frames(1);
    ASSERT_EQ(output.played().size(), 2u);
    VexlorSoundEngine::stopNote(1, 60, 0);
    EXPECT_FALSE(isPlaying(0));
    EXPECT_TRUE(isPlaying(1)) << "another instrument's note sounds on";
    // Stopping a note removes its timer too. The tag joins instrument and note, 1 * 1000 + 60, so
    // the same note on instrument 25 has another timer.
    EXPECT_EQ(notes.getActionByTag(1060), nullptr);
    VexlorSoundEngine::stopNote(1, 60, 0);  // twice, or for a note that never played, is nothing
    VexlorSoundEngine::stopNote(5, 61, 0);
}

TEST_F(SoundEngineTest, ANoteOfSomeBeatsCanBeRetimed) {
    VexlorSoundEngine::playNoteForAt(1, 60, 1, 120, 0);
    EXPECT_TRUE(isPlaying(0));
    // One beat at 120 beats a minute lasts 0.5 seconds, so the checks at 0.45 and 0.55 lie on
    // either side of the end.
    seconds(0.45);
    EXPECT_TRUE(isPlaying(0));
    seconds(0.1);
    EXPECT_FALSE(isPlaying(0));
    EXPECT_TRUE(notes.getChildren().empty());

    VexlorSoundEngine::playNoteForAt(1, 62, 1, 120, 0);
    seconds(0.25);
    notes.reschedule(60);  // half a beat is left, which now lasts half a second
    // The end moves from 0.5 to 0.75 seconds after the start, between the checks at 0.70 and 0.80.
    seconds(0.45);
    EXPECT_TRUE(isPlaying(1));
    seconds(0.1);
    EXPECT_FALSE(isPlaying(1));

    // A newer note of the same tag takes the place of the older one, which sounds on.
    VexlorSoundEngine::playDrumForAt(35, 1, 60, 0);
    VexlorSoundEngine::playDrumForAt(35, 1, 60, 0);
    ASSERT_EQ(notes.getChildren().size(), 1u);
    EXPECT_EQ(notes.getChildren()[0]->getTag(), 35 - 1000);
    seconds(1.05);
    EXPECT_TRUE(isPlaying(2));
    EXPECT_FALSE(isPlaying(3));

    // Sound 2 has lost its timer, so this call must reach sounds that the manager no longer
    // tracks.
    VexlorSoundEngine::stopAllSounds();
    EXPECT_FALSE(isPlaying(2));
}

}
}
