#pragma once

#include <string_view>

#include "engine/actions/Action.h"
#include "engine/render/Sprite.h"

class AnimatedLineListener {
public:
    virtual ~AnimatedLineListener() = default;
    virtual void onLineAnimationComplete() = 0;
};

/// The line between two steps of an installation, which fills from the left.
class AnimatedLine : public engine::Sprite, public engine::TweenDelegate {
public:
    static AnimatedLine* create();
    using Sprite::init;
    /// The mask lies over the fill, and may be empty.
    bool init(std::string_view lineImage, std::string_view fillImage, std::string_view maskImage);

    void setListener(AnimatedLineListener* listener) { m_pListener = listener; }
    /// Fills the line in a second, and then tells the listener.
    void animate();
    void animationComplete();
    /// 0 is empty and 1 full.
    void updateTweenAction(float value, std::string_view key) override;
    /// Hides the fill only.
    void hideLine(bool hide) { m_pFill->setVisible(!hide); }

private:
    Node* m_pFill = nullptr;
    engine::WeakRef<AnimatedLineListener> m_pListener;
};
