#pragma once

// A playing stage at tablet size in an offscreen window, on the engine's own clock, for the runtime benchmarks; and
// the frame that moves it on by a sixtieth of a second, as the app's loop does.

#include "desktop/host/Host.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Clock.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "runtime/scheduler/Runtime.h"
#include "runtime/stage/Stage.h"
#include "tests/engine/support/TempFolder.h"

namespace bench {

constexpr engine::Size kScreen = desktop::kTabletSize;
constexpr double kFrameAim = 1000.0 / 60;
constexpr engine::Clock::Duration kFrame{16'667};

/// Owns the window and the project folder; the runtime is reset and the wall clock followed again on destruction.
class StageWorld {
public:
    StageWorld() : m_host(desktop::SdlView::Kind::Offscreen, kScreen, m_folder.path()) {
        engine::Director* director = engine::Director::sharedInstance();
        director->setOpenGLView(&m_host.getView());
        director->replaceScene(engine::Scene::create());
        director->runFrame(0);
        engine::Clock::takeOver();

        runtime::Runtime& runtime = *runtime::Runtime::sharedInstance();
        runtime.init(m_folder.path("project"));
        runtime::Stage& stage = *runtime.getStage();
        stage.setCanvasSize(kScreen);
        director->getRunningScene()->addChild(&stage);
    }
    ~StageWorld() {
        runtime::Runtime::sharedInstance()->reset(true);
        engine::Clock::followWallClock();
    }
    StageWorld(const StageWorld&) = delete;
    StageWorld& operator=(const StageWorld&) = delete;

    static runtime::Stage& stage() { return *runtime::Runtime::sharedInstance()->getStage(); }

    static void frame() {
        const engine::AutoreleasePool pool;
        engine::Clock::advance(kFrame);
        runtime::Runtime::sharedInstance()->runner();
        engine::Director* director = engine::Director::sharedInstance();
        director->drawScene();
        // As the app does after each frame: the driver queues what is drawn until the frame is handed over.
        director->getOpenGLView()->swapBuffers();
    }

private:
    test::TempFolder m_folder;
    desktop::Host m_host;
};

}
