/*
 * Exercises the character builder from its two pages up to the dialog that holds them. The presets
 * page turns a chosen preset or stored character into a rig name and a set of parts; the editor
 * changes those parts, shows them on a live preview and hands back a costume dictionary; the
 * dialog swaps the pages and waits for the skeleton assets when they are missing. The tests act as
 * the listeners of the pages and record what they are told. The fixture installs the assets and
 * registers the packages first, and tests that need them missing take them away again.
 */
#include "editor/characters/CharacterBuilder.h"

#include <filesystem>

#include "data/characters/Characters.h"
#include "data/content/AssetDownloadManagers.h"
#include "data/content/Privileges.h"
#include "data/i18n/VexlorI18N.h"
#include "data/storage/Prefs.h"
#include "editor/media/MediaChooser.h"
#include "engine/core/Containers.h"
#include "engine/core/FileUtils.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "runtime/model/Sprite.h"
#include "tests/engine/support/EngineTest.h"
#include "util/JsonUtils.h"
#include "util/files/Archives.h"
#include "widgets/buttons/SpriteButton.h"
#include "widgets/buttons/SystemButton.h"
#include "widgets/dialogs/InfoDialog.h"
#include "widgets/layout/Layout.h"

namespace editor {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

/// The skeleton assets that the service sends, as a download leaves them.
void installSkeletonAssets() {
    // The path starts from the running program, so the working directory does not matter: for
    // build/bin/tests it is build/service-content/skel/skelassets.zip.
    const fs::path archive =
        fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "service-content/skel/skelassets.zip";
    // A failed assertion leaves only this helper; it marks the test as failed, but the caller
    // carries on.
    ASSERT_TRUE(runtime::Utils::unzip(data::SkelAssetsDownloadManager::getSkelAssetsAssetDir(), archive.string()));
    ASSERT_TRUE(data::SkelAssetsDownloadManager::hasDownloadedSkelAssets());
}

// Lets a test write a character as pairs of part and skin, such as {"Head", "ocean"}.
CharacterParts parts(std::initializer_list<std::pair<const char*, const char*>> entries) {
    CharacterParts result;
    for (const auto& [part, skin] : entries) result.set(part, skin);
    return result;
}

// Copies the parts into plain pairs, so that comparisons cover their order as well as their skins
// and a failure prints them readably.
std::vector<std::pair<std::string, std::string>> entries(const CharacterParts& character) {
    std::vector<std::pair<std::string, std::string>> result;
    for (const auto& [part, skin] : character) result.emplace_back(part, skin);
    return result;
}

class CharacterTest : public test::EngineTest {
protected:
    // The assets are installed before the character document is marked dirty, so that the next
    // reading finds the new files. The bundled packages are registered too, as presets whose
    // package is missing show a cloud and do not open.
    explicit CharacterTest(test::Device device = test::Device::Tablet) : EngineTest(device) {
        VexlorI18N::initAppLanguage();
        installSkeletonAssets();
        runtime::Sprite::markCharactersDirty();
        data::Privileges::sharedInstance()->registerBundledPackages();
    }
    ~CharacterTest() override {
        // A test may have installed screens that live on its own stack, so the shared pointer to
        // them is dropped here. The document is marked dirty again so that no later test works
        // with this one's characters.
        MediaScreens::install(nullptr);
        runtime::Sprite::markCharactersDirty();
    }

    static const util::JsonDocument& characters() { return runtime::Sprite::getCharacters(); }
};

// The editor

class CharacterEditorTest : public CharacterTest, public CharacterSavedListener {
protected:
    // Shows an editor that fills the window, with the test itself as its listener, so a save ends
    // up in the saved list.
    CharacterEditor* open(const util::JsonDocument& document, std::string_view rig, const CharacterParts& character,
                          const util::JsonValue* filter = nullptr) {
        editor = CharacterEditor::create(document, rig, character, filter);
        editor->setContentSize(winSize());
        editor->setCharacterSavedListener(this);
        show(editor);
        frames(2);
        return editor;
    }
    // Keeps a reference to the costume, so that it outlives the callback and can be read after the
    // save.
    void onCharacterSaved(engine::Dictionary* costume) override { saved.push_back(costume); }

