// The body of a level document: the stage, and the actors and libraries on it.

#include <cmath>
#include <functional>

#include "engine/scene/Director.h"
#include "runtime/format/Sections.h"
#include "runtime/format/Serialize.h"
#include "runtime/model/Sprite.h"
#include "runtime/physics/Physics.h"
#include "runtime/scheduler/Runtime.h"
#include "runtime/stage/Stage.h"
#include "runtime/stage/TileLayer.h"
#include "util/BlockValueJson.h"
#include "util/RenderConstants.h"

namespace runtime::format {
namespace {

constexpr engine::Size kDefaultCanvasSize{600, 400};
constexpr engine::Size kFixedCanvasSize{1024, 768};
constexpr double kMaxCanvasSide = std::numeric_limits<int>::max();
constexpr float kMaxCanvasDivisor = 2;
/// Padding would let a small document ask for any number of cells. The editor's largest map has 200 x 200.
constexpr size_t kMaxTileCells = size_t{1} << 18;

/// Older projects keep lists in the stage object too. Those extend a namesake of their own kind.
void extendLists(ValueTable& lists, const JsonValue& object) {
    ValueTable further;
    readLists(further, object);
    for (const auto& added : further) {
        const BlockValue held = lists.get(added.name);
        if (held.getType() != added.value.getType()) {
            lists.set(added.name, added.value);
        } else if (ValueList* items = held.getList()) {
            std::ranges::copy(*added.value.getList(), std::back_inserter(*items));
        } else {
            for (const auto& entry : *added.value.getEntries()) held.getEntries()->set(entry.name, entry.value);
        }
    }
}

void readData(Sprite& background, const JsonValue& project, const JsonValue& settings) {
    Serialize::fillDictionary(background.getVariables(), memberOf(project, "variables"));
    Serialize::fillDictionary(background.getVariables(), memberOf(settings, "variables"));
    Serialize::fillDictionary(background.getVarDefaults(), memberOf(project, "varDefaults"));
    readLists(background.getLists(), memberOf(project, "lists"));
    extendLists(background.getLists(), memberOf(settings, "lists"));
}

std::optional<engine::Size> findSize(const JsonValue& object, std::string_view widthKey, std::string_view heightKey) {
    const auto width = findNumber(object, widthKey);
    const auto height = findNumber(object, heightKey);
    if (!width || !height) return std::nullopt;
    return engine::Size(std::min(std::abs(*width), kMaxCanvasSide), std::min(std::abs(*height), kMaxCanvasSide));
}

engine::Size initialCanvasSize(const JsonValue& settings) {
    const auto size = findSize(settings, "width", "height");
    if (size && size->width >= 1 && size->height >= 1) return *size;
    return findSize(settings, "canvasWidth", "canvasHeight").value_or(kDefaultCanvasSize);
}

engine::Size expandedCanvasSize() {
    return engine::Director::sharedInstance()->getWinSize() /
           std::min<float>(editor::RenderConstants::getMultiplier(), kMaxCanvasDivisor);
}

void readCanvas(Stage& stage, const JsonValue& settings) {
    const bool expands = JsonUtils::getBoolean(settings, "canvasExpand");
    stage.setInitialCanvasSize(initialCanvasSize(settings));
    if (Serialize::getContext().m_bFixedCanvasSize) {
        stage.setCanvasSize(kFixedCanvasSize);
    } else {
        stage.setCanvasSize(expands ? expandedCanvasSize() : stage.getInitialCanvasSize());
    }
    stage.setExpandCanvas(expands);
    if (const auto type = findText(settings, "scaleType")) stage.setScaleType(*type);
}

/// Every row is cut or padded to the length of the first.
TileLayer::Rows tileRows(const JsonValue& tiles) {
    TileLayer::Rows rows;
    const size_t columns = !tiles.Empty() && tiles[0].IsArray() ? tiles[0].Size() : 0;
    for (const JsonValue& stored : tiles.GetArray()) {
        if ((rows.size() + 1) * columns > kMaxTileCells) break;
        auto& row = rows.emplace_back(columns);
        if (!stored.IsArray()) continue;
        for (unsigned column = 0; column < std::min<size_t>(columns, stored.Size()); ++column) {
            if (stored[column].IsUint()) row[column] = stored[column].GetUint();
        }
    }
    return rows;
}

void readTiles(TileLayer& layer, const JsonValue& project) {
    const JsonValue& tiles = memberOf(project, "tiles");
    if (!tiles.IsArray()) return;
    layer.setScrollBgOffset(JsonUtils::getBoolean(project, "scrollBgOffset"));
    layer.setTilesEnabled(JsonUtils::getBoolean(project, "tilesEnabled"));
    layer.setMapFromSerialization(tileRows(tiles));
}

void readGravity(Stage& stage, const JsonValue& physics) {
    if (!physics.IsObject()) return;
    const JsonValue& gravity = memberOf(physics, "gravity");
    const double x = findNumber(gravity, "x").value_or(0);
    const double y = findNumber(gravity, "y").value_or(0);
    Physics::sharedInstance()->updateGravity(x, y);
    stage.setInitialGravity(x, y);
}

JsonValue writeSettings(const Stage& stage, const Sprite& background, JsonAllocator& allocator) {
    return ObjectBuilder(allocator)
        .add("width", double{stage.getInitialCanvasSize().width})
        .add("height", double{stage.getInitialCanvasSize().height})
        .add("canvasExpand", stage.isExpandCanvas())
        .add("scaleType", stage.getScaleType())
        .add("backgrounds", writeCostumes(background, allocator))
        .add("currentBackground", background.getCurrentCostume() + 1)
        .add("sounds", writeSounds(background, allocator))
        .add("scripts", Serialize::serializeScripts(&background, allocator))
        .take();
}

JsonValue writeActors(const Runtime& runtime, JsonAllocator& allocator) {
    JsonValue actors(rapidjson::kArrayType);
    for (const Sprite* actor : runtime.getSprites()) {
        if (!actor->isInstantiated()) actors.PushBack(Serialize::serializeSprite(actor, allocator), allocator);
    }
    return actors;
}

JsonValue writePhysics(const Stage& stage, JsonAllocator& allocator) {
    ObjectBuilder gravity(allocator);
    gravity.add("x", stage.getInitialGravityX()).add("y", stage.getInitialGravityY());
    return ObjectBuilder(allocator).add("gravity", gravity.take()).take();
}

void writeTiles(const TileLayer& layer, ObjectBuilder& project) {
    const TileLayer::Rows rows = layer.getMapForSerialization();
    if (rows.empty() || rows.front().empty()) return;
    project.addArray("tiles", rows, [&](const auto& row) { return project.makeArray(row, std::identity()); })
        .add("scrollBgOffset", layer.getScrollBgOffset())
        .add("tilesEnabled", layer.isTilesEnabled());
}

}

// The order shows: actors are placed relative to the canvas, and scripts start in the order in which they were read.
void readStage(Runtime& runtime, const JsonValue& project) {
    const JsonValue& settings = memberOf(project, "background");
    Sprite& background = *runtime.getBackground();
    Stage& stage = *runtime.getStage();

    background.setLabel("Stage");
    readData(background, project, settings);
    readCanvas(stage, settings);
    for (const JsonValue* entry : objectsIn(memberOf(settings, "backgrounds")))
        addCostumeWithCentre(background, *entry);
    readTiles(*stage.getTileLayer(), project);
    selectCostume(background, memberOf(settings, "currentBackground"));
    readSounds(background, memberOf(settings, "sounds"));
    Serialize::deserializeScript(&background, memberOf(settings, "scripts"));

    for (const JsonValue* actor : objectsIn(memberOf(project, "sprites"))) Serialize::deserializeSprite(*actor);
    for (const std::string& name : JsonUtils::getArrayOfStrings(project, "libs")) {
        if (!Serialize::deserializeLibraryFromFile(name)) runtime.addMissingLibrary(name);
    }
    readGravity(stage, memberOf(project, "physics"));
    for (const std::string& key : JsonUtils::getArrayOfStrings(project, "keys")) runtime.addKeyUsed(key);
}

JsonValue serializeProject(Runtime& runtime, JsonAllocator& allocator) {
    const Sprite& background = *runtime.getBackground();
    const Stage& stage = *runtime.getStage();

    ObjectBuilder project(allocator);
    serializeProjectDataV1(runtime, project);
    project.addDataOf(background)
        .add("background", writeSettings(stage, background, allocator))
        .add("sprites", writeActors(runtime, allocator))
        .addArray("libs", runtime.getLibraryNames(), std::identity())
        .add("physics", writePhysics(stage, allocator));
    serializeProjectLevelsV1(runtime, project);
    writeTiles(*stage.getTileLayer(), project);
    return project.take();
}

}
