// An actor's life: how it is made, copied and removed, and its scripts and variables.

#include "runtime/model/Sprite.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "runtime/blocks/FunctionBlocks.h"
#include "runtime/model/Block.h"
#include "runtime/model/Costume.h"
#include "runtime/model/Sound.h"
#include "runtime/model/actor/InterLevelState.h"
#include "runtime/model/actor/MediaList.h"
#include "runtime/model/actor/ProjectEditorViewState.h"
#include "runtime/physics/Physics.h"
#include "runtime/scheduler/Runtime.h"
#include "runtime/sound/VexlorSoundEngine.h"
#include "runtime/stage/SpriteObj.h"
#include "runtime/stage/Stage.h"
#include "util/text/Text.h"

namespace runtime {
namespace {

constexpr std::string_view kLabelFormat = "TEXT_IDE_UNIQUE_SPRITE_NAME_FORMAT";

Runtime& runtime() {
    return *Runtime::sharedInstance();
}

/// Gathers the labels once, since the thousandth clone has a thousand names to try.
NameTest labelsInUse() {
    // The views point into the actors' own label strings, so the test must be used before an actor
    // goes or is renamed.
    std::unordered_set<std::string_view> labels(runtime().getSprites().size());
    for (const Sprite* actor : runtime().getSprites()) labels.insert(actor->getLabel());
    return [labels = std::move(labels)](std::string_view label) { return labels.contains(label); };
}

}

// Each actor starts with empty lists of its own. They are held by shared pointers so that an
// instance can take over those of its source.
Sprite::Sprite()
    : m_pCostumes(std::make_shared<MediaList<Costume>>()), m_pSounds(std::make_shared<MediaList<Sound>>()) {}

Sprite::~Sprite() = default;

// Making

engine::Ref<Sprite> Sprite::createBackground() {
    return engine::makeRef<Sprite>();
}

// Takes the label as it is; `createSprite` and `clone` make it unique beforehand.
engine::Ref<Sprite> Sprite::_create(std::string_view label) {
    const auto actor = engine::makeRef<Sprite>();
    actor->setLabel(label);
    actor->m_pNode = SpriteObj::createFromFile(actor, Costume::kBlankUrl);
    actor->m_pNode->setName(label);
    return actor;
}

Sprite* Sprite::createSprite(const SpriteProperties& properties) {
    // Only actors that the runtime knows count as using a label, so register this one before
    // making another of the same name.
    const auto actor = _create(uniqueName(properties.label, kLabelFormat, 1, labelsInUse()));
    actor->m_bDraggable = properties.draggable;

    SpriteObj& node = *actor->m_pNode;
    const Stage& stage = *runtime().getStage();
    Physics::sharedInstance()->addBody(&node, {});
    // `x` and `y` are offsets from the middle of the stage, and `y` is subtracted: on a stage of
    // 480 by 320, (10, 20) becomes (250, 140).
    node.spriteSetPosition(stage.getWidth() / 2 + properties.x, stage.getHeight() / 2 - properties.y);
    node.spriteSetRotateLock(properties.rotateLock);
    node.spriteSetScale(properties.scale);
    node.setVisible(!properties.isHidden);
    if (properties.zIndex) node.spriteSetZIndex(*properties.zIndex);
    if (properties.skeletonType && properties.skeletonParts) actor->_becomeCharacter(properties);
    node.spriteSetRotation(properties.rotation);
    // The pool holds the actor from here on. Whoever needs it beyond the pool's next drain must
    // take a reference.
    return engine::autorelease(actor);
}

void Sprite::_becomeCharacter(const SpriteProperties& properties) {
    if (!properties.skeletonType || !properties.skeletonParts) return;
    // The flag is set before the skeleton is loaded, so that it already holds when the skins are
    // chosen. `_copyBodyAndSkeleton` keeps the same order.
    setHasCourseOrProjectCharacterSkins(properties.hasCourseOrProjectCharacterSkins);
    addCostume(engine::makeRef<Costume>(std::string(kSkeletonCostumeName), std::string(Costume::kBlankUrl)));
    setCostume(0);
    loadSkeleton(*properties.skeletonType, *properties.skeletonParts);
}

Sprite* Sprite::registerSprite(Sprite* actor) {
    // Null passes through, so the result of a failed creation can be handed in directly.
    if (!actor) return nullptr;
    runtime().addSprite(actor);
    runtime().getStage()->stageAdd(actor);
    return actor;
}

Sprite* Sprite::addSpriteLibrary(std::string_view name) {
    Sprite* library = engine::create<Sprite>();
    library->setLabel(name);
    runtime().addLibrary(library);
    return library;
}

Sprite* Sprite::getSpriteByName(std::string_view label) {
    return runtime().getSpriteByName(label);
}

// Copying

engine::Ref<Sprite> Sprite::clone(bool deep) {
    // The steps below depend on their order. The costumes must be there before `_copyLooks`
    // selects one by its index, and the scripts come last, so that their hats start to listen on
    // an actor that is registered and complete.
    if (!m_pNode) return nullptr;
    const auto copy = _create(numberedName(m_sLabel, kLabelFormat, 1, labelsInUse()));
    copy->_copySettings(*this);
    if (deep) {
        copy->_copyMedia(*this);
    } else {
        copy->_becomeInstanceOf(*this);
    }
    copy->m_variables = m_variables.makeCopy();
    copy->m_varTransient = m_varTransient.makeCopy();
    copy->m_lists = m_lists.makeCopy();
    copy->_copyLooks(*this);
    registerSprite(copy);
    copy->_copyBodyAndSkeleton(*this);
    copy->_copyScripts(*this, deep);
    return copy;
}

void Sprite::_copySettings(const Sprite& source) {
    m_sClassname = source.m_sClassname;
    m_vTags = source.m_vTags;
    m_pen = source.m_pen;
    const Voice& voice = source.m_voice;
    // The fields left out fall back to their defaults. The sound chain must not be carried over:
    // `deleteActor` frees it, and would take it from the other actor too.
    m_voice = {.volume = voice.volume, .reverb = voice.reverb, .delay = voice.delay, .distortion = voice.distortion};
}

void Sprite::_copyMedia(const Sprite& source) {
    for (const Costume* costume : source.getCostumes()) {
        getCostumes().push_back(costume->copyAs(costume->getName()));
    }
    // Each sound is made anew from its name and url, so its path is resolved again and its volume
    // starts at 1.
    for (const Sound* sound : source.getSounds())
        getSounds().push_back(engine::makeRef<Sound>(sound->getName(), sound->getUrl()));
}

void Sprite::_becomeInstanceOf(const Sprite& source) {
    m_bInstantiated = true;
    // An instance of an instance names the first actor: a clone of "Cat" and a clone of that clone
    // both give "Cat".
    m_sInstantiatedFrom = source.m_bInstantiated ? source.m_sInstantiatedFrom : source.m_sLabel;
    // Both actors now hold the same list, so a costume or sound added through one shows up in the
    // other.
    m_pCostumes = source.m_pCostumes;
    m_pSounds = source.m_pSounds;
}

void Sprite::_copyLooks(const Sprite& source) {
    m_pNode->clone(source.m_pNode);
    // The index suffices because the copy has the same costumes in the same order.
    setCostume(source.m_iCurrentCostume);
    showLabel(source.m_pNode->spriteGetLabel());
}

void Sprite::_copyBodyAndSkeleton(const Sprite& source) {
    Physics& physics = *Physics::sharedInstance();
    PhysicsBodyOpts body = physics.getSpriteProperties(source.m_pNode);
    // The copy's body is added movable and free to turn, whatever the source's is; the other
    // options are carried over.
    body.isStatic = false;
    body.rotateLock = false;
    physics.addBody(m_pNode, body);

    const Character& character = source.m_character;
    setHasCourseOrProjectCharacterSkins(character.hasOwnSkins);
    if (character.parts) loadSkeleton(character.type, *character.parts);
    m_pNode->clonePart2(source.m_pNode);
}

void Sprite::_copyScripts(const Sprite& source, bool deep) {
    // An instance holds the very blocks of its source, so an edit of one is seen by both. A deep
    // copy gets blocks of its own.
    for (Block* script : source.m_vScripts) m_vScripts.emplace_back(deep ? script->clone(true) : script);
    ++m_iScriptChanges;
    runtime().registerScripts(this);
}

// Removing and resetting

void Sprite::deleteActor() {
    if (m_voice.chainId != kNoSoundChain) VexlorSoundEngine::freeSoundChain(m_voice.chainId);
    runtime().addToPurge(this);
}

void Sprite::purgeActor() {
    runtime().removeSprite(this);
}

// Costumes, scripts and lists are left alone here.
void Sprite::cleanup() {
    m_sText.clear();
    resetVariables();
    m_lastCollision = {};
    m_lastActorCollision = {};
    m_fVideoUpdated = 0;
    // The stage's own actor senses colour in the camera picture too.
    m_lastVideoColorCenter = runtime().getStage()->getCanvasSize().center();
    // The background and libraries have no node.
    if (m_pNode) m_pNode->spriteSetSpriteImg(nullptr);
}

// Identity

bool Sprite::hasTag(std::string_view tag) const {
    return std::ranges::find(m_vTags, tag) != m_vTags.end();
}

void Sprite::setViewState(editor::ProjectEditorViewState* state) {
    m_pViewState = state;
}

// Scripts

void Sprite::insertScriptAt(Block* script, int index) {
    // With three scripts, 0 to 2 insert before the script at that place, while 3 and -1 append.
    const bool isInside = index >= 0 && index < std::ssize(m_vScripts);
    m_vScripts.emplace(isInside ? m_vScripts.begin() + index : m_vScripts.end(), script);
    ++m_iScriptChanges;
}

void Sprite::adjustScriptIndex(Block* script, int index) {
    // The list may hold the last reference, so this one keeps the block alive between its removal
    // and its return.
    const engine::Ref held(script);
    std::erase(m_vScripts, held);
    ++m_iScriptChanges;
    // The index counts in the list without the script: moving A to 2 in A, B, C gives B, C, A. A
    // negative index means the front here, whereas `insertScriptAt` would append.
    insertScriptAt(script, std::max(index, 0));
}

Block* Sprite::findBlock(int webId) const {
    for (Block* script : m_vScripts) {
        if (Block* found = script->findBlock(webId)) return found;
    }
    return nullptr;
}

Block* Sprite::findFunction(const Name& name) const {
    // The index holds plain pointers into the list of scripts, so it must be checked before each
    // use.
    const Functions& index = m_functions;
    // The count and the place of the list catch a change made through a reference that `getScripts` gave earlier.
    if (!index.made || index.edits != Block::getEditCount() || index.changes != m_iScriptChanges ||
        index.count != m_vScripts.size() || index.first != m_vScripts.data()) {
        _indexFunctions();
    }
    for (const auto& [each, definition] : index.byName) {
        if (each == name) return definition;
    }
    return nullptr;
}

void Sprite::_indexFunctions() const {
    Functions& index = m_functions;
    index.byName.clear();
    for (Block* script : m_vScripts) {
        if (script->getScriptFunc() != registerFunction) continue;
        const Name& name = script->getNameKey();
        // The first definition of a name wins, and later ones are left out.
        if (std::ranges::none_of(index.byName, [&](const auto& entry) { return entry.first == name; })) {
            index.byName.emplace_back(name, script);
        }
    }
    // These are what `findFunction` compares at the next call. They are taken after the scan, so
    // that they describe the list just indexed.
    index.made = true;
    index.edits = Block::getEditCount();
    index.changes = m_iScriptChanges;
    index.count = m_vScripts.size();
    index.first = m_vScripts.data();
}

void Sprite::dumpScripts() const {
    engine::log("== sprite scripts:[");
    for (size_t index = 0; index < m_vScripts.size(); ++index)
        engine::log("== {}{} {}", Utils::ppIndent(1), index, m_vScripts[index]->getStepName());
    engine::log("== ]");
}

// Variables

void Sprite::resetVariables() {
    m_varTransient.clear();
    for (const auto& entry : m_varDefaults) {
        if (entry.value.isNil()) continue;
        // Going by way of nil moves the name to the end even when its value has not changed, so that the order of the
        // saved variables does not depend on what the last run did.
        m_variables.set(entry.name, BlockValue::getNil());
        // A copy goes in, so that what a run does to the variable cannot reach the default.
        m_variables.set(entry.name, entry.value.makeCopy());
    }
}

void Sprite::saveInterLevelState(InterLevelState& state) const {
    // The saved actor only carries data: it has no node, and neither the runtime nor the stage is
    // told of it.
    state.setSpriteState(_cloneToPersistAcrossLevels());
}

void Sprite::restoreInterLevelState(const InterLevelState& state) {
    // Without a saved state, the variables and lists stay as they are.
    if (const Sprite* saved = state.getSpriteState()) _copyCodeState(*saved);
}

engine::Ref<Sprite> Sprite::_cloneToPersistAcrossLevels() const {
    const auto copy = engine::makeRef<Sprite>();
    copy->_copyCodeState(*this);
    return copy;
}

// `source` must be another actor, since the defaults are cleared before those of `source` are
// read.
void Sprite::_copyCodeState(const Sprite& source) {
    m_variables = source.m_variables.makeCopy();
    m_lists = source.m_lists.makeCopy();
    m_varDefaults.clear();
    for (const auto& entry : source.m_varDefaults) {
        const BlockValue* present = source.m_variables.find(entry.name);
        // The present value becomes the default: a score that defaults to 0 and stands at 7 is
        // saved with 7 as both, so a later `resetVariables` gives 7. A default whose variable is
        // missing is copied unchanged.
        m_varDefaults.set(entry.name, (present ? *present : entry.value).makeCopy());
    }
}

// The network

void Sprite::beginNetworkRequest() {
    // This has to run before the request is sent, or it could wipe out the answer.
    m_sNetworkResponse.clear();
    m_bNetworkDone = false;
}

void Sprite::networkAPICallback(std::string_view body) {
    if (!body.empty()) m_sNetworkResponse = body;
    // Set even for an empty body, so that a script waiting for the answer can go on.
    m_bNetworkDone = true;
}

}
