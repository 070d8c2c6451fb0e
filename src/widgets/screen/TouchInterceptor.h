#pragma once

// Invisible layers that keep touches from what lies under them.

#include "engine/scene/Layer.h"

/// Swallows the touches that begin within its bounds.
class TouchInterceptor : public engine::Layer {
public:
    static TouchInterceptor* create() { return engine::create<TouchInterceptor>(); }
    TouchInterceptor();

    void setInterceptionEnabled(bool enabled) { m_bIntercepting = enabled; }

    bool onTouchBegan(const engine::Touch& touch) override;
    bool shieldsFromWheel() const override { return m_bIntercepting; }

private:
    bool m_bIntercepting = true;
};

namespace appui {

/// Swallows every touch, ahead of the screen's menus but not of dialogs.
class TouchInterceptor : public engine::Layer {
public:
    static TouchInterceptor* create() { return engine::create<TouchInterceptor>(); }
    TouchInterceptor();

    bool onTouchBegan(const engine::Touch&) override { return true; }
};

}
