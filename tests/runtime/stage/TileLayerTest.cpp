// The tile map: the pictures that tiles choose from their neighbours, where they are drawn, and what actors hit.

#include "runtime/stage/TileLayer.h"

#include "engine/render/Image.h"
#include "runtime/physics/Physics.h"
#include "runtime/stage/ActorsLayer.h"
#include "tests/engine/support/Matchers.h"
#include "tests/runtime/support/StageTest.h"

namespace runtime {
namespace {

using engine::Color;
using engine::Point;
using test::IsColor;

constexpr Color kRed = Color::rgb(0xFF0000);
constexpr int kAcid = 258;

class TileLayerTest : public test::StageTest {
protected:
    static TileLayer& tiles() { return *stage().getTileLayer(); }
    static int pictureAt(int column, int row) { return static_cast<int>(tiles().getMap()[row][column] % 256); }

    /// Empty, but for tiles of one set at the cells given as column and row.
    static void makeMap(int rows, int columns, std::string_view set, std::initializer_list<Point> cells) {
        tiles().initMap(rows, columns);
        for (const Point cell : cells) tiles().placeTile(static_cast<int>(cell.x), static_cast<int>(cell.y), set);
        Physics::sharedInstance()->updateWorld();
    }

    /// A ball dropped at `x` from near the top, once it has come to rest.
    Sprite* dropBall(float x) {
        Sprite* ball = addActor("ball", {30, 30}, kRed, {x, 20}, Shape::Disc);
        start("start; physicsStart; wait 10", ball);
        runFrames(150);
        return ball;
    }
};

TEST_F(TileLayerTest, TilesChooseTheirPicturesByTheirNeighbours) {
    makeMap(4, 6, "castle", {{0, 0}, {2, 3}, {3, 3}, {4, 3}});
    EXPECT_EQ(pictureAt(0, 0), 15) << "alone";
    EXPECT_EQ(pictureAt(2, 3), 20);
    EXPECT_EQ(pictureAt(3, 3), 18);
    EXPECT_EQ(pictureAt(4, 3), 21);

    // Acid looks at all eight neighbours. Its middle tile here has one up right, down right, down and left.
    makeMap(3, 3, "acid-", {{1, 1}});
    EXPECT_EQ(pictureAt(1, 1), 8) << "alone";
    for (const Point cell : {Point(2, 0), Point(2, 2), Point(1, 2), Point(0, 1)})
        tiles().placeTile(static_cast<int>(cell.x), static_cast<int>(cell.y), kAcid);
    EXPECT_EQ(pictureAt(1, 1), 12);
    // Removing a neighbour chooses again around it.
    tiles().removeTile(0, 1);
    EXPECT_EQ(pictureAt(1, 1), 6);
}

TEST_F(TileLayerTest, AStoredMapIsShiftedAndMadeRectangular) {
    // 40 is a castle tile, 32 + 8; 300 × 32 is a set that does not exist.
    tiles().setMapFromSerialization({{40, 40, 40}, {40}, {0, 300 * 32, 0, 40, 40}});
    ASSERT_EQ(tiles().getNumCols(), 3);
    ASSERT_EQ(tiles().getNumRows(), 3);
    for (const auto& row : tiles().getMap()) EXPECT_EQ(row.size(), 3u);

    EXPECT_EQ(tiles().getTile(0, 0), "castle");
    EXPECT_EQ(pictureAt(1, 0), 18) << "in the middle of a run";
    EXPECT_EQ(tiles().getTile(1, 1), "") << "padded";
    EXPECT_EQ(tiles().getTile(1, 2), "castle") << "an unknown set counts as the castle";
    EXPECT_EQ(tiles().getTile(3, 2), "") << "cut";
    EXPECT_EQ(tiles().getTile(-1, 0), "");
    const TileLayer::Rows stored = tiles().getMapForSerialization();
    EXPECT_EQ(stored[0][1], 32u + 18 / 8);
    EXPECT_EQ(stored[1][1], 0u);
}

TEST_F(TileLayerTest, PlacingAndRemovingSingleTiles) {
    makeMap(3, 4, "castle", {{1, 1}});
    EXPECT_FALSE(tiles().placeTile(1, 1, "castle")) << "it has that set already";
    EXPECT_FALSE(tiles().placeTile(1, 1, "lava"));
    EXPECT_FALSE(tiles().placeTile(4, 0, "castle"));
    EXPECT_FALSE(tiles().placeTile(0, -1, "castle"));
    EXPECT_TRUE(tiles().placeTile(1, 1, "ice"));
    EXPECT_EQ(tiles().getTile(1, 1), "ice");
    EXPECT_TRUE(tiles().placeTile(1, 1, "transparent"));
    EXPECT_EQ(tiles().getTile(1, 1), "");
    EXPECT_TRUE(tiles().placeTile(1, 1, "transparent")) << "rubbing out an empty cell";
    EXPECT_FALSE(tiles().removeTile(1, 1));
    EXPECT_FALSE(tiles().removeTile(9, 9));

    // A point of the stage finds its cell, and the map keeps to the top of the stage.
    EXPECT_TRUE(tiles().setTileFromActorLayerPos({250, 170}, 2));
    EXPECT_EQ(tiles().getTile(3, 2), "ruins");
    EXPECT_TRUE(tiles().clearTileFromActorLayerPos({250, 170}));
    EXPECT_EQ(tiles().getTile(3, 2), "");

    // No smaller than the stage of 400 by 300, and at most 200 by 200.
    tiles().setSize(2, 2);
    EXPECT_EQ(tiles().getNumCols(), 5);
    EXPECT_EQ(tiles().getNumRows(), 4);
    tiles().setSize(500, 500);
    EXPECT_EQ(tiles().getNumCols(), 200);
    EXPECT_EQ(tiles().getNumRows(), 200);
    EXPECT_EQ(tiles().getTileSetInternalNames().front(), "acid-");
    EXPECT_EQ(tiles().getTileSetInternalNames().back(), "waterfall-");
}

TEST_F(TileLayerTest, EachTileShowsItsPictureFromItsSheet) {
    // 3 rows of 80 on a stage 300 high: the map hangs from the top.
    makeMap(3, 5, "castle", {{0, 0}, {1, 2}, {2, 2}, {3, 2}});
    tiles().placeTile(4, 0, kAcid);
    showOnWhite();
    frames(1);
    const auto shown = [&](Point point) { return pixelAt(stage().stageToScene(point + Point(0.5f, 0.5f))); };

    // Each sample of the shown tile lies within the colours of its sheet's picture around there: the sheet is
    // filtered, so a sample may blend its neighbours.
    const auto expectPicture = [&](int column, int row, std::string_view sheetFile) {
        const engine::Ref sheet = engine::Image::load(sheetFile);
        ASSERT_TRUE(sheet) << sheetFile;
        const int picture = pictureAt(column, row) - 1;
        const int left = picture % 8 * 80;
        const int top = picture / 8 * 80;
        int compared = 0;
        int matched = 0;
        for (int y = 4; y < 80; y += 9) {
            for (int x = 4; x < 80; x += 9) {
                if (sheet->getPixel(left + x, top + y).a != 255) continue;
                std::array<int, 3> least{255, 255, 255};
                std::array<int, 3> most{0, 0, 0};
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const Color around = sheet->getPixel(left + x + dx, top + y + dy);
                        const std::array<int, 3> levels{around.r, around.g, around.b};
                        for (size_t i = 0; i < 3; ++i) {
                            least[i] = std::min(least[i], levels[i]);
                            most[i] = std::max(most[i], levels[i]);
                        }
                    }
                }
                const Color seen = shown(Point(column * 80 + x, row * 80 + y));
                const std::array<int, 3> levels{seen.r, seen.g, seen.b};
                bool isWithin = true;
                for (size_t i = 0; i < 3; ++i) isWithin &= levels[i] >= least[i] - 3 && levels[i] <= most[i] + 3;
                ++compared;
                matched += isWithin;
            }
        }
        EXPECT_GT(compared, 10) << "the picture has opaque parts to compare";
        EXPECT_EQ(matched, compared) << sheetFile << " picture " << picture + 1;
    };
    expectPicture(0, 0, "level/castle.png");
    expectPicture(2, 2, "level/castle.png");
    expectPicture(3, 2, "level/castle.png");
    expectPicture(4, 0, "level/acid-1.png");
    EXPECT_THAT(shown({200, 100}), IsColor(engine::kWhite)) << "an empty cell";
    EXPECT_THAT(shown({200, 260}), IsColor(engine::kWhite)) << "below the map";
    shot("tiles");
}

