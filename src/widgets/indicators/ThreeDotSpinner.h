#pragma once

#include <array>
#include <string_view>

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

/// Three dots that light up in turn.
class ThreeDotSpinner : public engine::Node, public engine::TweenDelegate {
public:
    static ThreeDotSpinner* create(std::string_view dotImage) { return engine::create<ThreeDotSpinner>(dotImage); }
    using Node::init;
    bool init(std::string_view dotImage);

    void start();
    /// Leaves all dots dim.
    void stop();
    bool isSpinning() const { return numberOfRunningActions() > 0; }

    /// The whole part of `value` is the dot that is lit, and the rest how far its pulse has come.
    void updateTweenAction(float value, std::string_view key) override;
    /// The opacity shows at the next step or stop.
    bool hasOpacity() const override { return true; }

private:
    void _light(Node* dot, int level) const;

    std::array<Node*, 3> m_dots{};
};