    std::vector<std::string> offered() const {
        std::vector<std::string> skins;
        for (const auto& option : editor->getOptionItems()) skins.push_back(option.skin);
        return skins;
    }
    // The editor also keeps the icons that it hides at the moment, so they are filtered out here.
    std::vector<std::string> visibleIcons() const {
        std::vector<std::string> names;
        for (const auto& item : editor->getGroupingItems())
            if (item.item->isVisible()) names.push_back(item.name);
        return names;
    }
    void choose(std::string_view skin) {
        for (const auto& option : editor->getOptionItems()) {
            if (option.skin == skin) {
                // The item's position is in its parent's coordinates, so the parent converts it.
                // The loop ends with this tap and does not go on through a list that the choice
                // may have changed.
                tap(option.item->getParent()->convertToWorldSpace(option.item->getPosition()));
                return;
            }
        }
        FAIL() << "no option " << skin;
    }
    // Takes the name of an attachment on the skeleton, such as "armL", and not that of a part,
    // such as "Arms". An attachment without a skin gives an empty string.
    std::string textureOf(std::string_view attachment) {
        const std::string* skin = editor->getPreview()->getPartsMapping().find(attachment);
        return skin ? *skin : "";
    }

    CharacterEditor* editor = nullptr;
    std::vector<engine::Ref<engine::Dictionary>> saved;
};

TEST_F(CharacterEditorTest, DressesAPartAndAWholeOutfitAndSavesTheCostume) {
    open(characters(), "Female",
         parts({{"Head", "sunny"}, {"Hair", "sunny"}, {"Body", "sunny"}, {"Arms", "sunny"}, {"Legs", "sunny"}}));
    EXPECT_EQ(editor->getCurrentSubcategory(), "Head") << "the first grouping's first subcategory";
    EXPECT_THAT(visibleIcons(), ElementsAre("Head", "Hair", "Outfit"));
    EXPECT_THAT(offered(), ElementsAre("sunny", "ocean", "forest", "candy", "space"));
    EXPECT_EQ(editor->getPreview()->getCurrentAnimation()->name, "Idle");

    tap("top-Hair.png");
    EXPECT_EQ(editor->getCurrentSubcategory(), "Hair");
    // Hair can be taken off, so it offers blank in addition to the skins of the head.
    EXPECT_THAT(offered(), ElementsAre("sunny", "ocean", "forest", "candy", "space", "blank"));
    choose("forest");
    // The choice has to reach two places: the character under the part's name, and the preview
    // under the attachment's name.
    EXPECT_EQ(*editor->getCurrentCharacter().find("Hair"), "forest");
    EXPECT_EQ(textureOf("hair"), "forest");

    tap("top-Outfit.png");
    EXPECT_EQ(editor->getCurrentSubcategory(), "Outfit");
    // Opening the outfit also reveals the icons of the parts that it covers, which were hidden
    // until now.
    EXPECT_THAT(visibleIcons(), ElementsAre("Head", "Hair", "Outfit", "Body", "Arms", "Legs"));
    choose("ocean");
    // Outfit is a macro for Body, Arms and Legs: ocean is written to these three, Head and Hair
    // keep their skins, and no entry named Outfit appears.
    EXPECT_THAT(
        entries(editor->getCurrentCharacter()),
        ElementsAre(testing::Pair("Head", "sunny"), testing::Pair("Hair", "forest"), testing::Pair("Body", "ocean"),
                    testing::Pair("Arms", "ocean"), testing::Pair("Legs", "ocean")));
    // One part can dress several attachments: the skin of Arms shows on armL and that of Legs on
    // legR.
    EXPECT_EQ(textureOf("armL"), "ocean");
    EXPECT_EQ(textureOf("legR"), "ocean");

    tap("Arms.png");
    EXPECT_EQ(editor->getCurrentSubcategory(), "Arms");
    choose("candy");
    // A single part can still be changed after the whole outfit was set.
    EXPECT_EQ(*editor->getCurrentCharacter().find("Arms"), "candy");
    shot("dressed");

    tap(tr("TEXT_SAVE"));
    tap(tr("TEXT_SAVE"));
    ASSERT_EQ(saved.size(), 1u) << "a second press does nothing";
    EXPECT_FALSE(editor->getSaveButton()->isEnabled());
    engine::Dictionary& costume = *saved[0];
    EXPECT_EQ(engine::unbox<std::string>(costume.objectForKey("type")), "Female");
    EXPECT_EQ(engine::unbox<std::string>(costume.objectForKey("path")), "avatar://spine");
    // The saved skeleton holds the same parts in the same order as the editor's character.
    EXPECT_EQ(entries(partsOf(dynamic_cast<engine::Dictionary*>(costume.objectForKey("skeleton")))),
              entries(editor->getCurrentCharacter()));
}

TEST_F(CharacterEditorTest, ResetPutsBackTheCharacterButNotTheColumns) {
    const CharacterParts start = parts({{"Head", "ocean"}, {"Hair", "ocean"}, {"Body", "ocean"}});
    open(characters(), "Male", start);
    tap("top-Hair.png");
    choose("blank");
    EXPECT_EQ(textureOf("hair"), "blank");
    tap(tr("TEXT_RESET"));
    // The whole character is compared with the one the editor was opened with, so a part that
    // reset had added or dropped would show up too.
    EXPECT_EQ(entries(editor->getCurrentCharacter()), entries(start));
    EXPECT_EQ(textureOf("hair"), "ocean");
    // Reset changes what the character wears, not where the user is: the Hair column stays open.
    EXPECT_EQ(editor->getCurrentSubcategory(), "Hair");
}

TEST_F(CharacterEditorTest, ThePreviewPlaysAnAnimationOnceAndGoesBackToIdle) {
    open(characters(), "Tiny",
         parts({{"Head", "sunny"}, {"Hair", "sunny"}, {"Body", "sunny"}, {"Arms", "sunny"}, {"Legs", "sunny"}}));
    EXPECT_FLOAT_EQ(editor->getAnimationsView()->getViewSize().width, dp(200));
    ASSERT_EQ(editor->getAnimationButtons().size(), 2u);
    EXPECT_EQ(editor->getAnimationButtons()[0].name, "Walk");

    // Taken while Idle plays, for the comparison with a moment in the middle of Walk.
    const engine::Rect before = editor->getPreview()->getBoundingBox();
    tap("Walk");
    EXPECT_EQ(editor->getPreview()->getCurrentAnimation()->name, "Walk");
    seconds(0.1);
    shot("walk1");
    seconds(0.2);
    shot("walk2");
    EXPECT_NE(editor->getPreview()->getBoundingBox(), before) << "it moves";
    // By now the single run of Walk must be over; an animation that looped would still be playing.
    seconds(2);
    EXPECT_EQ(editor->getPreview()->getCurrentAnimation()->name, "Idle");
}

/// A rig of our own over the real Female skeleton, for the rules of groupings, macros and overrides.
constexpr const char* kRules = R"({"Female": {
    "parts": {"Head": ["head"], "Body": ["torso"], "Arms": ["armL", "armR"], "Legs": ["legL", "legR"]},
    "macros": {"Outfit": ["Body", "Arms", "Legs"]},
    "options": {"Head": ["sunny", "ocean", "blank"], "Body": ["sunny", "ocean"], "Arms": ["ocean"],
                "Legs": ["sunny", "ocean"], "Outfit": ["sunny", "ocean", "blank"], "Unlisted": ["sunny"]},
    "groupings": {"Empty": [], "Head": ["Head"], "Outfit": ["Outfit", "Body", "Arms", "Legs", "Missing"],
                  "Odd": ["Unknown", "Unlisted"]},
    "showoverride": {"Body": ["ocean"], "Head": ["ocean"]}}})";

