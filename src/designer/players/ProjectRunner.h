#pragma once

// Play and stop in the project editor: play shows the stage and runs the project; stop brings the editor back as the
// user left it and puts the actors back where they stood. A Minecraft project is not run but sent to the service,
// which answers with a world to join from Minecraft.

namespace data {
struct HttpResponsePacket;
}

namespace engine {
class MenuItem;
}

namespace editor {

class ProjectEditor;

class ProjectRunner {
public:
    explicit ProjectRunner(ProjectEditor& editor) : m_editor(editor) {}

    /// The play/stop toggle's action: its selected item says whether to run or to stop.
    void onPlayOrStopSelected(engine::MenuItem* sender);
    void runCode();
    void onStop();
    void _saveEditStateLegacy();
    void _restoreEditStateLegacy();
    void _mcProjectSent(const data::HttpResponsePacket& response);

private:
    /// Each level of the project is a stage of its own; without levels the actors are put back one by one.
    bool _hasLevels() const;
    void _deploy();
    void _tellPlainly(std::string_view text);

    ProjectEditor& m_editor;
};

}
