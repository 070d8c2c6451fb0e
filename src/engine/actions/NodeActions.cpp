// The actions that change one node.

#include <algorithm>
#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"

namespace engine::act {

namespace {

/// Puts a node into its state at some progress.
using Stepper = std::function<void(Node&, float)>;

/// An action given as a function that looks at the node at the start and answers with the stepper for that run.
class Change final : public IntervalAction {
public:
    using Starter = std::function<Stepper(Node&)>;

    Change(float duration, Starter starter) : IntervalAction(duration), m_starter(std::move(starter)) {}

    Change* clone() const override { return create<Change>(getDuration(), m_starter); }

    void startWithTarget(Node* target) override {
        IntervalAction::startWithTarget(target);
        m_pStepper = std::make_shared<Stepper>(m_starter(*target));
    }

    void update(float progress) override {
        const auto stepper = m_pStepper;  // what it calls may start this action over
        if (Node* target = getTarget()) (*stepper)(*target, progress);
    }

private:
    Starter m_starter;
    std::shared_ptr<Stepper> m_pStepper;
};

class InstantChange final : public InstantAction {
public:
    explicit InstantChange(Callback<Node&> change) : m_change(std::move(change)) {}

    InstantChange* clone() const override { return create<InstantChange>(m_change); }
    void execute() override {
        if (Node* target = getTarget()) m_change(*target);
    }

private:
    Callback<Node&> m_change;
};

IntervalAction* change(float duration, Change::Starter starter) {
    return create<Change>(duration, std::move(starter));
}

/// For a change that does not depend on the state at its start.
IntervalAction* fixedChange(float duration, Stepper stepper) {
    return change(duration, [stepper = std::move(stepper)](Node&) { return stepper; });
}

/// Exact at both ends.
Point blend(Point from, Point to, float progress) {
    return {std::lerp(from.x, to.x, progress), std::lerp(from.y, to.y, progress)};
}

Point scaleOf(const Node& node) {
    return {node.getScaleX(), node.getScaleY()};
}

Stepper scaling(Point from, Point to) {
    return [=](Node& node, float progress) {
        const Point scale = blend(from, to, progress);
        node.setScaleX(scale.x);
        node.setScaleY(scale.y);
    };
}

Stepper turning(float from, float degrees) {
    return [=](Node& node, float progress) { node.setRotation(from + degrees * progress); };
}

Stepper fading(float from, float to) {
    return [=](Node& node, float progress) {
        node.setOpacity(static_cast<uint8_t>(std::clamp(std::round(std::lerp(from, to, progress)), 0.f, 255.f)));
    };
}

}

InstantAction* show() {
    return create<InstantChange>([](Node& node) { node.setVisible(true); });
}

InstantAction* hide() {
    return create<InstantChange>([](Node& node) { node.setVisible(false); });
}

InstantAction* place(Point position) {
    return create<InstantChange>([=](Node& node) { node.setPosition(position); });
}

InstantAction* removeSelf() {
    return create<InstantChange>([](Node& node) { node.removeFromParent(); });
}

IntervalAction* delay(float duration) {
    return fixedChange(duration, [](Node&, float) {});
}

IntervalAction* moveTo(float duration, Point position) {
    return change(duration, [=](Node& start) {
        return [=, from = start.getPosition()](Node& node, float progress) {
            node.setPosition(blend(from, position, progress));
        };
    });
}

IntervalAction* moveBy(float duration, Point offset) {
    return change(duration, [=](Node& start) {
        return [=, from = start.getPosition(), left = start.getPosition()](Node& node, float progress) mutable {
            from += node.getPosition() - left;  // what others have moved it since the last step
            left = from + offset * progress;
            node.setPosition(left);
        };
    });
}

IntervalAction* bezierTo(float duration, Point control1, Point control2, Point end) {
    return change(duration, [=](Node& start) {
        return [=, from = start.getPosition()](Node& node, float t) {
            const Point middle = blend(control1, control2, t);
            const Point first = blend(blend(from, control1, t), middle, t);
            const Point second = blend(middle, blend(control2, end, t), t);
            node.setPosition(blend(first, second, t));
        };
    });
}

IntervalAction* scaleTo(float duration, float scale) {
    return scaleTo(duration, scale, scale);
}

IntervalAction* scaleTo(float duration, float scaleX, float scaleY) {
    return change(duration, [=](Node& start) { return scaling(scaleOf(start), {scaleX, scaleY}); });
}

IntervalAction* scaleBy(float duration, float factor) {
    return change(duration, [=](Node& start) { return scaling(scaleOf(start), scaleOf(start) * factor); });
}

IntervalAction* rotateTo(float duration, float degrees) {
    return change(duration, [=](Node& start) {
        const float turn = std::remainder(degrees - start.getRotation(), 360.f);
        return turning(degrees - turn, turn);
    });
}

IntervalAction* rotateBy(float duration, float degrees) {
    return change(duration, [=](Node& start) { return turning(start.getRotation(), degrees); });
}

IntervalAction* fadeTo(float duration, uint8_t opacity) {
    return change(duration, [=](Node& start) { return fading(start.getOpacity(), opacity); });
}

IntervalAction* fadeIn(float duration) {
    return fixedChange(duration, fading(0, 255));
}

IntervalAction* fadeOut(float duration) {
    return fadeTo(duration, 0);
}

IntervalAction* tween(float duration, std::string key, float from, float to) {
    return change(duration, [=, key = std::move(key)](Node& start) {
        auto* delegate = dynamic_cast<TweenDelegate*>(&start);
        expect(delegate);
        return [=](Node&, float progress) {
            if (delegate) delegate->updateTweenAction(std::lerp(from, to, progress), key);
        };
    });
}

IntervalAction* tween(float duration, float from, float to, Callback<float> callback) {
    return fixedChange(duration, [=, callback = std::move(callback)](Node&, float progress) {
        callback(std::lerp(from, to, progress));
    });
}

IntervalAction* animate(float frameDuration, std::vector<Ref<SpriteFrame>> frames) {
    const auto count = static_cast<float>(frames.size());
    return fixedChange(frameDuration * count, [count, frames = std::move(frames)](Node& node, float progress) {
        auto* sprite = dynamic_cast<Sprite*>(&node);
        if (!sprite || frames.empty()) return;
        const auto index = static_cast<size_t>(std::clamp(progress * count, 0.f, count - 1));
        if (frames[index]) sprite->setDisplayFrame(frames[index]);
    });
}

}