TEST_F(TileLayerTest, ActorsLandWhereTheTilesAreDrawnAndHitTheirCurrentSet) {
    // The canvas has grown since the project was made, so the map is centred on it.
    stage().setCanvasSize({480, 340});
    makeMap(3, 5, "castle", {{1, 2}, {2, 2}, {3, 2}});
    showOnWhite();
    // The row of tiles is from 180 to 260 down, and 120 to 360 across.
    for (const Point inside : {Point(125, 250), Point(355, 185)})
        EXPECT_THAT(canvasAt(inside), testing::Not(IsColor(engine::kWhite))) << inside.x << ", " << inside.y;
    for (const Point outside : {Point(115, 250), Point(365, 250), Point(240, 175), Point(240, 265)})
        EXPECT_THAT(canvasAt(outside), IsColor(engine::kWhite)) << outside.x << ", " << outside.y;

    tiles().placeTile(2, 2, "ice");
    Sprite* ball = dropBall(240);
    EXPECT_EQ(ball->lastCollisionName(), "ice tiles") << "a tile that changed its set";
    EXPECT_NEAR(nodeOf(ball).spriteGetPositionY(), 180 - 15, 1.5) << "on the tops of the tiles, as drawn";
    EXPECT_THAT(canvasAt({240, 165}), IsColor(kRed));
    shot("landed");
    EXPECT_EQ(tiles().getFriction("ice tiles"), 0.5);

    // The tile under it goes, and it falls through the gap to the bottom edge of the map.
    EXPECT_TRUE(tiles().removeTile(2, 2));
    runFrames(60);
    EXPECT_EQ(ball->lastCollisionName(), "bottom edge");
    EXPECT_NEAR(nodeOf(ball).spriteGetPositionY(), 20 + 240 - 3 - 15, 1.5) << "the map's, where its tiles end";

    // A point of the stage finds the cell that is shown there.
    EXPECT_FALSE(tiles().clearTileFromActorLayerPos({110, 190})) << "left of the row";
    EXPECT_TRUE(tiles().clearTileFromActorLayerPos({125, 190}));
    EXPECT_EQ(tiles().getTile(1, 2), "");
}

