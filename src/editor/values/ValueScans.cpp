/*
 * Collects the names that the value editors offer, by reading the live project through the Runtime
 * singleton. Messages and animations have no list of their own here, so their names are gathered
 * by walking scripts and reading the literal sockets of known steps. The other scans copy names
 * from actors, the stage, the tile sets, the level summaries or the character data. Results are
 * fresh copies, which go stale once the project changes. Only the script walks drop duplicates.
 */
#include "editor/values/ValueScans.h"

#include <algorithm>
#include <functional>

#include "engine/skeleton/SkeletonData.h"
#include "runtime/levels/LevelSummary.h"
#include "runtime/model/Costume.h"
#include "runtime/model/Label.h"
#include "runtime/model/Sound.h"
#include "runtime/model/Sprite.h"
#include "runtime/scheduler/Runtime.h"
#include "runtime/stage/Stage.h"
#include "runtime/stage/TileLayer.h"
#include "util/JsonUtils.h"

namespace editor {

using runtime::Block;
using runtime::Runtime;
using runtime::Sprite;

namespace {

// Steps whose socket 0 holds a message name. A message step missing here keeps its names out of
// the list.
constexpr std::string_view kMessageSteps[] = {"blockControlPostMessageAndWait", "blockControlPostMessage",
                                              "blockControlBroadcastWait", "registerBroadcastTrigger",
                                              "blockControlBroadcast"};

// Steps that carry an animation name, in the first socket of a reporter and in the last one of
// other blocks.
constexpr std::string_view kAnimationSteps[] = {
    "valueAnimationIsRunning",      "blockAnimationStop",           "blockAnimationWaitFor",
    "blockAnimationAnimate",        "blockAnimationSimpleBezierTo", "blockAnimationSimpleBezierBy",
    "blockAnimationSimpleRotateTo", "blockAnimationSimpleRotateBy", "blockAnimationSimpleScaleTo",
    "blockAnimationSimpleScaleBy",  "blockAnimationSimpleMoveTo",   "blockAnimationSimpleMoveBy",
    "registerAnimationDone"};

bool isOneOf(const Block& block, std::span<const std::string_view> steps) {
    return std::ranges::find(steps, block.getStepName()) != steps.end();
}

/// The sockets of a block, or of a reporter lying alone, which keeps them itself.
const runtime::Label* socketsOf(const Block& block) {
    if (block.getBlockType() == runtime::BlockType::Block) return block.getLabel();
    // A block of another type is taken to be a label itself, so the cast relies on scripts holding
    // nothing else.
    return static_cast<const runtime::Label*>(&block);
}

/// A literal socket's text; a missing socket and a reporter read as the empty text.
std::string socketText(const Block& block, int index) {
    const runtime::Label* label = socketsOf(block);
    return label && label->isLiteralAt(index) ? label->getLiteralAt(index).getString() : std::string();
}

// Keeps the order of first appearance and skips the empty text, which is how socketText reports a
// reporter or a missing socket.
void appendNew(NameList& names, std::string name) {
    if (!name.empty() && std::ranges::find(names, name) == names.end()) names.push_back(std::move(name));
}

/// Visits every block of a script: each block, then its mouths, then the one after it. Loops, so that no script is
/// too long for it.
void walk(const Block* top, const std::function<void(const Block&)>& visit) {
    std::vector<const Block*> pending{top};
    while (!pending.empty()) {
        const Block* block = pending.back();
        pending.pop_back();
        if (!block) continue;
        visit(*block);
        // The last one pushed is visited first, so the next block goes in before the mouths and
        // the mouths go in backwards. With two mouths the stack holds next, mouth 1, mouth 0, and
        // mouth 0 is walked to its end first. Null entries are dropped when popped.
        pending.push_back(block->getNext());
        for (int i = block->getNumContainers() - 1; i >= 0; --i) pending.push_back(block->getContainerAt(i));
    }
}

bool isStage(const Sprite* actor) {
    return actor && actor == Runtime::sharedInstance()->getBackground();
}

// Does not look for duplicates: a name that both the actor and the stage use is listed twice.
void appendAll(NameList& names, const std::vector<std::string>& more) {
    names.insert(names.end(), more.begin(), more.end());
}

// Passes null through, so lookups can be chained and only the last result needs a check. The name
// is referenced with its length rather than copied, and so need not end in a zero.
const rapidjson::Value* member(const rapidjson::Value* object, std::string_view name) {
    if (!object || !object->IsObject()) return nullptr;
    const auto found = object->FindMember(rapidjson::StringRef(name.data(), name.size()));
    return found == object->MemberEnd() ? nullptr : &found->value;
}

const rapidjson::Value* characterOptions(const Sprite& actor) {
    return member(member(&Sprite::getCharacters(), actor.getSkeletonType()), "options");
}

}

// A null leftOut matches no actor, so all of them are listed.
NameList scanActors(const Sprite* leftOut) {
    NameList names;
    for (const auto& actor : Runtime::sharedInstance()->getSprites()) {
        if (actor.get() != leftOut) names.push_back(actor->getLabel());
    }
    return names;
}

void _scanEvents(NameList& names, const Block* top) {
    walk(top, [&](const Block& block) {
        if (isOneOf(block, kMessageSteps)) appendNew(names, socketText(block, 0));
    });
}

NameList scanEvents(const Sprite* actor) {
    NameList names;
    Runtime& runtime = *Runtime::sharedInstance();
    for (const auto& each : runtime.getSprites()) {
        // With an actor given, the scripts of the others are skipped.
        if (actor && each.get() != actor) continue;
        for (const Block* script : each->getScripts()) _scanEvents(names, script);
    }
    // The stage is not among the sprites and needs its own pass, either when everything is scanned
    // or when it is the actor asked for.
    if (const Sprite* stage = runtime.getBackground(); stage && (!actor || actor == stage)) {
        for (const Block* script : stage->getScripts()) _scanEvents(names, script);
    }
    // Sorting waits until all scripts are in, since the walks append in the order of discovery.
    std::ranges::sort(names);
    return names;
}

void _scanAnimations(NameList& names, const Block* top) {
    walk(top, [&](const Block& block) {
        if (!isOneOf(block, kAnimationSteps)) return;
        if (block.getBlockType() == runtime::BlockType::Label) return appendNew(names, socketText(block, 0));
        const runtime::Label* label = socketsOf(block);
        // For a block with three sockets this reads index 2. The check on the count keeps the
        // index from becoming -1.
        if (label && label->getNumSockets() > 0) appendNew(names, socketText(block, label->getNumSockets() - 1));
    });
}

NameList scanAnimations(const Sprite* actor) {
    NameList names;
    if (!actor) return names;
    for (const Block* script : actor->getScripts()) _scanAnimations(names, script);
    return names;
}

NameList scanMethods(const Sprite* actor) {
    NameList names;
    const auto& actors = Runtime::sharedInstance()->getSprites();
    // An actor that is not among the sprites, such as the stage, ends the search at end() and
    // gives an empty list. So does null when there are no sprites.
    const auto found =
        actor ? std::ranges::find(actors, actor, [](const auto& each) { return each.get(); }) : actors.begin();
    if (found == actors.end()) return names;
    for (const Block* script : (*found)->getScripts()) {
        // Only the top block of each script is looked at, as the definition heads its script; the
        // function's name is that block's own name.
        if (script && script->getStepName() == "registerFunction") names.push_back(script->getName());
    }
    return names;
}

NameList scanVariables(const Sprite* actor) {
    NameList names;
    if (!actor) return names;
    appendAll(names, actor->getVariableNames());
    const Sprite* stage = Runtime::sharedInstance()->getBackground();
    // The stage's variables follow the actor's own. When the actor is the stage, they are already
    // in.
    if (stage && !isStage(actor)) appendAll(names, stage->getVariableNames());
    return names;
}

NameList scanLists(const Sprite* actor) {
    NameList names;
    if (!actor) return names;
    // Null when the actor is the stage itself, so that its names are not added a second time
    // below.
    const Sprite* stage = isStage(actor) ? nullptr : Runtime::sharedInstance()->getBackground();
    appendAll(names, actor->getLists().keys());
    if (stage) appendAll(names, stage->getLists().keys());
    // Variables are offered as well, after all the lists.
    appendAll(names, actor->getVariables().keys());
    if (stage) appendAll(names, stage->getVariables().keys());
    return names;
}

NameList scanCostumes(const Sprite* actor) {
    NameList names;
    if (!actor) return names;
    // Animations are listed only for an actor with skeleton parts; a skeleton alone is not enough.
    if (actor->getSkeletonParts()) {
        if (const engine::SkeletonData* skeleton = actor->getSkeleton()) {
            for (const auto& animation : skeleton->getAnimations()) names.push_back(animation.name);
        }
    }
    for (int i = 0; i < actor->getNumCostumes(); ++i) {
        const std::string& name = actor->getCostume(i)->getName();
        if (name != "blank" && name != "blank.png") names.push_back(name);
    }
    return names;
}

NameList scanSounds(const Sprite* actor) {
    NameList names;
    if (!actor) return names;
    for (int i = 0; i < actor->getNumSounds(); ++i) names.push_back(actor->getSound(i)->getName());
    return names;
}

void scanTiles(NameList& names) {
    runtime::Stage* stage = Runtime::sharedInstance()->getStage();
    // Tile set names come from the class, not from this layer, but are offered only while the
    // stage has one.
    if (stage && stage->getTileLayer()) appendAll(names, runtime::TileLayer::getTileSetInternalNames());
}

void scanLevels(NameList& names) {
    for (const runtime::LevelSummary* level : Runtime::sharedInstance()->getLevelSummaries()) {
        if (level) names.push_back(level->getName());
    }
}

NameList scanCharacterParts(const Sprite& actor) {
    NameList names;
    const rapidjson::Value* options = characterOptions(actor);
    if (!options || !options->IsObject()) return names;
    for (const auto& part : options->GetObject())
        names.emplace_back(part.name.GetString(), part.name.GetStringLength());
    // An empty set of parts stays empty, without a lone "All".
    if (!names.empty()) names.emplace_back("All");
    return names;
}

NameList scanCharacterSkins(const Sprite& actor, std::string_view part) {
    NameList names;
    const rapidjson::Value* skins = member(characterOptions(actor), part);
    // An unknown part gives an empty list, without "reset". A known part whose entry is not an
    // array still gives "reset" alone.
    if (!skins) return names;
    if (skins->IsArray()) {
        for (const auto& skin : skins->GetArray()) {
            if (skin.IsString()) names.emplace_back(skin.GetString(), skin.GetStringLength());
        }
    }
    names.emplace_back("reset");
    return names;
}

}
