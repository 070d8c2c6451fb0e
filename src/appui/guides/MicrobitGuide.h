#pragma once

// The guide that sends the board actor's program to a board: it compiles the actor's scripts, lists the boards
// that discovery finds, connects to the chosen one, asks for its passcode when it wants one, shows the upload and
// then calls back its owner. Opened on the setup page, it is the help on setting a board up.

#include <string>

#include "appui/guides/DialogWithPagination.h"
#include "codegen/CodegenBuffer.h"
#include "devices/CppVexlorBLE.h"

class Spinner;

namespace appui {

class MicrobitGuide : public DialogWithPagination {
public:
    static constexpr int kPromptTag = 35209;
    static constexpr int kPasscodePromptTag = 49374;
    static constexpr int kPromptDepth = 201;
    static constexpr int kGuideDepth = 200;

    /// A start page of 0 or less opens on the deploy page; 1 or more leaves it out and opens on the setup page.
    /// Null, after showing why, when the board actor does not compile.
    static MicrobitGuide* create(int startPage, bool done) { return engine::create<MicrobitGuide>(startPage, done); }
    /// What the editor does on play (start page 0) and from its menu (1): adds the guide to `parent`, hidden at
    /// once when a board is connected, and runs `uploaded` once the program is on the board.
    static MicrobitGuide* open(engine::Node* parent, int startPage, engine::Callback<> uploaded = {});

    using DialogWithPagination::init;
    bool init(int startPage, bool done);

    void setUploadCompletedDelegate(engine::Callback<> delegate) { m_uploaded = std::move(delegate); }
    /// Runs on a later frame when the guide leaves its parent before the program reached the board: closed, given
    /// up, or ended by an error.
    void setClosedDelegate(engine::Callback<> delegate) { m_closed = std::move(delegate); }
    void updateProgress(const data::BoardProgress& progress);
    /// The answer of one of the guide's prompts: "OK" or nothing gives up, anything else is the passcode.
    void dialogPromptResult(const std::string& answer);

    void onEnter() override;
    void onExit() override;
    void listItemSelected(int index) override;

    /// The package for the board; null when the project has no board actor or it has no scripts.
    const CodegenBuffer* getPackage() const { return m_pPackage.get(); }
    /// The passcode last typed, sent with every upload for the rest of the app's run.
    static inline std::string m_sPasscode;

private:
    static void _giveUp();
    bool _compile();
    void _sendToBoard();
    void _showSpinner(std::string_view status);
    void _hideSpinner();
    void _removeFromParent();
    void _choicesPrompt(std::string_view title, std::string_view text);
    void _passcodePrompt();

    engine::Callback<> m_uploaded;
    engine::Callback<> m_closed;
    bool m_bUploaded = false;
    engine::WeakRef<Spinner> m_pSpinner;
    engine::Ref<CodegenBuffer> m_pPackage;
};

}
