#pragma once

#include "engine/core/Geometry.h"

namespace engine {
class DrawNode;
}

namespace editor {

class CodeCanvas;
class DragObject;
class RenderBlock;

/// The canvas's line layout, which keeps the scripts left of a dashed separator in one column in the order of the
/// actor's script list, and its scrolling on demand, which keeps a canvas still until its scripts no longer fit.
/// The canvas's operations of the same names come here.
class LineLayout {
public:
    explicit LineLayout(CodeCanvas& canvas) : m_canvas(canvas) {}

    bool _useLineEditingMode() const;
    float calcCodeSeparatorPosition() const;
    float _getCodeSeparatorOffset() const;
    engine::DrawNode* _getCodeSeparator();
    void _updateCodeSeparator();
    bool _isBlockInLineEditorSection(const RenderBlock* block) const;
    void adjustCodeLayout();
    void _convertScriptsToLineEditingMode();
    void _setDefaultPosition(RenderBlock* block);
    void adjustScriptIndex(RenderBlock* block);
    void _adjustScriptIndex(RenderBlock* block, DragObject* drag);
    void _onPrefsChanged();
    float getBottomOfLastLine() const;

    bool _useScrollPuzzleIfNecessaryMode() const;
    bool _shouldScrollInProjects() const;
    bool _shouldCheckToTurnOnScrolling() const;
    bool _shouldCheckToAutoscrollDroppedBlock() const;
    float _getEstimatedStartBlockHeight() const;
    engine::Rect _getNonScrollingArea() const;
    engine::Rect _getCodeRect() const;
    void _checkAndEnableScrolling();

private:
    CodeCanvas& m_canvas;
};

}
