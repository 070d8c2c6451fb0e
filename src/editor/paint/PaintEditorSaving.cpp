// Keeping the frames as costumes, and leaving the editor.

#include "editor/paint/PaintEditor.h"

#include "data/i18n/VexlorI18N.h"
#include "editor/paint/AnimationDialog.h"
#include "engine/actions/Actions.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "util/files/Directories.h"
#include "util/files/Files.h"
#include "util/text/Encodings.h"
#include "widgets/dialogs/InfoDialog.h"

namespace editor {

using engine::Color;
using engine::Point;

void PaintEditor::setSaveFolder(std::string projectDirectory, std::string saveSubdirectory) {
    // The two parts are joined exactly as given, and saving later appends file names the same way,
    // so any separators must already be in the strings.
    m_sProjectDirectory = std::move(projectDirectory);
    m_sSaveSubdirectory = std::move(saveSubdirectory);
    runtime::Utils::ensureDir(m_sProjectDirectory + m_sSaveSubdirectory);
}

// Crops the drawing out of the canvas, then clears the canvas and draws the crop back. The crop
// has to come first, because beginWithClear wipes what it reads. When there is no image or no
// texture, the canvas is left untouched.
void PaintEditor::_recenterDrawing() {
    // The drawing keeps its size and lands on the middle of this canvas, on whole pixels.
    const engine::Ref<engine::Image> image = cropDrawBuffer();
    engine::Texture* texture = image ? engine::Texture::createWithImage(image.get()) : nullptr;
    if (!texture) {
        return;
    }
    engine::Ref<engine::Sprite> sprite = engine::Sprite::createWithTexture(texture);
    sprite->setBlendFunc(engine::kBlendNormal);
    sprite->setAnchorPoint({0, 1});
    // Its corner on a whole pixel keeps the picture sharp.
    const int left = m_iWidth / 2 - image->getWidth() / 2;
    // The anchor is the sprite's top left corner, so half the image is added to the middle. On a
    // canvas 100 high, an image 31 high gets 50 + 15 = 65 and covers 34 to 65.
    const int top = m_iHeight / 2 + image->getHeight() / 2;
    sprite->setPosition({static_cast<float>(left), static_cast<float>(top)});
    m_pRenderTexture->beginWithClear();
    sprite->visit();
    m_pRenderTexture->end();
}

// Tries the sources in order: the live canvas for a lone frame, the frame's snapshot, then its
// original file. It overwrites m_iWidth and m_iHeight, and may redraw the canvas, so a caller that
// stays in the editor must put both back.
CanvasBuffer PaintEditor::_pixelsToSave(PaintEditorImage* frame) {
    // A negative size stands for a frame without one of its own, which gets the default.
    m_iWidth = frame->getCanvasWidth() < 0 ? kDefaultWidth : frame->getCanvasWidth();
    m_iHeight = frame->getCanvasHeight() < 0 ? kDefaultHeight : frame->getCanvasHeight();
    // Reading the canvas directly works only because, with a single frame in the list, no other
    // frame has been loaded over it.
    if (m_pFrames->getImagesCount() == 1 && !m_bScenes && frame == m_pImageBeingEdited) {
        _recenterDrawing();
        return getBuffer();
    }
    if (const std::optional<std::string> bytes = _readSnapshot(frame->getFilePath())) {
        CanvasBuffer buffer;
        buffer.width = m_iWidth;
        buffer.height = m_iHeight;
        buffer.bytes = std::make_unique<uint8_t[]>(buffer.size());
        std::memcpy(buffer.bytes.get(), bytes->data(), buffer.size());
        return buffer;
    }
    const std::string& original = frame->getOriginalFilePath();
    if (original.empty() || !runtime::Utils::fileExists(original)) {
        // A buffer without bytes tells _performSaveOperation that there is nothing to save, and
        // the frame is marked blank.
        return {};
    }
    // The load fits the canvas to the image, so the size is the one it leaves.
    loadImage(original, frame->getName(), false, false, true);
    return getBuffer();
}

// Writes each drawn frame as a PNG, hands the list to m_target and closes the editor. With no
// edits and no `force`, the gathering is skipped, yet m_target still runs, with an empty list, and
// the result is true.
bool PaintEditor::_performSaveOperation(bool force) {
    std::vector<PaintEditorImage*> saved;
    bool failed = false;
    // What the canvas shows, kept in memory: gathering the frames draws over it, and on a full disk no snapshot of
    // it may have reached the disk.
    CanvasBuffer shown;
    bool shownBlank = false;
    if (m_iEditCounter > 0 || force) {
        const std::string folder = m_sProjectDirectory + m_sSaveSubdirectory;
        if (m_pImageBeingEdited) {
            // _pixelsToSave takes the size from the frame, so the canvas size must be stored there
            // before the loop.
            m_pImageBeingEdited->setCanvasDimensions(m_iWidth, m_iHeight);
            shown = getBuffer();
            shownBlank = m_pImageBeingEdited->isBlank();
        }
        for (const auto& frame : m_pFrames->getImages()) {
            if (frame->isBlank() || frame->isMarkedForDelete()) {
                continue;
            }
            const CanvasBuffer pixels = _pixelsToSave(frame.get());
            Point centre;
            const engine::Ref<engine::Image> image = pixels.bytes ? cropBuffer(pixels, &centre) : nullptr;
            // Nothing is left after cropping, for instance when everything was erased. That makes
            // the frame blank but does not fail the save.
            if (!image) {
                frame->setIsBlank(true);
                continue;
            }
            // Without the project's folder every frame would go to one path: nothing is saved then.
            if (m_sProjectDirectory.empty() || !runtime::Utils::dirExists(folder)) {
                failed = true;
                break;
            }
            // The final name depends on the hash of the written file, so the image goes to a
            // unique draft first and is renamed afterwards. Frames with identical PNG bytes end up
            // with the same name.
            const std::string draft = folder + runtime::Utils::uniqueFileIn(folder, "drawing", ".png") + ".png";
            if (!image->saveToFile(draft)) {
                runtime::Utils::removeFile(draft);
                failed = true;
                break;
            }
            const std::string sha = runtime::Utils::sha(draft);
            const std::string name = "u" + sha + ".png";
            // An empty hash would name every such frame "u.png", so it counts as a failure, like a
            // failed rename.
            if (sha.empty() || !runtime::Utils::renameFile(draft, folder + name)) {
                runtime::Utils::removeFile(draft);
                failed = true;
                break;
            }
            // Set only after the rename, so the frame never refers to a draft. The name is stored
            // without the folder.
            frame->setSavedFilePath(name);
            frame->setCxCy(centre.x, centre.y);
            saved.push_back(frame.get());
        }
    }
    if (failed) {
        // Back to the frame being edited, as it was, and the child is told: a full disk must not look like a save.
        if (PaintEditorImage* current = m_pImageBeingEdited; current && shown.bytes) {
            // The size goes back first, since the bytes are handed over below without any
            // dimensions.
            m_iWidth = shown.width;
            m_iHeight = shown.height;
            current->setCanvasDimensions(m_iWidth, m_iHeight);
            current->setIsBlank(shownBlank);
            writeDataIntoDrawBufferAndResize(shown.bytes.get());
        }
        _okPrompt(VexlorI18N::get("PAINT_SAVE_FAILED"));
        return false;
    }
    if (m_target) {
        // `saved` is a local list of pointers to frames that m_pFrames holds, so the target must
        // copy the list if it needs it after the call.
        m_target(this, &saved);
    }
    _close();
    return true;
}

void PaintEditor::_close() {
    runAction(engine::act::removeSelf());
}

void PaintEditor::_discardChanges() {
    _close();
}

// Leaves at once when nothing was edited. Otherwise m_confirmation, if set, takes over the
// question entirely, and the built-in dialog is only the fallback.
void PaintEditor::dismiss() {
    // Back over the frames' preview closes the preview: the question would open beneath it.
    if (_closeAnimation()) return;
    if (m_iEditCounter < 1) {
        _close();
        return;
    }
    if (m_confirmation) {
        m_confirmation(this, hasBlankCostumes());
        return;
    }
    appui::InfoDialog* question = appui::InfoDialog::create({.background = appui::BackgroundType::Standard,
                                                             .buttons = appui::ConfirmButtonType::OrangeGray,
                                                             .touchPriority = -140,
                                                             .scrollbar = false,
                                                             .legacyLayout = true});
    if (!question) {
        // Without a dialog the editor stays open, so the changes are not lost unasked.
        return;
    }
    question->setYesNoButtonSpacing(16);
    question->setAppearType(AppearType::FromCenter);
    question->setRelativeButtonScaling(true);
    question->setButtonConfiguration(
        {.centered = false, .naturalWidths = true, .yesOnLeft = false, .bottomAnchored = false});
    if (hasBlankCostumes()) {
        // Empty frames cannot be saved: keep drawing, or throw the changes away.
        question->setAcceptTarget(engine::weakCall(this, &PaintEditor::_keepEditing));
        question->setCancelTarget(engine::weakCall(this, &PaintEditor::_discardChanges));
        question->showConfirm(VexlorI18N::get("ANIM_BLANK_COSTUMES"), VexlorI18N::get("ANIM_KEEP_EDITING"),
                              VexlorI18N::get("PAINT_CONFIRM_NO"));
    } else {
        question->setAcceptTarget(engine::weakCall(this, &PaintEditor::_saveChanges));
        question->setCancelTarget(engine::weakCall(this, &PaintEditor::_discardChanges));
        question->showConfirm(VexlorI18N::get("PAINT_CONFIRM_TEXT"), VexlorI18N::get("PAINT_CONFIRM_YES"),
                              VexlorI18N::get("PAINT_CONFIRM_NO"));
    }
    if (engine::Scene* scene = engine::Director::sharedInstance()->getRunningScene()) {
        scene->addChild(question, 200);
        // Tab and Enter answer it until it closes.
        giveFocusTo(question);
    }
}

// Not the opposite of hasNonBlankCostume: with one blank and one drawn frame both are true, and
// with only deleted frames both are false.
bool PaintEditor::hasBlankCostumes() const {
    for (const auto& frame : m_pFrames->getImages()) {
        if (!frame->isMarkedForDelete() && frame->isBlank()) return true;
    }
    return false;
}

bool PaintEditor::hasNonBlankCostume() const {
    for (const auto& frame : m_pFrames->getImages()) {
        if (!frame->isMarkedForDelete() && !frame->isBlank()) return true;
    }
    return false;
}

// The result says whether a preview was open. dismiss() uses it to stop there, while
// onAppEnterBackground ignores it and carries on.
bool PaintEditor::_closeAnimation() {
    engine::Scene* scene = engine::Director::sharedInstance()->getRunningScene();
    auto* animation = scene ? dynamic_cast<AnimationDialog*>(scene->getChildByTag(kAnimationTag)) : nullptr;
    if (!animation) return false;
    animation->stopAnimation();
    animation->setHideTransition(AppearType::None);
    animation->dismiss();
    return true;
}

// True means the frames were saved. False means either that nothing was drawn, and the editor
// closes, or that saving failed, and it stays open.
bool PaintEditor::onAppEnterBackground(std::string* name) {
    _closeAnimation();
    if (!hasNonBlankCostume()) {
        _close();
        return false;
    }
    const PaintEditorImage* reopen = m_pImageBeingEdited;
    // A blank frame is not saved, so the first drawn one is named instead. With a blank A being
    // edited, a deleted B and a drawn C, the name is C's.
    if (!reopen || reopen->isBlank()) {
        for (const auto& frame : m_pFrames->getImages()) {
            if (!frame->isMarkedForDelete() && !frame->isBlank()) {
                reopen = frame.get();
                break;
            }
        }
    }
    if (name && reopen) {
        *name = reopen->getName();
    }
    // Forced, so the frames are written even when the edit counter is 0. `name` is already filled
    // in by now, whether or not this succeeds.
    return _performSaveOperation(true);
}

}