TEST_F(CharacterEditorTest, GroupingsMacrosAndOverridesFollowTheRigsRules) {
    util::JsonDocument document;
    ASSERT_TRUE(util::JsonUtils::readFromString(document, kRules));
    // The character has no Head and wears blank arms, so the rules also meet a part without a skin
    // and one whose skin its options lack.
    open(document, "Female", parts({{"Body", "sunny"}, {"Arms", "blank"}, {"Legs", "sunny"}}));
    // An empty grouping is left out; macros and names that are no options get no icon.
    EXPECT_THAT(visibleIcons(), ElementsAre("Head", "Outfit", "Odd"));
    // Head offers sunny, ocean and blank, and its override lists only ocean: sunny goes, ocean
    // stays, and blank stays although the override does not name it.
    EXPECT_THAT(offered(), ElementsAre("ocean", "blank")) << "the override keeps to its list; blank always shows";

    tap("top-Outfit.png");
    EXPECT_THAT(visibleIcons(), ElementsAre("Head", "Outfit", "Odd")) << "no outfit part wears a listed skin";
    choose("ocean");
    // Body now wears ocean, which its override lists, so the parts of the outfit get their icons.
    // "Missing" still has none, because the rig has no options under that name.
    EXPECT_THAT(visibleIcons(), ElementsAre("Head", "Outfit", "Body", "Arms", "Legs", "Odd"));
    choose("sunny");
    // Sunny reaches Body and Legs, but Arms offers only ocean. A macro gives blank to a part that
    // lacks the skin, rather than leaving the old one on.
    EXPECT_EQ(*editor->getCurrentCharacter().find("Arms"), "blank") << "arms do not come in sunny";
    EXPECT_THAT(visibleIcons(), ElementsAre("Head", "Outfit", "Odd"));

    // Its icon has no picture to tap.
    editor->handleGrouping(
        std::ranges::find(editor->getGroupingItems(), "Odd", &CharacterEditor::GroupingItem::name)->item);
    EXPECT_EQ(editor->getCurrentSubcategory(), "Outfit") << "Unknown is no subcategory: nothing changes";
    EXPECT_TRUE(editor->getOptionItems().empty()) << "its options menu went";
    // "Unlisted" has options and so gets an icon, although the rig has no part of that name;
    // "Unknown" has neither options nor an icon.
    EXPECT_THAT(visibleIcons(), ElementsAre("Head", "Outfit", "Odd", "Unlisted"));
}

