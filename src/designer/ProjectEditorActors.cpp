/*
 * Carries out the editor's commands on actors, working through the shared state of `m_editor`: the
 * edited sprite, the actor strip, the dirty mark and the undo history. Choosers, builders, the
 * paint editor and the delete prompt are opened by one method and hand their result later to a
 * second one, which checks it and changes the runtime's sprites. Paths that add an actor mostly go
 * through `_edit`, which makes it the edited one, and then `_finish`, which records the change.
 * Undo is saved after the sprites have changed, so a new step belongs before that call.
 */
#include "designer/ProjectEditorActors.h"

#include "data/AppFeatureFlags.h"
#include "data/characters/Characters.h"
#include "data/content/MediaLibrary.h"
#include "data/i18n/VexlorI18N.h"
#include "data/projects/ProjectHelper.h"
#include "designer/ProjectEditor.h"
#include "designer/ProjectEditorLayout.h"
#include "designer/Studio.h"
#include "designer/strip/ActorSelector.h"
#include "editor/characters/CharacterBuilder.h"
#include "editor/media/MediaChooser.h"
#include "editor/paint/PaintEditor.h"
#include "editor/paint/PaintEditorImage.h"
#include "editor/properties/CostumesPanel.h"
#include "editor/properties/DeviceController.h"
#include "editor/properties/Properties.h"
#include "editor/properties/StageProperties.h"
#include "engine/actions/Actions.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Containers.h"
#include "engine/core/FileUtils.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "runtime/format/Serialize.h"
#include "runtime/hardware/DeviceUIHelper.h"
#include "runtime/model/Costume.h"
#include "runtime/model/Sound.h"
#include "runtime/model/Sprite.h"
#include "runtime/model/actor/SpriteProperties.h"
#include "runtime/scheduler/Runtime.h"
#include "runtime/stage/SpriteObj.h"
#include "runtime/stage/Stage.h"
#include "runtime/stage/ViewerLayer.h"
#include "util/JsonUtils.h"
#include "util/files/Directories.h"
#include "util/files/Files.h"
#include "util/files/Paths.h"
#include "widgets/layout/Style.h"

using runtime::Runtime;

namespace editor {

namespace {

// Added to both coordinates of a clone, so that it doesn't cover its source exactly.
constexpr double kCloneOffset = 20;
constexpr double kCharacterScale = 0.5;

/// A new character walks towards the finger while it is down, and stands still otherwise.
constexpr std::string_view kCharacterScript = R"([{"func": "registerFlagTrigger", "x": 40, "y": 40,
  "next": {"func": "blockMotionRotationStyle", "values": [{"type": "string", "value": "left-right"}],
  "next": {"func": "blockControlForever", "containers": [
    {"func": "blockControlIfElse", "values": [{"type": "wrapper", "func": "valueSensingMouseDown", "values": []}],
     "containers": [
       {"func": "blockMotionPointTowards", "values": [{"type": "string", "value": "mouse-pointer"}],
        "next": {"func": "blockAnimationSimpleSwitchCostume", "values": [{"type": "string", "value": "Walk"}],
        "next": {"func": "blockMotionMove", "values": [{"type": "number", "value": 0.3}]}}},
       {"func": "blockAnimationSimpleSwitchCostume", "values": [{"type": "string", "value": "Idle"}]}]}]}}}])";

// Works on a copy, because the runtime helper changes the string in place. Without the slash, "/p"
// joined to "assets/" would become "/passets/".
std::string withSlash(std::string_view dir) {
    std::string path(dir);
    runtime::Utils::ensureDirPathIsValid(path);
    return path;
}

}

// The edited sprite may also be the stage, as after a deletion, so a non-null pointer alone does
// not mean an actor. Delete and clone rely on this test to leave the stage alone.
bool ProjectEditorActors::_isActorEdited() const {
    return m_editor.m_pEditingSprite && !m_editor.isBackgroundSelected();
}

// Call it once the sprites are in their final state, since it records the undo step. It neither
// selects nor adds anything; that is left to the caller.
void ProjectEditorActors::_finish() {
    if (m_editor.m_pActors) m_editor.m_pActors->refresh();
    runtime::Sprite::updateHardwareDiscovery();
    m_editor.setDirty(true);
    m_editor.saveUndo();
}

