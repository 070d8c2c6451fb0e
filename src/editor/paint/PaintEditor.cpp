/*
 * Keeps one drawing canvas, a render texture, and the controls around it: tool column, colour
 * strip, frame strip and undo buttons. Opening a frame sets the canvas size first, then fills the
 * canvas from the frame's raw pixel snapshot, else from its picture file, and turns it into a
 * blank drawing when that file is gone. Raw canvas bytes start with the bottom row, and getBuffer,
 * floodFill, cropBuffer and _drawRaw have to agree on that. Menu actions change the canvas first
 * and then record it with saveUndo. Colour and opacity are stored per tool, with the shapes
 * sharing one of each.
 */
#include "editor/paint/PaintEditor.h"

#include <cmath>
#include <cstring>

#include "data/i18n/VexlorI18N.h"
#include "data/storage/Prefs.h"
#include "editor/EditorHost.h"
#include "editor/paint/ImageSelectorToggle.h"
#include "editor/paint/PaintEditorImageSelector.h"
#include "editor/values/pickers/Palette.h"
#include "engine/actions/Actions.h"
#include "engine/core/NotificationCenter.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "util/Dp.h"
#include "util/files/Files.h"
#include "widgets/buttons/ImageButton.h"
#include "widgets/layout/Style.h"
#include "widgets/menus/VexlorMenuItem.h"
#include "widgets/screen/MenuId.h"
#include "widgets/text/IconLabel.h"

