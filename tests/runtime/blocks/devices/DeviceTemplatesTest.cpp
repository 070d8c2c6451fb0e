/*
 * Loads each device's project out of the template archive and checks that the actor found for that
 * hardware kind has the right block category, help number and scripts. Each document is read into
 * the shared runtime before the lookup, so the order of the two steps matters.
 */
#include "engine/core/ZipReader.h"
#include "runtime/format/Serialize.h"
#include "runtime/hardware/DeviceUIHelper.h"
#include "tests/runtime/support/RuntimeTest.h"

namespace runtime {
namespace {

using appui::DeviceUIHelper;

using DeviceTemplatesTest = test::RuntimeOnEngineTest;

std::string readEntry(const engine::ZipReader& archive, std::string_view name) {
    std::string text;
    for (const auto& entry : archive.entries()) {
        // The comma expression appends the piece and then yields true as the callback's result.
        if (entry.name == name) archive.read(entry, [&](std::string_view piece) { return text.append(piece), true; });
    }
    // A name that is not in the archive gives an empty text.
    return text;
}

TEST_F(DeviceTemplatesTest, EachDeviceHasATemplateWhoseActorOffersItsBlocks) {
    const auto archive = engine::ZipReader::open("templates.zip");
    ASSERT_TRUE(archive);
    const struct {
        std::string_view folder;
        std::string_view kind;
        std::string_view category;
        int help;
    } cases[] = {
        {"templates/06", "drone", "hardware-drone", 0},
        {"templates/07", "jumping_sumo", "hardware-jumping-sumo", 1},
        {"templates/08", "wedo2", "hardware-wedo2", 2},
        {"templates/09", "micro_bit", "vexlorvm", 3},
    };
    for (const auto& [folder, kind, category, help] : cases) {
        const std::string document = readEntry(*archive, fmt::format("{}/index.json", folder));
        ASSERT_TRUE(Serialize::deserialize(document, SerializeContext())) << folder;
        const Sprite* actor = DeviceUIHelper::spriteForHardware(kind);
        // The checks below use the actor, so a missing one has to end the test here.
        ASSERT_NE(actor, nullptr) << folder;
        EXPECT_EQ(DeviceUIHelper::getBlocksCategoryForDevice(actor), category) << folder;
        EXPECT_EQ(DeviceUIHelper::getHardwareHelpId(actor), help) << folder;
        EXPECT_FALSE(actor->getScripts().empty()) << folder;
        for (const auto& top : actor->getScripts()) {
            // The loop begins below the top block, whose own category is not checked.
            for (const Block* block = top->getNext(); block; block = block->getNext()) {
                EXPECT_EQ(block->getStepInfo().category, category) << folder;
            }
        }
    }
}

}
}