void ProjectEditorActors::addAsset() {
    if (m_editor.getMainMenu()) m_editor.getMainMenu()->showDropdown(false);
    MediaChooser* chooser = MediaChooser::create(MediaTypes(MediaTypes::xAll), true);
    if (!chooser) return;
    chooser->setListener(&m_editor);
    // The choice arrives later through this callback, so nothing has been added when `addAsset`
    // returns.
    chooser->setTarget(&m_editor, [this](engine::Dictionary* entry) { _addAsset(entry); });
    if (engine::Scene* scene = engine::Director::sharedInstance()->getRunningScene()) {
        scene->addChild(chooser, depth::kDialog);
    }
}

// The kinds are tested in a fixed order and each branch returns. The picture case at the end has
// no test of its own, so a new kind must be handled above it.
void ProjectEditorActors::_addAsset(engine::Dictionary* entry) {
    if (!entry) return;
    // Holds the entry until the method returns, even if its sender lets go of it during the calls
    // below.
    const engine::Ref<engine::Dictionary> keep = entry;
    Runtime* runtime = Runtime::sharedInstance();
    const auto text = [entry](std::string_view key) { return engine::unbox<std::string>(entry->objectForKey(key)); };

    if (text("type") == "project") {
        // This helper may give up silently at several points and never records the change itself,
        // so `_finish` is called here.
        _addActorFromProject(text("projectDir"), text("indexFile"), text("label"));
        MediaChooser::reset();
        _finish();
        return;
    }
    const std::string path = text("path");
    if (path == "music" || path == "sounds") {
        if (runtime::Sprite* stage = runtime->getBackground()) {
            // Sounds picked here go to the stage, whichever actor is being edited.
            stage->addSound(engine::makeRef<runtime::Sound>(text("name"), text("file")));
        }
        _finish();
        return;
    }
    if (path == "scenes" || path == "backgrounds") {
        if (runtime::Sprite* stage = runtime->getBackground()) {
            stage->addCostume(engine::makeRef<runtime::Costume>(text("name"), text("file")));
            stage->setCostume(-1, false);
        }
        _finish();
        return;
    }
    if (entry->objectForKey("actor")) {
        const std::string name = text("actor");
        runtime::Sprite* actor = nullptr;
        // A theme's actor is taken from its library document if there is one. The entry's own
        // costume list serves only as the fallback.
        const std::string library = data::MediaLibrary().getActorRelativePath(name, "actor");
        util::JsonDocument document;
        engine::FileUtils* files = engine::FileUtils::sharedInstance();
        const std::optional<std::string> file =
            files->isFileExist(library) ? files->getFileData(library) : std::nullopt;
        // A file that is missing, can't be parsed or holds something other than an object leaves
        // `actor` null, which leads to the fallback.
        if (file && util::JsonUtils::readFromString(document, *file) && document.IsObject()) {
            actor = runtime::Serialize::deserializeSprite(document);
            // Accepts a null actor, so a failed deserialisation needs no check before this call.
            _setSpritePosition(actor, {});
        }
        if (!actor) {
            actor = runtime::Sprite::addSprite(_inTheMiddle(name));
            // Clears whatever costumes the new sprite came with, so that the entry's list supplies
            // them all and its first costume gets index 0.
            if (actor) actor->deleteAllCostumes();
            const auto* costumes = dynamic_cast<const engine::Array*>(entry->objectForKey("costumes"));
            // A missing list ends the loop at once, and an item that is no dictionary is skipped
            // without stopping the rest.
            for (size_t index = 0; costumes && index < costumes->count(); ++index) {
                const auto* costume = dynamic_cast<const engine::Dictionary*>(costumes->objectAtIndex(index));
                if (!costume || !actor) continue;
                actor->addCostume(
                    engine::makeRef<runtime::Costume>(engine::unbox<std::string>(costume->objectForKey("costume")),
                                                      engine::unbox<std::string>(costume->objectForKey("file"))));
                // Runs after each addition, so the actor wears its first costume as soon as there
                // is one. With no valid costume in the list it is never called.
                actor->setCostume(0, true);
            }
        }
        if (actor) _edit(actor);
        _finish();
        return;
    }
    if (entry->objectForKey("skeleton")) {
        // No `_finish` here: on success `addCharacter` reaches it through `addSprite`, and a
        // second call would save a second undo step.
        addCharacter(entry);
        return;
    }
    // A picture: a new actor wearing it, both named as the chooser names the picture ("image" for a photo).
    const std::string name = text("costume").empty() ? std::string("costume") : text("costume");
    if (runtime::Sprite* actor = runtime::Sprite::addSprite(_inTheMiddle(name))) {
        actor->deleteAllCostumes();
        const engine::Ref<runtime::Costume> costume = engine::makeRef<runtime::Costume>(name, text("file"));
        // The code is optional. Without it the costume keeps the centre it was made with.
        if (const engine::Object* code = entry->objectForKey("center"))
            _placeCentre(*costume, engine::unbox<int>(code));
        actor->addCostume(costume);
        actor->setCostume(0, false);
        _edit(actor);
    }
    _finish();
}

