#pragma once

#include <deque>
#include <vector>

#include "widgets/screen/BackStackState.h"

namespace appui {

/// The back stack, as the base of the router: one saved state for each screen on the way to the one on display.
class VexlorController : public engine::Object {
public:
    /// The screen that an empty stack stands for.
    virtual SceneId getDefaultSceneId() const = 0;

    void rememberScene(SceneId id) { m_vBackStack.emplace_back(id); }
    void popSceneBackStack();
    void clearSceneBackStack();

    /// The top, or the invalid state. It stays where it is until it is popped.
    BackStackState& getCurrentState();
    SceneId getCurrentSceneId() const { return _idBelowTop(0); }
    size_t getBackStackSize() const { return m_vBackStack.size(); }
    /// From the bottom: the first screen left on the way to the one on display.
    std::vector<SceneId> getBackStackIds() const;
    SceneId getPreviousSceneId() const { return _idBelowTop(1); }
    SceneId getTopSceneId() const { return m_vBackStack.empty() ? getDefaultSceneId() : getCurrentSceneId(); }
    bool isCurrentState(SceneId id) const { return !m_vBackStack.empty() && getCurrentSceneId() == id; }

    /// Has the running screen write to the top state.
    void saveInstanceState();

private:
    SceneId _idBelowTop(size_t steps) const;

    std::deque<BackStackState> m_vBackStack;
};

}
