// A child makes a character in the builder, and it walks onto the stage of the project.

#include <filesystem>

#include "data/characters/Characters.h"
#include "data/content/AssetDownloadManagers.h"
#include "data/content/Privileges.h"
#include "data/i18n/VexlorI18N.h"
#include "data/projects/store/ProjectPaths.h"
#include "designer/DesignerNavigation.h"
#include "designer/ProjectEditor.h"
#include "designer/ProjectEditorActors.h"
#include "designer/Studio.h"
#include "designer/strip/ActorSelector.h"
#include "designer/strip/ActorSelectorItem.h"
#include "editor/characters/CharacterBuilder.h"
#include "engine/core/Containers.h"
#include "engine/scene/Director.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "runtime/format/Serialize.h"
#include "runtime/model/Sprite.h"
#include "runtime/scheduler/Runtime.h"
#include "runtime/stage/SkeletonAnimationWithShader.h"
#include "runtime/stage/SpriteObj.h"
#include "tests/engine/support/EngineTest.h"
#include "util/files/Archives.h"
#include "widgets/layout/Layout.h"

namespace editor {
namespace {

namespace fs = std::filesystem;
using runtime::Runtime;
using testing::Pair;

struct StayingNavigation : DesignerNavigation {};

// Opens a project with one plain actor, "Cat", in the real editor inside the running Studio scene.
// The tests then work by taps and by stepping frames, and look at the shared Runtime, the editor
// and the stored characters for the outcome.
class CharacterJourneyTest : public test::OnBothDevices<> {
protected:
    CharacterJourneyTest() {
        VexlorI18N::initAppLanguage();
        DesignerNavigation::install(&m_navigation);
        // The archive is found from the running binary, not from the working directory: a binary
        // at /b/bin/t leads to /b/service-content/skel/skelassets.zip.
        const fs::path archive =
            fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "service-content/skel/skelassets.zip";
        EXPECT_TRUE(runtime::Utils::unzip(data::SkelAssetsDownloadManager::getSkelAssetsAssetDir(), archive.string()));
        // Comes after the unpacking, and once more in the destructor, so that character data held
        // from before counts as stale.
        runtime::Sprite::markCharactersDirty();
        data::Privileges::sharedInstance()->registerBundledPackages();

        const std::string dir = data::ProjectPaths::getUserProjectParentDir() + "walkers/";
        fs::create_directories(dir);
        Runtime* runtime = Runtime::sharedInstance();
        runtime->init(dir);
        // The project file is written by way of the shared Runtime: empty it, add the actor,
        // serialize. The second reset empties it again, so that the actors the editor shows come
        // from the file and not from this setup.
        runtime->reset(true);
        runtime::Sprite::addSprite({.label = "Cat"});
        EXPECT_TRUE(runtime::Serialize::serialize(dir + "index.json", runtime::SerializeContext{}));
        runtime->reset(true);
        editor = ProjectEditor::create(dir, false, false, false, nullptr, false, false);
        Studio::sharedInstance()->setProjectEditor(editor);
        EXPECT_TRUE(editor->start());
        engine::Director::sharedInstance()->replaceScene(Studio::sharedInstance());
        frames(2);
    }
    ~CharacterJourneyTest() override {
        // Studio and the installed navigation outlast the test, while m_navigation is a member
        // that is destroyed right after this body. Both pointers have to be cleared here, or they
        // would dangle into the next test.
        Studio::sharedInstance()->setProjectEditor(nullptr);
        DesignerNavigation::install(nullptr);
        runtime::Sprite::markCharactersDirty();
    }

