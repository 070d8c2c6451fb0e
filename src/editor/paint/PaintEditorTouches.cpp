// What a finger does on the canvas, the colour strip and the tool bar.

#include "editor/paint/PaintEditor.h"

#include "editor/paint/PaintEditorImageSelector.h"
#include "engine/scene/Director.h"
#include "util/Dp.h"

namespace editor {

using engine::Color;
using engine::Point;

// Points from here are in the stroke layer's own units, which still include the rubber-band
// offset. To paint on the texture, take m_fRubberBandOffset off x first.
Point PaintEditor::_toStrokeLayer(Point window) const {
    return m_pStrokeLayer->convertToNodeSpace(window);
}

// Records a costume switch as its own undo step when the newest step belongs to another image than
// the one now being edited. With no earlier step, or no image, it does nothing. It has to run
// before a tool paints, so that the switch comes ahead of the drawing in the undo list.
void PaintEditor::_applySwitchCheck() {
    const command::ActionSnapshotCommand* last = m_commands.getLastUndoCommand();
    if (last && m_pImageBeingEdited && last->getFrameId() != m_pImageBeingEdited->getImageId()) {
        saveUndo(ActionType::CostumeSwitch);
    }
}

// Stamps the stroke layer into the texture while the finger is still down. Callers draw with the
// rubber-band offset already taken off, so the layer stays where it is. The scale is 1 only while
// drawing into the texture and then goes back to the texture's scale for display. Clearing keeps a
// translucent piece from being painted twice.
void PaintEditor::_immediateCommit() {
    m_pRenderTexture->begin();
    m_pStrokeLayer->setScale(1);
    m_pStrokeLayer->visit();
    m_pStrokeLayer->setScale(m_pRenderTexture->getScale());
    m_pRenderTexture->end();
    m_pStrokeLayer->clear();
}

// Commits what was previewed on the stroke layer in unshifted points, so the layer itself moves by
// the offset: with an offset of 30, a point at x 100 lands at 70. After the brush or eraser the
// layer is already empty and this adds nothing.
void PaintEditor::_finalCommit() {
    m_pRenderTexture->begin();
    m_pStrokeLayer->setScale(1);
    m_pStrokeLayer->setPosition({-m_fRubberBandOffset, 0});
    m_pStrokeLayer->visit();
    m_pStrokeLayer->setPosition({});
    m_pStrokeLayer->setScale(m_pRenderTexture->getScale());
    m_pRenderTexture->end();
    m_pStrokeLayer->clear();
}

bool PaintEditor::onTouchBegan(const engine::Touch& touch) {
    return touchBegan(touch);
}
void PaintEditor::onTouchMoved(const engine::Touch& touch) {
    touchMoved(touch);
}
void PaintEditor::onTouchEnded(const engine::Touch& touch) {
    touchEnded(touch);
}
// A cancelled touch still commits what was drawn, just as a lifted finger does. Without a touch,
// the last known one stands in.
void PaintEditor::onTouchCancelled(const engine::Touch* touch) {
    touchEnded(touch ? *touch : m_lastTouch);
}

// Drives the same path as a real finger from plain window points. The moved and ended versions
// build on m_lastTouch, so a touch must have begun first.
bool PaintEditor::touchBeganAt(Point window) {
    return touchBegan(engine::Touch(0, window));
}
void PaintEditor::touchMovedTo(Point window) {
    touchMoved(m_lastTouch.movedTo(window));
}
void PaintEditor::touchEndedAt(Point window) {
    touchEnded(m_lastTouch.movedTo(window));
}

// Offers a touch to one owner in a fixed order: the frame strip refuses it, the colour strip may
// claim it, and the canvas gets the rest. A swatch still waiting for an earlier finger is
// cancelled first, even if the new touch is then turned away.
bool PaintEditor::touchBegan(const engine::Touch& touch) {
    if (m_pTouchedSwatches) {
        m_pTouchedSwatches->onTouchCancelled(nullptr);
        m_pTouchedSwatches = nullptr;
    }
    if (m_bStripOwnsTouch || m_bCanvasOwnsTouch) {
        return false;
    }
    // The frame strip lies over the canvas: what lands on it is the strip's.
    if (m_pImageSelector && m_pImageSelector->isVisible() && m_pImageSelector->getOpacity() > 0 &&
        m_pImageSelector->getBoundingBox().contains(convertToNodeSpace(touch.getLocation()))) {
        return false;
    }
    // Stored only after the refusals above, so a second finger that is turned away does not
    // replace the first one's position.
    m_lastTouch = touch;
    if (m_pStrip && m_pStrip->onTouchBegan(touch)) {
        // The swatches sit out a touch the strip refuses. If they accept as well, the start point
        // is kept to tell a tap from a scroll when the finger lifts.
        if (m_pSwatches->onTouchBegan(touch)) {
            m_stripTouchStart = touch.getLocationInView();
            m_pTouchedSwatches = m_pSwatches;
        }
        m_bStripOwnsTouch = true;
        return true;
    }
    if (m_pStrip) {
        m_pStrip->onTouchCancelled(&touch);
    }
    m_bStripOwnsTouch = false;
    return _canvasTouchBegan(touch.getLocation());
}

void PaintEditor::touchMoved(const engine::Touch& touch) {
    m_lastTouch = touch;
    // m_pStrip needs no null check here, because the flag is set only after the strip accepted the
    // touch.
    if (m_bStripOwnsTouch) {
        m_pStrip->onTouchMoved(touch);
        if (m_pTouchedSwatches) {
            m_pTouchedSwatches->onTouchMoved(touch);
        }
        return;
    }
    _canvasTouchMoved(touch.getLocation());
}

void PaintEditor::touchEnded(const engine::Touch& touch) {
    m_lastTouch = touch;
    if (m_bStripOwnsTouch) {
        m_pStrip->onTouchEnded(touch);
        if (m_pTouchedSwatches) {
            const Point at = touch.getLocationInView();
            // The limit holds for each axis by itself: a move of 15 by 18 dp still chooses the
            // swatch, one of 21 by 0 dp does not.
            const float reach = dp(20);
            // A finger that scrolled the strip chooses nothing.
            if (std::abs(at.x - m_stripTouchStart.x) <= reach && std::abs(at.y - m_stripTouchStart.y) <= reach) {
                m_pTouchedSwatches->onTouchEnded(touch);
            } else {
                m_pTouchedSwatches->onTouchCancelled(&touch);
            }
            m_pTouchedSwatches = nullptr;
        }
        m_bStripOwnsTouch = false;
        return;
    }
    _canvasTouchEnded();
}

bool PaintEditor::_canvasTouchBegan(Point window) {
    const engine::Size win = engine::Director::sharedInstance()->getWinSize();
    // Only a centred 4:3 area takes paint. In a 1024 by 600 window it is 800 wide, so the margin
    // is 112 and x must lie from 112 to 912. In a window narrower than 4:3 the margin is negative
    // and refuses nothing inside the window.
    const float margin = (win.width - win.height * 4 / 3) / 2;
    if (window.x < margin || window.x > win.width - margin) {
        return false;
    }
    m_bCanvasOwnsTouch = true;
    // m_start stays put as the fixed corner or end of a shape, while m_previous follows the finger
    // for the pen, brush and eraser.
    m_start = m_previous = _toStrokeLayer(window);
    const Point canvas{m_start.x - m_fRubberBandOffset, m_start.y};
    _applySwitchCheck();
    switch (m_iCurrentTool) {
        case kPen:
            m_pStrokeLayer->setBlendFunc(engine::kBlendNormal);
            // The pen uses the unshifted point, because its stroke stays on the layer as a preview
            // until _finalCommit. The dot lets a plain tap leave a mark.
            m_pStrokeLayer->drawDot(m_start, m_fPenSize / 2, _toolColor(m_penColor, 1));
            break;
        case kBrush:
            m_pStrokeLayer->setBlendFunc(engine::kBlendNormal);
            m_pStrokeLayer->clear();
            m_pStrokeLayer->drawDot(canvas, m_fBrushSize * 2, _toolColor(m_brushColor, m_fBrushOpacity));
            _immediateCommit();
            break;
        case kStamp:
            if (m_pStamp) {
                m_pStamp->setBlendFunc(engine::kBlendNormal);
                m_pStamp->setPosition(canvas);
                m_pStamp->setOpacity(static_cast<uint8_t>(m_fStampOpacity * 255));
                m_pRenderTexture->begin();
                m_pStamp->visit();
                m_pRenderTexture->end();
            }
            break;
        case kFill: {
            // Opacity from 0 to 1 becomes an alpha byte, cut down to a whole number: 0.5 gives
            // 127.
            const uint8_t color[4] = {m_fillColor.r, m_fillColor.g, m_fillColor.b,
                                      static_cast<uint8_t>(static_cast<int>(m_fFillOpacity * 255))};
            floodFill(canvas, color, 0);
            break;
        }
        case kEraser:
            m_pStrokeLayer->setBlendFunc(engine::kBlendErase);
            m_pStrokeLayer->clear();
            // Erasing acts on the pixels already in the texture, so each piece is committed at
            // once and not previewed.
            m_pStrokeLayer->drawDot(canvas, m_fEraserSize / 2, {0, 0, 0, 1});
            _immediateCommit();
            break;
        default: m_pStrokeLayer->setBlendFunc(engine::kBlendNormal); break;
    }
    return true;
}

void PaintEditor::_canvasTouchMoved(Point window) {
    if (!m_bCanvasOwnsTouch) {
        return;
    }
    // The pen adds to what is on the layer. The shape tools clear it and redraw from m_start on
    // every move, so only the latest shape is left to commit.
    const Point p = _toStrokeLayer(window);
    const Point offset{m_fRubberBandOffset, 0};
    const engine::ColorF shape = _toolColor(m_shapeColor, m_fShapeOpacity);
    const Point s = m_start;
    switch (m_iCurrentTool) {
        case kPen:
            m_pStrokeLayer->drawSegment(m_previous, p, m_fPenSize / 2, _toolColor(m_penColor, 1));
            m_previous = p;
            break;
        case kBrush:
            m_pStrokeLayer->setBlendFunc(engine::kBlendNormal);
            m_pStrokeLayer->clear();
            m_pStrokeLayer->drawSegment(m_previous - offset, p - offset, m_fBrushSize * 2,
                                        _toolColor(m_brushColor, m_fBrushOpacity));
            _immediateCommit();
            m_previous = p;
            break;
        case kStamp:
            if (m_pStamp) {
                // One copy is stamped per move event with nothing in between, so a fast finger
                // leaves gaps. Blend and opacity remain as set when the touch began.
                m_pStamp->setPosition(p - offset);
                m_pRenderTexture->begin();
                m_pStamp->visit();
                m_pRenderTexture->end();
            }
            break;
        case kEraser:
            m_pStrokeLayer->clear();
            m_pStrokeLayer->drawSegment(m_previous - offset, p - offset, m_fEraserSize / 2, {0, 0, 0, 1});
            m_previous = p;
            _immediateCommit();
            break;
        case kLine:
            m_pStrokeLayer->clear();
            m_pStrokeLayer->drawSegment(s, p, m_fShapeSize / 2, shape);
            break;
        case kRectangle:
        case kFilledRectangle: {
            m_pStrokeLayer->clear();
            // The corners run round the outline in order; swapping two would make the sides cross.
            // The unfilled version differs only in its fully transparent fill.
            const Point corners[] = {{s.x, s.y}, {s.x, p.y}, {p.x, p.y}, {p.x, s.y}};
            m_pStrokeLayer->drawPolygon(corners,
                                        m_iCurrentTool == kFilledRectangle ? shape : engine::ColorF{0, 0, 0, 0},
                                        m_fShapeSize / 2, shape);
            break;
        }
        case kEllipse:
        case kFilledEllipse: {
            m_pStrokeLayer->clear();
            const Point c{(s.x + p.x) / 2, (s.y + p.y) / 2};
            // A drag from (10, 20) to (50, 40) gives centre (30, 30) with radii 20 and 10. Taking
            // absolute values lets the drag go in any direction.
            const float rx = std::abs(s.x - p.x) / 2;
            const float ry = std::abs(s.y - p.y) / 2;
            Point corners[40];
            for (int i = 0; i < 40; ++i) {
                // The step is a fortieth of a full turn in radians, so the 40 corners go round
                // exactly once. Changing the count means changing the step too.
                const float a = static_cast<float>(i) * 0.15707964f;
                corners[i] = {c.x + rx * std::cos(a), c.y + ry * std::sin(a)};
            }
            m_pStrokeLayer->drawPolygon(corners, m_iCurrentTool == kFilledEllipse ? shape : engine::ColorF{0, 0, 0, 0},
                                        m_fShapeSize / 2, shape);
            break;
        }
        default: break;
    }
}

void PaintEditor::_canvasTouchEnded() {
    if (!m_bCanvasOwnsTouch) {
        return;
    }
    // The commit comes before saveUndo, so the finished stroke is in the texture when the step is
    // recorded.
    m_bCanvasOwnsTouch = false;
    _finalCommit();
    saveUndo(ActionType::Drawing);
}

}
