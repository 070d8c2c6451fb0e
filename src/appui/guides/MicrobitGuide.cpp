/*
 * Compiles the micro:bit actor's program and sends it to a board over Bluetooth. init compiles
 * first, then sends at once over an open link or looks for boards; from there updateProgress
 * drives the guide, called with a state number for what has happened on the link. State 1 sends,
 * state -2 asks for a passcode and comes back to state 1 with the answer, and state 6 ends in
 * success. Prompts and the spinner hang on the guide's parent, so they have to be made or hidden
 * before the guide is removed. The typed passcode is static and shared by later guides.
 */
#include "appui/guides/MicrobitGuide.h"

#include <utility>

#include "codegen/Codegen.h"
#include "designer/Designer.h"
#include "designer/Studio.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "runtime/hardware/DeviceUIHelper.h"
#include "runtime/model/Sprite.h"
#include "widgets/dialogs/InfoDialog.h"
#include "widgets/dialogs/NameEditor.h"
#include "widgets/indicators/Spinner.h"
#include "widgets/layout/Layout.h"

namespace appui {

using data::CppVexlorBLE;

namespace {

std::vector<DialogPageDescription> guidePages(bool deploy, bool done) {
    std::vector<DialogPageDescription> pages;
    if (deploy) {
        pages.emplace_back(tr("TEXT_MICROBIT_DEPLOY_TITLE"), "", std::vector<std::string>{},
                           tr("TEXT_MICROBIT_DEPLOY_SUBTEXT"), std::string(DialogPageDescription::kListPairing), false,
                           true);
        // The flag belongs to the deploy page, so it is set while that page is still the last in
        // the list.
        pages.back().done = done;
    }
    pages.emplace_back(tr("TEXT_MICROBIT_SETUP_TITLE"), "",
                       std::vector<std::string>{tr("TEXT_MICROBIT_SETUP_STEP1"), tr("TEXT_MICROBIT_SETUP_STEP2"),
                                                tr("TEXT_MICROBIT_SETUP_STEP3"), tr("TEXT_MICROBIT_SETUP_STEP4")},
                       tr("TEXT_MICROBIT_SETUP_SUBTEXT"), "", true, false);
    pages.emplace_back(
        tr("TEXT_MICROBIT_FLASHMODE_TITLE"), "common/microbit-1.png",
        std::vector<std::string>{tr("TEXT_MICROBIT_FLASHMODE_STEP1"), tr("TEXT_MICROBIT_FLASHMODE_STEP2")},
        tr("TEXT_MICROBIT_FLASHMODE_SUBTEXT"), "", true, false);
    return pages;
}

/// The passcode prompt. Closing it without an answer is the empty answer: the guide gives up.
class PasscodePrompt : public editor::NameEditor {
public:
    void dismiss(engine::Node* sender = nullptr) override {
        // The callback is taken out before the base closes the prompt, so a second dismiss finds
        // it empty and the guide hears of the closing once. An answered prompt skips it, because
        // the accept handler has already posted the answer.
        if (!m_bAnswered && m_closed) engine::MainThread::post(std::exchange(m_closed, {}));
        NameEditor::dismiss(sender);
    }

