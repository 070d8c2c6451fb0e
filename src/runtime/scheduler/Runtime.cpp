/*
 * Holds the actors, libraries, triggers and listeners of a project and drives its scripts a frame
 * at a time. `runner` is the entry for a frame: physics, script slices, costumes, external
 * triggers and animations follow each other, then listeners hear of the end of the cycle and
 * deleted actors are purged. The stage and actors that are dropped during a frame are held until
 * it is over, since a step may still be using them. `stopScripts` ends scripts and, when it stops
 * everything, goes on to `cleanup`; `reset` drops the whole project and leaves a new background.
 */
#include "runtime/scheduler/Runtime.h"

#include <algorithm>
#include <limits>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Immortal.h"
#include "engine/core/Random.h"
#include "engine/render/TextureCache.h"
#include "runtime/blocks/SoundBlocks.h"
#include "runtime/blocks/SpeechBlocks.h"
#include "runtime/hardware/DeviceUIHelper.h"
#include "runtime/machine/MachineCode.h"
#include "runtime/model/BlockVisitor.h"
#include "runtime/model/Sound.h"
#include "runtime/model/Sprite.h"
#include "runtime/physics/Physics.h"
#include "runtime/scheduler/Code.h"
#include "runtime/scheduler/Script.h"
#include "runtime/sound/GPHSoundManager.h"
#include "runtime/sound/VexlorSoundEngine.h"
#include "runtime/stage/Stage.h"
#include "util/Utils.h"

