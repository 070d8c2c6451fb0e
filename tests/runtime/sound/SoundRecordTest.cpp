/*
 * Reads sound records from JSON and plays them through the shared manager, which treats each
 * category differently. Effects start at once, voice-overs wait a quarter second, and music fades
 * out what is playing before the next track starts. The recording output keeps each started sound
 * with its gain and bytes, and the tests let time pass between requests and checks. Manager and
 * audio engine are shared, so the fixture stops all sounds at the end.
 */
#include "runtime/scheduler/Runtime.h"
#include "runtime/sound/GPHBGMusicPlayer.h"
#include "runtime/sound/GPHSound.h"
#include "runtime/sound/GPHSoundManager.h"
#include "runtime/sound/GPHVoiceoverPlayer.h"
#include "runtime/sound/SoundUtil.h"
#include "tests/engine/support/EngineTest.h"
#include "tests/runtime/support/RecordingOutput.h"

namespace glyphor::manager {
namespace {

using engine::AudioEngine;
using gphutil::SoundUtil;
using test::RecordingOutput;

constexpr std::string_view kC4 = "sounds/instruments/1/C4.mp3";
constexpr std::string_view kD4 = "sounds/instruments/1/D4.mp3";
constexpr std::string_view kE4 = "sounds/instruments/1/E4.mp3";

TEST(SoundRecordReadingTest, ReadsFileKindLoopAndGain) {
    // Without a level or gain, the category sets the volume: 0.79 for a voice-over, 0.31 for an
    // effect, 0.10 for music. A numeric gain overrides the level and is not capped at 1. An
    // unknown type counts as an effect, and a gain or loop of the wrong JSON type is ignored.
    struct Case {
        std::string_view json;
        SoundCategory category;
        float volume;
        bool loop = false;
    };
    for (const auto& [json, category, volume, loop] : std::initializer_list<Case>{
             {R"({"resource": "a.mp3", "type": "vo"})", SoundCategory::Voiceover, 0.79f},
             {R"({"resource": "a.mp3", "level": 4})", SoundCategory::Effect, 0.05f},
             {R"({"resource": "a.mp3", "level": 4, "gain": 0.5})", SoundCategory::Effect, 0.5f},
             {R"({"resource": "a.mp3", "level": 9, "type": "effect"})", SoundCategory::Effect, 0.31f},
             {R"({"resource": "a.mp3", "type": "background", "loop": true})", SoundCategory::BackgroundMusic, 0.10f,
              true},
             {R"({"resource": "a.mp3", "type": "background", "level": 1, "gain": 2})", SoundCategory::BackgroundMusic,
              2},
             {R"({"resource": "a.mp3", "type": "jingle", "gain": "loud", "loop": 1})", SoundCategory::Effect, 0.31f},
         }) {
        const engine::Ref<GPHSound> sound = SoundUtil::deserializeSound(json);
        ASSERT_NE(sound, nullptr) << json;
        EXPECT_EQ(sound->getSoundFile(), "a.mp3");
        EXPECT_EQ(sound->getSoundCategory(), category) << json;
        EXPECT_FLOAT_EQ(sound->getVolume(), volume) << json;
        EXPECT_EQ(sound->getWillLoop(), loop) << json;
        // The id is -1 until the record has been played.
        EXPECT_EQ(sound->getSoundId(), -1);
    }
    // Valid JSON that is not an object is refused just like broken text, whereas an empty object
    // is a record with an empty file name.
    for (const std::string_view notRecords : {"", "a.mp3", "[1, 2]", "\"vo\"", "12", "{"})
        EXPECT_EQ(SoundUtil::deserializeSound(notRecords), nullptr) << notRecords;
    EXPECT_EQ(engine::Ref(SoundUtil::deserializeSound("{}"))->getSoundFile(), "");
}

class SoundRecordTest : public test::EngineTest {
protected:
    SoundRecordTest() : EngineTest(test::Device::Exact) { output.restoreTo(&host().getMixer()); }
    ~SoundRecordTest() override { manager.hardStopAllSounds(); }

    // A volume of -1 selects the category's default, so an effect made this way plays at 0.31.
    static engine::Ref<GPHSound> record(std::string_view file, SoundCategory category, float volume = -1) {
        return GPHSound::create(file, category, volume, false);
    }
    // Tracks are told apart by the bytes that were played, so the result is compared with the
    // contents of files and not with their paths.
    std::vector<std::string> music() const {
        std::vector<std::string> played;
        for (const auto& each : output.played()) {
            if (each.isMusic) played.push_back(each.bytes);
        }
        return played;
    }

