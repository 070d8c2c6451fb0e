#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Node.h"
#include "runtime/stage/tiles/TileMap.h"

namespace engine {
class Texture;
}

namespace runtime {

class Sprite;
class Stage;

/// Draws the project's tile map behind the actors, keeps a static body under each tile, and can scroll the stage to
/// follow an actor. Only the tiles in view cost anything to draw: one draw for each set.
class TileLayer : public engine::Node {
public:
    using Rows = TileMap::Rows;

    static constexpr int kTileSize = 80;

    /// The stage owns it.
    explicit TileLayer(Stage& stage) : m_stage(stage) {}

    /// In the order of their bytes.
    static std::vector<std::string> getTileSetInternalNames();

    // The map

    /// Puts row 0 at the top of the stage.
    void setMap(Rows rows);
    const Rows& getMap() const { return m_map.getRows(); }
    /// The stored form has every value shifted right by 3.
    void setMapFromSerialization(Rows rows);
    Rows getMapForSerialization() const;
    /// An empty map, with tiles enabled.
    void initMap(int rows, int columns);
    /// No smaller than the stage, and otherwise at most 200 by 200.
    void setSize(int columns, int rows);
    void updateSize(int columns, int rows) { setSize(columns, rows); }
    void clearTiles();
    /// Chooses every tile's picture.
    void render() { m_map.choosePictures(); }

    int getNumRows() const { return m_map.getRowCount(); }
    int getNumCols() const { return m_map.getColumnCount(); }
    int getTileSize() const { return kTileSize; }
    int getWidth() const { return getNumCols() * kTileSize; }
    int getHeight() const { return getNumRows() * kTileSize; }

    /// With tiles enabled, the map and not the canvas bounds the world. A map draws and collides either way.
    bool isTilesEnabled() const { return m_bTilesEnabled; }
    /// Only stores the flag.
    void setTilesEnabled(bool enabled) { m_bTilesEnabled = enabled; }
    /// Also rebuilds the bodies and the edges.
    void enableTiles(bool enabled);
    bool getScrollBgOffset() const { return m_bScrollBgOffset; }
    void setScrollBgOffset(bool scroll) { m_bScrollBgOffset = scroll; }

    // Single tiles

    /// Set 0, "transparent", rubs out. False outside the map, for an unknown name, and when the cell has that set.
    bool placeTile(int column, int row, int set);
    bool placeTile(int column, int row, std::string_view setName);
    bool removeTile(int column, int row);
    /// The name of its set; empty where there is none.
    std::string_view getTile(int column, int row) const;
    /// `point` is in stage coordinates of the part that is in view.
    bool setTileFromActorLayerPos(engine::Point point, int set);
    bool clearTileFromActorLayerPos(engine::Point point);

    // Scrolling

    /// Keeps `actor` in the middle of the stage, as far as the map reaches. Null stops, and scrolls the actors back.
    void setCamera(Sprite* actor);
    Sprite* getCamera() const;
    /// Scrolls the map, the actors and the background to where the followed actor is now.
    void followCamera();
    /// Where the map's top left corner is, in stage coordinates: off the canvas's when that has grown since the project
    /// was made, so that the map stays in its middle.
    engine::Point getMapOffset() const { return m_offset; }
    /// Keeps the map where it was from the top of the stage, as the actors are.
    void canvasResized(double oldHeight);
    /// Moves the layer, but never past the map's edge. Gives where it went.
    engine::Point setPositionBounded(engine::Point position);
    /// How far the background moves when the map moves by `scroll`.
    engine::Point getParallax(engine::Point scroll) const;

    // Bodies. A set is named with or without " tiles". What is set here lasts until the next `resetPhysics`.

    void resetPhysics();
    void setDensity(std::string_view setName, double density);
    double getDensity(std::string_view setName) const;
    void setFriction(std::string_view setName, double friction);
    double getFriction(std::string_view setName) const;
    void setRestitution(std::string_view setName, double restitution);
    double getRestitution(std::string_view setName) const;
    void setActive(std::string_view setName, bool active);
    bool isActive(std::string_view setName) const;

protected:
    void drawSelf() override;
    std::optional<engine::Rect> getDrawBounds() const override;

private:
    struct Cell {
        int column;
        int row;
    };

    Cell _cellAt(engine::Point point) const;
    /// Where the map's bottom left corner is drawn, in the layer's space.
    engine::Point _bottomLeft() const;
    engine::Texture* _sheetFor(int set);
    /// The layer's position when the map's top right corner is at the stage's.
    engine::Point _farthestPosition() const;
    /// Makes, changes or removes the cell's body to match the map.
    void _updateBodyAt(int column, int row);

    Stage& m_stage;
    std::map<int, engine::Ref<engine::Texture>> m_sheets;
    TileMap m_map;
    /// Keeps the map centred on a canvas that has changed its size since the project was loaded.
    engine::Point m_offset;
    engine::WeakRef<Sprite> m_pCamera;
    bool m_bTilesEnabled = false;
    bool m_bScrollBgOffset = false;
};

}
