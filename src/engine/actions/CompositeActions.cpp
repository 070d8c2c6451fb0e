// The actions that are made of other actions. They drive their parts through `update`, so that any of them can be
// eased.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"

namespace engine::act {

namespace {

void stopIfRunning(Action& action) {
    if (action.getTarget()) action.stop();
}

/// Owns the parts, and stops those that are running when it is stopped.
class Composite : public IntervalAction {
public:
    explicit Composite(Parts parts) : m_vParts(std::move(parts)) { std::erase(m_vParts, nullptr); }

    void startWithTarget(Node* target) override {
        IntervalAction::startWithTarget(target);
        ++m_iRun;
    }

    void stop() override {
        for (const auto& part : m_vParts) stopIfRunning(*part);
        IntervalAction::stop();
    }

protected:
    Parts cloneParts() const {
        Parts clones;
        for (const auto& part : m_vParts) clones.emplace_back(part->clone());
        return clones;
    }

    /// Runs `part` to its end. False when what it called has started this action over.
    bool complete(IntervalAction& part) {
        const unsigned run = m_iRun;
        part.update(1);
        if (run != m_iRun) return false;
        stopIfRunning(part);
        return true;
    }

    Parts m_vParts;

private:
    unsigned m_iRun = 0;
};

/// The parts one after another, and all that a number of times.
class Sequence final : public Composite {
public:
    Sequence(Parts parts, int times) : Composite(std::move(parts)), m_iTimes(std::max(times, 0)) {
        double round = 0;
        for (const auto& part : m_vParts) round += part->getDuration();
        setDuration(static_cast<float>(round * m_iTimes));
    }

    Sequence* clone() const override { return create<Sequence>(cloneParts(), m_iTimes); }

    void startWithTarget(Node* target) override {
        Composite::startWithTarget(target);
        m_iTurn = 0;
        m_fTurnStart = 0;
    }

    void update(float progress) override {
        Node* target = getTarget();
        if (!target) return;
        while (m_iTurn < m_vParts.size() * m_iTimes) {
            const size_t index = m_iTurn % m_vParts.size();
            IntervalAction& part = *m_vParts[index];
            if (!getTarget() && (part.getDuration() > 0 || index == 0)) return;
            if (!part.getTarget()) part.startWithTarget(target);

            const auto elapsed = static_cast<float>(double{progress} * getDuration() - m_fTurnStart);
            if (progress < 1 && !hasLasted(elapsed, part.getDuration())) {
                if (part.getDuration() > 0) part.update(std::max(elapsed / part.getDuration(), 0.f));
                return;
            }
            if (!complete(part)) return;
            m_fTurnStart += part.getDuration();
            ++m_iTurn;
        }
    }

private:
    int m_iTimes;
    size_t m_iTurn = 0;
    double m_fTurnStart = 0;
};

class Spawn final : public Composite {
public:
    explicit Spawn(Parts parts) : Composite(std::move(parts)) {
        for (const auto& part : m_vParts) setDuration(std::max(getDuration(), part->getDuration()));
    }

    Spawn* clone() const override { return create<Spawn>(cloneParts()); }

    void startWithTarget(Node* target) override {
        Composite::startWithTarget(target);
        for (const auto& part : m_vParts) part->startWithTarget(target);
    }

    void update(float progress) override {
        const float elapsed = progress * getDuration();
        for (const auto& part : m_vParts) {
            if (!part->getTarget()) continue;
            if (part->getDuration() == getDuration()) {
                part->update(progress);  // these follow an ease that overshoots and comes back
            } else if (part->getDuration() > 0 && !hasLasted(elapsed, part->getDuration())) {
                part->update(elapsed / part->getDuration());
            } else if (!complete(*part)) {
                return;
            }
        }
    }
};

/// One part, with its time bent by a curve or aimed at another node.
class Wrapper final : public Composite {
public:
    using Curve = std::function<float(float)>;

    Wrapper(IntervalAction* action, Curve curve, Node* node)
        : Composite({action ? action : delay(0)}), m_curve(std::move(curve)), m_pNode(node) {
        setDuration(_part().getDuration());
    }

