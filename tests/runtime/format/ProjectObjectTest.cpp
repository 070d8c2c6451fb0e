// The members of a level document one by one: what reading takes from them and what writing puts back.

#include <functional>

#include "data/i18n/VexlorI18N.h"
#include "runtime/format/ProjectMetadata.h"
#include "runtime/format/Serialize.h"
#include "runtime/levels/LevelSummary.h"
#include "runtime/model/Block.h"
#include "runtime/model/Costume.h"
#include "runtime/model/Label.h"
#include "runtime/physics/Physics.h"
#include "runtime/stage/SpriteObj.h"
#include "runtime/stage/Stage.h"
#include "runtime/stage/TileLayer.h"
#include "runtime/tutorial/Tutorial.h"
#include "tests/runtime/support/RuntimeTest.h"
#include "util/JsonUtils.h"

namespace runtime {
namespace {

using util::JsonUtils;
using util::JsonValue;

// The helpers share one runtime with the test body, and a test may read several documents in a
// row. A later read therefore has to replace or reset what an earlier one left, and several tests
// below depend on exactly that.
class ProjectObjectTest : public test::RuntimeTest {
protected:
    // Expects the reader to accept the text. A failed ASSERT leaves just this helper, not the
    // calling test, so the text is printed to show which document failed.
    static void read(std::string_view text, const SerializeContext& context = {}) {
        ASSERT_TRUE(Serialize::deserialize(text, context)) << text;
    }
    /// Reads a project object of its own.
    static void readProject(std::string_view members, const SerializeContext& context = {}) {
        // Takes a bare member list without outer braces: "name": "Cat" becomes {"project":
        // {"name": "Cat"}}. Members that stand beside the project object, such as metadata or
        // notes, have to go through read().
        read("{\"project\": {" + std::string(members) + "}}", context);
    }
    static util::JsonDocument save(const SerializeContext& context = {}) {
        util::JsonDocument document;
        Serialize::serialize(document, context);
        return document;
    }
    static std::string saved(const SerializeContext& context = {}) { return JsonUtils::json2string(save(context)); }
    static const JsonValue& project(const util::JsonDocument& document) {
        // Returns a reference into the given document, which must outlive it. The document itself
        // is passed as the fallback for when it holds no project object.
        return *JsonUtils::getObject(document, "project", &document);
    }
    static Stage& stage() { return *runtime().getStage(); }
    // With the flag off, the stage takes its canvas size from the document. With the default
    // context it stays 1024 by 768 in these tests, whatever the document says.
    static SerializeContext freeCanvas() {
        SerializeContext context;
        context.m_bFixedCanvasSize = false;
        return context;
    }
};

TEST_F(ProjectObjectTest, AProjectThatIsNoObjectIsTheDocumentItself) {
    // A string, a number and a missing project all lead to the top-level members, whatever the
    // value of "v" and even without it.
    for (const char* document : {R"({"project": "x", "projectName": "Cat", "v": 1})",
                                 R"({"project": 5, "projectName": "Cat", "v": 3})", R"({"projectName": "Cat"})"}) {
        read(document);
        EXPECT_EQ(runtime().getTitle(), "Cat") << document;
    }
}

TEST_F(ProjectObjectTest, AnEmptyTextIsAnEmptyProject) {
    // Called directly because read() expects true. A false result does not mean that nothing
    // happened: the runtime still ends up with a labelled background, a default canvas, one level
    // and a metadata object.
    EXPECT_FALSE(Serialize::deserialize("", {}));
    EXPECT_EQ(background()->getLabel(), "Stage");
    EXPECT_EQ(stage().getCanvasSize(), engine::Size(1024, 768));
    EXPECT_EQ(runtime().getTitle(), "");
    ASSERT_EQ(runtime().getLevelSummaries().size(), 1u);
    EXPECT_EQ(runtime().getLevelSummaries()[0]->getName(), VexlorI18N::get("DEFAULT_FIRST_LEVEL_NAME"));
    EXPECT_EQ(runtime().getTutorial(), nullptr);
    ASSERT_NE(runtime().getProjectMetadata(), nullptr);

    // The fallback size depends on the context as well: 600 by 400 where the canvas is free, 1024
    // by 768 where it is fixed.
    EXPECT_FALSE(Serialize::deserialize("", freeCanvas()));
    EXPECT_EQ(stage().getCanvasSize(), engine::Size(600, 400));
}

TEST_F(ProjectObjectTest, ALevelOfItsOwnKeepsWhatBelongsToTheWholeProject) {
    read(R"({"project": {"projectName": "Cat", "description": "d", "levels": [{"name": "one"}, {"name": "two"}]},
             "metadata": {"difficulty": "hard"}})");
    SerializeContext levelOnly;
    levelOnly.m_bLevelOnly = true;
    // A level-only text has no project wrapper. Its title, description and level list differ from
    // those read before and must be ignored, while its sprites are loaded. The empty "levels"
    // would clear the list in a full read, so the two summaries found afterwards show that it was
    // skipped.
    read(R"({"projectName": "Dog", "description": "e", "levels": [], "background": {"scripts": []},
             "sprites": [{"label": "Rex", "scale": 1}]})",
         levelOnly);
    EXPECT_EQ(runtime().getTitle(), "Cat");
    EXPECT_EQ(runtime().getDescription(), "d");
    EXPECT_EQ(runtime().getLevelSummaries().size(), 2u);
    EXPECT_EQ(runtime().getProjectMetadata()->m_sDifficulty, "hard");
    EXPECT_NE(runtime().getSpriteByName("Rex"), nullptr);

    // Written alone, a level is its project object, with nothing of the project around it.
    const util::JsonDocument level = save(levelOnly);
    EXPECT_FALSE(level.HasMember("project"));
    EXPECT_FALSE(level.HasMember("v"));
    EXPECT_FALSE(level.HasMember("levels"));
    EXPECT_FALSE(level.HasMember("projectName"));
    // The level text carried no name of its own. The one written comes from the level list of the
    // first read, where the first entry is current because no currentLevel was given.
    EXPECT_EQ(JsonUtils::getString(level, "name"), "one");
    read(JsonUtils::json2string(level), levelOnly);
    EXPECT_NE(runtime().getSpriteByName("Rex"), nullptr);

    // A snapshot lies between the two modes: it takes over the title and the metadata like a full
    // read, but keeps the level list like a level-only one, hence still two levels after an empty
    // array.
    SerializeContext snapshot;
    snapshot.m_bSnapshot = true;
    read(R"({"project": {"projectName": "Dog", "levels": []}, "metadata": {"difficulty": "easy"}})", snapshot);
    EXPECT_EQ(runtime().getTitle(), "Dog");
    EXPECT_EQ(runtime().getProjectMetadata()->m_sDifficulty, "easy");
    EXPECT_EQ(runtime().getLevelSummaries().size(), 2u);
}

