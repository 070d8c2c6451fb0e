#pragma once

#include "engine/scene/Scene.h"

namespace entry {

/// The splash picture on a white ground.
class SplashScene : public engine::Scene {
public:
    static SplashScene* create() { return engine::create<SplashScene>(); }
    bool init() override;
};

}