namespace editor {

using engine::Color;
using engine::Point;

namespace {

/// The canvas that holds an image of `width` x `height` at its own size, keeping the 4:3 shape.
struct CanvasFit {
    // Canvas size relative to the default one; _recreateResizedDrawBuffer divides by it so that a
    // larger canvas still covers the same area on screen.
    float zoom = 1;
    int width = PaintEditor::kDefaultWidth;
    int height = PaintEditor::kDefaultHeight;
};

// The width is fitted first and the height is then checked against the result, so the larger ratio
// wins. With a default canvas of W x H, an image of 2W x 3H first gives zoom 2 and height 2H, then
// 2 * 3H / 2H = 3, and the canvas becomes 3W x 3H. An image that fits in W x H leaves the default
// size and zoom 1.
CanvasFit fitCanvas(float width, float height) {
    float zoom = 1;
    float w = PaintEditor::kDefaultWidth;
    float h = PaintEditor::kDefaultHeight;
    if (width > w) {
        zoom = width / PaintEditor::kDefaultWidth;
        w = width;
        h = std::round(zoom * PaintEditor::kDefaultHeight);
    }
    if (h < height) {
        zoom = zoom * height / h;
        w = zoom * PaintEditor::kDefaultWidth;
        h = height;
    }
    return {zoom, static_cast<int>(w), static_cast<int>(h)};
}

/// The scale that fits an image inside the default canvas without enlarging it.
float fitScale(engine::Size size) {
    // The height is tested after the width's scale is applied. An image twice as wide and three
    // times as high as the default canvas gets 0.5 here, is then still 1.5 times too high, and
    // ends at 0.5 / 1.5 = 1/3.
    float scale = size.width > PaintEditor::kDefaultWidth ? PaintEditor::kDefaultWidth / size.width : 1;
    if (size.height * scale > PaintEditor::kDefaultHeight) {
        scale = scale * PaintEditor::kDefaultHeight / (size.height * scale);
    }
    return scale;
}

// Reads width * height * 4 bytes, so the caller must supply at least that many. Returns null when
// no texture can be made.
engine::Sprite* spriteOfPixels(const uint8_t* bytes, int width, int height) {
    engine::Texture* texture =
        engine::Texture::createWithPixels({bytes, static_cast<size_t>(width) * height * 4}, width, height);
    return texture ? engine::Sprite::createWithTexture(texture) : nullptr;
}

}

// Falls back to an empty sprite when the blank picture cannot be loaded, so that callers still
// have a sprite to hand on.
engine::Sprite* PaintEditor::_blankSprite() {
    engine::Sprite* sprite = engine::Sprite::create(kBlankFile);
    return sprite ? sprite : engine::Sprite::create();
}

// Filled on the first call and kept until the program ends, so the returned reference stays valid.
// The order of the list is the order of the swatches in the strip.
const std::vector<uint32_t>& PaintEditor::getColors() {
    static const std::vector<uint32_t> colors(kPaletteColors.begin(), kPaletteColors.end());
    return colors;
}

PaintEditor* PaintEditor::create(std::unique_ptr<PaintEditorImageManager> frames) {
    return engine::create<PaintEditor>(std::move(frames));
}

PaintEditor* PaintEditor::create(const std::string& projectDirectory, const char* saveSubdirectory, MediaTypes kinds,
                                 std::unique_ptr<PaintEditorImageManager> frames) {
    PaintEditor* editor = create(std::move(frames));
    if (!editor) return nullptr;
    editor->m_kinds = kinds;
    editor->setScenes(kinds.has(MediaTypes::xScene));
    std::string folder = projectDirectory;
    // The slash is added only to a directory that has a name: "/a/b" becomes "/a/b/", while an
    // empty one stays empty, since a lone slash would mean the root of the file system.
    if (!folder.empty() && folder.back() != '/') folder += '/';
    editor->setSaveFolder(folder, saveSubdirectory ? saveSubdirectory : "commit/");
    return editor;
}

// Prefers the host's hub as the parent and falls back to the running scene. Returns null when
// there is neither, and the editor has then not been attached to anything.
PaintEditor* PaintEditor::present(PaintEditor* editor) {
    if (!editor) return nullptr;
    engine::Node* parent = EditorHost::current().getHub();
    if (!parent) parent = engine::Director::sharedInstance()->getRunningScene();
    if (!parent) return nullptr;
    parent->addChild(editor, depth::kDialog);
    return editor;
}

// The order of the steps matters. The stroke layer must exist before the first canvas, whose
// creation sets that layer's scale; _buildToolbar must run before _buildImageSelector, which hangs
// the toggle at the height that the tool column worked out.
bool PaintEditor::init(std::unique_ptr<PaintEditorImageManager> frames) {
    if (!VexlorLayer::init()) {
        return false;
    }
    setTag(kTag);
    // Tab and Enter answer its questions.
    setKeypadEnabled(true);
    // A missing manager is replaced by a default one, so m_pFrames can be used from here on
    // without a null check.
    m_pFrames = frames ? std::move(frames) : std::make_unique<PaintEditorImageManager>();
    const engine::Size win = engine::Director::sharedInstance()->getWinSize();
    addChild(engine::LayerColor::create(engine::Color{216, 216, 195, 255}, win), -1);
    // A 4:3 area in the middle, as high as the window: 1280 x 720 gives an area 960 wide that
    // starts at x = 160. Children are layered by z: background -1, this area 0, canvas 1, strokes
    // 2, frame strip 3, colour panel 4, tool column and toggle 5.
    engine::LayerColor* area =
        engine::LayerColor::create(engine::Color{243, 242, 228, 255}, {win.height * 4 / 3, win.height});
    area->setPosition({(win.width - win.height * 4 / 3) / 2, 0});
    addChild(area, 0);

    m_pStrokeLayer = engine::DrawNode::create();
    m_pStrokeLayer->setAnchorPoint({});
    addChild(m_pStrokeLayer.get(), 2);
    _recreateResizedDrawBuffer(1, 2);
    setStampImage(m_sStampFile);
    _buildToolbar();
    _buildColorStrip();

    setTouchMode(engine::TouchMode::OneByOne);
    setTouchPriority(-139);
    setTouchEnabled(true);
    engine::NotificationCenter::sharedInstance()->addObserver(this, "paint-resume",
                                                              [this](engine::Object*) { listenBackToForeground(); });

    // Opens the first frame that is not marked for deletion. The frame strip does not exist yet
    // and so is not notified; it is built further down from the same manager, with the selection
    // already set.
    for (const auto& frame : m_pFrames->getImages()) {
        if (!frame->isMarkedForDelete()) {
            switchToCostumeWithId(frame->getImageId());
            break;
        }
    }
    if (AppToolbar* toolbar = VexlorLayer::getToolbar()) {
        toolbar->setTouchPriority(-140);
        m_pUndoButton =
            ImageButton::create("paint/paint-undo.png", "paint/paint-undo.png", "paint/paint-undo-disabled.png");
        m_pUndoButton->setTarget(this, &PaintEditor::undoSelected);
        m_pRedoButton =
            ImageButton::create("paint/paint-redo.png", "paint/paint-redo.png", "paint/paint-redo-disabled.png");
        m_pRedoButton->setTarget(this, &PaintEditor::redoSelected);
        toolbar->addButtonMiddle(m_pUndoButton.get());
        toolbar->addButtonMiddle(m_pRedoButton.get());
    }
    if (ToolbarButtonDropdown* menu = getMainMenu()) {
        menu->setTouchPriority(-140);
        // The inner callback captures the member pointer by value, because it runs long after this
        // lambda has gone out of scope. The weak call keeps a menu entry from owning the editor.
        const auto entry = [this, menu](std::string_view icon, std::string_view key, void (PaintEditor::*chosen)()) {
            auto* label = IconLabel::create(
                icon, VexlorI18N::get(key), dp(20),
                {.color = engine::Color::grey(68), .font = fonts::kBold, .gravity = GravityType::Plain});
            menu->addItem(VexlorMenuItem::create(label, engine::weakCall(this, [this, chosen](engine::MenuItem*) {
                                                     // The list closes first, so that nothing of it is left over the
                                                     // canvas.
                                                     if (ToolbarButtonDropdown* open = getMainMenu())
                                                         open->showDropdown(false);
                                                     (this->*chosen)();
                                                 })));
        };
        entry("ide/label-blank.png", "PAINT_MENU_CLEARCANVAS_TEXT", &PaintEditor::clearSelected);
        entry("paint/paint-icon-fliphorz.png", "PAINT_MENU_FLIPHORZ_TEXT", &PaintEditor::flipHorzSelected);
        entry("paint/paint-icon-flipvert.png", "PAINT_MENU_FLIPVERT_TEXT", &PaintEditor::flipVertSelected);
    }
    _buildImageSelector();
    // The history starts after the first frame has been loaded, so that it begins with that
    // picture and not with the empty canvas made earlier.
    resetUndo();
    saveUndo(ActionType::Drawing);
    return true;
}

// Hangs the toggle at the top right, level with the tool column, and the strip below it. If the
// toggle cannot be made, the strip is not built either, which is why later code checks both
// pointers.
void PaintEditor::_buildImageSelector() {
    const engine::Size win = engine::Director::sharedInstance()->getWinSize();
    const float side = static_cast<float>(static_cast<int>(_getSafeMargin(dp(20))));
    const float toolbarY = m_fToolbarTop;
    m_pImageSelectorToggle = ImageSelectorToggle::create();
    if (!m_pImageSelectorToggle) return;
    m_pImageSelectorToggle->setTarget(this, &PaintEditor::_toggleImagesSelected);
    const engine::Size toggle = m_pImageSelectorToggle->getContentSize();
    m_pImageSelectorToggle->setPosition({win.width - side - toggle.width / 2, toolbarY - toggle.height / 2});
    engine::Menu* menu = engine::Menu::create({m_pImageSelectorToggle.get()});
    menu->setPosition({});
    menu->setTouchPriority(-140);
    addChild(menu, 5);

    // As the tool column: the strip shrinks to the room that there is below the toggle.
    const AppToolbar* appToolbar = VexlorLayer::getToolbar();
    const float appToolbarHeight = appToolbar ? appToolbar->getContentSize().height : 0;
    const float bottom = _getSafeBottomMargin(dp(24));
    const float available = win.height - appToolbarHeight - bottom;
    const float needed = bottom + dp(432) + dp(64);
    // With dp(n) = n, a window 480 high, a tool bar of 56, a bottom margin of 24 and a toggle of
    // 48, available is 400 and room is 344. Needed is 520, or 456 without the gap of 64, which is
    // still too much, so the height becomes 432 * 344 / 456, cut to 325.
    const float room = available - (toggle.height + static_cast<int>(dp(8)));
    float height = dp(432);
    if (needed > room && needed - dp(64) > room) height = dp(432) * room / (needed - dp(64));
    m_pImageSelector = PaintEditorImageSelector::create(m_pFrames.get(), static_cast<int>(height), 200);
    if (!m_pImageSelector) return;
    const engine::Size size = m_pImageSelector->getContentSize();
    // The resting place is remembered because hiding moves the strip away; showing and sliding
    // both return to this point.
    m_selectorRest = {win.width - side - size.width, toolbarY - toggle.height - static_cast<int>(dp(8)) - size.height};
    m_pImageSelector->setPosition(m_selectorRest);
    m_pImageSelector->setListener(this);
    // From here on _dataChanged reaches the strip; before this it has no listener and does
    // nothing.
    m_pDataListener = m_pImageSelector.get();
    addChild(m_pImageSelector.get(), 3);
}

// Toggle index 1 stands for a visible strip, and a preference that was never stored counts as
// visible. Toggle and strip are both set without animation, so that they agree as soon as the
// editor appears.
void PaintEditor::onEnter() {
    VexlorLayer::onEnter();
    const int shown = data::Prefs::prefs()->getIntValue(kSelectorShownKey, 1);
    if (m_pImageSelectorToggle) m_pImageSelectorToggle->setSelectedIndexWithoutAnimation(shown != 0 ? 1 : 0);
    _showImageSelector(shown != 0);
    _scrollColorStripIn();
}

void PaintEditor::onExit() {
    if (m_pImageSelectorToggle) {
        // Nothing is written when there is no toggle, so the stored choice survives. Any index
        // other than 1 is stored as 0, the value onEnter reads as hidden.
        data::Prefs::prefs()->setValue(kSelectorShownKey, m_pImageSelectorToggle->getSelectedIndex() == 1 ? 1 : 0);
    }
    VexlorLayer::onExit();
}

// Places the strip at once, without a slide. Hidden means just past the right edge of the window
// and fully transparent, so that it neither shows nor lies over the canvas.
void PaintEditor::_showImageSelector(bool shown) {
    if (!m_pImageSelector) return;
    const engine::Size win = engine::Director::sharedInstance()->getWinSize();
    if (shown) {
        m_pImageSelector->setPosition(m_selectorRest);
        m_pImageSelector->setOpacity(255);
    } else {
        m_pImageSelector->setPosition(
            {win.width + dp(1), m_selectorRest.y + m_pImageSelector->getContentSize().height});
        m_pImageSelector->setOpacity(0);
    }
}

void PaintEditor::_toggleImagesSelected(engine::MenuItem* /*toggle*/) {
    if (!m_pImageSelector || !m_pImageSelectorToggle) return;
    constexpr int kSlideTag = 1;
    if (engine::Action* running = m_pImageSelector->getActionByTag(kSlideTag)) {
        // The reference keeps the action alive while stopAction takes it off the node, which may
        // have been its last owner.
        const engine::Ref<engine::Action> held = running;
        m_pImageSelector->stopAction(running);
    }
    const engine::Size win = engine::Director::sharedInstance()->getWinSize();
    const engine::Point lowered{m_selectorRest.x, m_selectorRest.y + dp(8)};
    // The toggle takes its new state only when its own animation ends, so this is the state before the tap.
    engine::Action* slide = nullptr;
    // Hiding fades the strip while it moves dp(8) up, and only then jumps it off screen. Showing
    // runs the other way: the jump comes first, while the strip is still transparent, so that it
    // does not sweep across the canvas from the right edge.
    if (m_pImageSelectorToggle->getSelectedIndex() == 1) {
        slide =
            engine::act::sequence(engine::act::spawn(engine::act::moveTo(0.4f, lowered), engine::act::fadeTo(0.4f, 0)),
                                  engine::act::moveTo(0.01f, {win.width + dp(1), lowered.y}));
    } else {
        slide = engine::act::sequence(
            engine::act::moveTo(0.01f, lowered),
            engine::act::spawn(engine::act::moveTo(0.4f, m_selectorRest), engine::act::fadeTo(0.4f, 255)));
    }
    // The tag lets the next tap find and stop a slide that is still running; otherwise two slides
    // would move the strip at the same time.
    slide->setTag(kSlideTag);
    m_pImageSelector->runAction(slide);
}

void PaintEditor::_dataChanged() {
    if (m_pDataListener) m_pDataListener->onDataChanged(m_pFrames.get());
}

// Handles Back alone; false tells the caller that the id was not dealt with here.
bool PaintEditor::onMenuItemSelected(int id) {
    if (id == appui::MenuId::Back) {
        dismiss();
        return true;
    }
    return false;
}

// The buttons exist only when init found an app toolbar, so both may be null.
void PaintEditor::_configureUndoRedoButtons() {
    if (m_pUndoButton) {
        m_pUndoButton->setEnabled(m_commands.canUndo());
    }
    if (m_pRedoButton) {
        m_pRedoButton->setEnabled(m_commands.canRedo());
    }
}

// The observer's callback holds a plain pointer to this editor, so it has to be removed before the
// editor is gone. The history is emptied here while the other members are still alive.
PaintEditor::~PaintEditor() {
    engine::NotificationCenter::sharedInstance()->removeObserver(this, "paint-resume");
    m_commands.clear();
}

// The canvas is rebuilt in an action and not inside the notification itself.
void PaintEditor::listenBackToForeground() {
    // Not an owning call: an editor that has already been closed waits here, out of every scene, with its actions
    // paused, and a paused action that held it would keep it and its canvas for good.
    runAction(engine::act::call(engine::weakCall(this, &PaintEditor::resetDrawBuffer)));
}

// The canvas

void PaintEditor::_recreateResizedDrawBuffer(float zoom, float baseScale) {
    // The new texture takes its size from m_iWidth and m_iHeight, so callers set those first, and
    // it carries over none of the old pixels, so callers draw the picture again.
    if (m_pRenderTexture) {
        m_pRenderTexture->removeFromParent();
    }
    m_fZoom = zoom;
    m_pRenderTexture = engine::RenderTexture::create(m_iWidth, m_iHeight);
    const engine::Size win = engine::Director::sharedInstance()->getWinSize();
    m_pRenderTexture->setPosition({win.width / 2, win.height / 2});
    // Zoom and scale cancel out on screen: the default canvas has zoom 1 and scale 2, a canvas
    // twice as large has zoom 2 and scale 1, and both cover the same area. The stroke layer gets
    // the same scale so that its lines match the canvas.
    m_pRenderTexture->setScale(1 / zoom * baseScale);
    addChild(m_pRenderTexture.get(), 1);
    m_pStrokeLayer->setScale(m_pRenderTexture->getScale());
    _updateRubberBandOffset();
}

// Turns the empty margin beside the 4:3 area into canvas pixels. A 1280 x 720 window has a margin
// of 160, which at canvas scale 2 is 80. It depends on the canvas scale and must be worked out
// again whenever the canvas is replaced.
void PaintEditor::_updateRubberBandOffset() {
    const engine::Size win = engine::Director::sharedInstance()->getWinSize();
    const float margin = (win.width - win.height * 4 / 3) / 2;
    m_fRubberBandOffset = margin / m_pRenderTexture->getScale();
}

// Returns a copy of the canvas, 4 bytes per pixel with the bottom row first. Without a canvas the
// result has no bytes, which callers must test for before reading.
CanvasBuffer PaintEditor::getBuffer() {
    CanvasBuffer buffer;
    if (m_iWidth < 1 || m_iHeight < 1 || !m_pRenderTexture) {
        return buffer;
    }
    const std::vector<uint8_t> pixels = m_pRenderTexture->readPixels(0, 0, m_iWidth, m_iHeight);
    buffer.width = m_iWidth;
    buffer.height = m_iHeight;
    buffer.bytes = std::make_unique<uint8_t[]>(buffer.size());
    // The new array starts zeroed, so if fewer bytes come back than expected, the rest stays
    // transparent; taking the minimum keeps the copy inside both arrays.
    std::memcpy(buffer.bytes.get(), pixels.data(), std::min(pixels.size(), buffer.size()));
    return buffer;
}

// Replaces the whole canvas with raw pixels, which must hold m_iWidth * m_iHeight * 4 bytes. When
// no sprite can be made, the canvas keeps what it shows.
void PaintEditor::_drawRaw(const uint8_t* bytes) {
    engine::Ref<engine::Sprite> sprite = spriteOfPixels(bytes, m_iWidth, m_iHeight);
    if (!sprite) {
        return;
    }
    sprite->setPosition({static_cast<float>(m_iWidth) / 2, static_cast<float>(m_iHeight) / 2});
    // The bytes have the bottom row first while a texture takes its first row as the top, so
    // without the flip the picture would come back upside down.
    sprite->setFlipY(true);
    sprite->setBlendFunc(engine::kBlendNormal);
    m_pRenderTexture->beginWithClear();
    sprite->visit();
    m_pRenderTexture->end();
}

// m_iWidth and m_iHeight must already describe the bytes. The fit supplies just the zoom for that
// size; the size itself is not changed.
void PaintEditor::writeDataIntoDrawBufferAndResize(const uint8_t* bytes) {
    if (!bytes) {
        return;
    }
    const CanvasFit fit = fitCanvas(static_cast<float>(m_iWidth), static_cast<float>(m_iHeight));
    _recreateResizedDrawBuffer(fit.zoom, 2);
    _drawRaw(bytes);
}

// With fit, the canvas grows to hold the picture at its own size; without it, the canvas stays and
// the picture is shrunk to the default size. The history is reset last, so that it starts from the
// loaded picture. A file that exists but cannot be decoded leaves the canvas as it was.
void PaintEditor::loadImage(const std::string& path, const std::string& frameName, bool resetHistory,
                            bool switchToFrame, bool fit) {
    // An empty path loads nothing at all: duplicating a frame relies on that.
    if (path.empty()) {
        return;
    }
    if (!runtime::Utils::fileExists(path)) {
        // A costume whose file is gone is edited as a new drawing on a cleared canvas.
        if (switchToFrame) {
            if (PaintEditorImage* frame = m_pFrames->findImage(frameName)) {
                // A frame that is not open yet is handed to switchToCostumeWithId, which deals
                // with the missing file itself. The open frame is blanked only when it has no
                // usable snapshot, so edited pixels are not lost along with the costume file.
                if (frame != m_pImageBeingEdited) {
                    switchToCostumeWithId(frame->getImageId());
                } else if (!_readSnapshot(frame->getFilePath())) {
                    _showBlankFrame();
                    m_pRenderTexture->beginWithClear();
                    m_pRenderTexture->end();
                }
            }
        }
        if (resetHistory) {
            resetUndo();
            saveUndo(ActionType::Drawing);
        }
        return;
    }
    engine::Ref<engine::Sprite> sprite = engine::Sprite::create(path);
    if (sprite) {
        const engine::Size size = sprite->getContentSize();
        float scale = 1;
        float fittedWidth = kDefaultWidth;
        float fittedHeight = kDefaultHeight;
        if (fit) {
            const CanvasFit canvas = fitCanvas(size.width, size.height);
            m_iWidth = canvas.width;
            m_iHeight = canvas.height;
            _recreateResizedDrawBuffer(canvas.zoom, 2);
            fittedWidth = static_cast<float>(m_iWidth);
            fittedHeight = static_cast<float>(m_iHeight);
        } else {
            scale = fitScale(size);
        }
        sprite->setScale(scale);
        sprite->setBlendFunc(engine::kBlendNormal);
        m_pRenderTexture->beginWithClear();
        const PaintEditorImage* frame = m_pFrames->findImage(frameName);
        // A scene of the stage has no centre of its own, and a lone costume is centred when it is saved.
        if (m_bScenes || m_pFrames->getImagesCount() == 1) {
            sprite->setPosition({fittedWidth / 2, fittedHeight / 2});
        } else if (frame) {
            // Anchored at its top left corner, the picture is shifted so that its centre point
            // lands on the middle of the canvas. On a 960 x 720 canvas with centre (100, 50) and
            // scale 1, the corner goes to (380, 410); 100 to the right and 50 down from there is
            // (480, 360).
            sprite->setAnchorPoint({0, 1});
            sprite->setPosition({static_cast<float>(fittedWidth / 2 - frame->getCx() * scale),
                                 static_cast<float>(fittedHeight / 2 + frame->getCy() * scale)});
        } else {
            sprite->setAnchorPoint({0, 1});
            sprite->setPosition({});
        }
        sprite->visit();
        m_pRenderTexture->end();
    }
    // switchToCostumeWithId also calls this method, after it has made its frame the edited one.
    // When the name leads back to that same frame, the call below loads nothing again, which ends
    // the recursion.
    if (switchToFrame) {
        if (const PaintEditorImage* frame = m_pFrames->findImage(frameName)) {
            switchToCostumeWithId(frame->getImageId());
        }
    }
    if (resetHistory) {
        resetUndo();
        saveUndo(ActionType::Drawing);
    }
}

// Shrinks the sprite to the default canvas if it is larger, and replaces what was drawn. The
// sprite's own scale, anchor, position and blending are overwritten; null leaves the canvas alone.
void PaintEditor::loadCenteredSpriteIntoDrawBuffer(engine::Sprite* sprite) {
    if (!sprite) {
        return;
    }
    sprite->setScale(fitScale(sprite->getContentSize()));
    sprite->setBlendFunc(engine::kBlendNormal);
    sprite->setAnchorPoint({0.5f, 0.5f});
    sprite->setPosition({kDefaultWidth / 2, kDefaultHeight / 2});
    m_pRenderTexture->beginWithClear();
    sprite->visit();
    m_pRenderTexture->end();
}

engine::Ref<engine::Image> PaintEditor::cropDrawBuffer(Point* center) {
    return cropBuffer(getBuffer(), center);
}

// Cuts out the smallest rectangle that holds every pixel with some alpha. Returns null when the
// canvas is fully transparent, and then leaves center untouched, so callers must look at the image
// before they use the point.
engine::Ref<engine::Image> PaintEditor::cropBuffer(const CanvasBuffer& buffer, Point* center) {
    int minX = buffer.width;
    int maxX = -1;
    int minRow = buffer.height;
    int maxRow = -1;
    for (int row = 0; row < buffer.height; ++row) {
        const uint8_t* line = buffer.bytes.get() + static_cast<size_t>(row) * buffer.width * 4;
        for (int x = 0; x < buffer.width; ++x) {
            if (line[x * 4 + 3] != 0) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minRow = std::min(minRow, row);
                maxRow = std::max(maxRow, row);
            }
        }
    }
    if (maxX < 0) {
        return nullptr;
    }
    const int width = maxX - minX + 1;
    const int height = maxRow - minRow + 1;
    std::vector<uint8_t> cropped(static_cast<size_t>(width) * height * 4);
    for (int i = 0; i < height; ++i) {
        // Copies from the highest row downwards, which turns the canvas's bottom-first rows into
        // the top-first rows of an image.
        const int row = maxRow - i;
        std::memcpy(cropped.data() + static_cast<size_t>(i) * width * 4,
                    buffer.bytes.get() + (static_cast<size_t>(row) * buffer.width + minX) * 4,
                    static_cast<size_t>(width) * 4);
    }
    if (center) {
        // From the canvas's middle pixel.
        const int centerX = buffer.width / 2 - minX;
        // Measured down from the top edge of the cut-out. On an 8 x 6 canvas painted at x 2 to 5
        // and rows 1 to 3, the centre is (4 - 2, 3 - 3 + 1) = (2, 1). Either value may be negative
        // when the painting lies wholly to one side of the middle.
        const int centerY = maxRow - buffer.height / 2 + 1;
        *center = {static_cast<float>(centerX), static_cast<float>(centerY)};
    }
    return engine::Image::fromPixels(width, height, std::move(cropped), engine::AlphaMode::Premultiplied);
}

