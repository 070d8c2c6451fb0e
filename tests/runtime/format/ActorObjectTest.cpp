// Actors, their scripts and the values in their sockets, as the project document holds them.

#include <fmt/format.h>

#include "runtime/format/Serialize.h"
#include "runtime/model/Block.h"
#include "runtime/model/Costume.h"
#include "runtime/model/Label.h"
#include "runtime/model/Sound.h"
#include "runtime/physics/Physics.h"
#include "runtime/stage/SpriteObj.h"
#include "runtime/stage/Stage.h"
#include "tests/runtime/support/RuntimeTest.h"
#include "util/BlockValueJson.h"
#include "util/JsonUtils.h"
#include "util/ValueTable.h"

namespace runtime {
namespace {

using testing::HasSubstr;
using util::JsonUtils;
using util::JsonValue;

// Helpers that take JSON text through Serialize and back, so that the tests can compare plain
// strings. The document that each reader parses ends with the call, so whatever is returned must
// not point into it.
class ActorObjectTest : public test::RuntimeTest {
protected:
    static Sprite* readActor(std::string_view object) {
        util::JsonDocument document;
        // A failed ASSERT returns without a value, which a function with a result does not allow,
        // so the readers use EXPECT and go on.
        EXPECT_TRUE(JsonUtils::readFromString(document, object)) << object;
        return Serialize::deserializeSprite(document);
    }
    // The JSON nodes come from the local document's allocator, so they are turned into a string
    // before the document goes away.
    static std::string written(const Sprite* actor) {
        util::JsonDocument document;
        return JsonUtils::json2string(Serialize::serializeSprite(actor, document.GetAllocator()));
    }
    static engine::Ref<Block> readBlock(std::string_view object) {
        util::JsonDocument document;
        EXPECT_TRUE(JsonUtils::readFromString(document, object)) << object;
        return Serialize::deserializeScriptStep(document);
    }
    static engine::Ref<Label> readSocket(std::string_view object) {
        util::JsonDocument document;
        EXPECT_TRUE(JsonUtils::readFromString(document, object)) << object;
        return Serialize::deserializeScriptSocket(document);
    }
    // The actor may be left out, as these tests often write a block that belongs to none.
    static std::string writtenBlock(const Block* block, const Sprite* actor = nullptr) {
        util::JsonDocument document;
        return JsonUtils::json2string(Serialize::genScriptObj(actor, block, document.GetAllocator()));
    }
    static std::string writtenScripts(const Sprite* actor) {
        util::JsonDocument document;
        return JsonUtils::json2string(Serialize::serializeScripts(actor, document.GetAllocator()));
    }
    // Returns nothing so that ASSERT can be used, but a failure ends only this helper and not the
    // calling test.
    static void readScripts(Sprite* actor, std::string_view scripts) {
        util::JsonDocument document;
        ASSERT_TRUE(JsonUtils::readFromString(document, scripts)) << scripts;
        Serialize::deserializeScript(actor, document);
    }
    static Stage& stage() { return *runtime().getStage(); }
};

TEST_F(ActorObjectTest, PlacesAreMeasuredFromTheMiddleWithYUp) {
    stage().setCanvasSize({480, 360});
    // Neither the string "10" nor null counts as a number for a place, so both coordinates read as
    // 0, the middle of the 480 by 360 canvas: 240, 180 in the node's own coordinates.
    Sprite* actor = readActor(R"({"label": "A", "scale": 1, "x": "10", "y": null})");
    const SpriteObj& node = *actor->getSpriteObj();
    EXPECT_EQ(std::pair(node.spriteGetPositionX(), node.spriteGetPositionY()), std::pair(240.0, 180.0));
    EXPECT_THAT(written(actor), HasSubstr(R"("x":0.0,"y":0.0)"));
    // The node counts from the top left with y downwards, so its 0, 0 is written as 0 - 240 = -240
    // and 180 - 0 = 180.
    actor->getSpriteObj()->spriteSetPosition(0, 0);
    EXPECT_THAT(written(actor), HasSubstr(R"("x":-240.0,"y":180.0)"));

    // A missing scale reads as 0 rather than 1. The label "A" was given to the actor above, and
    // this one ends up with another.
    Sprite* unscaled = readActor(R"({"label": "A"})");
    EXPECT_NE(unscaled->getLabel(), "A");
    EXPECT_EQ(unscaled->getSpriteObj()->spriteGetScale(), 0);
}

TEST_F(ActorObjectTest, CostumesSoundsAndSettingsReadAsTheyAreMeant) {
    Sprite* actor = readActor(R"({"label": "A", "scale": 1, "volume": 10, "classname": 4,
        "costumes": [{"name": "a", "img": "a.png", "cx": "12.5"}, {"name": "a", "img": "b.png", "cx": 1, "cy": 2},
                     "bad", {"name": "c", "img": "c.png", "cx": 0, "cy": 0}],
        "currentCostume": 5, "sounds": [{"name": "s", "sound": "s.mp3"}, {"name": "s", "sound": "t.mp3"}]})");
    // The string among the costumes is skipped, so three remain and the indexes below count
    // without it.
    ASSERT_EQ(actor->getNumCostumes(), 3);
    // Unlike an actor's place, a costume's centre accepts a number in a string, and a missing cy
    // is 0.
    EXPECT_EQ(std::pair(actor->getCostume(0)->getCx(), actor->getCostume(0)->getCy()), std::pair(12.5, 0.0));
    // A second costume or sound of the same name is kept but gets a new name.
    EXPECT_NE(actor->getCostume(1)->getName(), "a");
    // The document counts costumes from 1, so 5 is index 4, and 4 modulo 3 is 1.
    EXPECT_EQ(actor->getCurrentCostume(), 1);  // 5 wraps round to the second
    // The volume of 10 in the document is not taken over, and 100 is also what gets written back.
    EXPECT_EQ(actor->getVolume(), 100);
    // A class name that is not a string reads as empty.
    EXPECT_EQ(actor->getClassname(), "");
    ASSERT_EQ(actor->getNumSounds(), 2);
    EXPECT_NE(actor->getSound(1)->getName(), "s");
    EXPECT_THAT(written(actor), HasSubstr(R"("volume":100)"));

