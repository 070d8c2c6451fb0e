#pragma once

#include "engine/scene/Scene.h"

namespace engine {

class RenderTexture;

/// Fades from the running scene to another. Give it to `Director::replaceScene`: it is the running scene meanwhile.
///
/// The old scene is gone (`onExit`) before the new one enters; what fades is its last picture. The new scene gets
/// `onEnterTransitionDidFinish` when the fade is over, and no input until then (`Director::isTakingInput`).
class TransitionCrossFade : public Scene {
public:
    static TransitionCrossFade* create(float seconds, Scene* incoming);
    bool init(float seconds, Scene* incoming);

    Scene* getIncomingScene() const { return m_pIncoming; }

    void onEnter() override;
    void update(float seconds) override;

protected:
    void visitContents() override;

private:
    friend class Director;
    using Scene::init;

    void _keepPictureOf(Scene& outgoing);
    bool _isOver() const { return m_fElapsed >= m_fDuration; }

    Ref<Scene> m_pIncoming;  // the director takes it, still entered, before the transition leaves
    Ref<RenderTexture> m_pPicture;
    float m_fDuration = 0;
    float m_fElapsed = 0;
};

}