// Also updates the frame being edited: an empty canvas marks it blank and keeps its old centre,
// while a painted one stores the new centre that later loads use to place the picture.
engine::Sprite* PaintEditor::generateCroppedSpriteFromDrawBuffer() {
    Point center;
    const engine::Ref<engine::Image> image = cropDrawBuffer(&center);
    engine::Texture* texture = image ? engine::Texture::createWithImage(image.get()) : nullptr;
    if (m_pImageBeingEdited) {
        m_pImageBeingEdited->setIsBlank(!texture);
        if (texture) {
            m_pImageBeingEdited->setCxCy(center.x, center.y);
        }
    }
    return texture ? engine::Sprite::createWithTexture(texture) : _blankSprite();
}

// Returns false for an empty canvas, without writing a file.
bool PaintEditor::saveCroppedImage(const std::string& path) {
    const engine::Ref<engine::Image> image = cropDrawBuffer();
    return image && image->saveToFile(path);
}

std::optional<std::string> PaintEditor::_readSnapshot(const std::string& path) const {
    if (path.empty()) {
        return std::nullopt;
    }
    std::optional<std::string> bytes = runtime::Utils::read(path);
    // A snapshot is bare pixels with no header, so its length is the one check that it belongs to
    // this canvas: 100 x 50 needs exactly 20,000 bytes. Callers must therefore set m_iWidth and
    // m_iHeight before they read it.
    if (!bytes || bytes->size() != static_cast<size_t>(m_iWidth) * m_iHeight * 4) {
        return std::nullopt;
    }
    return bytes;
}

