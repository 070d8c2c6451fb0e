/*
 * Drives the media chooser through its pages: the theme list, a theme's assets, imported pictures
 * and sounds, and the actors of a published project. A test writes a small library to disk, opens
 * a chooser for some media kinds, taps an item or calls a page's handler, and checks what reaches
 * the target. The platform's pickers are replaced by lambdas that only note the request, so the
 * test writes the picked file itself and then reports the result. The library has to be written
 * before the chooser or page that shows it is created. The last theme, the host and the character
 * builder opener are shared between choosers, so they are reset or taken back.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "data/AppFeatureFlags.h"
#include "data/i18n/VexlorI18N.h"
#include "data/projects/ProjectItem.h"
#include "editor/EditorHost.h"
#include "editor/media/ActorSelectorPanel.h"
#include "editor/media/AssetsPanel.h"
#include "editor/media/MediaChooser.h"
#include "editor/media/ThemePanel.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Containers.h"
#include "engine/java/StaticMethods.h"
#include "engine/render/Image.h"
#include "engine/render/Label.h"
#include "engine/ui/MenuItem.h"
#include "platform/CppUtil.h"
#include "platform/VexlorJavaBridge.h"
#include "runtime/model/Costume.h"
#include "runtime/model/Sprite.h"
#include "runtime/scheduler/Runtime.h"
#include "tests/engine/support/EngineTest.h"
#include "util/files/Directories.h"
#include "util/files/Files.h"
#include "util/files/Paths.h"
#include "util/text/Encodings.h"
#include "widgets/dialogs/InfoDialog.h"

namespace editor {
namespace {

namespace fs = std::filesystem;
using engine::Dictionary;
using engine::MenuItem;
using testing::ElementsAre;

// Gives an empty string for null or for an object that is not a dictionary, so a wrong delivery
// shows up as a failed comparison and not as a crash.
std::string text(const engine::Object* dict, std::string_view key) {
    const auto* d = dynamic_cast<const Dictionary*>(dict);
    return d ? engine::unbox<std::string>(d->objectForKey(key)) : "";
}

/// A target that notes what the chooser delivers.
struct Picked : engine::Object {
    // Held by reference, so that a delivered dictionary can still be read after its chooser has
    // gone.
    std::vector<engine::Ref<Dictionary>> assets;
    std::vector<SoundAssetDef> sounds;
};

/// Adds what the Minecraft skin becomes.
struct RecordingHost : EditorHost {
    bool addSprite(runtime::Sprite* actor) override {
        actors.push_back(actor);
        return true;
    }
    std::vector<engine::Ref<runtime::Sprite>> actors;
};

class MediaChooserTest : public test::EngineTest {
protected:
    MediaChooserTest() {
        VexlorI18N::setLanguage("en");
        // The last theme outlives the chooser it was picked in. Without the reset, a chooser could
        // open on a theme of an earlier test where the theme list is expected.
        MediaChooser::reset();
        EditorHost::install(&m_host);
        library = data::CppUtil::getAppSupportDir() + "medialib/";
        project = folder().path("project/");
        // The runtime is pointed at a folder that exists. Imported files are later looked for in
        // its "commit" folder.
        runtime::Utils::makeDirs(project);
        runtime::Runtime::sharedInstance()->init(project);
        // The image picker is told where the picture is to go. Tests write a file to that path and
        // then call onImagePicked, as if the user had chosen one.
        engine::java::defineStatic(data::cppVexlorHelper.classPath(), "pickImage",
                                   [this](std::string path) { pickedAt = path; });
        engine::java::defineStatic(data::cppVexlorHelper.classPath(), "pickSound", [this] { pickedAt = "sound"; });
    }
    // The installed host is a member of this fixture, so the pointer is taken back before the
    // member is destroyed.
    ~MediaChooserTest() override { EditorHost::install(nullptr); }

    /// A theme with its picture and manifest in the shipped library.
    void addTheme(const std::string& theme, const std::string& manifest) {
        // The folder's name is the theme's id. The manifest is written as it is given, so a test
        // can pass a faulty one.
        runtime::Utils::makeDirs(library + theme);
        engine::Image(4, 4, engine::AlphaMode::Straight).saveToFile(library + theme + "/index.png");
        runtime::Utils::write(library + theme + "/index.json", manifest);
    }
    // With reopen set, the chooser starts on the last theme picked, if there is one. Tests that
    // expect the theme list after this call rely on no theme having been picked yet, or pass
    // false.
    MediaChooser* open(MediaTypes kinds, bool reopen = true) {
        MediaChooser* chooser = MediaChooser::create(kinds, reopen);
        // Every chooser opened here adds to the same list, so a test that opens several has to
        // clear it or count on.
        chooser->setTarget(picked.get(), [this](Dictionary* asset) { picked->assets.push_back(asset); });
        show(chooser);
        frames(30);
        return chooser;
    }
    static std::vector<std::string> entries(ThemePanel* page) {
        std::vector<std::string> names;
        for (engine::Object* object : *page->getItems()) {
            auto* item = static_cast<MenuItem*>(object);
            std::string name = engine::unbox<std::string>(item->getUserObject());
            // An item without a string of its own is named by the label in its picture. If neither
            // is there, an empty name goes into the list, so that the number and order of the
            // items still show.
            if (name.empty()) {
                for (engine::Node* child :
                     static_cast<engine::MenuItemSprite*>(item)->getNormalImage()->getChildren()) {
                    if (auto* label = dynamic_cast<engine::Label*>(child)) name = label->getString();
                }
            }
            names.push_back(name);
        }
        return names;
    }
    // Looks only at the scene's direct children. A dialog that is closing still counts until it
    // has been removed.
    bool showsDialog() const {
        for (engine::Node* child : scene()->getChildren()) {
            if (dynamic_cast<appui::InfoDialog*>(child)) return true;
        }
        return false;
    }
    // The bytes of a valid PNG file of the given size, or an empty string if encoding fails.
    static std::string png(int width, int height) {
        engine::Image image(width, height, engine::AlphaMode::Straight);
        for (uint8_t& byte : image.getPixels()) byte = 200;
        return image.encode(engine::ImageFormat::Png).value_or("");
    }

    RecordingHost m_host;
    engine::Ref<Picked> picked = engine::makeRef<Picked>();
    std::string library;
    std::string project;
    // The path given to the image picker, or "sound" once the sound picker was asked for; empty
    // before that.
    std::string pickedAt;
};

TEST_F(MediaChooserTest, TheThemeListOffersWhatTheKindsAllowAndTheThemesInOrder) {
    // Added out of order, so that the sorted list expected below cannot come from the order of
    // creation.
    addTheme("Space", "[]");
    addTheme("Ocean", "[]");
    addTheme("Farm", "[]");
    const std::string draw = VexlorI18N::get("TEXT_MEDIA_DRAW");
    const std::string photo = VexlorI18N::get("TEXT_MEDIA_IMPORT_PHOTO");
    const std::string importSound = VexlorI18N::get("TEXT_MEDIA_IMPORT_SOUND");
    const std::string published = VexlorI18N::get("TEXT_MEDIA_FROM_PUBLISHED_PROJECT");

    // The expected list is put together from the same feature flags that decide what is on offer,
    // since these need not be the same everywhere.
    std::vector<std::string> all = {draw};
    if (data::AppFeatureFlags::appSupportsPhotos()) all.push_back(photo);
    if (data::AppFeatureFlags::appSupportsHardware()) all.push_back("Hardware");
    if (data::AppFeatureFlags::appSupportsActorSharing()) all.push_back(published);
    for (const char* theme : {"Farm", "Ocean", "Space"}) all.emplace_back(theme);
    auto* page = dynamic_cast<ThemePanel*>(open(MediaTypes(MediaTypes::xAll))->getCurrentPage());
    ASSERT_TRUE(page);
    EXPECT_EQ(entries(page), all) << "no character entry without a builder";
    EXPECT_TRUE(page->hasSeparator());
    shot("all");

    MediaChooser::setCharacterBuilderOpener([](engine::Object*, const MediaChooser::Selector&) { return true; });
    page = dynamic_cast<ThemePanel*>(open(MediaTypes(MediaTypes::xAll))->getCurrentPage());
    // The character entry comes second, right after drawing.
    EXPECT_EQ(entries(page).at(1), VexlorI18N::get("TEXT_MEDIA_CHARACTER"));
    // The opener is static: left in place, it would add the character entry to the choosers opened
    // later.
    MediaChooser::setCharacterBuilderOpener({});

    // Sounds alone: the import entry when offered, and only the themes that have sounds.
    page = dynamic_cast<ThemePanel*>(open(MediaTypes(MediaTypes::xSound))->getCurrentPage());
    std::vector<std::string> sounds;
    if (data::AppFeatureFlags::appSupportsImportSound()) sounds.push_back(importSound);
    // Space is missing although the three manifests are the same empty list, so the manifest is
    // not what tells whether a theme has sounds.
    sounds.insert(sounds.end(), {"Farm", "Ocean"});
    EXPECT_EQ(entries(page), sounds);
    // The separator divides the entries from the themes, so it goes when there is nothing above
    // it.
    EXPECT_EQ(page->hasSeparator(), data::AppFeatureFlags::appSupportsImportSound());

    // Without the shipped library only drawing is left.
    fs::remove_all(library);
    page = dynamic_cast<ThemePanel*>(open(MediaTypes(MediaTypes::xImage))->getCurrentPage());
    EXPECT_EQ(entries(page), std::vector<std::string>{draw});
}

TEST_F(MediaChooserTest, NeighbouringThemesWrapAroundAndAnUnknownOneHasNone) {
    addTheme("Ocean", "[]");
    MediaChooser* chooser = open(MediaTypes(MediaTypes::xAll));
    // With a single theme, both neighbours are the theme itself.
    EXPECT_EQ(chooser->getThemeBefore("Ocean"), "Ocean");
    EXPECT_EQ(chooser->getThemeAfter("Ocean"), "Ocean");
    EXPECT_EQ(chooser->getThemeBefore("Nowhere"), "");
    addTheme("Farm", "[]");
    addTheme("Space", "[]");
    // The new themes are looked for in a chooser opened after they were written, not in the one
    // already open.
    chooser = open(MediaTypes(MediaTypes::xAll));
    ASSERT_EQ(chooser->getThemeIds().size(), 3u);
    const std::string first = chooser->getThemeIds().front();
    // For the first theme this goes over the edge both ways: with Farm, Ocean, Space, the one
    // before Farm is Space and the one after Space is Farm.
    EXPECT_EQ(chooser->getThemeAfter(chooser->getThemeBefore(first)), first);
    EXPECT_EQ(chooser->getThemeBefore(first), chooser->getThemeIds().back());
}

// Good entries mixed with faulty ones. Of the animals only Cat and Paw can be used: the others
// have no costumes, an id that is a number, an unknown type, or are not objects at all. There is
// also a section without a folder, a second backgrounds section, and scenes whose entries are a
// number.
constexpr std::string_view kManifest = R"([
    {"dir": "animals", "entries": [
        {"dir": "Cat", "entries": [{"id": "cat", "type": "png", "name": "Cat"},
                                   {"id": "cat-2", "type": "png", "name": "Sleep"}], "hw_reqs": "btle"},
        {"dir": "Nobody", "entries": []},
        {"dir": "Broken", "entries": [{"id": 5}]},
        {"dir": "Nothing"},
        {"id": "paw", "type": "png", "name": "Paw"},
        {"id": "odd", "type": "gif", "name": "Odd"},
        "not an entry"]},
    {"entries": [{"id": "lost", "type": "png", "name": "Lost"}]},
    {"dir": "backgrounds", "entries": [{"id": "old", "type": "jpg", "name": "Old"}]},
    {"dir": "backgrounds", "entries": [{"id": "reef", "type": "jpg", "name": "Reef"},
                                       {"id": "sand", "type": "png", "name": "Sand"}]},
    {"dir": "scenes", "entries": 7},
    {"dir": "sounds", "entries": [{"id": "pop", "type": "mp3", "name": "Pop"},
                                  {"id": "splash", "type": "mp3", "name": "Splash"}]},
    {"dir": "music", "entries": [{"id": "tune", "type": "mp3", "name": "Tune"}]}
])";

TEST_F(MediaChooserTest, AManifestIsReadWithItsFaultsSkippedAndTheKindsDecideTheStrips) {
    addTheme("Ocean", std::string(kManifest));
    runtime::Utils::write(library + "strings.json", R"({"Oc:ba:Reef": "Coral reef", "Oc:an:Sleep": "Asleep"})");
    // Set again because the fixture chose the language before this theme's strings were written.
    VexlorI18N::setLanguage("en");
    MediaChooser* chooser = open(MediaTypes(MediaTypes::xAll));
    auto* page = AssetsPanel::create(chooser, "Ocean", MediaTypes(MediaTypes::xAll));
    ASSERT_TRUE(page);
    ASSERT_EQ(page->getActorGroups()->count(), 1u);
    auto* animals = static_cast<engine::Array*>(page->getActorGroups()->objectAtIndex(0));
    std::vector<std::string> names;
    for (engine::Object* item : *animals) names.push_back(text(static_cast<MenuItem*>(item)->getUserObject(), "name"));
    // A name is looked up under the first two letters of the theme, the first two of the section,
    // and the name itself. "Oc:an:Paw" has no translation in the file, so the key is shown. Cat,
    // an actor with costumes of its own, goes by its folder's name.
    EXPECT_THAT(names, ElementsAre("Cat", "Oc:an:Paw")) << "no actor without a costume, no unknown type";
    const engine::Object* cat = static_cast<MenuItem*>(animals->objectAtIndex(0))->getUserObject();
    EXPECT_EQ(text(cat, "theme"), "Ocean");
    EXPECT_EQ(text(cat, "path"), "animals");
    EXPECT_EQ(text(cat, "hw_reqs"), "btle");
    const auto* costumes =
        dynamic_cast<const engine::Array*>(static_cast<const Dictionary*>(cat)->objectForKey("costumes"));
    ASSERT_TRUE(costumes);
    ASSERT_EQ(costumes->count(), 2u);
    // The file is made of the id and the type alone; neither the theme nor the section is part of
    // it.
    EXPECT_EQ(text(costumes->objectAtIndex(1), "file"), "medialib/cat-2.png");
    EXPECT_EQ(text(costumes->objectAtIndex(1), "name"), "Asleep");

    // Reef and Sand are left. Had the two sections been joined, Old would make it three.
    ASSERT_EQ(page->getBackgrounds()->count(), 2u) << "the last backgrounds section wins";
    const engine::Object* reef = static_cast<MenuItem*>(page->getBackgrounds()->objectAtIndex(0))->getUserObject();
    EXPECT_EQ(text(reef, "file"), "medialib/reef.jpg");
    EXPECT_EQ(text(reef, "costume"), "Coral reef");
    EXPECT_EQ(page->getScenes()->count(), 0u);
    EXPECT_EQ(page->getSounds()->count(), 2u);
    EXPECT_EQ(page->getSoundToggles()->count(), 2u);
    EXPECT_EQ(page->getMusic()->count(), 1u);
    // Actors, backgrounds, sounds and music have a strip each. The scenes are empty and get none.
    EXPECT_EQ(page->getStrips().size(), 4u);

    // Sounds and music are separate strips of one kind, hence two for xSound.
    for (const auto& [kinds, strips] :
         {std::pair{MediaTypes::xImage, 1u}, std::pair{MediaTypes::xScene, 1u}, std::pair{MediaTypes::xSound, 2u}}) {
        EXPECT_EQ(AssetsPanel::create(chooser, "Ocean", MediaTypes(kinds))->getStrips().size(), strips);
    }
    // An empty file, an object in place of the list, text that is not JSON, and a list of numbers:
    // the page is still created each time, but without strips. The manifest is read again for each
    // new page, so rewriting the file is enough.
    for (const char* broken : {"", "{\"dir\": \"backgrounds\"}", "not json", "[1, 2]"}) {
        runtime::Utils::write(library + "Ocean/index.json", broken);
        page = AssetsPanel::create(chooser, "Ocean", MediaTypes(MediaTypes::xAll));
        ASSERT_TRUE(page);
        EXPECT_TRUE(page->getStrips().empty()) << broken;
    }
}

TEST_F(MediaChooserTest, ATapDeliversOnceAndADragDeliversNothing) {
    addTheme("Ocean", std::string(kManifest));
    MediaChooser* chooser = open(MediaTypes(MediaTypes::xScene));
    // The handler reads the theme from the item's user object, so a bare item carrying the name
    // can stand for the real button.
    engine::MenuItem* button = engine::MenuItem::create();
    button->setUserObject(engine::String::create(std::string("Ocean")));
    chooser->onThemeSelected(button);
    frames(30);
    auto* page = dynamic_cast<AssetsPanel*>(chooser->getCurrentPage());
    ASSERT_TRUE(page);
    EXPECT_EQ(MediaChooser::getLastTheme(), "Ocean");
    shot("backgrounds");

    auto* reef = static_cast<MenuItem*>(page->getBackgrounds()->objectAtIndex(0));
    // Worked out once, before the drag. The taps below rely on the picture being back in this
    // place by then.
    const engine::Point centre = reef->convertToWorldSpace(reef->getContentSize().center());
    drag(centre, centre + engine::Point(dp(60), 0));
    frames(10);
    EXPECT_TRUE(picked->assets.empty());
    // No frames run between the two taps, so the second arrives before the chooser has had time to
    // close.
    tap(centre);
    tap(centre);
    frames(10);
    ASSERT_EQ(picked->assets.size(), 1u);
    EXPECT_EQ(text(picked->assets[0], "file"), "medialib/reef.jpg");
    EXPECT_EQ(text(picked->assets[0], "path"), "backgrounds");

    // The next chooser starts on that theme, unless it is told not to.
    EXPECT_TRUE(dynamic_cast<AssetsPanel*>(open(MediaTypes(MediaTypes::xScene))->getCurrentPage()));
    EXPECT_TRUE(dynamic_cast<ThemePanel*>(open(MediaTypes(MediaTypes::xScene), false)->getCurrentPage()));
    MediaChooser* again = open(MediaTypes(MediaTypes::xScene));
    // Going back to the theme list also forgets the last theme, so the next chooser would start on
    // the list.
    again->showThemes();
    EXPECT_TRUE(MediaChooser::getLastTheme().empty());
}

TEST_F(MediaChooserTest, ASoundTargetGetsASoundAndAHardwareNoticeFollowsTheDelivery) {
    addTheme("Ocean", std::string(kManifest));
    // Created by hand because open would set a dictionary target, and this chooser is to deliver
    // to a sound target.
    MediaChooser* chooser = MediaChooser::create(MediaTypes(MediaTypes::xAll), false);
    chooser->setSoundTarget(picked.get(), [this](const SoundAssetDef& sound) { picked->sounds.push_back(sound); });
    show(chooser);
    // This page is not put on screen, so the reference is what keeps it alive while open runs
    // frames. Its items are used with the second chooser too.
    const engine::Ref<AssetsPanel> page = AssetsPanel::create(chooser, "Ocean", MediaTypes(MediaTypes::xAll));
    chooser->selectAsset(
        dynamic_cast<Dictionary*>(static_cast<MenuItem*>(page->getSounds()->objectAtIndex(1))->getUserObject()));
    ASSERT_EQ(picked->sounds.size(), 1u);
    EXPECT_EQ(picked->sounds[0].name, "Oc:so:Splash");
    EXPECT_EQ(picked->sounds[0].file, "medialib/splash.mp3");
    // The sound has no hardware requirement, so no notice may appear.
    EXPECT_FALSE(showsDialog());

    chooser = open(MediaTypes(MediaTypes::xAll), false);
    auto* cat =
        static_cast<MenuItem*>(static_cast<engine::Array*>(page->getActorGroups()->objectAtIndex(0))->objectAtIndex(0));
    chooser->selectAsset(dynamic_cast<Dictionary*>(cat->getUserObject()));
    ASSERT_EQ(picked->assets.size(), 1u) << "the actor is added whatever the device";
    EXPECT_EQ(text(picked->assets[0], "actor"), "Cat");
    // Cat requires "btle" in the manifest, so the notice comes up just where the device does not
    // support it.
    EXPECT_EQ(showsDialog(), !data::CppUtil::supportsBTLE());
}

TEST_F(MediaChooserTest, TwoSoundPreviewsAreNeverSelectedTogether) {
    addTheme("Ocean", std::string(kManifest));
    MediaChooser* chooser = open(MediaTypes(MediaTypes::xSound));
    // A plain pointer is enough here, as no frames run between creating the page and its last use.
    auto* page = AssetsPanel::create(chooser, "Ocean", MediaTypes(MediaTypes::xSound));
    auto* first = static_cast<engine::MenuItemToggle*>(page->getSoundToggles()->objectAtIndex(0));
    auto* second = static_cast<engine::MenuItemToggle*>(page->getSoundToggles()->objectAtIndex(1));
    auto* music = static_cast<engine::MenuItemToggle*>(page->getMusicToggles()->objectAtIndex(0));
    // A tap would turn the toggle and then call the handler, so the test does both in that order.
    // Index 1 is the playing state.
    first->setSelectedIndex(1);
    page->previewSound(first);
    music->setSelectedIndex(1);
    page->previewMusic(music);
    // Starting the music has turned the first sound's toggle back. The same must hold the other
    // way round, from music to sound.
    EXPECT_EQ(first->getSelectedIndex(), 0);
    second->setSelectedIndex(1);
    page->previewSound(second);
    EXPECT_EQ(music->getSelectedIndex(), 0);
    EXPECT_EQ(second->getSelectedIndex(), 1);
    // Turning off the one preview still selected has to leave nothing playing.
    second->setSelectedIndex(0);
    page->previewSound(second);
    EXPECT_FALSE(engine::AudioEngine::sharedInstance()->isBackgroundMusicPlaying());
}

TEST_F(MediaChooserTest, APhotoBecomesACostumeNamedAfterItsContent) {
    addTheme("Ocean", "[]");
    MediaChooser* chooser = open(MediaTypes(MediaTypes::xImage));
    auto* page = dynamic_cast<ThemePanel*>(chooser->getCurrentPage());
    ASSERT_TRUE(page);
    page->imagePickerSelected(nullptr);
    EXPECT_EQ(pickedAt, ThemePanel::getTempImagePath());
    runtime::Utils::write(pickedAt, png(300, 200));
    // Taken now, because the import moves the file away. The hash of the content becomes part of
    // the costume's name.
    const std::string id = runtime::Utils::sha(pickedAt);
    data::CppUtil::onImagePicked({true, 300, 200});
    ASSERT_EQ(picked->assets.size(), 1u);
    const std::string name = "u" + id + ".png";
    EXPECT_EQ(text(picked->assets[0], "file"), name);
    EXPECT_EQ(text(picked->assets[0], "path"), name);
    EXPECT_EQ(text(picked->assets[0], "costume"), "image");
    EXPECT_EQ(text(picked->assets[0], "name"), "image");
    EXPECT_TRUE(fs::exists(project + "commit/" + name));
    // The picture was moved into the project, not copied.
    EXPECT_FALSE(fs::exists(pickedAt));
}

TEST_F(MediaChooserTest, ASkinSizedPictureAsksFirstWhereActorsAreAdded) {
    addTheme("Ocean", "[]");
    for (const bool asSkin : {true, false}) {
        SCOPED_TRACE(asSkin);
        // The lists belong to the fixture and would still hold what the first answer added.
        picked->assets.clear();
        m_host.actors.clear();
        MediaChooser* chooser = open(MediaTypes(MediaTypes::xAll));
        static_cast<ThemePanel*>(chooser->getCurrentPage())->imagePickerSelected(nullptr);
        // 64 x 64 is the size of a Minecraft skin, and that is what brings up the question.
        runtime::Utils::write(pickedAt, png(64, 64));
        data::CppUtil::onImagePicked({true, 64, 64});
        frames(30);
        // Nothing is delivered until the user has answered.
        EXPECT_TRUE(picked->assets.empty());
        ASSERT_TRUE(showsDialog());
        EXPECT_TRUE(chooser->getParent()) << "the chooser waits for the answer";
        shot(asSkin ? "skin" : "photo");
        tap(VexlorI18N::get(asSkin ? "TEXT_CONFIRM_YES_AS_MC_SKIN" : "TEXT_CONFIRM_NO_AS_PHOTO"));
        seconds(1);
        // The two answers exclude each other: a skin becomes an actor handed to the host, a photo
        // becomes an asset for the target.
        EXPECT_EQ(m_host.actors.size(), asSkin ? 1u : 0u);
        EXPECT_EQ(picked->assets.size(), asSkin ? 0u : 1u);
        if (asSkin) {
            const auto& costumes = m_host.actors[0]->getCostumes();
            ASSERT_EQ(costumes.size(), 8u);
            EXPECT_TRUE(fs::exists(project + "commit/" + costumes[0]->getUrl()));
            m_host.actors[0]->purgeActor();
        }
    }
}

TEST_F(MediaChooserTest, ASkinSizedPictureIsACostumeAtOnceWhereNoActorIsAdded) {
    addTheme("Ocean", "[]");
    // A costume of the actor, and a frame of the paint editor.
    for (const MediaTypes kinds : {MediaTypes(MediaTypes::xImage), MediaTypes(MediaTypes::xAll & ~MediaTypes::xCode)}) {
        // The second set of kinds is everything except xCode, which shows that leaving out this
        // one kind is enough to skip the question.
        SCOPED_TRACE(kinds.bits());
        picked->assets.clear();
        MediaChooser* chooser = open(kinds);
        static_cast<ThemePanel*>(chooser->getCurrentPage())->imagePickerSelected(nullptr);
        runtime::Utils::write(pickedAt, png(64, 64));
        data::CppUtil::onImagePicked({true, 64, 64});
        frames(30);
        EXPECT_FALSE(showsDialog());
        EXPECT_TRUE(m_host.actors.empty());
        ASSERT_EQ(picked->assets.size(), 1u);
        EXPECT_EQ(text(picked->assets[0], "costume"), "image");
    }
}

TEST_F(MediaChooserTest, ABrokenPickShowsTheMessageAndAddsNothing) {
    addTheme("Ocean", "[]");
    MediaChooser* chooser = open(MediaTypes(MediaTypes::xImage));
    auto* page = static_cast<ThemePanel*>(chooser->getCurrentPage());
    const std::string whole = png(300, 200);
    struct Case {
        const char* what;
        bool success;
        // Empty means that no file is written: the pick was cancelled, or it was reported as a
        // success with nothing there.
        std::string bytes;
    };
    // The "huge" case overwrites bytes 16 to 23 of a PNG, which hold its width and height after
    // the 8-byte signature and the 8 bytes of chunk length and type. Both become 0x00010000, so a
    // one-pixel picture claims to be 65536 x 65536. The explicit length 8 is needed because the
    // text contains zero bytes.
    for (const Case& c :
         {Case{"cancelled", false, ""}, Case{"truncated", true, whole.substr(0, whole.size() / 2)},
          Case{"mislabelled", true, "GIF89a, or so it says"},
          Case{"huge", true, png(1, 1).replace(16, 8, std::string("\x00\x01\x00\x00\x00\x01\x00\x00", 8))},
          Case{"missing", true, ""}}) {
        SCOPED_TRACE(c.what);
        page->imagePickerSelected(nullptr);
        if (!c.bytes.empty()) runtime::Utils::write(pickedAt, c.bytes);
        data::CppUtil::onImagePicked({c.success, 300, 200});
        frames(60);  // longer than a dialog's way out
        EXPECT_TRUE(showsDialog());
        EXPECT_TRUE(picked->assets.empty());
        EXPECT_TRUE(chooser->getParent());
        // A picture is checked before anything is created in the project, so not even the folder
        // may appear.
        EXPECT_FALSE(fs::exists(project + "commit"));
        for (engine::Node* child : scene()->getChildren()) {
            if (auto* dialog = dynamic_cast<appui::InfoDialog*>(child)) dialog->removeFromParent();
        }
    }

    // A picture that cannot be moved into the project is not delivered either.
    runtime::Utils::write(project + "commit", "a file where the folder belongs");
    page->imagePickerSelected(nullptr);
    // A good picture this time, so that only the move into the project can fail.
    runtime::Utils::write(pickedAt, whole);
    data::CppUtil::onImagePicked({true, 300, 200});
    frames(60);
    EXPECT_TRUE(showsDialog());
    EXPECT_TRUE(picked->assets.empty());
    EXPECT_TRUE(chooser->getParent());
}

TEST_F(MediaChooserTest, AnImportedSoundGoesToEitherKindOfTarget) {
    MediaChooser* chooser = MediaChooser::create(MediaTypes(MediaTypes::xSound), false);
    chooser->setSoundTarget(picked.get(), [this](const SoundAssetDef& sound) { picked->sounds.push_back(sound); });
    show(chooser);
    frames(30);
    auto* page = static_cast<ThemePanel*>(chooser->getCurrentPage());
    page->soundPickerSelected(nullptr);
    EXPECT_EQ(pickedAt, "sound");
    // The temporary path has no extension; the one reported by the picker, here "mp3", is added to
    // it.
    runtime::Utils::write(ThemePanel::getTempSoundPath() + ".mp3", "ID3 and some frames");
    page->onPickSoundCompleted({true, "mp3"});
    ASSERT_EQ(picked->sounds.size(), 1u);
    EXPECT_EQ(picked->sounds[0].name, "sound");
    // The name is "u" followed by a hash of 40 hex digits, much as for a picture.
    EXPECT_THAT(picked->sounds[0].file, testing::MatchesRegex("u[0-9a-f]{40}\\.mp3"));
    EXPECT_TRUE(fs::exists(project + "commit/" + picked->sounds[0].file));

    chooser = open(MediaTypes(MediaTypes::xSound), false);
    page = static_cast<ThemePanel*>(chooser->getCurrentPage());
    // A failed pick shows a message and leaves the page usable: the same page takes the next sound
    // below.
    page->onPickSoundCompleted({false, ""});
    frames(5);
    EXPECT_TRUE(showsDialog());
    // Written anew, because the first import took the earlier file away.
    runtime::Utils::write(ThemePanel::getTempSoundPath() + ".mp3", "ID3 another");
    page->onPickSoundCompleted({true, "mp3"});
    ASSERT_EQ(picked->assets.size(), 1u);
    EXPECT_EQ(text(picked->assets[0], "name"), "sound");
    EXPECT_THAT(text(picked->assets[0], "file"), testing::EndsWith(".mp3"));

    // A sound that cannot be moved into the project is not delivered, and the chooser stays for another try.
    for (const bool soundTarget : {true, false}) {
        SCOPED_TRACE(soundTarget ? "sound target" : "dictionary target");
        // The imports above created this as a folder, which has to go before a file can take its
        // name.
        fs::remove_all(project + "commit");
        runtime::Utils::write(project + "commit", "a file where the folder belongs");
        chooser = MediaChooser::create(MediaTypes(MediaTypes::xSound), false);
        if (soundTarget) {
            chooser->setSoundTarget(picked.get(),
                                    [this](const SoundAssetDef& sound) { picked->sounds.push_back(sound); });
        } else {
            chooser->setTarget(picked.get(), [this](Dictionary* asset) { picked->assets.push_back(asset); });
        }
        show(chooser);
        frames(30);
        page = static_cast<ThemePanel*>(chooser->getCurrentPage());
        runtime::Utils::write(ThemePanel::getTempSoundPath() + ".mp3", "ID3 a third");
        page->onPickSoundCompleted({true, "mp3"});
        frames(60);  // longer than a dialog's way out
        EXPECT_TRUE(showsDialog());
        // Both counts are still those of the earlier imports, so this pass has added nothing.
        EXPECT_EQ(picked->sounds.size(), 1u);
        EXPECT_EQ(picked->assets.size(), 1u);
        EXPECT_TRUE(chooser->getParent());
        for (engine::Node* child : scene()->getChildren()) {
            if (auto* dialog = dynamic_cast<appui::InfoDialog*>(child)) dialog->removeFromParent();
        }
        chooser->dismiss();
        frames(30);
    }
}

/// A project of the user's: its own actors and those of its levels, by label and costume.
std::string writeProject(const std::string& dir, const std::vector<std::vector<std::string>>& documents) {
    // The first document is the project's own index and the others are its levels, counted from 1:
    // {{}, {}, {"Cat", "Dog"}} puts both actors in level/2. The labels go into the JSON unescaped,
    // so they must not contain quotes or backslashes.
    for (size_t index = 0; index < documents.size(); ++index) {
        std::string sprites;
        for (const std::string& label : documents[index]) {
            if (!sprites.empty()) sprites += ",";
            sprites += R"({"label":")" + label + R"(","costumes":[{"img":")" + label + R"(.png"}]})";
        }
        const std::string file =
            index == 0 ? dir + "index.json" : dir + "level/" + std::to_string(index) + "/index.json";
        runtime::Utils::makeDirs(runtime::Utils::dirFromPath(file));
        runtime::Utils::write(
            file,
            R"({"project":{"projectName":"Rocket Race and Friends Forever and Ever, the Longest Race of All Time in Space","sprites":[)" +
                sprites + "]}}");
    }
    // A level folder without an index, which must not count as a level: three documents still give
    // three groups.
    runtime::Utils::makeDirs(dir + "level/0");
    return dir;
}

TEST_F(MediaChooserTest, APublishedProjectsActorsComeFromItAndItsLevels) {
    MediaChooser* chooser = open(MediaTypes(MediaTypes::xImage | MediaTypes::xCode), false);
    const std::string dir = writeProject(folder().path("p1/"), {{}, {}, {"Cat", "Dog"}});
    const engine::Ref<data::ProjectItem> project = data::ProjectItem::create({"p1", dir});
    // The theme page that asked for it is replaced, yet outlives the call that replaced it.
    const engine::WeakRef<engine::Node> themes = chooser->getCurrentPage();
    static_cast<ThemePanel*>(chooser->getCurrentPage())->onProjectSelectorDialogProjectSelected("p1", dir);
    EXPECT_TRUE(themes.get());
    auto* page = dynamic_cast<ActorSelectorPanel*>(chooser->getCurrentPage());
    ASSERT_TRUE(page);
    frames(30);
    // Once frames have run, nothing holds the old page any more.
    EXPECT_FALSE(themes.get());
    EXPECT_EQ(page->getActorGroups()->count(), 3u) << "empty groups stay while one has actors";
    EXPECT_EQ(page->getStrips().size(), 1u);
    ASSERT_TRUE(page->getFooter());
    EXPECT_THAT(page->getFooter()->getString(), testing::StartsWith("Rocket"));
    // The footer counts the actors of all groups together. The project's name is very long on
    // purpose, so that it has to be cut.
    EXPECT_THAT(page->getFooter()->getString(), testing::HasSubstr("... has 2 actors."));
    EXPECT_THAT(page->getFooter()->getString(), testing::Not(testing::HasSubstr("All Time")));
    shot("level");

    // Group 2 belongs to the second level and item 1 in it is Dog, which is why the index file
    // expected below is that of level/2.
    auto* dog =
        static_cast<MenuItem*>(static_cast<engine::Array*>(page->getActorGroups()->objectAtIndex(2))->objectAtIndex(1));
    tap(dog->convertToWorldSpace(dog->getContentSize().center()));
    frames(5);
    ASSERT_EQ(picked->assets.size(), 1u);
    EXPECT_EQ(text(picked->assets[0], "type"), "project");
    EXPECT_EQ(text(picked->assets[0], "projectDir"), dir);
    EXPECT_EQ(text(picked->assets[0], "indexFile"), dir + "level/2/index.json");
    EXPECT_EQ(text(picked->assets[0], "label"), "Dog");

    // One actor calls for the singular text. The empty text marks the case without any actors,
    // where a label takes the footer's place.
    for (const auto& [documents, footer] :
         {std::pair{std::vector<std::vector<std::string>>{{"Cat"}}, "TEXT_SELECT_ACTOR_ONE_ACTOR_FORMAT"},
          std::pair{std::vector<std::vector<std::string>>{{}, {}}, ""}}) {
        // Named after the number of documents, p1x and p2x, so that the two projects do not share
        // a folder.
        const std::string other = writeProject(folder().path("p" + std::to_string(documents.size()) + "x/"), documents);
        chooser = open(MediaTypes(MediaTypes::xImage | MediaTypes::xCode), false);
        chooser->onPublishedProjectSelected(data::ProjectItem::create({"p", other}));
        page = dynamic_cast<ActorSelectorPanel*>(chooser->getCurrentPage());
        ASSERT_TRUE(page);
        if (*footer) {
            ASSERT_TRUE(page->getFooter());
            // With an empty name the formatted text is only the part after it, so the end of the
            // footer can be compared whatever the project is called.
            EXPECT_THAT(page->getFooter()->getString(), testing::EndsWith(VexlorI18N::format(footer, "", 1)));
        } else {
            EXPECT_FALSE(page->getFooter());
            ASSERT_TRUE(page->getEmptyLabel());
            EXPECT_EQ(page->getEmptyLabel()->getString(), VexlorI18N::get("TEXT_SELECT_ACTOR_NO_ACTORS"));
        }
    }
}

TEST_F(MediaChooserTest, ThePropertiesPanelsOpenTheChooserOnCostumesOrSounds) {
    addTheme("Ocean", std::string(kManifest));
    std::vector<std::string> costumes;
    MediaChooser* chooser =
        MediaChooser::openForCostumes(true, [&](Dictionary* asset) { costumes.push_back(text(asset, "file")); });
    ASSERT_TRUE(chooser);
    EXPECT_EQ(chooser->getMediaTypes(), MediaTypes(MediaTypes::xScene));
    // Held here because its items are used with both choosers.
    const engine::Ref<AssetsPanel> page = AssetsPanel::create(chooser, "Ocean", chooser->getMediaTypes());
    chooser->selectAsset(
        dynamic_cast<Dictionary*>(static_cast<MenuItem*>(page->getBackgrounds()->objectAtIndex(0))->getUserObject()));
    EXPECT_THAT(costumes, ElementsAre("medialib/reef.jpg"));

    std::vector<std::string> sounds;
    chooser = MediaChooser::openForSounds([&](const SoundAssetDef& sound) { sounds.push_back(sound.file); });
    ASSERT_TRUE(chooser);
    EXPECT_EQ(chooser->getMediaTypes(), MediaTypes(MediaTypes::xSound));
    // The page was made for scenes only, yet its sounds are there: the kinds decide which strips
    // are shown, not which lists are filled.
    chooser->selectAsset(
        dynamic_cast<Dictionary*>(static_cast<MenuItem*>(page->getSounds()->objectAtIndex(0))->getUserObject()));
    EXPECT_THAT(sounds, ElementsAre("medialib/pop.mp3"));
    // The flag chooses between the backdrops of a stage, as above, and the costumes of an actor.
    EXPECT_EQ(MediaChooser::openForCostumes(false, {})->getMediaTypes(), MediaTypes(MediaTypes::xImage));
}

}
}
