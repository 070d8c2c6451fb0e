#include "runtime/stage/ViewerLayer.h"

#include "engine/core/Ref.h"
#include "runtime/scheduler/Runtime.h"
#include "runtime/stage/Stage.h"

namespace runtime {

namespace {

constexpr int kStageTag = 1;

}

ViewerLayer* ViewerLayer::sharedInstance() {
    static engine::Ref<ViewerLayer> instance = [] {
        engine::Ref<ViewerLayer> viewer = engine::makeRef<ViewerLayer>();
        viewer->init();
        return viewer;
    }();
    return instance;
}

bool ViewerLayer::init() {
    if (!Layer::init()) return false;
    setAnchorPoint({0, 0});
    return true;
}

void ViewerLayer::addToParent(engine::Node* parent, int zOrder) {
    const engine::Ref<ViewerLayer> self = this;
    if (getParent() == parent) return;
    removeFromParent(false);
    if (parent) parent->addChild(this, zOrder);
}

void ViewerLayer::reset() {
    Stage* stage = Runtime::sharedInstance()->getStage();
    if (Node* shown = getChildByTag(kStageTag); shown && shown != stage) removeChild(shown, false);
    if (stage->getParent() != this) {
        const engine::Ref<Stage> held = stage;
        stage->removeFromParent(false);
        addChild(stage, 0, kStageTag);
    }
    stage->setAnchorPoint({0, 0});
    stage->setPosition({0, 0});
    stage->setContentSize(getContentSize());
    stage->setViewportSize(getContentSize());
    m_bAllowEdit = false;
}

void ViewerLayer::setPanelSize(engine::Size size) {
    setContentSize(size);
    if (Node* shown = getChildByTag(kStageTag)) {
        if (auto* stage = dynamic_cast<Stage*>(shown)) {
            stage->setContentSize(size);
            stage->setViewportSize(size);
        }
    }
}

}
