#pragma once

#include "engine/render/NineSlice.h"

/// A bar that fills smoothly from 0 to a maximum. Give it a size with `setContentSize`.
class ProgressBarWithGlow : public engine::Node {
public:
    /// `light` is the shade of the empty bar.
    static ProgressBarWithGlow* create(int maximum, bool light) {
        return engine::create<ProgressBarWithGlow>(maximum, light);
    }
    using Node::init;
    bool init(int maximum, bool light);

    void setContentSize(engine::Size size) override;

    /// Glides to `value`, which is held between 0 and the maximum.
    void setCurrent(int value);
    void setCurrentDirect(int value);
    int getCurrent() const { return m_iCurrent; }

private:
    void _show(float value);

    int m_iMaximum = 100;
    int m_iCurrent = 0;
    engine::NineSlice* m_pEmpty = nullptr;
    engine::NineSlice* m_pPartial = nullptr;
    engine::NineSlice* m_pFull = nullptr;
};