TEST_F(ProjectObjectTest, TheCanvasSizeComesFromTheFirstPairThatMakesSense) {
    // Width and height stand or fall together. A width of 0.5 or "800" discards a good height too,
    // and the canvasWidth and canvasHeight pair is tried next, then 600 by 400. Signs are dropped,
    // so -800 by -600 gives 800 by 600. The canvas pair also accepts zero: 0 and -5 give 0 by 5.
    const struct {
        const char* background;
        engine::Size size;
    } cases[] = {
        {R"("width": 800, "height": 600)", {800, 600}},
        {R"("width": -800, "height": -600)", {800, 600}},
        {R"("width": 0.5, "height": 300, "canvasWidth": 320, "canvasHeight": 240)", {320, 240}},
        {R"("width": 0.5, "height": 300)", {600, 400}},
        {R"("width": "800", "height": 600)", {600, 400}},
        {R"("canvasWidth": 0, "canvasHeight": -5)", {0, 5}},
    };
    // Each row is read with a free and then with a fixed canvas. The initial size follows the
    // document both times, while the current size follows it just in the free case, so the two
    // getters are not interchangeable.
    for (const auto& [settings, size] : cases) {
        readProject(std::string(R"("background": {)") + settings + "}", freeCanvas());
        EXPECT_EQ(stage().getCanvasSize(), size) << settings;
        EXPECT_EQ(stage().getInitialCanvasSize(), size) << settings;
        EXPECT_FALSE(stage().isExpandCanvas()) << settings;

        readProject(std::string(R"("background": {)") + settings + "}");
        EXPECT_EQ(stage().getCanvasSize(), engine::Size(1024, 768)) << settings;
        EXPECT_EQ(stage().getInitialCanvasSize(), size) << settings;
    }
    // The number 1 is not converted to true; the flag has to be a real boolean.
    readProject(R"("background": {"canvasExpand": 1, "scaleType": 5})", freeCanvas());
    EXPECT_FALSE(stage().isExpandCanvas());
    // Expansion and scale type are taken over with a fixed canvas too, and leave its size alone.
    readProject(R"("background": {"canvasExpand": true, "scaleType": "fit"})");
    EXPECT_TRUE(stage().isExpandCanvas());
    EXPECT_EQ(stage().getScaleType(), "fit");
    EXPECT_EQ(stage().getCanvasSize(), engine::Size(1024, 768));
}

