#pragma once

#include "engine/scene/LayerColor.h"

/// Dims the whole window, and swallows every touch while its parent is visible.
class BlockingOverlay : public engine::LayerColor {
public:
    bool init() override;
    bool onTouchBegan(const engine::Touch&) override { return getParent() && getParent()->isVisible(); }
};
