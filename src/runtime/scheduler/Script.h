#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/WeakRef.h"
#include "runtime/model/Block.h"
#include "runtime/scheduler/State.h"
#include "util/ValueTable.h"

namespace runtime {

class Sprite;
class TimeLimit;

/// A green thread: one actor's walk down the chain under one top block.
///
/// Each step calls the step function of the current block. Bodies and command calls do not recurse: they leave a
/// return point and jump. Clones share their blocks, so whatever a run must remember is kept here.
///
/// A step may stop or restart its own script, directly or through a socket. What it holds stays valid until it
/// returns; its result, and any jump it made, are then ignored, and the slice ends.
class Script : public engine::Object {
public:
    /// A script that has more than this many return points ends.
    static constexpr size_t kMaxReturnPoints = 100'000;

    /// Without an actor, it is a script of the stage.
    Script(Sprite* sprite, Block* topBlock);
    ~Script() override;

    /// Stops the script and forgets its run. It will start at its hat, or under a top block that is no hat.
    void reset();

    // Whose it is

    /// The actor that the script acts for. Inside another actor's function, that one. Never null.
    Sprite* getSprite() const { return m_pFrame->sprite; }
    Sprite* getHomeSprite() const { return m_vFrames.front()->sprite; }
    Block* getScriptBlock() const { return m_pTopBlock; }
    /// Whether the first socket of the top block is a literal that reads exactly `text`.
    bool hatReads(std::string_view text) const;
    /// Whether a message from `sender` to "any", "self", "stage" or a label is meant for this script's actor.
    bool answersTo(std::string_view target, const Sprite& sender) const;

    // What a step keeps between its calls

    /// Null at a block's first call. The data is dropped when the block is done.
    ///
    ///     const Glide* glide = script.getData<Glide>();
    ///     if (!glide) glide = &script.setData(Glide{...});
    template <class T>
    T* getData() const {
        return m_data.get<T>();
    }
    template <class T>
    T& setData(T data) {
        return m_data.set(std::move(data));
    }
    /// True once for each run of a block, for a step that has nothing else to keep.
    bool isFirstCall();

    // Flags

    bool isRunning() const { return m_bRunning; }
    void setRunning(bool running) { m_bRunning = running; }
    /// The slice ends after this step. A command says so through its result.
    bool isYield() const { return m_bYield; }
    void setYield(bool yield) { m_bYield = yield; }
    /// Yields are put off while it is set.
    bool isRequestBlocking() const { return m_bRequestBlocking; }
    void setRequestBlocking(bool blocking) { m_bRequestBlocking = blocking; }
    /// The condition of a "when ... occurs" hat held when it was last polled.
    bool isTriggered() const { return m_bTriggered; }
    void setTriggered(bool triggered) { m_bTriggered = triggered; }
    /// The pen blocks draw on the actor rather than on the stage.
    bool isDrawEvent() const { return m_bDrawEvent; }
    void setDrawEvent(bool drawEvent) { m_bDrawEvent = drawEvent; }

    // Values of this run

    /// Both belong to the innermost function call.
    ValueTable& getScriptVars() const { return m_pFrame->variables; }
    ValueTable& getFnArgs() const { return m_pFrame->arguments; }
    void setReturnValue(BlockValue value) { m_returnValue = std::move(value); }

    /// The empty text when no message brought one.
    const BlockValue& getReceivedValue() const { return m_receivedValue; }
    void setReceivedValue(BlockValue value) { m_receivedValue = std::move(value); }
    const std::string& getMessageSource() const { return m_sMessageSource; }
    void setMessageSource(std::string_view label) { m_sMessageSource = label; }
    const std::string& getLastClonedActor() const { return m_sLastClonedActor; }
    void setLastClonedActor(std::string_view label) { m_sLastClonedActor = label; }
    const std::string& getCollidedWithName() const { return m_sCollidedWithName; }
    void setCollidedWithName(std::string_view name) { m_sCollidedWithName = name; }
    const std::string& getDialogResponse() const { return m_sDialogResponse; }
    void setDialogResponse(std::string_view response) { m_sDialogResponse = response; }

