/*
 * Runs a ToolsPalette on a StageTest stage and checks what it lists, finds, creates, lays out and
 * hands out for dragging. Small helpers turn its block views and tabs into plain strings, which
 * the tests compare with literal names or with a list worked out again from the catalogue tables.
 * The usual order is to make the palette, choose its categories or its sprite, open a page or
 * search, and then read the views. The language is shared by the whole process, so the fixture
 * sets it to English at both ends of a test. Further suites repeat the width checks on both
 * devices and check the scrolling of the tabs on a phone.
 */
#include <gmock/gmock.h>

#include "data/i18n/VexlorI18N.h"
#include "designer/Studio.h"
#include "designer/dnd/DragObject.h"
#include "designer/palette/ToolsPalette.h"
#include "editor/blocks/Categories.h"
#include "editor/blocks/LabelPieces.h"
#include "editor/blocks/RenderBlock.h"
#include "editor/blocks/RenderLabel.h"
#include "editor/values/names/VariableEditor.h"
#include "runtime/blocks/FunctionBlocks.h"
#include "runtime/format/Serialize.h"
#include "runtime/model/Label.h"
#include "runtime/model/LabelTemplate.h"
#include "runtime/model/Sprite.h"
#include "tests/runtime/support/StageTest.h"
#include "util/JsonUtils.h"
#include "widgets/layout/Layout.h"

using namespace engine;
using editor::ToolsPalette;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

namespace {

// The device is a constructor argument so that derived fixtures can run the same helpers on
// another screen; the plain TEST_F tests get the tablet.
class ToolsPaletteTest : public test::StageTest {
protected:
    explicit ToolsPaletteTest(test::Device device = test::Device::Tablet) : StageTest(device) {
        // Titles, messages and search words are compared as English text, so the language has to
        // be fixed before a palette is built.
        VexlorI18N::setLanguage("en");
    }
    // Some tests end in another language. Setting it back here keeps that from leaking into other
    // fixtures of the same process.
    ~ToolsPaletteTest() override { VexlorI18N::setLanguage("en"); }

    // A height of 0, as in the default argument, stands for the window height less 60 points; a
    // positive height is taken as given. The width goes to create() as a whole number, but to the
    // panel size as it is.
    ToolsPalette* makePalette(Size size = {dp(300), 0}) {
        ToolsPalette* palette = show(ToolsPalette::create(static_cast<int>(size.width)), {0, 0});
        palette->setPanelSize({size.width, size.height > 0 ? size.height : winSize().height - dp(60)});
        return palette;
    }

    /// The step names of the listed blocks; a call or a variable shows as STEP:NAME.
    static std::vector<std::string> listed(const ToolsPalette& palette) {
        // The names keep the order of the views and repeat duplicates, so a comparison with this
        // list checks order and number as well as content.
        std::vector<std::string> names;
        for (const auto& view : palette.getBlockViews()) {
            const runtime::Block* block = view->getBlock();
            std::string name(block->getStepName());
            // A call of jump becomes blockControlCall:jump, while a block with no name of its own,
            // such as blockMotionMove, stays a bare step name.
            if (!block->getName().empty()) name += ":" + block->getName();
            names.push_back(name);
        }
        return names;
    }

    // A tab's tag is its index in allCategoryDetails(), which leads from the tab item back to the
    // category name. The tags must keep matching that table's order.
    static std::vector<std::string> visibleTabs(const ToolsPalette& palette) {
        std::vector<std::string> names;
        for (const auto& tab : palette.getCategoryItems()) {
            if (tab->isVisible()) names.emplace_back(editor::allCategoryDetails()[tab->getTag()].name);
        }
        return names;
    }

    // Selected tabs are joined without a separator. If two were selected at once, the result would
    // be something like motionlooks and match no single name, so comparing with one name also
    // proves that the selection is unique.
    static std::string selectedTab(const ToolsPalette& palette) {
        std::string selected;
        for (const auto& tab : palette.getCategoryItems()) {
            if (tab->getSelectedIndex() == 1) selected += std::string(editor::allCategoryDetails()[tab->getTag()].name);
        }
        return selected;
    }

