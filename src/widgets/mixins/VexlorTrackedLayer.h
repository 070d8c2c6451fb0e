#pragma once

#include "data/analytics/ObjectWithAnalytics.h"
#include "engine/scene/Layer.h"

/// A layer that logs its view each time it enters the scene.
class VexlorTrackedLayer : public engine::Layer, public ObjectWithAnalytics {
public:
    void onEnter() override {
        Layer::onEnter();
        logAnalyticsView();
    }
};
