#pragma once

// A small board machine that runs program images, for the tests only. It follows docs/board-bytecode.md: tagged
// integers, floats and texts, lists as shared values, round-robin scripts that switch at OP_SUSPEND and waits, and
// machine routines that either compute (texts, lists, maths, messages, waits) or are logged and answered from a
// script of replies (buttons, sensors, radio, pins).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace test {

class BoardMachine {
public:
    struct Value {
        enum Kind { Int, Float, Text, List } kind = Int;
        int32_t i = 0;
        float f = 0;
        std::string s;
        std::shared_ptr<std::vector<Value>> list;

        static Value ofInt(int32_t v) { return {Int, v, 0, {}, {}}; }
        static Value ofFloat(float v) { return {Float, 0, v, {}, {}}; }
        static Value ofText(std::string v) { return {Text, 0, 0, std::move(v), {}}; }
        bool truthy() const;
        double number() const;
        std::string text() const;
    };

    /// Reads an image; throws std::runtime_error when its layout is broken.
    explicit BoardMachine(const std::vector<uint8_t>& image);

    /// Starts the start scripts, last in the image first, and runs until every script has ended or waits for an
    /// event, or `steps` instructions have run. Throws on a fault of the code: a bad opcode, a jump or call outside
    /// it, a stack that underflows, or a script that ends with values left on its stack.
    void start(int steps = 1'000'000);
    /// Starts the scripts of a button (4, 5, 6), the logo (10), the microphone (11), the radio (8) or a gesture (7,
    /// with `gesture` as what routine 51 compares against), then runs as `start` does.
    void fire(int scriptType, int gesture = 0, int steps = 1'000'000);
    void run(int steps = 1'000'000);

    /// The serial lines printed so far.
    const std::vector<std::string>& serial() const { return m_vSerial; }
    /// Every routine that this machine only logs, as "NAME(arg, arg)", and every pin opcode.
    const std::vector<std::string>& calls() const { return m_vCalls; }
    /// What a logged routine answers (0 when nothing is set); a function for answers that change.
    void reply(int routine, std::function<Value(const std::vector<Value>&)> answer) { m_replies[routine] = answer; }
    Value global(int index) const;
    bool led(int x, int y) const { return m_leds[y][x]; }
    /// Milliseconds of machine time: each round of the scheduler takes one, and waits move it on.
    int64_t now() const { return m_iNow; }
    int runningScripts() const;
    int instructionsRun() const { return m_iExecuted; }

    struct Header {
        int type;
        int start;
    };
    const std::vector<Header>& headers() const { return m_vHeaders; }

private:
    struct Frame {
        int returnPc;
        size_t stackBase;
        std::vector<Value> args;
        std::vector<Value> locals;
    };
    struct Thread {
        int id;
        int pc;
        std::vector<Value> stack;
        std::vector<Frame> frames;  // frame 0 is the script's own
        bool done = false;
        int64_t wakeAt = 0;
        std::vector<int> waitingFor;  // broadcast and wait
    };

    uint32_t _word(int offset) const;
    Value _object(int offset) const;
    void _spawn(int headerIndex, std::vector<Value> stack);
    /// Runs one thread until it yields; false when it has nothing to do now.
    bool _slice(Thread& thread, int& budget);
    Value _invoke(Thread& thread, int routine, std::vector<Value> args, bool& yield);
    Value _pop(Thread& thread);
    Frame& _frame(Thread& thread) { return thread.frames.back(); }
    std::vector<Value>& _list(Value& value);

    std::vector<uint32_t> m_vWords;
    std::vector<Header> m_vHeaders;
    std::vector<std::unique_ptr<Thread>> m_vThreads;
    std::map<int, Value> m_globals;
    std::map<int, std::function<Value(const std::vector<Value>&)>> m_replies;
    std::vector<std::string> m_vSerial;
    std::vector<std::string> m_vCalls;
    bool m_leds[5][5] = {};
    int64_t m_iNow = 0;
    int m_iNextId = 1;
    int m_iExecuted = 0;
    int m_iGesture = 0;
};

}