    // A string chooses a costume by its name: "2" finds the third one, index 2, where the number 2
    // would mean index 1.
    Sprite* named = readActor(R"({"label": "B", "scale": 1, "currentCostume": "2",
        "costumes": [{"name": "x", "img": "x.png", "cx": 0, "cy": 0}, {"name": "y", "img": "y.png", "cx": 0, "cy": 0},
                     {"name": "2", "img": "z.png", "cx": 0, "cy": 0}]})");
    EXPECT_EQ(named->getCurrentCostume(), 2);
}

TEST_F(ActorObjectTest, ABodyIsOnlyChangedByAPhysicsObject) {
    Physics& physics = *Physics::sharedInstance();
    const Sprite* plain = readActor(R"({"label": "A", "scale": 1})");
    const PhysicsBodyOpts made = physics.getSpriteProperties(plain->getSpriteObj());
    // Each property is checked for its own kind. The 1 is no boolean, the 5 no string and "x" no
    // number, so only the density is taken; the others, with the absent restitution, have their
    // defaults.
    const Sprite* given = readActor(R"({"label": "B", "scale": 1,
        "physics": {"isStatic": 1, "geometry": 5, "density": 3, "friction": "x"}})");
    const PhysicsBodyOpts body = physics.getSpriteProperties(given->getSpriteObj());
    EXPECT_FALSE(body.isStatic);
    EXPECT_TRUE(body.isActive);
    EXPECT_EQ(body.geometry, "circular");
    EXPECT_EQ(body.density, 3);
    EXPECT_FLOAT_EQ(body.friction, 0.5f);
    EXPECT_FLOAT_EQ(body.restitution, 0.2f);
    EXPECT_EQ(made.geometry, "circular");
    // The whole body is written, including properties that the document never gave.
    EXPECT_THAT(written(given), HasSubstr(R"("physics":{"isStatic":false,"isActive":true,"geometry":"circular",)"));
}

