/*
 * Tests the panels that edit an actor's properties, costumes and sounds against a live stage. A
 * test calls the panel's own callbacks with a field, a button or a list of images, then checks
 * three places: the model, the node on the stage and the text the panel shows. Work that leaves
 * the panel goes to a recording host, which counts undo steps and refreshes and keeps the callback
 * of the last media request, so that the test can answer as the chooser would. Undo counts matter
 * throughout: a refused or empty edit must add none.
 */
#include <gmock/gmock.h>

#include "data/i18n/VexlorI18N.h"
#include "editor/EditorHost.h"
#include "editor/characters/CharacterBuilder.h"
#include "editor/paint/PaintEditor.h"
#include "editor/properties/CostumesPanel.h"
#include "editor/properties/SoundsPanel.h"
#include "editor/properties/SpritePanel.h"
#include "engine/core/Containers.h"
#include "engine/render/Label.h"
#include "engine/render/NineSlice.h"
#include "engine/ui/Menu.h"
#include "runtime/model/Costume.h"
#include "runtime/model/Sound.h"
#include "runtime/model/Sprite.h"
#include "runtime/stage/SpriteObj.h"
#include "runtime/stage/Stage.h"
#include "runtime/stage/ViewerLayer.h"
#include "tests/runtime/support/StageTest.h"
#include "widgets/controls/LabelledToggle.h"

namespace editor {
namespace {

/// The project editor as the panels see it: it counts what they report, and hands out media on demand.
struct RecordingHost : EditorHost {
    // Registers itself as the editor host that the panels find, and takes itself out again when
    // destroyed, so that no panel reaches a host that is gone.
    RecordingHost() { install(this); }
    ~RecordingHost() override { install(nullptr); }
    engine::Node* getHub() override { return hub; }
    void setDirty() override { ++dirty; }
    void saveUndo() override { ++undo; }
    void refreshActors() override { ++refreshes; }
    // Nothing is chosen here. The kinds are noted and the callback is kept, and a test may call it
    // more than once; the next request replaces both.
    void openMediaChooser(MediaChoiceRequest request) override {
        asked = request.kinds;
        choose = std::move(request.picked);
    }
    engine::Node* hub = nullptr;
    int dirty = 0;
    int undo = 0;
    int refreshes = 0;
    MediaTypes asked;
    std::function<void(const ChosenMedia&)> choose;
};

// The host is a member, so it is installed before the constructor's body runs and removed before
// the stage in the base class is torn down.
class PropertiesPanelTest : public test::StageTest {
protected:
    PropertiesPanelTest() : StageTest(test::Device::Tablet) {
        VexlorI18N::initAppLanguage();
        host.hub = scene();
    }
    // Gives an actor exactly the named costumes, by first dropping those that addActor gave it.
    // Each has its own 20 by 10 picture, and 10 and 5 are half of that. Pass at least one name,
    // since costume 0 is made the current one.
    runtime::Sprite* actorWith(std::vector<std::string> costumes) {
        runtime::Sprite* actor = addActor("Cat", {20, 10}, engine::kWhite, {100, 100});
        actor->deleteAllCostumes();
        for (const std::string& name : costumes) {
            actor->addCostume(
                engine::makeRef<runtime::Costume>(name, pictureFile(name + ".png", 20, 10, engine::kWhite), 10, 5));
        }
        actor->setCostume(0, true);
        return actor;
    }
    // The buttons of all rows sit in one menu, and a tag is the button's base tag plus the row:
    // kRemoveTag + 1 is the remove button of the second row. The result is null when the row has
    // no such button, which tests use to check that it is missing.
    template <class Panel>
    engine::MenuItem* button(Panel* panel, int tag) {
        return dynamic_cast<engine::MenuItem*>(panel->getRowMenu()->getChildByTag(tag));
    }
    std::vector<std::string> names(const runtime::Sprite* actor) const {
        std::vector<std::string> list;
        for (const auto& costume : actor->getCostumes()) list.push_back(costume->getName());
        return list;
    }

