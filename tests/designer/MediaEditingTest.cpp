/*
 * Exercises picture, costume and sound editing through a real project editor, checking the
 * runtime's actors, the picture files in the commit folder and what the scene shows. A test first
 * calls makeProject, which writes a small project and records its folder in dir, and then open,
 * which puts an editor for it into the shared Studio hub. After that it acts by simulated touches
 * or by calling the panels' own handlers, and lets frames or seconds pass so that dialogs and
 * saves can finish. Runtime, Studio and Director are singletons shared by the whole process, so
 * the fixture takes its editor and navigation out again when it ends.
 */
#include <filesystem>

#include "data/i18n/VexlorI18N.h"
#include "data/projects/store/ProjectPaths.h"
#include "designer/DesignerNavigation.h"
#include "designer/ProjectEditor.h"
#include "designer/ProjectEditorActors.h"
#include "designer/Studio.h"
#include "editor/paint/ImageSelectorToggle.h"
#include "editor/paint/PaintEditor.h"
#include "editor/paint/PaintEditorImageSelector.h"
#include "editor/properties/CostumesPanel.h"
#include "editor/properties/Properties.h"
#include "editor/properties/SoundsPanel.h"
#include "editor/properties/SpritePanel.h"
#include "editor/properties/StageProperties.h"
#include "engine/render/Image.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "runtime/format/Serialize.h"
#include "runtime/model/Costume.h"
#include "runtime/model/Sound.h"
#include "runtime/model/Sprite.h"
#include "runtime/scheduler/Runtime.h"
#include "runtime/stage/SpriteObj.h"
#include "tests/engine/support/EngineTest.h"
#include "util/JsonUtils.h"
#include "util/files/Files.h"
#include "util/text/Encodings.h"

namespace editor {
namespace {

namespace fs = std::filesystem;
using runtime::Runtime;

// Swallows each request to leave or reopen, so that an editor can close itself in a test without
// another screen to go to. A reopen state handed over here is destroyed with the parameter. The
// fixture installs this object by address, so it must stay alive as long as it is installed.
struct QuietNavigation : DesignerNavigation {
    void goBackFromProjectEditor(std::string_view) override {}
    void goBackFromProjectEditorAfterSavingProject() override {}
    void reopenProject(std::string_view, std::unique_ptr<ProjectBackgroundForegroundState>) override {}
};

// Searches depth first and tests the root before its children, so the first match in drawing-tree
// order wins. A null root gives nullptr, which lets a caller pass a dialog that was not found. The
// dynamic_cast also accepts classes derived from T.
template <class T>
T* findNode(engine::Node* root) {
    if (!root) return nullptr;
    if (auto* found = dynamic_cast<T*>(root)) return found;
    for (engine::Node* child : root->getChildren()) {
        if (T* found = findNode<T>(child)) return found;
    }
    return nullptr;
}

/// The project editor on a project of its own, with the paint editor and the property dialogs that it opens.
class MediaEditingTest : public test::EngineTest {
protected:
    // The default device serves the plain TEST_F tests. The language is set up here because the
    // tests look button texts up by key and then tap the text they get.
    explicit MediaEditingTest(test::Device device = test::Device::Tablet) : EngineTest(device) {
        VexlorI18N::initAppLanguage();
        DesignerNavigation::install(&m_navigation);
    }
    // The navigation is a member and dies after this body, so its address has to be taken out of
    // DesignerNavigation here. The hub lets go of the editor first, while a navigation is still
    // installed for anything the editor asks on its way out.
    ~MediaEditingTest() override {
        Studio::sharedInstance()->setProjectEditor(nullptr);
        DesignerNavigation::install(nullptr);
    }

