/*
 * Shows one actor's scripts as block views inside a zoomable scroll view and writes their places
 * back to the blocks. editSprite rebuilds the views from the actor, while arranging and zooming
 * end in adjustBounds, which resizes the content and shifts the views with it. Content y runs
 * upwards and a script's position is its top left corner, so a stored place is converted with the
 * content height of the moment. Dragging is forwarded to ScriptDrops and line layout to
 * LineLayout, and runtime events drive the execution highlight. init has to succeed first, as
 * other methods reach the scroll view and both helpers without a check.
 */
#include "designer/canvas/CodeCanvas.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "data/AppFeatureFlags.h"
#include "designer/canvas/CanvasOverview.h"
#include "designer/canvas/CodeCanvasAction.h"
#include "designer/canvas/LineLayout.h"
#include "designer/canvas/MultiBlockBlink.h"
#include "designer/canvas/ScriptDrops.h"
#include "designer/canvas/ScriptPlaces.h"
#include "designer/canvas/ZoomView.h"
#include "designer/dnd/DeleteDropTarget.h"
#include "designer/dnd/DragLayer.h"
#include "designer/dnd/DragObject.h"
#include "editor/EditorHost.h"
#include "editor/blocks/RenderLabel.h"
#include "editor/blocks/RenderLabelInput.h"
#include "editor/values/inline/InputBase.h"
#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/DrawNode.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "platform/CppUtil.h"
#include "runtime/format/ProjectMetadata.h"
#include "runtime/model/Block.h"
#include "runtime/model/Sprite.h"
#include "runtime/model/StepTable.h"
#include "runtime/scheduler/Runtime.h"
#include "runtime/scheduler/Script.h"
#include "util/RenderConstants.h"

