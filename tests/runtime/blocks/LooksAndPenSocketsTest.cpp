// Every looks, pen, level, tile and camera block, with sockets that make no sense.

#include <cctype>
#include <cmath>

#include "data/i18n/VexlorI18N.h"
#include "runtime/model/StepInfo.h"
#include "runtime/stage/DrawContext.h"
#include "runtime/stage/TileLayer.h"
#include "tests/runtime/support/StageTest.h"

namespace runtime {
namespace {

// Function names as findStepByFunc knows them. The test takes the number of sockets and the
// reporter flag from the step it finds, so a new block needs just its name here; a name that is
// not found stops the test.
constexpr std::string_view kKinds[] = {
    "blockLooksChangeEffect",
    "blockLooksSetEffect",
    "blockLooksClearEffects",
    "blockLooksChangeSizeBy",
    "blockLooksSetSize",
    "valueLooksSize",
    "blockLooksShow",
    "blockLooksHide",
    "valueLooksIsHidden",
    "blockLooksLayer",
    "valueLooksLayer",
    "blockLooksGoFront",
    "blockLooksGoBack",
    "blockLooksMoveBack",
    "blockLooksMoveFront",
    "blockLooksVideo",
    "blockLooksVideoTransparency",
    "blockLooksVideoMask",
    "blockLooksVideoGetColor",
    "blockLooksTakeScreenshot",
    "blockLooksSetLevel",
    "blockLooksSetLevelWithActors",
    "valueLooksGetLevel",
    "valueLooksGetLevelNum",
    "valueLooksNumLevels",
    "valueLooksGetTileAt",
    "valueLooksGetTileAtPoint",
    "blockLooksSetTileAt",
    "blockLooksSetTileAtPoint",
    "blockLooksViewportCamera",
    "valueSensingVideo",
    "blockSensingVideoFindColor",
    "valueSensingVideoLastColorCenterX",
    "valueSensingVideoLastColorCenterY",
    "valueSensingVideoGetColor",
    "blockPenClear",
    "blockPenDown",
    "blockPenUp",
    "blockPenSetColor",
    "blockPenChangeHue",
    "blockPenSetHue",
    "blockPenChangeShade",
    "blockPenSetShade",
    "blockPenChangeSize",
    "blockPenSetSize",
    "blockPenStamp",
    "blockPenSetFont",
    "blockPenSetFontColor",
    "blockPenDrawText",
    "blockPenRedraw",
    "blockPenSetFillColor",
    "blockPenSetNoFill",
    "blockPenDrawBezier",
    "blockPenDrawPoint",
    "blockPenDrawLine",
    "blockPenDrawRectangle",
    "blockPenDrawTriangle",
    "blockPenDrawEllipse",
    "blockPenDrawTextAt",
    "blockPenDrawRectangleLocal",
    "blockPenDrawEllipseLocal",
    "blockPenClearRect",
    "blockPenClearTriangle",
    "blockPenClearEllipse",
};

/// How programs name a kind: "blockPenDrawLine" is penDrawLine.
std::string shortName(std::string_view step) {
    // Both prefixes are tried in turn on what is left, so a name starting with "blockValue" would
    // lose both words.
    for (const std::string_view prefix : {"block", "value"}) {
        if (step.starts_with(prefix)) step.remove_prefix(prefix.size());
    }
    std::string name(step);
    // Lowers just the first letter, so valueLooksGetTileAt becomes looksGetTileAt. The name must
    // have something after its prefix.
    name[0] = static_cast<char>(std::tolower(name[0]));
    return name;
}

class LooksAndPenSocketsTest : public test::StageTest {
protected:
    LooksAndPenSocketsTest() { showOnWhite(); }
};

// Feeds each kind the same absurd value in all its sockets, once as the actor and once as the
// stage, and checks the actor's numbers after both runs. The assertions stop at the first failure
// and print the program that led to it.
TEST_F(LooksAndPenSocketsTest, AbsurdSocketsLeaveTheProjectRunning) {
    // With the calibrating actor, whose text is in the language's table.
    VexlorI18N::setLanguage("en");
    Sprite* hero = addBox("Hero", {0, 0}, {20, 20}, {255, 0, 0});
    // Gives the tile blocks a map to work on, so that the absurd cells are checked against real
    // bounds.
    stage().getTileLayer()->initMap(4, 6);
    const std::string huge(test::kHuge);
    // NaN, both infinities, huge numbers of either sign, empty text, a list, the integers just
    // outside the 32-bit range (2147483647 + 1 and -2147483648 - 1), and two colours that break
    // off after their opening.
    const std::string absurd[] = {"(/ 0 0)",   "(/ 1 0)",    "(- 0 (/ 1 0))", huge,    "(- 0 " + huge + ")", "\"\"",
                                  "(listNew)", "2147483648", "-2147483649",   "\"#\"", "\"rgba(\""};
    for (const std::string_view kind : kKinds) {
        const StepInfo* step = findStepByFunc(kind);
        ASSERT_NE(step, nullptr) << kind;
        for (const std::string& value : absurd) {
            std::string call = shortName(kind);
            for (int i = 0; i < step->numArgs(); ++i) call += " " + value;
            // A reporter is no statement, so its value is stored in a variable to have it
            // evaluated.
            const std::string program = step->reporter ? "start; set out (" + call + ")" : "start; " + call;
            for (Sprite* actor : {hero, background()}) {
                start(program, actor);
                // A few frames are enough to start the block; one that waits longer is cut off by
                // the stop below.
                runFrames(3);
                runtime().stopScripts();
                // The scripts are stopped first, then unregistered, then deleted. If they stayed,
                // their start hats would fire again along with the next program.
                runtime().unregisterScripts(actor);
                actor->getScripts().clear();
            }
            // The hero pointer is used right below and again for the next program, so the actor
            // must have survived the block.
            ASSERT_TRUE(runtime().getSpriteByName("Hero")) << program;
            const PenState& pen = hero->getPen();
            // NaN and infinity survive later additions, so one bad value in the pen or the scale
            // would spoil all relative changes after it. Checking here ties it to the program that
            // caused it.
            ASSERT_TRUE(std::isfinite(pen.hue) && std::isfinite(pen.shade) && std::isfinite(pen.size)) << program;
            ASSERT_TRUE(std::isfinite(hero->getSpriteObj()->spriteGetScale())) << program;
        }
    }
    // Draws what all those blocks left behind, then shows that a plain script still runs to its
    // end.
    frames(2);
    run("set ok yes");
    EXPECT_EQ(text("$ok"), "yes");
}

}
}
