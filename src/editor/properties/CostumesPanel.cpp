/*
 * Shows an actor's costumes as rows and carries each edit back to the actor. refresh rebuilds the
 * rows from the costume list and ends in layout; each control's tag is a base plus the costume's
 * index, which the handlers subtract again. Handlers change the actor, have the host refresh its
 * actors, and finish with _changed. The paint editor receives the whole costume list as frames and
 * returns a whole list, which replaces the old one. m_iPaintIndex remembers which costume was
 * opened until the next refresh clears it.
 */
#include "editor/properties/CostumesPanel.h"

#include <algorithm>

#include "data/AppFeatureFlags.h"
#include "data/i18n/VexlorI18N.h"
#include "editor/EditorHost.h"
#include "editor/MediaChoice.h"
#include "editor/characters/CharacterBuilder.h"
#include "editor/paint/PaintEditor.h"
#include "engine/core/Containers.h"
#include "engine/core/FileUtils.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "engine/ui/ScrollView.h"
#include "runtime/model/Costume.h"
#include "runtime/model/Sprite.h"
#include "runtime/scheduler/Runtime.h"
#include "util/files/Files.h"
#include "widgets/buttons/ImageButton.h"
#include "widgets/buttons/SpriteButton.h"
#include "widgets/layout/Style.h"

using namespace engine;

