#pragma once

#include "engine/scene/Layer.h"
#include "widgets/mixins/ObjectWithAnalytics.h"

/// A layer that logs its view each time it enters the scene.
class VexlorTrackedLayer : public engine::Layer, public ObjectWithAnalytics {
public:
    void onEnter() override {
        Layer::onEnter();
        logAnalyticsView();
    }
};
