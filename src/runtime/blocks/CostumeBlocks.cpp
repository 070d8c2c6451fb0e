/*
 * Changes and reports costumes, backgrounds and the skins of skeleton characters. Costume blocks
 * act on the sprite of the calling script, background blocks on the one shared background sprite.
 * Most background changes go through showBackground, which sets the costume and then fires the
 * hats waiting for it; the waiting variant does both itself, so that it can store the name in
 * between. Character blocks work with two sets of skins: the parts stored with the actor and the
 * images its node shows now. Indices are counted from 0 inside and from 1 in the blocks.
 */
#include "runtime/blocks/CostumeBlocks.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "runtime/blocks/EventBlocks.h"
#include "runtime/blocks/StepSupport.h"
#include "runtime/model/Costume.h"
#include "runtime/stage/SpriteObj.h"
#include "runtime/stage/Stage.h"
#include "util/JsonUtils.h"

namespace runtime {

namespace {

// The skin of a part that has none: dressParts starts from it and storedPart falls back to it.
constexpr std::string_view kBlankSkin = "blank";
constexpr std::string_view kEveryPart = "All";

/// The background-change hats that answer every background.
constexpr std::string_view kAnyBackground = "any";

// Stored in the script between turns; its presence tells the waiting block that the background has
// already been changed.
struct BackgroundWait {
    std::string name;
};

// Costumes

/// The index of costume number `choice`, counted from 1, wrapped into the list: any number is allowed.
int indexOfNumber(const Sprite& actor, const BlockValue& choice) {
    // At least 1, so that an actor without costumes does not cause a division by zero.
    const int count = std::max(actor.getNumCostumes(), 1);
    // With 3 costumes, number 5 gives (5 - 1) % 3 = 1, the second. The subtraction is done in 64
    // bits because the smallest int minus 1 would overflow.
    return static_cast<int>((int64_t{choice.getInteger()} - 1) % count);
}

// Only the background is tested; the costume blocks use this to leave it alone while it has
// nothing to show.
bool isBackgroundWithoutCostumes(const Sprite& actor) {
    return &actor == &background() && actor.getNumCostumes() == 0;
}

/// Null when none is shown.
const Costume* currentCostume(const Sprite& actor) {
    if (actor.getCurrentCostume() == Sprite::kNoCostume) return nullptr;
    return actor.getCostume(actor.getCurrentCostume());
}

// Gives a copy, empty when no costume is shown, so the name survives later costume changes.
std::string currentCostumeName(const Sprite& actor) {
    const Costume* costume = currentCostume(actor);
    return costume ? costume->getName() : std::string();
}

/// The first costume whose name starts with `prefix`, or the first of all.
int firstInGroup(const Sprite& actor, std::string_view prefix) {
    // An empty prefix matches every name and so gives index 0.
    for (int index = 0; index < actor.getNumCostumes(); ++index) {
        if (actor.getCostume(index)->getName().starts_with(prefix)) return index;
    }
    return 0;
}

// Backgrounds

/// Starts the scripts that wait for the background now shown, also when it has not changed.
void announceBackground() {
    // Read once, before any script starts, so all hats are tested against the same name.
    const std::string name = currentCostumeName(background());
    theRuntime().fire(Trigger::SceneChange,
                      [&](const Script& script) { return script.hatReads(name) || script.hatReads(kAnyBackground); });
}

void showBackground(int index) {
    // Has to come before the announcement, which takes the name from the costume now shown.
    background().setCostume(index, false);
    announceBackground();
}

// True for a script started by a background-change hat that answers this name or every background.
// A script without a hat block never matches.
bool isWaitingForBackground(const Script& script, std::string_view name) {
    const Block* hat = script.getScriptBlock();
    return hat && hat->getScriptFunc() == StepFunction(registerBackgroundChange) &&
           (script.hatReads(name) || script.hatReads(kAnyBackground));
}

// Finds the next background whose name starts with the prefix, going round past the end. The count
// must not be zero, as it is a divisor; the calling block returns early in that case.
int nextInGroup(const Sprite& stage, std::string_view prefix) {
    const int count = stage.getNumCostumes();
    const int current = stage.getCurrentCostume() == Sprite::kNoCostume ? 0 : stage.getCurrentCostume() % count;
    // Without a prefix every background is a member, so this is a plain step with wrap-around.
    if (prefix.empty()) return (current + 1) % count;
    const auto isMember = [&](int index) { return stage.getCostume(index)->getName().starts_with(prefix); };
    // From outside the group, the first member in list order is taken, not the nearest one after
    // the current. If the group has no members, the background stays.
    if (!isMember(current)) {
        for (int index = 0; index < count; ++index) {
            if (isMember(index)) return index;
        }
        return current;
    }
    // With 4 backgrounds, members 0 and 2 and current 2, step 1 tests 3 and step 2 finds 0. The
    // loop includes step == count, so a sole member finds itself again.
    for (int step = 1; step <= count; ++step) {
        if (isMember((current + step) % count)) return (current + step) % count;
    }
    return current;
}

// Characters

/// The description of the actor's type in the characters document; null for an unknown type.
const util::JsonValue* characterType(const Sprite& actor) {
    // The document is tested first, since it holds no object to search while no characters are
    // available.
    const util::JsonDocument& characters = Sprite::getCharacters();
    return characters.IsObject() ? util::JsonUtils::getObject(characters, actor.getSkeletonType()) : nullptr;
}

/// The texts listed under `member` → `key` of the type; empty where any of it is missing.
std::vector<std::string> listedUnder(const util::JsonValue* type, std::string_view member, std::string_view key) {
    if (!type) return {};
    const util::JsonValue* table = util::JsonUtils::getObject(*type, member);
    return table ? util::JsonUtils::getArrayOfStrings(*table, key) : std::vector<std::string>();
}

bool contains(const std::vector<std::string>& texts, std::string_view text) {
    return std::ranges::find(texts, text) != texts.end();
}

/// The parts that a name stands for: those of its macro, or itself.
std::vector<std::string> partsNamedBy(const util::JsonValue* type, std::string_view name) {
    const util::JsonValue* macros = type ? util::JsonUtils::getObject(*type, "macros") : nullptr;
    // A macro may list several parts, or none, so callers must cope with an empty result.
    if (macros && util::JsonUtils::find(*macros, name)) return util::JsonUtils::getArrayOfStrings(*macros, name);
    return {std::string(name)};
}

// Reads the skin kept with the actor, which can differ from the one its node shows after
// dressParts.
std::string storedPart(const Sprite& actor, std::string_view part) {
    const SkeletonSkins* parts = actor.getSkeletonParts();
    const std::string* skin = parts ? parts->find(part) : nullptr;
    return skin ? *skin : std::string(kBlankSkin);
}

// Puts one skin on a part, or on every part of a macro, and reloads the node's skeleton once at
// the end. Without a skeleton or a node nothing changes.
void dressParts(Sprite& actor, std::string_view name, const BlockValue& skinValue) {
    SpriteObj* node = actor.getSpriteObj();
    if (!actor.getSkeletonParts() || !node) return;
    const util::JsonValue* type = characterType(actor);
    // Starting from a copy of the shown images keeps the slots of all other parts as they are.
    SkeletonSkins slots = node->getSkeletonImages() ? *node->getSkeletonImages() : SkeletonSkins();
    const std::string skin = skinValue.getString();
    for (const std::string& part : partsNamedBy(type, name)) {
        std::string worn(kBlankSkin);
        // A skin counts only when the type lists it as an option for this very part, so within one
        // macro some parts may take it while others go blank. The word "reset" is tried second, so
        // an option of that name would win.
        if (contains(listedUnder(type, "options", part), skin)) {
            worn = skin;
        } else if (skin == "reset") {
            worn = storedPart(actor, part);
        }
        // One part can cover several slots, and they all get the same skin.
        for (const std::string& slot : listedUnder(type, "parts", part)) slots.set(slot, worn);
    }
    // Loads the node directly and hands nothing to the actor, whose own parts are what "reset"
    // goes back to.
    node->loadSkeleton(actor.getSkeletonType(), std::move(slots));
}

/// Takes a whole character, in the shape that "get part All" gives.
void dressCharacter(Sprite& actor, const BlockValue& character) {
    // Every level is tested before anything is applied, so a value of the wrong shape or without a
    // type leaves the character untouched.
    const ValueTable* entries = character.isObject() ? character.getEntries() : nullptr;
    if (!entries) return;
    const BlockValue* type = entries->find("type");
    const BlockValue* parts = entries->find("parts");
    const ValueTable* skins = parts && parts->isObject() ? parts->getEntries() : nullptr;
    if (!type || !skins) return;
    SkeletonSkins dictionary;
    for (const auto& entry : *skins) dictionary.set(entry.name.str(), entry.value.getString());
    // Goes through the actor and not just its node, unlike dressParts.
    actor.loadSkeleton(type->getString(), std::move(dictionary));
}

// Collects the stored parts, not the shown ones. An actor without a skeleton gives an object whose
// "parts" is empty.
BlockValue wholeCharacter(const Sprite& actor) {
    ValueTable parts;
    if (const SkeletonSkins* skins = actor.getSkeletonParts()) {
        for (const auto& [part, skin] : *skins) parts.set(part, skin);
    }
    ValueTable character;
    character.set("parts", BlockValue::createObj(std::move(parts)));
    character.set("type", actor.getSkeletonType());
    return BlockValue::createObj(std::move(character));
}

}

void _doBlockLooksSwitchCostume(Sprite& actor, const BlockValue& choice) {
    if (isBackgroundWithoutCostumes(actor)) return;
    // Anything that is not text is taken as a number; a text is always looked up as a name, even
    // when it consists of digits.
    if (!choice.isText()) {
        actor.setCostume(indexOfNumber(actor, choice), false);
        return;
    }
    const std::string name = choice.getString();
    // Animation names come first, so a costume that shares its name with an animation cannot be
    // reached by that name.
    if (actor.hasSkeletonAnimation(name)) {
        actor.setSkeletonAnimation(name);
        // For a character, costume 0 is the one treated as the skeleton; the next-costume and
        // costume-name blocks test for it.
        actor.setCostume(0, false);
    } else if (name == "live video" || name == "video frame") {
        // The flag is true only for "video frame", and false for "live video".
        actor.useVideoAsCostume(name == "video frame");
    } else {
        actor.setCostume(actor.getCostumeIdxByName(name), true);
    }
}

// Costumes

Step blockLooksSwitchCostume(Script& script, const Args& args) {
    _doBlockLooksSwitchCostume(actorOf(script), args.value(0));
    return Step::Done;
}

Step blockLooksNextCostume(Script& script, const Args&) {
    Sprite& actor = actorOf(script);
    if (isBackgroundWithoutCostumes(actor)) return Step::Done;
    // A character showing its skeleton has its skeleton updated instead of moving on to another
    // costume.
    if (actor.getSkeletonParts() && actor.getCurrentCostume() == 0) {
        if (SpriteObj* node = actor.getSpriteObj()) node->updateSkeleton();
        return Step::Done;
    }
    actor.setCostume(actor.getCurrentCostume() + 1, false);
    return Step::Done;
}

Step blockLooksFirstCostumeInGroup(Script& script, const Args& args) {
    Sprite& actor = actorOf(script);
    if (isBackgroundWithoutCostumes(actor)) return Step::Done;
    const std::string prefix = args.text(0);
    // The call both tries the prefix as an animation and reports whether it took; only when it did
    // not are the costumes searched.
    if (actor.setSkeletonAnimation(prefix)) {
        actor.setCostume(0, false);
        return Step::Done;
    }
    actor.setCostume(firstInGroup(actor, prefix), false);
    return Step::Done;
}

Step blockLooksNextCostumeInGroup(Script& script, const Args& args) {
    Sprite& actor = actorOf(script);
    if (isBackgroundWithoutCostumes(actor)) return Step::Done;
    const std::string prefix = args.text(0);
    // The number of steps is optional and defaults to 1 when the block has a single socket.
    const int steps = args.size() > 1 ? args.integer(1) : 1;
    if (actor.setSkeletonAnimation(prefix)) {
        actor.setCostume(0, false);
    } else if (actor.getNumCostumes() > 0) {
        actor.nextCostumeInGroup(prefix, steps);
    }
    return Step::Done;
}

BlockValue valueLooksCostumeNum(Script& script, const Args&) {
    return actorOf(script).getCurrentCostume() + 1;
}

BlockValue valueLooksCostumeName(Script& script, const Args&) {
    const Sprite& actor = actorOf(script);
    if (isBackgroundWithoutCostumes(actor)) return BlockValue::emptyText();
    // While the skeleton is shown, the name reported is that of the animation, not of costume 0.
    if (actor.getSkeletonParts() && actor.getCurrentCostume() == 0) return actor.getCurrentAnimation();
    return currentCostumeName(actor);
}

// Backgrounds

Step blockLooksBackgroundColor(Script&, const Args& args) {
    // Read before the stage is tested, so a reporter in the socket runs even without a stage.
    const std::string color = args.text(0);
    if (theRuntime().hasStage()) theRuntime().getStage()->stageSetBackgroundColor(color);
    return Step::Done;
}

Step blockLooksSwitchBackground(Script&, const Args& args) {
    const Sprite& stage = background();
    if (stage.getNumCostumes() == 0) return Step::Done;
    const BlockValue choice = args.value(0);
    int index = 0;
    if (!choice.isText()) {
        const int64_t exact = int64_t{choice.getInteger()} - 1;
        // A number outside the list does nothing here, whereas the waiting variant wraps it: with
        // 3 backgrounds, 5 is ignored by this block but shows the second one there. The range test
        // comes first because 64-bit values can fall outside int and would change in the cast.
        if (!std::in_range<int>(exact) || !stage.hasCostumeIdx(static_cast<int>(exact))) return Step::Done;
        index = static_cast<int>(exact);
    } else {
        const std::string name = choice.getString();
        // An unknown name returns before showBackground, so no hats are started either.
        if (!stage.hasCostumeWithName(name)) return Step::Done;
        index = stage.getCostumeIdxByName(name);
    }
    showBackground(index);
    return Step::Done;
}

Step blockLooksSwitchBackgroundAndWait(Script& script, const Args& args) {
    // On later turns the data exists, so the sockets are not read again and the block only checks
    // whether any matching script still runs. It waits for the stored name, even if another
    // background has been shown since.
    if (const BackgroundWait* wait = script.getData<BackgroundWait>()) {
        const std::string& name = wait->name;
        return waitUntil(
            !theRuntime().isAnyRunning([&](const Script& each) { return isWaitingForBackground(each, name); }));
    }

    Sprite& stage = background();
    const BlockValue choice = args.value(0);
    stage.setCostume(choice.isText() ? stage.getCostumeIdxByName(choice.getString()) : indexOfNumber(stage, choice),
                     false);
    // Nothing is shown, so there is no name to wait for: the block finishes without storing data
    // or starting hats.
    if (!currentCostume(stage)) return Step::DoneAndYield;
    // Stored before the hats fire, with the name the background really has and not the text of the
    // socket.
    script.setData(BackgroundWait{currentCostumeName(stage)});
    announceBackground();
    // Gives the started scripts a turn before the first check.
    return Step::Wait;
}

Step blockLooksNextBackground(Script&, const Args&) {
    const Sprite& stage = background();
    const int count = stage.getNumCostumes();
    if (count == 0) return Step::Done;
    // With nothing shown, -1 makes the next index 0. From the last of 3, (2 + 1) % 3 also gives 0.
    const int current = stage.getCurrentCostume() == Sprite::kNoCostume ? -1 : stage.getCurrentCostume();
    showBackground((current + 1) % count);
    return Step::Done;
}

Step blockLooksFirstBackgroundInGroup(Script&, const Args& args) {
    // The prefix is evaluated even when there are no backgrounds and the block then does nothing.
    const std::string prefix = args.text(0);
    if (background().getNumCostumes() == 0) return Step::Done;
    // When no name matches, firstInGroup gives 0, so the first background is shown and its hats
    // start.
    showBackground(firstInGroup(background(), prefix));
    return Step::Done;
}

Step blockLooksNextBackgroundInGroup(Script&, const Args& args) {
    const std::string prefix = args.text(0);
    if (background().getNumCostumes() == 0) return Step::Done;
    showBackground(nextInGroup(background(), prefix));
    return Step::Done;
}

BlockValue valueLooksBackground(Script&, const Args&) {
    const Sprite& stage = background();
    // Zero stands for no backgrounds, since real numbers start at 1.
    return stage.getNumCostumes() == 0 ? 0 : stage.getCurrentCostume() + 1;
}

BlockValue valueLooksBackgroundName(Script&, const Args&) {
    return currentCostumeName(background());
}

// Characters

Step blockLooksSetCharacterPart(Script& script, const Args& args) {
    const std::string name = args.text(0);
    const BlockValue skin = args.value(1);
    // The whole-character name expects an object in the second socket; every other name expects a
    // skin.
    if (name == kEveryPart) {
        dressCharacter(actorOf(script), skin);
    } else {
        dressParts(actorOf(script), name, skin);
    }
    return Step::Done;
}

BlockValue valueLooksGetCharacterPart(Script& script, const Args& args) {
    const Sprite& actor = actorOf(script);
    const std::string name = args.text(0);
    // Comes before the skeleton test, so the answer is an object even for an actor that is no
    // character.
    if (name == kEveryPart) return wholeCharacter(actor);
    if (!actor.getSkeletonParts()) return kBlankSkin;
    // Answered before the macros are looked up, so a macro or part called "type" cannot be read
    // here.
    if (name == "type") return actor.getSkeletonType();

    const std::vector<std::string> parts = partsNamedBy(characterType(actor), name);
    // A macro is represented by its first part: one that stands for two arms answers with the skin
    // of the first. An empty macro falls back to its own name.
    const std::string key = parts.empty() ? name : parts.front();
    const SpriteObj* node = actor.getSpriteObj();
    const SkeletonSkins* shown = node ? node->getSkeletonImages() : nullptr;
    // The shown image is preferred, so a skin set by dressParts is reported; the stored part
    // answers only when the node has no image under that key.
    if (const std::string* skin = shown ? shown->find(key) : nullptr) return *skin;
    return storedPart(actor, key);
}

}