    /// As the media chooser's character entry opens it, with the project editor's handler as target.
    CharacterBuilder* openBuilder() {
        CharacterBuilder* builder = CharacterBuilder::create();
        // The builder hands over its result as a dictionary through this callback. The callback
        // captures the fixture, so the builder must not save after the fixture has gone.
        builder->setTarget(editor, [this](engine::Dictionary* entry) { editor->getActorOps().addCharacter(entry); });
        scene()->addChild(builder, depth::kDialog);
        seconds(0.5);
        return builder;
    }
    // Null while another page shows, such as the presets, so the tests assert it before they
    // choose a part.
    CharacterEditor* page(CharacterBuilder* builder) { return dynamic_cast<CharacterEditor*>(builder->getPage()); }
    /// Scrolls the option into sight first, as a child would.
    void choose(CharacterEditor* characterEditor, std::string_view skin) {
        for (const auto& option : characterEditor->getOptionItems()) {
            if (option.skin == skin) {
                engine::ScrollView* view = characterEditor->getOptionsView();
                const float y = option.item->getPositionY();
                // Half the view's height minus the option's y brings the option to the middle:
                // with a height of 400 and y at 700 the offset is 200 - 700 = -500. The clamp
                // keeps options near either end from scrolling past the content's edge.
                view->setContentOffset(view->clampOffset({0, view->getViewSize().height / 2 - y}));
                frames(2);
                // Worked out after the scroll, since the point on screen moves with it. The
                // position is relative to the item's parent, so the parent does the conversion.
                tap(option.item->getParent()->convertToWorldSpace(option.item->getPosition()));
                return;
            }
        }
        // Returns from this helper only: the failure is recorded and the calling test goes on.
        FAIL() << "no option " << skin;
    }
    // Looks for the translated default name that a built character gets, so it is null until one
    // has been added.
    static runtime::Sprite* character() {
        return runtime::Sprite::getSpriteByName(tr("TEXT_CHARACTER_ACTOR_NAME_ACTOR"));
    }

    StayingNavigation m_navigation;
    ProjectEditor* editor = nullptr;
};

TEST_P(CharacterJourneyTest, APresetWithANewPartBecomesAnAnimatedActorAndIsOfferedFirstNextTime) {
    CharacterBuilder* builder = openBuilder();
    shot("presets");
    tap("Male/ocean/index.png");
    ASSERT_TRUE(page(builder));
    tap("top-Hair.png");
    choose(page(builder), "candy");
    shot("editor");
    // A weak reference does not keep the builder alive, so lock() gives null once it has been
    // freed. The raw pointer must not be used after the save.
    const engine::WeakRef<CharacterBuilder> closing(builder);
    tap(tr("TEXT_SAVE"));
    seconds(1);

    EXPECT_FALSE(closing.lock()) << "the builder closed and was freed";
    runtime::Sprite* actor = character();
    ASSERT_TRUE(actor);
    EXPECT_EQ(editor->getSelectedActor(), actor);
    EXPECT_EQ(actor->getSkeletonType(), "Male");
    ASSERT_TRUE(actor->getSkeletonParts());
    // Only the hair was changed after the preset was picked, so it is "candy" while the body keeps
    // the preset's "ocean".
    EXPECT_EQ(*actor->getSkeletonParts()->find("Hair"), "candy");
    EXPECT_EQ(*actor->getSkeletonParts()->find("Body"), "ocean");
    EXPECT_EQ(actor->getScripts().size(), 1u) << "it walks towards the finger";
    EXPECT_TRUE(editor->_isProjectOrLevelsDirty());

    runtime::SkeletonAnimationWithShader* skeleton = actor->getSpriteObj()->getSkeletonObj();
    ASSERT_TRUE(skeleton);
    EXPECT_EQ(skeleton->getCurrentAnimation()->name, "Idle");
    shot("stage");
    // Played, its script keeps it breathing while no finger is down.
    tap("ide/play.png");
    seconds(0.2);
    EXPECT_TRUE(Runtime::sharedInstance()->isRunning());
    // A copy of the box, compared with the one 0.4 seconds later. As the animation is still "Idle"
    // by then, the change comes from breathing and not from walking.
    const engine::Rect first = skeleton->getBoundingBox();
    seconds(0.4);
    EXPECT_NE(skeleton->getBoundingBox(), first) << "it moves";
    EXPECT_EQ(skeleton->getCurrentAnimation()->name, "Idle");
    tap("ide/stop.png");
    seconds(0.5);

    // Saving a new character stores it apart from the project as well, and the presets page opened
    // below offers it from there.
    const std::vector<data::StoredCharacter> stored = data::Characters::getCharacters();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].type, "Male");
    EXPECT_EQ(*stored[0].parts.find("Hair"), "candy");