// Loads the other project's index, finds the sprite by its label and rebuilds it in this project.
// An empty argument, an unreadable index or an unknown label ends it before any sprite is made.
// The caller records the change.
void ProjectEditorActors::_addActorFromProject(const std::string& projectDir, const std::string& indexFile,
                                               const std::string& label) {
    if (projectDir.empty() || indexFile.empty() || label.empty()) return;
    data::ProjectHelper other;
    if (!other.read(indexFile)) return;
    const util::JsonValue& found = other.findSpriteWithLabel(label);
    if (!found.IsObject()) return;
    runtime::Sprite* actor = runtime::Serialize::deserializeSprite(found);
    if (!actor) return;
    // It comes to the middle of the view, wherever it stood in its own project.
    _setSpritePosition(actor, {});
    // The files are copied before a costume is chosen, so that its picture can already be found in
    // this project's folders.
    copySpriteAssetsFromProject(actor, projectDir, m_editor.getProjectPath());
    actor->setCostume(0, true);
    _edit(actor);
}

void ProjectEditorActors::_placeCentre(runtime::Costume& costume, int code) {
    const engine::Texture* texture = costume.getTexture();
    // The centre is worked out from the picture's size, so without a texture it stays as it was.
    if (!texture) return;
    const engine::Size size = texture->getContentSize();
    // The codes lie as on a keypad: 1 the top left corner, 5 the middle, 9 the bottom right; any other, the middle.
    if (code < 1 || code > 9) code = 5;
    // The remainder gives the column and the whole-number quotient the row, each from 0 to 2, and
    // half of that is the share of the width or height. For a 200 by 100 picture, code 6 gives
    // column 2 and row 1, so the centre is (200, 50), the middle of the right edge.
    costume.setCx(size.width * static_cast<float>((code - 1) % 3) / 2);
    costume.setCy(size.height * static_cast<float>((code - 1) / 3) / 2);
}

// Makes an actor the edited one without marking the project changed or saving undo. Callers do
// that afterwards, mostly through `_finish`.
void ProjectEditorActors::_edit(runtime::Sprite* actor) {
    // The actor left keeps where its canvas stood, for when the child comes back to it.
    if (runtime::Sprite* previous = m_editor.m_pEditingSprite; previous && previous != actor) {
        m_editor.m_pLayout->saveViewState(previous);
    }
    // Set at once although the view follows later, so that code running in between, such as
    // `_finish`, already finds the new actor here.
    m_editor.m_pEditingSprite = actor;
    // The strip gains the new actor's tile before it is selected there.
    if (m_editor.m_pActors) m_editor.m_pActors->refresh();
    // Shown a frame later, once the stage holds it.
    m_editor.runAction(engine::act::call(&m_editor, &ProjectEditor::updateView));
}