// Needs a frame being edited. The blank picture becomes that frame's original file, so that a
// later reload does not look for the lost one again.
void PaintEditor::_showBlankFrame() {
    m_iWidth = kDefaultWidth;
    m_iHeight = kDefaultHeight;
    _recreateResizedDrawBuffer(1, 2);
    m_pImageBeingEdited->setOriginalFilePath(kBlankFile);
    m_pImageBeingEdited->setImage(_blankSprite());
    m_pImageBeingEdited->setIsBlank(true);
}

// Does not save the pixels of the frame being left, only its canvas size. An unknown id, or the id
// of the frame already open, loads nothing.
void PaintEditor::switchToCostumeWithId(int frameId) {
    if (m_pImageBeingEdited) {
        m_pImageBeingEdited->setCanvasDimensions(m_iWidth, m_iHeight);
    }
    PaintEditorImage* frame = m_pFrames->findImage(frameId);
    if (frame && frame != m_pImageBeingEdited) {
        // The frame becomes the edited one before it is loaded, because loadImage may call back
        // into this method and _showBlankFrame writes to the edited frame.
        m_pImageBeingEdited = frame;
        m_pFrames->setSelectedId(frameId);
        // A negative size means that the frame has no canvas size of its own yet. Both values must
        // be set before _readSnapshot, which checks the file's length against them.
        m_iWidth = frame->getCanvasWidth() < 0 ? kDefaultWidth : frame->getCanvasWidth();
        m_iHeight = frame->getCanvasHeight() < 0 ? kDefaultHeight : frame->getCanvasHeight();
        if (const std::optional<std::string> bytes = _readSnapshot(frame->getFilePath())) {
            writeDataIntoDrawBufferAndResize(reinterpret_cast<const uint8_t*>(bytes->data()));
        } else if (!frame->getOriginalFilePath().empty() && runtime::Utils::fileExists(frame->getOriginalFilePath())) {
            loadImage(frame->getOriginalFilePath(), frame->getName(), false, true, true);
        } else if (!frame->getOriginalFilePath().empty()) {
            // The costume's file is gone: the frame becomes a new drawing rather than keeping the last one's pixels.
            _showBlankFrame();
        }
    }
    _updateRubberBandOffset();
    // The strip marks the frame being edited; a tap on its card has marked it already.
    if (m_pImageSelector && m_pImageBeingEdited &&
        m_pImageSelector->getSelectedId() != m_pImageBeingEdited->getImageId()) {
        _dataChanged();
    }
}

