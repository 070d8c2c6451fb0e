#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "command/paint/CommandManager.h"
#include "command/paint/PaintSnapshotTarget.h"
#include "editor/MediaTypes.h"
#include "editor/paint/PaintEditorImage.h"
#include "editor/paint/PaintEditorImageSelectorListener.h"
#include "editor/paint/PaintEditorToolbar.h"
#include "editor/paint/PaintToolProperties.h"
#include "engine/actions/Action.h"
#include "engine/render/DrawNode.h"
#include "engine/render/NineSlice.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Menu.h"
#include "engine/ui/ScrollView.h"
#include "widgets/dialogs/NameEditor.h"
#include "widgets/menus/MenuInterfaces.h"
#include "widgets/screen/VexlorLayer.h"

namespace editor {

/// Bytes of a canvas read back: RGBA, premultiplied, bottom row first, no padding.
struct CanvasBuffer {
    std::unique_ptr<uint8_t[]> bytes;
    int width = 0;
    int height = 0;
    size_t size() const { return static_cast<size_t>(width) * height * 4; }
};

/// Why the canvas is recorded; its snapshot keeps the same kind.
enum class ActionType : int32_t {
    Drawing = 0,        ///< after an edit
    CostumeSwitch = 1,  ///< before an edit on another frame than the last snapshot
    FrameDeleted = 2,   ///< after a deletion
};

/// The picture editor: a canvas of W x H pixels, the drawing tools, the frames and their history of snapshots.
class AnimationDialog;
class ImageSelectorToggle;
class PaintEditorImageSelector;

class PaintEditor : public appui::VexlorLayer,
                    public engine::TweenDelegate,
                    public command::PaintSnapshotTarget,
                    public PaintEditorImageSelectorListener,
                    public ObjectWithToolbarButtonDropdown {
public:
    enum Tool {
        kPen = 1,
        kBrush = 2,
        kStamp = 3,
        kFill = 4,
        kEraser = 5,
        kLine = 6,
        kRectangle = 7,
        kFilledRectangle = 8,
        kEllipse = 9,
        kFilledEllipse = 10
    };
    static constexpr int kDefaultWidth = 1024;
    static constexpr int kDefaultHeight = 768;

    /// Takes the frames and shows the first one that is not marked for deletion.
    static PaintEditor* create(std::unique_ptr<PaintEditorImageManager> frames);
    /// Saves into `projectDirectory` + `saveSubdirectory` (null for "commit/"); `kinds` tells scenes of the stage
    /// (`xScene`) from an actor's costumes. The opener then sets the target and loads the first picture.
    static PaintEditor* create(const std::string& projectDirectory, const char* saveSubdirectory, MediaTypes kinds,
                               std::unique_ptr<PaintEditorImageManager> frames);
    /// Puts the editor over the project editor. Gives it back, or null.
    static PaintEditor* present(PaintEditor* editor);
    MediaTypes getMediaTypes() const { return m_kinds; }
    bool init(std::unique_ptr<PaintEditorImageManager> frames);
    using VexlorLayer::init;
    std::string logId() const override { return "painteditor"; }
    /// The back item closes the editor.
    bool onMenuItemSelected(int id) override;
    static constexpr int kTag = 65452;
    void undoSelected() { undo(); }
    void redoSelected() { redo(); }
    void _configureUndoRedoButtons();
    ~PaintEditor() override;

    // The canvas.
    int getCanvasWidth() const { return m_iWidth; }
    int getCanvasHeight() const { return m_iHeight; }
    float getZoom() const { return m_fZoom; }
    engine::RenderTexture* getRenderTexture() const { return m_pRenderTexture.get(); }
    engine::DrawNode* getStrokeLayer() const { return m_pStrokeLayer.get(); }
    float getRubberBandOffset() const { return m_fRubberBandOffset; }
    /// The canvas read back, or empty when it has no size.
    CanvasBuffer getBuffer();
    void _recreateResizedDrawBuffer(float zoom, float baseScale);
    /// Bottom-up RGBA bytes of the current canvas size; null does nothing.
    void writeDataIntoDrawBufferAndResize(const uint8_t* bytes);
    void loadImage(const std::string& path, const std::string& frameName, bool resetHistory, bool switchToFrame,
                   bool fitCanvas);
    void loadCenteredSpriteIntoDrawBuffer(engine::Sprite* sprite);
    /// The drawn part of the canvas, or "blank.png"; marks the frame being edited and sets its centre.
    engine::Sprite* generateCroppedSpriteFromDrawBuffer();
    /// The drawn part of the canvas, upright and premultiplied, with the position of the canvas centre in it; null
    /// when nothing is drawn.
    engine::Ref<engine::Image> cropDrawBuffer(engine::Point* center = nullptr);
    static engine::Ref<engine::Image> cropBuffer(const CanvasBuffer& buffer, engine::Point* center);
    /// Writes the drawn part of the canvas as a PNG; false when nothing is drawn or the file cannot be written.
    bool saveCroppedImage(const std::string& path);
    /// Rebuilds the canvas after the app returns to the foreground, with the edited frame's own pixels.
    void resetDrawBuffer();
    /// On "paint-resume": rebuilds the canvas on the next step.
    void listenBackToForeground();

    // Saving and closing.
    /// Called with the saved frames, in list order, each with its saved file, centre and name; valid during the call.
    using Target = std::function<void(PaintEditor*, const std::vector<PaintEditorImage*>*)>;
    void setTarget(Target target) { m_target = std::move(target); }
    /// Saved files go to `projectDirectory` + `saveSubdirectory`, which is made when missing.
    void setSaveFolder(std::string projectDirectory, std::string saveSubdirectory = "commit/");
    /// The frames are scenes of the stage rather than an actor's costumes.
    void setScenes(bool scenes) { m_bScenes = scenes; }
    /// Writes every frame that holds a drawing when something was drawn, or always with `force`, then calls the
    /// target and goes. When a file cannot be written nothing is delivered, the editor stays, and this is false.
    bool _performSaveOperation(bool force);
    /// Goes at once when nothing was drawn; otherwise asks through `setConfirmation`.
    void dismiss();
    /// Asks the child whether to save; `blankFrames` tells that only keeping on or discarding is offered.
    using Confirmation = std::function<void(PaintEditor*, bool blankFrames)>;
    void setConfirmation(Confirmation confirmation) { m_confirmation = std::move(confirmation); }
    void _keepEditing() {}
    void _saveChanges() { _performSaveOperation(false); }
    void _discardChanges();
    bool hasBlankCostumes() const;
    bool hasNonBlankCostume() const;
    /// Saves before the app goes to the background; gives the name of the frame to reopen on. False, with the
    /// editor gone, when there is nothing to save.
    bool onAppEnterBackground(std::string* name);

    // The frames.
    PaintEditorImageManager* getImageManager() const { return m_pFrames.get(); }
    PaintEditorImage* getImageBeingEdited() const { return m_pImageBeingEdited; }

    // Frame operations, from the frame strip and the media chooser.
    void onEditImage(int id) override;
    void onImportImages(int id) override;
    void onAnimateImages() override;
    void onDeleteImage(int id) override;
    void onRenameImage(int id) override;
    void onDuplicateImage(int id, int position) override;
    void onReorderImage(int id, int direction) override;
    void onMediaChooserPaintSelected();
    /// What the media chooser picked: a picture, or the costumes of a whole actor, each a new frame.
    void _addAsset(const ChosenMedia& media);

    // The frame strip and its toggle.
    static constexpr const char* kSelectorShownKey = "mvo.paint.ats";
    static constexpr int kAnimationTag = 2;
    PaintEditorImageSelector* getImageSelector() const { return m_pImageSelector.get(); }
    ImageSelectorToggle* getImageSelectorToggle() const { return m_pImageSelectorToggle.get(); }
    void _toggleImagesSelected(engine::MenuItem* toggle);
    void _showImageSelector(bool shown);
    void onEnter() override;
    /// Back reaches the paint editor through the screen under it, which asks it to close; Tab and Enter come here.
    void keyBackClicked() override {}
    void onExit() override;
    /// Renames the frame being edited; gives the reason for a refusal, or nothing.
    std::string _confirmRename(const std::string& name);
    std::string _confirmRenameEntered(const ProjectNameDef& entered) { return _confirmRename(entered.name); }

    // Tools.
    int getCurrentTool() const { return m_iCurrentTool; }
    void setCurrentTool(int tool) { m_iCurrentTool = tool; }
    void setToolColor(int tool, engine::Color color);
    void setToolOpacity(int tool, float opacity);
    void setStampImage(const std::string& file);
    int getCurrentShape() const { return m_iCurrentShape; }
    PaintEditorToolbar* getPaintToolbar() const { return m_pToolbar.get(); }
    // The tool bar's buttons.
    void penToolSelected(EditorToolbarButton* button);
    void brushToolSelected(EditorToolbarButton* button);
    void eraserToolSelected(EditorToolbarButton* button);
    void fillToolSelected(EditorToolbarButton* button);
    void stampToolSelected(EditorToolbarButton* button);
    void shapeToolSelected(EditorToolbarButton* button);
    // The pop-ups' changes.
    void penToolChanged(PaintToolProperties* popup);
    void brushToolChanged(PaintToolProperties* popup);
    void eraserToolChanged(PaintToolProperties* popup);
    void fillToolChanged(PaintToolProperties* popup);
    void stampToolChanged(PaintToolProperties* popup);
    void shapeToolChanged(PaintToolProperties* popup);
    /// Appends the five size buttons and gives the one of `currentSize`, or null.
    static EditorToolPropertiesButton* _getSizeButtons(int currentSize, std::vector<EditorToolPropertiesButton*>& out);
    /// The open pop-up, or null.
    PaintToolProperties* getToolProperties() const;
    const std::string& getStampFile() const { return m_sStampFile; }
    float getToolSize(int tool) const;
    void floodFill(engine::Point point, const uint8_t color[4], int tolerance);
    void clearSelected();
    void flipHorzSelected();
    void flipVertSelected();
    static const std::vector<uint32_t>& getColors();
    /// The swatch of the colour strip was tapped: it is marked and gives its colour to the current tool.
    void colorSelected(engine::MenuItem* swatch);
    /// Marks the swatch of exactly this colour and scrolls the strip to it.
    void _selectColor(engine::Color color);
    engine::ScrollView* getColorStrip() const { return m_pStrip.get(); }
    /// The strip's entrance: its offset, whatever the key.
    void updateTweenAction(float value, std::string_view key) override;
    static constexpr int kStripEntranceTag = 3;
    engine::Menu* getSwatchMenu() const { return m_pSwatches.get(); }
    engine::Color getToolColor(int tool) const;
    float getToolOpacity(int tool) const;

    // Touches in window coordinates.
    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onTouchCancelled(const engine::Touch* touch) override;
    bool touchBeganAt(engine::Point window);
    void touchMovedTo(engine::Point window);
    void touchEndedAt(engine::Point window);
    bool touchBegan(const engine::Touch& touch);
    void touchMoved(const engine::Touch& touch);
    void touchEnded(const engine::Touch& touch);

    // History.
    /// Records the canvas. False when the snapshot could not be stored; nothing is recorded then.
    bool saveUndo(ActionType kind);
    void resetUndo();
    void undo();
    void redo();
    command::CommandManager& getCommandManager() { return m_commands; }
    /// Counts the snapshots since the history was reset: -1 before the first.
    int getEditCounter() const { return m_iEditCounter; }

    // The snapshots' side.
    void updateImageData(int frameId, const std::string& path) override;
    std::vector<int> takeDataSnapshot() override;
    std::string takeNameSnapshot() override;
    int takeReorderSnapshot() override;
    void switchToCostumeWithId(int frameId) override;
    void restoreDrawing(const std::string& path, int frameId) override;
    void restoreDataSnapshot(const std::vector<int>& ids, int frameId) override;
    void restoreNameSnapshot(const std::string& name, int frameId) override;
    void restoreReorderSnapshot(int index, int frameId) override;
    void restoreComplete() override;
    void restorePreviousFilePathAndPosition(const std::string& path, int frameId, double cx, double cy) override;
    bool isSnapshotFileInUse(const std::string& path) const override;

private:
    static constexpr const char* kBlankFile = "blank.png";
    /// The blank picture, or an empty sprite when it is missing.
    static engine::Sprite* _blankSprite();

    void _applySwitchCheck();
    void _immediateCommit();
    void _finalCommit();
    /// Clears the canvas and draws the bottom-up bytes of W x H into it.
    void _drawRaw(const uint8_t* bytes);
    void _drawFlipped(bool horizontal);
    void _updateRubberBandOffset();
    /// Reads exactly W x H x 4 bytes, or nothing.
    std::optional<std::string> _readSnapshot(const std::string& path) const;
    void _showBlankFrame();
    /// The pixels of a frame to save, at its own canvas size; empty when it holds none.
    CanvasBuffer _pixelsToSave(PaintEditorImage* frame);
    void _recenterDrawing();
    void _close();
    /// Stops and closes the frames' preview at once; false when none shows.
    bool _closeAnimation();
    void _buildToolbar();
    void _buildImageSelector();
    void _dataChanged();
    void _buildColorStrip();
    /// Shows the strip's far end and scrolls it back to its start.
    void _scrollColorStripIn();
    bool _canvasTouchBegan(engine::Point window);
    void _canvasTouchMoved(engine::Point window);
    void _canvasTouchEnded();
    void _selectTool(int tool);
    void _dismissToolProperties();
    PaintToolProperties* _openToolProperties(EditorToolbarButton* button,
                                             const std::vector<EditorToolPropertiesButton*>& buttons, int width,
                                             bool showSize, bool showTransparency);
    void _connectToolProperties(PaintToolProperties* popup, void (PaintEditor::*changed)(PaintToolProperties*));
    void _openSizeTool(EditorToolbarButton* button, float size, bool withOpacity,
                       void (PaintEditor::*changed)(PaintToolProperties*));
    void _sizeToolChanged(PaintToolProperties* popup, float& size);
    engine::Point _toStrokeLayer(engine::Point window) const;
    engine::ColorF _toolColor(engine::Color color, float alpha) const;

    float m_fRubberBandOffset = 0;
    bool m_bStripOwnsTouch = false;
    bool m_bCanvasOwnsTouch = false;
    int m_iWidth = kDefaultWidth;
    int m_iHeight = kDefaultHeight;
    float m_fZoom = 1;
    engine::Ref<engine::NineSlice> m_pBottomPanel;
    engine::Point m_stripTouchStart;
    engine::Ref<engine::Menu> m_pTouchedSwatches;
    engine::Ref<engine::ScrollView> m_pStrip;
    engine::Ref<engine::Menu> m_pSwatches;
    std::vector<engine::Ref<engine::MenuItem>> m_vSwatchItems;
    engine::Touch m_lastTouch{0, {}};
    engine::Ref<engine::RenderTexture> m_pRenderTexture;
    engine::Ref<engine::DrawNode> m_pStrokeLayer;
    engine::Point m_previous;
    engine::Point m_start;
    int m_iCurrentTool = kPen;
    engine::Color m_penColor{0, 150, 255};
    float m_fPenSize = 8;
    engine::Color m_brushColor{0, 150, 255};
    float m_fBrushSize = 16;
    float m_fBrushOpacity = 0.05f;
    float m_fEraserSize = 32;
    engine::Color m_fillColor{0, 249, 0};
    float m_fFillOpacity = 1;
    engine::Ref<engine::Sprite> m_pStamp;
    float m_fStampOpacity = 1;
    std::string m_sStampFile = "common/brushes/b_8ball.png";
    int m_iCurrentShape = kLine;
    engine::Color m_shapeColor{255, 38, 0};
    float m_fShapeSize = 8;
    float m_fShapeOpacity = 1;

    engine::Ref<PaintEditorToolbar> m_pToolbar;
    engine::Ref<ImageSelectorToggle> m_pImageSelectorToggle;
    engine::Ref<PaintEditorImageSelector> m_pImageSelector;
    engine::Point m_selectorRest;
    float m_fToolbarTop = 0;  ///< where the tool column hangs from
    PaintEditorImageDataListener* m_pDataListener = nullptr;
    engine::Ref<engine::MenuItem> m_pUndoButton;
    engine::Ref<engine::MenuItem> m_pRedoButton;

    std::unique_ptr<PaintEditorImageManager> m_pFrames;
    PaintEditorImage* m_pImageBeingEdited = nullptr;
    command::CommandManager m_commands;
    int m_iEditCounter = -1;
    Target m_target;
    Confirmation m_confirmation;
    std::string m_sProjectDirectory;
    std::string m_sSaveSubdirectory = "commit/";
    bool m_bScenes = false;
    MediaTypes m_kinds{MediaTypes::xImage};
};

}