TEST_F(CharacterEditorTest, TheIconsAndTheOptionsFillRowsFromTheTopWithinTheirColumn) {
    open(characters(), "Female", parts({{"Hair", "sunny"}}));
    tap("top-Hair.png");
    ASSERT_FALSE(editor->getOptionItems().empty());
    // Checks one column. The boxes are in the coordinates of the scrolled container, whose y axis
    // points up, so the top row ends at the container's height less the padding.
    const auto check = [](engine::ScrollView* view, const std::vector<engine::Node*>& items, float rowPadding) {
        const float width = view->getViewSize().width;
        const float height = view->getContainer()->getContentSize().height;
        std::vector<engine::Rect> boxes;
        for (engine::Node* item : items) boxes.push_back(item->getBoundingBox());
        ASSERT_FALSE(boxes.empty());
        EXPECT_NEAR(boxes.front().maxY(), height - rowPadding, 0.5f) << "the first row is at the top";
        for (size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_GE(boxes[i].minX(), -0.5f) << i;
            EXPECT_LE(boxes[i].maxX(), width + 0.5f) << i;
            EXPECT_GE(boxes[i].minY(), -0.5f) << i;
            // Going only up to i compares each pair once.
            for (size_t j = 0; j < i; ++j) {
                const engine::Rect& a = boxes[i];
                const engine::Rect& b = boxes[j];
                // Two boxes are apart if one lies wholly beside or wholly above the other. The
                // half unit of tolerance lets neighbours touch without counting as an overlap.
                const bool apart = a.minX() >= b.maxX() - 0.5f || b.minX() >= a.maxX() - 0.5f ||
                                   a.minY() >= b.maxY() - 0.5f || b.minY() >= a.maxY() - 0.5f;
                EXPECT_TRUE(apart) << i << " overlaps " << j;
            }
        }
    };
    std::vector<engine::Node*> icons;
    for (const auto& entry : editor->getGroupingItems()) {
        // Hidden icons take no part in the layout that is checked here, so they are left out.
        if (entry.item->isVisible()) icons.push_back(entry.item.get());
    }
    check(editor->getGroupingsView(), icons, 0);
    std::vector<engine::Node*> options;
    for (const auto& entry : editor->getOptionItems()) options.push_back(entry.item.get());
    check(editor->getOptionsView(), options, dp(20));
}

TEST_F(CharacterEditorTest, AFilterDecidesTheSkinsButBlankAlwaysShows) {
    util::JsonDocument filter;
    ASSERT_TRUE(util::JsonUtils::readFromString(filter, R"({"Female": ["forest"]})"));
    open(characters(), "Female", parts({{"Hair", "sunny"}}), &filter);
    tap("top-Hair.png");
    // Hair normally offers six choices. The filter lists only forest for this rig, and blank stays
    // beside it without being listed.
    EXPECT_THAT(offered(), ElementsAre("forest", "blank"));
}

TEST_F(CharacterEditorTest, ARigTheDocumentLacksLeavesTheColumnsEmpty) {
    // The rig's name is not in the document, so there is nothing to build the columns from, but
    // the editor must still open and save.
    open(characters(), "Dragon", parts({{"Head", "sunny"}}));
    EXPECT_TRUE(editor->getGroupingItems().empty());
    EXPECT_TRUE(editor->getOptionItems().empty());
    tap(tr("TEXT_SAVE"));
    ASSERT_EQ(saved.size(), 1u) << "the character is still saved as it came";
    EXPECT_EQ(engine::unbox<std::string>(saved[0]->objectForKey("type")), "Dragon");
}

TEST_F(CharacterEditorTest, AFingerThatMovesFarScrollsAndChoosesNothing) {
    open(characters(), "Quadruped",
         parts({{"Head", "ginger"}, {"Body", "spotty"}, {"Legs", "minty"}, {"Tail", "ginger"}}));
    shot("mixed");
    // A point just inside the second option, in the item's own coordinates, so it does not depend
    // on where the column has placed it.
    const engine::Point option = editor->getOptionItems()[1].item->convertToWorldSpace({10, 10});
    press(option);
    // Fifteen dp each way is still within the room that a tap allows; the swipe below moves 60 dp
    // and counts as scrolling.
    moveTo(option + engine::Point(dp(15), dp(15)));
    release();
    frames(2);
    EXPECT_EQ(*editor->getCurrentCharacter().find("Head"), "snowy") << "a little wobble still taps";
    // Looked up only after the first choice, in case that choice moved the options.
    const engine::Point other = editor->getOptionItems()[2].item->convertToWorldSpace({10, 10});
    swipe(other, other + engine::Point(0, dp(60)));
    // Gives the scrolling time to come to rest, so that a late choice would be noticed as well.
    seconds(1);
    EXPECT_EQ(*editor->getCurrentCharacter().find("Head"), "snowy");
}