TEST_F(ProjectObjectTest, BackgroundsAreChosenByNumberOrName) {
    // Five entries give four costumes: the 7 is dropped without leaving a gap, so the second "a"
    // lands at index 3.
    const std::string backgrounds =
        R"("backgrounds": [{"cx": "12.5", "cy": true, "name": "a", "img": "a.png"}, {"cx": 1, "cy": 2, "name": "b",
           "img": "b.png"}, {"name": "c", "img": "c.png", "cx": 0, "cy": 0}, 7, {"name": "a", "img": "d.png"}])";
    // Numbers in the document count from one, indices in the runtime from zero: currentBackground
    // 1 selects costume 0.
    readProject(R"("background": {)" + backgrounds + R"(, "currentBackground": 1})");
    ASSERT_EQ(background()->getNumCostumes(), 4);
    EXPECT_EQ(background()->getCurrentCostume(), 0);
    // Costume centres are lenient about strings, so "12.5" is parsed to 12.5, while a boolean
    // counts as 0.
    EXPECT_EQ(background()->getCostume(0)->getCx(), 12.5);
    EXPECT_EQ(background()->getCostume(0)->getCy(), 0);
    // A name already taken is changed on reading, which keeps the choice by name below
    // unambiguous.
    EXPECT_NE(background()->getCostume(3)->getName(), "a");
    readProject(R"("background": {)" + backgrounds + R"(, "currentBackground": "c"})");
    EXPECT_EQ(background()->getCurrentCostume(), 2);
    // No costume is named "2", so the text is taken as a number, again counted from one, and
    // selects index 1.
    readProject(R"("background": {)" + backgrounds + R"(, "currentBackground": "2"})");
    EXPECT_EQ(background()->getCurrentCostume(), 1);
}

TEST_F(ProjectObjectTest, StageDataFromBothPlacesEndsUpInTheProjectObject) {
    // The project's own members come first and the background's are merged over them. For "b" the
    // later value wins, so 2 becomes "two". Lists of the same kind are joined, so [1] and [2] give
    // 1 2, but the array "o" replaces the object "o" instead of mixing with it. The number under
    // "n" is no list and is left out, as is the 3 among the keys.
    readProject(R"("variables": {"a": 1, "b": 2}, "varDefaults": {"a": 5}, "lists": {"l": [1], "o": {"k": 1}, "n": 3},
                   "instructions": "go", "keys": ["space", 3, "a"],
                   "background": {"variables": {"b": "two"}, "lists": {"l": [2], "o": [9], "m": {"x": 1}}})");
    EXPECT_EQ(text("$a"), "5");  // the default, put back by the read
    EXPECT_EQ(text("$b"), "two");
    EXPECT_EQ(text("@l"), "1 2");
    EXPECT_EQ(text("@o"), "9");  // an entry of the other kind replaces
    EXPECT_FALSE(background()->getLists().contains("n"));
    EXPECT_EQ(runtime().getInstructions(), "go");
    EXPECT_EQ(runtime().getKeysUsed(), (std::vector<std::string>{"space", "a"}));

    const std::string written = saved();
    // The merged lists are written once, in the order in which their names first appeared.
    EXPECT_THAT(written, testing::HasSubstr(R"("lists":{"l":[1,2],"o":[9],"m":{"x":1}})"));
    // These members are understood on reading but not written back, so a saved document is not a
    // copy of the one read.
    for (const char* dropped : {"instructions", "keys", "canvasWidth"})
        EXPECT_THAT(written, testing::Not(testing::HasSubstr(dropped)));
}

