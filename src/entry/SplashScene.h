#pragma once

#include "engine/scene/Scene.h"

namespace entry {

/// The splash picture on a white ground.
class SplashScene : public engine::Scene {
public:
    static constexpr std::string_view kPageId = "splash";

    static SplashScene* create() { return engine::create<SplashScene>(); }
    bool init() override;
};

}