// Chooses the dialog by what is being edited: the builder for an actor with skeleton parts, the
// stage's dialog for the background, and the general one for other actors.
void ProjectEditorActors::showProperties() {
    if (m_editor.getMainMenu()) m_editor.getMainMenu()->showDropdown(false);
    runtime::Sprite* actor = m_editor.m_pEditingSprite;
    if (!actor) return;
    // A character is dressed in its builder.
    if (!m_editor.isBackgroundSelected() && actor->getSkeletonParts()) return showCharacterBuilder();
    engine::Scene* scene = engine::Director::sharedInstance()->getRunningScene();
    if (!scene) return;
    if (m_editor.hasTutorial()) m_editor.layoutTutorials();
    Dialog* dialog = nullptr;
    if (m_editor.isBackgroundSelected()) {
        // While the background is selected, the edited sprite is the stage itself, so the same
        // pointer serves both dialogs.
        dialog = StageProperties::create(actor);
    } else {
        dialog = Properties::create(actor);
    }
    if (!dialog) return;
    dialog->setPosition({});
    scene->addChild(dialog, depth::kDialog);
    dialog->showCentered();
}

// Tells only that there are skeleton parts. `showCharacterBuilder` also asks `canEditSkeleton`, so
// it may still answer with a message when this is true.
bool ProjectEditorActors::currentCharacterIsBuildable() const {
    return m_editor.m_pEditingSprite && m_editor.m_pEditingSprite->getSkeletonParts();
}

void ProjectEditorActors::showCharacterBuilder() {
    runtime::Sprite* actor = m_editor.m_pEditingSprite;
    if (!actor || !actor->getSkeletonParts()) return;
    // Having parts is not enough: some skeletons can't be edited, and the user is told so instead
    // of seeing nothing happen.
    if (!actor->canEditSkeleton()) {
        m_editor._okPrompt(tr("TEXT_CHARACTER_ERROROPEN"));
        return;
    }
    engine::Scene* scene = engine::Director::sharedInstance()->getRunningScene();
    CharacterBuilder* builder =
        CharacterBuilder::createEditor(actor->getSkeletonType(), *actor->getSkeletonParts(), false);
    if (!scene || !builder) return;
    // The result comes after this method has ended, so `_editCharacter` looks up the edited actor
    // afresh rather than receiving the one used here.
    builder->setTarget(&m_editor, weakCall(&m_editor, [this](engine::Dictionary* result) { _editCharacter(result); }));
    scene->addChild(builder, depth::kDialog);
}

void ProjectEditorActors::_editCharacter(engine::Dictionary* result) {
    runtime::Sprite* actor = m_editor.m_pEditingSprite;
    // Everything is checked again, because the selection may have changed while the builder was
    // open. A null result leaves the character as it is.
    if (!result || !actor || !actor->getSkeletonParts()) return;
    const auto* skeleton = dynamic_cast<const engine::Dictionary*>(result->objectForKey("skeleton"));
    if (!skeleton) return;
    // The existing sprite takes on the new skeleton and is not replaced by another, so pointers to
    // it stay valid.
    actor->loadSkeleton(engine::unbox<std::string>(result->objectForKey("type")), partsOf(skeleton));
    m_editor.saveUndo();
    m_editor.setDirty(true);
}

bool ProjectEditorActors::addCharacter(engine::Dictionary* entry) {
    // A null entry, a missing key and a value of another type all end up as a null pointer here,
    // so one test covers them.
    const auto* skeleton = entry ? dynamic_cast<const engine::Dictionary*>(entry->objectForKey("skeleton")) : nullptr;
    if (!skeleton) return false;
    const std::string type = engine::unbox<std::string>(entry->objectForKey("type"));
    const CharacterParts parts = partsOf(skeleton);
    Runtime* runtime = Runtime::sharedInstance();
    const engine::Point offset = runtime->getStage() ? runtime->getStage()->getViewportOffset() : engine::Point();
    // Stored before the actor is made, so the character is kept for the builder even if the sprite
    // can't be created.
    data::Characters::addCharacter(type, parts);
    // The negated offset cancels the scrolling: with the view offset by (30, -10) the actor is
    // placed at (-30, 10), the middle of what is seen.
    runtime::Sprite* actor = runtime::Sprite::addSprite({.label = tr("TEXT_CHARACTER_ACTOR_NAME_ACTOR"),
                                                         .x = -offset.x,
                                                         .y = -offset.y,
                                                         .scale = kCharacterScale,
                                                         .rotation = 0,
                                                         .rotateLock = runtime::RotateLock::LeftRight,
                                                         .skeletonType = type,
                                                         .skeletonParts = parts});
    if (!actor) return false;
    util::JsonDocument script;
    // Attached before `addSprite` saves the undo step, so that the snapshot holds the actor
    // together with its script. If the text can't be parsed, the actor is still added, without a
    // script.
    if (util::JsonUtils::readFromString(script, kCharacterScript)) runtime::Serialize::deserializeScript(actor, script);
    // This is the class's own method, which selects and records an actor that already exists. The
    // sprite itself was created by the runtime's function of the same name above.
    addSprite(actor);
    return true;
}

