#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "editor/EditorHost.h"
#include "editor/blocks/RenderBlock.h"
#include "editor/blocks/RenderLabel.h"
#include "editor/blocks/RenderLabelInput.h"
#include "editor/values/DropDownItem.h"
#include "engine/input/TextInput.h"
#include "engine/scene/Layer.h"
#include "tests/engine/support/EngineTest.h"
#include "tests/runtime/support/ProgramRunner.h"

namespace editor {

inline void PrintTo(const DropDownItem& item, std::ostream* out) {
    *out << item.value << " (" << item.label << ")";
}

}

namespace test {

/// Stands in for the project editor around the block views, and counts what they ask of it.
class RecordingHost : public editor::EditorHost {
public:
    RecordingHost() { install(this); }
    ~RecordingHost() override { install(nullptr); }

    engine::Node* getHub() override { return hub; }
    void setDirty() override { ++dirty; }
    void saveUndo() override { ++undos; }
    runtime::Sprite* getEditingSprite() override { return actor; }
    bool isBackgroundSelected() override { return backgroundSelected; }
    bool extendsOffBottom(engine::Point corner, engine::Size size) override {
        return corner.y - size.height < visibleBottom;
    }
    int getAdjustedUpperLeftX(engine::Point corner, engine::Size size) override {
        return static_cast<int>(std::min(corner.x, visibleRight - size.width));
    }
    void openMediaChooser(editor::MediaChoiceRequest request) override {
        chooserKinds.push_back(request.kinds);
        choose = std::move(request.picked);
    }

    engine::Node* hub = nullptr;
    runtime::Sprite* actor = nullptr;
    bool backgroundSelected = false;
    float visibleBottom = -1e9f;
    float visibleRight = 1e9f;
    int dirty = 0;
    int undos = 0;
    std::vector<editor::MediaTypes> chooserKinds;
    std::function<void(const editor::ChosenMedia&)> choose;
};

/// A bare script canvas: it shows scripts, and a tap opens the editor of the socket under it. As in the project
/// editor, every touch that reaches it first closes the inline editor that is open.
class TestCanvas : public engine::Layer {
public:
    static TestCanvas* create() { return engine::create<TestCanvas>(); }
    bool init() override;

    editor::RenderBlock* show(runtime::Block* top, engine::Point corner);
    bool onTouchBegan(const engine::Touch& touch) override;

    int touches = 0;

private:
    std::vector<engine::Ref<editor::RenderBlock>> m_vScripts;
};

/// A running scene with a canvas on it, an actor to edit, and a project editor that counts its undo steps.
class ValueEditorTest : public EngineTest, public ProgramRunner {
protected:
    explicit ValueEditorTest(Device device = Device::Tablet);
    ~ValueEditorTest() override;

    /// Loads the script into the actor and shows it on the canvas, below the one shown before.
    editor::RenderBlock* showScript(std::string_view source);
    editor::RenderLabelInput* socketOf(editor::RenderBlock* script, int index) const;
    engine::Point socketPoint(editor::RenderBlock* script, int index) const;
    void tapSocket(editor::RenderBlock* script, int index) { tap(socketPoint(script, index)); }
    /// Long enough for any dialog to come or to go.
    void settle() { seconds(1.1); }
    /// The return key of the keyboard, in the field that is being edited.
    void pressReturn() { perform(engine::EditCommand::Confirm); }
    void perform(engine::EditCommand command);
    /// The text that the program holds in the socket.
    std::string stored(editor::RenderBlock* script, int index) const;
    /// The one dialog of that class on the hub, or null.
    template <class T>
    T* openDialog() const {
        for (engine::Node* child : hubNode->getChildren()) {
            if (auto* dialog = dynamic_cast<T*>(child)) return dialog;
        }
        return nullptr;
    }

    RecordingHost host;
    engine::Node* hubNode = nullptr;
    TestCanvas* canvas = nullptr;
    runtime::Sprite* actor = nullptr;

private:
    int m_iScripts = 0;
};

}