namespace editor {

namespace {

constexpr const char* kClickSound = "sounds/button-click.mp3";

// Scale for the layout constants below, which are written for a multiplier of 1: a margin of 40
// becomes 80 at a multiplier of 2.
float m() {
    return static_cast<float>(RenderConstants::getMultiplier());
}

engine::Size winSize() {
    return engine::Director::sharedInstance()->getWinSize();
}

// Looks only at the block that follows. A lone block with a full container still counts as single
// and gets the minimum room in the layouts.
bool isSingle(const RenderBlock* view) {
    return view->getNext() == nullptr;
}

}

// Creation

CodeCanvas* CodeCanvas::create() {
    return engine::create<CodeCanvas>();
}

CodeCanvas::CodeCanvas() = default;

bool CodeCanvas::init() {
    // Both helpers come before everything else, because many methods here do nothing but forward
    // to them.
    m_pLines = std::make_unique<LineLayout>(*this);
    m_pDrops = std::make_unique<ScriptDrops>(*this);
    if (!initWithColor(engine::Color{0, 0, 0, 255})) return false;
    const engine::Size window = winSize();
    const float w = 910 * m();
    const float h = window.height;
    m_pScrollView = ZoomView::create({w, h}, nullptr);
    if (!m_pScrollView) return false;
    m_pScrollView->setMinZoom(0.1f);
    m_pScrollView->setZoomScale(1);
    // The view starts without touches of its own; as long as that holds, the canvas receives the
    // finger and passes it on, see _takesTouches.
    m_pScrollView->setTouchEnabled(false);
    m_pScrollView->setBounceable(false);
    m_dContentWidth = 2 * w;
    m_dContentHeight = 2 * h;
    m_pScrollView->setContentSize({static_cast<float>(m_dContentWidth), static_cast<float>(m_dContentHeight)});
    m_pScrollView->setAnchorPoint({0, 0});
    m_pScrollView->setPosition({0, 0});
    addChild(m_pScrollView, 10);
    // From here on scrolling calls back into the canvas. The scrollToTopLeft below does so while
    // m_pOverview is still null, which scrollViewDidScroll allows for.
    m_pScrollView->setDelegate(this);
    m_fDefaultZoomScale = 1.0f;
    scrollToTopLeft();

    m_pClipboard = Clipboard::create();
    runtime::Runtime::sharedInstance()->addRuntimeListener(this);
    m_pOverview = CanvasOverview::create(this);
    RenderBlock::m_bIfElseAdditions = true;

    setClipsToBounds(true);
    setTouchMode(engine::TouchMode::OneByOne);
    setTouchEnabled(true);
    return true;
}

CodeCanvas::~CodeCanvas() {
    runtime::Runtime::sharedInstance()->removeRuntimeListener(this);
}

void CodeCanvas::registerWithTouchDispatcher() {
    // The canvas follows a finger to scroll, yet leaves it to the drag layer too, which may pick a block under it.
    engine::TouchDispatcher::sharedInstance()->addTargetedHandler(this, getTouchPriority(), false);
}

engine::Node* CodeCanvas::getContainer() const {
    return m_pScrollView->getContainer();
}

// Both sizes change together: scrolling and bounds are worked out from the view size, while
// beginHandedFinger tests a touch against the canvas's own box. The content size is left as it is
// until adjustBounds runs.
void CodeCanvas::setPanelSize(engine::Size size) {
    m_pScrollView->setViewSize(size);
    setContentSize(size);
}

void CodeCanvas::setBackgroundImg(const std::string& path) {
    // The old background goes before the new one is loaded, so a path that fails to load leaves
    // the canvas with its plain colour.
    removeChildByTag(kBackgroundTag);
    engine::Texture* texture = engine::TextureCache::sharedInstance()->addImage(path);
    if (!texture) return;
    texture->setFilter(engine::TextureFilter::Linear);
    texture->setWrap(engine::TextureWrap::Repeat);
    const engine::Size window = winSize();
    // The longer side of the window serves for both dimensions, so the square covers the window
    // whether it is wide or tall. The repeat wrap fills whatever part of it the image does not
    // reach.
    const float side = std::max(window.width, window.height);
    auto* tile = engine::Sprite::createWithTexture(texture, engine::Rect{{0, 0}, {side, side}});
    if (!tile) return;
    tile->setAnchorPoint({0, 0});
    tile->setPosition({0, 0});
    // Drawn at order 0, below the scroll view, which was added at 10.
    addChild(tile, 0, kBackgroundTag);
}

MVOCodeCanvasConfig& CodeCanvas::getConfig() const {
    // One object shared by all calls made without project metadata: the reference is writable, so
    // what one caller sets there is still there for the next.
    static MVOCodeCanvasConfig fallback;
    runtime::ProjectMetadata* metadata = runtime::Runtime::sharedInstance()->getProjectMetadata();
    return metadata ? metadata->m_codeCanvasConfig : fallback;
}

// Scripts

RenderBlock* CodeCanvas::_makeView(runtime::Block* block) const {
    RenderBlock* view = RenderBlock::createRendered(block);
    // The anchor is the top left corner. Layout, bounds and hit tests rely on it: a script covers
    // y down to y minus its total height.
    view->setAnchorPoint({0, 1});
    return view;
}

// An index out of range is pulled to the nearest end, so with three scripts 7 becomes 3 and
// appends. The list holds a reference before the view changes parents; without it, leaving the old
// parent could free the view. The actor's own list is not touched, see _addToActor.
void CodeCanvas::_insertScript(RenderBlock* top, int index) {
    const int count = getNumScripts();
    index = std::clamp(index, 0, count);
    m_pScripts.insert(m_pScripts.begin() + index, engine::Ref<RenderBlock>(top));
    if (top->getParent() != getContainer()) {
        // Passing false moves the view without cleaning it up, as it is about to be used again
        // under the new parent.
        if (top->getParent()) top->removeFromParent(false);
        getContainer()->addChild(top);
    }
}

void CodeCanvas::_eraseScript(const RenderBlock* top) {
    const int index = getScriptIndex(top);
    if (index >= 0) m_pScripts.erase(m_pScripts.begin() + index);
}

// Compares the view itself, not its block, and gives -1 for a view that is not the top of a script
// here.
int CodeCanvas::getScriptIndex(const RenderBlock* top) const {
    const auto found = std::ranges::find_if(m_pScripts, [&](const auto& script) { return script.get() == top; });
    return found == m_pScripts.end() ? -1 : static_cast<int>(found - m_pScripts.begin());
}

// Adds a block to the actor's list at most once, so a repeated call does no harm. The index counts
// only with inLine; otherwise the block goes to the end. Hat blocks are also registered with the
// runtime, which _removeFromActor has to mirror.
void CodeCanvas::_addToActor(runtime::Block* block, int index, bool inLine) {
    if (!m_pSprite || !block) return;
    auto& scripts = m_pSprite->getScripts();
    if (std::ranges::find(scripts, block, [](const auto& held) { return held.get(); }) != scripts.end()) return;
    const int count = static_cast<int>(scripts.size());
    m_pSprite->insertScriptAt(block, inLine ? std::clamp(index, 0, count) : count);
    if (block->getStepInfo().hat) runtime::Runtime::sharedInstance()->registerBlock(m_pSprite, block);
}

void CodeCanvas::_removeFromActor(runtime::Block* block) {
    if (!m_pSprite || !block) return;
    // Erasing the entry may drop the last reference to the block, which is still read afterwards
    // to see whether it has to be unregistered.
    const engine::Ref<runtime::Block> keep = block;
    auto& scripts = m_pSprite->getScripts();
    const auto found = std::ranges::find(scripts, block, [](const auto& held) { return held.get(); });
    if (found == scripts.end()) return;
    scripts.erase(found);
    if (block->getStepInfo().hat) runtime::Runtime::sharedInstance()->unregisterBlock(m_pSprite, block);
}

// Writes the view's position to its block in the form that placeOf reads back. Both convert with
// m_dContentHeight, so after a change of that height the views have to be moved first and stored
// again, as adjustBounds does.
void CodeCanvas::storePlace(RenderBlock* top) const {
    if (!top || !top->getBlock()) return;
    const ScriptPlace place = ScriptPlaces::toPlace(top->getPosition(), m_dContentHeight);
    top->getBlock()->setUIX(place.x);
    top->getBlock()->setUIY(place.y);
}

engine::Point CodeCanvas::placeOf(const runtime::Block* top) const {
    return ScriptPlaces::toPoint({top->getUIX(), top->getUIY()}, m_dContentHeight);
}

void CodeCanvas::_placeScript(RenderBlock* top, engine::Point position) {
    top->setPosition(position);
    storePlace(top);
}

void CodeCanvas::editSprite(runtime::Sprite* sprite) {
    // The scripts open at their top left without the overview over them: it waits for the child's own scroll.
    const bool keeping = std::exchange(m_bKeepingView, true);
    // Done before m_pSprite changes, since _addToActor and _removeFromActor work on whichever
    // actor it names at that moment.
    settleDrag();
    m_bOverviewDirty = true;
    _leaveScriptsInView();
    removeAllScripts();
    // Null stands for the background, so the canvas is left without an actor only if the runtime
    // has no background either.
    m_pSprite = sprite ? sprite : runtime::Runtime::sharedInstance()->getBackground();
    if (m_pSprite) {
        // A copy: adding a script that has no place rearranges, but never changes the actor's list.
        const runtime::Sprite::Scripts scripts = m_pSprite->getScripts();
        for (const auto& top : scripts) {
            // With m_bOnlyMarked, a script appears if it is not hidden and is either marked or
            // created in the puzzle. Others get no view, and markHidden flags all their blocks.
            if (!m_bOnlyMarked || (!top->isUIHidden() && (top->isUIMarked() || top->isCreatedInPuzzle()))) {
                addScript(top, false);
            } else {
                markHidden(top);
            }
        }
    }
    // Runs before the scroll to the top left, whose offset is worked out from the content height
    // set here.
    adjustBounds(true);
    m_pScrollView->setZoomScale(1.0f);
    scrollToTopLeft();
    m_bKeepingView = keeping;
    if (m_bShowExecution) runtime::Script::setEditingSprite(m_pSprite);
}

// Makes a view for a block and puts it at the front of m_pScripts. Scripts added in the order A,
// B, C are therefore held as C, B, A, and this is why the layouts walk the list from its end. With
// place the script goes below the last line, otherwise to the place its block holds.
void CodeCanvas::addScript(runtime::Block* top, bool place) {
    if (!top) return;
    m_bOverviewDirty = true;
    RenderBlock* view = _makeView(top);
    _insertScript(view, 0);
    if (place) {
        // The new script counts with whatever place its block holds.
        const float lowest = getBottomOfLastLine();
        _placeScript(view, {40 * m(), lowest - static_cast<float>(view->getBlockTotalHeight())});
        adjustBounds(true);
    } else {
        view->setPosition(placeOf(top));
    }
    // A stored place of 0, 0 means that the script has none yet. Line mode positions just this
    // script, while the other mode arranges all scripts anew and so overwrites their stored places
    // too.
    if (top->getUIX() == 0 && top->getUIY() == 0) {
        if (_useLineEditingMode()) {
            _setDefaultPosition(view);
        } else {
            layout(Layout::TwoColumns, 40, 40, 250, true);
        }
    }
}

// Removes the view only; the block stays in the actor's list until _removeFromActor is called.
void CodeCanvas::removeScript(const runtime::Block* top) {
    InputBase::dismissCurrentEditor();
    for (const auto& script : m_pScripts) {
        if (script->getBlock() != top) continue;
        // The loop variable refers to the list entry that _eraseScript destroys, so the view is
        // held here. The erase also invalidates the loop, hence the return straight after it.
        const engine::Ref<RenderBlock> keep = script;
        script->removeFromParent(true);
        _eraseScript(keep);
        m_bOverviewDirty = true;
        _leaveScriptsInView();
        return;
    }
}

void CodeCanvas::removeAllScripts() {
    settleDrag();
    _removePlaceholder();
    for (const auto& script : m_pScripts) script->removeFromParent(true);
    m_pScripts.clear();
    // The saved positions refer to the views just removed. Left in place, they would make
    // scriptInView move scripts that are no longer on the canvas.
    m_pSavedPositions.clear();
    m_pClipboard->empty();
    InputBase::dismissCurrentEditor();
    m_bOverviewDirty = true;
    _leaveScriptsInView();
}

// Walks down the chain and recurses into each container, so nested blocks are flagged as well. A
// null block, as from an empty container, ends the walk at once.
void CodeCanvas::markHidden(runtime::Block* top) {
    for (runtime::Block* block = top; block; block = block->getNext()) {
        block->setUIHidden(true);
        for (int i = 0; i < block->getNumContainers(); ++i) markHidden(block->getContainerAt(i));
    }
}

void CodeCanvas::render() {
    InputBase::dismissCurrentEditor();
    editSprite(m_pSprite);
    adjustBounds(false);
    scrollToTopLeft();
}

// Returns a view on a clone of the script, set in the canvas's parent space rather than in the
// content. Neither view nor clone joins m_pScripts or the actor, so the caller can move it freely.
// An index out of range gives null.
RenderBlock* CodeCanvas::getScript(int index) {
    if (index < 0 || index >= getNumScripts()) return nullptr;
    RenderBlock* original = m_pScripts[static_cast<size_t>(index)];
    const engine::Ref<runtime::Block> copy = engine::Ref<runtime::Block>(original->getBlock()->clone(true));
    RenderBlock* view = RenderBlock::createRendered(copy);
    view->setAnchorPoint({0, 1});
    view->setPosition(original->getBlockPosition() + getPosition() + m_pScrollView->getContentOffset());
    return view;
}

void CodeCanvas::dumpScripts() const {
    engine::log("== scripts:[");
    int index = 0;
    for (const auto& script : m_pScripts) {
        engine::log("== {}{} {}", "  ", index++, script->getBlock() ? script->getBlock()->getStepName() : "");
    }
    engine::log("== ]");
}

// Layout

void CodeCanvas::layout(Layout kind, float leftMargin, float gap, float minRoom, bool topMargin) {
    m_bOverviewDirty = true;
    _leaveScriptsInView();
    InputBase::dismissCurrentEditor();
    const float x0 = m() * leftMargin;
    const float spacing = m() * gap;
    const float room = m() * minRoom;
    float y = static_cast<float>(m_dContentHeight) - (topMargin ? 50 * m() : 0);
    if (kind == Layout::TwoColumns) {
        for (int i = getNumScripts() - 1; i >= 0; i -= 2) {
            RenderBlock* first = m_pScripts[static_cast<size_t>(i)];
            _placeScript(first, {x0, y});
            float rowHeight = static_cast<float>(first->getBlockTotalHeight());
            bool single = isSingle(first);
            if (i > 0) {
                RenderBlock* second = m_pScripts[static_cast<size_t>(i - 1)];
                // The second column starts at 455 or further right if the first script is wide. At
                // a multiplier of 1 and a margin of 40, a width of 300 gives max(380, 455) = 455,
                // and a width of 500 gives 580.
                const float x = std::max(2 * x0 + static_cast<float>(first->getBlockMaxWidth()), 455 * m());
                _placeScript(second, {x, y});
                rowHeight = std::max(rowHeight, static_cast<float>(second->getBlockTotalHeight()));
                single = single || isSingle(second);
            }
            // One single block in the row is enough to reserve the minimum room. With a room of
            // 250 and a gap of 40, a row 100 high moves the next row down by 290, but by only 140
            // if both scripts have more than one block.
            if (single) rowHeight = std::max(rowHeight, room);
            y -= spacing + rowHeight;
        }
    } else {
        for (int i = getNumScripts() - 1; i >= 0; --i) {
            RenderBlock* script = m_pScripts[static_cast<size_t>(i)];
            _placeScript(script, {x0, y});
            y -= std::max(static_cast<float>(script->getBlockTotalHeight()), isSingle(script) ? room : 0) + spacing;
        }
    }
    // Without line layout, which would move the scripts just placed.
    adjustBounds(false);
    scrollToTopLeft();
}

// Fits the content to the scripts, leaving half a view free to the right and below, and never
// smaller than the view shows at the present zoom. The origin is at the bottom, so a change of
// height moves each script by the same shift and the scroll offset against it; the scripts stay
// where they are on screen.
void CodeCanvas::adjustBounds(bool withLineLayout) {
    if (withLineLayout && _useLineEditingMode()) adjustCodeLayout();
    m_bOverviewDirty = true;
    _leaveScriptsInView();
    const engine::Size view = m_pScrollView->getViewSize();
    double oldH = m_dContentHeight;
    const float zoom = getZoomScale();
    if (!m_pScripts.empty()) {
        double right = 0;
        double bottom = 100000;
        for (const auto& script : m_pScripts) {
            const engine::Point at = script->getPosition();
            right = std::max(right, static_cast<double>(at.x) + script->getBlockMaxWidth());
            bottom = std::min(bottom, static_cast<double>(at.y) - script->getBlockTotalHeight());
        }
        m_dContentWidth = right + view.width / 2;
        // Puts the lowest edge at half the view height. With a view of 600, a content height of
        // 1200 and one script from 1150 down to 1050, the shift is 300 - 1050 = -750 and the
        // height becomes 450.
        double shift = view.height / 2 - bottom;
        m_dContentHeight = oldH + shift;
        // Zoomed out, the view shows more content: at 0.5 a view of 600 needs 1200. Zoom above the
        // default does not lower this minimum.
        const double z = std::min(zoom, m_fDefaultZoomScale);
        if (m_dContentWidth < view.width / z) m_dContentWidth = view.width / z;
        if (m_dContentHeight < view.height / z) {
            // The height added here goes into the shift too, or the scripts would lose their
            // distance to the top. In the example 450 grows to 600 and the shift to -600, so the
            // script moves to 550, still 50 below the top.
            shift += view.height / z - m_dContentHeight;
            m_dContentHeight = view.height / z;
        }
        for (const auto& script : m_pScripts) {
            const engine::Point at = script->getPosition();
            script->setPosition({at.x, static_cast<float>(at.y + shift)});
            // Stored after the height has changed, so that position and height belong together in
            // the conversion.
            storePlace(script);
        }
    } else {
        const double factor = m_bExpandEmptyContent ? 1.5 : 1.0;
        m_dContentWidth = view.width * factor;
        m_dContentHeight = view.height * factor;
        // No script has to hold its place, so the offset below is adjusted by the difference to
        // the view height instead of the former content height.
        oldH = view.height;
    }
    _updateCodeSeparator();
    // Read before the new size is set, so that the correction starts from the offset the user was
    // seeing.
    const engine::Point offset = m_pScrollView->getContentOffset();
    // Nothing moves on screen here, so the overview does not come up over the scripts: it shows when the child
    // scrolls.
    const bool keeping = std::exchange(m_bKeepingView, true);
    m_pScrollView->setContentSize({static_cast<float>(m_dContentWidth), static_cast<float>(m_dContentHeight)});
    // Offsets are in screen units, hence the zoom. In the example the offset goes from -600 to
    // -600 + (1200 - 600) = 0, and the script's top is at 550 on screen before and after.
    m_pScrollView->setContentOffset({offset.x, static_cast<float>(offset.y + (oldH - m_dContentHeight) * zoom)});
    m_bKeepingView = keeping;
}

// Switches

void CodeCanvas::setNoScrolling(bool on) {
    m_bNoScrolling = on;
    m_pScrollView->setTouchEnabled(!on);
    m_pScrollView->setWheelEnabled(!on);
}

// Leaving view-only brings scrolling back only if setNoScrolling has not turned it off.
void CodeCanvas::setViewOnly(bool on) {
    m_bViewOnly = on;
    const bool scrolls = !on && !m_bNoScrolling;
    m_pScrollView->setTouchEnabled(scrolls);
    m_pScrollView->setWheelEnabled(scrolls);
}

void CodeCanvas::setShowExecution(bool on) {
    m_bShowExecution = on;
    runtime::Script::setEditingSprite(on ? m_pSprite.get() : nullptr);
}

void CodeCanvas::setShowExecutionDelay(int milliseconds) {
    runtime::Script::setShowExecutionDelay(milliseconds);
}

// Zoom and scrolling

float CodeCanvas::getZoomScale() const {
    return m_pScrollView->getZoomScale();
}

void CodeCanvas::setZoomScale(float zoom) {
    // The editor sets the zoom, not the child: the overview stays away.
    const bool keeping = std::exchange(m_bKeepingView, true);
    m_pScrollView->setZoomScale(zoom);
    scrollToTopLeft();
    m_bKeepingView = keeping;
}

void CodeCanvas::restoreZoomScale(float zoom) {
    // The limit is only as low as the content is large at the zoom of the moment; zooming fits both to the new zoom.
    m_pScrollView->setMinZoom(std::min(m_pScrollView->getMinScale(), zoom));
    setZoomScale(zoom);
    adjustBounds(false);
}

engine::Point CodeCanvas::getViewState() const {
    return m_pScrollView->getContentOffset();
}

// Brings the top edge of the content to the top edge of the view. For a view of 600 and a content
// height of 1200 the offset is -600 at zoom 1 and 0 at zoom 0.5. It reads m_dContentHeight, so
// changes of size have to come first.
void CodeCanvas::scrollToTopLeft() {
    const float height = m_pScrollView->getViewSize().height;
    m_pScrollView->setContentOffset({0, height - static_cast<float>(m_dContentHeight) * getZoomScale()});
}

// Takes an offset from getViewState. The content may have shrunk since then, so the offset is
// limited to the present range.
void CodeCanvas::returnToViewState(engine::Point offset) {
    const bool keeping = std::exchange(m_bKeepingView, true);
    setContentOffsetConstrained(offset);
    m_bKeepingView = keeping;
}

void CodeCanvas::setContentOffsetConstrained(engine::Point offset) {
    const engine::Point low = m_pScrollView->minContainerOffset();
    const engine::Point high = m_pScrollView->maxContainerOffset();
    m_pScrollView->setContentOffset(
        {std::max(std::min(offset.x, high.x), low.x), std::max(std::min(offset.y, high.y), low.y)});
}

// The point is in content units already multiplied by the zoom. With a padding of 10 and a view of
// 600, the point (100, 900) gives the offset (-90, -310), which shows it at (10, 590), just inside
// the top left corner, unless the limits hold the view back.
void CodeCanvas::onLocationSelected(engine::Point point) {
    const float pad = getZoomScale() * static_cast<float>(RenderBlock::getPadding());
    const float height = m_pScrollView->getViewSize().height;
    setContentOffsetConstrained({pad - point.x, height - point.y - pad});
}

void CodeCanvas::scrollToScript(const runtime::Block* top) {
    for (const auto& script : m_pScripts) {
        if (script->getBlock() == top) {
            onLocationSelected(script->getPosition() * getZoomScale());
            return;
        }
    }
}

// Tells whether the bottom edge of a box, given by its top left corner, is below the safe area. At
// zoom 0.5 with the corner at 400, a height of 300 and an offset of -20, the edge is at 50 - 20 =
// 30 on screen, which is off for an inset of 34.
bool CodeCanvas::extendsOffBottom(engine::Point corner, engine::Size size) const {
    const float safeBottom = std::max(data::CppUtil::getBottomInsetInScenePx(), 0.0f);
    return getZoomScale() * (corner.y - size.height) < safeBottom - m_pScrollView->getContentOffset().y;
}

// The overflow is in screen units and is written in either case: 50 means that the top is cut off
// by 50, and -50 that there are 50 left above it.
bool CodeCanvas::extendsOffTop(engine::Point corner, engine::Size /*size*/, float& overflow) const {
    overflow = 0;
    overflow = getZoomScale() * corner.y - (m_pScrollView->getViewSize().height - m_pScrollView->getContentOffset().y);
    return overflow > 0;
}

int CodeCanvas::getAdjustedUpperLeftX(engine::Point corner, engine::Size size) const {
    const float zoom = getZoomScale();
    const engine::Point offset = m_pScrollView->getContentOffset();
    const float left = -offset.x / zoom;
    if (left > static_cast<float>(static_cast<int>(zoom * corner.x))) return static_cast<int>(left);
    const float right = getContentSize().width - offset.x;
    if (right < static_cast<float>(static_cast<int>(zoom * (corner.x + size.width)))) {
        return static_cast<int>(right / zoom - size.width);
    }
    return static_cast<int>(corner.x);
}

// Touches of the canvas's own: scrolling

bool CodeCanvas::_scrollsWithFingers() const {
    const bool shown = isVisible() && (!getParent() || getParent()->isVisible());
    return shown && !m_bNoScrolling && !m_bScriptsInView && !m_bViewOnly;
}

// Touches are passed on only while the scroll view does not listen by itself; otherwise it would
// get the same finger twice.
bool CodeCanvas::_takesTouches() const {
    return _scrollsWithFingers() && !m_pScrollView->isTouchEnabled();
}

bool CodeCanvas::onTouchBegan(const engine::Touch& touch) {
    if (!_takesTouches()) return false;
    return beginHandedFinger(touch);
}

// Entry for a finger that another receiver passes on, as well as for onTouchBegan. Unlike
// _takesTouches it does not ask whether the scroll view has touches of its own.
bool CodeCanvas::beginHandedFinger(const engine::Touch& touch) {
    if (!_scrollsWithFingers()) return false;
    // The bounding box is in the parent's space, so the touch has to be converted there and not
    // into the canvas's own space.
    const engine::Point local =
        getParent() ? getParent()->convertToNodeSpace(touch.getLocation()) : touch.getLocation();
    if (!getBoundingBox().contains(local)) return false;
    return m_pScrollView->onTouchBegan(touch);
}

void CodeCanvas::moveHandedFinger(const engine::Touch& touch) {
    if (_scrollsWithFingers()) m_pScrollView->onTouchMoved(touch);
}

void CodeCanvas::endHandedFinger(const engine::Touch& touch) {
    if (_scrollsWithFingers()) m_pScrollView->onTouchEnded(touch);
}

// Not tied to _scrollsWithFingers: scrolling may have been turned off since the finger went down,
// and the view still has to let go of it.
void CodeCanvas::cancelHandedFinger(const engine::Touch* touch) {
    m_pScrollView->onTouchCancelled(touch);
}

void CodeCanvas::onTouchMoved(const engine::Touch& touch) {
    if (_takesTouches()) m_pScrollView->onTouchMoved(touch);
}

void CodeCanvas::onTouchEnded(const engine::Touch& touch) {
    if (_takesTouches()) m_pScrollView->onTouchEnded(touch);
}

void CodeCanvas::onTouchCancelled(const engine::Touch* touch) {
    // No view scrolls while a block is dragged: the view lets go of a finger that it follows by itself, or that was
    // handed on to it, too.
    if (!_takesTouches()) {
        m_pScrollView->onTouchCancelled(touch);
        return;
    }
    m_pScrollView->onTouchCancelled(touch);
    // Forget any finger that the view still follows.
    const bool enabled = m_pScrollView->isTouchEnabled();
    m_pScrollView->setTouchEnabled(!enabled);
    m_pScrollView->setTouchEnabled(enabled);
}

// Helpers

engine::Point CodeCanvas::_toContent(engine::Point point) const {
    const engine::Point offset = m_pScrollView->getContentOffset();
    const float zoom = getZoomScale();
    return {static_cast<int>(static_cast<float>(static_cast<int>(point.x - offset.x)) / zoom),
            static_cast<int>(static_cast<float>(static_cast<int>(point.y - offset.y)) / zoom)};
}

void CodeCanvas::_playClick() const {
    if (!runtime::Runtime::isMute()) engine::AudioEngine::sharedInstance()->playEffect(kClickSound);
}

bool CodeCanvas::viewVisible() {
    return isVisible();
}

void CodeCanvas::onEnter() {
    LayerColor::onEnter();
    m_pOverview->onEnter();
}

void CodeCanvas::onExit() {
    m_pOverview->onExit();
    LayerColor::onExit();
}

void CodeCanvas::scrollViewDidScroll(engine::ScrollView* /*view*/) {
    // The overview is for finding one's way while scrolling: not while the canvas keeps its view, nor while a block
    // is carried over it.
    const DragLayer* layer = DragLayer::getCurrent();
    const bool carrying = layer && layer->getDragObject();
    if (m_pOverview) m_pOverview->draw(!m_bKeepingView && !carrying);
}

void CodeCanvas::scrollViewDidZoom(engine::ScrollView* /*view*/) {
    // The smallest content size depends on the zoom, so it has to be worked out again. Without
    // line layout, so zooming alone does not rearrange the scripts.
    adjustBounds(false);
}

// Dragging and dropping

engine::Node* CodeCanvas::getEditNode(int x, int y) {
    if (m_bViewOnly) return nullptr;
    const engine::Point p = _toContent({x, y});
    for (const auto& script : m_pScripts) {
        if (RenderLabelInput* input = script->inputContainingPoint(p)) return input;
    }
    return nullptr;
}

void CodeCanvas::edit(engine::Node* node, int /*x*/, int /*y*/) {
    if (m_bViewOnly) return;
    // Through the view, so that a button of a label does its own work rather than opening a field.
    if (auto* input = dynamic_cast<RenderLabelInput*>(node)) input->presentEditor(getContainer());
}

bool CodeCanvas::canDrag(int x, int y) {
    if (m_bViewOnly) return false;
    const engine::Point p = _toContent({x, y});
    return std::ranges::any_of(m_pScripts, [&](const auto& script) {
        return script->childContainingPoint(p, m_bSelectBlocksUsingBoundingBox, false) != nullptr;
    });
}

DragObject* CodeCanvas::getDragObject(int x, int y) {
    return m_pDrops->getDragObject(x, y);
}

void CodeCanvas::_removePlaceholder() {
    m_pDrops->_removePlaceholder();
}

void CodeCanvas::dragOver(DragObject* drag, int x, int y) {
    m_pDrops->dragOver(drag, x, y);
}

// Depends only on the kind of object, not on where it is held; what becomes of it at that place is
// up to drop.
bool CodeCanvas::canDrop(DragObject* drag, int /*x*/, int /*y*/) {
    return !m_bViewOnly && drag && drag->getObjType() == DragObjectType::Block;
}

bool CodeCanvas::drop(DragObject* drag, int x, int y) {
    return m_pDrops->drop(drag, x, y);
}

void CodeCanvas::_autoscrollTo(RenderBlock* dropped) {
    m_pDrops->_autoscrollTo(dropped);
}

void CodeCanvas::addToCanvas(RenderBlock* block, int index) {
    m_pDrops->addToCanvas(block, index);
}

void CodeCanvas::undoScriptDrag(RenderBlock* block, int index) {
    m_pDrops->undoScriptDrag(block, index);
}

void CodeCanvas::onActorSelectorCodeDropped(runtime::Sprite* actor, runtime::Block* top, DragObject* drag) {
    m_pDrops->onActorSelectorCodeDropped(actor, top, drag);
}

void CodeCanvas::dragCanceled(DragObject* drag, bool animated) {
    m_pDrops->dragCanceled(drag, animated);
}

void CodeCanvas::dragDropped(DragObject* drag) {
    m_pDrops->dragDropped(drag);
}

void CodeCanvas::dragReset() {
    _removePlaceholder();
}

void CodeCanvas::settleDrag() {
    m_pDrops->settleDrag();
}

// Listeners

void CodeCanvas::addListener(CodeListener* listener) {
    m_pListeners.emplace_back(CodeListenerObject::create(listener));
}

// Searches from the newest entry and removes one only, so a listener added twice has to be removed
// twice.
void CodeCanvas::removeListener(const CodeListener* listener) {
    for (auto it = m_pListeners.rbegin(); it != m_pListeners.rend(); ++it) {
        if ((*it)->m_pListener == listener) {
            // The base of a reverse iterator is the element after the one it shows, so stepping on
            // by one first gives the right entry to erase.
            m_pListeners.erase(std::next(it).base());
            return;
        }
    }
}

void CodeCanvas::broadcastAttach(AttachSpecs specs, runtime::Block* block) {
    // Walks a copy, so a listener may add or remove listeners from within its call. The newest
    // listener hears first, and one removed during the walk still gets this call. The other two
    // broadcasts work the same way.
    const auto listeners = m_pListeners;
    for (auto it = listeners.rbegin(); it != listeners.rend(); ++it) (*it)->m_pListener->attachBlock(specs, block);
}

void CodeCanvas::broadcastDetach(AttachSpecs specs, runtime::Block* block) {
    const auto listeners = m_pListeners;
    for (auto it = listeners.rbegin(); it != listeners.rend(); ++it) (*it)->m_pListener->detachBlock(specs, block);
}

void CodeCanvas::broadcastModifyValue(runtime::Label* label, runtime::BlockValue* value) {
    const auto listeners = m_pListeners;
    for (auto it = listeners.rbegin(); it != listeners.rend(); ++it) (*it)->m_pListener->valueChanged(label, value);
}

// Effects

namespace {

// The position is the top left corner and y runs upwards, so half the height is subtracted: a
// block at (100, 500), 80 wide and 40 high, has its centre at (140, 480).
engine::Point centreOf(RenderBlock* block) {
    const engine::Point at = block->getBlockPosition();
    return {at.x + static_cast<float>(block->getBlockWidth()) / 2,
            at.y - static_cast<float>(block->getBlockTotalHeight()) / 2};
}

}

void CodeCanvas::connectEffect(RenderBlock* block) {
    engine::ParticleSystem* stars = engine::ParticleSystem::createFlower();
    if (!stars) return;
    stars->setTexture(engine::TextureCache::sharedInstance()->addImage("common/particles/stars.png"));
    stars->setDuration(0.25f);
    stars->setSpeed(200);
    // Taller blocks get longer-lived stars: at a multiplier of 1, a height of 100 gives 100 * 0.01
    // / 20 = 0.05 seconds.
    stars->setLife(static_cast<float>(block->getBlockTotalHeight()) * 0.01f / (20 * m()));
    stars->setEmissionRate(200);
    stars->setPosition(centreOf(block));
    getContainer()->addChild(stars, 10);
    // Removal waits longer than the 0.25 seconds of emission, so the last stars can fade. Without
    // it a spent system would remain in the container after each connection.
    stars->runAction(engine::act::sequence(engine::act::delay(1.5f), engine::act::removeSelf()));
}

void CodeCanvas::trashEffect(RenderBlock* block) {
    // Played before the particles are created, so the sound is heard even if there is no fire to
    // show.
    if (!runtime::Runtime::isMute()) engine::AudioEngine::sharedInstance()->playEffect("sounds/burn.mp3");
    engine::ParticleSystem* fire = engine::ParticleSystem::createFire();
    if (!fire) return;
    fire->setTexture(engine::TextureCache::sharedInstance()->addImage("common/particles/fire.png"));
    fire->setDuration(0.5f);
    fire->setPosition(centreOf(block));
    getContainer()->addChild(fire, 10);
    fire->runAction(engine::act::sequence(engine::act::delay(2.0f), engine::act::removeSelf()));
}

void CodeCanvas::inplaceEffect(RenderBlock* /*block*/) {
    _playClick();
}

// Line layout and scrolling on demand: the work lies with `LineLayout`.

bool CodeCanvas::_useLineEditingMode() const {
    return m_pLines->_useLineEditingMode();
}

float CodeCanvas::calcCodeSeparatorPosition() const {
    return m_pLines->calcCodeSeparatorPosition();
}

float CodeCanvas::_getCodeSeparatorOffset() const {
    return m_pLines->_getCodeSeparatorOffset();
}

engine::DrawNode* CodeCanvas::_getCodeSeparator() {
    return m_pLines->_getCodeSeparator();
}

void CodeCanvas::_updateCodeSeparator() {
    m_pLines->_updateCodeSeparator();
}

bool CodeCanvas::_isBlockInLineEditorSection(const RenderBlock* block) const {
    return m_pLines->_isBlockInLineEditorSection(block);
}

void CodeCanvas::adjustCodeLayout() {
    m_pLines->adjustCodeLayout();
}

void CodeCanvas::_convertScriptsToLineEditingMode() {
    m_pLines->_convertScriptsToLineEditingMode();
}

void CodeCanvas::_setDefaultPosition(RenderBlock* block) {
    m_pLines->_setDefaultPosition(block);
}

void CodeCanvas::adjustScriptIndex(RenderBlock* block) {
    m_pLines->adjustScriptIndex(block);
}

void CodeCanvas::_adjustScriptIndex(RenderBlock* block, DragObject* drag) {
    m_pLines->_adjustScriptIndex(block, drag);
}

void CodeCanvas::_onPrefsChanged() {
    m_pLines->_onPrefsChanged();
}

float CodeCanvas::getBottomOfLastLine() const {
    return m_pLines->getBottomOfLastLine();
}

bool CodeCanvas::_useScrollPuzzleIfNecessaryMode() const {
    return m_pLines->_useScrollPuzzleIfNecessaryMode();
}

bool CodeCanvas::_shouldScrollInProjects() const {
    return m_pLines->_shouldScrollInProjects();
}

bool CodeCanvas::_shouldCheckToTurnOnScrolling() const {
    return m_pLines->_shouldCheckToTurnOnScrolling();
}

bool CodeCanvas::_shouldCheckToAutoscrollDroppedBlock() const {
    return m_pLines->_shouldCheckToAutoscrollDroppedBlock();
}

float CodeCanvas::_getEstimatedStartBlockHeight() const {
    return m_pLines->_getEstimatedStartBlockHeight();
}

engine::Rect CodeCanvas::_getNonScrollingArea() const {
    return m_pLines->_getNonScrollingArea();
}

engine::Rect CodeCanvas::_getCodeRect() const {
    return m_pLines->_getCodeRect();
}

void CodeCanvas::_checkAndEnableScrolling() {
    m_pLines->_checkAndEnableScrolling();
}

// Acts on the current drag layer, if there is one, and not on the canvas itself. The float
// argument is ignored.
void CodeCanvas::_setTouchMode(float) {
    if (DragLayer* layer = DragLayer::getCurrent()) layer->setTouchMode(engine::TouchMode::AllAtOnce);
}

// Execution highlight

void CodeCanvas::runtimeEvent(std::string_view event, Argument, Argument) {
    if (event == runtime::Runtime::RT_STARTED) settleDrag();
    // The highlight is refreshed once at the end of a cycle rather than at each step, and not at
    // all while the canvas is hidden.
    if (m_bShowExecution && event == runtime::Runtime::RT_ENDOFCYCLE && isVisible()) updateExecutionView();
}

void CodeCanvas::updateExecutionView() {
    // Holds the top views of the scripts that already have their highlight in this pass. They are
    // skipped from then on, because marking another block in the same script would clear the
    // first.
    std::vector<RenderBlock*> done;
    runtime::Runtime* runtime = runtime::Runtime::sharedInstance();
    for (const auto& script : runtime->getRunningScripts()) {
        if (script->getSprite() == m_pSprite.get()) {
            if (RenderBlock* found = hilightBlock(script->getExecutedBlock(), done)) done.push_back(found);
        }
        // The blocks that called the functions it is in, whoever's they are.
        for (runtime::Block* caller : script->getCallingBlocks()) {
            if (RenderBlock* found = hilightBlock(caller, done)) done.push_back(found);
        }
    }
    for (const auto& script : m_pScripts) {
        // Scripts in which nothing runs lose whatever highlight the last pass left.
        if (std::ranges::find(done, script.get()) == done.end()) _hilightBlock(script, nullptr, nullptr);
    }
}

// Returns the top view of the script that holds the block, not the view of the block. The scripts
// searched on the way are cleared, as _hilightBlock sets every block it passes.
RenderBlock* CodeCanvas::hilightBlock(runtime::Block* block, std::vector<RenderBlock*>& done) {
    if (!block) return nullptr;
    for (const auto& script : m_pScripts) {
        if (std::ranges::find(done, script.get()) != done.end()) continue;
        if (_hilightBlock(script, block, nullptr)) return script;
    }
    return nullptr;
}

// Visits the whole chain and all containers even after a match, since the blocks that are left may
// still be lit from before. A null block matches nothing and so clears the script. The result so
// far is handed through the recursion, so a match inside a container is not lost.
RenderBlock* CodeCanvas::_hilightBlock(RenderBlock* view, const runtime::Block* block, RenderBlock* found) {
    for (RenderBlock* at = view; at; at = at->getNext()) {
        const bool shows = block && at->getBlock() == block;
        // Renders only blocks whose state changes; this runs over all scripts in each cycle.
        if (at->isHilighted() != shows) at->updateHilightRendering(shows);
        if (shows) found = at;
        for (int i = 0; i < at->getNumContainers(); ++i) {
            if (RenderBlock* inner = at->getContainerAt(i)) found = _hilightBlock(inner, block, found);
        }
    }
    return found;
}

// Blinking

void CodeCanvas::blink(runtime::Block* block, int endId) {
    for (const auto& script : m_pScripts) {
        RenderBlock* found = script->_findRenderBlock(block);
        if (!found) continue;
        std::vector<engine::Ref<RenderBlock>> blocks;
        found->collectBlocksUntilEndId(blocks, endId);
        // The action runs on the first block found, and the list holds references to the views
        // that are to blink.
        found->runAction(engine::act::sequence(MultiBlockBlink::create(0.5f, 2, std::move(blocks))));
        return;
    }
}

// Scripts in view

void CodeCanvas::scriptInView(bool on) {
    const float unit = m();
    // Height a script takes up in the column at full size, with the gap below it: at a multiplier
    // of 1, a single block 100 high counts 250 + 40 = 290.
    const auto room = [&](RenderBlock* script) {
        return std::max(static_cast<float>(script->getBlockTotalHeight()), isSingle(script) ? 250 * unit : 0) +
               40 * unit;
    };
    if (on && !m_bScriptsInView) {
        m_pScrollView->setZoomScale(1);
        // Positions left from the last time are kept on leaving, because the way back takes 0.25
        // seconds. If the mode is entered again during that time, the scripts are first put where
        // they were heading; otherwise positions from mid-animation would be saved as their real
        // ones.
        for (const auto& saved : m_pSavedPositions) {
            saved.script->stopAllActions();
            saved.script->setScale(1);
            _placeScript(saved.script, {static_cast<float>(saved.x), static_cast<float>(saved.y)});
        }
        m_pSavedPositions.clear();
        float sum = 0;
        for (int i = getNumScripts() - 1; i >= 0; --i) {
            RenderBlock* script = m_pScripts[static_cast<size_t>(i)];
            m_pSavedPositions.push_back({script, script->getPositionX(), script->getPositionY()});
            sum += room(script);
        }
        const float vh = m_pScrollView->getViewSize().height;
        // The scale is 0.6 unless the column is still too tall for the view. Three scripts with a
        // room of 440 add up to 1320, or 792 at 0.6: a view of 900 keeps 0.6, and one of 600 gives
        // 600 / 1320, about 0.45.
        const float d = vh < 0.6f * sum ? vh / sum : 0.6f;
        float cursor = static_cast<float>(m_dContentHeight) - 40 * unit * d;
        for (int i = getNumScripts() - 1; i >= 0; --i) {
            RenderBlock* script = m_pScripts[static_cast<size_t>(i)];
            script->stopAllActions();
            script->runAction(engine::act::spawn(engine::act::scaleTo(0.25f, d),
                                                 engine::act::moveTo(0.25f, {40 * unit * d, cursor})));
            // The room shrinks by the same factor as the scripts, so the gaps keep their
            // proportion.
            cursor -= room(script) * d;
        }
        m_bScriptsInView = true;
    } else if (!on && m_bScriptsInView) {
        for (const auto& saved : m_pSavedPositions) {
            saved.script->stopAllActions();
            saved.script->runAction(engine::act::spawn(
                engine::act::scaleTo(0.25f, 1),
                engine::act::moveTo(0.25f, {static_cast<float>(saved.x), static_cast<float>(saved.y)})));
        }
        // Set at once and not when the animation ends, so fingers may scroll again while the
        // scripts are still on their way back.
        m_bScriptsInView = false;
    }
    scrollToTopLeft();
}

}
