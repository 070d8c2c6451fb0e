/*
 * Checks that a skeleton read from JSON has the bones, slots and clips of its text, that playing a
 * clip moves the box on a bone, and that unusable rigs are refused. Each test writes a rig into
 * the fixture's temporary folder, loads it and steps it by hand with update(), without adding it
 * to the scene. The pose is read as one number, the box's centre relative to the node: 10 at rest,
 * from the arm's x, and 110 once a clip has added its 100.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include "engine/core/FileUtils.h"
#include "tests/engine/support/EngineTest.h"
#include "tests/engine/support/LogCapture.h"

namespace engine {
namespace {

using namespace std::string_literals;

/// A box of 20 x 20 around its bone, which "Slide" moves right by 100 in a second, "Ease" along a curve that is slow
/// at first, and "Jump" in one step at its end.
constexpr std::string_view kRig = R"({
    "skeleton": {"spine": "3.8"},
    "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 10}],
    "slots": [{"name": "hand", "bone": "arm", "attachment": "box"}],
    "skins": {"default": {"hand": {"box": {"width": 20, "height": 20}}}},
    "animations": {
        "Slide": {"bones": {"arm": {"translate": [{"time": 0}, {"time": 1, "x": 100}]}}},
        "Jump": {"bones": {"arm": {"translate": [{"time": 0, "curve": "stepped"}, {"time": 1, "x": 100}]}}},
        "Ease": {"bones": {"arm": {"translate": [{"time": 0, "curve": [0.9, 0, 1, 1]}, {"time": 1, "x": 100}]}}}
    }})";

class SkeletonTest : public test::EngineTest {
protected:
    // Writes the file anew and makes a separate skeleton at each call, so every case of a test
    // starts from the rest pose.
    SkeletonAnimation* rig() {
        return SkeletonAnimation::createWithFile(folder().write("skel/rigs/Box.json", std::string(kRig)));
    }
    /// Where the box's centre is, relative to the node.
    static float boxX(const SkeletonAnimation* skeleton) {
        // The bounding box moves with the node, so the node's own position is taken off.
        return skeleton->getBoundingBox().midX() - skeleton->getPositionX();
    }
};

TEST_F(SkeletonTest, ReadsBonesSlotsAndAnimationsInTheOrderOfTheFile) {
    SkeletonAnimation* skeleton = rig();
    ASSERT_TRUE(skeleton);
    const SkeletonData& data = *skeleton->getSkeletonData();
    // Stops the test here if a bone is absent, as the next line indexes the second one.
    ASSERT_EQ(data.getBones().size(), 2u);
    EXPECT_EQ(data.getBones()[1].parent, 0u);
    ASSERT_EQ(data.getSlots().size(), 1u);
    std::vector<std::string> names;
    for (const SkeletonClip& clip : data.getAnimations()) names.push_back(clip.name);
    // The file's order is not alphabetical, so clips kept sorted by name would fail here.
    EXPECT_THAT(names, testing::ElementsAre("Slide", "Jump", "Ease"));
    EXPECT_FLOAT_EQ(data.findAnimation("Slide")->duration, 1);
    // Names are matched with their case.
    EXPECT_FALSE(data.findAnimation("slide"));
    EXPECT_FLOAT_EQ(boxX(skeleton), 10);
    EXPECT_FLOAT_EQ(skeleton->getBoundingBox().size.width, 20);
}

TEST_F(SkeletonTest, PlaysTimelinesWithTheirCurvesLoopsAndTimeScale) {
    // The seconds are steps that add up, not points in time. In the first row the clip stands at
    // 0, 0.25, 0.5, 1 and 2 seconds, and past its end it holds 110. Looping, 0.75 + 0.5 = 1.25
    // wraps to 0.25, which gives 35. At time scale 2 a step of 0.25 counts as 0.5, which gives 60.
    // "Jump" holds 10 at 0.99 and has stepped at 1.01.
    const struct {
        const char* animation;
        bool loop;
        float timeScale;
        std::vector<float> seconds;
        std::vector<float> expected;
    } cases[] = {
        {"Slide", false, 1, {0, 0.25f, 0.25f, 0.5f, 1}, {10, 35, 60, 110, 110}},
        {"Slide", true, 1, {0.75f, 0.5f}, {85, 35}},
        {"Slide", false, 2, {0.25f, 0.25f}, {60, 110}},
        {"Jump", false, 1, {0.99f, 0.02f}, {10, 110}},
    };
    for (const auto& [animation, loop, timeScale, seconds, expected] : cases) {
        SCOPED_TRACE(animation);
        SkeletonAnimation* skeleton = rig();
        skeleton->setTimeScale(timeScale);
        ASSERT_TRUE(skeleton->setAnimation(animation, loop));
        for (size_t step = 0; step < seconds.size(); ++step) {
            skeleton->update(seconds[step]);
            EXPECT_NEAR(boxX(skeleton), expected[step], 0.1) << step;
        }
    }

    SkeletonAnimation* eased = rig();
    eased->setAnimation("Ease", false);
    eased->update(0.5f);
    // A straight line would be at 60 after half the time; the slow start must keep the box below
    // 10 + 35 = 45, yet already moving.
    EXPECT_LT(boxX(eased), 10 + 50 * 0.7f);
    EXPECT_GT(boxX(eased), 10);

    SkeletonAnimation* none = rig();
    EXPECT_FALSE(none->setAnimation("Nothing", true));
    // An unknown name starts nothing, so time passes and the rest pose stays.
    none->update(1);
    EXPECT_FLOAT_EQ(boxX(none), 10);
}

TEST_F(SkeletonTest, MixesIntoTheNextAnimationAndClearsAndFlips) {
    SkeletonAnimation* skeleton = rig();
    skeleton->setMix("Slide", "Jump", 0.5f);
    skeleton->setAnimation("Slide", false);
    skeleton->update(0.5f);
    EXPECT_NEAR(boxX(skeleton), 60, 0.1);
    skeleton->setAnimation("Jump", false);
    // A step of no time applies the new clip at the very start of its mix, where the old pose must
    // still show: a jump to 10 here would be seen as a jerk.
    skeleton->update(0);
    EXPECT_NEAR(boxX(skeleton), 60, 0.5);
    // Half of the 0.5 seconds of mixing. "Jump" itself stays at 10 until its first second is over,
    // so whatever lies above that comes from "Slide".
    skeleton->update(0.25f);
    const float between = boxX(skeleton);
    EXPECT_GT(between, 10.5f);
    EXPECT_LT(between, 60);
    skeleton->update(0.25f);
    EXPECT_NEAR(boxX(skeleton), 10, 0.1);

    // A mix was set only from "Slide" to "Jump", so this way round the clip takes over at once and
    // is at 60 after half a second.
    skeleton->setAnimation("Slide", false);
    skeleton->update(0.5f);
    skeleton->clearTrack();
    EXPECT_FALSE(skeleton->getCurrentAnimation());
    // Clearing the track stops the movement but keeps the last pose, even as time goes on.
    skeleton->update(1);
    EXPECT_NEAR(boxX(skeleton), 60, 0.1);
    skeleton->setFlipX(true);
    EXPECT_NEAR(boxX(skeleton), -60, 0.1);
}

TEST_F(SkeletonTest, BadRigsAreNullAndOneLogLine) {
    std::string valid(kRig);
    std::string deep;
    // Nesting this deep would exhaust the stack of a parser that recurses without a limit.
    for (int level = 0; level < 100000; ++level) deep += '[';
    // The 7 and the 13 below are the lengths of the texts replaced and must change with them. The
    // first match is the arm's x; the clips' "x": 100 comes later. 1e300 fits a double but not a
    // float.
    const std::string bigNumber = std::string(kRig).replace(valid.find("\"x\": 10"), 7, "\"x\": 1e300");
    const std::string unknownBone = std::string(kRig).replace(valid.find("\"bone\": \"arm\""), 13, "\"bone\": \"leg\"");
    // Three mebibytes of spaces leave the JSON valid, so that rig is refused for its size alone.
    const std::string padding(3 << 20, ' ');
    for (const std::string& text : {""s, "not json"s, valid.substr(0, valid.size() / 2), valid.substr(0, 40), deep,
                                    bigNumber, unknownBone, "[]"s, valid + padding}) {
        SCOPED_TRACE(text.substr(0, 60));
        // A new capture for each rig, so that the count below is of its lines only.
        const test::LogCapture log;
        EXPECT_FALSE(SkeletonAnimation::createWithFile(folder().write("skel/rigs/Bad.json", text)));
        EXPECT_EQ(log.lines().size(), 1u);
    }
    const test::LogCapture log;
    EXPECT_FALSE(SkeletonAnimation::createWithFile("skel/rigs/Nobody.json"));
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(SkeletonAnimation::createEmpty()->getSkeletonData()->getBones().empty());
}

}
}