TEST_F(ProjectObjectTest, TilesAreARectangleAndTheirOptionsComeWithThem) {
    // The rows have lengths 3, 1, none and 4, and all come out with the 3 of the first row: short
    // ones are filled up, the long one is cut. The string keeps its place as a row, so the rows
    // below it do not move up. The 1 for scrollBgOffset is no boolean and leaves that option off.
    readProject(R"("tiles": [[1, 2, 3], [4], "row", [5, -6, 7.5, 8]], "tilesEnabled": true, "scrollBgOffset": 1)");
    const TileLayer& layer = *stage().getTileLayer();
    EXPECT_TRUE(layer.isTilesEnabled());
    EXPECT_FALSE(layer.getScrollBgOffset());
    const TileLayer::Rows rows = layer.getMapForSerialization();
    ASSERT_EQ(rows.size(), 4u);
    for (const auto& row : rows) EXPECT_EQ(row.size(), 3u);
    const util::JsonDocument written = save();
    const JsonValue& tiles = project(written)["tiles"];
    ASSERT_EQ(tiles.Size(), 4u);
    for (const JsonValue& row : tiles.GetArray()) EXPECT_EQ(row.Size(), 3u);

    // An empty array still counts as tiles on reading, so the option beside it is honoured. On
    // writing, an empty map leaves out the options too: the substring "tiles" would also match
    // "tilesEnabled".
    readProject(R"("tiles": [], "tilesEnabled": true)");
    EXPECT_TRUE(stage().getTileLayer()->isTilesEnabled());
    EXPECT_THAT(saved(), testing::Not(testing::HasSubstr("tiles")));
    // Without a tiles member the flag is not looked at, and the true left by the previous read is
    // reset to false.
    readProject(R"("tilesEnabled": true)");
    EXPECT_FALSE(stage().getTileLayer()->isTilesEnabled());
}

TEST_F(ProjectObjectTest, GravityIsReadOnlyFromAPhysicsObject) {
    // The axes are judged separately: x keeps 1.5 although y is a string. Unlike a costume centre,
    // the string "2" is not parsed here and gives 0.
    readProject(R"("physics": {"gravity": {"x": 1.5, "y": "2"}})");
    EXPECT_EQ(stage().getInitialGravityX(), 1.5);
    EXPECT_EQ(stage().getInitialGravityY(), 0);
    // A physics object without gravity resets the 1.5 of the previous read, and the zeros are
    // written out in full.
    readProject(R"("physics": {})");
    EXPECT_EQ(stage().getInitialGravityX(), 0);
    EXPECT_THAT(saved(), testing::HasSubstr(R"("physics":{"gravity":{"x":0.0,"y":0.0}})"));
}

TEST_F(ProjectObjectTest, TheTitleIsTheProjectNameOrElseTheName) {
    const std::string firstLevel = VexlorI18N::get("DEFAULT_FIRST_LEVEL_NAME");
    // "name" has two roles. Beside a usable projectName it names the level, so "Cat" and "Start"
    // give title and level. Without one it becomes the title, and the level gets the default name.
    // A projectName of 5 counts as missing.
    const struct {
        const char* members;
        const char* title;
        std::string level;
    } cases[] = {
        {R"("projectName": "Cat", "name": "Start")", "Cat", "Start"},
        {R"("projectName": "Cat")", "Cat", firstLevel},
        {R"("name": "Cat")", "Cat", firstLevel},
        {R"("projectName": 5, "name": "Cat")", "Cat", firstLevel},
        {R"("projectName": 5, "name": 6)", "", firstLevel},
    };
    for (const auto& [members, title, level] : cases) {
        readProject(members);
        EXPECT_EQ(runtime().getTitle(), title) << members;
        // The temporary document lives until the end of this comparison, which is long enough for
        // the reference from project(). Binding that reference to a variable would leave it
        // dangling.
        EXPECT_EQ(project(save())["name"].GetString(), level) << members;
    }
}

