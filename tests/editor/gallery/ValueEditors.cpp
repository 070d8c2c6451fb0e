/*
 * Opens value editors one after another and takes a picture of each. The test lays its scripts out
 * on a canvas and taps a socket or a pencil to open an editor; then hangAndClose waits, hangs the
 * picture and clears the editor away, so that the next tap does not land on an open one. Editors
 * that are not reached through a script are created directly and go through present. The hub node,
 * which the host also gets, holds the dialogs and is emptied after each picture.
 */
#include "editor/values/inline/InputBase.h"
#include "editor/values/names/VariableEditor.h"
#include "editor/values/numbers/Keyboard.h"
#include "editor/values/pickers/AssetLists.h"
#include "editor/values/pickers/AssetPicker.h"
#include "runtime/model/Sound.h"
#include "tests/editor/support/ValueEditorTest.h"
#include "tests/widgets/support/Gallery.h"

using namespace engine;
using editor::RenderBlock;

namespace test {

namespace {

/// Each value editor, opened by a tap on its socket where it has one, at tablet and at phone size.
class ValueEditorGallery : public Gallery, public ProgramRunner {
protected:
    ValueEditorGallery() {
        hub = addAt(scene(), makeGroup(winSize()), Anchor::BottomLeft, {}, depth::kDialog);
        host.hub = hub;
        canvas = show(TestCanvas::create());
        actor = addBareActor("Cat");
        host.actor = actor;
    }
    // The current editor is reached statically, not through this fixture, so it is closed while
    // the canvas and the host still exist.
    ~ValueEditorGallery() override { editor::InputBase::dismissCurrentEditor(); }

    RenderBlock* script(std::string_view source) {
        // Two columns, so that all fit on a phone too.
        const int row = m_iScripts % 5;
        const int column = m_iScripts++ / 5;
        const Point corner{dp(40) + static_cast<float>(column) * dp(420),
                           winSize().height - dp(60) - static_cast<float>(row) * dp(70)};
        return canvas->show(load(source, actor), corner);
    }
    void tapSocket(RenderBlock* view, int index) {
        const editor::RenderLabelInput* socket = view->getLabel()->getSocketAt(index);
        // The middle of the socket's width in its own coordinates, turned into the world
        // coordinates that tap works with.
        tap(socket->convertToWorldSpace({static_cast<float>(socket->getBlockWidth()) / 2, 0}));
    }
    /// The pencil at the end of a label.
    void tapPencil(RenderBlock* view) {
        const auto& pieces = view->getLabel()->getComponents();
        const auto pencil = std::ranges::find(pieces, editor::RenderType::Button, &RenderBlock::getType);
        // A failed ASSERT leaves only this helper; the calling test goes on and hangs its picture
        // without the editor.
        ASSERT_NE(pencil, pieces.end());
        tap((*pencil)->convertToWorldSpace({static_cast<float>((*pencil)->getBlockWidth()) / 2, 0}));
    }
    void present(std::string_view name, Dialog* dialog) {
        hub->addChild(dialog, depth::kDialog);
        hangAndClose(name);
    }
    void hangAndClose(std::string_view name) {
        seconds(1.1);
        hang(name);
        // Both steps are needed: an inline editor is closed through its static entry point, while
        // a dialog added by present goes when the hub is emptied.
        editor::InputBase::dismissCurrentEditor();
        hub->removeAllChildrenWithCleanup(true);
    }

    RecordingHost host;
    Node* hub = nullptr;
    TestCanvas* canvas = nullptr;
    runtime::Sprite* actor = nullptr;

private:
    int m_iScripts = 0;
};

TEST_P(ValueEditorGallery, ValueEditors) {
    // The colour editor's button is looked up below by its English text.
    VexlorI18N::setLanguage("en");
    for (const char* name : {"meow", "purr", "a very long name for a sound"})
        actor->addSound(makeRef<runtime::Sound>(name, "pop.mp3"));

    // The ten scripts fill the two columns exactly; an eleventh would start a third.
    RenderBlock* move = script("motionMove 10");
    RenderBlock* key = script("KeyTrigger space");
    RenderBlock* say = script("looksSay Hello");
    RenderBlock* effect = script("looksChangeEffect color 25");
    RenderBlock* sound = script("soundPlay meow");
    RenderBlock* point = script("motionPointDirection 90");
    RenderBlock* colour = script("looksBackgroundColor");
    RenderBlock* note = script("soundPlayNote 60 0.5");
    RenderBlock* function = script("def:jump %height %speed");
    RenderBlock* variables = script("ScriptVar ^a ^b");

    tapSocket(move, 0);
    hangAndClose("keypad");
    tapSocket(key, 0);
    hangAndClose("inline-list");
    tapSocket(say, 0);
    hangAndClose("text-field");
    tapSocket(effect, 0);
    hangAndClose("table");
    tapSocket(sound, 0);
    hangAndClose("combo");
    tapSocket(point, 0);
    hangAndClose("angle");
    tapSocket(colour, 0);
    seconds(1.1);
    // Where the button shows, two pictures are taken, before and after it is tapped. Elsewhere
    // there is only "colour".
    if (shows("Swatches")) {
        hang("colour-wheel");
        tap("Swatches");
    }
    hangAndClose("colour");
    tapSocket(note, 0);
    hangAndClose("notes");
    tapPencil(function);
    hangAndClose("function");
    tapPencil(variables);
    hangAndClose("script-variables");

    present("variable", editor::VariableEditor::create("score", true, true));
    present("keyboard", editor::Keyboard::create("Once upon a time", nullptr, {}, false));
    present("leds", editor::AssetPicker::create(nullptr, editor::getAssets(3), "vexlorvm/imgs/"));
    present("blocks", editor::AssetPicker::create(nullptr, editor::getAssets(0), "mc/blocks/"));
    present("items", editor::AssetPicker::create(nullptr, editor::getAssets(1), "mc/items/"));
    present("creatures", editor::AssetPicker::create(nullptr, editor::getAssets(2), "mc/entities/"));
}

INSTANTIATE_TEST_SUITE_P(, ValueEditorGallery, kBothDevices, deviceName);

}

}
