/*
 * Drives AddMCSkinActorCommand from a skin picture on disk to a finished actor, then checks the
 * stored costumes pixel by pixel. Skins are painted in memory with a few marker colours, saved by
 * the fixture and handed to the command. The costumes it leaves in the project's commit folder are
 * loaded back and sampled in canvas units. A recording host stands in for the editor and keeps the
 * actors it receives, so tests can count them and the fixture can purge them at the end.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "data/i18n/VexlorI18N.h"
#include "editor/EditorHost.h"
#include "editor/commands/AddMCSkinActorCommand.h"
#include "engine/render/Image.h"
#include "platform/CppUtil.h"
#include "runtime/model/Block.h"
#include "runtime/model/Costume.h"
#include "runtime/model/Sprite.h"
#include "runtime/scheduler/Runtime.h"
#include "tests/engine/support/EngineTest.h"
#include "util/files/Directories.h"
#include "util/files/Files.h"
#include "util/text/Encodings.h"

namespace command {
namespace {

namespace fs = std::filesystem;
using engine::Color;
using engine::Image;

struct RecordingHost : editor::EditorHost {
    bool addSprite(runtime::Sprite* actor) override {
        // The stored Ref holds on to the actor after the command that made it has gone out of
        // scope, which the raw pointer returned by add() relies on.
        actors.push_back(actor);
        return true;
    }
    std::vector<engine::Ref<runtime::Sprite>> actors;
};

// Overwrites all four channels without blending, so a colour with zero alpha erases what was
// there. The rectangle is not clipped and must lie inside the image.
void fill(Image& image, int x, int y, int width, int height, Color colour) {
    std::span<uint8_t> pixels = image.getPixels();
    for (int row = y; row < y + height; ++row) {
        for (int column = x; column < x + width; ++column) {
            // Rows are packed without padding: in a 64 pixel wide image, column 36 of row 52 is
            // pixel 3364.
            const size_t at = (static_cast<size_t>(row) * image.getWidth() + column) * Image::kBytesPerPixel;
            pixels[at] = colour.r;
            pixels[at + 1] = colour.g;
            pixels[at + 2] = colour.b;
            pixels[at + 3] = colour.a;
        }
    }
}

constexpr Color kGrey{90, 90, 90, 255};
constexpr Color kGreen{0, 200, 0, 255};
constexpr Color kRed{220, 0, 0, 255};
constexpr Color kBlue{0, 0, 220, 255};

/// A skin painted grey where the character lies, with a green face, and a left arm that is red at the shoulder and
/// blue at the hand. Slim skins leave their fourth arm column empty.
engine::Ref<Image> skin(bool slim) {
    auto made = engine::makeRef<Image>(64, 64, engine::AlphaMode::Straight);
    Image& image = *made;
    // Later fills paint over earlier ones, so the order matters: clear everything, lay down grey,
    // then set the markers.
    fill(image, 0, 0, 64, 64, {0, 0, 0, 0});
    fill(image, 0, 16, 56, 16, kGrey);
    fill(image, 16, 48, 32, 16, kGrey);
    fill(image, 8, 8, 8, 8, kGreen);
    // This is the back of the head, kept grey so that only a front view can show green.
    fill(image, 24, 8, 8, 8, kGrey);
    fill(image, 36, 52, 4, 12, kGrey);
    // The arm's front covers rows 52 to 63, so red is its top row and blue its bottom row. Seeing
    // which end is where tells a hanging arm from a raised or stretched one.
    fill(image, 36, 52, 4, 1, kRed);
    fill(image, 36, 63, 4, 1, kBlue);
    if (slim) fill(image, 50, 16, 2, 4, {0, 0, 0, 0});
    return made;
}

/// The pixel at a point of the canvas given in units from the lower left corner.
Color at(const Image& costume, float x, float y) {
    // A unit is 8 pixels and image rows count from the top, so y is flipped. On a 256 pixel high
    // canvas, (21, 23.5) reads column 168 and row 255 - 188 = 67. Half units keep samples away
    // from the edges between skin pixels.
    return costume.getPixel(static_cast<int>(x * 8), costume.getHeight() - 1 - static_cast<int>(y * 8));
}

// Gives each test its own project and a host that is installed for the fixture's lifetime. The
// project path ends in a slash because the tests append to it directly.
class AddMCSkinActorCommandTest : public test::EngineTest {
protected:
    AddMCSkinActorCommandTest() {
        VexlorI18N::setLanguage("en");
        editor::EditorHost::install(&m_host);
        project = folder().path("project/");
        runtime::Utils::makeDirs(project);
        runtime::Runtime::sharedInstance()->init(project);
        skinPath = folder().path("skin.png");
    }
    ~AddMCSkinActorCommandTest() override {
        // Actors are purged while the host is still installed. The host is then uninstalled before
        // m_host is destroyed, so no pointer to a dead member remains.
        for (auto& actor : m_host.actors) actor->purgeActor();
        editor::EditorHost::install(nullptr);
    }
    runtime::Sprite* add(const engine::Ref<Image>& picture) {
        // Every call overwrites the same skin file, so the command must run before the next
        // picture is saved.
        EXPECT_TRUE(picture->saveToFile(skinPath));
        AddMCSkinActorCommand command("Blocky", skinPath);
        command.execute();
        return command.getAddedActor();
    }
    engine::Ref<Image> costume(runtime::Sprite* actor, int index) {
        // Reads the stored file rather than anything held in memory, so the pixel checks also
        // cover what was written to disk.
        return Image::load(project + "commit/" + actor->getCostume(index)->getUrl());
    }

    RecordingHost m_host;
    std::string project;
    std::string skinPath;
};

TEST_F(AddMCSkinActorCommandTest, AClassicSkinBecomesAnActorWithEightPosesAndAScriptThatStepsThroughThem) {
    runtime::Sprite* actor = add(skin(false));
    ASSERT_TRUE(actor);
    ASSERT_EQ(m_host.actors.size(), 1u);
    EXPECT_EQ(m_host.actors[0].get(), actor);
    EXPECT_EQ(actor->getLabel(), "Blocky");

    std::vector<std::string> names;
    for (const auto& costume : actor->getCostumes()) {
        names.push_back(costume->getName());
        const std::string file = project + "commit/" + costume->getUrl();
        ASSERT_TRUE(fs::exists(file));
        EXPECT_EQ(costume->getUrl(), "u" + runtime::Utils::sha(file) + ".png");
    }
    std::vector<std::string> expected;
    for (const char* key :
         {"TEXT_MINECRAFT_SKIN_FRONT", "TEXT_MINECRAFT_SKIN_LEFT_ARM_OUT", "TEXT_MINECRAFT_SKIN_LEFT_ARM_UP",
          "TEXT_MINECRAFT_SKIN_RIGHT_ARM_OUT", "TEXT_MINECRAFT_SKIN_RIGHT_ARM_UP", "TEXT_MINECRAFT_SKIN_BOTH_ARMS_UP",
          "TEXT_MINECRAFT_SKIN_BOTH_ARMS_OUT", "TEXT_MINECRAFT_SKIN_BACK"}) {
        // Getting the key itself back counts as a missing translation. Without this check, the
        // name comparison below would pass even with no text, as both sides could be the bare key.
        EXPECT_NE(VexlorI18N::get(key), key) << "a text for " << key;
        expected.push_back(VexlorI18N::get(key));
    }
    EXPECT_EQ(names, expected);
    EXPECT_EQ(actor->getCurrentCostume(), 0);

    const engine::Ref<Image> front = costume(actor, 0);
    ASSERT_TRUE(front);
    EXPECT_EQ(front->getWidth(), 256);
    EXPECT_EQ(front->getHeight(), 256);
    EXPECT_EQ(at(*front, 16, 28), kGreen) << "the face, centred";
    EXPECT_EQ(at(*front, 21, 23.5f), kRed) << "the left arm hangs from its shoulder";
    EXPECT_EQ(at(*front, 21, 12.5f), kBlue);
    EXPECT_EQ(at(*front, 2, 28).a, 0) << "the corner stays clear";

    const engine::Ref<Image> leftOut = costume(actor, 1);
    EXPECT_EQ(at(*leftOut, 20.5f, 22), kRed) << "the arm out: shoulder by the body";
    EXPECT_EQ(at(*leftOut, 31.5f, 22), kBlue) << "and hand at the far side";
    EXPECT_EQ(at(*leftOut, 21, 12.5f).a, 0) << "no longer hanging";
    const engine::Ref<Image> leftUp = costume(actor, 2);
    EXPECT_EQ(at(*leftUp, 21, 20.5f), kRed) << "the arm up: shoulder below";
    EXPECT_EQ(at(*leftUp, 21, 31.5f), kBlue) << "and hand above the head's height";
    EXPECT_NE(at(*costume(actor, 7), 16, 28), kGreen) << "the back shows no face";

    ASSERT_EQ(actor->getScripts().size(), 1u);
    const runtime::Block* hat = actor->getScripts()[0].get();
    EXPECT_EQ(hat->getStepName(), "registerFlagTrigger");
    ASSERT_TRUE(hat->getNext());
    EXPECT_EQ(hat->getNext()->getStepName(), "blockControlForever");

    runtime::Runtime* runtime = runtime::Runtime::sharedInstance();
    runtime->startScripts();
    // Thirty frames of 1/60 second make half a second, enough for changes at 0.2 and 0.4, which
    // take the costume from index 0 to 2.
    for (int frame = 0; frame < 30; ++frame) {
        runtime->runner();
        seconds(1.0 / 60);
    }
    runtime->stopScripts();
    EXPECT_GE(actor->getCurrentCostume(), 2) << "it shows the next costume every 0.2 seconds";
}

TEST_F(AddMCSkinActorCommandTest, ASlimSkinIsDrawnOnATallerCanvasWithThreePixelArms) {
    const engine::Ref<Image> picture = skin(true);
    EXPECT_TRUE(AddMCSkinActorCommand::_isAlexSkin(*picture));
    // The last pixel of the empty block, columns 50 to 51 and rows 16 to 19, gets the lowest alpha
    // above zero. Detection must therefore look at the whole block and accept no faint pixel.
    fill(*picture, 51, 19, 1, 1, {0, 0, 0, 1});
    EXPECT_FALSE(AddMCSkinActorCommand::_isAlexSkin(*picture)) << "one visible pixel makes the arms classic";
    EXPECT_FALSE(AddMCSkinActorCommand::_isAlexSkin(*skin(false)));

    runtime::Sprite* actor = add(skin(true));
    ASSERT_TRUE(actor);
    const engine::Ref<Image> front = costume(actor, 0);
    EXPECT_EQ(front->getWidth(), 256);
    EXPECT_EQ(front->getHeight(), 264);
    EXPECT_EQ(at(*front, 16, 27), kGreen);
    // The left arm is three units wide, from 20 to 23 once centred.
    EXPECT_EQ(at(*front, 22.5f, 22.5f), kRed);
    // A four unit arm would reach 24 and cover this point.
    EXPECT_EQ(at(*front, 23.5f, 22.5f).a, 0);
}

TEST_F(AddMCSkinActorCommandTest, TheSameSkinTwiceGivesTheSameCostumeFiles) {
    runtime::Sprite* first = add(skin(false));
    runtime::Sprite* second = add(skin(false));
    ASSERT_TRUE(first && second);
    // Both actors ask for the name Blocky, yet their labels must differ while their costume files
    // are shared.
    EXPECT_NE(first->getLabel(), second->getLabel());
    for (int index = 0; index < 8; ++index) {
        EXPECT_EQ(first->getCostume(index)->getUrl(), second->getCostume(index)->getUrl());
    }
    EXPECT_FALSE(fs::exists(data::CppUtil::getTempDir() + "_faceImportImage.png"));
}

TEST_F(AddMCSkinActorCommandTest, APictureThatCannotBeAWholeSkinAddsNothing) {
    struct Case {
        const char* what;
        std::function<void()> prepare;
    };
    // The cases run in order on one skin path and one project. The blocking file stays in place
    // once written, so that case comes last.
    const Case cases[] = {
        {"not a picture", [&] { runtime::Utils::write(skinPath, "not a png"); }},
        {"missing", [&] { runtime::Utils::removeFile(skinPath); }},
        {"too small", [&] { Image(32, 64, engine::AlphaMode::Straight).saveToFile(skinPath); }},
        {"no room to store",
         [&] {
             skin(false)->saveToFile(skinPath);
             runtime::Utils::write(project + "commit", "a file where the folder should be");
         }},
    };
    // Compared as a difference, so sprites already in the project do not matter.
    const size_t before = runtime::Runtime::sharedInstance()->getSprites().size();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        test.prepare();
        AddMCSkinActorCommand command("Blocky", skinPath);
        command.execute();
        EXPECT_FALSE(command.getAddedActor());
        EXPECT_TRUE(m_host.actors.empty());
        EXPECT_EQ(runtime::Runtime::sharedInstance()->getSprites().size(), before);
    }
}

}
}
