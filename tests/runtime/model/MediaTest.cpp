// Costumes and sounds: where their files are found, and what happens when they are not.

#include <gmock/gmock.h>

#include "engine/audio/AudioEngine.h"
#include "engine/core/FileUtils.h"
#include "engine/render/Texture.h"
#include "runtime/model/BlockPictures.h"
#include "runtime/model/Costume.h"
#include "runtime/model/Sound.h"
#include "runtime/model/actor/ActorImageUriParser.h"
#include "runtime/scheduler/Runtime.h"
#include "tests/engine/support/EngineTest.h"

namespace runtime {
namespace {

using engine::makeRef;

// Gives the bytes of a PNG file of the asked size. If encoding fails, the result is an empty
// string, which no test could read back as a picture.
std::string picture(int width, int height) {
    return engine::Image(width, height, engine::AlphaMode::Straight).encode(engine::ImageFormat::Png).value_or("");
}

engine::Point centreOf(const Costume& costume) {
    return {costume.getCx(), costume.getCy()};
}

TEST(ActorImageUriParser, SplitsTheCodeFromTheScale) {
    // In these cases the code runs to the last closing brace, so a "}/2" inside a quoted text
    // belongs to the code and gives no scale. Text after the number is dropped, as "3x/y" gives 3.
    // A scale that is absent, zero, negative or infinite becomes 1.
    const std::tuple<std::string_view, bool, std::string_view, float> cases[] = {
        {R"(block://{"a":{}}/2.5)", true, R"({"a":{}})", 2.5f},
        {"block://{}/3x/y", true, "{}", 3},
        {"block://{}/0", true, "{}", 1},
        {"block://{}/-1", true, "{}", 1},
        {"block://{}/inf", true, "{}", 1},
        {"block://{}/", true, "{}", 1},
        {R"(block://{"a":"}/2"})", true, R"({"a":"}/2"})", 1},
        {"block://", true, "", 1},
        {"cat.png", false, "", 1},
    };
    // One parser serves all cases, so parse must replace everything that the previous URL left
    // behind. The last case shows it: "cat.png" must report no block, no code and a scale of 1.
    ActorImageUriParser parser;
    for (const auto& [url, isBlock, code, scale] : cases) {
        parser.parse(url);
        EXPECT_EQ(parser.isCodeBlock(), isBlock) << url;
        EXPECT_EQ(parser.getCode(), code) << url;
        EXPECT_EQ(parser.getScale(), scale) << url;
    }
}

class MediaTest : public test::EngineTest {
protected:
    // The runtime is given the project folder first, because the lookups in these tests resolve
    // names against its "assets" and "commit" folders.
    MediaTest() : EngineTest(test::Device::Exact) { Runtime::sharedInstance()->init(folder().path("project")); }

    // Returns the full path of the written file, which the lookup tests compare with what
    // findAssetPath finds.
    std::string addFile(const std::string& name, std::string_view bytes = "x") {
        return folder().write("project/" + name, bytes);
    }
    // The sizes are read from the placeholder pictures themselves, so the expectations still hold
    // if those pictures are replaced.
    static engine::Size blankSize() { return engine::Image::load(Costume::kBlankUrl)->getSize(); }
    static engine::Size missingSize() { return engine::Image::load(Costume::kMissingUrl)->getSize(); }
};

TEST_F(MediaTest, LooksInTheProjectThenInTheAppThenAmongNewFiles) {
    const std::string builtIn = engine::FileUtils::sharedInstance()->find("blank.png").value_or("");
    // The same name in "commit" must lose to the app's own file, while the one added to "assets"
    // below must win over both.
    addFile("commit/blank.png");
    EXPECT_EQ(Costume::findAssetPath("blank.png", true), builtIn);
    const std::string own = addFile("assets/blank.png");
    EXPECT_EQ(Costume::findAssetPath("blank.png", true), own);
    EXPECT_EQ(Costume::findAssetPath(own, true), own);
    // A name that is found nowhere still gives a path: the place in "commit" where such a file
    // would be.
    EXPECT_EQ(Costume::findAssetPath("new.png", true), folder().path("project/commit/new.png"));
}

