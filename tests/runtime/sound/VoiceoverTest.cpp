/*
 * Plays the spoken clips of accessibility elements and checks their timing on the audio engine's
 * music channel. A clip starts a quarter second after its request; if another is playing, that one
 * fades out first and the wait follows. Only one request can be pending, and a newer one replaces
 * it. A stop drops the pending clip, and so does the move to the background, which also skips the
 * fade.
 */
#include "data/storage/Prefs.h"
#include "runtime/model/Sound.h"
#include "runtime/scheduler/Runtime.h"
#include "runtime/sound/SoundPolicy.h"
#include "runtime/sound/VexlorUIAccessibility.h"
#include "runtime/sound/VoiceoverPlayer.h"
#include "tests/engine/support/EngineTest.h"
#include "tests/runtime/support/RecordingOutput.h"

namespace {

using engine::AudioEngine;
using test::RecordingOutput;

constexpr std::string_view kFirst = "sounds/instruments/1/C4.mp3";
constexpr std::string_view kSecond = "sounds/instruments/1/D4.mp3";

class Element : public VexlorUIAccessibility {
public:
    explicit Element(std::string_view clip) {
        setIsAccessibilityElement(true);
        setAccessibilityAudio(clip);
    }
};

class VoiceoverTest : public test::EngineTest {
protected:
    VoiceoverTest() : EngineTest(test::Device::Exact) { output.restoreTo(&host().getMixer()); }
    // The player is shared, so a clip that is still playing or pending would otherwise carry over
    // into the next test.
    ~VoiceoverTest() override { player.hardStopVoiceover(); }

    // Clips use the music channel, so this filter leaves out sounds played as effects.
    std::vector<std::string> clips() const {
        std::vector<std::string> played;
        for (const auto& each : output.played()) {
            if (each.isMusic) played.push_back(each.bytes);
        }
        return played;
    }

    RecordingOutput output{std::chrono::seconds(2)};
    VoiceoverPlayer& player = *VoiceoverPlayer::sharedInstance();
    AudioEngine& audio = *AudioEngine::sharedInstance();
    const Element first{kFirst};
    const Element second{kSecond};
};

TEST_F(VoiceoverTest, ASecondClipFadesTheFirstAndStartsAQuarterSecondLater) {
    player.playVoiceover(first);
    seconds(0.2);
    EXPECT_TRUE(clips().empty());
    seconds(0.1);
    EXPECT_EQ(clips(), std::vector{RecordingOutput::contentsOf(kFirst)});

    player.playVoiceover(second);
    // After the second request the volume is midway at 0.05 seconds and the first clip is gone at
    // 0.12. The second is absent at 0.32 and present at 0.38, which fits a fade of 0.1 plus a wait
    // of 0.25.
    seconds(0.05);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_GT(audio.getBackgroundMusicVolume(), 0.2f);
    EXPECT_LT(audio.getBackgroundMusicVolume(), 0.8f);
    seconds(0.07);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    seconds(0.2);
    EXPECT_EQ(clips().size(), 1u);
    seconds(0.06);
    EXPECT_EQ(clips(), (std::vector{RecordingOutput::contentsOf(kFirst), RecordingOutput::contentsOf(kSecond)}));
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 1);

    seconds(2.1);
    EXPECT_FALSE(player.isVoiceoverPlaying());
}

TEST_F(VoiceoverTest, OfTwoClipsInAQuarterSecondOnlyTheSecondPlays) {
    player.playVoiceover(first);
    seconds(0.1);
    player.playVoiceover(second);
    // The first clip was due 0.15 seconds into this span, so its absence shows that the second
    // request cancelled it.
    seconds(0.3);
    EXPECT_EQ(clips(), std::vector{RecordingOutput::contentsOf(kSecond)});

    // A stop while fading with one pending drops that one.
    player.playVoiceover(first);
    player.stopVoiceover();
    // This is longer than fade and wait together, so a pending clip that was not dropped would
    // have started by now.
    seconds(0.5);
    EXPECT_EQ(clips().size(), 1u);
    EXPECT_FALSE(player.isVoiceoverPlaying());
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 1);
}

TEST_F(VoiceoverTest, MutedInterfaceSoundsSilenceTheVoiceButNotTheProject) {
    data::Prefs::prefs()->setValue("sound.muteinterface", "true");
    data::SoundPolicyStack::push(data::DefaultSoundPolicy::create());
    // The refused clip is not kept for later: nothing starts within the half second, and the
    // player does not count as playing.
    player.playVoiceover(first);
    seconds(0.5);
    EXPECT_TRUE(clips().empty());
    EXPECT_FALSE(player.isVoiceoverPlaying());

    EXPECT_FALSE(runtime::Runtime::isMute());
    const auto sound = engine::makeRef<runtime::Sound>("note", std::string(kSecond));
    sound->playSound(false);
    EXPECT_TRUE(sound->isPlaying());
    // The only sound recorded is the project's own, since the refused clip never reached the
    // output.
    ASSERT_EQ(output.played().size(), 1u);

    data::SoundPolicyStack::pop();
    data::Prefs::prefs()->setValue("sound.muteinterface", "false");
}

TEST_F(VoiceoverTest, TheBackgroundStopsAClipAtOnce) {
    player.playVoiceover(first);
    seconds(0.3);
    player.playVoiceover(second);
    seconds(0.05);
    // At this point the first clip is halfway through its fade and the second is pending, so both
    // have to go, and the lowered volume must be reset without the fade finishing.
    player.applicationDidEnterBackground();
    EXPECT_FALSE(player.isVoiceoverPlaying());
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 1);
    seconds(0.5);
    EXPECT_EQ(clips().size(), 1u);
}

}