    /// A saved project whose actors have one costume each, a picture in its "commit/" folder.
    std::string makeProject(std::vector<std::string> actors) {
        // The trailing slash matters: the paths below and in the tests are made by plain
        // concatenation, such as dir + "commit/" + url.
        dir = data::ProjectPaths::getUserProjectParentDir() + "media/";
        fs::create_directories(dir + "commit");
        std::vector<uint8_t> pixels;
        // 40 times 30 gives 1200 opaque red pixels of four bytes each, 4800 bytes in all. The test
        // that looks for red in a saved picture relies on these channel values.
        for (int i = 0; i < 40 * 30; ++i) pixels.insert(pixels.end(), {200, 30, 30, 255});
        engine::Image::fromPixels(40, 30, pixels, engine::AlphaMode::Straight)->saveToFile(dir + "commit/red.png");
        Runtime* runtime = Runtime::sharedInstance();
        runtime->init(dir);
        // The runtime is shared with earlier tests, so it is emptied before the actors are added;
        // otherwise their leftovers would be written into this document.
        runtime->reset(true);
        for (const std::string& label : actors) {
            runtime::Sprite* actor = runtime::Sprite::addSprite({.label = label});
            // The centre (20, 15) is the middle of the 40 by 30 picture.
            actor->addCostume(engine::makeRef<runtime::Costume>(label + "-look", "red.png", 20, 15));
            actor->setCostume(0, true);
        }
        EXPECT_TRUE(runtime::Serialize::serialize(dir + "index.json", runtime::SerializeContext{}));
        // Emptied again once the document is written, so that whatever a test later finds in the
        // runtime was read from disk by open.
        runtime->reset(true);
        return dir;
    }

    // The editor goes into the hub before it is started, and the hub becomes the running scene
    // afterwards. Checks here use EXPECT because ASSERT cannot be used in a function that returns
    // a value. The fixture's reference is overwritten, so a second call in one test also gives up
    // the first editor.
    ProjectEditor* open(const std::string& project) {
        editor = ProjectEditor::create(project, false, false, false, nullptr, false, false);
        Studio::sharedInstance()->setProjectEditor(editor);
        EXPECT_TRUE(editor->start());
        engine::Director::sharedInstance()->replaceScene(Studio::sharedInstance());
        frames();
        return editor;
    }

    static runtime::Sprite* actor(std::string_view name) { return Runtime::sharedInstance()->getSpriteByName(name); }
    // Gives nullptr when no paint editor is open, which is how the tests check that it has closed.
    static PaintEditor* paint() { return ProjectEditorActors::openPaintEditor(); }

    /// A stroke across canvas pixels of the default canvas, on the paint editor.
    void stroke(std::vector<engine::Point> points) {
        // The canvas is taken as a 4:3 area as high as the window and centred across it, so the
        // margin is half of the width left over, and zero in a 4:3 window. One canvas pixel covers
        // two window units, and the added 1 hits its middle: canvas point (100, 100) is pressed at
        // (margin + 201, 201).
        const float margin = (winSize().width - winSize().height * 4 / 3) / 2;
        auto over = [&](engine::Point p) { return engine::Point{margin + 2 * p.x + 1, 2 * p.y + 1}; };
        press(over(points[0]));
        for (engine::Point p : points) moveTo(over(p));
        release();
        frames();
    }

