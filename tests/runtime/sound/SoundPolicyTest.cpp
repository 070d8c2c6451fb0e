/*
 * Checks how a sound policy turns a stored preference into permission for interface sounds and
 * into the runtime's mute flag. The policy on top of the stack is the current one; pushing,
 * popping or changing it updates the flag at once. The last test runs two halves in order and
 * reads their report, to see that what the first one muted does not reach the second.
 */
#include "runtime/sound/SoundPolicy.h"

#include "data/storage/Prefs.h"
#include "runtime/scheduler/Runtime.h"
#include "tests/engine/support/EngineTest.h"
#include "tests/engine/support/Halves.h"

namespace data {
namespace {

constexpr std::string_view kPuzzleKey = PuzzlePlayerSoundPolicy::kCoursePuzzlesKey;

class SoundPolicyTest : public test::EngineTest {
protected:
    SoundPolicyTest() : EngineTest(test::Device::Exact) {}
    // The preferences and the mute flag live outside the fixture, so both are put back here.
    ~SoundPolicyTest() override {
        Prefs::prefs()->setValue("sound.muteinterface", "false");
        Prefs::prefs()->setValue(kPuzzleKey, "false");
        runtime::Runtime::setMute(false);
    }
};

TEST_F(SoundPolicyTest, MutedInterfaceSoundsLeaveTheProjectsSound) {
    Prefs::prefs()->setValue("sound.muteinterface", "true");
    const engine::Ref<SoundPolicy> policy = DefaultSoundPolicy::create();
    EXPECT_FALSE(policy->allowSounds());
    EXPECT_FALSE(policy->okToPlayInterfaceSounds());
    // Muting first means that the false read below can only come from implement(): this policy
    // silences the interface but unmutes projects.
    runtime::Runtime::setMute(true);
    policy->implement();
    EXPECT_FALSE(runtime::Runtime::isMute());

    // The argument says whether sound is allowed while the preference says whether it is muted, so
    // true is stored as "false".
    policy->changePolicy(true);
    EXPECT_TRUE(policy->okToPlayInterfaceSounds());
    EXPECT_EQ(Prefs::prefs()->getValue("sound.muteinterface"), "false");
}

TEST_F(SoundPolicyTest, APuzzleMutesAllUntilItsPolicyIsPopped) {
    SoundPolicyStack::push(PuzzlePlayerSoundPolicy::create(kPuzzleKey));
    EXPECT_TRUE(SoundPolicyStack::current()->allowSounds());
    EXPECT_FALSE(runtime::Runtime::isMute());

    SoundPolicyStack::current()->changePolicy(false);
    EXPECT_EQ(Prefs::prefs()->getValue(kPuzzleKey), "true");
    EXPECT_TRUE(runtime::Runtime::isMute());
    EXPECT_FALSE(SoundPolicyStack::current()->okToPlayInterfaceSounds());

    // The next puzzle remembers the choice; leaving it gives the projects their sound back.
    SoundPolicyStack::pop();
    EXPECT_FALSE(runtime::Runtime::isMute());
    // This is a new policy object, so the choice can only reach it through the preference under
    // the shared key.
    SoundPolicyStack::push(PuzzlePlayerSoundPolicy::create(kPuzzleKey));
    EXPECT_TRUE(runtime::Runtime::isMute());
    SoundPolicyStack::pop();
    // This is one pop more than there were pushes, and a current policy must still remain.
    SoundPolicyStack::pop();
    EXPECT_NE(SoundPolicyStack::current(), nullptr);
}

/// A test of its own, with its own preferences.
struct Alone : test::EngineTest {
    Alone() : EngineTest(test::Device::Exact) {}
    // The test framework requires a body, but the work is done by the functions that create this
    // object, so it stays empty.
    void TestBody() override {}
};

// Returns with the preferences changed and the puzzle policy still pushed. The second half passes
// only if neither carries over, so this one has to be registered first.
void muteTheInterfaceAndLeaveAPuzzleMuted() {
    const Alone test;
    Prefs::prefs()->setValue("sound.muteinterface", "true");
    EXPECT_FALSE(SoundPolicyStack::current()->okToPlayInterfaceSounds());
    SoundPolicyStack::push(PuzzlePlayerSoundPolicy::create(kPuzzleKey));
    SoundPolicyStack::current()->changePolicy(false);
    EXPECT_TRUE(runtime::Runtime::isMute());
}

void findEverySoundAllowed() {
    const Alone test;
    EXPECT_TRUE(SoundPolicyStack::current()->allowSounds());
    EXPECT_TRUE(SoundPolicyStack::current()->okToPlayInterfaceSounds());
    EXPECT_FALSE(runtime::Runtime::isMute());
}

// Registration happens while this constant is initialised, before main runs; its value is not
// needed.
[[maybe_unused]] const bool kHalves = test::registerHalves(
    "SoundPolicyHalves", {{"MutesTheInterfaceAndLeavesAPuzzleMuted", muteTheInterfaceAndLeaveAPuzzleMuted},
                          {"FindsEverySoundAllowed", findEverySoundAllowed}});

TEST(SoundPolicyAlone, WhatATestMutedIsHeardAgainInTheNext) {
    const auto [status, output] = test::runHalves("SoundPolicyHalves");
    EXPECT_EQ(status, 0) << output;
    // A status of 0 alone could also mean that no test ran, so the summary must count both halves.
    EXPECT_THAT(output, testing::HasSubstr("[  PASSED  ] 2 tests."));
}

}
}
