/*
 * Builds the scene from a white layer and, over it, a picture placed and scaled relative to the
 * window.
 */
#include "entry/SplashScene.h"

#include "engine/render/Sprite.h"
#include "engine/scene/LayerColor.h"

namespace entry {
namespace {

// In fractions of the window.
constexpr engine::Point kPictureCenter{0.5, 0.6};
constexpr float kPictureHeight = 0.25;

}

bool SplashScene::init() {
    addChild(engine::LayerColor::create(engine::kWhite));
    // Without the picture the scene still succeeds, as plain white.
    if (auto* picture = engine::Sprite::create("common/mvo-splash-3x.png")) {
        picture->setPosition(getContentSize().at(kPictureCenter));
        // One factor for both axes keeps the proportions: in a window 1000 high, a picture 500
        // high gets 0.25 * 1000 / 500 = 0.5.
        picture->setScale(kPictureHeight * getContentSize().height / picture->getContentSize().height);
        addChild(picture);
    }
    return true;
}

}
