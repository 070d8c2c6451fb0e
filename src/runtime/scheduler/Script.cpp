#include "runtime/scheduler/Script.h"

#include "engine/core/Log.h"
#include "runtime/model/Sprite.h"
#include "runtime/scheduler/Args.h"
#include "runtime/scheduler/Runtime.h"
#include "runtime/scheduler/StackMonitor.h"
#include "runtime/scheduler/TimeLimit.h"
#include "util/Utils.h"

namespace runtime {

namespace {

/// Deep recursion leaves many frames behind; a script keeps this many for its next run.
constexpr size_t kSpareFrames = 16;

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
        if (!m_bWasBusy && m_pScript->m_bInterrupted) m_pScript->_rewind();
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

bool Script::runPassInPlace(Block& loop, Block* body) {
    const uint64_t edits = Block::getEditCount();
    if (!body) {
        m_bYield = true;
        return _mayGoOnInPlace();
    }

    StepData loopData = std::move(m_data);  // the loop's return point would hold it
    // Where the pass goes on after each condition whose body it is in. Passes nest through reporter calls.
    const size_t outerBranches = m_vResumes.size();
    const auto branches = [&] { return m_vResumes.size() - outerBranches; };
    engine::Ref<Block> resumed;
    Block* lastRun = nullptr;
    // Leaves the return points that the usual steps would have left by now, and goes on at `block` as they would.
    const auto leaveHere = [&](Block* block) {
        m_vStack.push_back({ContainerType::Loop, &loop, std::move(loopData)});
        for (size_t i = outerBranches; i < m_vResumes.size(); ++i)
            m_vStack.push_back({ContainerType::Body, std::move(m_vResumes[i]), {}});
        m_vResumes.resize(outerBranches);
        m_pCurrentBlock = block;
        if (lastRun) m_pExecutedBlock = lastRun;
        if (m_vStack.size() > kMaxReturnPoints) reset();
        return false;
    };

    for (Block* block = body;;) {
        if (!block) {
            if (branches() == 0) break;
            resumed = std::move(m_vResumes.back());  // a body ends, as at its return point
            m_vResumes.pop_back();
            block = resumed.get();
            continue;
        }
        const Label* label = block->getLabel();
        const Code* code = label ? &Code::of(*label) : nullptr;
        const StepFunction kind = block->getScriptFunc();
        const Code::Branch branch = code ? code->branchFor(kind) : nullptr;
        const bool runs = branch ? branches() < kBranchesInPlace : code && code->runsInPlace(kind);
        if (!runs || Block::getEditCount() != edits || !_mayGoOnInPlace()) return leaveHere(block);

        m_pCurrentBlock = block;
        lastRun = block;
        Block* next = nullptr;
        if (branch) {
            const int chosen = branch(*code, *this, *block);
            next = chosen < 0 ? nullptr : block->getContainerAt(chosen);
            if (next) m_vResumes.emplace_back(block->getNext());
        } else if (const Code::Command command = code->commandFor(kind)) {
            if (command(*code, *this, *block) == Step::DoneAndYield) m_bYield = true;
        } else if (kind.command()(*this, Args(*this, *block, label, code->sockets())) == Step::DoneAndYield) {
            m_bYield = true;
        }
        TimeLimit::countStep();
        if (m_bInterrupted) {
            m_vResumes.resize(outerBranches);
            m_pExecutedBlock = block;
            m_data = std::move(loopData);
            return false;
        }
        m_data.reset();
        block = next ? next : block->getNext();
    }

    // As a pass that ends resumes at its loop.
    m_pCurrentBlock = &loop;
    m_data = std::move(loopData);
    m_bYield = true;
    if (Block::getEditCount() == edits && _mayGoOnInPlace()) return true;
    if (lastRun) m_pExecutedBlock = lastRun;
    return false;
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

    // The caller's step is still under way, so all that it has must come back as it was.
    engine::Ref<Block> current, executed;
    current.swap(m_pCurrentBlock);
    executed.swap(m_pExecutedBlock);
    StepData data = std::move(m_data);
    const bool yield = m_bYield;
    const size_t floor = std::exchange(m_iStackFloor, m_vStack.size());

    _pushFrame(sprite, nullptr);
    _bindArguments(definition, arguments);
    m_returnValue = {};
    m_pCurrentBlock = definition.getNext();
    _runToStackFloor(monitor.timeLimit());
    _popFrame();

    m_iStackFloor = floor;
    m_bYield = yield;
    m_data = std::move(data);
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
    m_pCurrentBlock = m_pTopBlock->getNext();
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
    CommandStep* const command = block.getScriptFunc().command();
    const Step result = command ? _runCommand(block, *command) : _stepOverOddBlock();

    if (result == Step::Done || result == Step::DoneAndYield) {
        m_data.reset();
        if (m_pCurrentBlock) m_pCurrentBlock = m_pCurrentBlock->getNext();
    }
    if (result == Step::DoneAndYield || result == Step::Wait) m_bYield = true;
    const bool isWaiting = result == Step::Wait && m_pCurrentBlock == &block;
    if (!m_pCurrentBlock) _endChain();
    return isWaiting;
}

/// Through the command that its label's code has for it, else through its step.
[[gnu::always_inline]] inline Step Script::_runCommand(Block& block, CommandStep& step) {
    const Label* label = block.getLabel();
    if (!label) return step(*this, Args(*this, block, nullptr, {}));
    const Code& code = Code::of(*label);
    if (const Code::Command command = code.commandFor(block.getScriptFunc())) return command(code, *this, block);
    return step(*this, Args(*this, block, label, code.sockets()));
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
}

void Script::_resumeAtReturnPoint() {
    State& state = m_vStack.back();
    if (state.type == ContainerType::Call) _popFrame();
    m_pCurrentBlock.swap(state.nextBlock);
    m_data = std::move(state.data);
    m_vStack.pop_back();
}

/// Nothing is drawn meanwhile, so neither yields nor the editor's delay apply. Leaves no return point of its own.
void Script::_runToStackFloor(TimeLimit& limit) {
    TimeLimit* const outerLimit = std::exchange(m_pLimit, &limit);
    const bool wasRunningToFloor = std::exchange(m_bRunsToStackFloor, true);
    while (m_pCurrentBlock && m_bRunning && !m_bInterrupted && !limit.isOver()) {
        if (_step()) limit.waitInPlace();
        TimeLimit::countStep();
    }
    m_bRunsToStackFloor = wasRunningToFloor;
    m_pLimit = outerLimit;
    while (peekState()) popState();
}

void Script::_pushFrame(Sprite* sprite, Block* call) {
    if (++m_iCallDepth == m_vFrames.size()) m_vFrames.push_back(std::make_unique<Frame>());
    m_pFrame = m_vFrames[m_iCallDepth].get();
    m_pFrame->sprite = sprite;
    m_pFrame->call = call;
}

void Script::_bindArguments(const Block& definition, std::span<BlockValue> arguments) {
    const Label* parameters = definition.getLabel();
    const int count = parameters ? parameters->getNumSockets() : 0;
    const auto valueAt = [&](int i) {
        return i < std::ssize(arguments) ? std::move(arguments[static_cast<size_t>(i)]) : BlockValue::emptyText();
    };
    // A frame keeps the names of its last call's parameters, so calling the same function again only stores values.
    ValueTable& table = getFnArgs();
    bool same = std::ssize(table) == count;
    // A literal, with a label or kept in the row, has no name.
    static const Name kNoName;
    const auto nameAt = [&](int i) -> const Name& {
        const Label* parameter = parameters->findSocketAt(i);
        return parameter ? parameter->getNameKey() : kNoName;
    };
    for (int i = 0; same && i < count; ++i) {
        same = (parameters->findSocketAt(i) || parameters->isLiteralAt(i)) &&
               table.hasAt(static_cast<size_t>(i), nameAt(i));
    }
    if (same) {
        for (int i = 0; i < count; ++i) table.storeAt(static_cast<size_t>(i), valueAt(i));
        return;
    }
    table.clear();
    for (int i = 0; i < count; ++i) {
        Name name = nameAt(i);
        if (name.empty() && m_pFrame->call) name = "param" + std::to_string(i);  // only commands number them
        table.set(name, valueAt(i));
    }
}

void Script::_popFrame() {
    m_pFrame->variables.clear();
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
    m_pExecutedBlock.reset();
    m_bYield = false;
    m_bRequestBlocking = false;
    m_bInterrupted = false;
}

}
