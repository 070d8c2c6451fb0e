/*
 * Keeps a map of tiles in step with the bodies in Physics, the picture on screen and the scroll
 * position. Edits go to the map first, and the bodies are then made again from its cells. Bodies
 * lie in unscrolled stage coordinates with y pointing down, while the layer draws with y pointing
 * up, so the two sides convert through m_offset and the position. Following an actor leaves the
 * bodies alone and moves this layer, the actors and the background instead.
 */
#include "runtime/stage/TileLayer.h"

#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "runtime/model/Sprite.h"
#include "runtime/physics/Physics.h"
#include "runtime/physics/TileBodies.h"
#include "runtime/stage/ActorsLayer.h"
#include "runtime/stage/SpriteObj.h"
#include "runtime/stage/Stage.h"
#include "runtime/stage/tiles/TileSet.h"

namespace runtime {
namespace {

using engine::Point;
using engine::Rect;
using engine::Size;

// Saving drops the three lowest bits and loading shifts zeros in: 43 is stored as 5 and is shifted
// back to 40.
constexpr int kStoredShift = 3;
constexpr int kLongestSide = 200;
constexpr int kSheetColumns = 8;
constexpr float kTile = TileLayer::kTileSize;

TileBodies& bodies() {
    return Physics::sharedInstance()->getTileBodies();
}

Point truncated(Point point) {
    return {std::trunc(point.x), std::trunc(point.y)};
}

/// The number of whole tiles in `length`, but from `least` to `most`, even for NaN.
int tilesIn(float length, int least, int most) {
    // fmax returns its other operand for NaN, which gives `least`. Clamping has to come before the
    // cast, as converting a float beyond int's range is undefined.
    return static_cast<int>(std::fmin(std::fmax(length / kTile, least), most));
}

/// Half a pixel is left out all round, so that the neighbours on the sheet never show as seams.
Rect texCoordsOf(int picture, Size sheet) {
    // Pictures count from 1, row by row over eight columns: picture 10 has index 9, so it lies in
    // column 1 of row 1.
    const int index = picture - 1;
    const int column = index % kSheetColumns;
    const int row = index / kSheetColumns;
    const Rect pixels(column * kTile, row * kTile, kTile, kTile);
    return engine::Transform::scaling(1 / sheet.width, 1 / sheet.height).apply(pixels.inset(0.5f, 0.5f));
}

// A name that belongs to no set passes through unchanged, so callers may also give a contact name
// itself. The result can then point into the argument.
std::string_view contactNameOf(std::string_view name) {
    const TileSet* set = TileSet::named(name);
    return set ? set->contactName : name;
}

}

std::vector<std::string> TileLayer::getTileSetInternalNames() {
    std::vector<std::string> names;
    for (const TileSet& set : TileSet::all()) names.emplace_back(set.name);
    std::ranges::sort(names);
    return names;
}

// The map

void TileLayer::setMap(Rows rows) {
    // The map goes in first, since resetPhysics reads its size and tiles.
    m_map = TileMap(std::move(rows));
    resetPhysics();
    // Lines up the top edges: a map 960 high on a stage 800 high sits at y -160.
    setPosition({0, std::trunc(m_stage.getHeight() - getHeight())});
}

void TileLayer::setMapFromSerialization(Rows rows) {
    for (auto& row : rows) {
        for (uint32_t& tile : row) tile <<= kStoredShift;
    }
    setMap(std::move(rows));
}

TileLayer::Rows TileLayer::getMapForSerialization() const {
    Rows rows = getMap();
    for (auto& row : rows) {
        for (uint32_t& tile : row) tile >>= kStoredShift;
    }
    return rows;
}

void TileLayer::initMap(int rows, int columns) {
    // Negative counts become 0. setMap has already built the bodies, so the flag is set directly;
    // enableTiles would build them again.
    setMap(Rows(std::max(rows, 0), Rows::value_type(std::max(columns, 0))));
    m_bTilesEnabled = true;
}

void TileLayer::setSize(int columns, int rows) {
    const auto allowed = [](int wanted, double stageLength) {
        // The stage's length wins over the upper limit, so the map covers the stage whatever is
        // asked for. A tile that is partly needed counts as a whole one.
        return std::max(std::min(wanted, kLongestSide), static_cast<int>(std::ceil(stageLength / kTile)));
    };
    const int oldHeight = getHeight();
    m_map.resize(allowed(columns, m_stage.getWidth()), allowed(rows, m_stage.getHeight()));
    bodies().removeOutside(getNumCols(), getNumRows());
    // Rows come and go at the bottom, so the tiles stay where they are.
    setPositionY(getPositionY() + oldHeight - getHeight());
    invalidateBounds();
}

void TileLayer::clearTiles() {
    m_map = TileMap(Rows(getNumRows(), Rows::value_type(getNumCols())));
    resetPhysics();
}

void TileLayer::enableTiles(bool enabled) {
    // Repeating the current state changes nothing, not even the scroll position.
    if (std::exchange(m_bTilesEnabled, enabled) == enabled) return;
    resetPhysics();
    Physics::sharedInstance()->updateWorld();
    if (!enabled) return;
    // Where the bodies are, unless an actor is followed.
    setPosition({0, _farthestPosition().y});
    followCamera();
}

// Single tiles

bool TileLayer::placeTile(int column, int row, int set) {
    if (!m_map.contains(column, row)) return false;
    // Erasing succeeds even where the cell was empty already, whereas placing the set that is
    // already there returns false.
    if (set <= 0) {
        removeTile(column, row);
        return true;
    }
    if (TileMap::setOf(m_map.at(column, row)) == set) return false;
    m_map.put(column, row, set);
    // Reads the tile back from the map, so it must come after put.
    _updateBodyAt(column, row);
    return true;
}

bool TileLayer::placeTile(int column, int row, std::string_view setName) {
    const TileSet* set = TileSet::named(setName);
    // An unknown name fails here instead of becoming 0, which would erase the tile.
    return set && placeTile(column, row, set->id);
}

bool TileLayer::removeTile(int column, int row) {
    if (TileMap::setOf(m_map.at(column, row)) == 0) return false;
    m_map.put(column, row, 0);
    _updateBodyAt(column, row);
    return true;
}

std::string_view TileLayer::getTile(int column, int row) const {
    const int set = TileMap::setOf(m_map.at(column, row));
    return set == 0 ? "" : TileSet::withId(set).name;
}

// Undoes the scrolling and the offset. With the farthest y at -160, a position of -100 means
// scrolled up by 60, so without an offset a point at y 10 lies 70 below the map's top.
TileLayer::Cell TileLayer::_cellAt(Point point) const {
    return {tilesIn(point.x - getPositionX() - m_offset.x, -1, getNumCols()),
            tilesIn(point.y + getPositionY() - _farthestPosition().y - m_offset.y, -1, getNumRows())};
}

bool TileLayer::setTileFromActorLayerPos(Point point, int set) {
    const auto [column, row] = _cellAt(point);
    return placeTile(column, row, set);
}

bool TileLayer::clearTileFromActorLayerPos(Point point) {
    const auto [column, row] = _cellAt(point);
    return removeTile(column, row);
}

// Drawing

// The offset is in stage coordinates, with y pointing down, as the bodies are placed.
Point TileLayer::_bottomLeft() const {
    return {m_offset.x, -m_offset.y};
}

// Depends on m_offset and the map's size, so code that changes either must call invalidateBounds.
std::optional<Rect> TileLayer::getDrawBounds() const {
    return Rect(_bottomLeft(), {getWidth(), getHeight()});
}

engine::Texture* TileLayer::_sheetFor(int set) {
    const auto [sheet, isNew] = m_sheets.try_emplace(set);
    // Null is kept too, so a sheet that gave no texture is not requested again at each draw.
    if (isNew) sheet->second = engine::TextureCache::sharedInstance()->addImage(TileSet::withId(set).getSheet());
    return sheet->second;
}

void TileLayer::drawSelf() {
    engine::Renderer& renderer = *engine::Renderer::sharedInstance();
    // The visible area is brought into this layer's own space, so that just the cells in view are
    // visited.
    const Rect view = renderer.getTransform().inverted().apply(renderer.getVisibleArea());
    const Point topLeft = _bottomLeft() + Point(0, getHeight());
    const int firstColumn = tilesIn(view.minX() - topLeft.x, 0, getNumCols());
    const int lastColumn = tilesIn(view.maxX() - topLeft.x, 0, getNumCols());
    // The clamp ends at the count, not at the last index, so the loops can reach one row and
    // column past the map and count on TileMap::at giving 0 there.
    const int lastRow = tilesIn(topLeft.y - view.minY(), 0, getNumRows());

    // Gives one draw call per sheet. The order follows the texture pointers, which doesn't matter
    // because tiles don't overlap.
    std::map<engine::Texture*, std::vector<engine::Quad>> batches;
    for (int row = tilesIn(topLeft.y - view.maxY(), 0, getNumRows()); row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const uint32_t tile = m_map.at(column, row);
            engine::Texture* sheet = tile ? _sheetFor(TileMap::setOf(tile)) : nullptr;
            if (!sheet) continue;
            // Rows run down while y runs up: row 0 ends at the top edge and starts one tile below
            // it.
            const Rect area(topLeft + Point(column, -row - 1) * kTile, {kTile, kTile});
            const Rect texCoords = texCoordsOf(TileMap::pictureOf(tile), sheet->getContentSize());
            batches[sheet].push_back(engine::makeQuad(area, texCoords, getVertexColor()));
        }
    }
    for (const auto& [sheet, quads] : batches) renderer.drawQuads({.texture = sheet}, quads);
}

