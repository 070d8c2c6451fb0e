// A child at the project editor for a long while: random drags from the palette, moves, deletions, value edits,
// undos and redos, levels, actors, runs and taps, with the script canvas held against the saved document throughout.
//
// VEXLOR_RANDOM_SEED picks the run and VEXLOR_RANDOM_STEPS its length; docs/testing.md tells how to run a long one.

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <sstream>

#include "data/i18n/VexlorI18N.h"
#include "data/projects/store/ProjectPaths.h"
#include "data/storage/Prefs.h"
#include "designer/DesignerNavigation.h"
#include "designer/ProjectEditor.h"
#include "designer/Studio.h"
#include "designer/canvas/CodeCanvas.h"
#include "designer/levels/EdittimeLevelManager.h"
#include "designer/levels/ProjectEditorLevels.h"
#include "designer/palette/ToolsPalette.h"
#include "editor/blocks/RenderBlock.h"
#include "editor/blocks/RenderLabel.h"
#include "editor/blocks/RenderLabelInput.h"
#include "editor/values/inline/InputBase.h"
#include "editor/values/numbers/NumericKeyboard.h"
#include "engine/input/TextInput.h"
#include "engine/scene/Director.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "runtime/format/Serialize.h"
#include "runtime/model/Block.h"
#include "runtime/model/Sprite.h"
#include "runtime/scheduler/Runtime.h"
#include "tests/engine/support/EngineTest.h"
#include "tests/runtime/support/ProgramRunner.h"
#include "util/BlockValueJson.h"
#include "util/JsonUtils.h"