    // Where it is

    /// The command that runs now or next; null at the end of a chain. A step finds its own block in `Args::block`.
    Block* getCurrentBlock() const { return m_pCurrentBlock; }
    void setCurrentBlock(Block* block) { m_pCurrentBlock = block; }
    /// The block whose step ran last, and the call blocks that led to it. The editor highlights them.
    Block* getExecutedBlock() const { return m_bInterrupted ? nullptr : m_pExecutedBlock.get(); }
    std::vector<Block*> getCallingBlocks() const;

    // Jumps, for the control blocks. None reaches out of a reporter call: its start counts as the bottom of the stack.

    /// Jumps into `body`. At its end the script goes on at `nextBlock`, which gets the present step data back.
    void pushState(ContainerType type, Block* nextBlock, Block* body) {
        m_vStack.push_back({type, nextBlock, std::move(m_data), _takePositionOf(nextBlock)});
        m_pCurrentBlock = body;
        m_position.enter(body);
        if (m_vStack.size() > kMaxReturnPoints) reset();
    }
    /// Leaves the innermost container early, to go on at its return point. Without one, nothing changes.
    void popState();
    const State* peekState() const { return m_vStack.size() > m_iStackFloor ? &m_vStack.back() : nullptr; }
    /// Whether a loop of the innermost function encloses the current block.
    bool runningInLoop() const;
    /// Whether a loop's step may run its passes itself, where nothing could tell the difference: while the script
    /// ignores yields and its time is not over, and unless the debugger's delay holds its blocks.
    bool mayRunPassesInPlace() const;
    /// Then, one pass of `loop` through `body`: each command of the kinds that `Code::runsInPlace` names runs as its
    /// own step would run. True when the pass got to its end and the next may follow at once, as the loop's step
    /// would be called again; that holds until an edit comes or the time is over. False leaves the script where
    /// passes of the usual kind would have brought it by now (in the body with the loop's return point, or at the
    /// loop), and the loop's step returns `Step::Stay`.
    bool runPassInPlace(Block& loop, Block* body);

    /// Where passes that ran as machine code leave the script when they end or pause: at the loop, as a pass in
    /// place does, with `lastRun` as the block that ran last.
    void endPassesInPlace(Block* lastRun);
    /// What lies between a loop and the block where passes that ran elsewhere stopped: a condition whose body it is
    /// in, or a loop inside with what its step keeps.
    struct InPlaceFrame {
        Block* block;
        StepData loopData;
        bool isLoop = false;
    };
    /// Or when they stopped before `block` of the body of `loop`, inside `frames` (outermost first): with the return
    /// points that the steps would have left, to go on from `block` block by block. With `paused`, `block` is a loop
    /// inside them between two of its passes, with `data`, and the script goes on at it as after a pass.
    void leavePassesAt(Block& loop, std::span<InPlaceFrame> frames, Block& block, StepData data, bool paused,
                       Block* lastRun);

    /// Jumps from the command `call` into a function, as `sprite`. The arguments are moved from.
    void enterFunction(Sprite* sprite, Block& call, Block& definition, std::span<BlockValue> arguments);
    /// Jumps back to the caller of the innermost function. Outside all functions, ends the script.
    void leaveFunction();
    /// Runs a function to its end, as `sprite`, and gives its result; the empty text when it is too deep or too late.
    BlockValue runFunction(Sprite* sprite, Block& definition, std::span<BlockValue> arguments);

    // Running

    BlockValue evaluateExpression(Label* socket);
    /// Runs one step. False when the chain has ended, or when it passed over a block of an unknown kind.
    bool invokeStep();
    /// Runs until the script yields or ends, or the time is over.
    void runSlice(TimeLimit& limit);
    /// Runs the chain under the hat to its end at once, for about a second at most.
    void runWithoutYielding();

    /// Each visible block of this actor waits for the delay before it runs, so that the editor can show it.
    static void setEditingSprite(Sprite* sprite);
    /// Zero switches the delay off; a negative one restores the default.
    static void setShowExecutionDelay(int milliseconds);
    /// True while the current block is held back by that delay.
    bool pauseForDebugger();
    /// Logs the actor and the top chain.
    void prettyPrint() const;

private:
    static constexpr int kDefaultDelayMs = 300;

