/*
 * Plays sounds of known level and length through the shared audio engine and compares the loudness
 * and the playing state with what they imply. The fixture writes a one-second tone into the test's
 * folder, and time is moved on by hand to just before and just after an expected end. Tests on
 * generated WAV tones read the loudness at once, while the MP3 test waits until something is
 * heard. Unusable files must give silence instead of an error to the caller.
 */
#include "engine/audio/AudioEngine.h"

#include <cmath>
#include <limits>

#include "engine/core/FileUtils.h"
#include "engine/core/MissingAssets.h"
#include "tests/engine/support/EngineTest.h"
#include "tests/engine/support/LogCapture.h"

namespace engine {
namespace {

using testing::ElementsAre;

constexpr float kToneLevel = 0.4f;
constexpr float kTolerance = 0.02f;

template <class Number>
std::string bytesOf(Number number) {
    // The argument's type sets the width of the header field, 4 bytes for an int and 2 for
    // int16_t, and the bytes keep the machine's order, which has to be little-endian for a WAV
    // file.
    const auto bytes = std::bit_cast<std::array<char, sizeof number>>(number);
    return {bytes.begin(), bytes.end()};
}

/// A mono WAV file of a steady tone.
std::string tone(double seconds, uint32_t rate = 22050) {
    std::string samples;
    // The sine moves 0.1 radian a sample, about 63 samples to a wave. One second at the default
    // rate gives 22050 samples, or 44100 bytes.
    for (int index = 0; index < seconds * rate; ++index)
        samples += bytesOf(static_cast<int16_t>(std::sin(index * 0.1) * kToneLevel * INT16_MAX));
    const auto size = static_cast<uint32_t>(samples.size());
    // The RIFF size leaves out its own first 8 bytes of a 44-byte header, hence 36 plus the
    // samples. After the chunk length of 16 come PCM as the format, one channel, the rate, bytes
    // per second, bytes per frame and bits per sample.
    return "RIFF" + bytesOf(size + 36) + "WAVEfmt " + bytesOf(16) + bytesOf<int16_t>(1) + bytesOf<int16_t>(1) +
           bytesOf(rate) + bytesOf(rate * 2) + bytesOf<int16_t>(2) + bytesOf<int16_t>(16) + "data" + bytesOf(size) +
           samples;
}

class AudioEngineTest : public test::EngineTest {
protected:
    AudioEngineTest() : EngineTest(test::Device::Exact) {}

