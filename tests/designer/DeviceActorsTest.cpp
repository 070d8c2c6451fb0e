// A child adds the device actors that the media chooser's Devices entry offers: each joins the project bound to its
// device, and the palette turns to that device's blocks.

#include <algorithm>
#include <filesystem>
#include <set>

#include "data/content/AssetDownloadManagers.h"
#include "data/content/MediaLibrary.h"
#include "data/i18n/VexlorI18N.h"
#include "data/projects/store/ProjectPaths.h"
#include "designer/DesignerNavigation.h"
#include "designer/ProjectEditor.h"
#include "designer/Studio.h"
#include "designer/palette/ToolsPalette.h"
#include "editor/blocks/RenderBlock.h"
#include "editor/media/AssetsPanel.h"
#include "editor/media/MediaChooser.h"
#include "editor/media/ThemePanel.h"
#include "engine/core/Containers.h"
#include "engine/scene/Director.h"
#include "engine/ui/MenuItem.h"
#include "platform/CppUtil.h"
#include "platform/Settings.h"
#include "runtime/format/Serialize.h"
#include "runtime/hardware/DeviceUIHelper.h"
#include "runtime/model/Block.h"
#include "runtime/model/Costume.h"
#include "runtime/model/Sprite.h"
#include "runtime/scheduler/Runtime.h"
#include "tests/engine/support/EngineTest.h"
#include "util/JsonUtils.h"
#include "util/files/Archives.h"
#include "util/files/Files.h"
#include "widgets/dialogs/InfoDialog.h"

namespace editor {
namespace {

namespace fs = std::filesystem;
using appui::DeviceUIHelper;
using runtime::Runtime;

// The unnamed namespace keeps this type apart from one of the same name in another test, which
// would otherwise clash when both are linked into one program.
struct StayingNavigation : DesignerNavigation {};

// A null object, or one that is no dictionary, gives an empty text, so callers can compare without
// checking first.
std::string text(const engine::Object* object, std::string_view key) {
    const auto* dictionary = dynamic_cast<const engine::Dictionary*>(object);
    return dictionary ? engine::unbox<std::string>(dictionary->objectForKey(key)) : "";
}

// Opens a project with a single "Cat" in the editor, with the media library unpacked from both of
// its sources. openDevices() leads to the device tiles, addDevice() builds on it and gives the new
// actor, and both answer null when a step on the way fails.
class DeviceActorsTest : public test::OnBothDevices<> {
protected:
    DeviceActorsTest() {
        platform::Settings::current().allFeatures = true;
        VexlorI18N::setLanguage("en");
        // The chooser keeps state between openings that outlasts a test, so it is cleared both
        // here and in the destructor.
        MediaChooser::reset();
        DesignerNavigation::install(&m_navigation);
        // The library as the app has it: the shipped part unpacked, the service's part downloaded.
        data::MediaLibrary().unpack();
        // Two steps up from the running binary, so that the working directory does not matter.
        const fs::path download =
            fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "service-content/medialib/medialib.zip";
        EXPECT_TRUE(runtime::Utils::unzip(data::MediaLibraryDownloadManager::getMedialibAssetDir(), download.string()));

        const std::string dir = data::ProjectPaths::getUserProjectParentDir() + "devices/";
        fs::create_directories(dir);
        Runtime* runtime = Runtime::sharedInstance();
        runtime->init(dir);
        runtime->reset(true);
        runtime::Sprite::addSprite({.label = "Cat"});
        EXPECT_TRUE(runtime::Serialize::serialize(dir + "index.json", runtime::SerializeContext{}));
        // Empties the Runtime once the file is written, so that the editor has to load "Cat" from
        // disk. That actor is the one extra in the count of sprites further down.
        runtime->reset(true);
        editor = ProjectEditor::create(dir, false, false, false, nullptr, false, false);
        Studio::sharedInstance()->setProjectEditor(editor);
        EXPECT_TRUE(editor->start());
        engine::Director::sharedInstance()->replaceScene(Studio::sharedInstance());
        frames(2);
    }
    ~DeviceActorsTest() override {
        // The shared Studio and the installed navigation must let go before the members they point
        // to are destroyed.
        Studio::sharedInstance()->setProjectEditor(nullptr);
        DesignerNavigation::install(nullptr);
        MediaChooser::reset();
        // One test switches to German, and the language is shared by the whole process.
        VexlorI18N::setLanguage("en");
    }

    // Null when no chooser is open, which addDevice() also takes as the sign that a tap on a tile
    // was accepted.
    MediaChooser* chooser() const {
        for (engine::Node* child : scene()->getChildren()) {
            if (auto* found = dynamic_cast<MediaChooser*>(child)) return found;
        }
        return nullptr;
    }
    // The centre is in the item's own coordinates, so the item itself converts it, whatever its
    // anchor or parent.
    void tapItem(engine::MenuItem* item) { tap(item->convertToWorldSpace(item->getContentSize().center())); }