TEST_F(MediaTest, LooksForLibraryFilesInTheAssetFolders) {
    const std::string cat = folder().write("second/assets/cat.png", "x");
    // The folder "first" holds no such file, so the search has to go on to the second one.
    Runtime::sharedInstance()->setAssetPaths({folder().path("first"), folder().path("second")});
    EXPECT_EQ(Costume::findAssetPath("medialib/cat.png", true), cat);
    EXPECT_EQ(Costume::findAssetPath("medialib/cat.png", false), "");
    // A library picture that is not found comes back without its prefix, whereas the sound below
    // keeps "medialib/" as part of its path in "commit".
    EXPECT_EQ(Costume::findAssetPath("medialib/dog.png", true), "dog.png");
    EXPECT_EQ(Sound("bark", "medialib/dog.mp3").getPath(), folder().path("project/commit/medialib/dog.mp3"));
}

TEST_F(MediaTest, NoUrlLeadsOutOfTheAppsFolders) {
    const test::TempFolder outside;
    // The pictures outside are real and readable. A URL that reached one would give a texture of
    // 50 by 50 and not the size of the missing picture.
    const std::string secret = outside.write("medialib/secret.png", picture(50, 50));
    // This makes the "assets" folder exist, so that "../index.png", taken from there, would lead
    // to the picture written next.
    addFile("assets/keep");
    addFile("index.png", picture(50, 50));
    // "123456789" is as long as "medialib/". These URLs catch a lookup that cuts off nine
    // characters without checking that they are the prefix.
    const std::string urls[] = {"../index.png",
                                secret,
                                "medialib/" + secret,
                                "123456789" + secret,
                                folder().path("project/../../etc/passwd"),
                                "123456789../medialib/a.png"};
    for (const std::string& url : urls) {
        EXPECT_EQ(Costume::findAssetPath(url, true), "") << url;
        Costume costume("", url);
        EXPECT_EQ(costume.getTexture()->getContentSize(), missingSize()) << url;
        EXPECT_TRUE(costume.isPictureMissing()) << url;
        EXPECT_EQ(Sound("", url).getAbsolutePath(), "") << url;
    }
}

TEST_F(MediaTest, ACostumeKeepsItsCentreAndItsTextureUntilToldOtherwise) {
    addFile("assets/cat.png", picture(40, 20));
    Costume stored("cat", "cat.png", 3, 4);
    EXPECT_EQ(stored.getTexture()->getContentSize(), engine::Size(40, 20));
    EXPECT_EQ(centreOf(stored), engine::Point(3, 4));
    // Without a given centre the costume takes the middle of its picture, 40 by 20, hence (20,
    // 10).
    EXPECT_EQ(centreOf(Costume("cat", "cat.png")), engine::Point(20, 10));
    // With an empty URL the given centre of (3, 4) does not count, and the costume reports (32,
    // 32).
    EXPECT_EQ(centreOf(Costume("", "", 3, 4)), engine::Point(32, 32));

    // The file changes on disk, but the costume goes on showing the texture it has loaded until
    // clearCachedTexture drops it.
    addFile("assets/cat.png", picture(8, 8));
    EXPECT_EQ(stored.getTexture()->getContentSize(), engine::Size(40, 20));
    stored.clearCachedTexture();
    EXPECT_EQ(stored.getTexture()->getContentSize(), engine::Size(8, 8));
}