    AudioEngine& audio = *AudioEngine::sharedInstance();
    const std::string second = folder().write("second.wav", tone(1));
};

TEST_F(AudioEngineTest, EffectsEndByTheClockUnlessTheyLoop) {
    const EffectId once = audio.playEffect(second);
    const EffectId looping = audio.playEffect(second, true);
    EXPECT_GT(once, 0);
    seconds(0.95);
    EXPECT_TRUE(audio.isEffectPlaying(once));
    seconds(0.1);
    EXPECT_FALSE(audio.isEffectPlaying(once));

    const EffectId later = audio.playEffect(second);
    EXPECT_GT(later, looping);
    // One id that has ended and three values that name no playing effect: acting on them must not
    // stop the effect started last.
    for (const EffectId harmless : {once, kNoEffect, -1, -2}) {
        audio.stopEffect(harmless);
        audio.setEffectVolume(harmless, 0);
    }
    EXPECT_TRUE(audio.isEffectPlaying(later));
    audio.stopAllEffectsExcept(looping);
    EXPECT_FALSE(audio.isEffectPlaying(later));
    EXPECT_TRUE(audio.isEffectPlaying(looping));
}

TEST_F(AudioEngineTest, TheMixerPutsOutGainTimesVolume) {
    const EffectId id = audio.playEffect(second, true, 0.5);
    EXPECT_NEAR(loudness(), kToneLevel / 2, kTolerance);
    audio.setEffectVolume(id, 1);
    EXPECT_NEAR(loudness(), kToneLevel, kTolerance);
    audio.setEffectsVolume(0.25);
    EXPECT_NEAR(loudness(), kToneLevel / 4, kTolerance);

    // Two effects loop from here on, yet the expected loudness is exactly 0 and not about 0.4 *
    // 0.001. NaN must end in silence too, though it compares false with both ends of a range.
    audio.setEffectsVolume(0.001f);
    audio.playEffect(second, true);
    EXPECT_EQ(loudness(), 0);
    audio.setEffectsVolume(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(loudness(), 0);

    // The volume goes back up first, so that the silence below can come only from stopping the
    // effects.
    audio.setEffectsVolume(1);
    audio.stopAllEffects();
    EXPECT_EQ(loudness(), 0);
}

TEST_F(AudioEngineTest, AFloodOfEffectsSparesOneThatLoops) {
    audio.playEffect(second, true);
    // The 200 further effects have gain 0, so the loudness measured afterwards is that of the
    // looping one alone.
    for (int count = 0; count < 200; ++count) audio.playEffect(second, false, 0);
    EXPECT_NEAR(loudness(), kToneLevel, kTolerance);
}

TEST_F(AudioEngineTest, PausedMusicIsSilentAndKeepsItsRemainingTime) {
    audio.setBackgroundMusicVolume(0.5);
    audio.playBackgroundMusic(folder().write("long.wav", tone(10)));
    EXPECT_NEAR(loudness(), kToneLevel / 2, kTolerance);
    Clock::advance(std::chrono::seconds(6));

    // Six of ten seconds have played. The minute in the pause must not count: 3.9 s after resuming
    // makes 9.9 s, still playing, and 0.2 s more makes 10.1 s, past the end. Paused music still
    // reports that it is playing.
    audio.pauseBackgroundMusic();
    Clock::advance(std::chrono::minutes(1));
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(loudness(), 0);

    audio.resumeBackgroundMusic();
    EXPECT_NEAR(loudness(), kToneLevel / 2, kTolerance);
    Clock::advance(std::chrono::milliseconds(3900));
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    Clock::advance(std::chrono::milliseconds(200));
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, NewMusicIsHeardAfterMusicThatWasPaused) {
    audio.playBackgroundMusic(second, true);
    audio.pauseBackgroundMusic();
    // The pause belonged to the music before and must not silence its successor.
    audio.playBackgroundMusic(second, true);
    EXPECT_NEAR(loudness(), kToneLevel, kTolerance);

    // A file that cannot be played still ends the music that was on.
    audio.playBackgroundMusic("nowhere.mp3");
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(loudness(), 0);
}

TEST_F(AudioEngineTest, PlaysPackagedMp3AsEffectAndAsMusic) {
    constexpr auto kClick = "sounds/button-click.mp3";
    const auto isHeard = [&] { return loudness() > 0; };
    audio.playEffect(kClick, true);
    waitUntil(isHeard, "the effect");
    audio.stopAllEffects();

    audio.playBackgroundMusic(kClick, true);
    waitUntil(isHeard, "the music");
    // Playing the same file without looping replaces the endless music, so it ends by itself; this
    // needs a click shorter than a second.
    audio.playBackgroundMusic(kClick);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    seconds(1);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, BadFilesAreSilenceAndOneLogLine) {
    const std::string mp3 = FileUtils::sharedInstance()->getFileData("sounds/button-click.mp3").value();
    for (const std::string& path :
         {std::string("nowhere.mp3"), folder().write("empty.mp3", ""), folder().write("page.mp3", "<html>"),
          folder().write("cut.mp3", mp3.substr(0, 30)), folder().write("cut.wav", tone(1).substr(0, 30)),
          folder().write("days.wav", tone(200'000, 1))}) {
        SCOPED_TRACE(path);
        const test::LogCapture log;
        EXPECT_EQ(audio.playEffect(path), kNoEffect);
        audio.playBackgroundMusic(path);
        EXPECT_FALSE(audio.isBackgroundMusicPlaying());
        // The effect and the music both ask for the same path, but the two failures together may
        // log one line.
        EXPECT_EQ(log.lines().size(), 1u);
    }
    // Files that exist but cannot be played do not count as missing.
    EXPECT_THAT(MissingAssets::all(), ElementsAre("nowhere.mp3"));
}

}
}