// Scrolling

void TileLayer::canvasResized(double oldHeight) {
    // Needs the stage to have its new height already. Growing from 800 to 1000 turns y -160 into
    // 40, which keeps the distance between the top edges.
    setPositionY(static_cast<float>(getPositionY() + m_stage.getHeight() - oldHeight));
}

Point TileLayer::_farthestPosition() const {
    // Negative on an axis where the map is larger than the stage: a 960 by 960 map on a 480 by 800
    // stage gives (-480, -160).
    return truncated({m_stage.getWidth(), m_stage.getHeight()}) - Point(getWidth(), getHeight());
}

Point TileLayer::setPositionBounded(Point position) {
    // The stage shows no more than the map, which may lie off its corner. A map no larger than the stage stays where
    // its bodies are.
    const Point farthest = _farthestPosition();
    const auto bounded = [](float wanted, float least, float most) {
        return std::fmin(std::fmax(wanted, least), most);
    };
    // With a farthest x of -480 and an offset of 20, x may run from -500 to -20, where the map's
    // right and left edges meet the stage's.
    const float x = farthest.x < 0 ? bounded(position.x, farthest.x - m_offset.x, -m_offset.x) : 0;
    const float y = farthest.y < 0 ? bounded(position.y, farthest.y + m_offset.y, m_offset.y) : farthest.y;
    setPosition(truncated({x, y}));
    return getPosition();
}