// The presets page

class CharacterPresetsTest : public CharacterTest, public PresetSelectedListener {
protected:
    CharacterPresets* open(const util::JsonDocument& document) {
        // The last argument asks for one row per rig; the test that wants no rows creates its page
        // itself.
        page = CharacterPresets::create(document, nullptr, true);
        page->setContentSize(winSize());
        page->setPresetSelectedListener(this);
        show(page);
        frames(2);
        return page;
    }
    // Copies the rig and the parts into plain values, so they can be compared after the page is
    // gone.
    void onPresetSelected(const std::string& rig, const CharacterParts& character) override {
        chosen.emplace_back(rig, entries(character));
    }
    std::vector<std::string> labels() const {
        std::vector<std::string> result;
        for (const auto& row : page->getRows()) result.push_back(row->getLabel()->getString());
        return result;
    }

    CharacterPresets* page = nullptr;
    std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> chosen;
};

TEST_F(CharacterPresetsTest, ListsARowForEachRigAndBuildsThePresetsCharacter) {
    open(characters());
    EXPECT_THAT(labels(), ElementsAre(tr("TEXT_CHARBUILDER_RIG_FEMALE"), tr("TEXT_CHARBUILDER_RIG_MALE"),
                                      tr("TEXT_CHARBUILDER_RIG_QUADRUPED"), tr("TEXT_CHARBUILDER_RIG_TROLL"),
                                      tr("TEXT_CHARBUILDER_RIG_TINY")));
    EXPECT_EQ(page->getRows()[0]->getCount(), 5u);
    shot();

    tap("Female/ocean/index.png");
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0].first, "Female");
    // A preset names just one skin, and every part of the rig gets it, as no exception applies
    // here.
    EXPECT_THAT(chosen[0].second, ElementsAre(testing::Pair("Head", "ocean"), testing::Pair("Hair", "ocean"),
                                              testing::Pair("Body", "ocean"), testing::Pair("Arms", "ocean"),
                                              testing::Pair("Legs", "ocean")));
    // The first choice is still in progress, so this tap must not add a second one.
    tap("Female/forest/index.png");
    EXPECT_EQ(chosen.size(), 1u) << "a second tap during the change does nothing";
}

TEST_F(CharacterPresetsTest, ExceptionsOptionsAndMissingPreviewsDecideAChoice) {
    util::JsonDocument document;
    ASSERT_TRUE(util::JsonUtils::readFromString(document, R"({
        "Hidden": {"hidden": true, "presets": ["sunny"], "parts": {"Head": ["head"]}},
        "NoPresets": {"_uninstalledPresets": ["sunny"], "parts": {"Head": ["head"]}},
        "Female": {"name": "F", "presets": ["ocean", "sunny", "nopreview"], "_uninstalledPresets": ["sunny"],
                   "parts": {"Head": ["head"], "Hair": ["hair"], "Legs": ["legL"]},
                   "options": {"Head": ["ocean", "sunny"], "Hair": ["sunny"]},
                   "presetexceptions": {"ocean": {"Legs": "candy"}}}})"));
    open(document);
    ASSERT_EQ(page->getRows().size(), 1u) << "hidden rigs and rigs without presets get no row";
    // The two lists hold four entries, but sunny stands in both, which leaves ocean, sunny and
    // nopreview.
    EXPECT_EQ(page->getRows()[0]->getCount(), 3u) << "a preset in both lists shows once";

    tap("Female/ocean/index.png");
    ASSERT_EQ(chosen.size(), 1u);
    // Each part is decided on its own: Head offers ocean and takes it, Hair offers only sunny and
    // so becomes blank, and Legs takes candy from the exception, although the options do not
    // mention Legs.
    EXPECT_THAT(chosen[0].second, ElementsAre(testing::Pair("Head", "ocean"), testing::Pair("Hair", "blank"),
                                              testing::Pair("Legs", "candy")));

    chosen.clear();
    // The first page has already made its choice and would take no other, so a fresh one is
    // opened. The pointer is cleared before the scene lets go of the old page.
    page = nullptr;
    scene()->removeAllChildren();
    open(document);
    const auto& buttons = page->getButtons();
    ASSERT_EQ(buttons.size(), 3u);
    // Calls the handler directly with the third button, nopreview, as there is no picture to tap.
    page->presetSelected(buttons[2].item);
    EXPECT_TRUE(chosen.empty()) << "a preset without a preview of its first part does not open";
    EXPECT_FALSE(page->isSelectionInProgress()) << "and the page takes another choice";
}

