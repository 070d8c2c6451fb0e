#pragma once

#include <string_view>

#include "engine/actions/Action.h"
#include "engine/render/Sprite.h"

class ToggleSprite;

class ToggleSpriteListener {
public:
    virtual ~ToggleSpriteListener() = default;
    virtual void onToggleComplete(ToggleSprite* sprite) = 0;
};

/// One step of an installation: an icon on a dull disc, which fades into another icon on a bright one.
class ToggleSprite : public engine::Sprite, public engine::TweenDelegate {
public:
    static ToggleSprite* create(std::string_view firstImage, std::string_view secondImage) {
        return engine::create<ToggleSprite>(firstImage, secondImage);
    }
    using Sprite::init;
    bool init(std::string_view firstImage, std::string_view secondImage);

    void setListener(ToggleSpriteListener* listener) { m_pListener = listener; }
    /// Takes a second, and then tells the listener.
    void toggleAnimation();
    /// 0 shows the first state and 1 the second.
    void updateTweenAction(float value, std::string_view key) override;

private:
    void _toggled();

    Node* m_pFirstImage = nullptr;
    Node* m_pSecondBackground = nullptr;
    Node* m_pSecondImage = nullptr;
    engine::WeakRef<ToggleSpriteListener> m_pListener;
};
