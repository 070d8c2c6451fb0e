#pragma once

// All that a file of step functions needs. docs/interpreter.md tells how to write one.

#include "runtime/model/Sprite.h"
#include "runtime/scheduler/Args.h"
#include "runtime/scheduler/Runtime.h"
#include "runtime/scheduler/Script.h"
#include "runtime/scheduler/WaitCondition.h"

namespace runtime {

inline Runtime& theRuntime() {
    return *Runtime::sharedInstance();
}

/// The stage's own actor.
inline Sprite& background() {
    return *theRuntime().getBackground();
}

/// The actor that the script acts for.
inline Sprite& actorOf(const Script& script) {
    return *script.getSprite();
}

/// Its display node; null for the stage.
inline SpriteObj* nodeOf(const Script& script) {
    return actorOf(script).getSpriteObj();
}

/// "self", or the label of an actor; null when there is no such actor.
inline Sprite* findActor(const Script& script, std::string_view name) {
    return name == "self" ? script.getSprite() : theRuntime().getSpriteByName(name);
}

/// The result of a block that checks once a turn whether it can go on.
constexpr Step waitUntil(bool isDone) {
    return isDone ? Step::DoneAndYield : Step::Wait;
}

}