namespace editor {
namespace {

namespace fs = std::filesystem;
using engine::Point;
using engine::Rect;
using runtime::Runtime;

// The four overrides do nothing, so a random tap that asks to leave, reopen or explain the project
// has no effect through this route. The fixture keeps a raw pointer to its editor across all
// steps, and acting on such a request could pull that editor away.
struct StayingNavigation : DesignerNavigation {
    void goBackFromProjectEditor(std::string_view) override {}
    void goBackFromProjectEditorAfterSavingProject() override {}
    void reopenProject(std::string_view, std::unique_ptr<ProjectBackgroundForegroundState>) override {}
    void showMinecraftGuide(engine::Node*, const std::string&) override {}
};

// An unset or empty variable gives the fallback, and so does one that isn't a number right to its
// end.
unsigned fromEnvironment(const char* name, unsigned fallback) {
    const char* text = std::getenv(name);
    if (!text || !*text) return fallback;
    char* end = nullptr;
    const unsigned long value = std::strtoul(text, &end, 10);
    // strtoul leaves end at the first character it did not read: at the terminator for "250",
    // which gives 250, but at the k for "250k", which gives the fallback.
    return *end ? fallback : static_cast<unsigned>(value);
}

// A bounding box is in the coordinates of the node's parent, hence the parent's transform rather
// than the node's own. The node must have a parent.
Rect worldBox(const engine::Node* node) {
    return node->getParent()->getNodeToWorldTransform().apply(node->getBoundingBox());
}

// Writes the value without added whitespace and with members in their stored order, so two
// documents can be compared as strings. A change of member order counts as a difference.
std::string text(const util::JsonValue& value) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return buffer.GetString();
}

// The program as the canvas draws it and as the document holds it, in one notation: each block as its kind, its
// sockets in brackets (a literal's value, or a reporter written the same way), then its bodies in braces.

std::string describeLabel(const RenderLabel* label);

// Follows the next chain and calls itself for the bodies. A block k with the text Hello in its one
// socket, and one body holding a socketless block j, gives k["Hello"] {j[]}. describeJson must
// produce the same characters for the same program, so the two notations have to be changed
// together.
std::string describeViews(const RenderBlock* top) {
    std::string out;
    for (const RenderBlock* view = top; view; view = view->getNext()) {
        if (!out.empty()) out += ' ';
        // describeJson has no such prefix, so a drop marker still linked into a script makes the
        // comparison fail.
        if (view->isPlaceholder()) out += "PLACEHOLDER:";
        out += view->getBlock() ? std::string(view->getBlock()->getStepName()) : "?";
        // A reporter lying loose on the canvas is itself a label, while a block keeps its label
        // apart.
        out += describeLabel(view->isLabel() ? static_cast<const RenderLabel*>(view) : view->getLabel());
        for (int i = 0; i < view->getNumContainers(); ++i) out += " {" + describeViews(view->getContainerAt(i)) + "}";
    }
    return out;
}

// A null label gives [], which is also what describeValues gives for a block without a values
// array.
std::string describeLabel(const RenderLabel* label) {
    std::string out = "[";
    for (int i = 0; label && i < label->getNumSockets(); ++i) {
        const RenderLabelInput* socket = label->getSocketAt(i);
        if (i) out += ',';
        // A reporter takes the place of the literal and is written without quotes, so it can't be
        // mistaken for a literal text that spells the same name.
        if (const RenderLabel* reporter = socket->getLabel()) {
            out += (reporter->getBlock() ? std::string(reporter->getBlock()->getStepName()) : "?") +
                   describeLabel(reporter);
        } else {
            out += '"' + socket->getValue().getString() + '"';
        }
    }
    return out + "]";
}

std::string describeValues(const util::JsonValue& block);

// The counterpart of describeViews for the saved form. A body that is null or has no func ends the
// loop at once and gives {}, just as a container without a view does.
std::string describeJson(const util::JsonValue* top) {
    std::string out;
    for (const util::JsonValue* block = top; block && block->IsObject() && block->HasMember("func");) {
        if (!out.empty()) out += ' ';
        out += util::JsonUtils::getString(*block, "func");
        out += describeValues(*block);
        if (const util::JsonValue* bodies = util::JsonUtils::getArray(*block, "containers")) {
            for (const auto& body : bodies->GetArray()) out += " {" + describeJson(&body) + "}";
        }
        block = util::JsonUtils::find(*block, "next");
    }
    return out;
}

// An entry of type wrapper is a reporter with values of its own, so it recurses here; any other
// entry is written as a quoted literal.
std::string describeValues(const util::JsonValue& block) {
    std::string out = "[";
    if (const util::JsonValue* values = util::JsonUtils::getArray(block, "values")) {
        bool first = true;
        for (const auto& value : values->GetArray()) {
            if (!first) out += ',';
            first = false;
            if (util::JsonUtils::getString(value, "type") == "wrapper") {
                out += util::JsonUtils::getString(value, "func") + describeValues(value);
            } else {
                const util::JsonValue* literal = util::JsonUtils::find(value, "value");
                // The literal passes through makeBlockValue first, so it is the string of the
                // runtime value that meets the canvas's string, not the way JSON spells it. A
                // missing value counts as empty text.
                out += '"' + (literal ? runtime::makeBlockValue(*literal).getString() : std::string()) + '"';
            }
        }
    }
    return out + "]";
}

// Drives the editor through touches and handler calls, and compares canvas and document
// afterwards. The choices all come from m_random, so a seed replays a run only while the number
// and order of draws stay the same: adding one pick() shifts everything after it.
class RandomEditingTest : public test::EngineTest {
protected:
    RandomEditingTest() {
        VexlorI18N::setLanguage("en");
        // Hands over the address of a member, so the destructor has to take it back before that
        // member is gone.
        DesignerNavigation::install(&m_navigation);
        // No introduction to levels comes between.
        data::Prefs::prefs()->setBoolValue("app.mkt.hulevels", true);
        m_seed = fromEnvironment("VEXLOR_RANDOM_SEED", 1);
        m_random.seed(m_seed);
    }
    // Any value editor still open is dismissed while the project editor is in place, and only then
    // is the editor detached. This body runs before m_navigation is destroyed, so no pointer to it
    // stays installed.
    ~RandomEditingTest() override {
        InputBase::dismissCurrentEditor();
        Studio::sharedInstance()->setProjectEditor(nullptr);
        DesignerNavigation::install(nullptr);
    }