TEST_F(ActorObjectTest, ListsOfAnotherKindAreEmptyForActorsAndSkippedForLibraries) {
    // The list "n" holds a number instead of an array. An actor still gets a list of that name,
    // with nothing in it, so a script that uses the name finds one.
    Sprite* actor = readActor(R"({"label": "A", "scale": 1, "lists": {"n": 5, "l": [1, 2], "o": {"k": "v"}}})");
    EXPECT_EQ(text("@n", actor), "");
    EXPECT_TRUE(actor->getLists().contains("n"));
    EXPECT_EQ(text("@l", actor), "1 2");

    // The same content read as a library's code leaves "n" out altogether and keeps only the real
    // list.
    util::JsonDocument code;
    ASSERT_TRUE(JsonUtils::readFromString(code, R"({"label": "lib", "lists": {"n": 5, "l": [1]}})"));
    const Sprite* library = Serialize::deserializeSpriteCode(code);
    EXPECT_FALSE(library->getLists().contains("n"));
    EXPECT_TRUE(library->getLists().contains("l"));
}

TEST_F(ActorObjectTest, ACharacterNeedsATypeAndPartsAndKeepsOneBlankCostume) {
    // The type alone or the parts alone leave an ordinary actor without skeleton parts.
    EXPECT_EQ(readActor(R"({"label": "A", "scale": 1, "skeletonType": "Male"})")->getSkeletonParts(), nullptr);
    EXPECT_EQ(readActor(R"({"label": "A", "scale": 1, "skeletonParts": {}})")->getSkeletonParts(), nullptr);

    Sprite* character = readActor(R"({"label": "C", "scale": 1, "skeletonType": "Male",
        "skeletonParts": {"Body": "blank"}, "currentCostume": 2,
        "costumes": [{"name": "blank", "img": "blank.png", "cx": 1, "cy": 1}, {"name": "x", "img": "x.png"}]})");
    ASSERT_NE(character->getSkeletonParts(), nullptr);
    // The document already has its blank costume and reading adds no second one, so "x" keeps
    // index 1, which is what the 2 in the document, counted from 1, stands for.
    ASSERT_EQ(character->getNumCostumes(), 2);
    EXPECT_EQ(character->getCurrentCostume(), 1);

    // Saved and read again, it is the same.
    util::JsonDocument document;
    // The object's memory belongs to the document's allocator, so the document has to outlive the
    // reading below.
    JsonValue object = Serialize::serializeSprite(character, document.GetAllocator());
    const Sprite* again = Serialize::deserializeSprite(object);
    // An extra blank costume added at each reading would show here as a count of 3 and would move
    // the current costume.
    EXPECT_EQ(again->getNumCostumes(), 2);
    EXPECT_EQ(again->getCurrentCostume(), 1);
}

