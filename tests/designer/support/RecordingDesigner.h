/*
 * Stands in for the editor's Designer where a test needs one behind a part of the interface.
 * Requests such as delete, clone or show properties are added as words to one list in the order
 * they arrive, and the edited actor is kept in a field that tests may also set directly. Getters
 * for other parts return null, so code under test must do without them.
 */
#pragma once

#include <string>
#include <vector>

#include "designer/Designer.h"

namespace test {

/// A Designer that shows nothing and writes down what its parts ask of it, for tests of those parts.
class RecordingDesigner : public editor::Designer {
public:
    static RecordingDesigner* create() { return engine::create<RecordingDesigner>(); }
    // Goes straight to the layer's init() and so builds none of the parts of a Designer.
    bool init() override { return appui::VexlorLayer::init(); }

    void reset() override {}
    void layout() override {}
    void editSprite(runtime::Sprite* actor) override { edited = actor; }
    runtime::Sprite* getEditingSprite() override { return edited; }
    editor::CodeCanvas* getEditor() override { return nullptr; }
    editor::ActorSelector* getActors() override { return nullptr; }
    editor::ToolsPalette* getTools() override { return nullptr; }
    editor::DragLayer* getDragLayer() override { return nullptr; }
    void configure(const util::JsonValue&) override {}
    void showEditor(bool) override {}
    void showProperties() override { calls.push_back("properties"); }
    void showController(bool) override { calls.push_back("controller"); }
    void showPlayStop(bool) override {}
    void addAsset() override {}
    void deleteCurrentActor() override { calls.push_back("delete"); }
    void cloneCurrentActor() override { calls.push_back("clone"); }
    // The base class still keeps the flag. Only setting it is written down, so clearing it leaves
    // no trace in the list.
    void setDirty(bool dirty) override {
        Designer::setDirty(dirty);
        if (dirty) calls.push_back("dirty");
    }
    void runtimeEvent(std::string_view, Argument, Argument) override {}

    // Null means that no actor is being edited. The actor is not owned here.
    runtime::Sprite* edited = nullptr;
    std::vector<std::string> calls;
};

}