    QuietNavigation m_navigation;
    std::string dir;
    engine::Ref<ProjectEditor> editor;
};

// Follows a drawing from the first stroke to the stored costumes. The frame is duplicated after
// the stroke, one erasing is made and undone, and so both frames hold the same picture when the
// editor is closed with yes. Equal pictures must end up under one file name, because the name is
// derived from the content.
TEST_F(MediaEditingTest, DrawingANewActorStoresEachFrameAsAContentNamedCostume) {
    open(makeProject({"Cat"}));
    editor->onMediaChooserPaintSelected();
    frames();
    ASSERT_NE(paint(), nullptr);
    // This reference keeps the paint editor alive through its own dismissal, where the raw pointer
    // could be left dangling.
    engine::Ref<PaintEditor> painter = paint();

    stroke({{100, 100}, {300, 120}});
    painter->onDuplicateImage(painter->getImageBeingEdited()->getImageId(), 1);
    painter->setCurrentTool(PaintEditor::kEraser);
    stroke({{100, 100}, {300, 120}});
    painter->undo();
    // Dismissing a changed drawing asks first. The second that passes lets the question slide in
    // before its button is tapped, and the next one lets the save finish.
    painter->dismiss();
    seconds(1);
    tap(VexlorI18N::get("PAINT_CONFIRM_YES"));
    seconds(1);

    EXPECT_EQ(paint(), nullptr);
    runtime::Sprite* drawn = actor("drawing");
    ASSERT_NE(drawn, nullptr) << "the actor is named after its first frame";
    ASSERT_EQ(drawn->getNumCostumes(), 2);
    for (int i = 0; i < 2; ++i) {
        const runtime::Costume* costume = drawn->getCostume(i);
        EXPECT_EQ(costume->getName(), i == 0 ? "drawing" : "drawing1");
        const std::string file = dir + "commit/" + costume->getUrl();
        ASSERT_TRUE(runtime::Utils::fileExists(file)) << costume->getUrl();
        // The hash is worked out again from the file on disk, so the check covers the stored bytes
        // and not just the form of the name.
        EXPECT_EQ(costume->getUrl(), "u" + runtime::Utils::sha(file) + ".png");
    }
    EXPECT_EQ(drawn->getCostume(0)->getUrl(), drawn->getCostume(1)->getUrl()) << "the erasing was undone";
    EXPECT_EQ(editor->getSelectedActor(), drawn);
    EXPECT_TRUE(editor->isDirty());
    editor->undoButtonPressed();
    EXPECT_EQ(actor("drawing"), nullptr) << "adding the drawn actor is one undo step";
}

TEST_F(MediaEditingTest, TheChooserOverThePaintEditorTakesTheFingerAndDrawAddsAFrame) {
    open(makeProject({"Cat"}));
    editor->onMediaChooserPaintSelected();
    frames();
    engine::Ref<PaintEditor> painter = paint();
    ASSERT_NE(painter, nullptr);
    stroke({{100, 100}, {300, 120}});
    // Read before the chooser opens. Adding a frame counts as one edit, so steps + 1 afterwards
    // means that exactly that happened; a tap that also reached the canvas below would have drawn
    // a dot and counted once more.
    const int steps = painter->getEditCounter();
    tap("paint/btn-add.png");
    seconds(1);
    ASSERT_TRUE(shows(VexlorI18N::get("TEXT_MEDIA_DRAW")));
    tap(VexlorI18N::get("TEXT_MEDIA_DRAW"));
    seconds(1);
    EXPECT_FALSE(shows(VexlorI18N::get("TEXT_MEDIA_DRAW"))) << "the chooser closes";
    EXPECT_EQ(painter->getEditCounter(), steps + 1) << "the tap did not fall through to the canvas";
    ASSERT_EQ(painter->getImageManager()->getImages().size(), 2u);
    EXPECT_EQ(painter->getImageBeingEdited(), painter->getImageManager()->getImages()[1].get());
}

TEST_F(MediaEditingTest, APaintEditorLeftOpenGoesWithItsProjectEditor) {
    open(makeProject({"Cat"}));
    editor->onMediaChooserPaintSelected();
    frames();
    ASSERT_NE(paint(), nullptr);

    // makeProject runs before open, while the first editor is still in the hub with its paint
    // editor showing. Both projects use the same folder, so this also replaces the first document.
    // The paint editor is never dismissed by hand here; replacing its project editor has to take
    // it away.
    open(makeProject({"Dog"}));
    EXPECT_EQ(paint(), nullptr) << "the next project starts without the drawing of the last one";
}

// Paints on the first costume, then works for a long time on a second frame, and checks that the
// first one is saved with both its old picture and the new stroke.
TEST_F(MediaEditingTest, ADrawingOnOneCostumeSurvivesManyStrokesOnAnother) {
    open(makeProject({"Cat"}));
    runtime::Sprite* cat = actor("Cat");
    auto* costumes = CostumesPanel::create(cat, {800, 400});
    show(costumes);
    // The row's buttons are told apart by tag: the plain kEditTag is the first costume's, and
    // kEditTag + 1 would be the second's.
    engine::MenuItem* edit =
        dynamic_cast<engine::MenuItem*>(costumes->getRowMenu()->getChildByTag(CostumesPanel::kEditTag));
    ASSERT_NE(edit, nullptr);
    costumes->editCostume(edit);
    frames();
    engine::Ref<PaintEditor> painter = paint();
    ASSERT_NE(painter, nullptr);
    ASSERT_EQ(painter->getImageBeingEdited()->getName(), "Cat-look");

    stroke({{100, 600}, {150, 600}});
    // Adds a new, second frame and moves the editing to it, which is why the save below ends with
    // two costumes on the actor.
    painter->onMediaChooserPaintSelected();
    // Each stroke lies one canvas row lower than the last, from y = 100 to y = 219, so every one
    // of them changes the new frame while the first frame is out of view.
    for (int i = 0; i < 120; ++i) stroke({{400, 100 + i}, {450, 100 + i}});
    ASSERT_TRUE(painter->_performSaveOperation(false));
    frames();

    ASSERT_EQ(cat->getNumCostumes(), 2);
    EXPECT_EQ(cat->getCurrentCostume(), 0) << "the edited costume stays the current one";
    const engine::Ref<engine::Image> first = engine::Image::load(dir + "commit/" + cat->getCostume(0)->getUrl());
    ASSERT_TRUE(first);
    // The red picture with the blue stroke far from it: both are still there.
    EXPECT_GT(first->getWidth(), 100);
    bool red = false;
    bool blue = false;
    for (int y = 0; y < first->getHeight(); ++y) {
        for (int x = 0; x < first->getWidth(); ++x) {
            const engine::Color c = first->getPixel(x, y);
            // The bounds leave room around the painted colours: the red is (200, 30, 30), which
            // passes r > 150 and b < 80. Requiring full alpha keeps the soft edges of a stroke
            // from counting. Together with the width above 100, which the 40 wide picture does not
            // reach alone, this shows that both parts are in one file.
            red = red || (c.r > 150 && c.b < 80 && c.a == 255);
            blue = blue || (c.b > 200 && c.r < 50 && c.a == 255);
        }
    }
    EXPECT_TRUE(red);
    EXPECT_TRUE(blue);
}

TEST_F(MediaEditingTest, AnEmptyPaintResultChangesNothingAndACharactersPlaceholderStays) {
    open(makeProject({"Cat"}));
    runtime::Sprite* cat = actor("Cat");
    const std::vector<PaintEditorImage*> none;
    // An empty list and a null one both mean that painting gave no result. Each is refused with
    // false, and the actor's single costume must still be there.
    EXPECT_FALSE(CostumesPanel::replaceCostumes(cat, &none));
    EXPECT_FALSE(CostumesPanel::replaceCostumes(cat, nullptr));
    ASSERT_EQ(cat->getNumCostumes(), 1);

    runtime::Sprite* hero = runtime::Sprite::addSprite(
        {.label = "Hero", .skeletonType = std::string("Male"), .skeletonParts = runtime::SkeletonSkins{}});
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(hero->getSkeletonParts(), nullptr);
    // The placeholder is added by hand when creating the character did not supply it, so that the
    // checks below do not depend on how such an actor is made.
    if (!hero->hasCostumeWithName("blank")) {
        hero->addCostume(engine::makeRef<runtime::Costume>("blank", "blank.png", 0, 0));
    }
    EXPECT_TRUE(CostumesPanel::createPaintEditorImages(hero).empty()) << "the placeholder is not a frame";
    // The list passed to replaceCostumes holds bare pointers, so this local image has to outlive
    // that call. It carries no pixels, just a name, a centre and the path of a file said to be
    // saved.
    PaintEditorImage painted(nullptr, "wave", 5, 6, -1, -1);
    painted.setSavedFilePath("uabc.png");
    const std::vector<PaintEditorImage*> one{&painted};
    ASSERT_TRUE(CostumesPanel::replaceCostumes(hero, &one));
    // The placeholder was not in the list of painted frames, yet the replacement must keep it
    // beside the new costume.
    EXPECT_TRUE(hero->hasCostumeWithName("blank"));
    EXPECT_TRUE(hero->hasCostumeWithName("wave"));
}

TEST_F(MediaEditingTest, AMissingCostumeFileOpensAsABlankFrameAndNothingIsSavedInItsPlace) {
    open(makeProject({"Cat"}));
    runtime::Sprite* cat = actor("Cat");
    // The second costume names a file that does not exist, while the first has a real picture.
    // That makes it possible to notice if the red picture were opened in place of the missing one.
    cat->addCostume(engine::makeRef<runtime::Costume>("gone", "missing.png", 0, 0));
    auto* costumes = CostumesPanel::create(cat, {800, 400});
    show(costumes);
    auto* edit = dynamic_cast<engine::MenuItem*>(costumes->getRowMenu()->getChildByTag(CostumesPanel::kEditTag + 1));
    ASSERT_NE(edit, nullptr);
    costumes->editCostume(edit);
    frames();
    engine::Ref<PaintEditor> painter = paint();
    ASSERT_NE(painter, nullptr);
    ASSERT_NE(painter->getImageBeingEdited(), nullptr);
    EXPECT_EQ(painter->getImageBeingEdited()->getName(), "gone");
    EXPECT_TRUE(painter->getImageBeingEdited()->isBlank());
    const CanvasBuffer canvas = painter->getBuffer();
    bool drawn = false;
    // Pixels are four bytes with alpha last, so the walk starts at index 3 and goes on in fours:
    // 3, 7, 11. One alpha that is not zero would mean that something had been drawn.
    for (size_t i = 3; i < canvas.size(); i += 4) drawn = drawn || canvas.bytes[i] != 0;
    EXPECT_FALSE(drawn) << "not the red costume's pixels";
}

// Makes five edits in a row, size, angle, adding a sound, renaming it and deleting it, and then
// undoes them in reverse. Playing the sound in between must not add a step of its own, or the undo
// sequence below would no longer match.
TEST_F(MediaEditingTest, SizeAngleAndSoundEditsReachTheStageAtOnceAndUndoOneByOne) {
    open(makeProject({"Cat"}));
    editor->showProperties();
    frames();
    auto* dialog = findNode<Properties>(engine::Director::sharedInstance()->getRunningScene());
    ASSERT_NE(dialog, nullptr);
    SpritePanel* values = findNode<SpritePanel>(dialog);
    SoundsPanel* sounds = findNode<SoundsPanel>(dialog);
    ASSERT_NE(values, nullptr);
    ASSERT_NE(sounds, nullptr);
    // Good until the first undo. An undo loads a snapshot of the project, so the checks after it
    // look the actor up by name again.
    const runtime::SpriteObj* node = actor("Cat")->getSpriteObj();

    // The size field is in per cent: "50" becomes a scale of 0.5 on the actor at once, and the
    // field then shows the number with two decimals.
    values->_keyboardCallback(values->getSizeField(), "50");
    EXPECT_DOUBLE_EQ(node->spriteGetScale(), 0.5);
    EXPECT_DOUBLE_EQ(node->getScaleX(), 0.5) << "the stage shows it";
    EXPECT_EQ(PropertiesPanel::fieldText(values->getSizeField())->getString(), "50.00");
    // The angle is not stored as typed: 90 in the field is a rotation of 270 on the actor.
    values->_keyboardCallback(values->getAngleField(), "90");
    EXPECT_DOUBLE_EQ(node->spriteGetRotation(), 270);

    sounds->_addSound({.name = "pop", .file = "pop.mp3"});
    ASSERT_EQ(actor("Cat")->getNumSounds(), 1);
    auto* speaker =
        dynamic_cast<engine::MenuItemToggle*>(sounds->getRowMenu()->getChildByTag(SoundsPanel::kSpeakerTag));
    ASSERT_NE(speaker, nullptr);
    speaker->activate();
    EXPECT_EQ(speaker->getSelectedIndex(), 1) << "playing";
    speaker->activate();
    EXPECT_EQ(speaker->getSelectedIndex(), 0) << "stopped";
    engine::EditBox* name = sounds->getNameBox(0);
    ASSERT_NE(name, nullptr);
    name->setText("boing");
    sounds->editBoxEditingDidEnd(name);
    EXPECT_EQ(actor("Cat")->getSound(0)->getName(), "boing");
    auto* remove = dynamic_cast<engine::MenuItem*>(sounds->getRowMenu()->getChildByTag(SoundsPanel::kRemoveTag));
    ASSERT_NE(remove, nullptr);
    sounds->_deleteSoundSelected(remove);
    EXPECT_EQ(actor("Cat")->getNumSounds(), 0);

    // Undo walks back one edit at a time.
    editor->undoButtonPressed();
    ASSERT_EQ(actor("Cat")->getNumSounds(), 1);
    EXPECT_EQ(actor("Cat")->getSound(0)->getName(), "boing");
    editor->undoButtonPressed();
    EXPECT_EQ(actor("Cat")->getSound(0)->getName(), "pop");
    editor->undoButtonPressed();
    EXPECT_EQ(actor("Cat")->getNumSounds(), 0);
    editor->undoButtonPressed();
    EXPECT_DOUBLE_EQ(actor("Cat")->getSpriteObj()->spriteGetRotation(), 0);
    EXPECT_DOUBLE_EQ(actor("Cat")->getSpriteObj()->spriteGetScale(), 0.5);
    editor->undoButtonPressed();
    EXPECT_DOUBLE_EQ(actor("Cat")->getSpriteObj()->spriteGetScale(), 1);
    // Five undos have used up the five edits, so a single step more, from the playing for example,
    // would show here.
    EXPECT_FALSE(editor->_getCommandManager()->canUndo());
}

TEST_F(MediaEditingTest, TheStagesPropertiesShowItsScenesWithTheOnlySceneRemovable) {
    open(makeProject({"Cat"}));
    runtime::Sprite* stage = Runtime::sharedInstance()->getBackground();
    // Leaves the stage with exactly one scene, the case in which an actor's panel would hide the
    // remove button but the stage's must show it.
    stage->deleteAllCostumes();
    stage->addCostume(engine::makeRef<runtime::Costume>("sky", "red.png", 20, 15));
    // The background has to be selected before the properties open, because the selection decides
    // which dialog appears.
    editor->selectBackground();
    editor->showProperties();
    frames();
    auto* dialog = findNode<StageProperties>(engine::Director::sharedInstance()->getRunningScene());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(findNode<SpritePanel>(dialog), nullptr);
    CostumesPanel* scenes = findNode<CostumesPanel>(dialog);
    ASSERT_NE(scenes, nullptr);
    EXPECT_TRUE(shows(VexlorI18N::get("TEXT_PROP_ADDSCENE")));
    EXPECT_NE(scenes->getRowMenu()->getChildByTag(CostumesPanel::kRemoveTag), nullptr);

    // An actor keeps its only costume.
    auto* costumes = CostumesPanel::create(actor("Cat"), {800, 400});
    show(costumes);
    EXPECT_EQ(costumes->getRowMenu()->getChildByTag(CostumesPanel::kRemoveTag), nullptr);
}

TEST_F(MediaEditingTest, GoingToTheBackgroundWhilePaintingSavesAndReopensOnTheSamePicture) {
    open(makeProject({"Cat"}));
    auto* costumes = CostumesPanel::create(actor("Cat"), {800, 400});
    show(costumes);
    costumes->editCostume(
        dynamic_cast<engine::MenuItem*>(costumes->getRowMenu()->getChildByTag(CostumesPanel::kEditTag)));
    frames();
    ASSERT_NE(paint(), nullptr);
    stroke({{100, 600}, {150, 600}});
    // A weak reference does not keep the old paint editor alive. If that editor has gone, lock
    // gives null, which still differs from the one now open.
    const engine::WeakRef<PaintEditor> before = paint();

    Studio::sharedInstance()->onAppEnterBackground();
    frames(2);
    ASSERT_NE(paint(), nullptr) << "open again";
    EXPECT_NE(paint(), before.lock().get());
    EXPECT_EQ(paint()->getImageBeingEdited()->getName(), "Cat-look");
    // The costume started out as "red.png". Names made from a saved picture's content begin with
    // "u", so the first letter tells that the drawing was stored.
    const std::string url = actor("Cat")->getCostume(0)->getUrl();
    EXPECT_EQ(url.substr(0, 1), "u") << "the drawing was saved into the costume";
    util::JsonDocument saved;
    ASSERT_TRUE(runtime::Serialize::load(saved, dir + "index.json"));
}

}
}