TEST_F(ActorObjectTest, AScriptEntryCarriesItsPlaceAndItsFlags) {
    Sprite* actor = addBareActor("A");
    // Five entries give three scripts: the unknown step and the bare number 7 are dropped, and
    // dropping them does not stop the reading of the rest.
    readScripts(actor, R"([{"func": "registerFlagTrigger", "x": 12.9, "y": -12.9, "marked": true, "locked": true,
                             "cat": "c", "next": {"func": "blockControlForever"}},
                            {"func": "blockControlRepeat", "hiddenInSandbox": true, "containers": [{"func":
                             "blockControlForever", "marked": true, "next": {"func": "blockControlStopAll"}}]},
                            {"func": "valueSensingTimer", "x": 3, "y": 4},
                            {"func": "nosuchstep", "next": {"func": "blockControlForever"}}, 7])");
    const Sprite::Scripts& scripts = actor->getScripts();
    ASSERT_EQ(scripts.size(), 3u);
    // Places are cut towards zero, so 12.9 becomes 12 and -12.9 becomes -12, not -13.
    EXPECT_EQ(std::pair(scripts[0]->getUIX(), scripts[0]->getUIY()), std::pair(12, -12));
    EXPECT_TRUE(scripts[0]->isUIMarked());
    EXPECT_TRUE(scripts[0]->isUILocked());
    EXPECT_EQ(scripts[0]->getNext(), nullptr);
    EXPECT_TRUE(scripts[1]->isUIHidden());
    ASSERT_NE(scripts[1]->getContainerAt(0), nullptr);
    EXPECT_NE(scripts[1]->getContainerAt(0)->getNext(), nullptr);  // only a top block loses its chain
    // A reporter may lie loose among the scripts. It is held as a label and keeps its place like
    // any other top entry.
    EXPECT_EQ(scripts[2]->getBlockType(), BlockType::Label);
    EXPECT_EQ(scripts[2]->getUIX(), 3);

    const std::string saved = writtenScripts(actor);
    // The closing brace right after "marked" shows that nothing follows it, so the locked flag,
    // though it was read, is not saved.
    EXPECT_THAT(saved, HasSubstr(R"("x":12,"y":-12,"marked":true})"));
    // The flag is read from "hiddenInSandbox" but written as "hidden". An entry without a place is
    // written at 0, 0.
    EXPECT_THAT(saved, HasSubstr(R"("x":0,"y":0,"hidden":true})"));
    EXPECT_THAT(saved, HasSubstr(R"({"type":"wrapper","func":"valueSensingTimer","values":[],"x":3,"y":4})"));
    for (const char* lost : {"locked", "hiddenInSandbox", "cat"}) EXPECT_THAT(saved, testing::Not(HasSubstr(lost)));
}

TEST_F(ActorObjectTest, BodiesAndElseLabelsFollowTheDocumentOrTheCatalogue) {
    // An if-else keeps at least its two bodies and one label even when the document gives empty
    // arrays, and a longer array adds bodies. For the repeat, an empty array means no body at all,
    // while leaving the key out gives the one body of the catalogue.
    const struct {
        const char* object;
        int containers;
        int labels;
    } cases[] = {
        {R"({"func": "blockControlIfElse", "containers": []})", 2, 1},
        {R"({"func": "blockControlIfElse", "containers": [null, null, null], "containerLabels": []})", 3, 1},
        {R"({"func": "blockControlIfElse", "containerLabels": [null]})", 2, 1},
        {R"({"func": "blockControlRepeat", "containers": []})", 0, 0},
        {R"({"func": "blockControlRepeat"})", 1, 0},
    };
    for (const auto& [object, containers, labels] : cases) {
        const engine::Ref<Block> block = readBlock(object);
        ASSERT_NE(block, nullptr) << object;
        EXPECT_EQ(block->getNumContainers(), containers) << object;
        EXPECT_EQ(block->getNumContainerLabels(), labels) << object;
    }
    // With no labels in the document the block gets one of its own, a "nop" label, and it is
    // written out like any other.
    const engine::Ref<Block> plain = readBlock(R"({"func": "blockControlIfElse"})");
    const Label* elseLabel = plain->getContainerLabelAt(0);
    ASSERT_NE(elseLabel, nullptr);
    EXPECT_EQ(elseLabel->getStepName(), "nop");
    EXPECT_THAT(writtenBlock(plain), HasSubstr(R"("containerLabels":[{"type":"wrapper","func":"nop","values":[],)"
                                               R"("labelText":)"));
    // An explicit null counts as a given label: its position exists, so the count is 1, but
    // nothing is filled in. Code that walks the labels has to expect null.
    EXPECT_EQ(readBlock(R"({"func": "blockControlIfElse", "containerLabels": [null]})")->getContainerLabelAt(0),
              nullptr);
}