// Builds the canvas anew at the same size and zoom and draws the edited frame again, from its
// snapshot if there is a usable one, else from its original file. The history is not touched.
void PaintEditor::resetDrawBuffer() {
    _recreateResizedDrawBuffer(m_fZoom, 2);
    if (!m_pImageBeingEdited) {
        return;
    }
    if (const std::optional<std::string> bytes = _readSnapshot(m_pImageBeingEdited->getFilePath())) {
        _drawRaw(reinterpret_cast<const uint8_t*>(bytes->data()));
        return;
    }
    const std::string& original = m_pImageBeingEdited->getOriginalFilePath();
    if (!original.empty() && runtime::Utils::fileExists(original)) {
        engine::Ref<engine::Sprite> sprite = engine::Sprite::create(original);
        if (sprite) {
            sprite->setAnchorPoint({0, 1});
            // The centre is measured from the canvas's middle pixel, as when the picture was cropped.
            const int middleX = m_iWidth / 2;
            const int middleY = m_iHeight / 2;
            // The inverse of cropBuffer: on an 8 x 6 canvas the centre (2, 1) puts the top left
            // corner at (4 - 2, 3 + 1) = (2, 4), back over columns 2 to 5 and rows 1 to 3. Both
            // sides must use the same whole-number halves, or an odd size would move the picture
            // by a pixel.
            sprite->setPosition({static_cast<float>(middleX - m_pImageBeingEdited->getCx()),
                                 static_cast<float>(middleY + m_pImageBeingEdited->getCy())});
            if (m_bScenes || m_pFrames->getImagesCount() == 1) {
                sprite->setAnchorPoint({0.5f, 0.5f});
                sprite->setPosition({static_cast<float>(m_iWidth) / 2, static_cast<float>(m_iHeight) / 2});
            }
            m_pRenderTexture->beginWithClear();
            sprite->visit();
            m_pRenderTexture->end();
        }
    }
}

