#pragma once

#include "engine/core/Callback.h"

namespace data {

class ProjectHttpContext;

/// Runs `call` as an action of the running scene: on a later frame, and never if the scene is replaced first.
void runOnScene(engine::Callback<> call, float delay = 0);

/// Tells `callback`, if it is set, through `runOnScene`. `result` may be null, and is kept alive until then.
template <class Result>
void deliverOnScene(const engine::Callback<Result*>& callback, std::type_identity_t<Result>* result, float delay = 0) {
    if (callback) runOnScene([callback, held = engine::Ref<Result>(result)] { callback(held.get()); }, delay);
}

/// Who hears of the project store's replies. Each kind has one listener, the screen that set it last; a screen
/// sets `{}` when it leaves. A result is null when the request failed.
class ProjectCallbacks {
public:
    struct Slots {
        engine::Callback<ProjectHttpContext*> projectRemoved;
    };

    static Slots& slots();

    static void setProjectRemovedTarget(engine::Callback<ProjectHttpContext*> callback) {
        slots().projectRemoved = std::move(callback);
    }
};

}