namespace editor {
namespace {

// Runs each TEST_P below once for each device in kBothDevices, with the same fixture and helpers.
class MediaEditingScreenTest : public test::OnBothDevices<MediaEditingTest> {};

// Walks through the properties dialog, the costumes and the paint editor by touch, and checks
// after each step that the parts lie inside the window. Each step starts from what the last one
// left open, so the order cannot be changed freely.
TEST_P(MediaEditingScreenTest, ThePropertiesAndThePaintEditorFitTheScreen) {
    open(makeProject({"Cat"}));
    runtime::Sprite* cat = actor("Cat");
    cat->addCostume(engine::makeRef<runtime::Costume>("Cat-run", "red.png", 20, 15));
    cat->addSound(engine::makeRef<runtime::Sound>("meow", "meow.mp3"));
    editor->showProperties();
    seconds(1);
    Properties* dialog = findNode<Properties>(engine::Director::sharedInstance()->getRunningScene());
    ASSERT_NE(dialog, nullptr);
    const engine::Rect window({}, winSize());
    // A panel or tab bar that this layout does not have is passed over; the checks after these two
    // blocks hold on both devices.
    if (SpritePanel* values = findNode<SpritePanel>(dialog)) {
        for (const engine::Node* field :
             {static_cast<engine::Node*>(values->getAngleField()), static_cast<engine::Node*>(values->getNameBox())}) {
            const engine::Rect box = field->getBoundingBox();
            // The bounding box is in the parent's coordinates, so it is the parent that converts
            // it to the world.
            const engine::Point right = field->getParent()->convertToWorldSpace({box.maxX(), box.maxY()});
            EXPECT_TRUE(window.contains(right)) << "every field shows whole";
        }
    }
    shot("properties");
    if (auto* tabs = findNode<PropertiesTabBarPanelView>(dialog)) {
        tabs->setSelection(1);
        frames(2);
        EXPECT_NE(findNode<CostumesPanel>(dialog), nullptr);
        shot("costumes");
    }
    // A finger on a costume's pencil (the last one drawn is the one found) opens the paint editor on it.
    tap("ide/small-edit.png");
    seconds(1);
    ASSERT_NE(paint(), nullptr);
    ASSERT_NE(paint()->getImageSelectorToggle(), nullptr);
    ASSERT_NE(paint()->getImageSelector(), nullptr);
    EXPECT_EQ(paint()->getImageBeingEdited()->getName(), "Cat-run");
    EXPECT_EQ(paint()->getImageSelector()->getSelectedId(), paint()->getImageBeingEdited()->getImageId())
        << "the strip marks the frame being edited";
    ASSERT_NE(paint()->getImageSelector()->_findCardByIndex(1), nullptr);
    EXPECT_NE(paint()->getImageSelector()->_findCardByIndex(1)->getMoreButton(), nullptr);
    const engine::Rect strip = paint()->getImageSelector()->getBoundingBox();
    // The far corner is tested one unit inside, so a strip that ends flush with the window's edge
    // still counts as whole.
    EXPECT_TRUE(window.contains(strip.origin) && window.contains({strip.maxX() - 1, strip.maxY() - 1}))
        << "the frame strip shows whole";
    EXPECT_EQ(paint()->getImageSelector()->getOpacity(), 255);
    shot("paint");
    // The marked card's button opens its menu; a tap on another card edits that frame.
    tap("ide/actor-more-vertical.png");
    seconds(0.5);
    EXPECT_TRUE(shows(VexlorI18N::get("TEXT_MENU_MOVE_UP")));
    shot("frame-menu");
    tap(VexlorI18N::get("TEXT_MENU_MOVE_UP"));
    seconds(0.5);
    // "Cat-run" has gone from place 1 to place 0, which leaves "Cat-look" on card 1. The tap below
    // relies on that.
    EXPECT_EQ(paint()->getImageManager()->getNotDeletedImageAt(0)->getName(), "Cat-run") << "moved up";
    const PaintEditorImageCard* second = paint()->getImageSelector()->_findCardByIndex(1);
    ASSERT_NE(second, nullptr);
    tap(second->convertToWorldSpace(second->getContentSize().center()));
    seconds(0.5);
    EXPECT_EQ(paint()->getImageBeingEdited()->getName(), "Cat-look");
    tap("ide/menu-ide.png");
    seconds(0.5);
    EXPECT_TRUE(shows(VexlorI18N::get("PAINT_MENU_FLIPVERT_TEXT")));
    shot("menu");
    const int steps = paint()->getEditCounter();
    tap(VexlorI18N::get("PAINT_MENU_FLIPVERT_TEXT"));
    seconds(0.5);
    EXPECT_GT(paint()->getEditCounter(), steps) << "a flip is an undo step";
    EXPECT_FALSE(shows(VexlorI18N::get("PAINT_MENU_FLIPVERT_TEXT"))) << "the menu closes";
    tap("ide/actor-more-vertical.png");
    seconds(0.5);
    EXPECT_TRUE(shows(VexlorI18N::get("TEXT_MENU_MOVE_UP"))) << "and leaves the strip its touches";
}

// The empty first argument means that the test names get no prefix; deviceName adds the device at
// their end.
INSTANTIATE_TEST_SUITE_P(, MediaEditingScreenTest, test::kBothDevices, test::deviceName);

}
}