/// A picture that cannot be had shows as missing, and its centre is not lost: it is the picture's, for the day it
/// reads again. A costume made without one has none until then.
TEST_F(MediaTest, APictureThatCannotBeHadShowsAsMissingAndKeepsItsCentre) {
    // The signature and header chunk of a PNG file take 33 bytes, so a cut after 30 ends inside
    // the header.
    addFile("assets/broken.png", picture(40, 20).substr(0, 30));
    addFile("assets/zeros.png", std::string(100, '\0'));
    // Writing a file below it turns "folder" into a directory, a path that exists but cannot be
    // read as a picture.
    addFile("assets/folder/file");
    for (const char* url : {"missing.png", "broken.png", "zeros.png", "folder"}) {
        Costume costume("cat", url, 500, 500);
        EXPECT_EQ(costume.getTexture()->getContentSize(), missingSize()) << url;
        EXPECT_TRUE(costume.isPictureMissing()) << url;
        EXPECT_EQ(centreOf(costume), engine::Point(500, 500)) << url;
        const Costume measured("cat", url);
        EXPECT_TRUE(measured.isPictureMissing()) << url;
        EXPECT_FALSE(measured.hasCentre()) << url;
    }

    Costume stored("cat", "broken.png", 5, 6);
    Costume measured("cat", "broken.png");
    addFile("assets/broken.png", picture(40, 20));
    // The repaired file is picked up only after the cached texture is dropped. The centre (5, 6)
    // that was given at the start survives.
    stored.clearCachedTexture();
    EXPECT_EQ(stored.getTexture()->getContentSize(), engine::Size(40, 20));
    EXPECT_FALSE(stored.isPictureMissing());
    EXPECT_EQ(centreOf(stored), engine::Point(5, 6));
    // Asking for the texture is the step that gives this costume its centre, now that the picture
    // can be read: half of 40 by 20.
    measured.getTexture();
    EXPECT_TRUE(measured.hasCentre());
    EXPECT_EQ(centreOf(measured), engine::Point(20, 10));

    // A block that cannot be drawn has no picture of its own to wait for.
    Costume block("move", "block://{}", 500, 500);
    EXPECT_EQ(block.getTexture()->getContentSize(), blankSize());
    EXPECT_FALSE(block.isPictureMissing());
    EXPECT_EQ(centreOf(block), blankSize().center());
}

TEST_F(MediaTest, ABlockIsDrawnOnceAndCentred) {
    struct Pictures : BlockPictures {
        MOCK_METHOD(engine::Ref<engine::Image>, draw, (std::string_view, float), (override));
    } pictures;
    // The URL asks for a scale of 10, but the drawing is requested at 2. WillOnce also means that
    // a second drawing fails the test, so the texture and the preview have to share one result.
    EXPECT_CALL(pictures, draw(std::string_view("{}"), testing::FloatEq(2)))
        .WillOnce(testing::Return(makeRef<engine::Image>(90, 30, engine::AlphaMode::Premultiplied)));
    BlockPictures::install(&pictures);

    Costume costume("move", "block://{}/10", 0, 0);
    EXPECT_EQ(costume.getTexture(), costume.getPreviewTexture());
    // The centre passed in was (0, 0). A block uses the middle of its drawing instead, here half
    // of 90 by 30.
    EXPECT_EQ(centreOf(costume), engine::Point(45, 15));
    // The installed object is a local of this test, so it has to be taken out before it is
    // destroyed, or later drawings would use a dangling pointer.
    BlockPictures::install(nullptr);
}

TEST_F(MediaTest, EffectsPlaySideBySideAndMusicSharesOneChannel) {
    engine::AudioEngine& audio = *engine::AudioEngine::sharedInstance();
    Sound first("first", "sounds/instruments/1/C4.mp3");
    Sound second("second", "sounds/instruments/1/D4.mp3");
    // The argument true plays the sound as music, on the one channel that all music shares.
    second.playSound(true);
    // The first sound does not use the music channel at this point, so stopping it or changing its
    // volume must leave the second sound and the music volume alone.
    first.stopSound();
    first.setVolume(0.5f);
    EXPECT_FALSE(first.isPlaying());
    EXPECT_TRUE(second.isPlaying());
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 1);

    first.playSound(false);
    // The id is kept to show that playing the same effect again ends its earlier run, so that a
    // sound does not overlap itself.
    const int restarted = first.getSoundId();
    first.playSound(false);
    EXPECT_FALSE(audio.isEffectPlaying(restarted));
    second.stopSound();
    EXPECT_TRUE(first.isPlaying());
    EXPECT_FALSE(second.isPlaying());

    first.playSound(true);
    // The second sound was stopped above, but both have now been played as music and report the
    // state of the shared channel.
    EXPECT_TRUE(second.isPlaying());
    // The volume of 0.5 was set before the sound became music and is applied when it starts. From
    // then on a change acts at once, and 1.5 is limited to 1.
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 0.5f);
    first.setVolume(1.5f);
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 1);
}

}
}