// Tools

engine::ColorF PaintEditor::_toolColor(engine::Color color, float alpha) const {
    // The colour's own alpha is ignored; the opacity is passed separately, since tools store it
    // apart from their colour.
    return {color.r / 255.f, color.g / 255.f, color.b / 255.f, alpha};
}

// Colours are stored opaque because opacity is kept apart. Stamp and eraser have no colour, and a
// tool without a case of its own shares the shape colour.
void PaintEditor::setToolColor(int tool, engine::Color color) {
    color.a = 255;
    switch (tool) {
        case kPen: m_penColor = color; break;
        case kBrush: m_brushColor = color; break;
        case kFill: m_fillColor = color; break;
        case kStamp:
        case kEraser: break;
        default: m_shapeColor = color; break;
    }
}

// Pen and eraser have no opacity to set; getToolOpacity reports 1 for them.
void PaintEditor::setToolOpacity(int tool, float opacity) {
    switch (tool) {
        case kBrush: m_fBrushOpacity = opacity; break;
        case kFill: m_fFillOpacity = opacity; break;
        case kStamp: m_fStampOpacity = opacity; break;
        case kPen:
        case kEraser: break;
        default: m_fShapeOpacity = opacity; break;
    }
    // Tool numbers from kLine upwards are shapes, so setting a shape's opacity also makes it the
    // current shape.
    if (tool >= kLine) {
        m_iCurrentShape = tool;
    }
}

// The file name is kept beside the sprite because _buildToolbar uses it as the picture on the
// stamp button.
void PaintEditor::setStampImage(const std::string& file) {
    m_sStampFile = file;
    m_pStamp = engine::Sprite::create(file);
}

// Fills the area joined to the point through its four direct neighbours, then redraws the canvas.
// A point outside is moved to the nearest edge pixel. The colour must have the canvas's own byte
// order, and the caller records the undo step.
void PaintEditor::floodFill(Point point, const uint8_t color[4], int tolerance) {
    CanvasBuffer buffer = getBuffer();
    if (!buffer.bytes) {
        return;
    }
    const int width = buffer.width;
    const int height = buffer.height;
    const int seedX = std::clamp(static_cast<int>(point.x), 0, width - 1);
    const int seedY = std::clamp(static_cast<int>(point.y), 0, height - 1);
    uint8_t* pixels = buffer.bytes.get();
    uint8_t seed[4];
    // The seed is copied out because its pixel is overwritten by the first push, while later
    // pixels are still compared with it.
    std::memcpy(seed, pixels + (static_cast<size_t>(seedY) * width + seedX) * 4, 4);
    uint32_t fill;
    std::memcpy(&fill, color, 4);
    // A pixel takes the colour as it is pushed, so none is pushed twice and the fill colour marks what is done.
    const auto matches = [&](size_t index) {
        const uint8_t* pixel = pixels + index * 4;
        uint32_t value;
        std::memcpy(&value, pixel, 4);
        if (value == fill) {
            return false;
        }
        for (int channel = 0; channel < 4; ++channel) {
            // Compares with the seed and not with the neighbour, so a slow gradient cannot carry
            // the fill further and further. With a seed value of 100 and a tolerance of 10, a
            // channel passes from 90 to 110.
            if (std::abs(pixel[channel] - seed[channel]) > tolerance) {
                return false;
            }
        }
        return true;
    };
    // A stack of its own instead of recursion, since a large area would need a call depth of up to
    // one level per pixel.
    std::vector<uint32_t> stack;
    stack.reserve(4096);
    const auto push = [&](uint32_t index) {
        std::memcpy(pixels + static_cast<size_t>(index) * 4, color, 4);
        stack.push_back(index);
    };
    push(static_cast<uint32_t>(seedY * width + seedX));
    while (!stack.empty()) {
        const uint32_t index = stack.back();
        stack.pop_back();
        // With a width of 10, index 23 is column 3 of row 2. The edge tests on x below are needed
        // because the left neighbour of index 20 would be 19, the last pixel of the row beneath.
        const int x = static_cast<int>(index % width);
        const int y = static_cast<int>(index / width);
        if (y > 0 && matches(index - width)) {
            push(index - width);
        }
        if (y < height - 1 && matches(index + width)) {
            push(index + width);
        }
        if (x > 0 && matches(index - 1)) {
            push(index - 1);
        }
        if (x < width - 1 && matches(index + 1)) {
            push(index + 1);
        }
    }
    _drawRaw(pixels);
}