    /// Cat and Dog with a script each, opened in the editor on the code of Cat.
    void open() {
        const std::string dir = data::ProjectPaths::getUserProjectParentDir() + "random/";
        // Clears what an earlier run left in the folder, so the project starts from the same
        // files.
        fs::remove_all(dir);
        fs::create_directories(dir);
        Runtime* runtime = Runtime::sharedInstance();
        runtime->init(dir);
        runtime->reset(true);
        runtime->setTitle("Zoo");
        runtime::Sprite* cat = runtime::Sprite::addSprite({.label = "Cat"});
        runtime::Sprite* dog = runtime::Sprite::addSprite({.label = "Dog"});
        test::ProgramRunner::load("start; motionMove 10; motionTurnCW 15; looksSay Hello\nKeyTrigger space", cat);
        test::ProgramRunner::load("start; repeat 3 { motionMove 5 }", dog);
        // The project goes through the real serializer and is read back by the editor, so the
        // steps start from a loaded project rather than from models built in memory. A failed
        // ASSERT leaves only open(), which is why the tests wrap the call in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(runtime::Serialize::serialize(dir + "index.json", runtime::SerializeContext{}));
        // The cat and dog pointers belong to the state before this reset; Cat is looked up by name
        // again below.
        runtime->reset(true);

        editor = ProjectEditor::create(dir, false, false, false, nullptr, false, false);
        Studio::sharedInstance()->setProjectEditor(editor);
        ASSERT_TRUE(editor->start());
        engine::Director::sharedInstance()->replaceScene(Studio::sharedInstance());
        frames(2);
        editor->editSprite(Runtime::sharedInstance()->getSpriteByName("Cat"));
        editor->showEditor(true);
        seconds(0.5);
    }

    CodeCanvas* canvas() const { return editor->getEditor(); }
    // Gives 0 to count - 1, and count must be at least 1, so callers turn away empty lists first.
    // The standard fixes the numbers of mt19937 but not how a distribution maps them, so a seed
    // may play out differently with another standard library.
    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(m_random); }
    float between(float low, float high) { return std::uniform_real_distribution<float>(low, high)(m_random); }

    /// The part of the canvas clear of the toolbar, the strip above it and play below.
    Rect openCanvas() const {
        // With a canvas of 1000 by 600 at the origin, the area runs from 40 to 740 across and from
        // 108 to 438 up.
        const Rect box = worldBox(canvas());
        return {{box.minX() + 40, box.minY() + box.size.height * 0.18f},
                {box.size.width * 0.7f, box.size.height * 0.55f}};
    }
    Point somewhereOnTheCanvas() {
        const Rect area = openCanvas();
        return {between(area.minX(), area.maxX()), between(area.minY(), area.maxY())};
    }
    // Stays 20 in from the sides and between a quarter and half of the height. Letting go of a
    // dragged block here is how trash() deletes it.
    Point overThePalette() {
        const Rect box = worldBox(editor->getTools());
        return {between(box.minX() + 20, box.maxX() - 20), between(box.minY() + box.size.height * 0.25f, box.midY())};
    }

    /// Every block and reporter view on the canvas whose grip shows, the tops first.
    std::vector<RenderBlock*> visibleViews(bool topsOnly) const {
        std::vector<RenderBlock*> found;
        const Rect area = worldBox(canvas());
        // A std::function, since the lambda has to call itself for the bodies.
        std::function<void(RenderBlock*)> walk = [&](RenderBlock* top) {
            for (RenderBlock* view = top; view; view = view->getNext()) {
                if (!view->isPlaceholder() && area.contains(grip(view))) found.push_back(view);
                // Leaves after the first view of the script even when its grip is hidden, so a
                // block further down is not passed off as a top.
                if (topsOnly) return;
                for (int i = 0; i < view->getNumContainers(); ++i) walk(view->getContainerAt(i));
            }
        };
        for (const auto& script : canvas()->getScripts()) walk(script.get());
        return found;
    }
    // A block's position is its top left corner with y growing upwards, so the grip is 6 in from
    // the left and half a label down. A label 40 high at (100, 300) is gripped at (106, 280),
    // before the conversion to world space.
    Point grip(const RenderBlock* view) const {
        const float half = static_cast<float>(view->getBlockLabelHeight()) / 2;
        return canvas()->getContainer()->convertToWorldSpace(view->getBlockPosition() + Point{6, -half});
    }
    /// Just below a block, where a dropped block joins its script.
    Point below(const RenderBlock* view) const {
        // From that grip at 280 this goes down 40 + 6 to 234, which is 26 under the label's lower
        // edge at 260 when the container isn't scaled.
        return grip(view) + Point{0, -static_cast<float>(view->getBlockLabelHeight()) - 6};
    }