TEST_F(CharacterPresetsTest, StoredCharactersComeFirstNewestFirstAndBrokenOnesAreForgotten) {
    data::Characters::addCharacter("Troll", parts({{"Head", "mossy"}, {"Body", "stony"}}));
    // Moves the clock on so that the two characters have different times; otherwise newest first
    // could not be told from any other order.
    engine::Clock::advance(std::chrono::seconds(2));
    data::Characters::addCharacter("Tiny", parts({{"Head", "ocean"}, {"Hair", "blank"}}));
    // This one has a known rig but a skin that does not exist; the next has a skin but a rig that
    // the document lacks. Both count as broken.
    data::Characters::addCharacter("Male", parts({{"Head", "nosuchskin"}}));
    data::Characters::addCharacter("Dragon", parts({{"Head", "sunny"}}));

    open(characters());
    EXPECT_EQ(labels().front(), tr("TEXT_CHARBUILDER_CUSTOM_LABEL"));
    ASSERT_EQ(page->getRows()[0]->getCount(), 2u);
    // Tiny was stored two seconds after Troll and so comes first.
    EXPECT_EQ(page->getButtons()[0].type, "Tiny");
    EXPECT_EQ(page->getButtons()[1].type, "Troll");
    // Four were stored and two are left: opening the page removes the broken ones from the store,
    // and does not merely hide them.
    EXPECT_EQ(data::Characters::getCharacters().size(), 2u) << "the ones whose skins or rig are missing went";

    // A stored character goes through its own handler and comes back with exactly the parts it was
    // stored with, not filled up with further ones.
    page->personalSelected(page->getButtons()[1].item);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_THAT(chosen[0].second, ElementsAre(testing::Pair("Head", "mossy"), testing::Pair("Body", "stony")));

    for (const auto& character : data::Characters::getCharacters()) data::Characters::deleteCharacter(character.id);
    // Now the store holds nothing but a broken character, so the row is made for it and then has
    // nothing to show.
    data::Characters::addCharacter("Male", parts({{"Head", "nosuchskin"}}));
    scene()->removeAllChildren();
    open(characters());
    EXPECT_EQ(labels().front(), tr("TEXT_CHARBUILDER_CUSTOM_LABEL")) << "the row stays, empty";
    EXPECT_EQ(page->getRows()[0]->getCount(), 0u);
}

TEST_F(CharacterPresetsTest, WithoutRowsAllFlowTogetherAndATapStillChooses) {
    data::Characters::addCharacter("Troll", parts({{"Head", "mossy"}}));
    // With false as the last argument the page makes no rows, and stored characters and presets
    // share one flow.
    page = CharacterPresets::create(characters(), nullptr, false);
    page->setContentSize(winSize());
    page->setPresetSelectedListener(this);
    show(page);
    frames(2);
    EXPECT_TRUE(page->getRows().empty());
    ASSERT_FALSE(page->getButtons().empty());
    // Stored characters come first here too, even though no row sets them apart.
    EXPECT_TRUE(page->getButtons().front().stored);
    tap("Female/ocean/index.png");
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0].first, "Female");
}

TEST_F(CharacterPresetsTest, APresetWhosePackageIsMissingShowsTheCloudAndSaysSo) {
    // Undoes the fixture's registration, so the presets are still listed but their packages are
    // missing.
    data::Privileges::sharedInstance()->cacheClear(nullptr);
    open(characters());
    EXPECT_TRUE(shows("cloud-down-icon.png"));
    tap("Female/ocean/index.png");
    seconds(1);
    EXPECT_TRUE(chosen.empty());
    EXPECT_TRUE(shows(tr("TEXT_CHARACTER_DOWNLOADING")));
    // The refused choice must not leave the page busy, or no other preset could be tapped after
    // the message.
    EXPECT_FALSE(page->isSelectionInProgress());
}

