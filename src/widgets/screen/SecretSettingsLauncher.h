#pragma once

#include "engine/scene/Layer.h"

/// Opens the hidden settings on the touch that follows five taps in a row at the top centre. It claims no touch.
class SecretSettingsLauncher : public engine::Layer {
public:
    static SecretSettingsLauncher* create() { return engine::create<SecretSettingsLauncher>(); }
    SecretSettingsLauncher();

    bool onTouchBegan(const engine::Touch& touch) override;

private:
    int m_iTaps = 0;
};