namespace runtime {

namespace {

constexpr int64_t kLow31Bits = 0x7FFFFFFF;
constexpr double kTimeScaleLimit = 2;
constexpr float kMutedEffectsVolume = 0.001f;
constexpr std::string_view kRuntimeSoundName = "_vexlor_runtime_sound";
constexpr std::string_view kVideoCalibratorLabel = "$$$.videoCalibrator";

// An index out of range gives null, which `getLibraryNames` relies on when it asks for one past
// the last library.
Sprite* elementAt(const Runtime::SpriteList& sprites, int index) {
    return index >= 0 && index < std::ssize(sprites) ? sprites[index].get() : nullptr;
}

Sprite* findFirst(const Runtime::SpriteList& sprites, const auto& predicate) {
    const auto found = std::ranges::find_if(sprites, predicate);
    return found == sprites.end() ? nullptr : found->get();
}

void interruptNote(const Script& script) {
    const Block* block = script.getCurrentBlock();
    if (block && (block->getScriptFunc() == blockSoundPlayNote || block->getScriptFunc() == blockSoundPlayDrum)) {
        VexlorSoundEngine::interruptCurrentlyPlayingSound(script.getSprite()->getVexlorSoundEngineSoundChainId());
    }
}

}

Runtime* Runtime::_createSharedInstance() {
    return m_pInstance = &engine::immortal<Runtime>();
}

// The timer is set first, because its start also seeds the random numbers.
Runtime::Runtime() : m_pBackground(Sprite::createBackground()) {
    resetTimer();
    engine::Random::seed(static_cast<uint64_t>(m_iTimerStart));
}

void Runtime::init(std::string_view path) {
    // The path is kept with a slash at its end, so "a/b" becomes "a/b/" and file names can be put
    // right after it.
    m_sProjectPath = path;
    if (!m_sProjectPath.ends_with('/')) m_sProjectPath += '/';
    reset(true);
}

void Runtime::reset(bool newLevels) {
    m_eRunMode = RunMode::Normal;
    m_bPlaying = false;
    m_bStarted = false;
    m_bInteractionsEnabled = true;

    // Purged while the stage and the lists of actors are still there, as both are dropped further
    // down.
    _purgeDeleted();
    m_scheduler.clear();
    for (ScriptRoster& scripts : m_triggers) scripts.clear();
    m_keysDown.clear();
    m_vKeysUsed.clear();
    resetTimer();
    VexlorSoundEngine::stopAllSounds();

    // Noted now, since `setStage` clears the pointer and physics is reset only where there was a
    // stage.
    const bool hadStage = m_pStage != nullptr;
    setStage(nullptr);
    _dropActors();
    if (newLevels) m_pLevelManager.reset();
    m_pTutorial.reset();
    engine::TextureCache::sharedInstance()->removeAllTextures();
    if (hadStage) Physics::sharedInstance()->reset();
    // Comes after the actors are dropped, so that values which only they reached can be collected
    // too.
    BlockValue::collectCycles();
    MachineCode::forgetAll();  // its loops keep their blocks

    broadcastRuntimeEvent(RT_STOPPED);
    m_fTimeScale = 1;
}

// Stage, actors and libraries

Stage* Runtime::getStage() {
    // The stage is made when it is first asked for. The other methods here test `m_pStage` itself,
    // so that looking for a stage does not make one.
    if (!m_pStage) m_pStage = Stage::create();
    return m_pStage;
}

void Runtime::setStage(Stage* stage) {
    if (m_pStage && m_pStage != stage) {
        m_pStage->unscheduleUpdate();
        // A stage that goes never comes back. What its nodes were still to do goes with it: an action that calls one
        // of them back holds that node, which would keep the action, and both would outlive the stage.
        m_pStage->cleanup();
    }
    _holdUntilFrameEnds(m_pStage);
    m_pStage = stage;
}

// Null puts in a new background, so that there is one at all times; the other methods use it
// without a test.
void Runtime::setBackground(Sprite* background) {
    _holdUntilFrameEnds(m_pBackground);
    m_pBackground = background ? engine::Ref<Sprite>(background) : Sprite::createBackground();
    ValueTable::noteChange();  // the stage's variables are others now
}

Sprite* Runtime::getSprite(int index) const {
    return elementAt(getSprites(), index);
}

Sprite* Runtime::getSpriteByName(std::string_view label) const {
    return findFirst(getSprites(), [&](const Sprite* sprite) { return sprite->getLabel() == label; });
}

std::vector<std::string> Runtime::getSpriteNames(bool withInstances) const {
    std::vector<std::string> names;
    for (const Sprite* sprite : getSprites()) {
        if (withInstances || !sprite->isInstantiated()) names.push_back(sprite->getLabel());
    }
    return names;
}

void Runtime::addSprite(Sprite* sprite) {
    // Added before the event goes out, so that a listener can already find the sprite by its name.
    m_sprites.add(sprite);
    if (appui::DeviceUIHelper::requiresRuntimeEvents(sprite)) m_hardwareSprites.add(sprite);
    broadcastRuntimeEvent(RT_SPRITEADDED, sprite->getLabel());
}

void Runtime::removeSprite(Sprite* sprite) {
    // Keeps the sprite alive to the end of this call, where its label is still read, even if the
    // list had the last reference to it. The hold on the next line covers the rest of the frame,
    // but does nothing outside of one.
    const engine::Ref held = sprite;
    _holdUntilFrameEnds(sprite);
    unregisterScripts(sprite);
    if (m_pStage) Physics::sharedInstance()->removeBody(sprite->getSpriteObj());
    m_sprites.remove(held);
    m_hardwareSprites.remove(held);
    if (m_pStage) m_pStage->stageRemove(sprite);
    broadcastRuntimeEvent(RT_SPRITEREMOVED, sprite->getLabel());
}

void Runtime::addToPurge(Sprite* sprite) {
    m_purgeList.add(sprite);
}

bool Runtime::renameSprite(Sprite* sprite, std::string_view label) {
    // A sprite in the list is found by its own name as well, so renaming it to the label it
    // already has gives false.
    if (getSpriteByName(label)) return false;
    sprite->setLabel(label);
    return true;
}

void Runtime::addLibrary(Sprite* library) {
    m_vLibraries.emplace_back(library);
}

Sprite* Runtime::getLibrary(int index) const {
    return elementAt(m_vLibraries, index);
}

Sprite* Runtime::getLibraryByName(std::string_view name) const {
    return findFirst(m_vLibraries, [&](const Sprite* library) { return library->getLibraryName() == name; });
}

// Puts the names of missing libraries back between the loaded ones. With A and B loaded and X
// missing at index 1, index 0 gives A, index 1 gives X and then B, and the result is A, X, B. The
// missing ones must be in the order of their indexes, as the walk through them only goes forward.
std::vector<std::string> Runtime::getLibraryNames() const {
    std::vector<std::string> names;
    auto missing = m_vMissingLibraries.begin();
    // Runs one past the last loaded library, for missing ones that stood behind it.
    for (int index = 0; index <= getLibraryCount(); ++index) {
        for (; missing != m_vMissingLibraries.end() && missing->first == index; ++missing)
            names.push_back(missing->second);
        if (const Sprite* library = getLibrary(index)) names.push_back(library->getLibraryName());
    }
    return names;
}

Block* Runtime::findBlock(int webId) const {
    for (const Sprite* sprite : getSprites()) {
        if (Block* block = sprite->findBlock(webId)) return block;
    }
    return m_pBackground->findBlock(webId);
}

int Runtime::getNextBlockId() {
    // A document can bring the largest id there is. Sharing an id harms less than a negative one.
    if (m_iLargestBlockId == std::numeric_limits<int>::max()) m_iLargestBlockId /= 2;
    // After the halving of 2147483647 to 1073741823, the id given is 1073741824.
    return ++m_iLargestBlockId;
}

void Runtime::_initializeLargestId() {
    MaxIdBlockVisitor visitor;
    _visitAllBlocks(visitor);
    // Never below 0, so that the first new id is at least 1.
    m_iLargestBlockId = std::max(visitor.getMaxId(), 0);
}

void Runtime::_assignIds() {
    // The largest id must be known before any is given out, or new ids could repeat those the
    // project brought.
    _initializeLargestId();
    AssignIdBlockVisitor visitor(*this);
    _visitAllBlocks(visitor);
}

// Running

void Runtime::runner() {
    // A call from within a frame returns at once, so that frames do not nest.
    if (std::exchange(m_bInFrame, true)) return;
    _runFrame();
    m_bInFrame = false;
    // The flag is already down here, so an actor dropped while these are destroyed is not added to
    // the list being cleared.
    m_vHeldForFrame.clear();
    // The frame is done, so none of its steps can still be reading replaced code.
    Code::collectRetired();
}

void Runtime::startScripts() {
    m_bPlaying = true;
    triggerFlag();
}

void Runtime::scheduleToRun(Script* script) {
    const bool isListed = m_scheduler.contains(script);
    // Looks at the script's current block, so it has to come before the reset.
    if (isListed) interruptNote(*script);
    script->reset();
    if (!script->getScriptBlock()) return;
    script->setRunning(true);
    // A script that is already listed starts over in the place it has, without a second entry.
    if (isListed) return;

    m_scheduler.append(script);
    // Sent only when this script is alone in the list, that is when the project goes from idle to
    // running.
    if (getRunningScripts().size() == 1) broadcastRuntimeEvent(RT_STARTED);
}

// Without a sprite the scripts of all sprites are stopped, and `except` is spared in either case.
// Sound and physics stop only once nothing is left running.
void Runtime::stopScripts(Sprite* sprite, Script* except) {
    if (!sprite) m_bStarted = false;
    m_scheduler.stop(
        [&](const Script& script) { return &script != except && (!sprite || script.getSprite() == sprite); });

    if (!isRunning()) {
        VexlorSoundEngine::stopAllSounds();
        VexlorSoundEngine::checkSoundEngineRunning();
        if (m_pStage) Physics::sharedInstance()->stopSimulation();
    }
    if (m_pStage) _doBlockLooksSay(*m_pBackground, {});
    // From here on it is a stop of everything. After a stop of one sprite, or one that spares a
    // script, the project may go on, so its animations and variables stay.
    if (sprite || except) return;

    m_sprites.forEach([](Sprite* each) { each->dropAnimations(); });
    // A sound record still waiting out its start delay must not begin once the project has stopped.
    glyphor::manager::GPHSoundManager::sharedInstance()->hardStopAllSounds();
    cleanup();
}

void Runtime::stopBlock(const Block* topBlock) {
    const auto found =
        std::ranges::find(getRunningScripts(), topBlock, [](Script* each) { return each->getScriptBlock(); });
    if (found == getRunningScripts().end()) return;
    // Takes the script's pointer and not the iterator, which would not outlast a change of the
    // list that it points into.
    m_scheduler.stop([chosen = found->get()](const Script& script) { return &script == chosen; });
}

void Runtime::cleanup() {
    appui::DeviceUIHelper::stopHardwareOnRuntimeCleanup();
    if (Sprite* calibrator = getSpriteByName(kVideoCalibratorLabel)) calibrator->deleteActor();
    if (m_pStage) {
        m_pStage->resetMessageBox();
        Physics::sharedInstance()->stopSimulation();
        m_pStage->restoreLayers();
    }
    // Deleted actors go before the reset below, which then has only the remaining ones to visit.
    _purgeDeleted();

    m_pBackground->resetVariables();
    m_sprites.forEach([](Sprite* sprite) { sprite->cleanup(); });
    // Otherwise a condition that had fired would still count as triggered at the next start.
    for (Script* script : getTriggers(Trigger::Condition)) script->setTriggered(false);
    _purgeInstances();
    if (m_pStage) m_pStage->stageEnableCamera(false, data::CameraDevice::Front);
    // Last, because the reset of the variables and the purge of the instances let go of values.
    BlockValue::collectCycles();
}

// Being in the list is not enough: a script must also say that it is running.
bool Runtime::isAnyRunning(const ScriptFilter& filter) const {
    return std::ranges::any_of(getRunningScripts(),
                               [&](Script* script) { return script->isRunning() && filter(*script); });
}

void Runtime::setTimeScale(double scale) {
    // Takes scales between 0 and 2, both excluded, so 1.5 is set while 0, 2 and a NaN leave the
    // old scale as it is.
    if (scale > 0 && scale < kTimeScaleLimit) m_fTimeScale = scale;
}

void Runtime::resetTimer() {
    // Keeps the low 31 bits, so the start is never negative: a time of 0x80000005 becomes 5.
    m_iTimerStart = static_cast<int64_t>(Utils::now()) & kLow31Bits;
}

bool Runtime::hasAnimations() const {
    if (!AnimationList::anyRunning()) return false;
    return std::ranges::any_of(getSprites(), [](const Sprite* sprite) { return sprite->getNumAnimations() > 0; });
}

bool Runtime::processAnimations() {
    // Most frames have none to advance, and every actor would be visited for nothing.
    if (!AnimationList::anyRunning()) return false;
    // The walk goes over a copy and skips removed actors, so an animation may remove one.
    m_sprites.forEach([](Sprite* sprite) { sprite->animate(); });
    // Asked again, as the step just made may have ended the last animation.
    return hasAnimations();
}

void Runtime::removeAnimations() {
    m_sprites.forEach([](Sprite* sprite) { sprite->removeAnimations(); });
}

// Listeners

void Runtime::broadcastRuntimeEvent(std::string_view event, RuntimeListener::Argument first,
                                    RuntimeListener::Argument second) {
    // A listener may take itself or another off the list while it is called; one that is removed
    // before its turn is not called.
    m_listeners.forEach([&](RuntimeListener* listener) { listener->runtimeEvent(event, first, second); });
}

void Runtime::initializeHardwareBeforePlaying() {
    // Goes straight to the sprites noted by `addSprite` as needing hardware events, not to the
    // listeners.
    m_hardwareSprites.forEach([](Sprite* sprite) { sprite->runtimeEvent(RT_INITIALIZE_HARDWARE, {}, {}); });
}

void Runtime::shutdownHardwareBeforeStopping() {
    m_hardwareSprites.forEach([](Sprite* sprite) { sprite->runtimeEvent(RT_SHUTDOWN_HARDWARE, {}, {}); });
}

// Sound

void Runtime::setMute(bool mute) {
    m_bMute = mute;
    engine::AudioEngine::sharedInstance()->setBackgroundMusicVolume(mute ? 0 : 1);
    engine::AudioEngine::sharedInstance()->setEffectsVolume(mute ? kMutedEffectsVolume : 1);
    VexlorSoundEngine::setGlobalVolume(mute ? 0 : 1);
}

void Runtime::playRuntimeSound(std::string_view path) {
    // At most one such sound plays at a time.
    stopRuntimeSound();
    m_pRuntimeSound = engine::makeRef<Sound>(std::string(kRuntimeSoundName), std::string(path));
    m_pRuntimeSound->playSound(false);
}

void Runtime::stopRuntimeSound() {
    // The member gives the sound up before it is stopped, so that a call that comes back here
    // meanwhile does not stop it again.
    if (const engine::Ref sound = std::move(m_pRuntimeSound)) sound->stopSound();
}

void Runtime::removeReferenceToSoundChainId(int chainId) {
    const auto hasChain = [&](const Sprite* sprite) { return sprite->getVexlorSoundEngineSoundChainId() == chainId; };
    // The background is asked first, and only the first owner found is cleared.
    Sprite* owner = hasChain(m_pBackground) ? m_pBackground.get() : findFirst(getSprites(), hasChain);
    if (owner) owner->setVexlorSoundEngineSoundChainId(Sprite::kNoSoundChain);
}

void Runtime::removeAllReferencesToSoundChainIds() {
    m_pBackground->setVexlorSoundEngineSoundChainId(Sprite::kNoSoundChain);
    for (Sprite* sprite : getSprites()) sprite->setVexlorSoundEngineSoundChainId(Sprite::kNoSoundChain);
}

// Helpers

void Runtime::_runFrame() {
    if (m_pStage) Physics::sharedInstance()->updateSimulation();
    // Nothing is left to run. If a hat still waits for a key, a click, a tilt or the screen, the
    // project only idles and no stop is announced.
    if (!isRunning() && !m_bStarted && !hasAnimations()) {
        if (!_awaitsInput()) broadcastRuntimeEvent(RT_STOPPED);
        return;
    }

    m_scheduler.runSlices(m_eRunMode);
    for (Sprite* sprite : getSprites()) sprite->updateCostume();
    m_pBackground->updateCostume();
    // This may start scripts, so whether any are running is asked only after it.
    processExternalTriggers();
    const bool isAnimating = processAnimations();
    broadcastRuntimeEvent(RT_ENDOFCYCLE);

    // A condition is polled and can start its script in a later frame, so a started project with
    // such a hat does not count as stopped.
    const bool awaitsCondition = m_bStarted && !_triggers(Trigger::Condition).empty();
    if (!isRunning() && !isAnimating && !awaitsCondition) broadcastRuntimeEvent(RT_STOPPED);
    _purgeDeleted();
}

bool Runtime::_awaitsInput() const {
    constexpr std::array kInputs{Trigger::Key, Trigger::SpriteClicked, Trigger::Tilt, Trigger::Screen};
    return std::ranges::any_of(kInputs, [&](Trigger trigger) { return !_triggers(trigger).empty(); });
}

void Runtime::_purgeDeleted() {
    m_purgeList.forEach([&](Sprite* sprite) {
        // Taken off before the purge, so that a purge begun from within this one does not take the
        // same actor twice, and an actor put on the list again waits for the next purge.
        m_purgeList.remove(sprite);
        sprite->purgeActor();
    });
}

void Runtime::_purgeInstances() {
    // All their scripts in one pass, rather than a pass over all scripts for each of thousands.
    _unregister([](const Script& script) { return script.getHomeSprite()->isInstantiated(); });
    // Their scripts are unregistered by now. The walk goes over a copy, so that a purge may take
    // its actor off the list.
    m_sprites.forEach([](Sprite* sprite) {
        if (sprite->isInstantiated()) sprite->purgeActor();
    });
}

void Runtime::_dropActors() {
    // The temporary reference lives until the call returns, by which time `setBackground` has
    // taken its own.
    setBackground(Sprite::createBackground().get());
    for (const Sprite* sprite : getSprites()) _holdUntilFrameEnds(sprite);
    m_sprites.clear();
    m_hardwareSprites.clear();
    m_vLibraries.clear();
    m_vMissingLibraries.clear();
}

void Runtime::_holdUntilFrameEnds(const engine::Object* object) {
    // Outside a frame no step can be using the object, so it may go at once; null is ignored.
    if (m_bInFrame && object) m_vHeldForFrame.emplace_back(object);
}

void Runtime::_visitAllBlocks(BlockVisitor& visitor) const {
    for (Block* script : m_pBackground->getScripts()) script->visitBlock(visitor);
    for (const Sprite* sprite : getSprites()) {
        for (Block* script : sprite->getScripts()) script->visitBlock(visitor);
    }
}

}
