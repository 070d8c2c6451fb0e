#pragma once

#include "engine/core/Callback.h"

namespace data {

class ProjectHttpContext;
class ProjectItem;
class ProjectListHttpContext;
class SampleHttpContext;
class ScreenshotHttpContext;
class SendProjectHttpContext;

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
    template <class Result>
    using Listener = engine::Callback<Result*>;

    struct Slots {
        Listener<ProjectListHttpContext> projectList;
        Listener<ProjectHttpContext> project;
        Listener<ScreenshotHttpContext> screenshot;
        Listener<SendProjectHttpContext> sent;
        Listener<ProjectHttpContext> unpublished;
        Listener<ProjectHttpContext> projectRemoved;
        Listener<ProjectItem> sampleList;
        Listener<SampleHttpContext> sample;
        Listener<ProjectItem> searchSuggestions;
        Listener<ProjectItem> liked;
        Listener<ProjectItem> reported;
    };

    static Slots& slots();

    /// Gets the context even when the request failed; its status tells.
    static void setProjectListReceivedTarget(Listener<ProjectListHttpContext> to) {
        slots().projectList = std::move(to);
    }
    /// After the last queued download it is told once more, with null.
    static void setProjectReceivedTarget(Listener<ProjectHttpContext> to) { slots().project = std::move(to); }
    /// For the screenshots of the community's lists too.
    static void setProjectScreenshotReceivedTarget(Listener<ScreenshotHttpContext> to) {
        slots().screenshot = std::move(to);
    }
    /// Gets the context even when the upload failed; its status is then not `kRequestOk`.
    static void setSendProjectTarget(Listener<SendProjectHttpContext> to) { slots().sent = std::move(to); }
    static void setProjectUnpublishedTarget(Listener<ProjectHttpContext> to) { slots().unpublished = std::move(to); }
    static void setProjectRemovedTarget(Listener<ProjectHttpContext> to) { slots().projectRemoved = std::move(to); }

    // Where the result is a `ProjectItem`, it is the handle that asked.

    /// For remix lists too.
    static void setSampleListReceivedTarget(Listener<ProjectItem> to) { slots().sampleList = std::move(to); }
    static void setSampleReceivedTarget(Listener<SampleHttpContext> to) { slots().sample = std::move(to); }
    static void setSearchSuggestionsTarget(Listener<ProjectItem> to) { slots().searchSuggestions = std::move(to); }
    static void setProjectLikedTarget(Listener<ProjectItem> to) { slots().liked = std::move(to); }
    static void setProjectReportedTarget(Listener<ProjectItem> to) { slots().reported = std::move(to); }
};

}
