// The runtime's trigger lists: how scripts get into them, and the events that start them.

#include "runtime/blocks/NumberTest.h"
#include "runtime/model/Label.h"
#include "runtime/model/Sprite.h"
#include "runtime/physics/Physics.h"
#include "runtime/scheduler/Code.h"
#include "runtime/scheduler/Runtime.h"
#include "runtime/scheduler/Script.h"
#include "runtime/scheduler/TimeLimit.h"
#include "runtime/stage/SpriteObj.h"

namespace runtime {

namespace {

/// What an actor measures before its draw script has drawn anything.
constexpr double kInitialDrawSize = 10;

ScriptFilter hatReads(std::string_view text) {
    return [text](const Script& script) { return script.hatReads(text); };
}

ScriptFilter belongsTo(const Sprite* sprite) {
    return [sprite](const Script& script) { return script.getHomeSprite() == sprite; };
}

Label* conditionOf(const Script& script) {
    const Label* label = script.getScriptBlock()->getLabel();
    Label* socket = label ? label->findSocketAt(0) : nullptr;
    return socket && !socket->isLiteral() ? socket : nullptr;
}

/// Notes whether the condition of a "when ... occurs" script holds now; true when it has just turned true.
bool noteCondition(Script& script, bool holds) {
    const bool hasTurnedTrue = holds && !script.isTriggered();
    script.setTriggered(holds);
    return hasTurnedTrue;
}

/// The tree of the condition, as a step would evaluate it.
bool evaluateCondition(Script& script, Label* condition) {
    script.setRunning(true);
    const bool holds = script.evaluateExpression(condition).getBoolean();
    script.setRunning(false);
    return holds;
}

/// Polls the condition scripts from `from` on, in order, up to the first poll that does more than note its
/// condition: one that evaluates a tree, which may do anything a step does, or starts its script. `beforeEffect` gets
/// that one's index before it happens, and the index is the result; with no such poll, the number of scripts.
///
/// A run of scripts with the same condition, as a clone's scripts share its actor's, is tested at once where the
/// condition is one of numbers alone (`NumberTest`). That reads the actors and changes nothing, so that those tested
/// after one that starts its script are tested again after the start.
size_t pollConditions(std::span<const engine::Ref<Script>> scripts, size_t from, const TimeLimit& limit,
                      const auto& isListed, const auto& beforeEffect, const auto& start) {
    const auto isIdle = [&](Script& script) { return isListed(script) && !script.isRunning(); };
    std::array<Script*, NumberTest::kMaxScripts> run;
    std::array<size_t, NumberTest::kMaxScripts> indexes;
    std::array<int8_t, NumberTest::kMaxScripts> truths;
    for (size_t i = from; i < scripts.size() && !limit.isOver();) {
        Script& script = *scripts[i];
        Label* condition = isIdle(script) ? conditionOf(script) : nullptr;
        if (!condition) {
            ++i;
            continue;
        }
        const NumberTest* test = Code::of(*condition).numberTest();
        if (!test) {
            beforeEffect(i);
            if (noteCondition(script, evaluateCondition(script, condition))) start(script);
            return i;
        }

        // This script and the next ones with the same condition, passing over those that poll nothing.
        size_t count = 0;
        for (; i < scripts.size() && count < run.size(); ++i) {
            Script& each = *scripts[i];
            Label* its = isIdle(each) ? conditionOf(each) : nullptr;
            if (!its) continue;
            if (its != condition) break;
            run[count] = &each;
            indexes[count++] = i;
        }
        test->test({run.data(), count}, truths);
        for (size_t k = 0; k < count; ++k) {
            Script& each = *run[k];
            if (truths[k] < 0) {
                beforeEffect(indexes[k]);
                if (noteCondition(each, evaluateCondition(each, condition))) start(each);
                return indexes[k];
            }
            if (noteCondition(each, truths[k] == 1)) {
                beforeEffect(indexes[k]);
                start(each);
                return indexes[k];
            }
        }
    }
    return scripts.size();
}

void redraw(Script& script, SpriteObj& node) {
    const double width = node.getDrawWidth();
    const double height = node.getDrawHeight();
    node.setDrawWidth(kInitialDrawSize);
    node.setDrawHeight(kInitialDrawSize);
    script.runWithoutYielding();

    if (width == 0 || height == 0 || width != node.getDrawWidth() || height != node.getDrawHeight()) {
        Physics* physics = Physics::sharedInstance();
        physics->updateBody(&node, physics->getSpriteProperties(&node));
    }
    node.setAnchorPoint({0.5f, 0.5f});
}

}

void Runtime::registerScripts(Sprite* sprite) {
    for (Block* topBlock : sprite->getScripts()) registerBlock(sprite, topBlock);
}

void Runtime::registerBlock(Sprite* sprite, Block* topBlock) {
    if (topBlock && topBlock->getStepInfo().hat) engine::makeRef<Script>(sprite, topBlock)->invokeStep();
}

void Runtime::unregisterScripts(Sprite* sprite) {
    _unregister(belongsTo(sprite));
}

void Runtime::unregisterBlock(Sprite* sprite, const Block* topBlock) {
    _unregister(
        [&](const Script& script) { return script.getHomeSprite() == sprite && script.getScriptBlock() == topBlock; });
}

void Runtime::addTrigger(Trigger trigger, Script* script) {
    _triggers(trigger).add(script);
}

bool Runtime::fire(Trigger trigger, const ScriptFilter& filter, const std::function<void(Script&)>& started) {
    bool hasStarted = false;
    _triggers(trigger).forEach([&](Script* script) {
        if (filter && !filter(*script)) return;
        scheduleToRun(script);
        if (started) started(*script);
        hasStarted = true;
    });
    return hasStarted;
}

void Runtime::triggerFlag() {
    fire(Trigger::Flag);
    m_bStarted = true;
}

void Runtime::triggerKey(std::string_view key) {
    fire(Trigger::Key, hatReads(key));
}

void Runtime::triggerTilt(std::string_view direction) {
    fire(Trigger::Tilt, hatReads(direction));
}

void Runtime::triggerScreen(std::string_view action) {
    fire(Trigger::Screen, hatReads(action));
}

void Runtime::triggerAnimationDone(std::string_view animation, const Sprite* sprite) {
    fire(Trigger::AnimationDone, [&](const Script& script) {
        return (!sprite || script.getHomeSprite() == sprite) && (script.hatReads(animation) || script.hatReads("any"));
    });
}

void Runtime::spriteClicked(Sprite* sprite) {
    const engine::Ref held = sprite;
    fire(Trigger::SpriteClicked, belongsTo(sprite));
    broadcastRuntimeEvent(RT_SPRITECLICKED, sprite->getLabel());
}

void Runtime::backgroundClicked() {
    fire(Trigger::SpriteClicked, belongsTo(m_pBackground));
    broadcastRuntimeEvent(RT_SPRITECLICKED);
}

void Runtime::onHardwareEvent() {
    fire(Trigger::Hardware);
}

void Runtime::processExternalTriggers() {
    // A condition can call a function that takes its whole second, and every clone has the same condition.
    const TimeLimit limit;
    const ScriptRoster& triggers = _triggers(Trigger::Condition);
    const auto start = [&](Script& script) {
        // The condition itself may have loaded another level.
        if (triggers.contains(&script)) scheduleToRun(&script);
    };
    // Until a poll starts a script or evaluates a tree, nothing changes the list, which is read where it is. From
    // then on, as `Roster::forEach` would, a copy holds the scripts still to poll, and those removed meanwhile are
    // passed over.
    const std::span<const engine::Ref<Script>> listed = triggers.items();
    const size_t removals = triggers.removals();
    std::vector<engine::Ref<Script>> rest;
    const size_t first = pollConditions(
        listed, 0, limit, [](Script&) { return true; },
        [&](size_t index) { rest.assign(listed.begin() + static_cast<std::ptrdiff_t>(index), listed.end()); }, start);
    if (first == listed.size()) return;

    const auto isListed = [&](Script& script) { return triggers.removals() == removals || triggers.contains(&script); };
    const auto noGuard = [](size_t) {};
    for (size_t next = 1; next < rest.size(); ++next)
        next = pollConditions(rest, next, limit, isListed, noGuard, start);
}

bool Runtime::broadcastEvent(std::string_view message, std::optional<std::string_view> target,
                             std::optional<std::string_view> value) {
    const auto isAddressed = [&](const Script& script) {
        return script.hatReads(message) && (!target || script.answersTo(*target, *m_pBackground));
    };
    return fire(Trigger::Broadcast, isAddressed, [&](Script& receiver) {
        receiver.setReceivedValue(value.value_or(""));
        receiver.setMessageSource(m_pBackground->getLabel());
    });
}

void Runtime::redrawSprite(const Sprite* sprite) {
    const auto isDue = [&](const Script* script) {
        return (!sprite || script->getHomeSprite() == sprite) && !script->isRunning();
    };
    // Every actor asks at every frame, and few have draw scripts.
    if (!m_pStage || std::ranges::none_of(getTriggers(Trigger::Draw), isDue)) return;

    _triggers(Trigger::Draw).forEach([&](Script* script) {
        if (!isDue(script)) return;
        if (const engine::Ref node = script->getHomeSprite()->getSpriteObj()) redraw(*script, *node);
    });
}

void Runtime::runScript(Script* script) {
    script->runWithoutYielding();
}

void Runtime::_unregister(const ScriptFilter& isChosen) {
    for (ScriptRoster& scripts : m_triggers) scripts.removeIf([&](const Script* script) { return isChosen(*script); });
    m_scheduler.withdraw(isChosen);
}

}
