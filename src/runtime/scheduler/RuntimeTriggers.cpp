// The runtime's trigger lists: how scripts get into them, and the events that start them.

#include "runtime/model/Label.h"
#include "runtime/model/Sprite.h"
#include "runtime/physics/Physics.h"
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
    _triggers(Trigger::Condition).forEach([&](Script* script) {
        if (!script->isRunning() && !limit.isOver()) _pollCondition(*script);
    });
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

void Runtime::_pollCondition(Script& script) {
    Label* condition = conditionOf(script);
    if (!condition) return;
    script.setRunning(true);
    const bool holds = script.evaluateExpression(condition).getBoolean();
    script.setRunning(false);

    const bool hasTurnedTrue = holds && !script.isTriggered();
    script.setTriggered(holds);
    // The condition itself may have loaded another level.
    if (hasTurnedTrue && _triggers(Trigger::Condition).contains(&script)) scheduleToRun(&script);
}

void Runtime::_unregister(const ScriptFilter& isChosen) {
    for (ScriptRoster& scripts : m_triggers) scripts.removeIf([&](const Script* script) { return isChosen(*script); });
    m_scheduler.withdraw(isChosen);
}

}