    /// What the catalogue's palette order says a page holds, read straight from the tables.
    static std::vector<std::string> catalogue(std::string_view category, uint32_t mask, bool stage) {
        // This repeats the choice of blocks without asking the palette, so a block that the
        // palette drops or adds by mistake shows up as a difference.
        std::vector<std::string> names;
        for (const auto& row : editor::getCategory(category)) {
            const runtime::StepInfo* step = runtime::findStepByFunc(row.step);
            // A row is skipped when the runtime does not know its step, when the step is disabled,
            // or when its mask shares no bit with the wanted one. With mask 2, a step whose
            // paletteMask is 1 gives 1 & 2 = 0 and is left out, while one with 3 stays.
            if (!step || !step->enabled || !(step->paletteMask & mask)) continue;
            // A step without a translation counts only while the current language supports
            // untranslated blocks, so the result depends on the language at the time of the call.
            if (!step->translated && !VexlorI18N::supportsUntranslatedBlocks()) continue;
            // An actor-only step is dropped for the stage and a stage-only step for an actor; a
            // step with neither flag is kept for both.
            if ((stage && step->actorOnly) || (!stage && step->stageOnly)) continue;
            names.emplace_back(row.step);
        }
        return names;
    }
};

TEST_F(ToolsPaletteTest, OffersTheTabsOfEachKindOfProject) {
    ToolsPalette* palette = makePalette();
    // Each case pairs a category mask with the tabs it must show. Their order counts too, since
    // ElementsAreArray compares place by place.
    const std::pair<uint32_t, std::vector<std::string>> cases[] = {
        {1, {"custom", "controls", "motion", "looks", "sound", "pen", "sensing", "user", "operator", "physics"}},
        {2,
         {"custom", "controls", "sensing", "user", "operator", "mcpe-events", "mcpe-player", "mcpe-agent",
          "mcpe-vexlorbot", "mcpe-utils", "mcpe-world"}},
        {8, {"custom", "controls", "user", "operator"}},
    };
    for (const auto& [mask, tabs] : cases) {
        palette->setCategories(mask);
        palette->layout(false);
        EXPECT_THAT(visibleTabs(*palette), ElementsAreArray(tabs)) << mask;
        // The library tab exists but waits for a code library or a device actor.
        EXPECT_EQ(palette->getCategoryItems().size(), tabs.size() + 1) << mask;
    }
}

TEST_F(ToolsPaletteTest, ShowsTheLibraryTabOnceTheProjectHasALibrary) {
    ToolsPalette* palette = makePalette();
    palette->setCategories(1);
    palette->layout(false);
    // These are the ten tabs that mask 1 shows while the library tab is still hidden.
    EXPECT_EQ(palette->_getNumVisibleCategories(), 10);

    runtime::Sprite* geo = runtime::Sprite::addSpriteLibrary("geo");
    geo->setLibraryName("geo");
    // The script defines one function, area, with the parameters w and h. Index -1 puts it at the
    // end of the sprite's scripts.
    for (const auto& script : test::parseScripts("def:area %w %h\nreturn (* %w %h)")) geo->insertScriptAt(script, -1);
    // The library was put straight into the model, so the palette is laid out again before its
    // tabs are counted.
    palette->layout(false);
    EXPECT_EQ(palette->_getNumVisibleCategories(), 11);

    palette->setCategory("library");
    // One library function gives two entries, a statement call and a value call. Their names carry
    // the library prefix geo::, while the label checked below is just area.
    EXPECT_THAT(listed(*palette),
                ElementsAre("blockControlCallLibrary:geo::area", "valueControlCallLibrary:geo::area"));
    const runtime::Block* call = palette->getBlockViews()[0]->getBlock();
    EXPECT_EQ(call->getCustomLabel(), "area");
    ASSERT_EQ(call->getLabel()->getNumSockets(), 2);
    // Sockets count from 0, so index 1 is the second parameter. A fresh call holds the parameter's
    // name as the value of its socket.
    EXPECT_EQ(call->getLabel()->getSocketAt(1)->getValue().getString(), "h");
}

TEST_F(ToolsPaletteTest, ListsExactlyTheCataloguesBlocksOfEachPage) {
    ToolsPalette* palette = makePalette();
    runtime::Sprite* cat = addActor("Cat", {40, 40}, Color::rgb(0xFF8800), {200, 150});
    // All three masks are tried with an actor and with the stage, because the mask and the owner
    // filter the blocks independently of each other.
    for (uint32_t mask : {1u, 2u, 8u}) {
        palette->setCategories(mask);
        for (runtime::Sprite* owner : {cat, background()}) {
            palette->showForSprite(owner);
            for (const auto& detail : editor::allCategoryDetails()) {
                // Categories outside the mask are not offered. The custom, user and library pages
                // also show things that come from the project or the caller, so the catalogue
                // alone cannot predict them.
                if (!(detail.mask & mask) || detail.name == "custom" || detail.name == "user" ||
                    detail.name == "library")
                    continue;
                palette->setCategory(detail.name);
                EXPECT_EQ(listed(*palette), catalogue(detail.name, mask, owner == background()))
                    << detail.name << " mask " << mask;
                // The search box doubles as the heading: while a page is open, it shows the title
                // of that page.
                EXPECT_EQ(palette->getSearchBox()->getText(), detail.getTitle());
                const auto tabs = visibleTabs(*palette);
                // A page can be opened by name even if its tab is not visible. In that case no tab
                // at all may be marked as selected.
                const bool hasTab = std::ranges::find(tabs, detail.name) != tabs.end();
                EXPECT_EQ(selectedTab(*palette), hasTab ? detail.name : "");
            }
        }
    }
    // A page that no edition hides is never empty, and the stage gets no actor blocks.
    palette->setCategories(1);
    // The loop above would also pass if both lists were empty. Naming a known motion block rules
    // that out for this page.
    palette->showForSprite(cat);
    palette->setCategory("motion");
    EXPECT_EQ(listed(*palette).front(), "blockMotionMove");
    palette->showForSprite(background());
    EXPECT_THAT(listed(*palette), testing::Not(testing::Contains("blockMotionMove")));
}

TEST_F(ToolsPaletteTest, GivesIfElseItsElseBar) {
    ToolsPalette* palette = makePalette();
    palette->showForSprite(addActor("Cat", {40, 40}, Color::rgb(0xFF8800), {200, 150}));
    palette->setCategory("controls");
    const auto& views = palette->getBlockViews();
    const auto ifElse = std::ranges::find_if(
        views, [](const auto& view) { return view->getBlock()->getStepName() == "blockControlIfElse"; });
    // The iterator is dereferenced below, so a missing block has to end the test here.
    ASSERT_NE(ifElse, views.end());
    // The block has two containers and a single container label, which is the bar between them.
    EXPECT_EQ((*ifElse)->getBlock()->getNumContainerLabels(), 1);
    EXPECT_EQ((*ifElse)->getBlock()->getNumContainers(), 2);
}

TEST_F(ToolsPaletteTest, ListsFunctionsVariablesAndListsOnTheUserPage) {
    ToolsPalette* palette = makePalette();
    runtime::Sprite* cat = addActor("Cat", {40, 40}, Color::rgb(0xFF8800), {200, 150});
    // score and names belong to the stage, speed and steps to the cat. The cat's page must show
    // both scopes, the stage's page just its own.
    declare("score", runtime::BlockValue(0), background());
    declare("speed", runtime::BlockValue(2), cat);
    declareList("names", {}, background());
    declareList("steps", {}, cat);
    for (const auto& script : test::parseScripts("def:jump %height %speed\nmotionChangeYBy %height")) {
        cat->insertScriptAt(script, -1);
    }

    palette->showForSprite(cat);
    palette->setCategory("user");
    // The order is part of the check: both forms of the call, then the variables, then the lists.
    const std::vector<std::string> own = {"blockControlCall:jump", "valueControlCall:jump", "valueVar:score",
                                          "valueVar:speed",        "valueList:names",       "valueList:steps"};
    std::vector<std::string> expected = own;
    // The catalogue's own user blocks follow the project's entries. No categories were set in this
    // test, so the default mask applies, and false asks for an actor's blocks.
    for (auto& step : catalogue("user", ToolsPalette::kDefaultCategories, false)) expected.push_back(step);
    EXPECT_EQ(listed(*palette), expected);
    ASSERT_EQ(palette->getButtons().size(), 2u);
    const runtime::Label* call = palette->getBlockViews()[0]->getBlock()->getLabel();
    ASSERT_EQ(call->getNumSockets(), 2);
    // Both sockets of the call start out with the names of the function's parameters, in the order
    // of the definition.
    EXPECT_EQ(call->getSocketAt(0)->getValue().getString(), "height");
    EXPECT_EQ(call->getSocketAt(1)->getValue().getString(), "speed");

    // The stage has the stage's variables and lists only.
    palette->showForSprite(background());
    EXPECT_THAT(listed(*palette), testing::IsSupersetOf({"valueVar:score", "valueList:names"}));
    EXPECT_THAT(listed(*palette), testing::Not(testing::Contains("valueVar:speed")));
    EXPECT_THAT(listed(*palette), testing::Not(testing::Contains("blockControlCall:jump")));

    // Once the function is gone, its calls leave the page and the search that showed them.
    palette->showForSprite(cat);
    palette->search("p");
    EXPECT_THAT(listed(*palette), testing::Contains("blockControlCall:jump"));
    // This takes the function definitions directly out of the sprite's script list. The palette is
    // not involved, so the deleteDefinition() call that follows has to bring its list up to date.
    const auto unscripted = [&] {
        runtime::Sprite::Scripts& scripts = cat->getScripts();
        std::erase_if(scripts, [](const auto& top) { return top->getScriptFunc() == runtime::registerFunction; });
    };
    unscripted();
    // A search is open here, so its results have to be worked out again: the call goes, and speed,
    // which contains a p, stays.
    palette->deleteDefinition();
    EXPECT_THAT(listed(*palette), testing::Not(testing::Contains("blockControlCall:jump")));
    EXPECT_THAT(listed(*palette), testing::Contains("valueVar:speed")) << "still the search, not a page";
    palette->setCategory("user");
    for (const auto& script : test::parseScripts("def:hop")) cat->insertScriptAt(script, -1);
    // The function was inserted after the page had been opened. Choosing the page that is already
    // open must therefore build it anew instead of returning early.
    palette->setCategory("user");
    EXPECT_THAT(listed(*palette), testing::Contains("blockControlCall:hop"));
    unscripted();
    // This time a page is open rather than a search. It must lose the call and keep its tab
    // selected.
    palette->deleteDefinition();
    EXPECT_THAT(listed(*palette), testing::Not(testing::Contains("blockControlCall:hop")));
    EXPECT_EQ(selectedTab(*palette), "user");
}

TEST_F(ToolsPaletteTest, ListsTheCommonBlocksThatSuitTheOwner) {
    ToolsPalette* palette = makePalette();
    runtime::Sprite* cat = addActor("Cat", {40, 40}, Color::rgb(0xFF8800), {200, 150});
    // The test holds its own references, so the blocks can still be compared by address and asked
    // for their step info after the palette has changed its list.
    Ref<runtime::Block> move(runtime::Block::create("blockMotionMove"));
    Ref<runtime::Block> wait(runtime::Block::create("blockControlWait"));
    // The reset comes before the additions, so that the page is expected to hold just these two
    // blocks, in the order they are added.
    palette->reset();
    palette->addCustom(move);
    palette->addCustom(wait);
    palette->showForSprite(cat);
    EXPECT_THAT(listed(*palette), ElementsAre("blockMotionMove", "blockControlWait"));
    EXPECT_EQ(palette->getBlockViews()[0]->getBlock(), move.get()) << "the very blocks, not copies";
    EXPECT_EQ(selectedTab(*palette), "custom");
    EXPECT_EQ(palette->getSearchBox()->getText(), "Common");

    palette->showForSprite(background());
    // The expected count follows the step's own flag: if the move block is for actors only, one of
    // the two drops out on the stage, otherwise both stay.
    const bool actorOnly = move->getStepInfo().actorOnly;
    EXPECT_EQ(listed(*palette).size(), actorOnly ? 1u : 2u);
}

TEST_F(ToolsPaletteTest, InstallsAPuzzlePaletteAndKeepsQuietBeforeAnyPage) {
    ToolsPalette* palette = makePalette();
    // A null category is accepted and opens no page, so there is nothing to list.
    palette->setCategory(nullptr);
    EXPECT_THAT(listed(*palette), IsEmpty());
    EXPECT_EQ(palette->getCategory(), "");

    // Even an empty puzzle palette opens the common page, with its tab and its title.
    palette->installPalette({});
    EXPECT_THAT(listed(*palette), IsEmpty());
    EXPECT_EQ(selectedTab(*palette), "custom");
    EXPECT_EQ(palette->getSearchBox()->getText(), "Common");

    Ref<runtime::Block> say(runtime::Block::create("blockLooksSay"));
    // The null entry is skipped and the block given twice is listed once, so three entries leave
    // one view.
    palette->installPalette({say.get(), nullptr, say.get()});
    EXPECT_THAT(listed(*palette), ElementsAre("blockLooksSay"));
}

TEST_F(ToolsPaletteTest, FindsBlocksByTheStartsOfTheirShownWords) {
    ToolsPalette* palette = makePalette();
    runtime::Sprite* cat = addActor("Cat", {40, 40}, Color::rgb(0xFF8800), {200, 150});
    declare("groovy", runtime::BlockValue(1), cat);
    palette->showForSprite(cat);
    palette->setCategory("motion");

    // Blanks at both ends are cut off and capitals are lowered before the text is kept and
    // matched.
    palette->search("  MOVE ");
    EXPECT_EQ(palette->getSearchText(), "move");
    EXPECT_THAT(listed(*palette), testing::Contains("blockMotionMove"));
    // While search results show, no tab is selected, although the motion page was open before.
    EXPECT_EQ(selectedTab(*palette), "");

    // Inside a word: the variable matches anywhere, the catalogue only at word starts.
    palette->search("oov");
    // The letters oov stand in the middle of groovy. ElementsAre allows nothing else, so a
    // catalogue block matched inside a word would fail here.
    EXPECT_THAT(listed(*palette), ElementsAre("valueVar:groovy"));

    const auto before = listed(*palette);
    // Text made of blanks alone does not count as a search and leaves the earlier results
    // standing.
    palette->search("   ");
    EXPECT_EQ(listed(*palette), before);

    // No device, no device blocks; no hidden blocks.
    palette->search("drone");
    for (const auto& view : palette->getBlockViews()) {
        EXPECT_FALSE(view->getBlock()->getStepInfo().category.starts_with("hardware-"));
        EXPECT_FALSE(view->getBlock()->getStepInfo().hidden);
    }

    // Leaving the field empty lists the page again.
    palette->editBoxEditingDidBegin(palette->getSearchBox());
    // Starting to edit clears the title or the old search text out of the box, so the user types
    // into an empty field.
    EXPECT_EQ(palette->getSearchBox()->getText(), "");
    palette->editBoxEditingDidEnd(palette->getSearchBox());
    // motion was opened before the searches, so the palette has to remember its page while results
    // are showing.
    EXPECT_EQ(listed(*palette), catalogue("motion", ToolsPalette::kDefaultCategories, false));
    EXPECT_EQ(selectedTab(*palette), "motion");
}

TEST_F(ToolsPaletteTest, StopsSearchingTheCatalogueAtSeventyFiveResults) {
    ToolsPalette* palette = makePalette();
    runtime::Sprite* cat = addActor("Cat", {40, 40}, Color::rgb(0xFF8800), {200, 150});
    palette->showForSprite(cat);
    // Variables are the only project entries this test creates, so whatever does not start with
    // valueVar: came from the catalogue.
    const auto catalogueHits = [&] {
        return std::ranges::count_if(listed(*palette),
                                     [](const std::string& name) { return !name.starts_with("valueVar:"); });
    };
    // "position" is in several catalogue entries: with 74 variables of the word, the catalogue fills one place.
    for (int i = 0; i < 74; ++i) declare("position" + std::to_string(i), runtime::BlockValue(i), cat);
    // The 74 variables and one catalogue entry make 75, which is the limit, so the search has to
    // stop there.
    palette->search("position");
    EXPECT_EQ(palette->getNumBlocks(), editor::kMaxSearchResults);
    EXPECT_EQ(catalogueHits(), 1);

    // Past the limit the catalogue adds at most the entry that it looked at first.
    for (int i = 74; i < 80; ++i) declare("position" + std::to_string(i), runtime::BlockValue(i), cat);
    // Variables are not cut off at the limit. With 80 of them the catalogue may add one at most,
    // so the list holds at least 80 blocks.
    palette->search("position");
    EXPECT_LE(catalogueHits(), 1);
    EXPECT_GE(palette->getNumBlocks(), 80u);
}

TEST_F(ToolsPaletteTest, MakesVariablesInTheRightScope) {
    ToolsPalette* palette = makePalette();
    runtime::Sprite* cat = addActor("Cat", {40, 40}, Color::rgb(0xFF8800), {200, 150});
    palette->showForSprite(cat);
    palette->setCategory("motion");

    // A refused name comes back as the translated message, so the test compares it with the text
    // of the same key.
    EXPECT_EQ(palette->_addVariable("", false), VexlorI18N::get("TEXT_TOOLS_PALETTE_BLANK_VARIABLE_NAME"));
    // With false the variable belongs to the sprite being shown. Making it also switches from the
    // motion page to the user page, where the new block can be seen.
    EXPECT_EQ(palette->_addVariable("lives", false), "");
    EXPECT_EQ(palette->getCategory(), "user");
    EXPECT_THAT(listed(*palette), testing::Contains("valueVar:lives"));
    EXPECT_TRUE(cat->getVariables().contains(runtime::Name("lives")));
    // The name is refused because the cat already has it; a variable of that name in another scope
    // would not be in the way.
    EXPECT_EQ(palette->_addVariable("lives", false), VexlorI18N::get("TEXT_TOOLS_PALETTE_VARIABLE_EXISTS"));
    // The same name for all actors is another variable.
    EXPECT_EQ(palette->_addVariable("lives", true), "");
    EXPECT_TRUE(background()->getVariables().contains(runtime::Name("lives")));

    palette->showForSprite(background());
    // While the stage is the owner, false also ends in the stage's own variables.
    EXPECT_EQ(palette->_addVariable("time", false), "");
    EXPECT_TRUE(background()->getVariables().contains(runtime::Name("time")));
}

TEST_F(ToolsPaletteTest, MakesFunctionsWithTheirParameters) {
    ToolsPalette* palette = makePalette();
    runtime::Sprite* cat = addActor("Cat", {40, 40}, Color::rgb(0xFF8800), {200, 150});
    palette->showForSprite(cat);

    // The refused attempts come first, so that the check for empty scripts proves that none of
    // them left half a function behind.
    EXPECT_EQ(palette->_addFunction("", {}), VexlorI18N::get("TEXT_IDE_INVALID_FUNCTION_NAME"));
    EXPECT_EQ(palette->_addFunction("hop", {"a", "a"}), VexlorI18N::get("TEXT_IDE_DUPLICATE_FUNCTION_PARAMETERS"));
    EXPECT_EQ(palette->_addFunction("hop", {"a", ""}), VexlorI18N::get("TEXT_IDE_BLANK_FUNCTION_PARAMETER"));
    EXPECT_TRUE(cat->getScripts().empty());

    // Success adds one script, the definition itself, and opens the user page with both forms of
    // the call.
    EXPECT_EQ(palette->_addFunction("hop", {"high", "far"}), "");
    ASSERT_EQ(cat->getScripts().size(), 1u);
    EXPECT_EQ(cat->getScripts().back()->getScriptFunc(), runtime::registerFunction);
    EXPECT_EQ(palette->getCategory(), "user");
    EXPECT_THAT(listed(*palette), testing::IsSupersetOf({"blockControlCall:hop", "valueControlCall:hop"}));
    // The name alone decides: hop without parameters clashes with the hop that has two.
    EXPECT_EQ(palette->_addFunction("hop", {}), VexlorI18N::get("TEXT_IDE_FUNCTION_EXISTS"));

    palette->search("ho");
    EXPECT_THAT(listed(*palette), testing::IsSupersetOf({"blockControlCall:hop", "valueControlCall:hop"}));

    // Other languages have no parameter rules.
    VexlorI18N::setLanguage("fr");
    // The same repeated parameter that English refuses is accepted here. The fixture's destructor
    // sets the language back.
    EXPECT_EQ(palette->_addFunction("saute", {"x", "x"}), "");
}

TEST_F(ToolsPaletteTest, AFunctionNamedWithBracesShowsItsNameAsTypedAndKeepsItWhenSavedAndOpened) {
    // The words of a label and the number of its sockets, as they show.
    const auto shown = [](const editor::RenderLabel& label) {
        // Only the text pieces are joined. Sockets add nothing to the words and are counted
        // separately, so braces mistaken for a socket would change both halves of the pair.
        std::string words;
        for (const auto& piece : label.getComponents()) {
            if (const auto* text = dynamic_cast<const editor::RenderLabelText*>(piece.get())) words += text->getText();
        }
        return std::pair(words, label.getNumSockets());
    };
    ToolsPalette* palette = makePalette();
    runtime::Sprite* cat = addActor("Cat", {40, 40}, Color::rgb(0xFF8800), {200, 150});
    palette->showForSprite(cat);
    ASSERT_EQ(palette->_addFunction("go {fast}", {"x"}), "");
    runtime::Block* definition = cat->getScripts().back();
    // The definition's words end in four blanks, while those of the call below end with the brace.
    // In both, {fast} is plain text and x is the one socket.
    EXPECT_EQ(shown(*Ref(editor::RenderLabel::create(definition))), std::pair(std::string("go {fast}    "), 1));
    ASSERT_THAT(listed(*palette), testing::Contains("blockControlCall:go {fast}"));
    EXPECT_EQ(shown(*palette->getBlockViews()[0]->getLabel()), std::pair(std::string("go {fast}"), 1));

    // Saved, the label is a template that reads back to the same name; a name without braces is stored as it was.
    util::JsonDocument document;
    // This call is created bare and given nothing but a name. The label it is saved with therefore
    // has to be worked out from the definition.
    cat->insertScriptAt(runtime::Block::create("blockControlCall"), -1);
    cat->getScripts().back()->setName("go {fast}");
    const util::JsonValue scripts = runtime::Serialize::serializeScripts(cat, document.GetAllocator());
    const std::string text = util::JsonUtils::json2string(scripts);
    // JSON doubles each backslash, so the label itself reads go \{fast} {param:x}. In the name the
    // opening brace alone is marked. The definition writes its socket as param, the call as
    // string.
    EXPECT_THAT(text, testing::HasSubstr(R"("name":"go {fast}","label":"go \\{fast} {param:x}")"));
    EXPECT_THAT(text, testing::HasSubstr(R"("name":"go {fast}","label":"go \\{fast} {string:x}")"));
    const Ref<runtime::Sprite> opened = runtime::Sprite::createSprite({});
    runtime::Serialize::deserializeScript(opened, scripts);
    ASSERT_EQ(opened->getScripts().size(), 2u);
    // The definition and the call were both saved, and both must come back with the plain name and
    // a single socket.
    for (runtime::Block* block : opened->getScripts()) {
        EXPECT_EQ(block->getName(), "go {fast}");
        EXPECT_EQ(shown(*Ref(editor::RenderLabel::create(block))).second, 1);
        // The comparison stops after the first blank behind the name, since the number of blanks
        // that follow is not what matters here.
        EXPECT_THAT(shown(*Ref(editor::RenderLabel::create(block))).first, testing::StartsWith("go {fast} "));
    }
    EXPECT_EQ(runtime::Serialize::serializeParameterListForLabel(definition), "go \\{fast} {param:x}");
    // Renaming the definition keeps its parameter, and the label is written from the new name. hop
    // has no braces, so no backslash is added.
    definition->setName("hop");
    EXPECT_EQ(runtime::Serialize::serializeParameterListForLabel(definition), "hop {param:x}");
}

TEST_F(ToolsPaletteTest, ParametersNamedWithBracesKeepTheirNamesInScriptsAndAfterSavingAndOpening) {
    const std::vector<std::string> names = {"{x}", "a}", "b{", "c\\", "d\\e"};
    // What a parameter's own view shows, and how many sockets it has.
    const auto shown = [](runtime::Block* block) {
        const Ref<editor::RenderLabel> label = editor::RenderLabel::create(block);
        std::string words;
        for (const auto& piece : label->getComponents()) {
            if (const auto* text = dynamic_cast<const editor::RenderLabelText*>(piece.get())) words += text->getText();
        }
        return std::pair(words, label->getNumSockets());
    };
    // The names of the definition's parameters, after its view has read its label.
    const auto parameters = [](runtime::Block* definition) {
        // The view is created for its effect on the definition's label. Holding it in a Ref keeps
        // it alive while the sockets are read.
        const Ref<editor::RenderLabel> view = editor::RenderLabel::create(definition);
        std::vector<std::string> found;
        for (int i = 0; i < definition->getLabel()->getNumSockets(); ++i)
            found.push_back(definition->getLabel()->getSocketAt(i)->getName());
        return found;
    };
    ToolsPalette* palette = makePalette();
    runtime::Sprite* cat = addActor("Cat", {40, 40}, Color::rgb(0xFF8800), {200, 150});
    palette->showForSprite(cat);
    ASSERT_EQ(palette->_addFunction("go", names), "");
    runtime::Block* definition = cat->getScripts().back();
    EXPECT_EQ(parameters(definition), names);
    // The parameter {x} must show as three characters of text with no socket of its own, which
    // means that its braces were not read as a template.
    EXPECT_EQ(shown(definition->getLabel()->getSocketAt(0)), std::pair(std::string("{x}"), 0));
    ASSERT_THAT(listed(*palette), testing::Contains("blockControlCall:go"));
    // The calls come first on the user page, so view 0 is the call of go; it needs one socket for
    // each of the five names.
    EXPECT_EQ(palette->getBlockViews()[0]->getLabel()->getNumSockets(), std::ssize(names));

    // Saved, only the braces and a backslash before one, or at the end, are marked; opened, every name is as typed.
    cat->insertScriptAt(runtime::Block::create("blockControlCall"), -1);
    cat->getScripts().back()->setName("go");
    util::JsonDocument document;
    const util::JsonValue scripts = runtime::Serialize::serializeScripts(cat, document.GetAllocator());
    EXPECT_THAT(util::JsonUtils::json2string(scripts),
                testing::HasSubstr(R"(go {param:\\{x\\}} {param:a\\}} {param:b\\{} {param:c\\\\} {param:d\\e}")"));
    const Ref<runtime::Sprite> opened = runtime::Sprite::createSprite({});
    runtime::Serialize::deserializeScript(opened, scripts);
    ASSERT_EQ(opened->getScripts().size(), 2u);
    EXPECT_EQ(parameters(opened->getScripts()[0]), names);
    EXPECT_EQ(shown(opened->getScripts()[0]->getLabel()->getSocketAt(0)), std::pair(std::string("{x}"), 0));
    // The scripts come back in the order they were saved: the definition at 0, the call at 1.
    const runtime::Block* call = opened->getScripts()[1];
    EXPECT_EQ(shown(opened->getScripts()[1]).second, std::ssize(names));
    std::vector<std::string> defaults;
    // The defaults are read from the label template itself, not through a view, so this checks
    // that the marks are also taken off on that path.
    for (const auto& value : runtime::defaultSocketValues(call->getCustomLabel()))
        defaults.push_back(value.getString());
    EXPECT_EQ(defaults, names) << call->getCustomLabel();
}

TEST_F(ToolsPaletteTest, StacksItsItemsTopDownWithoutOverlap) {
    ToolsPalette* palette = makePalette();
    palette->showForSprite(addActor("Cat", {40, 40}, Color::rgb(0xFF8800), {200, 150}));
    palette->setCategory("user");
    // Heights grow upwards, so going down the list each top must be at or below the previous
    // bottom. The starting value is far above any item and lets the first one pass.
    float bottom = 1e9f;
    for (const auto& button : palette->getButtons()) {
        const Rect box = button->getBoundingBox();
        EXPECT_LE(box.maxY(), bottom);
        bottom = box.minY();
    }
    for (const auto& view : palette->getBlockViews()) {
        // A block's position is its upper edge. Its height has to be scaled first: at a scale of
        // 0.7, a block 100 high takes up 70. The running bottom carries over from the buttons, so
        // the blocks must also lie below them.
        const float top = view->getPositionY();
        EXPECT_LE(top, bottom);
        bottom = top - view->getScale() * view->getBlockTotalHeight();
    }
    // The puzzle layout leaves 40 points above the first item instead of 10.
    const auto gapAbove = [&] {
        // The content's height is also the y of its upper edge, so subtracting the top of the
        // first button leaves the gap above it.
        return palette->getBlocksScroll()->getContentSize().height -
               palette->getButtons().front()->getBoundingBox().maxY();
    };
    palette->layout(false);
    EXPECT_NEAR(gapAbove(), dp(10), 1);
    palette->layout(true);
    EXPECT_NEAR(gapAbove(), dp(40), 1);
}

TEST_F(ToolsPaletteTest, HidesItsTabsForPuzzles) {
    ToolsPalette* palette = makePalette();
    palette->showCategories(false);
    // A new panel size lays the palette out again, which must not bring the hidden tabs back.
    palette->setPanelSize({dp(225), dp(400)});
    EXPECT_FALSE(palette->isShowingCategories());
}

}

namespace {

// The base fixture is not a parameterized one, so WithParamInterface is added to supply
// GetParam(), and the device is passed on to the stage.
class ToolsPaletteLookTest : public testing::WithParamInterface<test::Device>, public ToolsPaletteTest {
protected:
    ToolsPaletteLookTest() : ToolsPaletteTest(GetParam()) {}
};

TEST_P(ToolsPaletteLookTest, ShowsTabsFieldAndBlocks) {
    ToolsPalette* palette = makePalette({dp(300), winSize().height});
    runtime::Sprite* cat = addActor("Cat", {40, 40}, Color::rgb(0xFF8800), {200, 150});
    declare("score", runtime::BlockValue(0), background());
    palette->setCategories(1);
    palette->showForSprite(cat);
    for (std::string_view page : {"motion", "user", "controls", "physics"}) {
        palette->setCategory(page);
        // Two frames pass before the picture is taken, so that it shows the page just chosen and
        // not the one before.
        frames(2);
        shot(page);
        // A block is never cut off for good: the list is as wide as its widest block.
        for (const auto& view : palette->getBlockViews()) {
            // The right edge is the position plus the scaled width: a block at 10 with a width of
            // 200 and a scale of 0.7 ends at 150.
            const float right = view->getPositionX() + view->getScale() * view->getBlockMaxWidth();
            EXPECT_LE(right, palette->getBlocksScroll()->getContentSize().width) << view->getBlock()->getStepName();
            // The fixed scale makes sure that wide blocks fit because the list is wide enough, not
            // because they were shrunk.
            EXPECT_FLOAT_EQ(view->getScale(), 0.7f) << view->getBlock()->getStepName();
        }
    }
    // The box is filled in for the picture; the search call below is what lists the results.
    palette->getSearchBox()->setText("say");
    palette->search("say");
    frames(2);
    shot("search");
}

TEST_P(ToolsPaletteLookTest, EveryBlockOfAMinecraftProjectsPagesShowsWholeWithoutScrollingSideways) {
    ToolsPalette* palette = makePalette({dp(300), winSize().height - dp(70)});
    palette->setCategories(2);
    for (const auto& tab : palette->getCategoryItems()) {
        const std::string page(editor::allCategoryDetails()[tab->getTag()].name);
        if (page != "custom" && !page.starts_with("mcpe-")) continue;
        palette->setCategory(page.c_str());
        // The width of the visible area is the limit here, not the width of the content, so a
        // block that could be reached by scrolling sideways still fails.
        const float room = palette->getBlocksScroll()->getViewSize().width;
        for (const auto& view : palette->getBlockViews()) {
            const float right = view->getPositionX() + view->getScale() * view->getBlockMaxWidth();
            EXPECT_LE(right, room) << page << " " << view->getBlock()->getStepName();
            EXPECT_FLOAT_EQ(view->getScale(), 0.7f) << page << " " << view->getBlock()->getStepName();
        }
    }
}

TEST_P(ToolsPaletteLookTest, EveryBlockOfTheDefaultPagesShowsWholeWithoutScrollingSidewaysInEveryLanguage) {
    // A long label, such as "when background switches to", goes on in a second line rather than off the edge.
    for (const char* language :
         {"en", "de", "es-ES", "es-MX", "fr", "it", "ja", "ko", "nl", "pt-BR", "sv", "th", "zh-CN", "zh-HK"}) {
        VexlorI18N::setLanguage(language);
        // Each language gets a palette of its own, built after the switch, so no label from the
        // previous language is measured.
        ToolsPalette* palette = makePalette({dp(300), winSize().height - dp(70)});
        palette->setCategories(1);
        // The actors of earlier languages stay on the stage, so each one gets a different name,
        // such as Cat de.
        palette->showForSprite(addActor(std::string("Cat ") + language, {40, 40}, Color::rgb(0xFF8800), {200, 150}));
        for (const auto& tab : palette->getCategoryItems()) {
            const std::string page(editor::allCategoryDetails()[tab->getTag()].name);
            palette->setCategory(page.c_str());
            const float room = palette->getBlocksScroll()->getViewSize().width;
            for (const auto& view : palette->getBlockViews()) {
                const float right = view->getPositionX() + view->getScale() * view->getBlockMaxWidth();
                EXPECT_LE(right, room) << language << " " << page << " " << view->getBlock()->getStepName();
                EXPECT_FLOAT_EQ(view->getScale(), 0.7f)
                    << language << " " << page << " " << view->getBlock()->getStepName();
            }
        }
        // The old palette is taken off the stage before the next language adds its own.
        palette->removeFromParent();
    }
}

// The suite runs once for each device in kBothDevices, and deviceName turns the device into the
// end of the test's name.
INSTANTIATE_TEST_SUITE_P(, ToolsPaletteLookTest, test::kBothDevices, test::deviceName);

}

namespace {

// Looks at direct children alone and returns the first one of the type, or null if there is none,
// so callers must check the result.
template <class T>
T* findChild(Node* parent) {
    for (Node* child : parent->getChildren()) {
        if (auto* found = dynamic_cast<T*>(child)) return found;
    }
    return nullptr;
}

TEST_F(ToolsPaletteTest, NewVariableButtonAsksForANameAndMakesIt) {
    ToolsPalette* palette = makePalette();
    runtime::Sprite* cat = addActor("Cat", {40, 40}, Color::rgb(0xFF8800), {200, 150});
    palette->showForSprite(cat);
    palette->setCategory("user");
    // The first button on the user page is the one for variables. Its dialog becomes a direct
    // child of the shared Studio, which is where the search below looks.
    palette->getButtons().at(0)->activate();
    auto* dialog = findChild<editor::VariableEditor>(editor::Studio::sharedInstance());
    ASSERT_NE(dialog, nullptr);
    dialog->getNameBox()->setText("lives");
    dialog->submit(nullptr);
    EXPECT_TRUE(cat->getVariables().contains(runtime::Name("lives")));
    EXPECT_THAT(listed(*palette), testing::Contains("valueVar:lives"));
    // The Studio is shared, so the dialog is taken off it before the test ends.
    dialog->removeFromParent();
}

}

namespace {

TEST_F(ToolsPaletteTest, HandsOutCopiesAndTakesBackAllButLockedHats) {
    ToolsPalette* palette = makePalette();
    palette->showForSprite(addActor("Cat", {40, 40}, Color::rgb(0xFF8800), {200, 150}));
    palette->setCategory("motion");
    const editor::RenderBlock* first = palette->getBlockViews().front();
    // A point inside the first block, in the palette's own space.
    const Point inside = palette->getBlocksScroll()->getPosition() + palette->getBlocksScroll()->getContentOffset() +
                         first->getPosition() + Point(dp(8), -dp(8));
    // The point adds up the list's position, its scroll offset and the block's upper left corner,
    // then goes 8 points right and 8 down to land inside the block. Dragging works in whole
    // numbers, hence the casts.
    const int x = static_cast<int>(inside.x);
    const int y = static_cast<int>(inside.y);
    ASSERT_TRUE(palette->canDrag(x, y));
    Ref<editor::DragObject> drag(palette->getDragObject(x, y));
    ASSERT_NE(drag, nullptr);
    const auto* copy = dynamic_cast<editor::RenderBlock*>(drag->getObject());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getBlock()->getStepName(), first->getBlock()->getStepName());
    EXPECT_NE(copy->getBlock(), first->getBlock()) << "a copy, so the palette keeps its own";
    EXPECT_EQ(drag->getSource(), palette);
    // The same column 100 points below the palette's lower edge has nothing to pick up.
    EXPECT_FALSE(palette->canDrag(x, static_cast<int>(-dp(100))));