    bool m_bAnswered = false;
    std::function<void()> m_closed;
};

/// The editor shows the guide's compile errors.
engine::Node* editorNode() {
    // Null without a studio; a compile error then reaches the log but no dialog.
    editor::Studio* studio = editor::Studio::sharedInstance();
    return studio ? studio->getProjectEditor() : nullptr;
}

}

MicrobitGuide* MicrobitGuide::open(engine::Node* parent, int startPage, engine::Callback<> uploaded) {
    MicrobitGuide* guide = create(startPage, false);
    if (!guide) return nullptr;
    if (parent) parent->addChild(guide, kGuideDepth);
    // With a link already open, init has sent to the board, so there is no board left to choose
    // from the pages.
    if (CppVexlorBLE::isConnected()) guide->setVisible(false);
    if (uploaded) guide->setUploadCompletedDelegate(std::move(uploaded));
    return guide;
}

bool MicrobitGuide::init(int startPage, bool done) {
    const bool deploy = startPage <= 0;
    // Without the deploy page the setup page is the first.
    if (!DialogWithPagination::init(tr("TEXT_MICROBIT_TITLE"), "Help", guidePages(deploy, done), deploy ? startPage : 0,
                                    true)) {
        return false;
    }
    // Compiling comes before the delegates are set: a guide whose program fails ends here and
    // leaves the link's current delegates as they were.
    if (!_compile()) return false;
    CppVexlorBLE::setDiscoveryDelegate(engine::weakCall(this, &MicrobitGuide::updateList));
    CppVexlorBLE::setUpdateProgressDelegate(engine::weakCall(this, &MicrobitGuide::updateProgress));
    if (CppVexlorBLE::isConnected()) {
        // Bytes left over from earlier traffic on the open link are dropped before the new
        // exchange starts.
        CppVexlorBLE::flushReceivedBytes();
        _sendToBoard();
    } else {
        CppVexlorBLE::startDiscovery();
        CppVexlorBLE::stopDiscovery();
    }
    return true;
}

bool MicrobitGuide::_compile() {
    runtime::Sprite* actor = appui::DeviceUIHelper::spriteForHardware("micro_bit");
    // No actor or no scripts is no error: m_pPackage stays null, and _sendToBoard then sends the
    // passcode alone.
    if (!actor || actor->getScripts().empty()) return true;
    try {
        Codegen codegen;
        CodegenBuffer* program = codegen.compileAndGetBytes(actor);
        m_pPackage = codegen.packageForOTA("NONE", program);
    } catch (const CodegenException& error) {
        engine::log("Error in micro:bit actor: {}", error.getMessage());
        if (engine::Node* editor = editorNode()) {
            InfoDialog* prompt = InfoDialog::createPrompt();
            editor->addChild(prompt, kPromptDepth);
            prompt->showPlain({}, "Error in micro:bit actor\n" + error.getMessage(), "OK");
        }
        return false;
    }
    return true;
}

// Runs from init when the link is open, and from state 1 both after connecting and after a
// passcode has been typed.
void MicrobitGuide::_sendToBoard() {
    if (m_pPackage) {
        CppVexlorBLE::upload(m_pPackage->getBytes(), static_cast<size_t>(m_pPackage->getNumBytes()), m_sPasscode);
    } else {
        CppVexlorBLE::sendPasscode(m_sPasscode);
    }
}

void MicrobitGuide::onEnter() {
    DialogWithPagination::onEnter();
    if (!CppVexlorBLE::isConnected()) CppVexlorBLE::startDiscovery();
}

void MicrobitGuide::onExit() {
    DialogWithPagination::onExit();
    // Late news of the link must not reach a guide that has gone.
    CppVexlorBLE::setDiscoveryDelegate({});
    CppVexlorBLE::setUpdateProgressDelegate({});
    // A finished upload sets m_bUploaded before the guide is removed, which keeps this callback
    // from running. The posted function owns the callback, so it does not depend on the guide
    // still being there.
    if (!m_bUploaded && m_closed) engine::MainThread::post([closed = std::exchange(m_closed, {})] { closed(); });
}

// The guide steps aside for a spinner on its parent; how the connection goes is reported through
// updateProgress.
void MicrobitGuide::listItemSelected(int index) {
    setVisible(false);
    _showSpinner("Connecting...");
    CppVexlorBLE::connectDevice(index);
}

void MicrobitGuide::updateProgress(const data::BoardProgress& progress) {
    const engine::Ref<MicrobitGuide> keep(this);  // removing the guide must not end it inside its own handler
    switch (progress.state) {
        case -3:
            // The prompt is added to the parent, so it has to come before the removal. The same
            // order holds for state -1.
            if (getParent()) _choicesPrompt("Error", "Please turn on bluetooth");
            _removeFromParent();
            break;
        case -2:
            _hideSpinner();
            _passcodePrompt();
            break;
        case -1:
            _hideSpinner();
            _choicesPrompt("Error", progress.details);
            _removeFromParent();
            break;
        case 0:
            _hideSpinner();
            _removeFromParent();
            break;
        case 1:
            // With a package to upload the spinner takes over from the pages; without one the
            // guide stays as it is and just the passcode goes out.
            if (m_pPackage) setVisible(false);
            _sendToBoard();
            break;
        case 2:
        case 3:
        case 4: setVisible(false); break;
        case 5: {
            // The product is taken in 64 bits, since a count above 21,474,836 times 100 would not
            // fit a 32-bit int. 50 of 200 gives 25, and a total of 0 gives 0 instead of a division
            // by zero.
            const int percent =
                progress.total > 0 ? static_cast<int>(int64_t(progress.current) * 100 / progress.total) : 0;
            _showSpinner(fmt::format("Uploaded {}%", percent));
            break;
        }
        case 6:
            // Set before _removeFromParent, because onExit reads it to decide whether the guide
            // was closed without an upload.
            m_bUploaded = true;
            CppVexlorBLE::flushReceivedBytes();
            _hideSpinner();
            _removeFromParent();
            // Posted with its own copy of the callback, so the owner is called after this handler
            // has returned and the guide may be gone by then.
            if (m_uploaded) engine::MainThread::post([uploaded = m_uploaded] { uploaded(); });
            break;
        default: break;
    }
}

// Static, so that a prompt can call it after the guide has been destroyed.
void MicrobitGuide::_giveUp() {
    CppVexlorBLE::disconnectDevice();
    CppVexlorBLE::stopDiscovery();
}

void MicrobitGuide::dialogPromptResult(const std::string& answer) {
    // Both values mean giving up, so a passcode typed as "OK" is not sent either.
    if (answer.empty() || answer == "OK") {
        _giveUp();
        // The guide was hidden for the connection; with no upload to come it has nothing left to show.
        _removeFromParent();
        return;
    }
    m_sPasscode = answer;
    // Goes through the same step as a fresh connection, which repeats the sending with the new
    // passcode.
    updateProgress({.state = 1});
}

void MicrobitGuide::_showSpinner(std::string_view status) {
    // A spinner that is still alive is reused and gets a new text, so the upload's percentages do
    // not stack up spinners. The weak reference tells when it has gone.
    Spinner* spinner = m_pSpinner.lock().get();
    if (!spinner) {
        spinner = Spinner::showSpinner(getParent());
        if (!spinner) return;
        m_pSpinner = spinner;
    }
    spinner->setStatus(status.substr(0, 99));
}

void MicrobitGuide::_hideSpinner() {
    // Hiding works on the parent, not on a particular spinner, so it is asked for while the
    // guide's own spinner still exists.
    if (m_pSpinner.lock()) Spinner::hideSpinner(getParent());
    m_pSpinner = nullptr;
}

void MicrobitGuide::_removeFromParent() {
    if (getParent()) removeFromParent();
}

void MicrobitGuide::_choicesPrompt(std::string_view title, std::string_view text) {
    engine::Node* parent = getParent();
    if (!parent) return;
    InfoDialog* prompt = InfoDialog::createPrompt();
    prompt->setTag(kPromptTag);
    // The guide has usually gone by the time the prompt is answered: giving up needs no guide.
    prompt->setAcceptTarget([](InfoDialog*) { _giveUp(); });
    prompt->setDismissTarget([](InfoDialog*) { _giveUp(); });
    parent->addChild(prompt, kPromptDepth);
    prompt->showPlain({}, std::string(title) + "\n" + std::string(text), "OK");
}

void MicrobitGuide::_passcodePrompt() {
    engine::Node* parent = getParent();
    // The tag check keeps a repeated request for the passcode from putting a second prompt over
    // the first.
    if (!parent || parent->getChildByTag(kPasscodePromptTag)) return;
    auto* prompt = engine::create<PasscodePrompt>("", "Enter Passcode", "OK");
    if (!prompt) return;
    prompt->setTag(kPasscodePromptTag);
    // The guide is held weakly by the callbacks, so an open prompt does not keep it alive and an
    // answer that comes too late is dropped.
    const engine::WeakRef<MicrobitGuide> weak(this);
    prompt->m_closed = [weak] {
        if (const engine::Ref<MicrobitGuide> guide = weak.lock()) guide->dialogPromptResult("");
    };
    // The prompt may report an answer more than once; only the first starts an upload.
    prompt->setAcceptTarget(
        [weak, prompt = engine::WeakRef<PasscodePrompt>(prompt)](const editor::ProjectNameDef& name) {
            const engine::Ref<PasscodePrompt> held = prompt.lock();
            if (!held || held->m_bAnswered) return std::string();
            held->m_bAnswered = true;
            const std::string answer = name.name;
            // The prompt closes itself once this returns; the answer is acted on after that.
            engine::MainThread::post([weak, answer] {
                if (const engine::Ref<MicrobitGuide> guide = weak.lock()) guide->dialogPromptResult(answer);
            });
            return std::string();
        });
    parent->addChild(prompt, kPromptDepth);
}

}