TEST_F(ActorObjectTest, WhatIsNestedTooDeepReadsAsEmpty) {
    // Builds `depth` copies of the opening text followed by as many of the closing text, so that
    // the document is balanced at any depth.
    const auto nested = [](std::string_view before, std::string_view after, int depth) {
        std::string text;
        for (int level = 0; level < depth; ++level) text += before;
        for (int level = 0; level < depth; ++level) text += after;
        return text;
    };
    const auto bodies = [&](int depth) {
        return readBlock(nested(R"({"func": "blockControlForever", "containers": [)", "]}", depth));
    };
    // Follows the first body of each block in a loop, so that measuring needs no deep recursion;
    // the outermost block counts as 1.
    const auto depthOf = [](const Block* block) {
        int depth = 0;
        for (; block; block = block->getContainerAt(0)) ++depth;
        return depth;
    };
    // A depth of 1000 must come through whole, so kMaxNesting cannot be lowered much below that.
    EXPECT_EQ(depthOf(bodies(1000)), 1000);
    // The outermost block is level 0, so levels 0 to kMaxNesting survive, one more than the
    // constant. The 5000 must stay above that number, or this would no longer reach the limit.
    EXPECT_EQ(depthOf(bodies(5000)), Serialize::kMaxNesting + 1);

    const auto sockets = [&](int depth) {
        return readSocket(nested(R"({"func": "valueOpAbs", "values": [)", "]}", depth) + "");
    };
    const engine::Ref<Label> deep = sockets(5000);
    int depth = 0;
    // A plain pointer into the tree that `deep` owns, so `deep` has to stay alive while the loop
    // walks down.
    const Label* innermost = deep;
    // Stops at the first literal, which stands where the nesting was cut off.
    for (; innermost && !innermost->isLiteral(); innermost = innermost->getSocketAt(0)) ++depth;
    ASSERT_NE(innermost, nullptr);
    // The cut leaves a nil literal in the socket rather than no label, so a reader of sockets
    // still finds one.
    EXPECT_TRUE(innermost->getValue().isNil());
    EXPECT_LE(depth, Serialize::kMaxNesting + 1);
}

TEST_F(ActorObjectTest, ACommentAndAnIdAreTakenOnlyAsIntegers) {
    // The width of 50.5 is not an integer, so it falls back to 100, while the height of 30 is
    // taken. The id in quotes is ignored instead of being converted.
    const engine::Ref<Block> comment = readBlock(R"({"func": "blockComment", "label": "hi", "width": 50.5,
                                                    "height": 30, "id": "7"})");
    EXPECT_FALSE(comment->hasWebId());
    EXPECT_THAT(writtenBlock(comment), HasSubstr(R"("height":30,"width":100,"label":"hi")"));
    EXPECT_EQ(readBlock(R"({"func": "blockControlForever", "id": 7})")->getWebId(), 7);
}

TEST_F(ActorObjectTest, LiteralsFollowTheKindOfTheirJsonValue) {
    // The JSON value decides the type and the "type" key does not: 5 marked as a string is still
    // an integer. Whole numbers that fit 32 bits are integers, while 3.0 and 4294967296, which is
    // 2 to the power of 32, are doubles. A missing value is nil, and an empty key in an object is
    // dropped.
    const struct {
        const char* object;
        BlockValue::Type type;
        const char* text;
    } cases[] = {
        {R"({"type": "number", "value": 3.0})", BlockValue::Type::Double, "3"},
        {R"({"type": "number", "value": 3})", BlockValue::Type::Integer, "3"},
        {R"({"value": 2147483647})", BlockValue::Type::Integer, "2147483647"},
        {R"({"value": -2147483648})", BlockValue::Type::Integer, "-2147483648"},
        {R"({"value": 4294967296})", BlockValue::Type::Double, "4294967296"},
        {R"({"type": "string", "value": 5})", BlockValue::Type::Integer, "5"},
        {R"({"type": "number"})", BlockValue::Type::Nil, "null"},
        {R"({"value": {"a": 1, "": 2}})", BlockValue::Type::Object, R"({"a":1})"},
    };
    for (const auto& [object, type, text] : cases) {
        const engine::Ref<Label> socket = readSocket(object);
        ASSERT_TRUE(socket->isLiteral()) << object;
        EXPECT_EQ(socket->getValue().getType(), type) << object;
        EXPECT_EQ(socket->getValue().getString(), text) << object;
    }

    util::JsonDocument document;
    // Writing keeps less than reading does. The integer 3 goes out as 3.0 and would come back as a
    // double, a list becomes its text, and nil becomes the string "null".
    const auto literal = [&](BlockValue value) {
        return JsonUtils::json2string(
            Serialize::genValueObj(nullptr, Label::makeLiteral(std::move(value)), document.GetAllocator()));
    };
    EXPECT_EQ(literal(3), R"({"type":"number","value":3.0})");
    EXPECT_EQ(literal(true), R"({"type":"boolean","value":true})");
    EXPECT_EQ(literal(BlockValue::createList({1, 2, "a"})), R"({"type":"string","value":"1 2 a"})");
    EXPECT_EQ(literal(BlockValue::getNil()), R"({"type":"string","value":"null"})");
    // JSON has no way to write infinity as a number, so it is written as a string under the type
    // "number".
    EXPECT_EQ(literal(std::numeric_limits<double>::infinity()), R"({"type":"number","value":"inf"})");
}