    // Builds a payload with no source from a fresh block. The lock is set before the view is
    // created, and the Ref keeps the drag object alive during the check.
    const auto payloadOf = [&](std::string_view step, bool locked) {
        Ref<runtime::Block> block(runtime::Block::create(step));
        block->setUILocked(locked);
        return Ref<editor::DragObject>(editor::DragObject::create(editor::RenderBlock::create(block),
                                                                  editor::DragObjectType::Block, nullptr, true));
    };
    // A refusal needs both a hat and a lock: the unlocked hat and the locked motion block below
    // are both taken back.
    EXPECT_FALSE(palette->canDrop(payloadOf("registerFlagTrigger", true), x, y));
    EXPECT_TRUE(palette->canDrop(payloadOf("registerFlagTrigger", false), x, y));
    EXPECT_TRUE(palette->canDrop(payloadOf("blockMotionMove", true), x, y));
    // This block would be welcome, but x = -1 lies just outside the palette's left edge.
    EXPECT_FALSE(palette->canDrop(payloadOf("blockMotionMove", false), -1, y));
    EXPECT_TRUE(palette->drop(drag, x, y));

    // A disabled palette hands out nothing until it is enabled again.
    palette->setEnabled(false);
    // Disabling must stop scrolling as well as dragging, so both flags are checked.
    EXPECT_FALSE(palette->isDraggableEnabled());
    EXPECT_FALSE(palette->getBlocksScroll()->isTouchEnabled());
    palette->setEnabled(true);
    EXPECT_TRUE(palette->isDraggableEnabled());
}

}