    RecordingHost host;
};

TEST_F(PropertiesPanelTest, SizeAndAngleAreShownAsTypedAndClampedAndTheSameTextChangesNothing) {
    addCat();
    SpritePanel* panel = show(SpritePanel::create(cat, {900, 150}));
    auto text = [&](engine::MenuItem* field) { return PropertiesPanel::fieldText(field)->getString(); };
    EXPECT_EQ(text(panel->getAngleField()), "0.00");
    struct Case {
        const char* typed;
        const char* shown;
        double scale;
    };
    // Size is typed in percent and kept as a factor, so 50 gives 0.5. It is held between 0 and
    // 1,000,000: -20 becomes 0, and 2,000,000 becomes 1,000,000, which is a factor of 10,000.
    for (const auto& [typed, shown, scale] :
         {Case{"50", "50.00", 0.5}, Case{"-20", "0.00", 0}, Case{"2000000", "1000000.00", 10'000}}) {
        panel->_keyboardCallback(panel->getSizeField(), typed);
        EXPECT_EQ(text(panel->getSizeField()), shown) << typed;
        EXPECT_DOUBLE_EQ(node().spriteGetScale(), scale) << typed;
    }
    EXPECT_EQ(host.undo, 3);
    panel->_keyboardCallback(panel->getAngleField(), "90");
    // The field and the node turn in opposite directions: 90 typed is 270 on the node, a quarter
    // turn the other way.
    EXPECT_DOUBLE_EQ(node().spriteGetRotation(), 270);
    // The field now shows "90.00". Typing just that, or "90", which comes to the same text once
    // formatted, must not add to the three size edits and the one angle edit.
    panel->_keyboardCallback(panel->getAngleField(), "90.00");
    panel->_keyboardCallback(panel->getAngleField(), "90");
    EXPECT_EQ(host.undo, 4) << "the text already shown is no edit";
    // A layer is a whole number and the fraction is cut off, not rounded: 3.7 gives 3.
    panel->_keyboardCallback(panel->getLayerField(), "3.7");
    EXPECT_EQ(text(panel->getLayerField()), "3");
    EXPECT_EQ(node().spriteGetZIndex(), 3);
    panel->_keyboardCallback(panel->getXField(), "-40");
    panel->_keyboardCallback(panel->getYField(), "25");
    // The fields count from the middle of the stage and the node counts from a corner with y
    // pointing down. So -40 lands 40 left of the middle, and 25 lands 25 above it, which is a
    // smaller y.
    EXPECT_DOUBLE_EQ(node().spriteGetPositionX(), stage().getWidth() / 2 - 40);
    EXPECT_DOUBLE_EQ(node().spriteGetPositionY(), stage().getHeight() / 2 - 25) << "y points up in the field";
}

TEST_F(PropertiesPanelTest, TheStagesOutlineFollowsWhatIsTyped) {
    // Long and flat, so that a quarter turn changes the box that the outline draws round it.
    runtime::Sprite* bar = addActor("Bar", {200, 50}, engine::kWhite, {200, 150});
    // One viewer is shared by the whole program, so it is sized and reset here and may still hold
    // what an earlier user left in it until then.
    runtime::ViewerLayer* viewer = runtime::ViewerLayer::sharedInstance();
    viewer->setPanelSize(winSize());
    viewer->reset();
    show(viewer);
    viewer->allowEdit(true);
    viewer->selectSpriteByName("Bar");
    SpritePanel* panel = show(SpritePanel::create(bar, {900, 150}));
    // Returns the outline as a rectangle by value, so the one taken before an edit stays as it was
    // while the viewer redraws.
    const auto outline = [&] {
        const engine::Node* node = viewer->getOutline();
        return engine::Rect(node->getPosition(), node->getContentSize());
    };
    // The edits add up: the bar is already moved and enlarged when it is turned.
    const std::pair<engine::MenuItem*, const char*> edits[] = {
        {panel->getXField(), "-100"},
        {panel->getYField(), "60"},
        {panel->getSizeField(), "150"},
        {panel->getAngleField(), "90"},
    };
    for (const auto& [field, text] : edits) {
        const engine::Rect before = outline();
        panel->_keyboardCallback(field, text);
        const engine::Rect typed = outline();
        // The outline must have moved at all, or the comparison after the new selection would also
        // pass for an outline that ignored the edit.
        EXPECT_NE(typed, before) << text;
        // Where a fresh tap on the actor would draw it.
        viewer->selectSpriteByName("Bar");
        EXPECT_EQ(typed, outline()) << text;
    }

    // The viewer lives on: it gives the stage back, and no test after this one finds its overlay.
    viewer->allowEdit(false);
    viewer->removeFromParent(false);
    // There may be no stage, or it may hang elsewhere by now, so it is only taken off when the
    // viewer is still its parent.
    if (runtime::Stage* stage = runtime().getStage(); stage && stage->getParent() == viewer) {
        stage->removeFromParent(false);
    }
}

TEST_F(PropertiesPanelTest, ANameThatAnotherActorBearsIsRefusedAndHidingIsOneStep) {
    addCat();
    addBareActor("Dog");
    SpritePanel* panel = show(SpritePanel::create(cat, {900, 150}));
    panel->getNameBox()->setText("Dog");
    // Setting the text does not finish the edit, so the end of typing is reported by hand. "Dog"
    // is taken, and the cat keeps its name without an undo step.
    panel->editBoxEditingDidEnd(panel->getNameBox());
    EXPECT_EQ(cat->getLabel(), "Cat");
    EXPECT_EQ(host.undo, 0);
    panel->getNameBox()->setText("Tiger");
    panel->editBoxEditingDidEnd(panel->getNameBox());
    EXPECT_EQ(cat->getLabel(), "Tiger");
    // Only the accepted name makes the host refresh its actors; the refused one before it did not.
    EXPECT_EQ(host.refreshes, 1);
    EXPECT_EQ(host.undo, 1);

    panel->getHiddenCheckbox()->activate();
    EXPECT_FALSE(node().spriteIsVisible());
    EXPECT_EQ(host.undo, 2);
    EXPECT_NE(panel->getHiddenCheckbox()->getParent(), nullptr) << "shown in English";
}

TEST_F(PropertiesPanelTest, InOtherLanguagesTheHiddenBoxIsLeftOut) {
    addCat();
    // The language has to be set before the panel is created, as that is when the checkbox is
    // placed or left out. It outlives the panel, so it is put back at the end.
    VexlorI18N::setLanguage("de");
    ASSERT_FALSE(VexlorI18N::isEnglish());
    SpritePanel* panel = show(SpritePanel::create(cat, {900, 150}));
    // The checkbox exists in every case and can be asked for; when it is left out, it merely has
    // no parent.
    EXPECT_EQ(panel->getHiddenCheckbox()->getParent(), nullptr);
    VexlorI18N::initAppLanguage();
}

TEST_F(PropertiesPanelTest, CopiesAreNamedInTurnAndAnActorKeepsItsOnlyCostume) {
    runtime::Sprite* actor = actorWith({"look"});
    CostumesPanel* panel = show(CostumesPanel::create(actor, {500, 400}));
    // With a single costume the row has no remove button at all, so the last one cannot be deleted
    // from the panel.
    EXPECT_EQ(button(panel, CostumesPanel::kRemoveTag), nullptr);
    // Both copies are made from the first row. The first takes the plain copy name and the second
    // the numbered one, starting at 1. The button is looked up anew each time, so the test does
    // not rely on the rows surviving a change.
    panel->copyCostume(button(panel, CostumesPanel::kCopyTag));
    panel->copyCostume(button(panel, CostumesPanel::kCopyTag));
    EXPECT_THAT(names(actor),
                testing::ElementsAre("look", VexlorI18N::format("TEXT_COSTUME_NAME_FIRST_COPY_FORMAT", "look"),
                                     VexlorI18N::format("TEXT_COSTUME_NAME_COPY_FORMAT", "look", 1)));
    // A copy points at the same picture file as its source; only the name differs.
    EXPECT_EQ(actor->getCostume(2)->getUrl(), actor->getCostume(0)->getUrl());
    ASSERT_NE(button(panel, CostumesPanel::kRemoveTag + 1), nullptr);
    panel->deleteCostume(button(panel, CostumesPanel::kRemoveTag + 1));
    EXPECT_EQ(actor->getNumCostumes(), 2);

    // "look" belongs to costume 0, so costume 1 may not take it, and the box must return to the
    // name the costume really has.
    panel->getNameBox(1)->setText("look");
    panel->editBoxEditingDidEnd(panel->getNameBox(1));
    EXPECT_NE(actor->getCostume(1)->getName(), "look");
    EXPECT_EQ(panel->getNameBox(1)->getText(), actor->getCostume(1)->getName()) << "a refused name goes back";

    // Copying and deleting came before, so the count is compared with its value here and not with
    // a fixed number.
    const int undo = host.undo;
    panel->switchCostume(button(panel, CostumesPanel::kThumbnailTag + 1));
    EXPECT_EQ(actor->getCurrentCostume(), 1);
    EXPECT_EQ(host.undo, undo) << "choosing a costume is no undo step";
}

TEST_F(PropertiesPanelTest, ChosenCostumesAndSoundsAreAddedUnderNamesOfTheirOwn) {
    runtime::Sprite* actor = actorWith({"look"});
    CostumesPanel* costumes = show(CostumesPanel::create(actor, {500, 400}));
    costumes->addCostume(costumes->getAddButton());
    EXPECT_EQ(host.asked, MediaTypes(MediaTypes::xImage));
    ASSERT_TRUE(host.choose);
    // The name is already taken, yet the costume is added and becomes the current one at index 1.
    host.choose({.name = "look", .file = "look.png"});
    EXPECT_EQ(actor->getNumCostumes(), 2);
    EXPECT_EQ(actor->getCurrentCostume(), 1);
    // Choosing a whole actor adds all its costumes at once: 2 and 2 make 4. The current costume
    // then goes back to the first, unlike after a single picture.
    host.choose({.actorCostumes = std::vector<ChosenMedia::Costume>{{"a", "look.png"}, {"b", "look.png"}}});
    EXPECT_EQ(actor->getNumCostumes(), 4);
    EXPECT_EQ(actor->getCurrentCostume(), 0);

    SoundsPanel* sounds = show(SoundsPanel::create(actor, {500, 400}));
    sounds->_addSoundSelected(sounds->getAddButton());
    EXPECT_EQ(host.asked, MediaTypes(MediaTypes::xSound));
    // The sound request has replaced the costume callback, so both calls reach the sounds panel.
    // The same choice twice gives two sounds, told apart by name.
    host.choose({.name = "pop", .file = "pop.mp3"});
    host.choose({.name = "pop", .file = "pop.mp3"});
    ASSERT_EQ(actor->getNumSounds(), 2);
    EXPECT_NE(actor->getSound(0)->getName(), actor->getSound(1)->getName());

    // The same panel asks for scenes instead of images when it edits the background.
    CostumesPanel* scenes = show(CostumesPanel::create(background(), {500, 400}));
    scenes->addCostume(scenes->getAddButton());
    EXPECT_EQ(host.asked, MediaTypes(MediaTypes::xScene));
}

TEST_F(PropertiesPanelTest, TheAddButtonsKeepTheirTextInsideTheirFieldAndTheFieldInsideTheButton) {
    for (const char* language : {"en", "de", "th"}) {
        // Set before the panels are built, so that the add buttons are laid out with the text of
        // that language.
        VexlorI18N::setLanguage(language);
        runtime::Sprite* actor = actorWith({"look"});
        CostumesPanel* costumes = show(CostumesPanel::create(actor, {500, 400}));
        SoundsPanel* sounds = show(SoundsPanel::create(actor, {500, 400}));
        for (engine::MenuItem* add : {costumes->getAddButton(), sounds->getAddButton()}) {
            const auto* button = dynamic_cast<engine::MenuItemSprite*>(add);
            ASSERT_NE(button, nullptr);
            const engine::Node* look = button->getNormalImage();
            ASSERT_EQ(look->getChildren().size(), 3u) << "a plus, a field and a text";
            // All three boxes are children of the same node and so share its coordinates, which
            // lets them be compared directly. Half a unit of slack is allowed at every edge.
            const engine::Rect plus = look->getChildren()[0]->getBoundingBox();
            const engine::Rect field = look->getChildren()[1]->getBoundingBox();
            const engine::Rect text = look->getChildren()[2]->getBoundingBox();
            EXPECT_LE(plus.maxX(), field.minX() + 0.5f) << language;
            EXPECT_GE(text.minX(), field.minX() - 0.5f) << language;
            EXPECT_LE(text.maxX(), field.maxX() + 0.5f) << language;
            EXPECT_LE(field.maxX(), look->getContentSize().width + 0.5f) << language << ": the whole field takes a tap";
        }
    }
    VexlorI18N::setLanguage("en");
}

TEST_F(PropertiesPanelTest, PaintingSelectsTheNewCostumeOrTheFirstWhenFewerComeBack) {
    runtime::Sprite* actor = actorWith({"a", "b", "c"});
    CostumesPanel* panel = show(CostumesPanel::create(actor, {500, 400}));
    // Builds the images that painting would hand back, each with a saved file named after it: "d"
    // gets "ud.png". The result owns the images.
    auto saved = [](std::initializer_list<const char*> list) {
        std::vector<std::unique_ptr<PaintEditorImage>> frames;
        for (const char* name : list) {
            frames.push_back(std::make_unique<PaintEditorImage>(nullptr, name, 1, 2, -1, -1));
            frames.back()->setSavedFilePath(std::string("u") + name + ".png");
        }
        return frames;
    };
    // The panel takes plain pointers, so the list of owners must stay alive for as long as these
    // are used.
    auto pointers = [](const std::vector<std::unique_ptr<PaintEditorImage>>& frames) {
        std::vector<PaintEditorImage*> list;
        for (const auto& frame : frames) list.push_back(frame.get());
        return list;
    };
    const auto four = saved({"a", "b", "c", "d"});
    const auto drawn = pointers(four);
    // The images that come back become the whole costume list. With one more than before, the new
    // one at index 3 is selected.
    panel->_addDrawingCostume(nullptr, &drawn);
    EXPECT_THAT(names(actor), testing::ElementsAre("a", "b", "c", "d"));
    EXPECT_EQ(actor->getCurrentCostume(), 3) << "the new drawing";
    EXPECT_EQ(actor->getCostume(3)->getUrl(), "ud.png");

    // Starts an edit of the second costume, so that index 1 is the one being edited when a shorter
    // list comes back.
    panel->editCostume(button(panel, CostumesPanel::kEditTag + 1));
    frames(1);
    // The result is handed to the panel directly below, so a paint editor that opened is simply
    // taken off the scene.
    if (auto* paint = dynamic_cast<PaintEditor*>(scene()->getChildByTag(PaintEditor::kTag))) paint->removeFromParent();
    const auto one = saved({"b"});
    const auto left = pointers(one);
    // Only one image is left and index 1 no longer exists, so the selection falls back to the
    // first costume.
    panel->_editCostume(nullptr, &left);
    EXPECT_THAT(names(actor), testing::ElementsAre("b"));
    EXPECT_EQ(actor->getCurrentCostume(), 0);

    const std::vector<PaintEditorImage*> none;
    panel->_editCostume(nullptr, &none);
    EXPECT_THAT(names(actor), testing::ElementsAre("b")) << "an empty result keeps the costumes";
}

TEST_F(PropertiesPanelTest, ACharactersPlaceholderStaysHiddenAndKeptAndTheBuilderDressesIt) {
    // An actor made from a skeleton starts with a single costume whose address is blank. It keeps
    // the costume list from being empty and is not something the user edits.
    runtime::Sprite* hero = runtime::Sprite::addSprite(
        {.label = "Hero", .skeletonType = "Troll", .skeletonParts = runtime::SkeletonSkins{{"Head", "mossy"}}});
    ASSERT_NE(hero, nullptr);
    ASSERT_EQ(hero->getNumCostumes(), 1);
    EXPECT_EQ(hero->getCostume(0)->getUrl(), runtime::Costume::kBlankUrl);
    CostumesPanel* panel = show(CostumesPanel::create(hero, {500, 400}));
    EXPECT_EQ(panel->getNameBox(0), nullptr) << "the placeholder has no row";
    EXPECT_TRUE(CostumesPanel::createPaintEditorImages(hero).empty());

    PaintEditorImage drawn(nullptr, "cape", 3, 4, -1, -1);
    drawn.setSavedFilePath("ucape.png");
    const std::vector<PaintEditorImage*> painted{&drawn};
    // The painted list holds only the cape, yet the placeholder stays in front of it at index 0.
    // Rows go by costume index, so the cape's name box is number 1 although it is the first one
    // shown.
    panel->_addDrawingCostume(nullptr, &painted);
    EXPECT_THAT(names(hero), testing::ElementsAre(std::string(runtime::Sprite::kSkeletonCostumeName), "cape"));
    EXPECT_EQ(hero->getCostume(0)->getUrl(), runtime::Costume::kBlankUrl) << "the character still has its placeholder";
    ASSERT_NE(panel->getNameBox(1), nullptr);

    panel->editCharacter(nullptr);
    CharacterBuilder* builder = nullptr;
    for (const auto& child : scene()->getChildren()) {
        if (auto* found = dynamic_cast<CharacterBuilder*>(child.get())) builder = found;
    }
    ASSERT_NE(builder, nullptr) << "the builder opens on the running scene";
    EXPECT_EQ(builder->getTarget(), panel);
    ASSERT_TRUE(builder->getSelector());
    const int undo = host.undo;
    CharacterParts dressed;
    dressed.set("Head", "gold");
    dressed.set("Hair", "mossy");
    // Calls the selector as the builder would with a finished character. The type changes from
    // Troll to Tiny, the head from mossy to gold, and hair is added, all in one undo step.
    builder->getSelector()(makeCharacterCostume("Tiny", dressed));
    EXPECT_EQ(hero->getSkeletonType(), "Tiny");
    ASSERT_NE(hero->getSkeletonParts(), nullptr);
    ASSERT_NE(hero->getSkeletonParts()->find("Hair"), nullptr);
    EXPECT_EQ(*hero->getSkeletonParts()->find("Head"), "gold");
    EXPECT_EQ(host.undo, undo + 1);
    // It has to go before the search below, which expects no builder on the scene.
    builder->removeFromParent();

    // A picture actor has no character to edit, and a result without one changes nothing.
    runtime::Sprite* actor = actorWith({"look"});
    CostumesPanel* plain = show(CostumesPanel::create(actor, {500, 400}));
    plain->editCharacter(nullptr);
    for (const auto& child : scene()->getChildren()) EXPECT_EQ(dynamic_cast<CharacterBuilder*>(child.get()), nullptr);
    // A dictionary without a character in it leaves the type alone and adds no undo step.
    panel->_editCharacter(engine::Dictionary::create());
    EXPECT_EQ(hero->getSkeletonType(), "Tiny");
    EXPECT_EQ(host.undo, undo + 1);
}

TEST_F(PropertiesPanelTest, ASoundsSpeakerPlaysAndStopsAndRemovingItIsOneStep) {
    runtime::Sprite* actor = actorWith({"look"});
    actor->addSound(engine::makeRef<runtime::Sound>("pop", "pop.mp3"));
    SoundsPanel* panel = show(SoundsPanel::create(actor, {500, 400}));
    // The speaker is a toggle: index 0 is silent and index 1 is playing, and each tap goes to the
    // other.
    auto* speaker = dynamic_cast<engine::MenuItemToggle*>(button(panel, SoundsPanel::kSpeakerTag));
    ASSERT_NE(speaker, nullptr);
    speaker->activate();
    EXPECT_EQ(speaker->getSelectedIndex(), 1);
    speaker->activate();
    EXPECT_EQ(speaker->getSelectedIndex(), 0);
    panel->_deleteSoundSelected(button(panel, SoundsPanel::kRemoveTag));
    EXPECT_EQ(actor->getNumSounds(), 0);
    // Playing and stopping count for nothing here; the single step comes from the removal.
    EXPECT_EQ(host.undo, 1);
}

}
}