TEST_F(CharacterPresetsTest, ASidewaysSwipeScrollsTheRowAndChoosesNothing) {
    open(characters());
    // A slanting drag decides for neither the row nor the list; coming back over the preset still chooses nothing.
    const engine::Point preset = page->getButtons()[0].item->convertToWorldSpace({10, 10});
    press(preset);
    moveTo(preset + engine::Point(dp(30), dp(30)));
    // Ends only 2 dp from where the finger went down. A check of the end point alone would take
    // this for a tap, so the page has to remember that the finger had moved away.
    moveTo(preset + engine::Point(dp(2), dp(2)));
    release();
    seconds(1);
    EXPECT_TRUE(chosen.empty());
    EXPECT_FALSE(page->isSelectionInProgress());

    // A third of the width makes the row too narrow for its presets, so that it has something to
    // scroll.
    page->setContentSize({winSize().width / 3, winSize().height});
    MediaCategory* row = page->getRows()[0];
    const engine::Point start = row->getScrollView()->getContentOffset();
    swipe("Female/forest/index.png", "Female/sunny/index.png");
    seconds(1);
    EXPECT_TRUE(chosen.empty());
    // Allows up to one unit for inexact positions; the next line makes sure that the row did move.
    EXPECT_LT(row->getScrollView()->getContentOffset().x, start.x + 1);
    EXPECT_NE(row->getScrollView()->getContentOffset(), start);
}

// The dialog

class CharacterBuilderTest : public CharacterTest {
protected:
    CharacterBuilder* open(CharacterBuilder* opened) {
        // The tests differ in how they create the builder, so it comes in ready made and only gets
        // its target and its place in the scene here.
        builder = opened;
        // Its own target: once closed, it must still let go of it and be freed.
        builder->setTarget(builder, [this](engine::Dictionary* costume) { costumes.push_back(costume); });
        show(builder);
        seconds(0.5);
        return builder;
    }

    // A plain pointer that does not keep the builder alive. After a close it may point to nothing,
    // so the tests watch a closing builder through a weak reference.
    CharacterBuilder* builder = nullptr;
    std::vector<engine::Ref<engine::Dictionary>> costumes;
};

TEST_F(CharacterBuilderTest, FromTheThemesThePagesLeadBackAndForth) {
    open(CharacterBuilder::create());
    EXPECT_TRUE(dynamic_cast<CharacterPresets*>(builder->getPage()));
    EXPECT_TRUE(shows(tr("TEXT_CHARBUILDER_BACK")));

    // The page whose button was tapped is replaced in its own callback, and lives on to the end of the frame.
    auto* presets = dynamic_cast<CharacterPresets*>(builder->getPage());
    const engine::WeakRef<CharacterPresets> watched(presets);
    const auto space = std::ranges::find_if(presets->getButtons(), [](const CharacterPresets::Button& button) {
        return button.type == "Male" && button.preset == "space";
    });
    // Called directly and not by a tap, so that no frame passes before the checks below. They look
    // at the moment when the page is already replaced but its own callback has only just returned.
    presets->presetSelected(space->item);
    EXPECT_TRUE(dynamic_cast<CharacterEditor*>(builder->getPage()));
    EXPECT_TRUE(watched.lock()) << "still there while its frame runs";
    // The old page is out of the scene, so it is no longer the scene that keeps it alive.
    EXPECT_FALSE(presets->getParent());
    frames(1);
    EXPECT_FALSE(watched.lock()) << "gone once its frame is over";
    EXPECT_TRUE(shows(tr("TEXT_CHARBUILDER_TITLE_EDIT")));
    EXPECT_TRUE(shows(tr("TEXT_CHARBUILDER_PRESETS")));
    shot("editor");

    tap(tr("TEXT_CHARBUILDER_PRESETS"));
    EXPECT_TRUE(dynamic_cast<CharacterPresets*>(builder->getPage()));
    EXPECT_TRUE(shows(tr("TEXT_CHARBUILDER_BACK")));
    const engine::WeakRef<CharacterBuilder> closing(builder);
    tap(tr("TEXT_CHARBUILDER_BACK"));
    seconds(1);
    // Accepts a builder that is freed as well as one that merely has no parent any more.
    EXPECT_FALSE(closing.lock() && closing.lock()->getParent()) << "the builder went";
    const auto& shown = scene()->getChildren();
    // The themes are a node of their own in the scene, found by type among its children.
    const auto chooser = std::ranges::find_if(
        shown, [](const engine::Ref<engine::Node>& node) { return dynamic_cast<MediaChooser*>(node.get()); });
    ASSERT_NE(chooser, shown.end()) << "the themes are back";
    EXPECT_TRUE(static_cast<MediaChooser*>(chooser->get())->getSelector()) << "with the builder's target";
}

TEST_F(CharacterBuilderTest, SavingClosesTheBuilderAndHandsOverTheCostume) {
    // The last argument decides whether the editor offers a way to the presets; here it does not.
    open(CharacterBuilder::createEditor("Troll", parts({{"Head", "mossy"}, {"Hair", "mossy"}}), false));
    EXPECT_FALSE(shows(tr("TEXT_CHARBUILDER_PRESETS"))) << "opened from the project editor: no way to the presets";
    EXPECT_FALSE(shows(tr("TEXT_CHARBUILDER_BACK")));
    tap(tr("TEXT_SAVE"));
    ASSERT_EQ(costumes.size(), 1u);
    EXPECT_EQ(engine::unbox<std::string>(costumes[0]->objectForKey("type")), "Troll");
    const engine::WeakRef<CharacterBuilder> closing(builder);
    seconds(1);
    // Stricter than a look at the parent: the builder is its own target, and a reference left over
    // from that would keep it alive.
    EXPECT_FALSE(closing.lock()) << "closed and freed";
}