TEST_F(ProjectObjectTest, LevelsKeepTheirPlacesEvenWhenBroken) {
    // Dropping the 5 would shift the third level to index 1 and make currentLevel 2 point past the
    // end. A broken entry therefore becomes an "untitled" level without a screenshot, and is saved
    // as such.
    readProject(R"("levels": [{"name": "a", "screenshotid": "s"}, 5, {"screenshotid": 7}], "currentLevel": 2)");
    const std::vector<LevelSummary*> levels = runtime().getLevelSummaries();
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_EQ(levels[0]->getScreenshotId(), "s");
    EXPECT_EQ(levels[1]->getName(), "untitled");
    EXPECT_EQ(levels[2]->getScreenshotId(), "");
    EXPECT_THAT(saved(), testing::HasSubstr(R"("levels":[{"name":"a","screenshotid":"s"},{"name":"untitled",)"
                                            R"("screenshotid":""},{"name":"untitled","screenshotid":""}],)"
                                            R"("currentLevel":2)"));

    // An empty array means a project with no levels, and the member is then not written. A value
    // of another kind, as in the next read, gives one level, just as for an empty text.
    readProject(R"("levels": [])");
    EXPECT_TRUE(runtime().getLevelSummaries().empty());
    EXPECT_THAT(saved(), testing::Not(testing::HasSubstr("levels")));
    readProject(R"("levels": {})");
    ASSERT_EQ(runtime().getLevelSummaries().size(), 1u);
}

TEST_F(ProjectObjectTest, MetadataWritesOnlyWhatItHas) {
    // Values of the wrong kind are dropped one by one: "yes" is no boolean, the 1 leaves the tags
    // as "a" and "b", and the 3 under "l" vanishes. Difficulty, derivedFrom and publishedUsing are
    // written even when empty, the others just when they hold something.
    read(R"({"metadata": {"showLevelEditor": "yes", "tags": ["a", 1, "b"], "l": 3}})");
    const ProjectMetadata& metadata = *runtime().getProjectMetadata();
    EXPECT_FALSE(metadata.m_bShowLevelEditor);
    EXPECT_EQ(metadata.m_vTags, (std::vector<std::string>{"a", "b"}));
    EXPECT_THAT(saved(), testing::HasSubstr(
                             R"("metadata":{"difficulty":"","derivedFrom":"","publishedUsing":"","tags":["a","b"]})"));

    // The tags of the previous read are gone from this output, so metadata is replaced and not
    // merged.
    read(R"({"metadata": {"showLevelEditor": true, "codeAlignmentStyle": "line", "devl": "x"}})");
    EXPECT_THAT(saved(), testing::HasSubstr(R"("metadata":{"difficulty":"","derivedFrom":"","publishedUsing":"",)"
                                            R"("devl":"x","codeAlignmentStyle":"line","showLevelEditor":true})"));
}