Point TileLayer::getParallax(Point scroll) const {
    const Size picture = m_stage.getBackgroundLayer()->getContentSize();
    // Slack is how far a picture or map can slide. A 720 wide picture on a 480 wide stage has 240
    // and a 960 wide map 480, so scrolling the map by -100 moves the picture by -50, and both
    // reach their ends together.
    const Point pictureSlack =
        Point(picture.width, picture.height) - truncated({m_stage.getWidth(), m_stage.getHeight()});
    const Point mapSlack = -_farthestPosition();
    return {mapSlack.x == 0 ? 0 : scroll.x * pictureSlack.x / mapSlack.x,
            mapSlack.y == 0 ? 0 : scroll.y * pictureSlack.y / mapSlack.y};
}

Sprite* TileLayer::getCamera() const {
    return m_pCamera;
}

void TileLayer::setCamera(Sprite* actor) {
    // followCamera returns early without an actor, so the actors' offset has to be cleared here.
    if (!actor && m_pCamera && m_pCamera->getSpriteObj()) m_stage.getActorsLayer()->setViewportOffset({});
    m_pCamera = actor;
    followCamera();
}

void TileLayer::followCamera() {
    const SpriteObj* node = m_pCamera ? m_pCamera->getSpriteObj() : nullptr;
    if (!node) return;

    const Point stage = truncated({m_stage.getWidth(), m_stage.getHeight()});
    const Point home(0, _farthestPosition().y);
    // The shift that would bring the actor to the middle: at x 400 on a 480 wide stage it is -160.
    const Point centring = Point(stage.x / 2, std::trunc(stage.y / 2)) - node->getPosition();
    // Takes the scroll from the bounded position, not from the wish, so that the actors and the
    // background stop where the map stops.
    const Point scroll = setPositionBounded(home + centring) - home;
    m_stage.getActorsLayer()->setViewportOffset(scroll);

    const Point middle = truncated(m_stage.getBackgroundLayer()->getContentSize().center());
    m_stage.stageSetBackgroundOffset(Point(middle.x, stage.y - middle.y) + getParallax(scroll));
}

