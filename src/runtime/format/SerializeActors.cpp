// Actors and code libraries.

#include "runtime/format/Sections.h"
#include "runtime/format/Serialize.h"
#include "runtime/model/Costume.h"
#include "runtime/model/Sound.h"
#include "runtime/model/Sprite.h"
#include "runtime/physics/Physics.h"
#include "runtime/scheduler/Runtime.h"
#include "runtime/stage/SpriteObj.h"
#include "runtime/stage/Stage.h"
#include "util/BlockValueJson.h"
#include "util/files/Paths.h"
#include "util/text/Numbers.h"

namespace runtime {

using namespace format;

namespace {

// Converts actors and code libraries between JSON and the runtime's Sprite objects, and holds the
// costume, sound and list helpers that other sections share. Reading an actor makes it from its
// placement first, then fills in its variables, registers it, and adds body, costumes, sounds,
// lists and scripts to the registered actor. Writing goes the other way and turns positions and
// costume indices back into the document's own terms. A library passes through a shorter path with
// just its label, data and scripts. Options such as the library folder come from the context of
// the last whole read or write.
bool isCollection(const JsonValue& value) {
    return value.IsArray() || value.IsObject();
}

// Centres may be stored as text or as a number: "12.5" and 12.5 both give 12.5. Text is tried
// first, and a member that is neither gives 0.
double centreCoordinate(const JsonValue& costume, std::string_view key) {
    const auto text = findText(costume, key);
    return text ? Utils::parseFloat(*text) : findNumber(costume, key).value_or(0);
}

// Keeps "no skins" apart from "no skin chosen": anything but an object gives nullopt, while {}
// gives an empty set. Parts whose value is not a string are passed over.
std::optional<SkeletonSkins> readSkins(const JsonValue& parts) {
    if (!parts.IsObject()) return std::nullopt;
    SkeletonSkins skins;
    for (const auto& part : parts.GetObject()) {
        if (part.value.IsString()) skins.set(JsonUtils::view(part.name), std::string(JsonUtils::view(part.value)));
    }
    return skins;
}

SpriteProperties readProperties(const JsonValue& object) {
    SpriteProperties properties{
        .label = textOf(object, "label"),
        .x = findNumber(object, "x").value_or(0),
        .y = findNumber(object, "y").value_or(0),
        .scale = findNumber(object, "scale").value_or(0),
        .rotation = findNumber(object, "rotation").value_or(0),
        .rotateLock = static_cast<RotateLock>(findWhole(object, "rotateLock").value_or(0)),
        .isHidden = JsonUtils::getBoolean(object, "isHidden"),
        .draggable = JsonUtils::getBoolean(object, "draggable"),
        .skeletonParts = readSkins(memberOf(object, "skeletonParts")),
        .hasCourseOrProjectCharacterSkins = Serialize::getContext().m_bHasCharacterSkins,
    };
    // Depth and skeleton type are assigned only when the document has them in the right kind, so
    // that otherwise the defaults of SpriteProperties stand.
    if (findNumber(object, "zIndex")) properties.zIndex = JsonUtils::getIntegerHandlingOverflow(object, "zIndex");
    if (const auto type = findText(object, "skeletonType")) properties.skeletonType = *type;
    return properties;
}

// Needs the actor's node to exist already. Without a "physics" object the body stays as it was
// made.
void readBody(SpriteObj* node, const JsonValue& physics) {
    if (!physics.IsObject()) return;
    const PhysicsBodyOpts defaults;
    // Starting from the node's current options carries over whatever is not assigned below. The
    // six members that are assigned fall back to the defaults of PhysicsBodyOpts when absent, not
    // to the node's current values.
    PhysicsBodyOpts body = Physics::sharedInstance()->getSpriteProperties(node);
    body.isStatic = JsonUtils::getBoolean(physics, "isStatic", defaults.isStatic);
    body.isActive = JsonUtils::getBoolean(physics, "isActive", defaults.isActive);
    body.geometry = findText(physics, "geometry").value_or(defaults.geometry);
    body.density = findNumber(physics, "density").value_or(defaults.density);
    body.friction = findNumber(physics, "friction").value_or(defaults.friction);
    body.restitution = findNumber(physics, "restitution").value_or(defaults.restitution);
    Physics::sharedInstance()->updateBody(node, body);
}

// Appends to the costumes the actor already has. If it was made with one costume and the document
// lists blank, A and B, the stored blank is dropped and A and B are added. That gives three again
// in the stored order, so the number in "currentCostume" still points at the same one.
void readCostumes(Sprite& actor, const JsonValue& array) {
    std::vector<const JsonValue*> entries = objectsIn(array);
    // A character is made with a blank costume that stands for its skeleton, and is saved with it too.
    if (actor.getNumCostumes() > 0 && !entries.empty() && findText(*entries.front(), "img") == Costume::kBlankUrl)
        entries.erase(entries.begin());

    for (const JsonValue* entry : entries) {
        // The presence of "cx" alone decides. An entry with "cx" but no "cy" gets 0 for the
        // latter; one without "cx" is made with no centre given.
        if (JsonUtils::find(*entry, "cx")) {
            addCostumeWithCentre(actor, *entry);
        } else {
            actor.addCostume(engine::makeRef<Costume>(textOf(*entry, "name"), textOf(*entry, "img")));
        }
    }
}

/// Unlike the stage and libraries, an actor makes an empty list of any other member.
void readActorLists(ValueTable& lists, const JsonValue& object) {
    if (!object.IsObject()) return;
    for (const auto& list : object.GetObject())
        lists.set(JsonUtils::view(list.name),
                  isCollection(list.value) ? makeBlockValue(list.value) : BlockValue::createList());
}

// Call only for an actor that has a node, while the runtime has a stage, since both are
// dereferenced unchecked.
void writePlacement(const Sprite& actor, ObjectBuilder& object) {
    const SpriteObj& node = *actor.getSpriteObj();
    const Stage& stage = *Runtime::sharedInstance()->getStage();
    // Document coordinates start at the middle of the stage with y pointing up, while the node's y
    // runs the other way. On a stage of 1024 x 768, a node at (612, 284) is written as x = 612 -
    // 512 = 100 and y = 384 - 284 = 100.
    object.add("scale", node.spriteGetScale())
        .add("x", node.spriteGetPositionX() - stage.getWidth() / 2)
        .add("y", stage.getHeight() / 2 - node.spriteGetPositionY())
        .add("rotation", node.spriteGetRotation())
        .add("rotateLock", static_cast<int>(node.spriteGetRotateLock()))
        .add("draggable", actor.isDraggable())
        .add("isHidden", !node.isVisible())
        .add("volume", actor.getVolume())
        .add("zIndex", node.spriteGetZIndex());
}

// Writes the same six members that readBody takes, so a body survives the round trip without
// relying on defaults.
JsonValue writeBody(const SpriteObj* node, JsonAllocator& allocator) {
    const PhysicsBodyOpts body = Physics::sharedInstance()->getSpriteProperties(node);
    return ObjectBuilder(allocator)
        .add("isStatic", body.isStatic)
        .add("isActive", body.isActive)
        .add("geometry", body.geometry)
        .add("density", body.density)
        .add("friction", body.friction)
        .add("restitution", body.restitution)
        .take();
}

void writeSkeleton(const Sprite& actor, ObjectBuilder& object) {
    const SkeletonSkins* skins = actor.getSkeletonParts();
    // An actor without skins gets neither member, which readSkins turns back into nullopt.
    if (!skins) return;
    ObjectBuilder parts = object.nested();
    for (const auto& [part, skin] : *skins) parts.add(part, skin);
    object.add("skeletonType", actor.getSkeletonType()).add("skeletonParts", parts.take());
}

}

// What the stage has too

void Serialize::fillDictionary(ValueTable& table, const JsonValue& object) {
    // Adds to what the table holds: entries that the object does not name stay as they are.
    if (!object.IsObject()) return;
    for (const auto& member : object.GetObject()) {
        if (const auto name = JsonUtils::view(member.name); !name.empty())
            table.set(name, makeBlockValue(member.value));
    }
}

void Serialize::fillArray(ValueList& items, const JsonValue& array) {
    if (!array.IsArray()) return;
    for (const JsonValue& element : array.GetArray()) items.push_back(makeBlockValue(element));
}

void format::readLists(ValueTable& lists, const JsonValue& object) {
    if (!object.IsObject()) return;
    for (const auto& list : object.GetObject()) {
        // A plain value is skipped, so "score": 5 creates no list here, whereas readActorLists
        // would make an empty one.
        if (isCollection(list.value)) lists.set(JsonUtils::view(list.name), makeBlockValue(list.value));
    }
}

void format::addCostumeWithCentre(Sprite& actor, const JsonValue& entry) {
    actor.addCostume(engine::makeRef<Costume>(textOf(entry, "name"), textOf(entry, "img"),
                                              centreCoordinate(entry, "cx"), centreCoordinate(entry, "cy")));
}

void format::selectCostume(Sprite& actor, const JsonValue& choice) {
    // Stored numbers count from 1 and lose their fraction: 3 selects index 2, and 2.9 is cut to 2
    // and selects index 1. The arithmetic is done in double and goes through saturatedInt because
    // a JSON number need not fit an int. A choice that is neither number nor string leaves the
    // current costume.
    if (choice.IsNumber()) actor.setCostume(saturatedInt(std::trunc(choice.GetDouble()) - 1));
    if (choice.IsString()) actor.setCostume(actor.getCostumeIdxByName(JsonUtils::view(choice)));
}

void format::readSounds(Sprite& actor, const JsonValue& entries) {
    for (const JsonValue* entry : objectsIn(entries))
        actor.addSound(engine::makeRef<Sound>(textOf(*entry, "name"), textOf(*entry, "sound")));
}

JsonValue format::writeCostumes(const Sprite& actor, JsonAllocator& allocator) {
    return ObjectBuilder(allocator).makeArray(actor.getCostumes(), [&](const Costume* costume) {
        // The two coordinates are written together or not at all, which lets readCostumes judge by
        // "cx" alone.
        ObjectBuilder entry(allocator);
        // A costume whose picture has never been read has no centre of its own yet; read back, it takes the middle.
        if (costume->hasCentre()) entry.add("cx", costume->getCx()).add("cy", costume->getCy());
        return entry.add("name", costume->getName()).add("img", costume->getUrl()).take();
    });
}

JsonValue format::writeSounds(const Sprite& actor, JsonAllocator& allocator) {
    return ObjectBuilder(allocator).makeArray(actor.getSounds(), [&](const Sound* sound) {
        return ObjectBuilder(allocator).add("name", sound->getName()).add("sound", sound->getUrl()).take();
    });
}

// Actors

Sprite* Serialize::deserializeSprite(const JsonValue& object) {
    Sprite* actor = Sprite::createSprite(readProperties(object));
    // Registering looks at the variables, which say whether it stands for a device.
    fillDictionary(actor->getVariables(), memberOf(object, "variables"));
    Sprite::registerSprite(actor);

    actor->setClassname(textOf(object, "classname"));
    readBody(actor->getSpriteObj(), memberOf(object, "physics"));
    readCostumes(*actor, memberOf(object, "costumes"));
    // Has to follow readCostumes, because a name is looked up among the actor's costumes and a
    // number is an index into them.
    selectCostume(*actor, memberOf(object, "currentCostume"));
    readSounds(*actor, memberOf(object, "sounds"));
    fillDictionary(actor->getVarDefaults(), memberOf(object, "varDefaults"));
    readActorLists(actor->getLists(), memberOf(object, "lists"));
    deserializeScript(actor, memberOf(object, "scripts"));
    return actor;
}

JsonValue Serialize::serializeSprite(const Sprite* actor, JsonAllocator& allocator) {
    ObjectBuilder object(allocator);
    // The current costume is written counting from 1, so index 0 becomes 1, and selectCostume
    // takes the 1 off again.
    object.add("label", actor->getLabel())
        .add("scripts", serializeScripts(actor, allocator))
        .add("costumes", writeCostumes(*actor, allocator))
        .add("currentCostume", actor->getCurrentCostume() + 1)
        .addUnlessEmpty("classname", actor->getClassname())
        .add("sounds", writeSounds(*actor, allocator));
    // Placement and physics live on the node, so an actor without one is written without them.
    if (const SpriteObj* node = actor->getSpriteObj()) {
        writePlacement(*actor, object);
        object.add("physics", writeBody(node, allocator));
    }
    writeSkeleton(*actor, object);
    return object.addDataOf(*actor).take();
}

// Libraries

Sprite* Serialize::deserializeSpriteCode(const JsonValue& object) {
    // Unlike deserializeSprite, this makes no separate call to register the result;
    // addSpriteLibrary covers that.
    Sprite* library = Sprite::addSpriteLibrary(textOf(object, "label"));
    fillDictionary(library->getVariables(), memberOf(object, "variables"));
    fillDictionary(library->getVarDefaults(), memberOf(object, "varDefaults"));
    readLists(library->getLists(), memberOf(object, "lists"));
    deserializeScript(library, memberOf(object, "scripts"));
    return library;
}

JsonValue Serialize::serializeSpriteCode(const Sprite* library, JsonAllocator& allocator) {
    return ObjectBuilder(allocator)
        .add("label", library->getLabel())
        .add("scripts", serializeScripts(library, allocator))
        .addDataOf(*library)
        .take();
}

Sprite* Serialize::deserializeLibraryFromFile(std::string_view name) {
    // The name becomes part of a file path, so it is checked before any folder is worked out or
    // file opened.
    if (!util::isSafeRelativePath(name)) return nullptr;
    std::string folder = getContext().m_sLibraryDir;
    if (folder.empty()) folder = util::joinPath(Runtime::sharedInstance()->getProjectPath(), "lib/");

    // The name is appended directly, hence the folder's closing slash: "packs/" and "math" give
    // "packs/math.json".
    Sprite* library = deserializeLibraryFromPath(folder + std::string(name) + ".json");
    // The library remembers the bare name, without folder or extension. One loaded through
    // deserializeLibraryFromPath alone gets no such name.
    if (library) library->setLibraryName(name);
    return library;
}

Sprite* Serialize::deserializeLibraryFromPath(std::string_view path) {
    JsonDocument document;
    // The order matters: the root is looked at only after a successful load, and a library is
    // created only for an object. A file holding an array or a number gives null and leaves the
    // runtime without a half-made library.
    return load(document, path) && document.IsObject() ? deserializeSpriteCode(document) : nullptr;
}

}
