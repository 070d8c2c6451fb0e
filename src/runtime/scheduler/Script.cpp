#include "runtime/scheduler/Script.h"

#include <algorithm>
#include <optional>

#include "engine/core/Log.h"
#include "runtime/machine/MachineCode.h"
#include "runtime/model/Sprite.h"
#include "runtime/scheduler/Args.h"
#include "runtime/scheduler/Chain.h"
#include "runtime/scheduler/Runtime.h"
#include "runtime/scheduler/StackMonitor.h"
#include "runtime/scheduler/TimeLimit.h"
#include "util/Utils.h"

namespace runtime {

namespace {

/// Deep recursion leaves many frames behind; a script keeps this many for its next run.
constexpr size_t kSpareFrames = 16;

/// The name of a parameter that has none.
const Name kNoName;

/// How deep conditions may nest in a loop that runs in place.
constexpr size_t kBranchesInPlace = 8;

Block* startBlock(Block* topBlock) {
    return !topBlock || topBlock->getStepInfo().hat ? topBlock : topBlock->getNext();
}

}

/// Lasts while the script's steps may be on the native stack, and so puts off the rewinding of a `reset`.
class Script::Busy {
public:
    explicit Busy(Script& script) : m_pScript(&script), m_bWasBusy(std::exchange(script.m_bBusy, true)) {}
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

    ~Busy() {
        m_pScript->m_bBusy = m_bWasBusy;
        if (m_bWasBusy) return;
        if (m_pScript->m_bInterrupted) m_pScript->_rewind();
        if (!m_pScript->m_vChainsApart.empty()) m_pScript->_dropChainsApart();
    }

private:
    engine::Ref<Script> m_pScript;
    bool m_bWasBusy;
};

engine::WeakRef<Sprite> Script::m_pEditingSprite;

Script::Script(Sprite* sprite, Block* topBlock) : m_pCurrentBlock(startBlock(topBlock)), m_pTopBlock(topBlock) {
    m_pFrame = m_vFrames.emplace_back(std::make_unique<Frame>()).get();
    m_pFrame->sprite = sprite ? sprite : Runtime::sharedInstance()->getBackground();
}

Script::~Script() = default;

void Script::reset() {
    m_bRunning = false;
    m_bDrawEvent = false;
    m_receivedValue = BlockValue::emptyText();
    m_sMessageSource.clear();
    m_sLastClonedActor.clear();
    m_sCollidedWithName.clear();
    m_sDialogResponse.clear();
    m_bInterrupted = true;
    if (!m_bBusy) _rewind();
}

bool Script::hatReads(std::string_view text) const {
    const Label* label = m_pTopBlock ? m_pTopBlock->getLabel() : nullptr;
    return label && label->isLiteralAt(0) && label->getLiteralAt(0).readsAs(text);
}

bool Script::answersTo(std::string_view target, const Sprite& sender) const {
    const Sprite* actor = getHomeSprite();
    return target == "any" || target == actor->getLabel() || (target == "self" && actor == &sender) ||
           (target == "stage" && actor == Runtime::sharedInstance()->getBackground());
}

bool Script::isFirstCall() {
    struct Started {};
    if (m_data) return false;
    setData(Started{});
    return true;
}

std::vector<Block*> Script::getCallingBlocks() const {
    std::vector<Block*> calls;
    for (size_t depth = 1; depth <= m_iCallDepth; ++depth) {
        if (Block* call = m_vFrames[depth]->call) calls.push_back(call);
    }
    return calls;
}

void Script::popState() {
    if (!peekState()) return;
    if (m_vStack.back().type == ContainerType::Blocking) m_bRequestBlocking = false;
    _resumeAtReturnPoint();
}

bool Script::runningInLoop() const {
    for (size_t i = m_vStack.size(); i-- > m_iStackFloor && m_vStack[i].type != ContainerType::Call;) {
        if (m_vStack[i].type == ContainerType::Loop) return true;
    }
    return false;
}

inline bool Script::_mayGoOnInPlace() const {
    return (m_bRequestBlocking || m_bRunsToStackFloor) && m_bRunning && !m_bInterrupted && !m_pLimit->isOver();
}

bool Script::mayRunPassesInPlace() const {
    const bool isDelayed = m_iDelayMs > 0 && m_pEditingSprite.get() == getSprite();
    return m_pLimit && !isDelayed && Code::runsPassesInPlace() && _mayGoOnInPlace();
}

/// Blocks run in place from `chain`, as their own steps would run them, until the chain and all bodies entered
/// meanwhile end, a block of another kind comes, or the script may no longer go on in place.
struct Script::InPlace {
    const Chain* chain;
    size_t index;
    size_t outerBranches;  // the resumes below belong to an enclosing run
    uint64_t epoch = Code::currentEpoch();
    Block* lastRun = nullptr;
    Block* stoppedAt = nullptr;