TEST_F(TileLayerTest, TilesOfAnUnknownSetAreCastleTiles) {
    tiles().setMapFromSerialization({{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 300 * 32, 300 * 32, 300 * 32, 0}});
    tiles().enableTiles(true);
    showOnWhite();
    EXPECT_THAT(canvasAt({120, 165}), testing::Not(IsColor(engine::kWhite))) << "drawn where its bodies are";
    EXPECT_THAT(canvasAt({120, 245}), IsColor(engine::kWhite));
    Sprite* ball = dropBall(200);
    EXPECT_EQ(ball->lastCollisionName(), "castle tiles");
    EXPECT_NEAR(nodeOf(ball).spriteGetPositionY(), 160 - 15, 1.5);

    // A taller canvas centres the map on it, 40 lower, and its pictures go with its bodies.
    stage().setCanvasSize({400, 380});
    EXPECT_THAT(canvasAt({120, 205}), testing::Not(IsColor(engine::kWhite)));
    EXPECT_THAT(canvasAt({120, 195}), IsColor(engine::kWhite));
    runFrames(60);
    EXPECT_NEAR(nodeOf(ball).spriteGetPositionY(), 200 - 15, 1.5);
}

TEST_F(TileLayerTest, EachSetHasItsOwnSurfaceUntilTheBodiesAreRebuilt) {
    makeMap(5, 6, "castle", {{0, 4}, {1, 4}});
    tiles().placeTile(3, 4, "ice");
    tiles().setDensity("castle tiles", 3);
    EXPECT_EQ(tiles().getDensity("castle"), 3) << "the name that contacts give is the set's";
    EXPECT_EQ(tiles().getDensity("ice"), 1);
    tiles().setDensity("castle", -2);
    EXPECT_EQ(tiles().getDensity("castle"), 0);
    tiles().setFriction("lava", 0.9);
    EXPECT_EQ(tiles().getFriction("lava"), 0.5) << "no such set";
    EXPECT_FALSE(tiles().isActive("lava"));
    tiles().setActive("ice", false);
    EXPECT_FALSE(tiles().isActive("ice tiles"));
    EXPECT_TRUE(tiles().isActive("castle"));

    tiles().setFriction("castle", 0.9);
    EXPECT_FLOAT_EQ(tiles().getFriction("castle"), 0.9f);
    stage().setCanvasSize({420, 300});
    EXPECT_EQ(tiles().getFriction("castle"), 0.5);
    EXPECT_TRUE(tiles().isActive("ice"));
}