    RecordingOutput output{std::chrono::seconds(1)};
    GPHSoundManager& manager = *GPHSoundManager::sharedInstance();
    AudioEngine& audio = *AudioEngine::sharedInstance();
};

TEST_F(SoundRecordTest, AnEffectPlaysAtItsVolumeUntilItEnds) {
    EXPECT_EQ(manager.playSound(nullptr), nullptr);
    const auto effect = record(kC4, SoundCategory::Effect, 0.4f);
    effect->setWillLoop(true);
    EXPECT_EQ(manager.playSound(effect), effect);
    ASSERT_EQ(output.played().size(), 1u);
    EXPECT_FLOAT_EQ(output.played()[0].gain, 0.4f);
    EXPECT_TRUE(output.played()[0].loop);
    EXPECT_TRUE(manager.isSoundPlaying(effect));
    manager.stopSound(effect);
    EXPECT_FALSE(manager.isSoundPlaying(effect));

    const auto once = record(kC4, SoundCategory::Effect);
    manager.playSound(once);
    EXPECT_FLOAT_EQ(output.played().back().gain, 0.31f);
    // Sounds last one second on this output, so 1.05 seconds is just past the end.
    seconds(1.05);
    EXPECT_FALSE(manager.isSoundPlaying(once));
    once->setSoundId(0);
    EXPECT_FALSE(manager.isSoundPlaying(once));
}

TEST_F(SoundRecordTest, AVoiceOverWaitsAQuarterSecondAndPlaysAtItsOwnGain) {
    const auto voice = record(kC4, SoundCategory::Voiceover, 0.2f);
    manager.playSound(voice);
    // A voice-over counts as playing from the request on, even while it still waits to start.
    EXPECT_TRUE(manager.isSoundPlaying(voice));
    seconds(0.2);
    EXPECT_TRUE(output.played().empty());
    seconds(0.1);
    ASSERT_EQ(output.played().size(), 1u);
    // The record asks for 0.2, but the voice-over player uses its own gain.
    EXPECT_FLOAT_EQ(output.played()[0].gain, 0.79f);

    // Other effects stop, but the voice goes on.
    audio.playEffect(kD4);
    // The voice also plays as an effect in the audio engine, so the stop has to leave out its id.
    // The other effect was started without the manager and is stopped all the same.
    manager.stopSoundInCategory(SoundCategory::Effect);
    EXPECT_TRUE(audio.isEffectPlaying(GPHVoiceoverPlayer::sharedInstance()->getVoiceoverSoundId()));
    EXPECT_FALSE(audio.isEffectPlaying(output.played()[1].id));

    seconds(1.05);
    EXPECT_FALSE(manager.isSoundPlaying(voice));
}

TEST_F(SoundRecordTest, MusicFadesOutBeforeTheNextAndTheLastRequestWins) {
    const auto first = record(kC4, SoundCategory::BackgroundMusic, 0.5f);
    manager.playSound(first);
    seconds(0.3);
    ASSERT_EQ(music().size(), 1u);
    EXPECT_FLOAT_EQ(output.musicGain(), 0.5f);

    manager.playSound(record(kD4, SoundCategory::BackgroundMusic, 0.5f));
    seconds(0.05);
    // Halfway through the fade the gain must be neither the full 0.5 nor silent, which rules out
    // an abrupt cut.
    EXPECT_GT(output.musicGain(), 0.05f);
    EXPECT_LT(output.musicGain(), 0.45f);
    // While it fades with one pending, a third takes that one's place.
    manager.playSound(record(kE4, SoundCategory::BackgroundMusic, 0.5f));
    // Counted from the start of the fade, there is still one track at 0.35 seconds and a second
    // one at 0.45. The third request does not restart the fade, and D4 is never heard.
    seconds(0.3);
    EXPECT_EQ(music().size(), 1u);
    seconds(0.1);
    EXPECT_EQ(music(), (std::vector{RecordingOutput::contentsOf(kC4), RecordingOutput::contentsOf(kE4)}));

    // The record passed here is the replaced C4 while E4 is playing. For music, stopping and
    // asking apply to whatever the music player has, so the record still counts as playing until
    // the fade ends.
    manager.stopSound(first);
    EXPECT_TRUE(manager.isSoundPlaying(first));
    seconds(0.15);
    EXPECT_FALSE(manager.isSoundPlaying(first));
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    // The fade lowers the shared music volume, which must return to 1 or later music would start
    // silent.
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 1);
}

TEST_F(SoundRecordTest, StoppingTheProjectDropsARecordAboutToStart) {
    const auto music = record(kC4, SoundCategory::BackgroundMusic);
    manager.playSound(music);
    manager.playSound(record(kD4, SoundCategory::Voiceover));
    // Both records are still waiting to start. The 0.5 seconds that follow are longer than either
    // wait, so a request that survived would show up in the output.
    runtime::Runtime::sharedInstance()->stopScripts(nullptr);
    seconds(0.5);
    EXPECT_TRUE(output.played().empty());
    EXPECT_FALSE(manager.isSoundPlaying(music));
}

TEST_F(SoundRecordTest, TheBackgroundStopsAllButPausedMusic) {
    manager.playSound(record(kC4, SoundCategory::BackgroundMusic));
    seconds(0.3);
    audio.playEffect(kD4);
    manager.applicationDidEnterBackground();
    // The music was started first and holds index 0, so index 1 is the effect.
    EXPECT_FALSE(audio.isEffectPlaying(output.played()[1].id));
    manager.applicationWillEnterForeground();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
}

}
}