    /// Opens the editor's chooser on the devices, as the add button and the Devices entry do.
    AssetsPanel* openDevices() {
        editor->addAsset();
        seconds(1);
        MediaChooser* open = chooser();
        if (!open) return nullptr;
        // The chooser may open on the themes or on another page. The entry is tapped only from the
        // themes; otherwise the cast at the end decides whether the page that is open will do.
        if (auto* themes = dynamic_cast<ThemePanel*>(open->getCurrentPage())) {
            engine::Ref<engine::MenuItem> entry;
            for (engine::Object* object : *themes->getItems()) {
                auto* item = static_cast<engine::MenuItem*>(object);
                if (engine::unbox<std::string>(item->getUserObject()) == "Hardware") entry = item;
            }
            if (!entry) return nullptr;
            tapItem(entry.get());
            seconds(1);
        }
        return dynamic_cast<AssetsPanel*>(open->getCurrentPage());
    }

    /// Taps the device's tile and closes the notice that may follow; the actor that was added.
    runtime::Sprite* addDevice(std::string_view id) {
        AssetsPanel* page = openDevices();
        // The devices are expected as one group of tiles; several groups, or none, count as a
        // failure, as the search below looks only at the first.
        if (!page || page->getActorGroups()->count() != 1) return nullptr;
        engine::Ref<engine::MenuItem> tile;
        for (engine::Object* object : *static_cast<engine::Array*>(page->getActorGroups()->objectAtIndex(0))) {
            auto* item = static_cast<engine::MenuItem*>(object);
            if (text(item->getUserObject(), "actor") == id) tile = item;
        }
        // No tile carries this id as its "actor" entry.
        if (!tile) return nullptr;
        tapItem(tile.get());
        seconds(1);
        // A chooser that is still open means that the tap added nothing, and the selected actor
        // would be an earlier one.
        if (chooser()) return nullptr;
        // This device has no Bluetooth, and says so.
        for (engine::Node* child : scene()->getChildren()) {
            if (auto* notice = dynamic_cast<appui::InfoDialog*>(child)) notice->accept();
        }
        seconds(1);
        // A newly added actor becomes the selected one, so the selection tells which it is.
        return editor->getSelectedActor();
    }

    /// The device categories of the blocks that the palette lists.
    std::set<std::string> listedDeviceCategories() const {
        // A set, as the palette lists many blocks of one category and the tests care only which
        // categories occur.
        std::set<std::string> categories;
        for (const auto& view : editor->getTools()->getBlockViews()) {
            const std::string category(view->getBlock()->getStepInfo().category);
            // Blocks of other categories are left out, so that the ones the board's larger palette
            // also lists do not disturb the comparison.
            if (category.starts_with("hardware") || category.starts_with("vexlorvm")) categories.insert(category);
        }
        return categories;
    }