    /// Holds still at both ends, and moves in small steps between, as a finger does.
    void dragFinger(Point from, Point to) {
        press(from);
        frames(8);
        // The cast keeps i / 6 from being an integer division, which would give 0 for the first
        // five moves. The sixth factor is exactly 1, so the finger ends on the target: a drag over
        // 120 moves by 20 each time.
        for (int i = 1; i <= 6; ++i) moveTo(from + (to - from) * (static_cast<float>(i) / 6));
        frames(2);
        release();
        frames(3);
    }

    // What a child does. Each says what it did, for the message of a failure.

    std::string dragFromPalette() {
        ToolsPalette* palette = editor->getTools();
        const auto& tabs = palette->getCategoryItems();
        // One time in three another category is tapped first; otherwise the blocks on show are
        // used as they are.
        if (!tabs.empty() && pick(3) == 0) {
            engine::MenuItemToggle* tab = tabs[pick(static_cast<int>(tabs.size()))];
            if (tab->isVisible()) {
                tap(tab->getWorldBoundingBox().center());
                frames(2);
            }
        }
        const Rect shown = worldBox(palette);
        std::vector<RenderBlock*> choices;
        for (const auto& view : palette->getBlockViews()) {
            const Point at = view->getParent()->convertToWorldSpace(view->getBlockPosition() + Point{6, -8});
            // Leaves out blocks whose grip is scrolled out of the palette or lies within 40 of its
            // upper edge.
            if (shown.contains(at) && at.y < shown.maxY() - 40) choices.push_back(view.get());
        }
        if (choices.empty()) return "no palette block shows";
        RenderBlock* chosen = choices[pick(static_cast<int>(choices.size()))];
        // Copied before the drag, so the message does not need the view to outlive it.
        const std::string name = chosen->getBlock() ? std::string(chosen->getBlock()->getStepName()) : "?";
        const Point from = chosen->getParent()->convertToWorldSpace(chosen->getBlockPosition() + Point{6, -8});
        const std::vector<RenderBlock*> targets = visibleViews(false);
        // With no target pick(2) is not called, so the number of draws depends on what is on the
        // canvas.
        const bool onScript = !targets.empty() && pick(2) == 0;
        dragFinger(from, onScript ? below(targets[pick(static_cast<int>(targets.size()))]) : somewhereOnTheCanvas());
        return "dragged " + name + (onScript ? " onto a script" : " onto the canvas");
    }

    // With topsOnly the block taken is the head of a script, so the drag starts on a whole script;
    // otherwise it may start in the middle of one.
    std::string moveBlock(bool topsOnly) {
        const std::vector<RenderBlock*> views = visibleViews(topsOnly);
        if (views.empty()) return "nothing to move";
        RenderBlock* view = views[pick(static_cast<int>(views.size()))];
        const std::string name(view->getBlock()->getStepName());
        // The tops are a subset of these views, so once views has an entry targets has one too and
        // pick() gets at least 1. The target may be the moved block itself or one that hangs below
        // it.
        const std::vector<RenderBlock*> targets = visibleViews(false);
        const bool onScript = pick(3) == 0;
        dragFinger(grip(view),
                   onScript ? below(targets[pick(static_cast<int>(targets.size()))]) : somewhereOnTheCanvas());
        return "moved " + name + (onScript ? " onto a script" : "");
    }

    std::string trash() {
        const std::vector<RenderBlock*> views = visibleViews(false);
        if (views.empty()) return "nothing to delete";
        RenderBlock* view = views[pick(static_cast<int>(views.size()))];
        const std::string name(view->getBlock()->getStepName());
        dragFinger(grip(view), overThePalette());
        // Lets the drop play out before the caller compares canvas and document.
        seconds(0.5);
        return "dragged " + name + " to the trash";
    }

