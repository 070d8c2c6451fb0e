#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/ui/EditBox.h"
#include "widgets/dialogs/Dialog.h"

class SystemButton;
class VexlorCheckbox;

namespace editor {

/// Asks whether to save a changed project on the way out, with its title, its tags, whether to keep its tutorial,
/// and a picture of it. It stores nothing: the editor reads the answers back when it is told.
class ProjectSaveDialog : public Dialog, public engine::EditBoxDelegate {
public:
    using Answer = engine::Callback<ProjectSaveDialog*>;

    static constexpr int kTagMenuTag = 65484;
    static constexpr int kButtonMenuTag = 65482;
    /// Bit of the editor's flags that marks a Minecraft project.
    static constexpr unsigned kMinecraftFlag = 2;

    /// `hasTutorial` says whether the project's first level has a tutorial to keep; by default the running project
    /// is asked. The caller adds the dialog at `depth::kDialog`; it carries `tags::kStandardDialog`.
    static ProjectSaveDialog* create(std::string_view title, unsigned flags, std::string_view screenshotPath,
                                     bool keepTutorial, std::optional<bool> hasTutorial = {}) {
        return engine::create<ProjectSaveDialog>(title, flags, screenshotPath, keepTutorial, hasTutorial);
    }
    using Dialog::init;
    bool init(std::string_view title, unsigned flags, std::string_view screenshotPath, bool keepTutorial,
              std::optional<bool> hasTutorial);

    /// Told once, with the dialog, when the user saves.
    void setAcceptTarget(Answer target) { m_accept = std::move(target); }
    /// Told with the dialog when the user chooses not to save.
    void setCancelTarget(Answer target) { m_cancel = std::move(target); }

    std::string getProjectTitle() const;
    /// The ticked tags, in the order they show.
    std::vector<std::string> getTags() const;
    bool shouldKeepTutorial() const;
    bool hasTutorial() const { return m_bHasTutorial; }

    void submit(engine::Node* sender);
    void nosave(engine::Node* sender);
    void saveTutorial(engine::Node* /*sender*/) {}
    /// Opens the keyboard on the title.
    void focus();
    /// Fits the frame around what it holds.
    void layout();

    void editBoxEditingDidBegin(engine::EditBox* box) override;
    void onExit() override;

    std::string logId() const override { return "savedialog"; }

private:
    void _addTags(float top);
    void _addButtons(float top);

    engine::EditBox* m_pTitleBox = nullptr;
    VexlorCheckbox* m_pKeepTutorialBox = nullptr;
    engine::Label* m_pMessage = nullptr;
    SystemButton* m_pSaveButton = nullptr;
    SystemButton* m_pNoSaveButton = nullptr;
    engine::Node* m_pScreenshot = nullptr;
    engine::Node* m_pHeading = nullptr;
    std::vector<VexlorCheckbox*> m_vTagBoxes;  // in the order of `m_mTags`

    Answer m_accept;
    Answer m_cancel;
    bool m_bHasTutorial = false;
    /// The offered tags, each text once, in byte order, with its place in its vocabulary.
    std::map<std::string, int> m_mTags;
    bool m_bSubmitted = false;
};

}