void ProjectEditorActors::showController(bool show) {
    if (m_editor.getMainMenu()) m_editor.getMainMenu()->showDropdown(false);
    runtime::Sprite* actor = m_editor.m_pEditingSprite;
    // With `show` false the call does no more than close the menu's dropdown.
    if (!show || !actor || !actor->hasHardware()) return;
    // Under the responsive layout a message takes the controller's place, with a general error
    // text for languages other than English.
    if (data::AppFeatureFlags::appSupportsResponsiveLayout()) {
        m_editor._okPrompt(VexlorI18N::isEnglish() ? tr("TEXT_PROJECT_EDITOR_DRONE_CONTROLLER_COMING_SOON")
                                                   : tr("ANIM_GENERAL_ERROR_TEXT"));
        return;
    }
    engine::Scene* scene = engine::Director::sharedInstance()->getRunningScene();
    // A missing scene also gives a null controller, so the check below covers both cases.
    DeviceController* controller = scene ? DeviceController::create(colors::kPaleBlueText, actor) : nullptr;
    if (!controller) return;
    scene->addChild(controller, depth::kDialog);
    controller->showCentered();
}

void ProjectEditorActors::deleteCurrentActor() {
    if (!_isActorEdited()) return;
    m_editor._yesNoPrompt(tr("TEXT_CONFIRM_DELETEFMT", m_editor.m_pEditingSprite->getLabel()),
                          {.yes = tr("TEXT_CONFIRM_YES"),
                           .no = tr("TEXT_CONFIRM_NO"),
                           .accepted = weakCall(&m_editor, [this] { _deleteCurrentActor(); })});
}

void ProjectEditorActors::_deleteCurrentActor() {
    // Tested again, since the prompt is answered later and another sprite, or the stage, may be
    // selected by then.
    if (!_isActorEdited()) return;
    Runtime* runtime = Runtime::sharedInstance();
    // Keeps the sprite alive through the steps below, in which the editor moves on to another
    // sprite and the runtime removes this one.
    const engine::Ref<runtime::Sprite> actor = m_editor.m_pEditingSprite;
    // The editor turns to the stage before the removal, so that it never has a removed sprite as
    // its edited one.
    m_editor.editSprite(runtime->getBackground());
    runtime::ViewerLayer::sharedInstance()->hideOverlay();
    runtime->removeSprite(actor);
    m_editor.saveUndo();
    if (ActorSelector* strip = m_editor.m_pActors) {
        // The strip is rebuilt after the removal, so the deleted actor's tile is gone. The edited
        // sprite selected next is now the stage.
        strip->refresh();
        if (m_editor.isShowingCode()) strip->selectSprite(m_editor.m_pEditingSprite);
    }
    runtime::Sprite::updateHardwareDiscovery();
    m_editor.setDirty(true);
    m_editor._onEditorStateChangedByUser(EditorStateChangeType::ActorChanged);
}

void ProjectEditorActors::cloneCurrentActor() {
    if (!_isActorEdited()) return;
    runtime::Sprite* source = m_editor.m_pEditingSprite;
    // Held by a strong reference until the method ends, as the copy is still being positioned and
    // shown.
    const engine::Ref<runtime::Sprite> copy = source->clone(true);
    if (!copy) return;
    // Both sprites need a stage node for the shift. If either has none, the copy stays where
    // `clone` put it.
    if (runtime::SpriteObj* node = copy->getSpriteObj(); node && source->getSpriteObj()) {
        const runtime::SpriteObj* from = source->getSpriteObj();
        // A source at (100, 50) gives a copy at (120, 70).
        node->spriteSetPosition(from->spriteGetPositionX() + kCloneOffset, from->spriteGetPositionY() + kCloneOffset);
    }
    // The copy has a tile of its own before it is selected there.
    if (m_editor.m_pActors) m_editor.m_pActors->refresh();
    m_editor.editSprite(copy);
    m_editor.saveUndo();
    m_editor.setDirty(true);
}

