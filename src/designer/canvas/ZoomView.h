#pragma once

#include "engine/ui/ScrollView.h"

namespace editor {

/// The canvas's scroll view: it zooms up to twice the size, and down no further than to show all its content at once.
class ZoomView : public engine::ScrollView {
public:
    static constexpr float kMaxZoom = 2.0f;

    static ZoomView* create(engine::Size viewSize, engine::Node* container = nullptr) {
        return engine::create<ZoomView>(viewSize, container);
    }
    bool init(engine::Size viewSize, engine::Node* container);

    void setViewSize(engine::Size size) override;
    void setContentSize(engine::Size size) override;
    void setMinZoom(float zoom) { setMinScale(zoom); }
    void setMaxZoom(float zoom) { setMaxScale(zoom); }

private:
    void _fitMinZoom();
};

}