    /// What belongs to one function call, or to the script outside all calls.
    struct Frame {
        ValueTable variables;
        ValueTable arguments;
        engine::Ref<Sprite> sprite;
        engine::Ref<Block> call;  // null for a reporter's
        // The parameters that `arguments` was last bound to, as they were then: while they, the program and the
        // table's entries stay the same, the next call of that function stores its values by index and reads nothing.
        const Label* boundParameters = nullptr;
        uint64_t boundStamp = 0;
        uint64_t boundEpoch = 0;
        uint64_t boundLayout = 0;
        bool boundForCommand = false;
    };

    /// Where a script goes on after the current block when it was passed over: its resume, or its next block, found
    /// in its chain.
    struct Resume {
        engine::Ref<Block> block;
        const Chain* chain;
        size_t index;
    };

    struct InPlace;
    enum class InPlaceEnd { End, Stopped, Interrupted, Returned };
    InPlaceEnd _runInPlace(InPlace& run, bool mayReturn);
    void _leaveInPlace(InPlace& run);
    void _runBodyInPlace();

    bool _step();
    const Chain::Op& _currentOp();
    const Chain::Op& _findOp(Block& block);
    /// Moves from the current block to the next of its chain.
    void _goToNext();
    void _enterBelow(Block& top);
    /// The position of `block`, the current block or its next one, taken from the present position.
    ChainPosition _takePositionOf(Block* block);
    Step _runCommand(const Chain::Op& op, CommandStep& step);
    Step _stepOverOddBlock();
    void _endChain();
    void _resumeAtReturnPoint();
    /// Drops the chains apart that neither the position nor a return point is in.
    void _dropChainsApart();
    void _runToStackFloor(TimeLimit& limit);
    bool _mayGoOnInPlace() const;
    void _pushFrame(Sprite* sprite, Block* call);
    void _bindArguments(const Block& definition, std::span<BlockValue> arguments);
    [[gnu::noinline]] void _rebindArguments(const Label* parameters, std::span<BlockValue> arguments);
    void _popFrame();
    void _rewind();

    static engine::WeakRef<Sprite> m_pEditingSprite;
    static inline int m_iDelayMs = kDefaultDelayMs;

    engine::Ref<Block> m_pCurrentBlock;
    engine::Ref<Block> m_pExecutedBlock;  // also keeps the block alive during its step
    StepData m_data;
    std::vector<State> m_vStack;
    size_t m_iStackFloor = 0;                       // the return points below belong to a reporter call's caller
    std::vector<std::unique_ptr<Frame>> m_vFrames;  // those above `m_iCallDepth` are kept for the next calls
    size_t m_iCallDepth = 0;
    Frame* m_pFrame = nullptr;

    bool m_bRunning = false;
    bool m_bYield = false;
    bool m_bRequestBlocking = false;
    bool m_bTriggered = false;
    bool m_bDrawEvent = false;
    bool m_bBusy = false;              // one of its steps or sockets is on the native stack
    bool m_bInterrupted = false;       // it was reset while busy, and is rewound when that ends
    bool m_bRunsToStackFloor = false;  // yields do not end its slice meanwhile
    TimeLimit* m_pLimit = nullptr;     // of the slice or the call under way; null for a single step
    ChainPosition m_position;          // of the current block, unless a jump or an edit came since
    std::vector<Resume> m_vResumes;    // of the conditions inside loops that run in place

    // The chains apart that the position or a return point may be in, and whether the script went on at a return
    // point whose position an edit had made it lose.
    std::vector<std::unique_ptr<Chain>> m_vChainsApart;
    bool m_bLostResume = false;

    engine::Ref<Block> m_pTopBlock;
    BlockValue m_returnValue;
    BlockValue m_receivedValue = BlockValue::emptyText();
    std::string m_sMessageSource;
    std::string m_sLastClonedActor;
    std::string m_sCollidedWithName;
    std::string m_sDialogResponse;
    std::optional<double> m_delayDeadline;

    class Busy;
};

}
