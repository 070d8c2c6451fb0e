/*
 * Gives a scene the window's size and a centred anchor for turning and scaling.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"

namespace engine {

Scene::Scene() {
    setIgnoreAnchorPointForPosition(true);
    Node::setAnchorPoint({0.5f, 0.5f});
    Node::setContentSize(Director::sharedInstance()->getWinSize());
}

}