TEST_F(ActorObjectTest, ALiteralInABlockReadsAndWritesAsOneReadAlone) {
    // The set mixes plain literals with ones that carry a flag or an id, which need more than a
    // value to be stored.
    const char* cases[] = {
        R"({"type": "number", "value": 3.0})",
        R"({"value": 3})",
        R"({"type": "string", "value": "x"})",
        R"({"type": "boolean", "value": false})",
        R"({"type": "number"})",
        R"({"value": [1, "a"]})",
        R"({"value": 1, "locked": true})",
        R"({"value": 2, "hidden": true, "id": 9})",
    };
    util::JsonDocument document;
    for (const char* object : cases) {
        // The same text is read twice, once as a lone socket and once inside a wait block; the
        // lone one is the measure for everything below.
        const engine::Ref<Label> alone = readSocket(object);
        // The doubled braces are literal ones for fmt::format; only the single pair inside
        // "values" is replaced.
        const engine::Ref<Block> block =
            readBlock(fmt::format(R"({{"func": "blockControlWait", "values": [{}]}})", object));
        // A reference into the block, valid only as long as `block` is held.
        const Label& row = *block->getLabel();
        ASSERT_TRUE(row.isLiteralAt(0)) << object;
        EXPECT_EQ(row.getLiteralAt(0).getType(), alone->getValue().getType()) << object;
        EXPECT_EQ(row.getLiteralAt(0).getString(), alone->getValue().getString()) << object;
        // The lone literal's written form has to appear unchanged within the block's, which also
        // covers the flags and the id.
        EXPECT_THAT(writtenBlock(block),
                    HasSubstr(JsonUtils::json2string(Serialize::genValueObj(nullptr, alone, document.GetAllocator()))))
            << object;

        // What only a label object holds is kept in one.
        const Label* socket = row.getSocketAt(0);
        EXPECT_EQ(socket->isUILocked(), alone->isUILocked()) << object;
        EXPECT_EQ(socket->isUIHidden(), alone->isUIHidden()) << object;
        EXPECT_EQ(socket->getWebId(), alone->getWebId()) << object;
    }
    const engine::Ref<Block> withId = readBlock(R"({"func": "blockControlWait", "values": [{"value": 2, "id": 9}]})");
    // Both lookups must give the very same object, so a literal with an id can be found through
    // its block and is not a copy made for each call.
    EXPECT_EQ(withId->findBlock(9), withId->getLabel()->findSocketAt(0));
}

