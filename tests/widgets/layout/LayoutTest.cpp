/*
 * Checks the layout helpers by exact rectangles, and the clipping and picture nodes largely by the
 * colour of single pixels. Nodes are built with plain numeric sizes, placed, and compared with
 * positions that can be worked out by hand; y grows upwards. Where a pixel should stay untouched,
 * the ground colour is read before anything is drawn.
 */
#include <filesystem>

#include "engine/core/FileUtils.h"
#include "tests/engine/support/EngineTest.h"
#include "widgets/layout/ClipNode.h"
#include "widgets/layout/ResponsiveLinearLayout.h"
#include "widgets/pictures/ClipToFitSprite.h"
#include "widgets/pictures/ScaledSprite.h"

using namespace engine;
using appui::ResponsiveLinearLayout;

namespace {

class LayoutTest : public test::EngineTest {
protected:
    // The expected boxes and pixels are plain numbers, so these tests run on the Exact device.
    LayoutTest() : EngineTest(test::Device::Exact) {}
};

TEST_F(LayoutTest, PinsInwardsAndPlacesBesideWhateverTheNodeIs) {
    Node* area = makeGroup({200, 100});
    Layer* layer = Layer::create();
    layer->setContentSize({40, 20});
    // The insets count inwards from the corner: x = 200 - 40 - 10 and y = 100 - 20 - 5.
    EXPECT_EQ(addPinned(area, layer, Anchor::TopRight, {10, 5})->getBoundingBox(), Rect(150, 75, 40, 20));
    // Below the layer, y is 75 - 4 - 10 = 61, and centring gives x = 150 + (40 - 10) / 2 = 165.
    EXPECT_EQ(placeBeside(makeGroup({10, 10}), layer, Anchor::Bottom, 4)->getBoundingBox(), Rect(165, 61, 10, 10));
    EXPECT_EQ(placeBeside(makeGroup({10, 10}), layer, Anchor::Left, 4)->getBoundingBox(), Rect(136, 80, 10, 10));
}

TEST_F(LayoutTest, RowsAndColumnsCountScaleAndSkipWhatIsHidden) {
    Node* scaled = makeGroup({10, 20});
    Node* hidden = makeGroup({99, 99});
    Node* last = makeGroup({30, 10});
    scaled->setScale(2);
    hidden->setVisible(false);

    // Hidden and null entries take neither room nor a gap: the doubled node is 20 wide, so the row
    // is 20 + 5 + 30 = 55.
    EXPECT_EQ(layOutRow({scaled, hidden, nullptr, last}, 5, Anchor::Top), Size(55, 40));
    EXPECT_EQ(last->getBoundingBox(), Rect(25, 30, 30, 10));
    EXPECT_EQ(layOutColumn({scaled, hidden, last}, 5), Size(30, 55));
    // The first node of a column goes on top, above the 10 high node and the gap of 5, and is
    // centred in the width of 30.
    EXPECT_EQ(scaled->getBoundingBox(), Rect(5, 15, 20, 40));
    EXPECT_EQ(layOutRow({}, 5), Size());
}

TEST_F(LayoutTest, ResponsiveColumnGivesUpGapsFirstAndThenScalesOneNode) {
    struct Case {
        float height, minimumGap, pictureHeight;
        float gap, scale;  // expected
    };
    // At height 225 the nodes take 150, and the gap shrinks while the picture keeps its size. At
    // 130 the gap is at its minimum and the picture is halved. A picture without height keeps
    // scale 1.
    const Case cases[] = {
        {400, 5, 100, dp(20), 1},    {225, 5, 100, dp(10), 1}, {130, 5, 100, dp(5), 0.5},
        {220, 20, 100, dp(20), 0.5}, {10, 5, 0, dp(5), 1},
    };
    for (const Case& c : cases) {
        Node* picture = makeGroup({10, c.pictureHeight});
        Node* text = makeGroup({10, 50});
        // NOLINTNEXTLINE(bugprone-unused-raii): making one lays the nodes out
        ResponsiveLinearLayout({picture, text}, {3, {20, c.minimumGap}}, {100, c.height}, 0);
        EXPECT_FLOAT_EQ(picture->getScale(), c.scale) << c.height;
        EXPECT_FLOAT_EQ(picture->getBoundingBox().minY() - text->getBoundingBox().maxY(), c.gap) << c.height;
    }
}

TEST_F(LayoutTest, CoveringPictureFillsItsBoxAndNoMore) {
    const Color ground = pixelAt({200, 190});
    show(ClipToFitSprite::create("common/button-white-1.png"), {200, 150})->setContentSize({200, 50});
    // The box spans 100 to 300 across and 125 to 175 up, so this point is just inside a corner,
    // while the next one lies above the box.
    EXPECT_THAT(pixelAt({105, 170}), test::IsColor(kWhite));
    EXPECT_THAT(pixelAt({200, 190}), test::IsColor(ground));
}

TEST_F(LayoutTest, PictureThatArrivesLateReplacesTheBlank) {
    const std::string file = folder().path("late.png");
    auto* picture = show(ScaledSprite::create(file, true), {200, 150});
    picture->setContentSize({200, 100});
    picture->setPadding(10);
    picture->load();
    EXPECT_TRUE(shows("blank.png"));

    std::filesystem::copy_file(FileUtils::sharedInstance()->find("controls/checked.png").value_or(""), file);
    // Naming the same file again, now that it exists, replaces the blank. Padding leaves 180 by
    // 80, so the square picture becomes 80 by 80 around (200, 150).
    picture->setImage(file);
    EXPECT_THAT(wait("late.png").box, test::IsNear(Rect(160, 110, 80, 80)));
}

TEST_F(LayoutTest, ClipNodesCutToWhereAllOfThemMeet) {
    const auto clip = [](Node* parent, Rect area) {
        ClipNode* node = ClipNode::create();
        node->setContentSize(area.size);
        node->setPosition(area.origin);
        parent->addChild(node);
        return node;
    };
    // A box over the whole window, drawn wherever its clip lets it.
    const auto fill = [](Node* parent, Color color) {
        // Converting the window's origin into the parent's space centres the box there, wherever
        // the parent is and even if it is mirrored.
        parent->addChild(place(makeBox({2000, 2000}, color), Anchor::Center, parent->convertToNodeSpace({})));
    };
    const Color ground = pixelAt({5, 5});

    ClipNode* outer = clip(scene(), {50, 50, 200, 200});
    fill(clip(outer, {100, 100, 200, 200}), colors::kCoral);  // meets the outer one from 150 to 250
    fill(clip(outer, {260, 0, 50, 50}), colors::kSun);        // lies wholly outside it
    // Added after the inner clips, this bar spans 10 to 210 across the window, so its first 40
    // must be cut off by the outer clip.
    outer->addChild(place(makeBox({200, 20}, colors::kGreen), Anchor::BottomLeft, {-40, 10}));
    ClipNode* mirrored = clip(scene(), {350, 200, 40, 40});
    // Flipping about x = 350 moves the clip from 350–390 to 310–350. It is done before fill(),
    // which converts through the node's transform.
    mirrored->setScaleX(-1);
    fill(mirrored, colors::kSky);

    EXPECT_THAT(pixelAt({200, 200}), test::IsColor(colors::kCoral));
    EXPECT_THAT(pixelAt({120, 200}), test::IsColor(ground));
    // This point is inside the coral box's own clip, which reaches 350, but beyond the outer one,
    // which ends at 250.
    EXPECT_THAT(pixelAt({270, 200}), test::IsColor(ground));
    EXPECT_THAT(pixelAt({100, 120}), test::IsColor(ground)) << "what lies outside its own clip is not drawn";
    EXPECT_THAT(pixelAt({60, 70}), test::IsColor(colors::kGreen)) << "the outer clip is in force again";
    EXPECT_THAT(pixelAt({30, 70}), test::IsColor(ground));
    EXPECT_THAT(pixelAt({330, 220}), test::IsColor(colors::kSky));
    EXPECT_THAT(pixelAt({370, 220}), test::IsColor(ground));
}

}