TEST_F(TileLayerTest, AFollowedActorThatGoesLeavesTheStageUnscrolled) {
    makeMap(4, 12, "castle", {{0, 3}});
    Sprite* ball = addActor("ball", {30, 30}, kRed, {700, 150}, Shape::Disc);
    tiles().setCamera(ball);
    showStage();
    frames(1);
    EXPECT_EQ(stage().getActorsLayer()->getViewportOffset(), Point(-500, 0));
    EXPECT_EQ(tiles().getPositionX(), -500);

    runtime().removeSprite(ball);
    frames(1);
    EXPECT_EQ(tiles().getCamera(), nullptr);
    EXPECT_EQ(stage().getActorsLayer()->getViewportOffset(), Point(0, 0));
}

TEST_F(TileLayerTest, AFollowedActorSeesTheEndsOfAMapCentredOnAGrownCanvas) {
    // The map is 960 by 480, 40 to the right of the canvas's corner and 20 down.
    stage().setCanvasSize({480, 340});
    makeMap(6, 12, "castle", {{0, 5}, {11, 5}});
    Sprite* ball = addActor("ball", {30, 30}, kRed, {2000, 2000}, Shape::Disc);
    tiles().setCamera(ball);
    showOnWhite();
    EXPECT_THAT(canvasAt({420, 300}), testing::Not(IsColor(engine::kWhite))) << "the last tile, at the right end";
    EXPECT_THAT(canvasAt({380, 300}), IsColor(engine::kWhite));
    EXPECT_EQ(stage().getActorsLayer()->getViewportOffset(), Point(-520, 160));

    nodeOf(ball).spriteSetPosition(-500, 2000);
    EXPECT_THAT(canvasAt({20, 300}), testing::Not(IsColor(engine::kWhite))) << "the first tile, at the left end";
    EXPECT_THAT(canvasAt({100, 300}), IsColor(engine::kWhite));
}

TEST_F(TileLayerTest, AMapAsLargeAsTheStageDoesNotScrollTheBackground) {
    // 5 by 4 tiles are 400 by 320: as wide as the stage, and 20 higher.
    makeMap(4, 5, "castle", {{0, 3}});
    Sprite* ball = addActor("ball", {30, 30}, kRed, {380, 290}, Shape::Disc);
    tiles().setCamera(ball);
    showStage();
    frames(1);
    const Point background = stage().stageGetBackgroundPosition();
    EXPECT_TRUE(std::isfinite(background.x) && std::isfinite(background.y));
    EXPECT_EQ(stage().getActorsLayer()->getViewportOffset(), Point(0, 20));
}

}
}
