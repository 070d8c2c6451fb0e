/*
 * Drives the runtime's shared instance from program text, on a clock that moves only when a frame
 * is run. Text goes through `parseScripts` into the actor's scripts and the runtime's register;
 * `start` or `run` sets scripts going, and `finish` steps frames until the runtime is idle.
 * `evaluate` takes a shorter way, with a script that is never scheduled. As the runtime is shared
 * by the whole process, the constructor empties it first and the destructor empties it again.
 */
#include "tests/runtime/support/ProgramRunner.h"

#include <stdexcept>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Clock.h"

namespace test {

using runtime::Block;
using runtime::BlockValue;
using runtime::Runtime;
using runtime::Script;
using runtime::Sprite;

namespace {

// A sixtieth of a second, rounded up: 60 frames come to 1'000'020, just past a full second and not
// short of it.
constexpr engine::Clock::Duration kFrame{16'667};

Sprite* orBackground(Sprite* actor) {
    return actor ? actor : ProgramRunner::background();
}

}

ProgramRunner::ProgramRunner() : m_bTookClock(!engine::Clock::isDriven()) {
    // To the second, as the engine's tests do, so that each run reads the same milliseconds.
    if (m_bTookClock) engine::Clock::takeOver(std::chrono::floor<std::chrono::seconds>(engine::Clock::now()));
    forgetProject();
    background()->setLabel("Stage");
    // The listener is added last, so the events of the setting up do not land in `m_vEvents`.
    runtime().addRuntimeListener(this);
}

ProgramRunner::~ProgramRunner() {
    runtime().removeRuntimeListener(this);
    runtime().reset(true);
    Script::setEditingSprite(nullptr);
    Script::setShowExecutionDelay(-1);
    if (m_bTookClock) engine::Clock::followWallClock();
}

void ProgramRunner::forgetProject() {
    runtime().reset(true);
    // These texts outlive `reset`, so one that is missing here would reach the next test.
    for (void (Runtime::*set)(std::string_view) :
         {&Runtime::setTitle, &Runtime::setDescription, &Runtime::setInstructions, &Runtime::setOriginalId,
          &Runtime::setProjectType}) {
        (runtime().*set)({});
    }
    runtime().setProjectMetadata(nullptr);
}

Sprite* ProgramRunner::addBareActor(std::string_view label) {
    const auto actor = engine::makeRef<Sprite>();
    actor->setLabel(label);
    runtime().addSprite(actor);
    return actor;
}

Block* ProgramRunner::load(std::string_view source, Sprite* actor) {
    const auto scripts = parseScripts(source);
    for (Block* script : scripts) {
        orBackground(actor)->getScripts().emplace_back(script);
        runtime().registerBlock(orBackground(actor), script);
    }
    // Throws `std::out_of_range` when the source held no script.
    return scripts.at(0);
}

Block* ProgramRunner::start(std::string_view source, Sprite* actor) {
    Block* first = load(source, actor);
    runtime().startScripts();
    return first;
}

int ProgramRunner::run(std::string_view source, Sprite* actor) {
    // A script starts under a top block that is no hat.
    Block* top = load("inlineComment\n" + std::string(source), actor);
    // Only this script is scheduled; hats further down are registered by `load` and wait for their
    // event.
    runtime().scheduleToRun(engine::makeRef<Script>(actor, top));
    return finish();
}

void ProgramRunner::runFrames(int count) {
    for (int frame = 0; frame < count; ++frame) {
        // A pool for each frame, so that autoreleased objects go at its end instead of piling up
        // over a long run.
        const engine::AutoreleasePool pool;
        engine::Clock::advance(kFrame);
        runtime().runner();
    }
}

int ProgramRunner::finish(int limit) {
    int frames = 0;
    for (; runtime().isRunning(); ++frames) {
        // Checked before a frame is run: with a limit of 3, a program that ends in the third frame
        // gives 3, and one still running then throws.
        if (frames == limit) throw std::runtime_error("The program does not end");
        runFrames(1);
    }
    return frames;
}

BlockValue ProgramRunner::evaluate(std::string_view expression, Sprite* actor) {
    const auto script = engine::makeRef<Script>(actor, nullptr);
    script->setRunning(true);
    return script->evaluateExpression(parseExpression(expression));
}

std::string ProgramRunner::text(std::string_view expression, Sprite* actor) {
    return evaluate(expression, actor).getString();
}

void ProgramRunner::declare(std::string_view name, const BlockValue& value, Sprite* actor) {
    orBackground(actor)->getVariables().set(name, value);
    orBackground(actor)->getVarDefaults().set(name, value.makeCopy());
}

void ProgramRunner::declareList(std::string_view name, runtime::ValueList items, Sprite* actor) {
    orBackground(actor)->getLists().set(name, BlockValue::createList(std::move(items)));
}

void ProgramRunner::runtimeEvent(std::string_view event, Argument first, Argument second) {
    std::string& entry = m_vEvents.emplace_back(event);
    for (const Argument& argument : {first, second}) {
        // An absent argument adds not even a space, so "broadcast" with "go" and nothing reads
        // "broadcast go".
        if (argument) entry.append(" ").append(*argument);
    }
}

}
