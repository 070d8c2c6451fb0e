#pragma once

#include "engine/scene/Scene.h"
#include "widgets/layout/Style.h"

/// A scene that holds one full screen.
class VexlorSceneBase : public engine::Scene {
public:
    /// Null when `layer` is.
    static VexlorSceneBase* createWithLayer(Node* layer) {
        if (!layer) return nullptr;
        auto* scene = engine::create<VexlorSceneBase>();
        scene->addChild(layer, depth::kContent, tags::kScreenLayer);
        return scene;
    }

    Node* getLayerAsNode() const { return getChildByTag(tags::kScreenLayer); }
};
