#include "engine/scene/Director.h"

#include <algorithm>
#include <utility>

#include "engine/actions/ActionManager.h"
#include "engine/actions/Scheduler.h"
#include "engine/core/Immortal.h"
#include "engine/core/MainThread.h"
#include "engine/core/NotificationCenter.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/SetText.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/GLView.h"
#include "engine/scene/TransitionCrossFade.h"

namespace engine {

namespace {

/// After a hitch, animations resume where they were rather than jump.
constexpr float kLongestFrame = 0.25f;

}

Director* Director::sharedInstance() {
    return &immortal<Director>();
}

Size Director::getWinSize() const {
    return m_pView ? m_pView->getDesignResolutionSize() : Size();
}

void Director::contextRecreated() {
    Renderer::sharedInstance()->contextLost();
    NotificationCenter::sharedInstance()->postNotification(kEventComeToForeground);
}

void Director::replaceScene(Scene* scene) {
    // The touch dispatcher hears of the hold in the frame, since a handler may be asking for the scene. Until then
    // it asks `isTakingInput` before a touch begins.
    if (scene) m_pNextScene = scene;
}

void Director::changeSceneNow() {
    _changeScene();
    _updateInputHold();
}

bool Director::isTakingInput() const {
    return !m_pNextScene && !dynamic_cast<TransitionCrossFade*>(m_pRunningScene.get()) && m_fInputHold <= 0;
}

void Director::_updateInputHold() {
    const bool held = !isTakingInput();
    if (std::exchange(m_bInputHeld, held) != held) TouchDispatcher::sharedInstance()->setDispatchEvents(!held);
}

void Director::setNotificationNode(Node* node) {
    m_pNotificationNode = node;
}

void Director::startAnimation() {
    m_bAnimating = true;
    m_lastFrameTime.reset();
}

void Director::stopAnimation() {
    m_bAnimating = false;
    RenderTarget::backUpTextures();
    if (m_releaseFreeMemory) m_releaseFreeMemory();
}

void Director::mainLoop() {
    if (m_bAnimating || m_bEnding) runFrame(_measureFrame());
}

float Director::_measureFrame() {
    const Clock::Duration now = Clock::now();
    const std::optional<Clock::Duration> last = std::exchange(m_lastFrameTime, now);
    if (!last) return static_cast<float>(m_fAnimationInterval);
    return std::clamp(std::chrono::duration<float>(now - *last).count(), 0.f, kLongestFrame);
}

void Director::runFrame(float seconds) {
    if (m_bEnding) return _quit();

    m_fDeltaTime = seconds;
    MainThread::runPosted();
    ActionManager::sharedInstance()->update(seconds);
    Scheduler::sharedInstance()->update(seconds);
    // Frames of 1/60 s add up to a little less than a quarter of a second.
    m_fInputHold = m_fInputHold - seconds > 1e-4f ? m_fInputHold - seconds : 0;
    _changeScene();
    _updateInputHold();

    // A view that keeps showing its last frame is not handed one that shows the same.
    if (m_pView && !m_bDrawingOff && _drawScene(!m_bFramesUnseen, m_pView->keepsShownFrame())) m_pView->swapBuffers();
    ++m_iTotalFrames;
    AutoreleasePool::current().drain();
    // A scene that went may have been the last to show some pictures. Those of the scene on display stay.
    if (std::exchange(m_bSceneLeft, false)) {
        // So may its texts: without this a screen that names something new on every visit, such as a new project,
        // would leave its texts and their pixels for hundreds of visits.
        SetText::forgetRecent();
        TextureCache::sharedInstance()->removeUnusedTextures();
        // The new scene has been drawn once: what it did not draw lies off the screen, and may for long.
        TextureCache::sharedInstance()->forgetPixelsNotDrawn();
        if (m_releaseFreeMemory) m_releaseFreeMemory();
    }
}

bool Director::_drawScene(bool seen, bool held) {
    if (!m_pView) return false;
    const Size frame = m_pView->getFrameSize();
    Rect viewport = m_pView->getViewportRect();
    viewport.origin.y = frame.height - viewport.maxY();

    Renderer* renderer = Renderer::sharedInstance();
    if (seen && held)
        renderer->beginHeldFrame(frame, viewport, getWinSize());
    else
        renderer->beginFrame(frame, viewport, getWinSize(), seen);
    if (const Ref<Node> scene = m_pRunningScene) scene->visit();
    if (const Ref<Node> node = m_pNotificationNode) node->visit();
    return renderer->endFrame();
}

void Director::_changeScene() {
    const Ref<Scene> next = std::move(m_pNextScene);
    const auto* running = dynamic_cast<TransitionCrossFade*>(m_pRunningScene.get());
    if (running && (next || running->_isOver())) _finishTransition();
    if (!next) return;

    auto* transition = dynamic_cast<TransitionCrossFade*>(next.get());
    if (transition && m_pRunningScene && m_pView && !m_bDrawingOff) transition->_keepPictureOf(*m_pRunningScene);
    _leaveRunningScene();

    m_pRunningScene = next;
    m_fInputHold = kInputHoldSeconds;
    next->onEnter();
    next->_finishEntering();
}

void Director::_finishTransition() {
    const Ref<TransitionCrossFade> transition = dynamic_cast<TransitionCrossFade*>(m_pRunningScene.get());
    if (!transition) return;
    const Ref<Scene> incoming = std::move(transition->m_pIncoming);
    _leaveRunningScene();
    m_pRunningScene = incoming;
    incoming->_finishEntering();
}

void Director::_leaveRunningScene() {
    const Ref<Scene> scene = m_pRunningScene;
    if (!scene) return;
    scene->onExitTransitionDidStart();
    scene->onExit();
    scene->cleanup();
    m_pRunningScene.reset();
    m_bSceneLeft = true;
}

void Director::dropScenes() {
    _finishTransition();
    _leaveRunningScene();
    m_pNextScene.reset();
    m_pNotificationNode.reset();
    m_fInputHold = 0;
    _updateInputHold();
}

void Director::_quit() {
    m_bEnding = false;
    dropScenes();
    AutoreleasePool::current().drain();
    if (m_pView) m_pView->end();
}

}