// Gives the position in the properties' own coordinates, where the offset alone has to be undone;
// `_setSpritePosition` converts to the node's coordinates instead. With no stage the offset counts
// as zero.
runtime::SpriteProperties ProjectEditorActors::_inTheMiddle(std::string label) {
    runtime::Stage* stage = Runtime::sharedInstance()->getStage();
    const engine::Point offset = stage ? stage->getViewportOffset() : engine::Point();
    return {.label = std::move(label), .x = -offset.x, .y = -offset.y};
}

void ProjectEditorActors::_setSpritePosition(runtime::Sprite* actor, engine::Point point) {
    runtime::Stage* stage = Runtime::sharedInstance()->getStage();
    runtime::SpriteObj* node = actor ? actor->getSpriteObj() : nullptr;
    if (!stage || !node) return;
    const engine::Point offset = stage->getViewportOffset();
    // The node's coordinates are measured from a corner, so half the stage is added, and y runs
    // the opposite way to `point`. With a 480 by 360 stage and an offset of (40, 10), the point
    // (10, 20) lands at 240 + 10 - 40 = 210 and 180 - (20 - 10) = 170.
    node->spriteSetPosition(stage->getWidth() / 2 + point.x - offset.x, stage->getHeight() / 2 - (point.y - offset.y));
}

// For an actor that the runtime already holds: it is selected first and then recorded. Null is
// ignored and leaves no undo step.
void ProjectEditorActors::addSprite(runtime::Sprite* actor) {
    if (!actor) return;
    _edit(actor);
    _finish();
}

PaintEditor* ProjectEditorActors::openPaintEditor() {
    // Looked up by tag among the studio's children. The result is null if there is no such child
    // or if it is of another type.
    return dynamic_cast<PaintEditor*>(Studio::sharedInstance()->getChildByTag(PaintEditor::kTag));
}

void ProjectEditorActors::onMediaChooserPaintSelected() {
    auto frames = std::make_unique<PaintEditorImageManager>();
    const int blank = frames->addBlankPaintEditorImage();
    // The name is copied out now, because `frames` is moved into the paint editor on the next step
    // and is empty afterwards.
    const std::string name = frames->findImage(blank)->getName();
    PaintEditor* paint = PaintEditor::create(Runtime::sharedInstance()->getProjectPath(), "commit/",
                                             MediaTypes(MediaTypes::xImage), std::move(frames));
    if (!paint) return;
    // The actor is not made until the drawing is delivered, so opening the paint editor adds
    // nothing to the project.
    paint->setTarget(weakCall(&m_editor, [this](PaintEditor* sender, const std::vector<PaintEditorImage*>* images) {
        _addDrawingAsset(sender, images);
    }));
    paint->loadImage(engine::FileUtils::sharedInstance()->fullPathForFilename(runtime::Costume::kBlankUrl), name, true,
                     true, true);
    PaintEditor::present(paint);
}

void ProjectEditorActors::_addDrawingAsset(PaintEditor* /*sender*/, const std::vector<PaintEditorImage*>* images) {
    if (images && !images->empty()) {
        // The first drawing gives the actor its name, and all the drawings are handed over as its
        // costumes. Without any drawings no actor is made.
        runtime::Sprite* actor = runtime::Sprite::addSprite(_inTheMiddle(images->front()->getName()));
        if (actor && CostumesPanel::replaceCostumes(actor, images)) {
            actor->setCostume(0, true);
            _edit(actor);
        }
    }
    _finish();
}

