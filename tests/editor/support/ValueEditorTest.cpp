/*
 * Gives the tests of the block value editors a scene with a hub for dialogs, a canvas with scripts
 * and an actor. A script is loaded into the actor, shown on the canvas and tapped at a socket; the
 * canvas turns that tap into opening the socket's editor.
 */
#include "tests/editor/support/ValueEditorTest.h"

#include "editor/values/inline/InputBase.h"
#include "editor/values/inline/InputDropDown.h"
#include "engine/input/TextInput.h"
#include "runtime/model/Label.h"
#include "widgets/layout/Layout.h"

namespace test {

using editor::RenderBlock;

bool TestCanvas::init() {
    if (!Layer::init()) return false;
    setTouchMode(engine::TouchMode::OneByOne);
    setTouchEnabled(true);
    return true;
}

// The script is kept both as a child, to be drawn, and in the list that touches are looked up in.
RenderBlock* TestCanvas::show(runtime::Block* top, engine::Point corner) {
    RenderBlock* script = RenderBlock::createRendered(top);
    script->setPosition(corner);
    addChild(script);
    m_vScripts.emplace_back(script);
    script->render();
    return script;
}

bool TestCanvas::onTouchBegan(const engine::Touch& touch) {
    ++touches;
    editor::InputBase::dismissCurrentEditor();
    const engine::Point point = convertToNodeSpace(touch.getLocation());
    // Scripts are tried in the order they were shown, and the first with a socket at the point
    // wins, so one tap opens one editor at most.
    for (const auto& script : m_vScripts) {
        if (editor::RenderLabelInput* socket = script->inputContainingPoint(point)) {
            socket->presentEditor(this);
            break;
        }
    }
    return true;
}

ValueEditorTest::ValueEditorTest(Device device) : EngineTest(device) {
    VexlorI18N::setLanguage("en");
    hubNode = addAt(scene(), makeGroup(winSize()), Anchor::BottomLeft, {}, depth::kDialog);
    host.hub = hubNode;
    canvas = show(TestCanvas::create());
    actor = addBareActor("Cat");
    host.actor = actor;
}

// Runs while the host and the scene still exist, so an open editor can close properly and no
// override reaches the next test.
ValueEditorTest::~ValueEditorTest() {
    editor::InputBase::dismissCurrentEditor();
    editor::InputDropDown::resetOverrides();
}

// Each script goes 90 dp below the last: the third one starts 180 dp under the first.
RenderBlock* ValueEditorTest::showScript(std::string_view source) {
    const float row = static_cast<float>(m_iScripts++) * dp(90);
    return canvas->show(load(source, actor), {dp(100), winSize().height - dp(200) - row});
}

editor::RenderLabelInput* ValueEditorTest::socketOf(RenderBlock* script, int index) const {
    return script->getLabel()->getSocketAt(index);
}

engine::Point ValueEditorTest::socketPoint(RenderBlock* script, int index) const {
    const editor::RenderLabelInput* socket = socketOf(script, index);
    return socket->convertToWorldSpace({static_cast<float>(socket->getBlockWidth()) / 2, 0});
}

void ValueEditorTest::perform(engine::EditCommand command) {
    engine::TextInput::sharedInstance()->perform(command);
    frames();
}

// Reads the program's own block and not its view, so it shows whether an edit was really stored.
std::string ValueEditorTest::stored(RenderBlock* script, int index) const {
    const runtime::Label* socket = script->getBlock()->getLabel()->getSocketAt(index);
    return socket ? socket->getValue().getString() : "(none)";
}

}