// Bodies

void TileLayer::resetPhysics() {
    const Size initial = m_stage.getInitialCanvasSize();
    // Half of the canvas's growth keeps the tiles centred: from 480 by 800 to 720 by 1280 the
    // offset is (120, 240).
    m_offset = initial.isEmpty() ? Point() : truncated((m_stage.getCanvasSize() - initial).center());
    invalidateBounds();

    // Every cell lies outside a map of 0 by 0, so this removes all bodies before they are made
    // again.
    bodies().removeOutside(0, 0);
    for (int row = 0; row < getNumRows(); ++row) {
        for (int column = 0; column < getNumCols(); ++column) _updateBodyAt(column, row);
    }
}

void TileLayer::_updateBodyAt(int column, int row) {
    const uint32_t tile = m_map.at(column, row);
    if (tile == 0) return bodies().remove(column, row);
    // The scroll position is left out on purpose of the area, as bodies do not move with the
    // layer.
    const Rect area(m_offset + Point(column, row) * kTile, {kTile, kTile});
    bodies().put(column, row, area, TileSet::withId(TileMap::setOf(tile)).contactName);
}

void TileLayer::setDensity(std::string_view setName, double density) {
    // Settings belong to the contact name's group, so tiles of other sets with the same contact
    // name change as well.
    bodies().group(contactNameOf(setName)).setDensity(density);
}

double TileLayer::getDensity(std::string_view setName) const {
    return bodies().group(contactNameOf(setName)).getDensity();
}

void TileLayer::setFriction(std::string_view setName, double friction) {
    bodies().group(contactNameOf(setName)).setFriction(friction);
}

double TileLayer::getFriction(std::string_view setName) const {
    return bodies().group(contactNameOf(setName)).getFriction();
}

void TileLayer::setRestitution(std::string_view setName, double restitution) {
    bodies().group(contactNameOf(setName)).setRestitution(restitution);
}

double TileLayer::getRestitution(std::string_view setName) const {
    return bodies().group(contactNameOf(setName)).getRestitution();
}

void TileLayer::setActive(std::string_view setName, bool active) {
    bodies().group(contactNameOf(setName)).setActive(active);
}

bool TileLayer::isActive(std::string_view setName) const {
    return bodies().group(contactNameOf(setName)).isActive();
}

}