    /// Where a chain of the run is, while nothing was edited.
    ChainPosition positionIn(const Chain* in, size_t at) const {
        return Code::currentEpoch() == epoch ? ChainPosition{(*in)[0].block, in, at} : ChainPosition{};
    }
};

/// With `mayReturn`, a return runs in place too, which it may only where no return point lies above the stack's floor.
[[gnu::always_inline]] inline Script::InPlaceEnd Script::_runInPlace(InPlace& run, bool mayReturn) {
    for (;;) {
        if (run.index == run.chain->size()) {
            if (Block* next = (*run.chain)[run.index - 1].next) {  // a chain of one block at a time
                run.chain = &Chain::of(*next);
                run.index = 0;
                continue;
            }
            if (m_vResumes.size() == run.outerBranches) return InPlaceEnd::End;
            const Resume resume = std::move(m_vResumes.back());  // a body ends, as at its return point
            m_vResumes.pop_back();
            run.chain = resume.chain;
            run.index = resume.index;
            continue;
        }
        // The op is not read again once a step has edited the program.
        // An op that has not run yet runs as its own step first, which resolves it.
        const Chain::Op& op = (*run.chain)[run.index];
        Block& block = *op.block;
        const bool returns = mayReturn && op.returns;
        const bool runs = op.branch ? m_vResumes.size() - run.outerBranches < kBranchesInPlace : op.inPlace || returns;
        if (!runs || !_mayGoOnInPlace()) {
            run.stoppedAt = &block;
            return InPlaceEnd::Stopped;
        }

        m_pCurrentBlock = &block;
        run.lastRun = &block;
        int chosen = -1;
        if (returns) {
            // As the step, which then leaves the call: the return points it would leave are the resumes of this run.
            BlockValue value = op.code && !op.code->sockets().empty() ? op.code->sockets()[0](*this) : BlockValue();
            setReturnValue(std::move(value));
        } else if (op.branch) {
            chosen = op.branch(*op.code, *this, block);
        } else if (op.command) {
            if (op.command(*op.code, *this, block) == Step::DoneAndYield) m_bYield = true;
        } else if (op.step(*this, Args(*this, block, op.label(), op.code->sockets())) == Step::DoneAndYield) {
            m_bYield = true;
        }
        TimeLimit::countStep();
        if (returns) {
            m_vResumes.resize(run.outerBranches);
            m_data.reset();
            m_pCurrentBlock.reset();
            m_bYield = true;
            return InPlaceEnd::Returned;
        }
        if (m_bInterrupted) {
            m_vResumes.resize(run.outerBranches);
            return InPlaceEnd::Interrupted;
        }
        m_data.reset();
        Block* const entered = chosen >= 0 ? block.getContainerAt(chosen) : nullptr;
        if (Code::currentEpoch() != run.epoch) {
            // A step edited the program, so the chains may be stale: the script goes on block by block from here.
            if (entered) m_vResumes.push_back({block.getNext(), nullptr, 0});
            run.stoppedAt = entered ? entered : block.getNext();
            return InPlaceEnd::Stopped;
        }
        if (entered) {
            m_vResumes.push_back({op.next, run.chain, run.index + 1});
            run.chain = &Chain::of(*entered);
            run.index = 0;
        } else {
            ++run.index;
        }
    }
}

/// Leaves the return points that the usual steps would have left by now, above those already there, and goes on
/// where the run stopped.
void Script::_leaveInPlace(InPlace& run) {
    for (size_t i = run.outerBranches; i < m_vResumes.size(); ++i) {
        Resume& resume = m_vResumes[i];
        m_vStack.push_back(
            {ContainerType::Body, std::move(resume.block), {}, run.positionIn(resume.chain, resume.index)});
    }
    m_vResumes.resize(run.outerBranches);
    m_position = run.stoppedAt ? run.positionIn(run.chain, run.index) : ChainPosition{};
    m_pCurrentBlock = run.stoppedAt;
    if (run.lastRun) m_pExecutedBlock = run.lastRun;
    if (m_vStack.size() > kMaxReturnPoints) reset();
}

bool Script::runPassInPlace(Block& loop, Block* body) {
    if (!body) {
        m_bYield = true;
        return _mayGoOnInPlace();
    }

    StepData loopData = std::move(m_data);  // the loop's return point would hold it
    // Passes nest through reporter calls, so the resumes of the conditions may hold those of an outer pass.
    InPlace run{&Chain::of(*body), 0, m_vResumes.size()};
    switch (_runInPlace(run, false)) {
        case InPlaceEnd::Stopped:
            m_vStack.push_back({ContainerType::Loop, &loop, std::move(loopData), std::move(m_position)});
            _leaveInPlace(run);
            return false;
        case InPlaceEnd::Interrupted:
            m_pExecutedBlock = run.lastRun;
            m_data = std::move(loopData);
            return false;
        case InPlaceEnd::End:
        case InPlaceEnd::Returned: break;
    }

    // As a pass that ends resumes at its loop.
    m_pCurrentBlock = &loop;
    m_data = std::move(loopData);
    m_bYield = true;
    if (Code::currentEpoch() == run.epoch && _mayGoOnInPlace()) return true;
    if (run.lastRun) m_pExecutedBlock = run.lastRun;
    return false;
}

void Script::endPassesInPlace(Block* lastRun) {
    m_bYield = true;
    if (lastRun) m_pExecutedBlock = lastRun;
}

void Script::leavePassesAt(Block& loop, std::span<InPlaceFrame> frames, Block& block, StepData data, bool paused,
                           Block* lastRun) {
    m_vStack.push_back({ContainerType::Loop, &loop, std::move(m_data), {}});
    for (InPlaceFrame& frame : frames) {
        if (frame.isLoop) {
            m_vStack.push_back({ContainerType::Loop, frame.block, std::move(frame.loopData), {}});
        } else {
            m_vStack.push_back({ContainerType::Body, frame.block->getNext(), {}, {}});
        }
    }
    m_position.clear();
    m_pCurrentBlock = &block;
    m_data = std::move(data);
    if (paused) m_bYield = true;
    if (lastRun) m_pExecutedBlock = lastRun;
    if (m_vStack.size() > kMaxReturnPoints) reset();
}

void Script::enterFunction(Sprite* sprite, Block& call, Block& definition, std::span<BlockValue> arguments) {
    _pushFrame(sprite, &call);
    _bindArguments(definition, arguments);
    pushState(ContainerType::Call, call.getNext(), &definition);
}

void Script::leaveFunction() {
    while (const State* state = peekState()) {
        const bool isCall = state->type == ContainerType::Call;
        popState();
        if (isCall) return;
    }
    m_pCurrentBlock.reset();
}

BlockValue Script::runFunction(Sprite* sprite, Block& definition, std::span<BlockValue> arguments) {
    const StackMonitor monitor;
    if (monitor.exceedsStackSize() || monitor.timeLimit().isOver() || m_bInterrupted) return BlockValue::emptyText();
    // A function without effects may run on machine code; one that it gave up, having done nothing, runs here.
    std::optional<MachineCode::Interpreted> interpreted;
    if (MachineCode::isOn() && sprite) {
        BlockValue result;
        switch (MachineCode::callFunction(*sprite, definition, arguments, monitor.timeLimit(), result)) {
            case MachineCode::Call::Done:
                m_returnValue = BlockValue::emptyText();  // as a call that returned leaves it
                return result;
            case MachineCode::Call::Abandoned: interpreted.emplace(); break;
            case MachineCode::Call::NotRun: break;
        }
    }

    // The caller's step is still under way, so all that it has must come back as it was.
    engine::Ref<Block> current, executed;
    current.swap(m_pCurrentBlock);
    executed.swap(m_pExecutedBlock);
    ChainPosition position = std::exchange(m_position, {});
    StepData data = std::move(m_data);
    const bool yield = m_bYield;
    const size_t floor = std::exchange(m_iStackFloor, m_vStack.size());

    _pushFrame(sprite, nullptr);
    _bindArguments(definition, arguments);
    m_returnValue = {};
    _enterBelow(definition);
    _runToStackFloor(monitor.timeLimit());
    _popFrame();

    m_iStackFloor = floor;
    m_bYield = yield;
    m_data = std::move(data);
    m_position = std::move(position);
    executed.swap(m_pExecutedBlock);
    current.swap(m_pCurrentBlock);
    return std::exchange(m_returnValue, BlockValue::emptyText());
}

BlockValue Script::evaluateExpression(Label* socket) {
    const Busy busy(*this);
    const engine::Ref heldMeanwhile = socket;
    return Args::evaluate(*this, socket);
}

bool Script::invokeStep() {
    if (!m_pCurrentBlock) return false;
    const Busy busy(*this);
    const bool isKnownKind = static_cast<bool>(m_pCurrentBlock->getScriptFunc());
    _step();
    if (m_bInterrupted) return m_bRunning;
    if (!m_pCurrentBlock) m_bRunning = false;
    return m_pCurrentBlock && isKnownKind;
}

void Script::runSlice(TimeLimit& limit) {
    const Busy busy(*this);
    const Sprite* const delayed = m_iDelayMs > 0 ? m_pEditingSprite.get() : nullptr;
    TimeLimit* const outerLimit = std::exchange(m_pLimit, &limit);
    m_bYield = false;
    while (m_pCurrentBlock && m_bRunning && !m_bInterrupted) {
        const bool isWaiting = (delayed && pauseForDebugger()) || _step();
        TimeLimit::countStep();
        if (isWaiting) m_bYield = true;
        if ((m_bYield && !m_bRequestBlocking) || limit.isOver()) break;
        if (isWaiting) limit.waitInPlace();
    }
    m_pLimit = outerLimit;
    if (!m_pCurrentBlock && !m_bInterrupted) m_bRunning = false;
}

void Script::runWithoutYielding() {
    if (m_bBusy || !m_pTopBlock) return;
    const Busy busy(*this);
    TimeLimit limit;
    m_bRunning = true;
    _enterBelow(*m_pTopBlock);
    _runToStackFloor(limit);
    m_data.reset();
    m_receivedValue = BlockValue::emptyText();
    m_bRunning = false;
}

void Script::setEditingSprite(Sprite* sprite) {
    m_pEditingSprite = sprite;
}

void Script::setShowExecutionDelay(int milliseconds) {
    m_iDelayMs = milliseconds < 0 ? kDefaultDelayMs : milliseconds;
}

bool Script::pauseForDebugger() {
    const bool isShown = getSprite() == m_pEditingSprite.get();
    if (!isShown || m_iDelayMs == 0 || !m_pCurrentBlock || m_pCurrentBlock->isUIHidden()) return false;

    const double now = Utils::now();
    if (!m_delayDeadline) m_delayDeadline = now + m_iDelayMs;
    if (now > *m_delayDeadline) m_delayDeadline.reset();
    return m_delayDeadline.has_value();
}

void Script::prettyPrint() const {
    engine::log("{}", getSprite()->getLabel());
    for (const Block* block = m_pTopBlock; block; block = block->getNext()) {
        engine::log("  {}", block->getStepInfo().label);
    }
}

/// Runs the current block's step and moves on as it says. True when the block is waiting for something.
[[gnu::always_inline]] inline bool Script::_step() {
    Block& block = *m_pCurrentBlock;
    if (m_pExecutedBlock != &block) m_pExecutedBlock = &block;
    const Chain::Op& op = _currentOp();
    CommandStep* const command = op.step;
    const Step result = command ? _runCommand(op, *command) : _stepOverOddBlock();

    if (result == Step::Done || result == Step::DoneAndYield) {
        m_data.reset();
        if (m_pCurrentBlock) _goToNext();
    }
    if (result == Step::DoneAndYield || result == Step::Wait) m_bYield = true;
    const bool isWaiting = result == Step::Wait && m_pCurrentBlock == &block;
    if (!m_pCurrentBlock) _endChain();
    return isWaiting;
}

/// The op of the current block: where the script's position says, else found in its chain.
[[gnu::always_inline]] inline const Chain::Op& Script::_currentOp() {
    if (const Chain::Op* op = m_position.opFor(m_pCurrentBlock.get()))
        return op->resolved ? *op : m_position.chain->resolved(m_position.index);
    return _findOp(*m_pCurrentBlock);
}

/// After an edit, the block is looked for in the chain that the position had; after a jump that did not say where
/// it went, and at the start, its own chain begins at the block.
const Chain::Op& Script::_findOp(Block& block) {
    const bool isStale = m_position.head && m_position.chain && !m_position.chain->isCurrent();
    if (isStale) {
        const Chain& chain = Chain::current(*m_position.chain, *m_position.head);
        const bool isAtIndex = m_position.index < chain.size() && chain[m_position.index].block == &block;
        const size_t index = isAtIndex ? m_position.index : chain.find(&block);
        if (index < chain.size()) {
            m_position.chain = &chain;
            m_position.index = index;
            return chain.resolved(index);
        }
    }
    // A block that an edit took from its chain may now be anywhere in a stack, and a chain that it kept would stay
    // with it when the script has gone on: the script keeps that one only while it may go on in it.
    if ((isStale || std::exchange(m_bLostResume, false)) && !Chain::isKeptAt(block)) {
        const Chain& chain = *m_vChainsApart.emplace_back(Chain::apart(block));
        m_position = {&block, &chain, 0};
        return chain.resolved(0);
    }
    m_position.enter(&block);
    return m_position.chain->resolved(0);
}

/// Goes on at the block under `top`, in the chain that begins at `top`.
[[gnu::always_inline]] inline void Script::_enterBelow(Block& top) {
    m_pCurrentBlock = top.getNext();
    m_position.enter(&top);
    m_position.index = 1;
}

inline void Script::_goToNext() {
    Block* const next = _currentOp().next;
    ++m_position.index;
    m_pCurrentBlock = next;
}

ChainPosition Script::_takePositionOf(Block* block) {
    const Chain::Op* op = block ? m_position.opFor(m_pCurrentBlock.get()) : nullptr;
    if (!op || (block != op->block && block != op->next)) return {};
    if (block == op->next) ++m_position.index;
    return std::exchange(m_position, {});
}

/// Through the command that its label's code has for it, else through its step.
[[gnu::always_inline]] inline Step Script::_runCommand(const Chain::Op& op, CommandStep& step) {
    if (!op.code) return step(*this, Args(*this, *op.block, nullptr, {}));
    if (op.command) return op.command(*op.code, *this, *op.block);
    return step(*this, Args(*this, *op.block, op.label(), op.code->sockets()));
}

/// A reporter in a chain is evaluated for its effects; a block of an unknown kind is passed over.
Step Script::_stepOverOddBlock() {
    Block& block = *m_pCurrentBlock;
    ReporterStep* const report = block.getScriptFunc().reporter();
    if (!report) return Step::DoneAndYield;
    const bool isLabel = block.getBlockType() != BlockType::Block;
    report(*this, Args(*this, block, isLabel ? static_cast<Label*>(&block) : block.getLabel()));
    return Step::Done;
}

void Script::_endChain() {
    while (!m_pCurrentBlock && peekState()) {
        if (m_vStack.back().type == ContainerType::Loop) m_bYield = true;
        _resumeAtReturnPoint();
    }
    if (!m_pCurrentBlock) m_position.clear();  // which would keep the blocks of its chain
}

void Script::_resumeAtReturnPoint() {
    State& state = m_vStack.back();
    if (state.type == ContainerType::Call) _popFrame();
    m_pCurrentBlock.swap(state.nextBlock);
    m_position = std::move(state.resume);
    m_bLostResume = m_pCurrentBlock && !m_position.chain;
    m_data = std::move(state.data);
    m_vStack.pop_back();
}

void Script::_dropChainsApart() {
    std::vector<const Chain*> held;
    if (m_position.chain && m_position.chain->isApart()) held.push_back(m_position.chain);
    for (const State& state : m_vStack) {
        if (state.resume.chain && state.resume.chain->isApart()) held.push_back(state.resume.chain);
    }
    std::erase_if(m_vChainsApart,
                  [&](const auto& chain) { return std::ranges::find(held, chain.get()) == held.end(); });
}

/// Nothing is drawn meanwhile, so neither yields nor the editor's delay apply. Leaves no return point of its own.
void Script::_runToStackFloor(TimeLimit& limit) {
    TimeLimit* const outerLimit = std::exchange(m_pLimit, &limit);
    const bool wasRunningToFloor = std::exchange(m_bRunsToStackFloor, true);
    if (m_vStack.size() == m_iStackFloor && Code::runsPassesInPlace() && _mayGoOnInPlace()) _runBodyInPlace();
    while (m_pCurrentBlock && m_bRunning && !m_bInterrupted && !limit.isOver()) {
        if (_step()) limit.waitInPlace();
        TimeLimit::countStep();
    }
    m_bRunsToStackFloor = wasRunningToFloor;
    m_pLimit = outerLimit;
    while (peekState()) popState();
}

/// The start of a chain that runs to its end, such as a function's body in a reporter call, runs in place as far
/// as it can: there no return point lies above the floor, so that a return may run in place too.
void Script::_runBodyInPlace() {
    if (!m_pCurrentBlock) return;
    if (!m_position.opFor(m_pCurrentBlock.get())) return;
    InPlace run{m_position.chain, m_position.index, m_vResumes.size()};
    const InPlaceEnd end = _runInPlace(run, true);
    if (end == InPlaceEnd::Stopped) return _leaveInPlace(run);
    if (run.lastRun) m_pExecutedBlock = run.lastRun;
    if (end == InPlaceEnd::End) m_pCurrentBlock.reset();
}

[[gnu::always_inline]] inline void Script::_pushFrame(Sprite* sprite, Block* call) {
    if (++m_iCallDepth == m_vFrames.size()) m_vFrames.push_back(std::make_unique<Frame>());
    m_pFrame = m_vFrames[m_iCallDepth].get();
    m_pFrame->sprite = sprite;
    m_pFrame->call = call;
}

[[gnu::always_inline]] inline void Script::_bindArguments(const Block& definition, std::span<BlockValue> arguments) {
    const Label* parameters = definition.getLabel();
    Frame& frame = *m_pFrame;
    ValueTable& table = frame.arguments;
    if (!parameters || frame.boundParameters != parameters || frame.boundStamp != parameters->getStamp() ||
        frame.boundEpoch != Code::currentEpoch() || frame.boundLayout != table.layout() ||
        frame.boundForCommand != (frame.call != nullptr)) {
        return _rebindArguments(parameters, arguments);
    }
    const size_t count = table.size();
    const size_t given = std::min(count, arguments.size());
    for (size_t i = 0; i < given; ++i) table.storeAt(i, std::move(arguments[i]));
    for (size_t i = given; i < count; ++i) table.storeAt(i, BlockValue::emptyText());
}

void Script::_rebindArguments(const Label* parameters, std::span<BlockValue> arguments) {
    const int count = parameters ? parameters->getNumSockets() : 0;
    const auto valueAt = [&](int i) {
        return i < std::ssize(arguments) ? std::move(arguments[static_cast<size_t>(i)]) : BlockValue::emptyText();
    };
    Frame& frame = *m_pFrame;
    ValueTable& table = frame.arguments;
    const bool forCommand = frame.call != nullptr;
    // A frame keeps the names of its last call's parameters, so calling the same function again only stores values.
    bool same = std::ssize(table) == count;
    const auto nameAt = [&](int i) -> const Name& {
        const Label* parameter = parameters->findSocketAt(i);
        return parameter ? parameter->getNameKey() : kNoName;  // a literal, with a label or kept in the row
    };
    for (int i = 0; same && i < count; ++i) {
        same = (parameters->findSocketAt(i) || parameters->isLiteralAt(i)) &&
               table.hasAt(static_cast<size_t>(i), nameAt(i));
    }
    if (same) {
        for (int i = 0; i < count; ++i) table.storeAt(static_cast<size_t>(i), valueAt(i));
    } else {
        table.clear();
        for (int i = 0; i < count; ++i) {
            Name name = nameAt(i);
            if (name.empty() && forCommand) name = "param" + std::to_string(i);  // only commands number them
            table.set(name, valueAt(i));
        }
    }
    // Two parameters of one name make one entry, whose value is the last of theirs; such a binding is not kept.
    const bool keeps = parameters && std::ssize(table) == count;
    frame.boundParameters = keeps ? parameters : nullptr;
    frame.boundStamp = keeps ? parameters->getStamp() : 0;
    frame.boundEpoch = Code::currentEpoch();
    frame.boundLayout = table.layout();
    frame.boundForCommand = forCommand;
}

void Script::_popFrame() {
    if (!m_pFrame->variables.empty()) m_pFrame->variables.clear();
    m_pFrame->arguments.releaseValues();
    m_pFrame->sprite.reset();
    m_pFrame->call.reset();
    m_pFrame = m_vFrames[--m_iCallDepth].get();
}

void Script::_rewind() {
    m_vStack.clear();
    while (m_iCallDepth > 0) _popFrame();
    if (m_vFrames.size() > kSpareFrames) {
        m_vFrames.resize(kSpareFrames);
        m_vStack.shrink_to_fit();
    }
    m_pFrame->variables.clear();
    m_pFrame->arguments.clear();
    m_data.reset();
    m_returnValue = {};
    m_delayDeadline.reset();
    m_pCurrentBlock = startBlock(m_pTopBlock);
    m_position.clear();
    m_vChainsApart.clear();
    m_bLostResume = false;
    m_pExecutedBlock.reset();
    m_bYield = false;
    m_bRequestBlocking = false;
    m_bInterrupted = false;
}

}