TEST_F(ProjectObjectTest, ACachedDocumentIsPatchedOnlyWhereItHasTheMembers) {
    readProject(R"("projectName": "Cat", "levels": [{"name": "a"}, {"name": "b"}])");
    util::JsonDocument document;
    // This document has no projectName, so the title "Cat" is not added to it. The [1] serves as a
    // marker: passing no summaries leaves it at one element, passing two replaces it.
    ASSERT_TRUE(JsonUtils::readFromString(document, R"({"project": {"name": "x", "levels": [1]}})"));
    Serialize::serializeProjectNameFromRuntime(document);
    EXPECT_FALSE(project(document).HasMember("projectName"));
    Serialize::serializeLevelSummaries(document, {});
    EXPECT_EQ(project(document)["levels"].Size(), 1u);
    Serialize::serializeLevelSummaries(document, runtime().getLevelSummaries());
    EXPECT_EQ(project(document)["levels"].Size(), 2u);

    // Presence is what counts, not the kind: metadata is there as the number 5 and is replaced by
    // an object.
    ASSERT_TRUE(JsonUtils::readFromString(document, R"({"project": {"projectName": "x"}, "metadata": 5})"));
    Serialize::serializeProjectNameFromRuntime(document);
    EXPECT_STREQ(project(document)["projectName"].GetString(), "Cat");
    Serialize::serializeProjectMetadataFromRuntime(document);
    EXPECT_TRUE(document["metadata"].IsObject());
}

TEST_F(ProjectObjectTest, NotesBecomeATutorialOnlyFromAnArray) {
    // One of the three entries becomes a step. Its empty audio file shows that it is the first
    // one, and that the entry with "a.mp3" but no comment was skipped.
    read(R"({"notes": [{"comment": "<p>hi</p>"}, 5, {"audio": "a.mp3"}], "project": {}})");
    ASSERT_NE(runtime().getTutorial(), nullptr);
    ASSERT_EQ(runtime().getTutorial()->getNumTutorialSteps(), 1);
    EXPECT_EQ(runtime().getTutorial()->getTutorialStep(0)->getAudioFile(), "");

    // An object removes the tutorial of the previous read, and no notes are written. An empty
    // array is different: it makes a tutorial without steps, which is saved as [].
    read(R"({"notes": {}})");
    EXPECT_EQ(runtime().getTutorial(), nullptr);
    EXPECT_FALSE(save().HasMember("notes"));
    read(R"({"notes": []})");
    ASSERT_NE(runtime().getTutorial(), nullptr);
    EXPECT_THAT(saved(), testing::HasSubstr(R"("notes":[])"));
}

