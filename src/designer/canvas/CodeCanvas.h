#pragma once

#include <memory>
#include <string>
#include <vector>

#include "designer/canvas/Clipboard.h"
#include "designer/canvas/CodeListener.h"
#include "designer/dnd/Draggable.h"
#include "editor/blocks/RenderBlock.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/ScrollView.h"
#include "runtime/scheduler/RuntimeListener.h"

namespace engine {
class DrawNode;
class RenderTexture;
class IntervalAction;
}

namespace runtime {
class Sprite;
}

namespace editor {

class CodeCanvasAction;
class CanvasOverview;
class LineLayout;
class ScriptDrops;
class DragObject;
class MVOCodeCanvasConfig;
class ZoomView;

enum class Layout { OneColumn = 0, TwoColumns = 1 };

/// The area on which the scripts of one actor are shown and edited: it scrolls and zooms over them, keeps each
/// script's place in its top block so that the project file remembers it, arranges scripts on request, and is a drag
/// source and drop target of the editor's drag layer.
///
/// Scripts live in the scroll view's container in content coordinates: origin at the bottom left, y up. A script's
/// position is the top left corner of its first block. Its stored place (UIX, UIY) counts from the content's top left,
/// in units of 1.8 and 2.4 times the multiplier; (0, 0) means never placed.
class CodeCanvas : public engine::LayerColor,
                   public Draggable,
                   public runtime::RuntimeListener,
                   public engine::ScrollViewDelegate {
public:
    static constexpr int kBackgroundTag = 65281;

    static CodeCanvas* create();
    CodeCanvas();
    bool init() override;
    ~CodeCanvas() override;

    // Content

    void setPanelSize(engine::Size size);
    void setBackgroundImg(const std::string& path);
    /// Null shows the stage's scripts.
    void editSprite(runtime::Sprite* sprite);
    runtime::Sprite* getEditingSprite() const { return m_pSprite; }
    /// With `place`, below the other scripts; else at its stored place.
    void addScript(runtime::Block* top, bool place);
    /// Takes the script off the canvas only; the actor keeps it.
    void removeScript(const runtime::Block* top);
    void removeAllScripts();
    static void markHidden(runtime::Block* top);
    /// Builds every script anew from the actor.
    void render();
    int getNumScripts() const { return static_cast<int>(m_pScripts.size()); }
    /// A fresh copy of script `index` for showing elsewhere, placed over it in the canvas's parent. Autoreleased.
    RenderBlock* getScript(int index);
    /// The top view of each script, the newest first.
    const std::vector<engine::Ref<RenderBlock>>& getScripts() const { return m_pScripts; }
    int getScriptIndex(const RenderBlock* top) const;
    void layout(Layout kind, float leftMargin, float gap, float minRoom, bool topMargin);
    void adjustBounds(bool withLineLayout);
    MVOCodeCanvasConfig& getConfig() const;
    void dumpScripts() const;

    // Switches

    void setOnlyMarked(bool on) { m_bOnlyMarked = on; }
    bool isOnlyMarked() const { return m_bOnlyMarked; }
    void setNoScrolling(bool on);
    bool isNoScrolling() const { return m_bNoScrolling; }
    void setViewOnly(bool on);
    bool isViewOnly() const { return m_bViewOnly; }
    void setShowOverview(bool on) { m_bShowOverview = on; }
    bool isShowOverview() const { return m_bShowOverview; }
    void setSelectBlocksUsingBoundingBox(bool on) { m_bSelectBlocksUsingBoundingBox = on; }
    void setShowExecution(bool on);
    bool isShowExecution() const { return m_bShowExecution; }
    void setShowExecutionDelay(int milliseconds);
    bool m_bExpandEmptyContent = false;

    // Zoom and scrolling

    float getZoomScale() const;
    void setZoomScale(float zoom);
    /// Brings back a zoom that the canvas had, even one just past the limit that its content, laid out again since,
    /// gives now: the content grows to fit it.
    void restoreZoomScale(float zoom);
    void setDefaultZoomScale(float zoom) { m_fDefaultZoomScale = zoom; }
    float getDefaultZoomScale() const { return m_fDefaultZoomScale; }
    engine::Point getViewState() const;
    void setViewState(engine::Point offset) { setContentOffsetConstrained(offset); }
    /// Goes back to a view that the canvas had: no scroll of the child's, so the overview does not come up.
    void returnToViewState(engine::Point offset);
    void setContentOffsetConstrained(engine::Point offset);
    /// Brings the content point, in zoomed units, to the top left of the view, with some room.
    void onLocationSelected(engine::Point point);
    void onZoomedLocationSelected(engine::Point point) { onLocationSelected(point * getZoomScale()); }
    void scrollToScript(const runtime::Block* top);
    void scrollToTopLeft();
    void scriptInView(bool on);
    bool isScriptsInView() const { return m_bScriptsInView; }
    ZoomView* getScrollView() const { return m_pScrollView; }
    engine::Node* getContainer() const;
    double getContentHeight() const { return m_dContentHeight; }
    double getContentWidth() const { return m_dContentWidth; }

    // Where pop-ups fit, for a box given by its top left corner in content units

    bool extendsOffBottom(engine::Point corner, engine::Size size) const;
    bool extendsOffTop(engine::Point corner, engine::Size size, float& overflow) const;
    int getAdjustedUpperLeftX(engine::Point corner, engine::Size size) const;

    // Script places

    /// Writes the script's place into its top block.
    void storePlace(RenderBlock* top) const;
    /// Where a stored place lies in content coordinates.
    engine::Point placeOf(const runtime::Block* top) const;

    // Dragging and dropping

    engine::Node* getEditNode(int x, int y) override;
    void edit(engine::Node* node, int x, int y) override;
    bool canDrag(int x, int y) override;
    DragObject* getDragObject(int x, int y) override;
    void dragOver(DragObject* drag, int x, int y) override;
    bool canDrop(DragObject* drag, int x, int y) override;
    bool drop(DragObject* drag, int x, int y) override;
    void dragCanceled(DragObject* drag, bool animated) override;
    void dragDropped(DragObject* drag) override;
    bool viewVisible() override;
    engine::Rect getBounds() override { return getBoundingBox(); }
    void dragReset() override;

    bool onTouchBegan(const engine::Touch& touch) override;
    void registerWithTouchDispatcher() override;
    /// A finger that a layer over the canvas took and hands on, as the puzzle's hint does: the canvas scrolls with it
    /// as with one of its own, where it may scroll.
    bool beginHandedFinger(const engine::Touch& touch);
    void moveHandedFinger(const engine::Touch& touch);
    void endHandedFinger(const engine::Touch& touch);
    void cancelHandedFinger(const engine::Touch* touch);
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onTouchCancelled(const engine::Touch* touch) override;

    /// Puts back at once a block that is held by a drag from here or on its way back, so that the actor's scripts are
    /// whole again. Whoever rebuilds, runs or saves the project calls it first.
    void settleDrag();
    /// A block taken from here has gone for good (the trash deleted it): nothing is to be put back.
    void forgetDrag() { m_pClipboard->empty(); }
    RenderBlock* getPlaceholder() const { return m_pPlaceholder; }

    void addListener(CodeListener* listener);
    void removeListener(const CodeListener* listener);
    void broadcastAttach(AttachSpecs specs, runtime::Block* block);
    void broadcastDetach(AttachSpecs specs, runtime::Block* block);
    void broadcastModifyValue(runtime::Label* label, runtime::BlockValue* value);

    /// A free block becomes a script; its position is in the canvas's space less the content offset.
    void addToCanvas(RenderBlock* block, int index);
    void undoScriptDrag(RenderBlock* block, int index);
    /// The script that begins with `top` goes to another actor.
    void onActorSelectorCodeDropped(runtime::Sprite* actor, runtime::Block* top, DragObject* drag);
    void onTutorialToolWindowCodeDropped() { adjustBounds(true); }

    void connectEffect(RenderBlock* block);
    void trashEffect(RenderBlock* block);
    void inplaceEffect(RenderBlock* block);
    void standaloneEffect(RenderBlock* /*block*/) {}

    // Line layout

    bool _useLineEditingMode() const;
    engine::DrawNode* _getCodeSeparator();
    float calcCodeSeparatorPosition() const;
    float _getCodeSeparatorOffset() const;
    void _updateCodeSeparator();
    bool _isBlockInLineEditorSection(const RenderBlock* block) const;
    void adjustCodeLayout();
    void _convertScriptsToLineEditingMode();
    void _setDefaultPosition(RenderBlock* block);
    void adjustScriptIndex(RenderBlock* block);
    void _adjustScriptIndex(RenderBlock* block, DragObject* drag);
    void _onPrefsChanged();
    float getBottomOfLastLine() const;

    // Scrolling on demand

    bool _useScrollPuzzleIfNecessaryMode() const;
    bool _shouldScrollInProjects() const;
    bool _shouldCheckToTurnOnScrolling() const;
    bool _shouldCheckToAutoscrollDroppedBlock() const;
    float _getEstimatedStartBlockHeight() const;
    engine::Rect _getNonScrollingArea() const;
    engine::Rect _getCodeRect() const;
    void _checkAndEnableScrolling();
    void onConfigureEnded() { _checkAndEnableScrolling(); }
    void _setTouchMode(float);

    // Execution highlight and blinking

    void runtimeEvent(std::string_view event, Argument first, Argument second) override;
    void updateExecutionView();
    RenderBlock* hilightBlock(runtime::Block* block, std::vector<RenderBlock*>& done);
    static RenderBlock* _hilightBlock(RenderBlock* view, const runtime::Block* block, RenderBlock* found);
    void blink(runtime::Block* block, int endId);

    // Overview

    void scrollViewDidScroll(engine::ScrollView* view) override;
    void scrollViewDidZoom(engine::ScrollView* view) override;
    void onEnter() override;
    void onExit() override;
    CanvasOverview* getOverview() const { return m_pOverview; }
    void setOverviewDirty() { m_bOverviewDirty = true; }
    bool isOverviewDirty() const { return m_bOverviewDirty; }

private:
    friend class CanvasOverview;
    friend class LineLayout;
    friend class ScriptDrops;

    /// The finger in content coordinates, truncated as the user sees it.
    engine::Point _toContent(engine::Point canvasPoint) const;
    RenderBlock* _makeView(runtime::Block* block) const;
    void _insertScript(RenderBlock* top, int index);
    void _eraseScript(const RenderBlock* top);
    void _addToActor(runtime::Block* block, int index, bool inLine);
    void _removeFromActor(runtime::Block* block);
    void _removePlaceholder();
    void _placeScript(RenderBlock* top, engine::Point position);
    void _leaveScriptsInView() { m_bScriptsInView = false; }
    bool _takesTouches() const;
    bool _scrollsWithFingers() const;
    void _autoscrollTo(RenderBlock* dropped);
    void _playClick() const;

    ZoomView* m_pScrollView = nullptr;  // a child
    engine::Ref<runtime::Sprite> m_pSprite;
    std::vector<engine::Ref<RenderBlock>> m_pScripts;
    double m_dContentWidth = 0;
    double m_dContentHeight = 0;
    float m_fDefaultZoomScale = 1.0f;
    bool m_bOnlyMarked = false;
    bool m_bNoScrolling = false;
    bool m_bViewOnly = false;
    bool m_bShowExecution = false;
    bool m_bSelectBlocksUsingBoundingBox = true;
    bool m_bScriptsInView = false;
    struct SavedPosition {
        engine::Ref<RenderBlock> script;
        double x;
        double y;
    };
    std::vector<SavedPosition> m_pSavedPositions;
    std::vector<engine::Ref<CodeListenerObject>> m_pListeners;
    engine::Ref<Clipboard> m_pClipboard;
    /// Records of blocks that fly back, until they are in place.
    std::vector<engine::Ref<CodeCanvasAction>> m_vReturning;
    RenderBlock* m_pDropTarget = nullptr;
    int m_iDropSlot = AttachSpecs::kNowhere;
    engine::Ref<RenderBlock> m_pPlaceholder;
    bool m_bShowOverview = false;
    bool m_bOverviewDirty = true;
    /// While the canvas changes its bounds without moving anything on screen.
    bool m_bKeepingView = false;
    engine::Ref<CanvasOverview> m_pOverview;
    engine::Ref<engine::DrawNode> m_pCodeSeparator;
    std::unique_ptr<LineLayout> m_pLines;
    std::unique_ptr<ScriptDrops> m_pDrops;

    friend class CodeCanvasAction;
};

}