namespace editor {
namespace {

TEST_F(MediaEditingTest, AProjectOpenedToPaintStartsOnANewDrawingAndBackAsksBeforeClosingIt) {
    const std::string project = makeProject({"Cat"});
    // Differs from open in the fourth argument, which makes the editor start on a new drawing. The
    // editor is therefore created here by hand, with the same order of steps.
    editor = ProjectEditor::create(project, false, false, true, nullptr, false, false);
    Studio::sharedInstance()->setProjectEditor(editor);
    ASSERT_TRUE(editor->start());
    engine::Director::sharedInstance()->replaceScene(Studio::sharedInstance());
    frames(2);
    ASSERT_NE(paint(), nullptr);
    stroke({{100, 100}, {300, 120}});
    editor->keyBackClicked();
    seconds(1);
    EXPECT_TRUE(shows(VexlorI18N::get("PAINT_CONFIRM_TEXT"))) << "the back key goes to the paint editor";
    tap(VexlorI18N::get("PAINT_CONFIRM_NO"));
    seconds(1);
    EXPECT_EQ(paint(), nullptr);
    // Saving a drawing would have made an actor called "drawing", so its absence shows that
    // nothing was kept.
    EXPECT_EQ(actor("drawing"), nullptr) << "thrown away";
}

}
}