    CharacterBuilder* again = openBuilder();
    auto* presets = dynamic_cast<CharacterPresets*>(again->getPage());
    ASSERT_TRUE(presets);
    EXPECT_EQ(presets->getRows().front()->getLabel()->getString(), tr("TEXT_CHARBUILDER_CUSTOM_LABEL"));
    // The first button has to be the stored character and not a bundled preset, which the label of
    // the row alone would not show.
    ASSERT_TRUE(presets->getButtons().front().stored);
    EXPECT_EQ(presets->getButtons().front().type, "Male");
    shot("again");
}

// Saves a character, reopens it through the actor's properties and changes one part, then marks
// the actor as wearing skins of a course or project, for which a message appears instead of the
// builder.
TEST_P(CharacterJourneyTest, TheCharacterOfAnActorIsDressedAnewFromItsProperties) {
    openBuilder();
    tap("Female/sunny/index.png");
    tap(tr("TEXT_SAVE"));
    seconds(1);
    runtime::Sprite* actor = character();
    ASSERT_TRUE(actor);
    EXPECT_TRUE(editor->getActorOps().currentCharacterIsBuildable());

    editor->showProperties();
    seconds(0.5);
    // The properties of a built character open as the builder, added last to the Studio scene; for
    // another kind of node the cast gives null and the test stops.
    auto* builder = dynamic_cast<CharacterBuilder*>(Studio::sharedInstance()->getChildren().back().get());
    ASSERT_TRUE(builder);
    ASSERT_TRUE(page(builder));
    EXPECT_FALSE(shows(tr("TEXT_CHARBUILDER_PRESETS"))) << "from the project editor there is no way to the presets";
    choose(page(builder), "forest");
    tap(tr("TEXT_SAVE"));
    seconds(1);
    // No part was tapped before the choice, so it went to the part that the page opens with, the
    // head.
    EXPECT_EQ(*actor->getSkeletonParts()->find("Head"), "forest");
    // The one entry is from the first save; the second save went to the actor alone.
    EXPECT_EQ(data::Characters::getCharacters().size(), 1u) << "an edit stores nothing";

    actor->setHasCourseOrProjectCharacterSkins(true);
    editor->showProperties();
    seconds(2);
    EXPECT_TRUE(shows(tr("TEXT_CHARACTER_ERROROPEN")));
}

TEST_P(CharacterJourneyTest, CustomiseInTheActorsMenuDressesTheCharacterInTheBuilder) {
    openBuilder();
    tap("Female/sunny/index.png");
    tap(tr("TEXT_SAVE"));
    seconds(1);
    runtime::Sprite* actor = character();
    ASSERT_TRUE(actor);
    ActorSelector* strip = editor->getActors();
    ASSERT_TRUE(strip);
    // The handler gets a bare menu item that carries just the operation's tag, so the actor's menu
    // need not be open. The operation applies to the actor that is selected at the time.
    const auto customise = [&] {
        engine::MenuItem* item = engine::MenuItem::create();
        item->setTag(ActorSelectorItem::kOpCustomize);
        strip->onActorOpInvoked(item);
        seconds(0.5);
    };
    customise();
    auto* builder = dynamic_cast<CharacterBuilder*>(Studio::sharedInstance()->getChildren().back().get());
    ASSERT_TRUE(builder) << "a built character opens in the builder";
    EXPECT_FALSE(shows(tr("TEXT_CHARACTER_NOT_CUSTOMIZABLE")));
    choose(page(builder), "forest");
    tap(tr("TEXT_SAVE"));
    seconds(1);
    EXPECT_EQ(*actor->getSkeletonParts()->find("Head"), "forest");

    // Selects the other actor first, so that the same operation now meets one without character
    // parts.
    editor->editSprite(runtime::Sprite::getSpriteByName("Cat"));
    customise();
    seconds(1.5);
    shot("not-customisable");
    EXPECT_TRUE(shows(tr("TEXT_CHARACTER_NOT_CUSTOMIZABLE"))) << "a drawn actor has no builder to open";
}

// With an empty prefix the test names start at the suite's name; each test runs once per device of
// kBothDevices.
INSTANTIATE_TEST_SUITE_P(, CharacterJourneyTest, test::kBothDevices, test::deviceName);

}
}