TEST_F(CharacterBuilderTest, FromTheCostumesTheEditorLeadsToPresetsWithoutAWayToTheThemes) {
    open(CharacterBuilder::createEditor("Tiny", parts({{"Head", "sunny"}}), true));
    tap(tr("TEXT_CHARBUILDER_PRESETS"));
    EXPECT_TRUE(dynamic_cast<CharacterPresets*>(builder->getPage()));
    // The builder began at the editor and not at the themes, so the presets have no page to lead
    // back to.
    EXPECT_FALSE(shows(tr("TEXT_CHARBUILDER_BACK")));
    auto* presets = dynamic_cast<CharacterPresets*>(builder->getPage());
    const auto candy = std::ranges::find_if(presets->getButtons(), [](const CharacterPresets::Button& button) {
        return button.type == "Tiny" && button.preset == "candy";
    });
    ASSERT_NE(candy, presets->getButtons().end());
    presets->presetSelected(candy->item);
    EXPECT_TRUE(dynamic_cast<CharacterEditor*>(builder->getPage()));
    // The builder was opened with a sunny head; the preset replaces that character instead of
    // adding to it.
    EXPECT_EQ(*dynamic_cast<CharacterEditor*>(builder->getPage())->getCurrentCharacter().find("Head"), "candy");
}

/// Stands in for the download panel: it remembers what it was made for.
struct PanelRequest {
    bool update = false;
    std::string rig;
    CharacterParts character;
    // Tells a request without any character from one whose character has no parts, which would
    // look the same in the field above.
    bool hasCharacter = false;
    bool back = false;
};

struct RecordingScreens : MediaScreens {
    // Ignores the host and the size, writes down the rest, and returns an empty node so that the
    // builder has something to show in place of the panel. No download starts.
    engine::Node* createSkelAssetsDownloader(SkelAssetsDownloaderHost* /*host*/, bool update, engine::Size /*size*/,
                                             const std::string& rig, engine::Dictionary* character,
                                             bool back) override {
        requests.push_back({update, rig, partsOf(character), character != nullptr, back});
        return engine::Node::create();
    }
    std::vector<PanelRequest> requests;
};

TEST_F(CharacterBuilderTest, WhileTheAssetsAreMissingEveryPageWaitsForTheDownload) {
    RecordingScreens screens;
    // Installed before the builder opens, as the very first page already asks for the panel. The
    // fixture's destructor takes it out again.
    MediaScreens::install(&screens);
    std::vector<PanelRequest>& requests = screens.requests;
    // Removes what the fixture installed, so that the builder finds no assets at all.
    fs::remove_all(data::SkelAssetsDownloadManager::getSkelAssetsAssetDir());

    open(CharacterBuilder::create());
    ASSERT_EQ(requests.size(), 1u);
    // Nothing was there before, so this is a first download and not an update; the last request
    // below is the other case.
    EXPECT_FALSE(requests[0].update);
    EXPECT_FALSE(requests[0].hasCharacter);
    EXPECT_TRUE(requests[0].back);
    EXPECT_FALSE(dynamic_cast<CharacterPresets*>(builder->getPage()));

    builder->showEditor("Male", parts({{"Head", "ocean"}}), false);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].rig, "Male");
    EXPECT_EQ(entries(requests[1].character), entries(parts({{"Head", "ocean"}})));
    // The way back follows the page that was asked for: the presets opened from the themes had
    // one, this editor has none.
    EXPECT_FALSE(requests[1].back);

    installSkeletonAssets();
    // The same request as before, but now the assets are there. The count of requests stays at
    // two, so the builder checks again on each call and makes no needless panel.
    builder->showEditor("Male", parts({{"Head", "ocean"}}), false);
    EXPECT_TRUE(dynamic_cast<CharacterEditor*>(builder->getPage())) << "once downloaded, the page shows";
    EXPECT_EQ(requests.size(), 2u);

    // Once the service tells of a newer version, the gate stays shut until it is fetched.
    data::Prefs::prefs()->setValue("skelassets.serverusn", data::SkelAssetsDownloadManager::getSkelAssetsUsn() + 1);
    // The assets on disk are complete, but their number is one lower than the one just stored for
    // the service, so the presets must wait as well, this time for an update.
    builder->showPresets();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_TRUE(requests[2].update);
}

}
}