void ProjectEditorActors::_editDrawingAsset(PaintEditor* /*sender*/, const std::vector<PaintEditorImage*>* images) {
    // The remembered actor is selected again by name before the edited sprite is read, so that the
    // drawings go to the actor they came from and not to whichever is selected now.
    if (m_editor.m_pBackgroundState) m_editor._setSelectedActorByName(m_editor.m_pBackgroundState->actorName);
    runtime::Sprite* actor = m_editor.m_pEditingSprite;
    if (!actor || !CostumesPanel::replaceCostumes(actor, images)) return;
    // The old costume list has been replaced, so the actor is put on the first of the new ones.
    actor->setCostume(0, true);
    if (m_editor.m_pActors) m_editor.m_pActors->refresh();
    m_editor.setDirty(true);
    m_editor.saveUndo();
}

void ProjectEditorActors::reopenPaintEditor(const ProjectBackgroundForegroundState& state) {
    Runtime* runtime = Runtime::sharedInstance();
    // An empty name stands for the stage. A name that no longer belongs to a sprite ends the
    // method without opening anything.
    runtime::Sprite* actor =
        state.actorName.empty() ? runtime->getBackground() : runtime->getSpriteByName(state.actorName);
    if (!actor) return;
    std::string file;
    // The loop runs to its end, so if several costumes share the name the last one supplies the
    // file. If none matches, the path stays empty.
    for (const auto& costume : actor->getCostumes()) {
        if (costume->getName() == state.costumeName) file = runtime::Costume::findAssetPath(costume->getUrl(), true);
    }
    // The stage is painted with scenes as its media type, other sprites with images.
    const bool stage = actor == runtime->getBackground();
    PaintEditor* paint = PaintEditor::create(
        runtime->getProjectPath(), "commit/", MediaTypes(stage ? MediaTypes::xScene : MediaTypes::xImage),
        std::make_unique<PaintEditorImageManager>(CostumesPanel::createPaintEditorImages(actor)));
    if (!paint) return;
    // Unlike a new drawing, the result goes to `_editDrawingAsset`, which replaces the costumes of
    // an existing sprite and adds no actor.
    paint->setTarget(weakCall(&m_editor, [this](PaintEditor* sender, const std::vector<PaintEditorImage*>* images) {
        _editDrawingAsset(sender, images);
    }));
    paint->loadImage(file, state.costumeName, true, true, true);
    PaintEditor::present(paint);
}

void ProjectEditorActors::copySpriteAssetsFromProject(runtime::Sprite* actor, std::string_view sourceDir,
                                                      std::string_view targetDir) {
    if (!actor) return;
    const std::string source = withSlash(sourceDir);
    const std::string target = withSlash(targetDir);
    // The result of each copy is ignored, so one missing file does not keep the others from being
    // copied.
    for (const auto& costume : actor->getCostumes()) copyProjectAsset(costume->getUrl(), source, target);
    for (const auto& sound : actor->getSounds()) {
        copyProjectAsset(sound->getUrl(), source, target);
        // Resolved after the copy, because the file may not be in this project before it.
        sound->setPath(runtime::Costume::findAssetPath(sound->getUrl(), true));
    }
}

bool ProjectEditorActors::copyProjectAsset(std::string_view name, std::string_view sourceDir,
                                           std::string_view targetDir) {
    // The name comes from another project's document, so it must stay inside the folders it is joined to.
    if (!util::isSafeRelativePath(name)) return false;
    // Done here as well as in `copySpriteAssetsFromProject`, since this method is public and may
    // be called with bare folder names.
    const std::string source = withSlash(sourceDir);
    const std::string target = withSlash(targetDir);
    // The first folder that holds the file wins, and the file goes into the folder of the same
    // name. If "a.png" lies only in the source's "commit/", it lands in the target's "commit/" and
    // no "assets/" folder is made.
    for (const std::string_view folder : {"assets/", "commit/"}) {
        const std::string from = source + std::string(folder) + std::string(name);
        if (!runtime::Utils::fileExists(from)) continue;
        const std::string into = target + std::string(folder);
        runtime::Utils::makeDirs(into);
        // Returns whatever the copy gives: once a file was found in "assets/", a failed copy does
        // not lead on to "commit/".
        return runtime::Utils::copyFile(from, into + std::string(name));
    }
    return false;
}

}