    // Looks only at the direct children of the studio and gives null when none has the type.
    // Callers ask again after each tap instead of keeping the pointer, as a tap may close the
    // dialog.
    template <class T>
    static T* dialog() {
        for (engine::Node* child : Studio::sharedInstance()->getChildren()) {
            if (auto* found = dynamic_cast<T*>(child)) return found;
        }
        return nullptr;
    }
    // A key's place in g_numericKeyboardKeys is the tag of its button, so the table and the tags
    // must agree. The keyboard has to be open, since the result of dialog() is used without a
    // test.
    void pressKey(std::string_view key) {
        const auto index = std::ranges::find(g_numericKeyboardKeys, key) - std::begin(g_numericKeyboardKeys);
        for (engine::Node* child : dialog<NumericKeyboard>()->getChildren()) {
            if (auto* menu = dynamic_cast<engine::Menu*>(child)) {
                if (engine::Node* button = menu->getChildByTag(static_cast<int>(index))) {
                    tap(button->convertToWorldSpace(button->getContentSize().center()));
                    return;
                }
            }
        }
    }

    std::string changeValue() {
        std::vector<RenderLabelInput*> sockets;
        const Rect area = worldBox(canvas());
        for (RenderBlock* view : visibleViews(false)) {
            RenderLabel* label = view->isLabel() ? static_cast<RenderLabel*>(view) : view->getLabel();
            for (int i = 0; label && i < label->getNumSockets(); ++i) {
                RenderLabelInput* socket = label->getSocketAt(i);
                // Takes a socket only if it holds a literal, is not locked and has its left end on
                // the visible canvas. A reporter in the socket would take the tap itself.
                if (!socket->getLabel() && !socket->isLocked() && area.contains(socket->convertToWorldSpace({2, 0})))
                    sockets.push_back(socket);
            }
        }
        if (sockets.empty()) return "no value to change";
        RenderLabelInput* socket = sockets[pick(static_cast<int>(sockets.size()))];
        const std::string kind = socket->getInputType();
        tap(socket->convertToWorldSpace({static_cast<float>(socket->getBlockWidth()) / 2, 0}));
        seconds(0.5);
        // Which editor the tap opened is read from what is on screen, not from the socket's kind.
        if (dialog<NumericKeyboard>()) {
            const int digits = 1 + pick(3);
            // Types one to three digits, looking each time whether the keyboard is still there.
            for (int i = 0; i < digits && dialog<NumericKeyboard>(); ++i) pressKey(std::to_string(pick(10)));
            if (dialog<NumericKeyboard>()) pressKey("OK");
        } else if (engine::TextInput::sharedInstance()->isActive()) {
            type(std::string(1, static_cast<char>('a' + pick(26))));
            engine::TextInput::sharedInstance()->perform(engine::EditCommand::Confirm);
        } else {
            // A chooser: a tap somewhere in it, or beside it.
            tap(somewhereOnTheCanvas());
        }
        seconds(0.5);
        // Closes whatever is still open, so that neither the comparison nor the next step meets a
        // half finished edit.
        InputBase::dismissCurrentEditor();
        frames(2);
        return "changed a " + kind + " value";
    }

    std::string levels() {
        // Adding stops at four levels. With one level the new one is named Level 2.
        if (editor->getNumLevels() < 4 && pick(3) == 0) {
            const std::string name = "Level " + std::to_string(editor->getNumLevels() + 1);
            editor->getLevels()._enableAndAddLevelWithName(name);
            return "added " + name;
        }
        if (editor->getNumLevels() < 2) return "one level";
        const int level = pick(editor->getNumLevels());
        // Levels count from 0 here, so level 0 is the menu item FirstLevel itself.
        editor->getLevels()._onLevelButtonMenuItemSelected(ProjectEditorLevels::FirstLevel + level);
        return "went to level " + std::to_string(level);
    }

    std::string selectActor() {
        const auto& actors = Runtime::sharedInstance()->getSprites();
        // One choice more than there are sprites: with two, 0 and 1 are sprites and 2 is the
        // background.
        const int choice = pick(static_cast<int>(actors.size()) + 1);
        runtime::Sprite* actor = choice < static_cast<int>(actors.size()) ? actors[choice].get()
                                                                          : Runtime::sharedInstance()->getBackground();
        editor->editSprite(actor);
        return "edited " + (actor ? actor->getLabel() : std::string("nothing"));
    }

