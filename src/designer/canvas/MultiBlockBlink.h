#pragma once

#include <vector>

#include "editor/blocks/RenderBlock.h"
#include "engine/actions/Action.h"

namespace editor {

/// Pulses a run of blocks: each pulse starts opaque and fades to half.
class MultiBlockBlink : public engine::IntervalAction {
public:
    using Blocks = std::vector<engine::Ref<RenderBlock>>;

    static MultiBlockBlink* create(float duration, unsigned times, Blocks blocks) {
        return engine::create<MultiBlockBlink>(duration, times, std::move(blocks));
    }
    MultiBlockBlink(float duration, unsigned times, Blocks blocks);

    void update(float t) override;
    void stop() override;
    MultiBlockBlink* clone() const override { return create(getDuration(), m_uTimes, m_pBlocks); }
    MultiBlockBlink* reverse() const override { return clone(); }

    /// The opacity at `t` of a blink with so many pulses.
    static uint8_t opacityAt(float t, unsigned times);

private:
    void _paint(uint8_t opacity);

    unsigned m_uTimes;
    Blocks m_pBlocks;
};

}
