/*
 * Keeps one scene registered with the runtime, the block views, the stage and a project's dialogs,
 * and passes what they ask on to the Designer of the moment. setProjectEditor() is where that
 * Designer changes, and it also clears away what the old one had opened over itself. Calls that
 * may lead to a change hold their own reference first, so the Designer outlives its own handler.
 * Adding actors needs a ProjectEditor, not just a Designer. Media choosers and project dialogs are
 * built here, since they lie over the editor rather than in it.
 */
#include "designer/Studio.h"

#include "editor/media/MediaChooser.h"
#include "engine/core/Containers.h"

#include "designer/Designer.h"
#include "designer/DesignerNavigation.h"
#include "designer/ProjectEditor.h"
#include "designer/canvas/CodeCanvas.h"
#include "designer/strip/ActorSelector.h"
#include "editor/paint/PaintEditor.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/scene/Director.h"
#include "runtime/model/Sprite.h"
#include "runtime/scheduler/Runtime.h"
#include "runtime/sound/SoundPolicy.h"
#include "runtime/stage/Stage.h"
#include "runtime/stage/StageMessageBox.h"
#include "widgets/dialogs/InfoDialog.h"
#include "widgets/layout/Style.h"

namespace editor {

namespace {

/// An editor's request while its chooser is open.
class MediaChoice : public engine::Object, public MediaChooserListener {
public:
    explicit MediaChoice(MediaChoiceRequest request) : m_request(std::move(request)) {}

