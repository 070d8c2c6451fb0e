// Running a project folder on its own, without the editor around it.

#include <fmt/core.h>

#include <filesystem>

#include "desktop/driver/Driver.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "runtime/format/Serialize.h"
#include "runtime/model/Sprite.h"
#include "runtime/scheduler/Runtime.h"
#include "runtime/scheduler/Script.h"
#include "runtime/stage/Stage.h"

namespace desktop {
namespace {

runtime::Runtime& theRuntime() {
    return *runtime::Runtime::sharedInstance();
}

/// The scene that shows the runtime's stage on the whole window. A change of level makes a new stage, which then
/// takes the old one's place.
engine::Scene* stageScene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(theRuntime().getStage());
    theRuntime().setLevelViewerReset([weak = engine::WeakRef<engine::Scene>(scene)] {
        const engine::Ref<engine::Scene> held = weak.lock();
        if (!held) return;
        held->removeAllChildrenWithCleanup(true);
        held->addChild(theRuntime().getStage());
    });
    return scene;
}

void loadProject(Call& call) {
    // The app reads relative paths among its resources, so the folder is made absolute first.
    std::string folder = absolutePath(call.args[0]);
    if (!folder.ends_with('/')) folder += '/';
    theRuntime().init(folder);
    if (!runtime::Serialize::deserializeFile(folder + "index.json", {}))
        throw AutomationError(fmt::format("no project can be read in {}", folder));

    runtime::Script::setEditingSprite(nullptr);
    runtime::Script::setShowExecutionDelay(-1);
    theRuntime().setRunMode(runtime::RunMode::Normal);
    // The stage shows at once, as the editor's stage does when play is pressed: the next frame runs the first
    // slices, rather than only bringing the stage in.
    engine::Director* director = engine::Director::sharedInstance();
    director->replaceScene(stageScene());
    director->changeSceneNow();
    theRuntime().startScripts();
}

void finishScripts(Call& call) {
    const int limit = call.count(0);
    int frames = 0;
    for (; frames < limit && theRuntime().isRunning(); ++frames) call.robot.frames(1);
    call.reply.set("frames", frames);
    call.reply.set("running", theRuntime().isRunning());
}

void describeVariables(Call& call) {
    util::JsonValue variables(rapidjson::kObjectType);
    for (const auto& entry : theRuntime().getBackground()->getVariables()) {
        util::JsonUtils::set(variables, entry.name.str(), entry.value.getString(), call.reply.getAllocator());
    }
    call.reply.set("vars", std::move(variables));
}

void saveProject(Call& call) {
    const std::filesystem::path file = absolutePath(call.args[0]);
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (!runtime::Serialize::serialize(file.string(), {}))
        throw AutomationError(fmt::format("the project could not be saved as {}", call.args[0]));
}

const Commands kCommands{
    {"load FOLDER",
     "plays the project in that folder on a stage of the whole window; no frame has run yet, the next runs its first "
     "slices",
     loadProject},
    {"finish N", "runs frames until no script runs, N at most; frames: how many, running: whether some still do",
     finishScripts},
    {"vars", "vars: the text of each of the stage's variables, by name", describeVariables},
    {"save FILE", "writes the loaded project's document", saveProject},
};

}
}