TEST_F(ActorObjectTest, ReportersKeepTheirTemplateUnlessTheyAreGivenValues) {
    // Without "values" the reporter keeps the two sockets of its template; an empty array replaces
    // them with none.
    EXPECT_EQ(readSocket(R"({"func": "valueOpAdd"})")->getNumSockets(), 2);
    EXPECT_EQ(readSocket(R"({"func": "valueOpAdd", "values": []})")->getNumSockets(), 0);
    // A "func" wins over the "type": this is a reporter although the type says number.
    EXPECT_FALSE(readSocket(R"({"type": "number", "func": "valueOpAdd"})")->isLiteral());

    // A kind that this app does not know is kept and written back as it came.
    const engine::Ref<Label> unknown =
        readSocket(R"({"type": "wrapper", "func": "valueFromTheFuture", "name": "n", "values": [{"value": 1}]})");
    EXPECT_FALSE(unknown->isLiteral());
    util::JsonDocument document;
    // The name and the sockets survive, but a number in a socket is still normalised, so the 1 is
    // written as 1.0.
    EXPECT_EQ(JsonUtils::json2string(Serialize::genValueObj(nullptr, unknown, document.GetAllocator())),
              R"({"type":"wrapper","func":"valueFromTheFuture","name":"n","values":[{"type":"number","value":1.0}]})");

    // A variable is written with its name and id and, unlike the timer reporter above, without a
    // "values" key.
    const engine::Ref<Label> variable = readSocket(R"({"type": "wrapper", "func": "valueVar", "name": "v", "id": 4})");
    EXPECT_EQ(JsonUtils::json2string(Serialize::genValueObj(nullptr, variable, document.GetAllocator())),
              R"({"type":"wrapper","func":"valueVar","name":"v","id":4})");
}

TEST_F(ActorObjectTest, ValuesConvertBothWays) {
    util::JsonDocument document;
    const auto json = [&](const BlockValue& value) {
        return JsonUtils::json2string(getFromBlockValue(value, document.GetAllocator()));
    };
    EXPECT_EQ(json(BlockValue::createObj()), "{}");
    EXPECT_EQ(json(BlockValue::getNil()), "null");
    // This conversion keeps integers as integers, so 1 stays 1 where a socket's literal would be
    // written as 1.0.
    EXPECT_EQ(json(BlockValue::createList({1, BlockValue::createList({2.5, "x"}), false})), R"([1,[2.5,"x"],false])");
    // JSON has no form for these numbers, so they go out as strings.
    EXPECT_EQ(json(std::nan("")), R"("nan")");
    EXPECT_EQ(json(-std::numeric_limits<double>::infinity()), R"("-inf")");
}

TEST_F(ActorObjectTest, ArraysAndObjectsFillWhatIsAlreadyThere) {
    util::JsonDocument document;
    // Returns the one shared document, which the next call overwrites, so each result has to be
    // used before anything else is parsed.
    const auto parsed = [&](std::string_view text) -> const JsonValue& {
        EXPECT_TRUE(JsonUtils::readFromString(document, text)) << text;
        return document;
    };
    const auto json = [&](const BlockValue& value) {
        return JsonUtils::json2string(getFromBlockValue(value, document.GetAllocator()));
    };

    // An item that is there beforehand shows that filling appends and does not clear.
    ValueList items{"kept"};
    Serialize::fillArray(items, parsed(R"([1, 2.5, "a", null, [true], {"k": 4294967296}])"));
    // An object where an array is expected changes nothing, so the six items read above stay. They
    // also have to be independent of the document, which this call has parsed anew.
    Serialize::fillArray(items, parsed(R"({"not": "an array"})"));
    EXPECT_EQ(json(BlockValue::createList(std::move(items))), R"(["kept",1,2.5,"a",null,[true],{"k":4294967296.0}])");

    ValueTable table;
    table.set("old", 1);
    // Of two equal keys the later one wins, so "a" ends as "again". The empty key is dropped, and
    // "old" stays because the table is not cleared.
    Serialize::fillDictionary(table, parsed(R"({"a": 1, "": 2, "a": "again"})"));
    // An array is ignored here, just as an object is by fillArray.
    Serialize::fillDictionary(table, parsed("[1, 2]"));
    EXPECT_EQ(json(BlockValue::createObj(std::move(table))), R"({"old":1,"a":"again"})");
}

}
}
