/*
 * Keeps the line column in order, draws the separator beside it, and turns scrolling on once the
 * scripts outgrow the view. It holds no state but a reference to the canvas, whose script list,
 * separator and scrolling flag it reads and changes. The canvas's list runs from the bottom line
 * to the top one, and the actor's list is its reverse. Whether a script belongs to the column is
 * judged by its x against the separator, so the separator has to be in place before scripts are
 * laid out.
 */
#include "designer/canvas/LineLayout.h"

#include <algorithm>
#include <cmath>

#include "data/AppFeatureFlags.h"
#include "designer/canvas/CodeCanvas.h"
#include "designer/canvas/ZoomView.h"
#include "engine/render/DrawNode.h"
#include "engine/scene/Director.h"
#include "platform/CppUtil.h"
#include "runtime/format/MVOCodeCanvasConfig.h"
#include "runtime/model/Block.h"
#include "runtime/model/Sprite.h"
#include "util/RenderConstants.h"

namespace editor {

namespace {

float m() {
    return static_cast<float>(RenderConstants::getMultiplier());
}

engine::Size winSize() {
    return engine::Director::sharedInstance()->getWinSize();
}

bool isHat(const RenderBlock* view) {
    return view && view->getBlock() && view->getBlock()->getStepInfo().hat;
}

}

bool LineLayout::_useLineEditingMode() const {
    return data::AppFeatureFlags::appSupportsLineEditingMode() && m_canvas.getConfig().isLineLayoutStyle();
}

float LineLayout::calcCodeSeparatorPosition() const {
    const float share = m_canvas.getConfig().m_bHalfWidthSeparator ? 0.5f : 0.4f;
    // Dividing by the zoom keeps the line at the same share of the view: with a view 1000 wide and
    // a zoom of 2, a share of 0.4 gives 200 content units, which cover 400 on screen.
    return m_canvas.m_pScrollView->getViewSize().width * (share / m_canvas.getZoomScale());
}

float LineLayout::_getCodeSeparatorOffset() const {
    // With no separator, -10 stands in for it, so a script at x 0 or more counts as right of the
    // line.
    return m_canvas.m_pCodeSeparator ? m_canvas.m_pCodeSeparator->getPositionX() : -10;
}

engine::DrawNode* LineLayout::_getCodeSeparator() {
    if (!_useLineEditingMode()) {
        if (m_canvas.m_pCodeSeparator) m_canvas.m_pCodeSeparator->removeFromParent(true);
        m_canvas.m_pCodeSeparator = nullptr;
        return nullptr;
    }
    if (!m_canvas.m_pCodeSeparator) {
        m_canvas.m_pCodeSeparator = engine::DrawNode::create();
        m_canvas.m_pCodeSeparator->setAnchorPoint({0, 0});
        m_canvas.getContainer()->addChild(m_canvas.m_pCodeSeparator, -10);
    }
    // Set again on each call, because a new zoom or view width moves the line.
    m_canvas.m_pCodeSeparator->setPosition({calcCodeSeparatorPosition(), 0});
    return m_canvas.m_pCodeSeparator;
}

void LineLayout::_updateCodeSeparator() {
    engine::DrawNode* separator = _getCodeSeparator();
    if (!separator) return;
    separator->clear();
    const float unit = m();
    const int count =
        static_cast<int>(std::floor((m_canvas.m_dContentHeight + 1600.0 * unit * unit) / (40 * unit))) + 1;
    // The dashes begin below the content and run on past its top: with a unit of 1 and content 800
    // high, 61 of them start at y -800 to 1600.
    float y = -800 * unit;
    for (int i = 0; i < count; ++i, y += 40 * unit) {
        separator->drawSegment({0, y}, {0, y + 20 * unit}, unit, engine::ColorF{0.4f, 0.4f, 0.4f, 0.5f});
    }
}

bool LineLayout::_isBlockInLineEditorSection(const RenderBlock* block) const {
    const float sx = _getCodeSeparatorOffset();
    const float x = block->getPositionX();
    return m_canvas.getConfig().m_bLineSectionOnRight ? x >= sx : x < sx;
}

void LineLayout::adjustCodeLayout() {
    if (!_useLineEditingMode()) return;
    _getCodeSeparator();
    const MVOCodeCanvasConfig& config = m_canvas.getConfig();
    const float x0 = 70 * m() + (config.m_bLineSectionOnRight ? calcCodeSeparatorPosition() : 0);
    const float gap = 70 * m();
    float y = static_cast<float>(m_canvas.m_dContentHeight) - 70 * m();
    // Going backwards takes the top line first. With m() at 1, content 1000 high and scripts 100
    // tall, their tops land at 930, 760 and 590.
    for (int i = m_canvas.getNumScripts() - 1; i >= 0; --i) {
        RenderBlock* script = m_canvas.m_pScripts[static_cast<size_t>(i)];
        if (!(config.m_bAllScriptsInLineSection || isHat(script)) || !_isBlockInLineEditorSection(script)) continue;
        m_canvas._placeScript(script, {x0, y});
        y -= std::max(static_cast<float>(script->getBlockTotalHeight()), 0.0f) + gap;
    }
}

void LineLayout::_convertScriptsToLineEditingMode() {
    const float sx = _getCodeSeparator() ? calcCodeSeparatorPosition() : -10;
    auto sorted = m_canvas.m_pScripts;
    std::ranges::sort(sorted, [](const auto& a, const auto& b) {
        // Hats sort to the end of the list, which the layout treats as the top lines.
        if (isHat(a) != isHat(b)) return !isHat(a);
        return a->getPositionY() + static_cast<float>(a->getBlockHeight()) <
               b->getPositionY() + static_cast<float>(b->getBlockHeight());
    });
    m_canvas.m_pScripts.clear();
    runtime::Sprite::Scripts order;
    for (const auto& script : sorted) {
        script->setPositionX(isHat(script) ? sx - 100 : sx + 70 * m());
        m_canvas.storePlace(script);
        m_canvas.m_pScripts.push_back(script);
        if (script->getBlock()) order.emplace_back(script->getBlock());
    }
    if (m_canvas.m_pSprite) {
        // The actor lists the top line first, the canvas lists it last.
        std::ranges::reverse(order);
        m_canvas.m_pSprite->reorderRuntimeBlocks(std::move(order));
    }
}

void LineLayout::_setDefaultPosition(RenderBlock* block) {
    const engine::Size window = winSize();
    engine::Point centre{window.width / 2 - m_canvas.getBoundingBox().origin.x,
                         window.height / 2 - m_canvas.getBoundingBox().origin.y};
    centre = m_canvas.getContainer()->convertToNodeSpace(m_canvas.convertToWorldSpace(centre));
    const float sx = _getCodeSeparatorOffset();
    // The centre's own x is dropped and only its height is used; 100 to either side puts the block
    // clearly in one section.
    centre.x = isHat(block) || _useLineEditingMode() ? sx - 100 : sx + 100;
    const engine::Point offset = m_canvas.m_pScrollView->getContentOffset();
    block->setPosition({centre.x - offset.x, centre.y - offset.y});
    m_canvas.storePlace(block);
}

void LineLayout::adjustScriptIndex(RenderBlock* block) {
    const engine::Ref<RenderBlock> keep = block;
    // Taken out first, so that the block is not measured against itself; `keep` holds the view in
    // case the list had the last reference.
    m_canvas._eraseScript(block);
    const float y = block->getPositionY();
    const float gap = 70 * m();
    float slotTop = static_cast<float>(m_canvas.m_dContentHeight) - gap;
    const bool all = m_canvas.getConfig().m_bAllScriptsInLineSection;
    int index = 0;
    for (int i = m_canvas.getNumScripts() - 1; i >= 0; --i) {
        RenderBlock* script = m_canvas.m_pScripts[static_cast<size_t>(i)];
        if (!(isHat(script) || all) || !_isBlockInLineEditorSection(script)) continue;
        const int halfHeight = script->getBlockTotalHeight() / 2;
        // Slots are computed from the heights, not read from the scripts' positions. With m() at
        // 1, content 1000 high and two scripts 100 tall, the upper slot starts at 930 and its
        // middle is 880, the lower at 760 with its middle at 710. A block at y 900 goes above both
        // (index 2), one at 800 between them (index 1), and one at 500 matches neither and stays
        // at index 0, the bottom line.
        if (y > slotTop - static_cast<float>(halfHeight)) {
            index = i + 1;
            break;
        }
        slotTop -= gap + static_cast<float>(script->getBlockTotalHeight());
    }
    index = std::clamp(index, 0, m_canvas.getNumScripts());
    m_canvas.m_pScripts.insert(m_canvas.m_pScripts.begin() + index, keep);
    if (m_canvas.m_pSprite && block->getBlock()) {
        m_canvas.storePlace(block);
        const int count = static_cast<int>(m_canvas.m_pSprite->getScripts().size());
        // Turns the canvas's order into the actor's: of three scripts, index 2, the top line,
        // becomes 0.
        m_canvas.m_pSprite->adjustScriptIndex(block->getBlock(), count - 1 - index);
    }
}

void LineLayout::_adjustScriptIndex(RenderBlock* block, DragObject* /*drag*/) {
    if (!_useLineEditingMode() || !block || m_canvas.getScriptIndex(block) < 0) return;
    const bool qualifies =
        isHat(block) || (!block->getBlockParent() && m_canvas.getConfig().m_bAllScriptsInLineSection);
    if (qualifies && _isBlockInLineEditorSection(block)) adjustScriptIndex(block);
}

void LineLayout::_onPrefsChanged() {
    if (_useLineEditingMode()) _convertScriptsToLineEditingMode();
    m_canvas.adjustBounds(true);
}

float LineLayout::getBottomOfLastLine() const {
    float lowest = static_cast<float>(m_canvas.m_dContentHeight);
    for (const auto& script : m_canvas.m_pScripts) {
        const runtime::Block* block = script->getBlock();
        // Works from the stored place, not the view's position: with content 1000 high, m() at 1,
        // a UIY of 100 and a script 200 tall, the bottom is 1000 - 240 - 200 = 560. With no
        // scripts the result is the content height.
        const double bottom =
            m_canvas.m_dContentHeight - 2.4 * m() * (block ? block->getUIY() : 0) - script->getBlockTotalHeight();
        lowest = std::min(lowest, static_cast<float>(bottom));
    }
    return lowest;
}

// Scrolling on demand

bool LineLayout::_useScrollPuzzleIfNecessaryMode() const {
    return m_canvas.getConfig().isPuzzle() && data::CppUtil::isPhone();
}

bool LineLayout::_shouldScrollInProjects() const {
    return !m_canvas.getConfig().isPuzzle() && m_canvas.getConfig().isLineLayoutStyle();
}

bool LineLayout::_shouldCheckToTurnOnScrolling() const {
    // Differs from the autoscroll test below only in the flag, so at most one of the two holds;
    // clearing the flag switches from one to the other.
    return (_useScrollPuzzleIfNecessaryMode() || _shouldScrollInProjects()) && m_canvas.m_bNoScrolling;
}

bool LineLayout::_shouldCheckToAutoscrollDroppedBlock() const {
    return (_useScrollPuzzleIfNecessaryMode() || _shouldScrollInProjects()) && !m_canvas.m_bNoScrolling;
}

float LineLayout::_getEstimatedStartBlockHeight() const {
    return 70 * m() / m_canvas.getZoomScale();
}

engine::Rect LineLayout::_getNonScrollingArea() const {
    const engine::Point offset = m_canvas.m_pScrollView->getContentOffset();
    engine::Rect visible{{-offset.x, -offset.y}, m_canvas.m_pScrollView->getViewSize()};
    const float band = data::CppUtil::getBottomInsetInScenePx() + _getEstimatedStartBlockHeight();
    // With y up, raising the origin and cutting the height by the same band trims the bottom edge
    // and leaves the top where it was.
    visible.origin.y += band;
    visible.size.height -= band;
    return visible;
}

engine::Rect LineLayout::_getCodeRect() const {
    // The maxima start at 0, so they never go negative; with no scripts the minima stay at 100000,
    // beyond the maxima.
    float minX = 100000, minY = 100000, maxX = 0, maxY = 0;
    for (const auto& script : m_canvas.m_pScripts) {
        const engine::Point at = script->getPosition();
        minX = std::min(minX, at.x);
        minY = std::min(minY, at.y - static_cast<float>(script->getBlockTotalHeight()));
        maxX = std::max(maxX, at.x + static_cast<float>(script->getBlockMaxWidth()));
        maxY = std::max(maxY, at.y);
    }
    return engine::Rect::fromEdges(minX, minY, maxX, maxY);
}

void LineLayout::_checkAndEnableScrolling() {
    if (!_shouldCheckToTurnOnScrolling()) return;
    engine::Rect code = _getCodeRect();
    // Whatever lies left of the content's edge is cut off: x -30 with width 200 becomes 0 to 170.
    if (code.origin.x < 0) {
        code.size.width += code.origin.x;
        code.origin.x = 0;
    }
    const engine::Rect visible = _getNonScrollingArea();
    // The top is capped at the visible top, so code reaching above the view does not by itself
    // turn scrolling on; the sides and the bottom decide.
    code.size.height = std::min(visible.maxY(), code.maxY()) - code.minY();
    const bool fits = code.minX() >= visible.minX() && code.maxX() <= visible.maxX() && code.minY() >= visible.minY() &&
                      code.maxY() <= visible.maxY();
    if (fits) return;
    // Clearing this flag also makes later calls return at the first test.
    m_canvas.m_bNoScrolling = false;
    m_canvas.m_pScrollView->setTouchEnabled(true);
    m_canvas.m_pScrollView->setWheelEnabled(true);
    m_canvas.scheduleOnce("touchMode", engine::weakCall(&m_canvas, &CodeCanvas::_setTouchMode), 0);
}

}