    std::string playAndStop() {
        auto* toggle = editor->getPlayStopToggle();
        // The handler is called directly rather than by a tap, so the toggle's index has to be set
        // by hand first, here and again for stopping.
        toggle->setSelectedIndex(1);
        editor->onPlayOrStopSelected(toggle);
        // Runs for 2 to 31 frames, so the stop comes at varying points of the scripts.
        frames(2 + pick(30));
        toggle->setSelectedIndex(0);
        editor->onPlayOrStopSelected(toggle);
        frames(2);
        return "played and stopped";
    }

    std::string tapSomewhere() {
        const Point at = somewhereOnTheCanvas();
        tap(at);
        frames(2);
        InputBase::dismissCurrentEditor();
        std::ostringstream said;
        said << "tapped " << at.x << "," << at.y;
        return said.str();
    }

    /// One random step; the edits alone when `editsOnly`.
    std::string step(bool editsOnly) {
        // An earlier step may have left the code view, and the drags need the canvas on show.
        if (!editor->isShowingCode()) {
            editor->showEditor(true);
            seconds(0.5);
        }
        // The edits must keep the numbers 0 to 4, because editsOnly narrows the draw to them.
        // Palette drags hold two of the numbers, 2 in 5 among edits and 2 in 11 otherwise, so
        // scripts keep being added to.
        const int kind = pick(editsOnly ? 5 : 11);
        switch (kind) {
            case 0:
            case 1: return dragFromPalette();
            case 2: return moveBlock(true);
            case 3: return trash();
            case 4: return pick(2) ? moveBlock(false) : changeValue();
            case 5: editor->undoButtonPressed(); return "undo";
            case 6: editor->redoButtonPressed(); return "redo";
            case 7: return levels();
            case 8: return selectActor();
            case 9: return playAndStop();
            default: return tapSomewhere();
        }
    }

    /// The document that saving the edited level gives now.
    static std::string document() {
        util::JsonDocument saved;
        runtime::Serialize::serialize(saved, runtime::SerializeContext{});
        return text(saved);
    }

    /// The canvas shows exactly the scripts that the document holds for the edited actor, in their order, and each
    /// view is the view of the actor's own block. Empty when so; else what differs.
    std::string canvasAgainstDocument() const {
        runtime::Sprite* actor = canvas()->getEditingSprite();
        // Checked first, since comparing the scripts of two different actors would only give a
        // confusing message.
        if (actor != editor->getSelectedActor()) return "the canvas edits another actor than the editor";
        util::JsonDocument saved;
        runtime::Serialize::serialize(saved, runtime::SerializeContext{});
        // The project may sit under a project member or be the root itself.
        const util::JsonValue& project = saved.HasMember("project") ? saved["project"] : saved;
        const util::JsonValue* scripts = nullptr;
        if (!actor) {
            return canvas()->getScripts().empty() ? "" : "the canvas shows scripts of no actor";
        } else if (actor == Runtime::sharedInstance()->getBackground()) {
            scripts = util::JsonUtils::getArray(*util::JsonUtils::getObject(project, "background"), "scripts");
        } else if (const util::JsonValue* actors = util::JsonUtils::getArray(project, "sprites")) {
            for (const auto& each : actors->GetArray()) {
                // Sprites are matched by label, so this relies on labels being unique within the
                // project.
                if (util::JsonUtils::getString(each, "label") == actor->getLabel())
                    scripts = util::JsonUtils::getArray(each, "scripts");
            }
        }
        std::vector<std::string> inDocument;
        if (scripts) {
            for (const auto& script : scripts->GetArray()) inDocument.push_back(describeJson(&script));
        }
        std::vector<std::string> onCanvas;
        const auto& views = canvas()->getScripts();
        // The canvas holds its scripts in the opposite order to the document: scripts A, B are
        // views B, A. Hence the walk from the back.
        for (auto it = views.rbegin(); it != views.rend(); ++it) onCanvas.push_back(describeViews(it->get()));

        std::ostringstream differs;
        if (onCanvas != inDocument) {
            differs << "actor " << actor->getLabel() << "\n  canvas:";
            for (const auto& script : onCanvas) differs << "\n    " << script;
            differs << "\n  document:";
            for (const auto& script : inDocument) differs << "\n    " << script;
            return differs.str();
        }
        const auto& tops = actor->getScripts();
        for (size_t i = 0; i < views.size() && i < tops.size(); ++i) {
            // Equal text does not prove that a view shows the actor's own block, so the pointers
            // are compared as well. With three views, script 0 belongs to view 2.
            if (views[views.size() - 1 - i]->getBlock() != tops[i].get()) differs << "script " << i << " is a copy\n";
        }
        if (canvas()->getPlaceholder()) differs << "a placeholder is left on the canvas\n";
        return differs.str();
    }