// Takes a copy of the canvas first, since the canvas is cleared before its mirrored picture is
// drawn back. Exactly one axis is flipped, and the result is recorded as a drawing step.
void PaintEditor::_drawFlipped(bool horizontal) {
    _applySwitchCheck();
    engine::Ref<engine::Image> image = m_pRenderTexture->newImage(true);
    engine::Texture* texture = engine::Texture::createWithImage(image.get());
    if (texture) {
        engine::Ref<engine::Sprite> sprite = engine::Sprite::createWithTexture(texture);
        sprite->setPosition({static_cast<float>(m_iWidth) / 2, static_cast<float>(m_iHeight) / 2});
        sprite->setFlipX(horizontal);
        sprite->setFlipY(!horizontal);
        sprite->setBlendFunc(engine::kBlendNormal);
        m_pRenderTexture->beginWithClear();
        sprite->visit();
        m_pRenderTexture->end();
    }
    saveUndo(ActionType::Drawing);
}

void PaintEditor::clearSelected() {
    _applySwitchCheck();
    m_pRenderTexture->clear();
    // Recorded after the clearing, so that the history holds the empty canvas as its latest state.
    saveUndo(ActionType::Drawing);
}

void PaintEditor::flipHorzSelected() {
    _drawFlipped(true);
}
void PaintEditor::flipVertSelected() {
    _drawFlipped(false);
}

// The tool bar

void PaintEditor::_buildToolbar() {
    using Type = EditorToolbarButtonType;
    const auto call = [this](void (PaintEditor::*member)(EditorToolbarButton*)) {
        return [this, member](EditorToolbarButton* button) { (this->*member)(button); };
    };
    const std::vector<EditorToolbarButton*> buttons = {
        PaintEditorToolbarButton::create(Type::Top, "paint/paint-toolPen.png", call(&PaintEditor::penToolSelected)),
        PaintEditorToolbarButton::create(Type::Middle, "paint/paint-toolBrush.png",
                                         call(&PaintEditor::brushToolSelected)),
        PaintEditorToolbarButton::create(Type::Middle, "paint/paint-toolEraser.png",
                                         call(&PaintEditor::eraserToolSelected)),
        PaintEditorToolbarButton::create(Type::Middle, "paint/paint-toolFill.png",
                                         call(&PaintEditor::fillToolSelected)),
        PaintEditorToolbarButton::create(Type::Middle, m_sStampFile, call(&PaintEditor::stampToolSelected), 0.75f),
        PaintEditorToolbarButton::create(Type::Bottom, "paint/paint-toolLine.png",
                                         call(&PaintEditor::shapeToolSelected)),
    };
    // The column hangs from the top; on a short screen it loses its gap and then shrinks to fit.
    const AppToolbar* appToolbar = VexlorLayer::getToolbar();
    const float appToolbarHeight = appToolbar ? appToolbar->getContentSize().height : 0;
    const float height = engine::Director::sharedInstance()->getWinSize().height - appToolbarHeight;
    const float bottom = _getSafeBottomMargin(dp(24));
    const float available = height - bottom;
    // Six buttons of dp(73) and a gap of dp(64) above them. With dp(n) = n and a bottom margin of
    // 24, 526 is needed. A height of 600 offers 576, so the gap stays; 500 offers 476, so the gap
    // goes; 400 offers 376, so the column is also scaled by 376 / 462, about 0.81.
    const float needed = bottom + dp(64) + static_cast<int>(6 * dp(73));
    float y = height - dp(64);
    float scale = 1;
    if (needed > available) {
        y = height;
        if (needed - dp(64) > available) {
            scale = available / (needed - dp(64));
        }
    }
    // Shared with _buildImageSelector, so that the frame toggle lines up with the top of this
    // column.
    m_fToolbarTop = static_cast<float>(static_cast<int>(y));
    m_pToolbar =
        PaintEditorToolbar::create(static_cast<int>(_getSafeMargin(dp(20))), static_cast<int>(y), buttons, scale);
    m_pToolbar->setTouchPriority(-140);
    addChild(m_pToolbar.get(), 5);
}

void PaintEditor::_selectTool(int tool) {
    m_iCurrentTool = tool;
}

// The colour strip

