#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/model/Sprite.h"
#include "runtime/scheduler/Runtime.h"
#include "runtime/scheduler/Script.h"
#include "tests/runtime/support/Program.h"

namespace test {

/// An empty runtime on a driven clock, and the means to run programs (see Program.h) on it. Where no actor is given,
/// the stage's own is meant.
class ProgramRunner : private runtime::RuntimeListener {
public:
    ProgramRunner();
    virtual ~ProgramRunner();

    static runtime::Runtime& runtime() { return *runtime::Runtime::sharedInstance(); }
    static runtime::Sprite* background() { return runtime().getBackground(); }
    /// Empties the runtime as a process of its own starts it: no title, texts or metadata of an earlier project, which
    /// `reset` leaves for the next one that is read to replace.
    static void forgetProject();
    /// An actor with scripts and variables, but no node on the stage.
    static runtime::Sprite* addBareActor(std::string_view label);

    /// Adds the scripts and registers their hats. Gives the first top block.
    static runtime::Block* load(std::string_view source, runtime::Sprite* actor = nullptr);
    /// Loads, and starts the project as the play button does. No frame has run afterwards.
    static runtime::Block* start(std::string_view source, runtime::Sprite* actor = nullptr);
    /// Runs the commands at the head of `source`, which need no hat, and whatever they start, until all have ended.
    /// Scripts with hats may follow them. Gives the number of frames; throws when they do not end.
    static int run(std::string_view source, runtime::Sprite* actor = nullptr);
    /// Frames of the runtime alone, each a sixtieth of a second. Nothing is drawn.
    static void runFrames(int count);
    /// Frames until no script is running. Gives their number; throws after `limit`.
    static int finish(int limit = 10'000);

    /// The value of one socket, such as "(+ $n 1)", and its text.
    static runtime::BlockValue evaluate(std::string_view expression, runtime::Sprite* actor = nullptr);
    static std::string text(std::string_view expression, runtime::Sprite* actor = nullptr);
    /// Declares a variable, with `value` as its default too.
    static void declare(std::string_view name, const runtime::BlockValue& value, runtime::Sprite* actor = nullptr);
    static void declareList(std::string_view name, runtime::ValueList items = {}, runtime::Sprite* actor = nullptr);

    /// What listeners have heard since the last call, each with its arguments: "broadcast go".
    std::vector<std::string> takeEvents() { return std::exchange(m_vEvents, {}); }

private:
    void runtimeEvent(std::string_view event, Argument first, Argument second) override;

    std::vector<std::string> m_vEvents;
    bool m_bTookClock;
};

}
