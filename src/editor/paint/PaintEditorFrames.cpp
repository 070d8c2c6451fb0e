// The editor's own history of the canvas and the frames, and what the frame strip does to the frames.

#include "editor/paint/PaintEditor.h"

#include "data/i18n/VexlorI18N.h"
#include "editor/MediaChoice.h"
#include "editor/paint/AnimationDialog.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "runtime/model/Costume.h"
#include "util/files/Files.h"

namespace editor {

using engine::Color;
using engine::Point;

namespace {

/// Dialogs over the editor, whose canvas and tool bar take touches before ordinary dialogs.
constexpr int kDialogTouchPriority = -178;

// An unexpected value ends up as Drawing too, because the function returns it after the switch
// instead of in a default branch.
command::ActionSnapshotType snapshotKind(ActionType kind) {
    switch (kind) {
        case ActionType::CostumeSwitch: return command::ActionSnapshotType::CostumeSwitch;
        case ActionType::FrameDeleted: return command::ActionSnapshotType::FrameDeleted;
        case ActionType::Drawing: break;
    }
    return command::ActionSnapshotType::Drawing;
}

}

// History

bool PaintEditor::saveUndo(ActionType kind) {
    // Without a canvas there is nothing to record, and the edit counter stays where it was.
    if (!m_pRenderTexture) {
        return false;
    }
    // An edit counts even when its snapshot cannot be kept (a full disk): else closing would throw the drawing away
    // without asking.
    ++m_iEditCounter;
    CanvasBuffer buffer = getBuffer();
    if (!buffer.bytes) {
        return false;
    }
    // The snapshot is given its length separately because the raw byte array does not carry one. A
    // canvas of 1024 x 768 gives 1024 * 768 * 4 = 3145728 bytes.
    const int64_t size = static_cast<int64_t>(buffer.size());
    auto snapshot = std::make_unique<command::ActionSnapshotCommand>(
        m_pImageBeingEdited ? m_pImageBeingEdited->getImageId() : -1, std::move(buffer.bytes), size);
    // Keeps where the frame's pixels came from before this snapshot, so that undoing can go back
    // to that file and centre. It has to be read before the command runs, as updateImageData
    // replaces both the path and the picture.
    if (m_pImageBeingEdited) {
        snapshot->setPreviousFilePathAndPosition(m_pImageBeingEdited->getFilePath(),
                                                 static_cast<float>(m_pImageBeingEdited->getCx()),
                                                 static_cast<float>(m_pImageBeingEdited->getCy()));
    }
    snapshot->setPaintEditor(this);
    snapshot->setType(snapshotKind(kind));
    // The command manager owns the snapshot from here on, so the local pointer must not be used
    // again. The listener and the buttons are refreshed whether or not storing worked.
    const bool stored = m_commands.execute(std::move(snapshot));
    if (m_pDataListener) m_pDataListener->onCurrentSelectionChanged();
    _configureUndoRedoButtons();
    return stored;
}

// Drops the history and its files, then everything that refers to them. The drawings on the canvas
// and the list of frames are left alone.
void PaintEditor::resetUndo() {
    m_commands.clear();
    // Only this editor's own folder: another editor may still be alive, closing or just opened.
    m_commands.emptyFolder();
    // The stored paths point into the folder just emptied. With an empty path a frame counts as
    // having no snapshot of its own.
    for (const auto& frame : m_pFrames->getImages()) {
        frame->setFilePath({});
    }
    // The next saveUndo brings the counter to 0, so a snapshot of the opening state is 0 and the
    // first edit after it is 1.
    m_iEditCounter = -1;
    _configureUndoRedoButtons();
}

// Undo never changes a frame the user is not looking at. When the newest snapshot belongs to
// another frame, this call only switches there and leaves the history as it is; the next call
// undoes it. With frame 3 on the canvas and a last snapshot of frame 7, the first undo shows 7 and
// the second takes its edit back.
void PaintEditor::undo() {
    if (!m_commands.canUndo()) {
        return;
    }
    const command::ActionSnapshotCommand* last = m_commands.getLastUndoCommand();
    if (m_pImageBeingEdited && last->getFrameId() != m_pImageBeingEdited->getImageId()) {
        switchToCostumeWithId(last->getFrameId());
        _dataChanged();
        return;
    }
    m_commands.undo();
    _dataChanged();
    _configureUndoRedoButtons();
}

// Like undo, this may spend one call on switching frames, but only when the command asks for it
// and its frame can be shown. A frame that is gone or marked for deletion cannot be switched to,
// so the command then runs directly and may itself bring the frame back.
void PaintEditor::redo() {
    if (!m_commands.canRedo()) {
        return;
    }
    const command::ActionSnapshotCommand* next = m_commands.getLastRedoCommand();
    const PaintEditorImage* frame = m_pFrames->findImage(next->getFrameId());
    if (next->shouldPerformSpecialRedo() && m_pImageBeingEdited &&
        next->getFrameId() != m_pImageBeingEdited->getImageId() && frame && !frame->isMarkedForDelete()) {
        switchToCostumeWithId(next->getFrameId());
        _dataChanged();
        return;
    }
    m_commands.redo();
    _dataChanged();
    _configureUndoRedoButtons();
}

// The id is not used: the path and a new picture cut from the canvas go to the frame being edited,
// so the canvas must already show the right pixels.
void PaintEditor::updateImageData(int /*frameId*/, const std::string& path) {
    if (!m_pImageBeingEdited) {
        return;
    }
    m_pImageBeingEdited->setFilePath(path);
    m_pImageBeingEdited->setImage(generateCroppedSpriteFromDrawBuffer());
}

// Lists the live frames by id, in list order. Frames 4, 5 and 6 with 5 marked for deletion give
// {4, 6}; restoreDataSnapshot turns such a list back into marks.
std::vector<int> PaintEditor::takeDataSnapshot() {
    std::vector<int> ids;
    for (const auto& frame : m_pFrames->getImages()) {
        if (!frame->isMarkedForDelete()) {
            ids.push_back(frame->getImageId());
        }
    }
    return ids;
}

std::string PaintEditor::takeNameSnapshot() {
    return m_pImageBeingEdited ? m_pImageBeingEdited->getName() : "";
}

int PaintEditor::takeReorderSnapshot() {
    return m_pImageBeingEdited ? m_pFrames->findIndexById(m_pImageBeingEdited->getImageId()) : -1;
}

// A file that is missing or does not match the current canvas size leaves both canvas and frame as
// they were. The canvas is written first because the frame's picture is cut from it.
void PaintEditor::restoreDrawing(const std::string& path, int /*frameId*/) {
    const std::optional<std::string> bytes = _readSnapshot(path);
    if (!bytes) {
        return;
    }
    writeDataIntoDrawBufferAndResize(reinterpret_cast<const uint8_t*>(bytes->data()));
    if (m_pImageBeingEdited) {
        m_pImageBeingEdited->setFilePath(path);
        m_pImageBeingEdited->setImage(generateCroppedSpriteFromDrawBuffer());
    }
}

// Deleted frames stay in the list with a mark, which is why they can return. All are marked and
// then the listed ones are freed: with frames 4, 5, 6 and ids {4, 6}, only 5 stays marked. Ids
// that are not found are skipped.
void PaintEditor::restoreDataSnapshot(const std::vector<int>& ids, int /*frameId*/) {
    m_pFrames->markAllForDeletion();
    for (const int id : ids) {
        if (PaintEditorImage* frame = m_pFrames->findImage(id)) {
            frame->setMarkedForDelete(false);
        }
    }
}

void PaintEditor::restoreNameSnapshot(const std::string& name, int frameId) {
    if (PaintEditorImage* frame = m_pFrames->findImage(frameId)) {
        frame->setName(name);
    }
}

void PaintEditor::restoreReorderSnapshot(int index, int frameId) {
    const int position = m_pFrames->findIndexById(frameId);
    // The reorder call takes a distance, not a target index. A frame now at 3 that was recorded at
    // 1 moves by 1 - 3 = -2.
    if (position >= 0 && position != index) {
        m_pFrames->performReorderOperation(position, index - position);
    }
}

// Frame operations

void PaintEditor::onEditImage(int id) {
    switchToCostumeWithId(id);
}

void PaintEditor::onImportImages(int /*id*/) {
    // Comes first, here and in the other operations that change frames, while the frames and the
    // canvas are still in their old state.
    _applySwitchCheck();
    // The callbacks hold counted references, so the editor object still exists when a choice
    // arrives, even if it has left the screen by then.
    chooseMedia(
        {.kinds = m_kinds & ~MediaTypes(MediaTypes::xCode),
         .reopenLastTheme = false,
         .picked = [editor = engine::Ref<PaintEditor>(this)](const ChosenMedia& media) { editor->_addAsset(media); },
         .paint = [editor = engine::Ref<PaintEditor>(this)] { editor->onMediaChooserPaintSelected(); },
         .touchPriority = kDialogTouchPriority});
}

void PaintEditor::onAnimateImages() {
    // These are plain pointers to frames owned by the image manager, so the frames must outlive
    // the preview's use of them.
    std::vector<PaintEditorImage*> frames;
    for (const auto& frame : m_pFrames->getImages()) {
        if (!frame->isMarkedForDelete()) frames.push_back(frame.get());
    }
    const engine::Size win = engine::Director::sharedInstance()->getWinSize();
    AnimationDialog* dialog = AnimationDialog::create({win.width * 0.9f, win.height * 0.9f}, std::move(frames));
    engine::Scene* scene = engine::Director::sharedInstance()->getRunningScene();
    if (!dialog || !scene) return;
    dialog->setCustomTouchPriority(kDialogTouchPriority);
    dialog->setDialogMaskTouchPriority(kDialogTouchPriority);
    dialog->setTag(kAnimationTag);
    scene->addChild(dialog, 210);
    dialog->showFromPoint(win.center());
    dialog->startAnimation();
}

void PaintEditor::onRenameImage(int id) {
    const PaintEditorImage* frame = m_pFrames->findImage(id);
    engine::Scene* scene = engine::Director::sharedInstance()->getRunningScene();
    if (!frame || !scene) return;
    NameEditor* dialog = NameEditor::create(frame->getName(), VexlorI18N::get("TEXT_PROJECTS_TILE_RENAME"));
    if (!dialog) return;
    dialog->setCustomTouchPriority(kDialogTouchPriority);
    dialog->setDialogMaskTouchPriority(kDialogTouchPriority);
    dialog->setAcceptTarget(this, &PaintEditor::_confirmRenameEntered);
    scene->addChild(dialog, 200);
    dialog->showCentered();
}

void PaintEditor::_addAsset(const ChosenMedia& media) {
    _applySwitchCheck();
    std::vector<ChosenMedia::Costume> costumes;
    if (media.actorCostumes) {
        costumes = *media.actorCostumes;
    } else {
        // A single picture becomes a list of one, so both kinds of choice go through the same
        // loop.
        costumes.push_back({media.name, media.file});
    }
    int first = -1;
    for (const ChosenMedia::Costume& entry : costumes) {
        const auto costume = engine::makeRef<runtime::Costume>(entry.name.value_or(""), entry.file.value_or(""));
        const std::string path = runtime::Costume::findAssetPath(costume->getUrl(), true);
        // A picture that cannot be found or loaded still yields a frame, showing the blank
        // picture.
        engine::Sprite* sprite =
            !path.empty() && runtime::Utils::fileExists(path) ? engine::Sprite::create(path) : nullptr;
        auto frame = std::make_unique<PaintEditorImage>(sprite ? sprite : _blankSprite(), costume->getName(),
                                                        costume->getCx(), costume->getCy(), -1, -1);
        // The original path lets restorePreviousFilePathAndPosition load the picture again when
        // the frame has no snapshot to return to.
        frame->setOriginalFilePath(path.empty() ? std::string(kBlankFile) : path);
        const int id = m_pFrames->addPaintEditorImage(std::move(frame));
        if (first < 0) first = id;
    }
    if (first < 0) return;
    if (media.actorCostumes) {
        if (m_pImageBeingEdited) m_pImageBeingEdited->setSelected(false);
        if (PaintEditorImage* added = m_pFrames->findImage(first)) added->setSelected(true);
    }
    switchToCostumeWithId(first);
    _dataChanged();
    // One snapshot covers all the added frames. It is taken after the switch, so it belongs to the
    // first of them.
    saveUndo(ActionType::Drawing);
}

void PaintEditor::onDeleteImage(int id) {
    _applySwitchCheck();
    const int next = m_pFrames->deleteImage(id);
    switchToCostumeWithId(next);
    _dataChanged();
    // Recorded after the switch, so the snapshot holds the canvas and id of the frame shown next,
    // not those of the deleted one.
    saveUndo(ActionType::FrameDeleted);
}

void PaintEditor::onDuplicateImage(int id, int position) {
    _applySwitchCheck();
    const int copy = m_pFrames->duplicateImage(id, position);
    _dataChanged();
    switchToCostumeWithId(copy);
    _dataChanged();
    // The copy has no pixels of its own yet, so the canvas still shows the original's and this snapshot gives
    // them to the copy.
    saveUndo(ActionType::Drawing);
}

void PaintEditor::onReorderImage(int id, int direction) {
    _applySwitchCheck();
    const int position = m_pFrames->findIndexById(id);
    if (direction == 0 || position < 0) {
        return;
    }
    m_pFrames->performReorderOperation(position, direction);
    _dataChanged();
    saveUndo(ActionType::Drawing);
}

void PaintEditor::onMediaChooserPaintSelected() {
    _applySwitchCheck();
    switchToCostumeWithId(m_pFrames->addBlankPaintEditorImage());
    _dataChanged();
    saveUndo(ActionType::Drawing);
}

// Returns an empty text when the name is accepted and the message to show when it is refused.
std::string PaintEditor::_confirmRename(const std::string& name) {
    if (name.empty()) {
        return VexlorI18N::get("ANIM_GENERAL_ERROR_TEXT");
    }
    // An unchanged name is accepted without a history entry. This has to precede the uniqueness
    // test, since the frame's own name is already in the list.
    if (!m_pImageBeingEdited || name == m_pImageBeingEdited->getName()) {
        return {};
    }
    if (!m_pFrames->isUniqueName(name)) {
        return VexlorI18N::get("ANIM_UNIQUE_COSTUME_NAME");
    }
    _applySwitchCheck();
    m_pImageBeingEdited->setName(name);
    _dataChanged();
    saveUndo(ActionType::Drawing);
    return {};
}

void PaintEditor::restoreComplete() {
    _dataChanged();
}

// Takes a frame back to what it showed before a snapshot: its earlier snapshot file if that can be
// read, otherwise the picture it was opened from.
void PaintEditor::restorePreviousFilePathAndPosition(const std::string& path, int frameId, double cx, double cy) {
    PaintEditorImage* frame = m_pFrames->findImage(frameId);
    if (frame) {
        // The size must be set before reading, because only a file of exactly width x height x 4
        // bytes is accepted: 640 x 480 needs 1228800. A negative size stands for the default
        // canvas.
        m_iWidth = frame->getCanvasWidth() < 0 ? kDefaultWidth : frame->getCanvasWidth();
        m_iHeight = frame->getCanvasHeight() < 0 ? kDefaultHeight : frame->getCanvasHeight();
    }
    if (const std::optional<std::string> bytes = _readSnapshot(path)) {
        writeDataIntoDrawBufferAndResize(reinterpret_cast<const uint8_t*>(bytes->data()));
        if (m_pImageBeingEdited) {
            m_pImageBeingEdited->setFilePath(path);
            m_pImageBeingEdited->setImage(generateCroppedSpriteFromDrawBuffer());
        }
        return;
    }
    if (frame && !frame->getOriginalFilePath().empty()) {
        frame->setCxCy(cx, cy);
        // The first flag keeps the history, which is still in use while a command is being undone.
        loadImage(frame->getOriginalFilePath(), frame->getName(), false, true, true);
        frame->setImage(engine::Sprite::create(frame->getOriginalFilePath()));
        frame->setFilePath({});
    }
}

// Frames marked for deletion count as well, since an undo can bring them back and they then need
// their file.
bool PaintEditor::isSnapshotFileInUse(const std::string& path) const {
    for (const auto& frame : m_pFrames->getImages()) {
        if (frame->getFilePath() == path) {
            return true;
        }
    }
    return false;
}

}