/// Every member of a document that uses them all, in turn of every other kind: each still reads, runs and saves.
TEST_F(ProjectObjectTest, AMemberOfAnyOtherKindReadsAsIfItWereAbsent) {
    // The walk below covers just the members found in this text, so a member newly supported by
    // the reader has to be added here to be tested.
    const std::string_view full = R"({"project": {"projectName": "P", "name": "L", "description": "d",
        "originalid": "o", "projectType": "t", "instructions": "i", "keys": ["a"], "libs": ["none"],
        "variables": {"v": 1}, "varDefaults": {"v": 2}, "lists": {"l": [1, {"k": [2]}], "o": {"a": 1}},
        "physics": {"gravity": {"x": 1, "y": 2}}, "tiles": [[1, 2], [3, 4]], "tilesEnabled": true,
        "scrollBgOffset": true, "levels": [{"name": "a", "screenshotid": "s"}], "currentLevel": 0,
        "background": {"width": 480, "height": 360, "canvasExpand": false, "scaleType": "fit",
            "canvasWidth": 100, "canvasHeight": 100, "variables": {"w": 1}, "lists": {"l": [3]},
            "backgrounds": [{"cx": 1, "cy": 2, "name": "b", "img": "b.png"}], "currentBackground": 1,
            "sounds": [{"name": "s", "sound": "s.mp3"}],
            "scripts": [{"func": "registerFlagTrigger", "x": 1, "y": 2, "hidden": true, "marked": false,
                "next": {"func": "blockControlIfElse", "id": 3, "cat": "c",
                    "values": [{"type": "wrapper", "func": "valueOpGreater", "values": [
                        {"type": "wrapper", "func": "valueVar", "name": "v", "id": 4}, {"type": "number", "value": 1}]}],
                    "containers": [{"func": "blockControlCall", "name": "f", "label": "f {string:x}",
                        "values": [{"type": "string", "value": "a"}]}, null],
                    "containerLabels": [{"type": "wrapper", "func": "nop", "labelText": "else", "values": []}],
                    "next": {"func": "blockComment", "label": "c", "width": 5, "height": 6}}},
                {"func": "registerFunction", "name": "f", "label": "f {param:x}", "values": [{"type": "wrapper",
                    "func": "valueParam", "name": "x"}], "containers": [], "next": {"func": "blockControlScriptVar",
                    "name": "n", "label": "n"}},
                {"type": "wrapper", "func": "valueControlCall", "name": "f", "label": "f", "values": [], "x": 5}]},
        "sprites": [{"label": "A", "scale": 1, "x": 1, "y": 2, "rotation": 3, "rotateLock": 1, "draggable": true,
            "isHidden": false, "volume": 5, "zIndex": 2, "classname": "k", "currentCostume": 1,
            "costumes": [{"cx": 1, "cy": 2, "name": "c", "img": "c.png"}, {"name": "d", "img": "d.png"}],
            "sounds": [{"name": "s", "sound": "s.mp3"}], "skeletonType": "Male", "skeletonParts": {"Body": "x"},
            "physics": {"isStatic": true, "isActive": true, "geometry": "box", "density": 1, "friction": 1,
                        "restitution": 1},
            "variables": {"v": 1}, "varDefaults": {"v": 1}, "lists": {"l": [1]},
            "scripts": [{"func": "registerFlagTrigger", "next": {"func": "blockControlRepeat",
                "values": [{"type": "number", "value": 2}], "containers": [{"func": "blockMotionMove"}]}}]}]},
      "notes": [{"comment": "<p>c</p>", "audio": "a"}],
      "metadata": {"difficulty": "d", "tags": ["t"], "derivedFrom": "f", "derivedFromCourseModule": "m",
                   "publishedUsing": "p", "l": "l", "devl": "v", "codeAlignmentStyle": "2D", "showLevelEditor": true},
      "v": 2})";
    util::JsonDocument document;
    ASSERT_TRUE(JsonUtils::readFromString(document, full));
    // The list holds values of each JSON kind, among them a negative number and one far beyond the
    // integer range. A member's own kind is included too, so it also meets an unexpected value of
    // the right kind.
    const char* otherKinds[] = {"null", "true", "-7", "2.5e300", "\"x\"", "[]", "[5, \"y\", null]", "{}"};

    int variants = 0;
    // Held in a std::function because it calls itself. It returns nothing, as the ASSERT inside
    // requires. Array items are walked into but not replaced themselves.
    const std::function<void(JsonValue&)> replaceEachMember = [&](JsonValue& value) {
        if (value.IsArray()) {
            for (JsonValue& item : value.GetArray()) replaceEachMember(item);
            return;
        }
        if (!value.IsObject()) return;
        for (auto& member : value.GetObject()) {
            // Inner members come first, while the value around them is still in place.
            replaceEachMember(member.value);
            JsonValue kept;
            // Swapping moves the original out without a copy. It is swapped back after the last
            // kind, so a variant differs from the full document in one member. No member is added
            // or removed, which keeps the running iteration valid.
            kept.Swap(member.value);
            for (const char* kind : otherKinds) {
                // Shares the document's allocator, so memory used by the replacement outlives this
                // pass of the loop.
                util::JsonDocument replacement(&document.GetAllocator());
                replacement.Parse(kind);
                member.value.CopyFrom(replacement, document.GetAllocator());
                // The result is ignored on purpose: what matters is that the runtime can start,
                // run two frames and write valid JSON afterwards, whatever the read made of the
                // text.
                Serialize::deserialize(JsonUtils::json2string(document), {});
                runtime().startScripts();
                runFrames(2);
                util::JsonDocument written;
                ASSERT_TRUE(JsonUtils::readFromString(written, saved())) << JsonUtils::json2string(document);
                ++variants;
            }
            member.value.Swap(kept);
        }
    };
    replaceEachMember(document);
    // With eight kinds for a member, more than 1000 variants means at least 126 members were
    // visited. This catches a full text or a walk that has shrunk unnoticed.
    EXPECT_GT(variants, 1000);
}

}
}