    StayingNavigation m_navigation;
    ProjectEditor* editor = nullptr;
};

TEST_P(DeviceActorsTest, EachDeviceActorJoinsBoundToItsDeviceWithItsBlocksAndHelp) {
    // The id names the tile and the picture, the kind is what the actor is bound to. Three ids
    // share the kind "drone"; two of those have a model category on top, and an empty model means
    // that there is none.
    const struct {
        std::string_view id;
        std::string_view label;
        std::string_view kind;
        std::string_view category;
        std::string_view model;
        int help;
    } cases[] = {
        {"drone", "Drone", "drone", "hardware-drone", "", 0},
        {"mambo", "Grabber", "drone", "hardware-drone", "hardware-drone-mambo", 0},
        {"swing", "Glider", "drone", "hardware-drone", "hardware-drone-swing", 0},
        {"jumping_sumo", "Robot", "jumping_sumo", "hardware-jumping-sumo", "", 1},
        {"wedo2", "Hub", "wedo2", "hardware-wedo2", "", 2},
        {"micro_bit", "micro:bit", "micro_bit", "vexlorvm", "", 3},
    };
    // The actors pile up in one project, so each device is also checked with the earlier ones
    // present.
    for (const auto& device : cases) {
        SCOPED_TRACE(device.id);
        runtime::Sprite* actor = addDevice(device.id);
        ASSERT_TRUE(actor);
        EXPECT_EQ(actor->getLabel(), device.label);
        EXPECT_TRUE(actor->hasHardware(device.kind));
        EXPECT_TRUE(actor->hasHardware());
        EXPECT_EQ(DeviceUIHelper::getBlocksCategoryForDevice(actor), device.category);
        EXPECT_EQ(DeviceUIHelper::getBlocksCategoryForDeviceModel(actor), device.model);
        EXPECT_EQ(DeviceUIHelper::getHardwareHelpId(actor), device.help);
        ASSERT_EQ(actor->getCostumes().size(), 2u);
        // The picture follows the id and not the kind: "mambo" is bound as "drone" but shows
        // medialib/hardware-mambo.png.
        EXPECT_EQ(actor->getCostume(0)->getUrl(), fmt::format("medialib/hardware-{}.png", device.id));

        editor->showEditor(true);
        seconds(1);
        const bool board = device.kind == "micro_bit";
        EXPECT_EQ(editor->getTools()->getCategories(), board ? 8u : 1u) << "the board has a palette of its own";
        std::set<std::string> wanted{std::string(device.category)};
        // For "mambo" the set becomes hardware-drone and hardware-drone-mambo; for "drone" it
        // stays at hardware-drone. Equality also rules out blocks of a device added earlier.
        if (!device.model.empty()) wanted.insert(std::string(device.model));
        EXPECT_EQ(listedDeviceCategories(), wanted);
        shot(std::string(device.id));
        // Back to the stage, from where the next round opens the chooser.
        editor->showEditor(false);
        seconds(1);
    }
    // "Cat" and the six devices.
    EXPECT_EQ(Runtime::sharedInstance()->getSpriteCount(), 7);
    // The project keeps the bindings.
    editor->saveProject();
    // Without a successful save, the file read below would still be the one from the setup.
    ASSERT_FALSE(editor->lastSaveFailed());
    util::JsonDocument document;
    ASSERT_TRUE(runtime::Serialize::load(document, editor->getProjectPath() + "index.json"));
    size_t bound = 0;
    for (const auto& sprite : document["project"]["sprites"].GetArray()) {
        for (const auto& variable : sprite["variables"].GetObject()) {
            const std::string name = variable.name.GetString();
            // The condition adds 1 or 0 for each variable. Counting per sprite keeps the three
            // drones apart although they share a kind, so six bound actors give 6 and "Cat" adds
            // nothing.
            bound += name.starts_with("hardware_") && name.ends_with("_id");
        }
    }
    EXPECT_EQ(bound, 6u);
}

// Checks first that neither the themes nor the categories of the library list the devices, then
// that their own entry does, and last that binding works with the German texts too.
TEST_P(DeviceActorsTest, TheDevicesAreOnlyBehindTheirEntryAndBindInEveryLanguage) {
    const std::vector<std::string> themes = data::MediaLibrary().getThemeIds();
    EXPECT_FALSE(themes.empty());
    EXPECT_EQ(std::ranges::count(themes, "Hardware"), 0);
    for (const data::MediaLibraryCategory& category :
         data::MediaLibrary().getCategories(MediaTypes(MediaTypes::xAll))) {
        EXPECT_NE(category.m_sName, "Hardware");
    }

    AssetsPanel* page = openDevices();
    ASSERT_TRUE(page);
    // Null buttons, since there is no neighbouring theme to step to.
    EXPECT_FALSE(page->getPreviousThemeButton()) << "the devices are no theme of the list";
    EXPECT_FALSE(page->getNextThemeButton());
    auto* devices = static_cast<engine::Array*>(page->getActorGroups()->objectAtIndex(0));
    ASSERT_EQ(devices->count(), 6u);
    for (engine::Object* object : *devices) {
        const engine::Object* entry = static_cast<engine::MenuItem*>(object)->getUserObject();
        EXPECT_EQ(text(entry, "theme"), "Hardware");
        // The comparison binds tighter than the conditional: "jumping_sumo" is expected to need
        // "wifi" and the other five "btle".
        EXPECT_EQ(text(entry, "hw_reqs"), text(entry, "actor") == "jumping_sumo" ? "wifi" : "btle");
    }
    // Has to be gone before addDevice() runs, which takes an open chooser after its tap for a
    // failure.
    chooser()->dismiss(nullptr);
    seconds(1);

    // The actor files are looked up in the folder of the language, and those bind as well.
    VexlorI18N::setLanguage("de");
    // Follows the change of language, so that the next chooser is not built from what was kept
    // under English.
    MediaChooser::reset();
    runtime::Sprite* board = addDevice("micro_bit");
    ASSERT_TRUE(board);
    EXPECT_TRUE(board->hasHardware("micro_bit"));
    // The lookup the other way round, from kind to actor. The project is new for this test and has
    // no other board, so it can only be this one.
    EXPECT_EQ(DeviceUIHelper::spriteForHardware("micro_bit"), board);
}

INSTANTIATE_TEST_SUITE_P(Devices, DeviceActorsTest, test::kBothDevices, test::deviceName);

}
}