namespace {

// Fixes the device to a phone, whose window is too low for all the tabs of the default project.
class PhonePaletteTest : public ToolsPaletteTest {
protected:
    PhonePaletteTest() : ToolsPaletteTest(test::Device::Phone) {}
};

TEST_F(PhonePaletteTest, EveryTabCanBeReachedWhenTheyDoNotAllFit) {
    // As high as under the editor's toolbar: the ten tabs are taller than that on a phone.
    ToolsPalette* palette = makePalette({dp(300), winSize().height - dp(70)});
    palette->setCategories(1);
    palette->layout(false);
    frames(2);
    // The swipe starts near the lower end of the tab column and moves upwards, which brings the
    // tabs at the bottom into view.
    swipe(engine::Point{dp(30), dp(60)}, engine::Point{dp(30), winSize().height - dp(100)});
    // The list gets half a second to come to rest, so that the tab is measured and tapped where it
    // stays.
    seconds(0.5);
    const auto last = desktop::Target("ide/cat-physics.png").find();
    if (!last) FAIL() << "no physics tab";
    // Being found is not enough: the visible part must be as large as the whole tab, or its lower
    // end would still be cut off.
    EXPECT_EQ(last->visiblePart.size, last->box.size) << "the last tab is cut off";
    // The tap goes through the screen like a real touch, so it also shows that nothing covers the
    // tab.
    tap("ide/cat-physics.png");
    seconds(0.3);
    EXPECT_EQ(selectedTab(*palette), "physics");
}

}