    // Turns the chooser's dictionary into a ChosenMedia. An asset with a name and a file but no
    // "costumes" array leaves actorCostumes unset; an empty array sets it to an empty list, so the
    // receiver can tell the two apart.
    void pick(const engine::Dictionary* asset) const {
        if (!asset || !m_request.picked) return;
        // A missing key and a value that is not a string both give nullopt, never an empty string.
        const auto text = [](const engine::Dictionary* dict, std::string_view key) -> std::optional<std::string> {
            const auto* value = dynamic_cast<const engine::String*>(dict->objectForKey(key));
            return value ? std::optional(value->getValue()) : std::nullopt;
        };
        ChosenMedia chosen{.name = text(asset, "name"), .file = text(asset, "file")};
        if (const auto* costumes = dynamic_cast<const engine::Array*>(asset->objectForKey("costumes"))) {
            chosen.actorCostumes.emplace();
            for (engine::Object* object : *costumes) {
                // Entries that are not dictionaries are skipped, so the list may come out shorter
                // than the array.
                if (const auto* costume = dynamic_cast<const engine::Dictionary*>(object)) {
                    chosen.actorCostumes->push_back({text(costume, "name"), text(costume, "file")});
                }
            }
        }
        m_request.picked(chosen);
    }
    void onMediaChooserPaintSelected() override {
        if (m_request.paint) m_request.paint();
    }

private:
    MediaChoiceRequest m_request;
};

}

namespace {

constexpr int kDesignerZOrder = 1;
// How showProjectDialog() finds the dialog it opened before; no other child of the hub may carry
// this tag.
constexpr int kProjectDialogTag = 65453;

void resetMessageBox() {
    runtime::Runtime* runtime = runtime::Runtime::sharedInstance();
    if (runtime::Stage* stage = runtime->getStage()) stage->resetMessageBox();
}

}

// The static reference keeps the hub for the rest of the program. s_pInstance is set before
// init(), so isOnDisplay() already knows the hub there, but nothing that init() calls may come
// back to sharedInstance(): entering a static's initialiser again is undefined.
Studio* Studio::sharedInstance() {
    static engine::Ref<Studio> instance = [] {
        engine::Ref<Studio> studio = engine::makeRef<Studio>();
        s_pInstance = studio;
        studio->init();
        return studio;
    }();
    return instance;
}

bool Studio::isOnDisplay() {
    // The test for a hub comes first: with neither a hub nor a running scene, two null pointers
    // would compare equal.
    return s_pInstance && engine::Director::sharedInstance()->getRunningScene() == s_pInstance;
}

bool Studio::init() {
    data::SoundPolicyStack::push(data::DefaultSoundPolicy::create());
    runtime::Runtime::sharedInstance()->addRuntimeListener(this);
    EditorHost::install(this);
    runtime::StageEditor::install(this);
    runtime::ProjectDialogs::install(this);
    return true;
}

// Null only clears the place. Passing the Designer already on display takes it down and adds it
// again, and its dialogs are closed on the way.
void Studio::setProjectEditor(Designer* designer) {
    if (m_pProjectEditor) {
        // Often called from a handler of the old Designer: it lives on until the frame ends.
        engine::autorelease(m_pProjectEditor);
        // m_pProjectEditor still points to the old Designer here, so whatever its removal asks of
        // the hub still reaches it.
        m_pProjectEditor->removeFromParent();
        // A paint editor opened over it goes with it: the next editor would find it and paint on its drawing.
        while (engine::Node* paint = getChildByTag(PaintEditor::kTag)) paint->removeFromParent();
        // So do the dialogs that it or its project opened here: they would cover the next one, answer for a designer
        // that is gone, and be what Back closes first.
        const Children children = getChildren();
        // The loop walks a copy, because each removal changes the hub's own list of children.
        for (engine::Node* child : children) {
            if (child->getZOrder() >= depth::kDialog) child->removeFromParent();
        }
    }
    // Set before addChild(), so that a Designer which calls the hub while it enters the scene
    // finds itself there and not its predecessor.
    m_pProjectEditor = designer;
    if (designer) {
        designer->setAnchorPoint({0, 0});
        designer->setPosition({0, 0});
        // Tagged as every screen layer is, so that the app can tell which screen is on display.
        addChild(designer, kDesignerZOrder, tags::kScreenLayer);
    }
    resetMessageBox();
}

void Studio::reset() {
    setProjectEditor(nullptr);
}

void Studio::layout() {
    runtime::Runtime* runtime = runtime::Runtime::sharedInstance();
    // The message box belongs to the stage, not to the Designer, so it is laid out even when no
    // Designer is set.
    if (runtime::Stage* stage = runtime->getStage(); stage && stage->getMessageBox()) stage->getMessageBox()->layout();
    if (m_pProjectEditor) m_pProjectEditor->layout();
}

void Studio::pushSoundPolicy(data::SoundPolicy* policy) {
    // Null pushes nothing, so a caller that passed null must not pop either: it would take off a
    // policy that someone else pushed.
    if (policy) data::SoundPolicyStack::push(policy);
}

void Studio::popSoundPolicy() {
    data::SoundPolicyStack::pop();
}

void Studio::removeSoundPolicy(data::SoundPolicy* policy) {
    data::SoundPolicyStack::remove(policy);
}

data::SoundPolicy* Studio::getCurrentSoundPolicy() const {
    return data::SoundPolicyStack::current();
}

void Studio::runtimeEvent(std::string_view event, Argument first, Argument second) {
    // The Designer may replace itself while it handles the event.
    if (const engine::Ref<Designer> designer = m_pProjectEditor) designer->runtimeEvent(event, first, second);
}

engine::Rect Studio::getBottomRuntimeControlRectInScreenCoordinates() const {
    return m_pProjectEditor ? m_pProjectEditor->getBottomRuntimeControlRectInScreenCoordinates() : engine::Rect{};
}

engine::Rect Studio::getTopControlRectInScreenCoordinates() const {
    return m_pProjectEditor ? m_pProjectEditor->getTopControlRectInScreenCoordinates() : engine::Rect{};
}

void Studio::editSprite(runtime::Sprite* actor) {
    if (m_pProjectEditor) m_pProjectEditor->editSprite(actor);
}

void Studio::onSpriteSelected(runtime::Sprite* actor) {
    if (m_pProjectEditor) m_pProjectEditor->onSpriteSelected(actor);
}

runtime::Sprite* Studio::getEditingSprite() {
    return m_pProjectEditor ? m_pProjectEditor->getEditingSprite() : nullptr;
}

CodeCanvas* Studio::getEditor() const {
    return m_pProjectEditor ? m_pProjectEditor->getEditor() : nullptr;
}

ActorSelector* Studio::getActors() const {
    return m_pProjectEditor ? m_pProjectEditor->getActors() : nullptr;
}

ToolsPalette* Studio::getTools() const {
    return m_pProjectEditor ? m_pProjectEditor->getTools() : nullptr;
}

DragLayer* Studio::getDragLayer() const {
    return m_pProjectEditor ? m_pProjectEditor->getDragLayer() : nullptr;
}

void Studio::showEditor(bool show) {
    if (m_pProjectEditor) m_pProjectEditor->showEditor(show);
}

void Studio::editorViewSwitchedByUser() {
    if (m_pProjectEditor) m_pProjectEditor->onEditorViewSwitchedByUser();
}

void Studio::showProperties() {
    if (m_pProjectEditor) m_pProjectEditor->showProperties();
}

void Studio::showController(bool show) {
    if (m_pProjectEditor) m_pProjectEditor->showController(show);
}

void Studio::showPlayStop(bool visible) {
    if (m_pProjectEditor) m_pProjectEditor->showPlayStop(visible);
}

void Studio::addAsset() {
    if (m_pProjectEditor) m_pProjectEditor->addAsset();
}

// When no chooser can be made, the request is dropped and neither of its callbacks runs. The
// kinds, the theme and the touch priority are read before the request is moved into the
// MediaChoice; it must not be read after that.
void Studio::openMediaChooser(MediaChoiceRequest request) {
    MediaChooser* chooser = MediaChooser::create(request.kinds, request.reopenLastTheme);
    if (!chooser) return;
    if (request.touchPriority) {
        chooser->setCustomTouchPriority(*request.touchPriority);
        chooser->setDialogMaskTouchPriority(*request.touchPriority);
    }
    // The chooser retains its target, which also hears of the choice to draw.
    const auto choice = engine::makeRef<MediaChoice>(std::move(request));
    chooser->setListener(choice.get());
    // The callback holds a plain pointer, which is enough because the chooser that keeps the
    // callback also keeps the choice alive.
    chooser->setTarget(choice.get(), [choice = choice.get()](engine::Dictionary* asset) { choice->pick(asset); });
    // The chooser goes over whichever scene is running, which need not be the hub. Only as a child
    // of the hub is it among the dialogs that setProjectEditor() removes.
    if (engine::Scene* scene = engine::Director::sharedInstance()->getRunningScene()) {
        scene->addChild(chooser, depth::kDialog);
    }
}

bool Studio::addMediaActor(engine::Dictionary* actor) {
    // The cast gives null both for no Designer and for one of another kind, and the answer is then
    // false.
    auto* editor = dynamic_cast<ProjectEditor*>(m_pProjectEditor.get());
    return editor && editor->addMediaActor(actor);
}

bool Studio::addSprite(runtime::Sprite* actor) {
    auto* editor = dynamic_cast<ProjectEditor*>(m_pProjectEditor.get());
    if (!editor || !actor) return false;
    editor->addSprite(actor);
    // True says only that the actor was handed to the editor.
    return true;
}

void Studio::deleteCurrentActor() {
    if (m_pProjectEditor) m_pProjectEditor->deleteCurrentActor();
}

void Studio::cloneCurrentActor() {
    if (m_pProjectEditor) m_pProjectEditor->cloneCurrentActor();
}

void Studio::onAppEnterBackground() {
    // The local reference makes both calls below reach the same Designer, even if the first one
    // leads the hub to let it go.
    const engine::Ref<Designer> designer = m_pProjectEditor;
    if (!designer) return;
    // What the save below writes is the program, and a block held in the air is no part of it.
    designer->settleDrags();
    designer->onAppEnterBackground();
}

void Studio::onAppEnterForeground() {
    if (const engine::Ref<Designer> designer = m_pProjectEditor) designer->onAppEnterForeground();
}

void Studio::setDirty() {
    if (m_pProjectEditor) m_pProjectEditor->setDirty(true);
}

void Studio::saveUndo() {
    if (m_pProjectEditor) m_pProjectEditor->saveUndo();
}

void Studio::scriptsRedrawn() {
    // CanvasOverview reads this mark to decide on a new picture. Without it, edited scripts would
    // keep their old picture for as long as its size stayed the same.
    if (CodeCanvas* canvas = m_pProjectEditor ? m_pProjectEditor->getEditor() : nullptr) canvas->setOverviewDirty();
}

void Studio::refreshActors() {
    if (ActorSelector* actors = getActors()) actors->refresh();
}

void Studio::showPairingGuide(int page) {
    DesignerNavigation::current().showPairingGuide(this, page);
}

bool Studio::isBackgroundSelected() {
    runtime::Sprite* actor = getEditingSprite();
    // With nothing being edited the answer is false, even if there is no background either and
    // both pointers are null.
    return actor && actor == runtime::Runtime::sharedInstance()->getBackground();
}

void Studio::actorEdited() {
    if (m_pProjectEditor) m_pProjectEditor->setDirty(true);
}

bool Studio::extendsOffBottom(engine::Point corner, engine::Size size) {
    CodeCanvas* canvas = getEditor();
    // Without a canvas the default of EditorHost answers. The call must name the base class: a
    // plain call would come back to this override without end. The same holds for the two methods
    // below.
    return canvas ? canvas->extendsOffBottom(corner, size) : EditorHost::extendsOffBottom(corner, size);
}

bool Studio::extendsOffTop(engine::Point corner, engine::Size size, float& overflow) {
    CodeCanvas* canvas = getEditor();
    return canvas ? canvas->extendsOffTop(corner, size, overflow) : EditorHost::extendsOffTop(corner, size, overflow);
}

int Studio::getAdjustedUpperLeftX(engine::Point corner, engine::Size size) {
    CodeCanvas* canvas = getEditor();
    return canvas ? canvas->getAdjustedUpperLeftX(corner, size) : EditorHost::getAdjustedUpperLeftX(corner, size);
}

void Studio::showProjectDialog(std::string_view text, const runtime::ProjectDialogs::Options& options,
                               std::function<void()> dismissed) {
    if (engine::Node* open = getChildByTag(kProjectDialogTag)) open->removeFromParent();
    auto* dialog = appui::InfoDialog::create({.scrollbar = options.scrollbar, .legacyLayout = options.keptOnPhones});
    // Accepting and dismissing lead to the same callback, so the project learns that its dialog
    // closed but not how.
    const auto closed = [dismissed](appui::InfoDialog*) { engine::notify(engine::Callback<>(dismissed)); };
    dialog->setAcceptTarget(closed);
    dialog->setDismissTarget(closed);
    dialog->setTag(kProjectDialogTag);
    // At this depth the dialog is also among the children that setProjectEditor() clears away when
    // the Designer changes.
    addChild(dialog, depth::kDialog);
    // A project may lay out its dialog as a JSON array of rows; any other text is one row.
    dialog->show(text);
}

}
