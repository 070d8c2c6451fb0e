#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/core/Clock.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

class GLView;
class Node;
class Scene;

/// Runs the frames and decides which scene is on display. It works without a view too, and then draws nothing.
class Director {
public:
    static Director* sharedInstance();

    // The view

    void setOpenGLView(GLView* view) { m_pView = view; }
    GLView* getOpenGLView() const { return m_pView; }
    /// The design resolution; 0 by 0 without a view.
    Size getWinSize() const;
    /// Between view coordinates (y down) and world coordinates (y up).
    Point viewToWorld(Point view) const { return {view.x, getWinSize().height - view.y}; }
    Point worldToView(Point world) const { return viewToWorld(world); }

    /// Call when the GL context was lost and a new one is current. Shaders and textures are rebuilt as they are
    /// needed. Posts `kEventComeToForeground`.
    void contextRecreated();

    // Scenes

    /// Shows `scene` from the next frame on: then the old scene leaves and is cleaned up, and after that the new one
    /// enters. Of several calls in one frame the last wins. This also sets the first scene.
    void replaceScene(Scene* scene);
    /// Makes the change of scene that `replaceScene` asked for at once, between two frames, so that the next frame
    /// already runs and draws the new scene. For a host that sets up what the next frame shows.
    void changeSceneNow();
    /// During a cross-fade this is the `TransitionCrossFade`.
    Scene* getRunningScene() const { return m_pRunningScene; }
    /// The scene that the next frame will change to, if any.
    Scene* getNextScene() const { return m_pNextScene; }

    /// How long a scene that has come in takes no input: as long as a short cross-fade lasts, so that the second tap
    /// or key of a quick pair, meant for the scene before, does not act on the new one.
    static constexpr float kInputHoldSeconds = 0.25f;
    /// Whether touches begin and keys arrive. Not while a change of scene waits or fades, nor in the first
    /// `kInputHoldSeconds` after a scene came in.
    bool isTakingInput() const;

    /// A node in no scene that is visited after the scene in every frame. Null for none.
    void setNotificationNode(Node* node);
    Node* getNotificationNode() const { return m_pNotificationNode; }

    // Frames

    /// One frame, timed by the `Clock`. Does nothing while the animation is stopped.
    void mainLoop();
    /// One frame of this length: posted work, actions and timers, the change of scene, drawing, and last the
    /// autorelease pool. After a frame in which a scene left, the texture cache lets go of what nobody holds.
    void runFrame(float seconds);
    /// Clears the view and draws what is on display, with no step in time and no swap.
    void drawScene() { _drawScene(true, false); }

    void startAnimation();
    /// For going to the background, where the GL context may be lost: it also saves what render textures hold.
    void stopAnimation();
    bool isAnimating() const { return m_bAnimating; }

    /// While true, frames run but nothing is cleared, drawn or swapped.
    void setDrawingOff(bool off) { m_bDrawingOff = off; }
    bool isDrawingOff() const { return m_bDrawingOff; }
    /// While true, frames draw as usual, into render textures too, but leave the view black: for a host with no
    /// window, which draws the frame that it wants to look at with `drawScene`.
    void setFramesUnseen(bool unseen) { m_bFramesUnseen = unseen; }
    bool areFramesUnseen() const { return m_bFramesUnseen; }

    /// Called after a frame in which a scene left, once the textures that nobody holds have gone, and on going to the
    /// background: the host may give what was freed back to the system, which an allocator does not do by itself.
    void setReleaseFreeMemory(std::function<void()> release) { m_releaseFreeMemory = std::move(release); }

    /// The time between frames that the host aims at, in seconds.
    void setAnimationInterval(double seconds) { m_fAnimationInterval = seconds; }
    double getAnimationInterval() const { return m_fAnimationInterval; }
    float getDeltaTime() const { return m_fDeltaTime; }
    uint64_t getTotalFrames() const { return m_iTotalFrames; }

    /// Quits: in place of the next frame the scene leaves and the view is told to end.
    void end() { m_bEnding = true; }
    /// Lets the running scene leave at once, and forgets the next scene and the notification node.
    void dropScenes();

private:
    float _measureFrame();
    /// False when the frame was held back (`Renderer::beginHeldFrame`) and showed what the view shows.
    bool _drawScene(bool seen, bool held);
    void _finishTransition();
    void _changeScene();
    void _leaveRunningScene();
    void _quit();
    /// Tells the touch dispatcher when `isTakingInput` changes.
    void _updateInputHold();

    GLView* m_pView = nullptr;
    Ref<Scene> m_pRunningScene;
    Ref<Scene> m_pNextScene;
    Ref<Node> m_pNotificationNode;
    std::function<void()> m_releaseFreeMemory;

    std::optional<Clock::Duration> m_lastFrameTime;
    double m_fAnimationInterval = 1.0 / 60;
    float m_fDeltaTime = 0;
    uint64_t m_iTotalFrames = 0;
    float m_fInputHold = 0;  ///< what is left of the hold after the last change of scene
    bool m_bInputHeld = false;
    bool m_bAnimating = true;
    bool m_bDrawingOff = false;
    bool m_bFramesUnseen = false;
    bool m_bEnding = false;
    bool m_bSceneLeft = false;
};

}