    Wrapper* clone() const override { return create<Wrapper>(_part().clone(), m_curve, m_pNode.get()); }

    void startWithTarget(Node* target) override {
        Composite::startWithTarget(target);
        _part().startWithTarget(m_pNode ? m_pNode.get() : target);
    }

    void update(float progress) override {
        _part().update(m_curve && progress > 0 && progress < 1 ? m_curve(progress) : progress);
    }

private:
    IntervalAction& _part() const { return *m_vParts.front(); }

    Curve m_curve;
    Ref<Node> m_pNode;
};

class Forever final : public Action {
public:
    explicit Forever(IntervalAction* action) : m_pAction(action ? action : delay(0)) {}

    Forever* clone() const override { return create<Forever>(m_pAction->clone()); }

    void startWithTarget(Node* target) override {
        Action::startWithTarget(target);
        m_pAction->startWithTarget(target);
        m_elapsed.reset();
    }

    void stop() override {
        stopIfRunning(*m_pAction);
        Action::stop();
    }

    bool isDone() override { return false; }

    // A long frame ends one round at most, so that a timer does not fire in a burst.
    void step(float seconds) override {
        const float duration = m_pAction->getDuration();
        m_elapsed = m_elapsed ? *m_elapsed + seconds : 0;
        if (hasLasted(*m_elapsed, duration)) {
            m_pAction->update(1);
            if (!getTarget() || !m_elapsed) return;  // what it called has stopped or restarted this action
            stopIfRunning(*m_pAction);
            m_pAction->startWithTarget(getTarget());
            const float excess = std::max(*m_elapsed - duration, 0.f);
            m_elapsed = hasLasted(excess, duration) ? 0 : excess;
        }
        if (!hasLasted(0, duration)) m_pAction->update(*m_elapsed / duration);
    }

private:
    Ref<IntervalAction> m_pAction;
    std::optional<float> m_elapsed;  // in this round; nothing before the first step
};

/// A swing about 0 that starts at -1 and has all but died down at time 1.
float dyingSwing(float time, float period) {
    return -std::exp2(-10 * time) * std::cos(2 * std::numbers::pi_v<float> * time / period);
}

}

IntervalAction* sequence(Parts parts) {
    return create<Sequence>(std::move(parts), 1);
}

IntervalAction* spawn(Parts parts) {
    return create<Spawn>(std::move(parts));
}

IntervalAction* repeat(IntervalAction* action, int times) {
    return create<Sequence>(Parts{action}, times);
}

Action* forever(IntervalAction* action) {
    return create<Forever>(action);
}

IntervalAction* on(Node* node, IntervalAction* action) {
    if (!node) return delay(action ? action->getDuration() : 0);
    return create<Wrapper>(action, nullptr, node);
}

IntervalAction* ease(IntervalAction* action, std::function<float(float)> curve) {
    return create<Wrapper>(action, std::move(curve), nullptr);
}

IntervalAction* easeIn(IntervalAction* action, float rate) {
    return ease(action, [rate](float t) { return std::pow(t, rate); });
}

IntervalAction* quinticInOut(IntervalAction* action) {
    return ease(action, [](float t) { return t < 0.5f ? std::pow(2 * t, 5.f) / 2 : 1 - std::pow(2 - 2 * t, 5.f) / 2; });
}

IntervalAction* backOut(IntervalAction* action) {
    constexpr float kTension = 1.70158f;  // overshoots by a tenth
    return ease(action, [](float t) { return 1 + (t - 1) * (t - 1) * ((kTension + 1) * (t - 1) + kTension); });
}

IntervalAction* elasticOut(IntervalAction* action, float period) {
    return ease(action, [period](float t) { return 1 + dyingSwing(t, period); });
}

IntervalAction* elasticInOut(IntervalAction* action, float period) {
    return ease(action, [period](float t) {
        const float swing = dyingSwing(std::abs(2 * t - 1), period) / 2;
        return t < 0.5f ? -swing : 1 + swing;
    });
}

}
