#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// The root of what is on display. It has the size of the window.
class Scene : public Node {
public:
    static Scene* create() { return engine::create<Scene>(); }
    Scene();
};

}