namespace editor {

namespace {

using namespace rows;

// Both the name and the blank picture have to match on an actor with skeleton parts. A costume
// that merely shares the placeholder's name but has a picture of its own is therefore still listed
// and painted.
bool isPlaceholder(const runtime::Sprite& actor, const runtime::Costume& costume) {
    return actor.getSkeletonParts() && costume.getName() == runtime::Sprite::kSkeletonCostumeName &&
           costume.getUrl() == runtime::Costume::kBlankUrl;
}

std::string costumeName(std::string_view key, const std::string& name, int counter = 0) {
    return VexlorI18N::format(key, name, counter);
}

}

// The order matters: the actor decides the add button's text, and refresh ends in layout, which
// uses the add button and the scroll view. All three must exist before refresh runs.
bool CostumesPanel::init(runtime::Sprite* actor, Size size) {
    m_pActor = actor;
    if (!PropertiesPanel::init(size)) return false;
    setContentSize(size);

    // With the responsive layout m_pTitle stays null, and layout then gives its space to the rows.
    if (!data::AppFeatureFlags::appSupportsResponsiveLayout()) {
        m_pTitle = makePanelLabel(this, VexlorI18N::get("TEXT_PROP_COSTUMES"));
    }

    m_pAddButton =
        makeAddButton(_isStage() ? VexlorI18N::get("TEXT_PROP_ADDSCENE") : VexlorI18N::get("TEXT_PROP_ADDCOSTUME"),
                      weakCall(this, &CostumesPanel::addCostume));
    m_pAddMenu = addMenu(this, {m_pAddButton}, kTouchPriority);
    m_pAddMenu->setPosition({});

    m_pScroll = ScrollView::create(size);
    m_pScroll->setDirection(ScrollDirection::Vertical);
    m_pScroll->setTouchPriority(kTouchPriority);
    m_pScroll->setAnchorPoint({});
    m_pScroll->setPosition({});
    addChild(m_pScroll);
    refresh();
    return true;
}

// A missing actor counts as the stage, so the button text and the media kinds have an answer even
// without one.
bool CostumesPanel::_isStage() const {
    return !m_pActor || m_pActor == runtime::Runtime::sharedInstance()->getBackground();
}

MediaTypes CostumesPanel::_kinds() const {
    return _isStage() ? MediaTypes(MediaTypes::xScene) : MediaTypes(MediaTypes::xImage);
}

// Gives null when the panel has no actor, because refresh then returns before it makes the menu.
Menu* CostumesPanel::getRowMenu() const {
    return dynamic_cast<Menu*>(m_pScroll->getContainer()->getChildByTag(kRowMenuTag));
}

EditBox* CostumesPanel::getNameBox(int index) const {
    return dynamic_cast<EditBox*>(m_pScroll->getContainer()->getChildByTag(kNameTag + index));
}

void CostumesPanel::refresh() {
    // The rows are about to be rebuilt from the current list, so an index remembered for painting
    // may no longer fit. _paintResult must read it before it calls refresh.
    m_iPaintIndex = -1;
    Node* rows = m_pScroll->getContainer();
    rows->removeAllChildrenWithCleanup(true);
    if (!m_pActor) return;
    const auto& costumes = m_pActor->getCostumes();
    const float viewHeight = m_pScroll->getViewSize().height;
    // The content is never shorter than the view, so a few rows still begin at its top. With a
    // view of 500 and a pitch of 100, two rows give 500 and eight give 800.
    const float height = std::max(viewHeight, dp(kRowPitch) * static_cast<float>(costumes.size()));
    m_pScroll->setContentSize({m_pScroll->getViewSize().width, height});
    float base = height - dp(kFirstRowDrop);
    // Every actor but the stage keeps at least one costume.
    const bool keepLast = costumes.size() == 1 && m_pActor->getSpriteObj();
    Menu::Items buttons;
    for (size_t i = 0; i < costumes.size(); ++i, base -= dp(kRowPitch)) {
        runtime::Costume* costume = costumes[i].get();
        // Skipping does not renumber: tags use the index in the actor's own list. With the
        // placeholder at 0, the first visible row has index 1, which is what the handlers pass to
        // getCostume.
        if (isPlaceholder(*m_pActor, *costume)) continue;
        const int index = static_cast<int>(i);
        const float line = base + dp(kRowLine);

        Texture* preview = costume->getPreviewTexture();
        Sprite* picture = preview ? Sprite::createWithTexture(preview) : makeSprite(runtime::Costume::kBlankUrl);
        Node* thumbnail = makeGroup(dpSize(kThumbnail, kThumbnail));
        scaleToFit(picture, dpSize(kThumbnail, kThumbnail));
        picture->setPosition(thumbnail->getContentSize().center());
        thumbnail->addChild(picture);
        MenuItem* show = SpriteButton::create(thumbnail, weakCall(this, &CostumesPanel::switchCostume));
        show->setTag(kThumbnailTag + index);
        place(show, Anchor::Left, {0, line});
        buttons.push_back(show);

        EditBox* name = makeNameBox(dpSize(kNameWidth, kNameHeight), costume->getName(), this);
        name->setTag(kNameTag + index);
        name->setPosition({widthOf(show) + dp(kGap), line});
        rows->addChild(name);
        float x = name->getPositionX() + widthOf(name) + dp(kGap);

        // Captures x by reference, so each button starts where the last one ended plus a gap. When
        // the remove button is left out, copy and edit move left into its place.
        auto addButton = [&](std::string_view image, int tag, void (CostumesPanel::*handler)(MenuItem*)) {
            MenuItem* button = ImageButton::create(image, weakCall(this, handler));
            button->setTag(tag + index);
            place(button, Anchor::Left, {x, line});
            buttons.push_back(button);
            x += widthOf(button) + dp(kGap);
            return button;
        };
        if (!keepLast) addButton("ide/prop-remove.png", kRemoveTag, &CostumesPanel::deleteCostume);
        addButton("ide/small-copy.png", kCopyTag, &CostumesPanel::copyCostume);
        addButton("ide/small-edit.png", kEditTag, &CostumesPanel::editCostume);
    }
    Menu* menu = addMenu(rows, buttons, kTouchPriority);
    menu->setPosition({});
    // layout passes this tag to fitRows and getRowMenu looks the menu up by it. The name boxes are
    // not in the menu; they sit beside it in the scroll container.
    menu->setTag(kRowMenuTag);
    layout();
}

// Centres a row by halving the width it leaves over. The row is the thumbnail, the name box, three
// buttons and the four gaps between these five parts, with each button taken to be as wide as the
// remove button. A panel of 1000 with a row of 600 gives 200.
float CostumesPanel::_getLineOffset() const {
    if (!data::AppFeatureFlags::appSupportsResponsiveLayout()) return 0;
    const float removeWidth = widthOf(makeSprite("ide/prop-remove.png"));
    return (getContentSize().width - (dp(kThumbnail + kNameWidth + 4 * kGap) + 3 * removeWidth)) / 2;
}

// Works down from the top edge, with y as the upper limit of what is still free. With a height of
// 600, a margin of 20, a title line of 40 and a button of 50, the title is centred at 560, the
// button's top is at 520, and the scroll view is 430 high from 20 to 450, one margin below the
// button.
void CostumesPanel::layout() {
    const Size size = getContentSize();
    const float offset = _getLineOffset();
    float y = size.height - dp(kMargin);
    if (m_pTitle) {
        const float line = std::max(heightOf(m_pTitle), heightOf(m_pAddButton));
        m_pTitle->setPosition({dp(kMargin) + offset, y - line / 2});
        y -= line + dp(kMargin);
    }
    place(m_pAddButton, Anchor::TopLeft, {dp(kMargin) + offset, y});
    m_pScroll->setViewSize({size.width - 2 * dp(kMargin), y - heightOf(m_pAddButton) - 2 * dp(kMargin)});
    m_pScroll->setPosition({dp(kMargin), dp(kMargin)});
    if (!m_pActor) return;
    fitRows(m_pScroll, size.width - 2 * dp(kMargin), offset, kRowMenuTag);
}

// Callers come here after the actor has changed, so the host meets the finished state. Passing
// false marks the project dirty without an undo step, as switching costumes does.
void CostumesPanel::_changed(bool undo) {
    EditorHost& host = EditorHost::current();
    host.setDirty();
    if (undo) host.saveUndo();
}

void CostumesPanel::addCostume(MenuItem* /*sender*/) {
    if (!m_pActor) return;
    // Both callbacks hold a Ref to the panel instead of a plain pointer, since the choice arrives
    // later, when the chooser reports it.
    chooseMedia({.kinds = _kinds(),
                 .reopenLastTheme = true,
                 .picked = [panel = Ref<CostumesPanel>(this)](const ChosenMedia& media) { panel->_addCostume(media); },
                 .paint = [panel = Ref<CostumesPanel>(this)] { panel->onMediaChooserPaintSelected(); }});
}

void CostumesPanel::_addCostume(const ChosenMedia& media) {
    if (!m_pActor) return;
    // A choice that brings a whole set of costumes adds them all and shows the actor's costume 0,
    // which is the first of the full list, not of the added ones. A single picture takes the other
    // branch. A missing name or file becomes an empty string.
    if (media.actorCostumes) {
        for (const ChosenMedia::Costume& entry : *media.actorCostumes) {
            m_pActor->addCostume(makeRef<runtime::Costume>(entry.name.value_or(""), entry.file.value_or("")));
        }
        m_pActor->setCostume(0);
    } else {
        m_pActor->addCostume(makeRef<runtime::Costume>(media.name.value_or(""), media.file.value_or("")));
        m_pActor->setCostume(-1);
    }
    refresh();
    EditorHost::current().refreshActors();
    _changed(true);
}

std::vector<std::unique_ptr<PaintEditorImage>> CostumesPanel::createPaintEditorImages(runtime::Sprite* actor) {
    std::vector<std::unique_ptr<PaintEditorImage>> frames;
    if (!actor) return frames;
    for (const auto& costume : actor->getCostumes()) {
        if (isPlaceholder(*actor, *costume)) continue;
        const std::string path = runtime::Costume::findAssetPath(costume->getUrl(), true);
        Sprite* sprite = !path.empty() && runtime::Utils::fileExists(path) ? Sprite::create(path) : nullptr;
        // A costume whose file is gone shows as a new drawing, so that nothing else is saved in its place.
        if (!sprite) sprite = makeSprite(runtime::Costume::kBlankUrl);
        auto frame =
            std::make_unique<PaintEditorImage>(sprite, costume->getName(), costume->getCx(), costume->getCy(), -1, -1);
        frame->setOriginalFilePath(path.empty() ? std::string(runtime::Costume::kBlankUrl) : path);
        frames.push_back(std::move(frame));
    }
    return frames;
}

void CostumesPanel::_openPaintEditor(std::vector<std::unique_ptr<PaintEditorImage>> frames, const std::string& file,
                                     const std::string& name, bool newDrawing) {
    // The manager takes over the frames. A new drawing is added as one more frame, and its name
    // must be read before the manager moves into the editor below.
    auto manager = std::make_unique<PaintEditorImageManager>(std::move(frames));
    std::string loadName = name;
    if (newDrawing) {
        const int id = manager->addBlankPaintEditorImage();
        loadName = manager->findImage(id)->getName();
    }
    PaintEditor* editor = PaintEditor::create(runtime::Runtime::sharedInstance()->getProjectPath(), "commit/", _kinds(),
                                              std::move(manager));
    if (!editor) return;
    editor->setTarget(weakCall(this, newDrawing ? &CostumesPanel::_addDrawingCostume : &CostumesPanel::_editCostume));
    editor->loadImage(file, loadName, true, true, true);
    PaintEditor::present(editor);
}

void CostumesPanel::onMediaChooserPaintSelected() {
    if (!m_pActor) return;
    // The existing costumes go along with the new drawing because the editor's result replaces the
    // full list. Sending only the blank frame would leave the others out of it.
    _openPaintEditor(createPaintEditorImages(m_pActor),
                     FileUtils::sharedInstance()->fullPathForFilename(runtime::Costume::kBlankUrl), "", true);
}

void CostumesPanel::editCostume(MenuItem* sender) {
    const int index = sender->getTag() - kEditTag;
    if (!m_pActor || !m_pActor->hasCostumeIdx(index)) return;
    m_iPaintIndex = index;
    runtime::Costume* costume = m_pActor->getCostume(index);
    _openPaintEditor(createPaintEditorImages(m_pActor), runtime::Costume::findAssetPath(costume->getUrl(), true),
                     costume->getName(), false);
}

bool CostumesPanel::replaceCostumes(runtime::Sprite* actor, const std::vector<PaintEditorImage*>* images) {
    if (!actor || !images || images->empty()) return false;
    // Holds the placeholder itself, since deleteAllCostumes drops the actor's own reference. It
    // goes back first: a placeholder followed by A and B, with A, B and C returned, becomes
    // placeholder, A, B, C.
    engine::Ref<runtime::Costume> placeholder;
    for (const auto& costume : actor->getCostumes()) {
        if (isPlaceholder(*actor, *costume)) placeholder = costume;
    }
    actor->deleteAllCostumes();
    if (placeholder) actor->addCostume(placeholder);
    for (const PaintEditorImage* image : *images) {
        actor->addCostume(
            makeRef<runtime::Costume>(image->getName(), image->getSavedFilePath(), image->getCx(), image->getCy()));
    }
    return true;
}

void CostumesPanel::_paintResult(const std::vector<PaintEditorImage*>* images) {
    // Taken before refresh resets it. The index counts the placeholder too, so when that was
    // first, 2 still means the second painted costume after the replacement.
    const int index = m_iPaintIndex;
    if (!replaceCostumes(m_pActor, images)) return;
    const int count = m_pActor->getNumCostumes();
    m_pActor->setCostume(count < index ? 0 : index, true);
    EditorHost::current().refreshActors();
    refresh();
    _changed(true);
}

void CostumesPanel::_editCostume(PaintEditor* /*sender*/, const std::vector<PaintEditorImage*>* images) {
    _paintResult(images);
}

void CostumesPanel::_addDrawingCostume(PaintEditor* /*sender*/, const std::vector<PaintEditorImage*>* images) {
    _paintResult(images);
}

void CostumesPanel::editCharacter(Object* /*sender*/) {
    // The parts are dereferenced below, so an actor without a skeleton has to leave here.
    if (!m_pActor || !m_pActor->getSkeletonParts()) return;
    Scene* scene = Director::sharedInstance()->getRunningScene();
    if (!scene) return;
    CharacterBuilder* builder =
        CharacterBuilder::createEditor(m_pActor->getSkeletonType(), *m_pActor->getSkeletonParts(), true);
    if (!builder) return;
    builder->setTarget(this, weakCall(this, &CostumesPanel::_editCharacter));
    scene->addChild(builder, depth::kDialog);
}

void CostumesPanel::_editCharacter(Dictionary* costume) {
    // A null result or one without a skeleton dictionary leaves the actor untouched and records no
    // undo step.
    const auto* skeleton = costume ? dynamic_cast<const Dictionary*>(costume->objectForKey("skeleton")) : nullptr;
    if (!m_pActor || !skeleton) return;
    m_pActor->loadSkeleton(unbox<std::string>(costume->objectForKey("type")), partsOf(skeleton));
    refresh();
    EditorHost::current().refreshActors();
    _changed(true);
}

void CostumesPanel::copyCostume(MenuItem* sender) {
    const int index = sender->getTag() - kCopyTag;
    if (!m_pActor || !m_pActor->hasCostumeIdx(index)) return;
    const runtime::Costume* source = m_pActor->getCostume(index);
    std::string name = costumeName("TEXT_COSTUME_NAME_FIRST_COPY_FORMAT", source->getName());
    // Tries the plain copy name first, then numbered ones until one is free. If the plain name and
    // numbers 1 and 2 are taken, the copy gets 3. The loop relies on the translated format
    // including the counter, or the name would never change.
    for (int counter = 1; m_pActor->hasCostumeWithName(name); ++counter) {
        name = costumeName("TEXT_COSTUME_NAME_COPY_FORMAT", source->getName(), counter);
    }
    m_pActor->addCostume(source->copyAs(name));
    EditorHost::current().refreshActors();
    refresh();
    _changed(true);
}

void CostumesPanel::switchCostume(MenuItem* sender) {
    const int index = sender->getTag() - kThumbnailTag;
    if (!m_pActor || !m_pActor->hasCostumeIdx(index)) return;
    m_pActor->setCostume(index);
    EditorHost::current().refreshActors();
    _changed(false);
}

void CostumesPanel::deleteCostume(MenuItem* sender) {
    // Read the tag before refresh, which removes the row that the sender belongs to.
    const int index = sender->getTag() - kRemoveTag;
    if (!m_pActor) return;
    if (m_pActor->hasCostumeIdx(index)) {
        m_pActor->deleteCostumeByName(m_pActor->getCostume(index)->getName());
        refresh();
        EditorHost::current().refreshActors();
    }
    _changed(true);
}

void CostumesPanel::editBoxEditingDidEnd(EditBox* box) {
    const int index = box->getTag() - kNameTag;
    if (!m_pActor || !m_pActor->hasCostumeIdx(index)) return;
    runtime::Costume* costume = m_pActor->getCostume(index);
    // Leaving the box without a change must not mark the project dirty or add an undo step.
    if (box->getText() == costume->getName()) return;
    if (m_pActor->renameCostume(costume, box->getText())) {
        EditorHost::current().refreshActors();
        _changed(true);
    } else {
        // The rename was refused, so the box returns to the name the costume still has. A
        // successful rename needs no refresh, as the box already shows the new text.
        box->setText(costume->getName());
    }
}

}
