/*
 * Queues calls on the running scene and holds the one set of listeners that the setters and
 * deliveries share.
 */
#include "data/projects/sync/ProjectCallbacks.h"

#include "engine/actions/Actions.h"
#include "engine/core/Immortal.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace data {

void runOnScene(engine::Callback<> call, float delay) {
    namespace act = engine::act;
    engine::Scene* scene = engine::Director::sharedInstance()->getRunningScene();
    // With no scene running the call is dropped, not kept for a later one.
    if (!scene) return;
    if (delay > 0) {
        scene->runAction(act::sequence(act::delay(delay), act::call(std::move(call))));
    } else {
        scene->runAction(act::call(std::move(call)));
    }
}

ProjectCallbacks::Slots& ProjectCallbacks::slots() {
    return engine::immortal<Slots>();
}

}