    StayingNavigation m_navigation;
    // Null until open() has created the editor.
    ProjectEditor* editor = nullptr;
    unsigned m_seed = 1;
    std::mt19937 m_random;
};

TEST_F(RandomEditingTest, ARandomChildNeverLeavesTheCanvasApartFromTheProject) {
    const unsigned steps = fromEnvironment("VEXLOR_RANDOM_STEPS", 100);
    ASSERT_NO_FATAL_FAILURE(open());
    // Checks the freshly opened project, so a later difference can be put down to a step.
    ASSERT_EQ(canvasAgainstDocument(), "");
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::string> done;
    for (unsigned i = 0; i < steps; ++i) {
        done.push_back(step(false));
        if (std::getenv("VEXLOR_RANDOM_TRACE")) std::cerr << i << ": " << done.back() << std::endl;
        const std::string differs = canvasAgainstDocument();
        if (!differs.empty()) {
            std::string before;
            // Lists the last five steps at most. The size is tested before the subtraction, since
            // an unsigned 3 - 5 would wrap round.
            for (size_t j = done.size() > 5 ? done.size() - 5 : 0; j < done.size(); ++j) before += "\n  " + done[j];
            // FAIL leaves the test, so the first step that breaks the match is the one reported.
            FAIL() << "seed " << m_seed << ", step " << i << " (" << done.back() << ")\n"
                   << differs << "\nthe last steps:" << before;
        }
    }
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cout << steps << " steps in " << took << " s, " << steps / took << " a second\n";
}

TEST_F(RandomEditingTest, UndoingEveryEditGivesTheFirstDocumentAndRedoingThemTheLast) {
    ASSERT_NO_FATAL_FAILURE(open());
    command::ProjectEditorCommandManager& history = *editor->_getCommandManager();
    const unsigned wanted = std::min(fromEnvironment("VEXLOR_RANDOM_EDITS", 12), 99u);
    const std::string first = document();
    // Opening may already have recorded commands, so edits are counted from here.
    const size_t before = history.getUndoCount();
    std::vector<std::string> done;
    // A step may find nothing to do and record nothing, so the loop counts growth of the history,
    // not steps. For 12 edits it gives up after 240 tries. Undo and redo are left out by
    // step(true), as they would move the count.
    for (int tries = 0; history.getUndoCount() - before < wanted && tries < 20 * static_cast<int>(wanted); ++tries)
        done.push_back(step(true));
    const size_t edits = history.getUndoCount() - before;
    // Without an edit the comparisons below would hold without testing anything.
    ASSERT_GT(edits, 0u) << "no edit was recorded";
    const std::string last = document();

    size_t undone = 0;
    // The second condition ends the loop even if undoing does not shorten the history: with 12
    // edits and none before, after 13 rounds.
    while (history.canUndo() && undone < edits + before + 1) {
        editor->undoButtonPressed();
        ++undone;
    }
    frames(2);
    EXPECT_EQ(document(), first) << "seed " << m_seed << ", after undoing " << undone << " of " << edits << " edits";
    EXPECT_EQ(canvasAgainstDocument(), "");

    while (history.canRedo()) editor->redoButtonPressed();
    frames(2);
    // Redoing has to restore the whole document character for character, not merely scripts that
    // look alike.
    EXPECT_EQ(document(), last) << "seed " << m_seed << ", after redoing " << edits << " edits";
    EXPECT_EQ(canvasAgainstDocument(), "");
}

}
}
