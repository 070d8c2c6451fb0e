#pragma once

#include <string>

namespace runtime {

/// What an actor's body is made with. Its place and size always come from the actor's node.
struct PhysicsBodyOpts {
    bool isStatic = false;
    bool rotateLock = false;
    bool isActive = true;
    double density = 1;
    double friction = 0.5;
    double restitution = 0.2;
    std::string geometry = "circular";  ///< Any other name gives a box.
};

}
