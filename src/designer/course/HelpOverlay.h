#pragma once

#include "designer/canvas/CodeListener.h"
#include "engine/scene/Layer.h"
#include "runtime/scheduler/RuntimeListener.h"

namespace editor {
class RenderBlock;
}

namespace appui {

/// The animated hand of a course's first puzzles: it drags a ghost of a palette block to the bottom of the puzzle's
/// event script until the learner has attached enough blocks, then taps at the play button until the puzzle runs.
/// The learner's own touches pass through to the drag layer and the play button.
class HelpOverlay : public engine::Layer, public editor::CodeListener, public runtime::RuntimeListener {
public:
    enum Phase { kDrag = 0, kPlay = 1, kFinished = 2 };
    static constexpr int kTouchPriority = -128;
    static constexpr int kGhostDepth = 1;
    static constexpr int kHandDepth = 2;

    /// `blocks` is how many blocks the learner attaches before the hand points at play.
    static HelpOverlay* create(int blocks);
    bool init() override;

    void setupDragBlock();
    void setupPlayButton();

    int getPhase() const { return m_iPhase; }
    int getBlocksAttached() const { return m_iBlocksAttached; }
    int getBlocksToAttach() const { return m_iBlocksToAttach; }
    /// The palette block that the ghost copies now, or -1 while no ghost shows.
    int getGhostIndex() const { return m_iGhostIndex; }

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onTouchCancelled(const engine::Touch* touch) override;

    void detachBlock(editor::AttachSpecs, runtime::Block*) override {}
    void attachBlock(editor::AttachSpecs specs, runtime::Block* block) override;
    void valueChanged(runtime::Label*, runtime::BlockValue*) override {}
    void runtimeEvent(std::string_view event, Argument first, Argument second) override;

private:
    void _rebuild();
    editor::RenderBlock* _hintedScript() const;
    engine::Rect boxOnScreen(const editor::RenderBlock* block) const;

    int m_iPhase = kDrag;
    int m_iBlocksToAttach = 1;
    int m_iBlocksAttached = 0;
    int m_iGhostIndex = -1;
    bool m_bForwarding = false;  // the drag layer has the current touch
    bool m_bScrolling = false;   // and the canvas scrolls with it
};

}