void PaintEditor::_buildColorStrip() {
    const engine::Size win = engine::Director::sharedInstance()->getWinSize();
    const float width = win.width - 2 * (dp(184) + _getSafeMargin(dp(20)));
    m_pBottomPanel =
        engine::NineSlice::create("paint/9-slice-bottom-panel.png", {0, 0, dp(25), dp(25)}, {dp(12.5), dp(12.5), 1, 1});
    // Without the panel there is no strip either; the other strip methods test m_pStrip for this
    // reason.
    if (!m_pBottomPanel) {
        return;
    }
    // The panel reaches the screen's edge; the swatches keep above what the platform draws there.
    m_pBottomPanel->setPreferredSize({width, dp(88) + _getSafeBottomMargin(0)});
    m_pBottomPanel->setAnchorPoint({0.5f, 0});
    m_pBottomPanel->setPosition({win.width / 2, 0});
    m_pBottomPanel->setOpacity(200);
    addChild(m_pBottomPanel.get(), 4);

    m_pStrip = engine::ScrollView::create({width - dp(24), dp(60)});
    m_pStrip->setDirection(engine::ScrollDirection::Horizontal);
    m_pStrip->setAnchorPoint({});
    m_pStrip->setPosition({dp(24), m_pBottomPanel->getContentSize().height - dp(60) - dp(16)});
    m_pStrip->setTouchEnabled(false);
    m_pBottomPanel->addChild(m_pStrip.get());

    engine::Menu::Items items;
    float x = static_cast<int>(dp(30));
    float lastX = x;
    for (const uint32_t packed : getColors()) {
        const Color color = Color::rgb(packed);
        // Three copies of one picture are stacked: the tinted marker at 1.1, white at 0.95 and the
        // colour at 0.8. The larger ones show as rings around the smaller, and the marker stays
        // hidden until its swatch is selected.
        engine::Sprite* marker = engine::Sprite::create("paint/colorSwatch.png");
        engine::Node* swatch = engine::Node::create();
        swatch->setAnchorPoint({0.5f, 0.5f});
        swatch->setContentSize(marker->getContentSize());
        const Point centre{marker->getContentSize().width / 2, marker->getContentSize().height / 2};
        // colorSelected and _selectColor look the marker up by this tag, so the number must be the
        // same in all three places.
        marker->setTag(8738);
        marker->setColor({16, 101, 165});
        marker->setScale(1.1f);
        marker->setVisible(false);
        marker->setPosition(centre);
        swatch->addChild(marker, 1);
        engine::Sprite* white = engine::Sprite::create("paint/colorSwatch.png");
        white->setScale(0.95f);
        white->setPosition(centre);
        swatch->addChild(white, 2);
        engine::Sprite* paint = engine::Sprite::create("paint/colorSwatch.png");
        paint->setTag(13107);
        paint->setColor(color);
        paint->setScale(0.8f);
        paint->setPosition(centre);
        swatch->addChild(paint, 3);
        engine::MenuItemSprite* item = engine::MenuItemSprite::create(swatch);
        // The tag carries the packed colour itself, which swatchColor turns back into a colour.
        item->setTag(static_cast<int>(packed));
        item->setPosition({x, static_cast<float>(static_cast<int>(dp(30)))});
        item->setCallback([this](engine::MenuItem* tapped) { colorSelected(tapped); });
        items.emplace_back(item);
        m_vSwatchItems.emplace_back(item);
        lastX = x;
        x = static_cast<int>(x + dp(60));
    }
    m_pSwatches = engine::Menu::create(items);
    m_pSwatches->setPosition({});
    m_pSwatches->setTouchEnabled(false);
    m_pStrip->setContainer(m_pSwatches.get());
    // With dp(n) = n and three colours, the centres are at 30, 90 and 150 and the content is 150 +
    // 60 = 210 wide.
    m_pStrip->setContentSize({lastX + dp(60), dp(60)});
    m_pStrip->setContentOffset({});
    // Comes last, because marking the pen's colour may also scroll the strip, which needs its
    // container and content size by then.
    _selectColor(m_penColor);
}

void PaintEditor::_scrollColorStripIn() {
    if (!m_pStrip) {
        return;
    }
    // Negative when the swatches are wider than the view: a view of 600 and content of 1500 give
    // -900. The strip starts there and runs back to 0 within a second.
    const float farEnd = m_pStrip->getViewSize().width - m_pStrip->getContentSize().width;
    m_pStrip->setContentOffset({farEnd, 0});
    engine::Action* entrance = engine::act::easeIn(engine::act::tween(1, "scroll", farEnd, 0), 0.1f);
    entrance->setTag(kStripEntranceTag);
    // The tween reports to the node that runs it: the editor.
    stopActionByTag(kStripEntranceTag);
    runAction(entrance);
}

// The key is not looked at, so any other tween that reports to the editor would scroll the strip
// as well.
void PaintEditor::updateTweenAction(float value, std::string_view /*key*/) {
    if (m_pStrip) {
        m_pStrip->setContentOffset({value, 0});
    }
}

static Color swatchColor(const engine::MenuItem* item) {
    return Color::rgb(static_cast<uint32_t>(item->getTag()));
}

// Marks the tapped swatch by identity, so just one is marked even if two share a colour. With the
// stamp or eraser the mark still moves, but no tool's colour changes.
void PaintEditor::colorSelected(engine::MenuItem* swatch) {
    for (const auto& item : m_vSwatchItems) {
        static_cast<engine::MenuItemSprite*>(item.get())
            ->getNormalImage()
            ->getChildByTag(8738)
            ->setVisible(item.get() == swatch);
    }
    if (m_iCurrentTool != kStamp && m_iCurrentTool != kEraser) {
        setToolColor(m_iCurrentTool, swatchColor(swatch));
    }
}

// Marks by colour instead of by item; a colour that is not in the palette clears the marks and
// leaves the strip where it is.
void PaintEditor::_selectColor(Color color) {
    if (!m_pStrip) {
        return;
    }
    color.a = 255;
    const float winWidth = engine::Director::sharedInstance()->getWinSize().width;
    for (const auto& item : m_vSwatchItems) {
        const bool same = swatchColor(item.get()) == color;
        static_cast<engine::MenuItemSprite*>(item.get())->getNormalImage()->getChildByTag(8738)->setVisible(same);
        if (same) {
            // Brings the swatch towards the middle of the window, but never moves the strip right
            // of its start. In a window 1000 wide, a swatch at 900 gives 500 - 900 = -400, while
            // one at 150 gives 350, which is capped to 0.
            const float offset = winWidth / 2 - item->getPositionX();
            m_pStrip->setContentOffset({std::min(offset, 0.f), 0});
        }
    }
}

// Mirrors setToolColor: the two tools without a colour report transparent, and the shapes share
// one.
Color PaintEditor::getToolColor(int tool) const {
    switch (tool) {
        case kPen: return m_penColor;
        case kBrush: return m_brushColor;
        case kFill: return m_fillColor;
        case kStamp:
        case kEraser: return engine::kTransparent;
        default: return m_shapeColor;
    }
}

// Pen and eraser are fixed at full opacity, matching setToolOpacity, which ignores them.
float PaintEditor::getToolOpacity(int tool) const {
    switch (tool) {
        case kBrush: return m_fBrushOpacity;
        case kFill: return m_fFillOpacity;
        case kStamp: return m_fStampOpacity;
        case kPen:
        case kEraser: return 1;
        default: return m_fShapeOpacity;
    }
}

}
