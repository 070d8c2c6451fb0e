// The course puzzle player's side of a run: play and stop, the messages of the puzzle's scripts, the score, the
// failure picture, the end-of-module dialog and the ways out.

#include "data/i18n/VexlorI18N.h"
#include "designer/Studio.h"
#include "designer/canvas/CodeCanvas.h"
#include "designer/course/CourseNavigation.h"
#include "designer/course/CoursePuzzlePlayer.h"
#include "designer/course/HelpOverlay.h"
#include "designer/course/PuzzleConfigurator.h"
#include "designer/course/PuzzleScore.h"
#include "designer/palette/ToolsPalette.h"
#include "designer/strip/PuzzleActorSelector.h"
#include "editor/values/inline/InputBase.h"
#include "engine/actions/Actions.h"
#include "engine/core/FileUtils.h"
#include "engine/core/MainThread.h"
#include "engine/core/Random.h"
#include "engine/render/Texture.h"
#include "platform/CppUtil.h"
#include "runtime/model/Sprite.h"
#include "runtime/physics/Physics.h"
#include "runtime/scheduler/Runtime.h"
#include "runtime/stage/Stage.h"
#include "util/Time.h"
#include "widgets/dialogs/InfoDialog.h"
#include "widgets/layout/Layout.h"

using namespace engine;

namespace editor {

namespace {

// Dereferenced without a check, so the shared runtime has to exist before anything here runs.
runtime::Runtime& project() {
    return *runtime::Runtime::sharedInstance();
}

// Null while there is no stage; callers test the result before they touch the box.
runtime::StageMessageBox* messageBox() {
    runtime::Stage* stage = project().getStage();
    return stage ? stage->getMessageBox() : nullptr;
}

// Callers show a thing with !isHide(second), so a missing argument or any word other than "hide"
// means show.
bool isHide(runtime::RuntimeListener::Argument value) {
    return value && *value == "hide";
}

}

// The messages of the puzzle's scripts

void CoursePuzzlePlayer::runtimeEvent(std::string_view event, Argument first, Argument second) {
    // Handled ahead of the checks below, so the toggle goes back to play even while a result is
    // up. A puzzle that does not stop by itself keeps its toggle as it is.
    if (event == runtime::Runtime::RT_STOPPED) {
        if (m_bStopsAutomatically) m_pPlayToggle->setSelectedIndex(0);
        return;
    }
    // Once a result is up, or the screen is about to change, the scripts have nothing more to say.
    if (event != runtime::Runtime::RT_BROADCAST || !first || m_bResultShown || m_eExit != Exit::None) return;
    const std::string_view message = *first;
    if (message == "vexlor.done" || message == "vexlor.success") {
        _success(second);
    } else if (message == "vexlor.next" || message == "visitUrl") {
        // These messages skip the dialog: the module is credited with 3 and the exit is scheduled.
        m_pProgress->moduleCompleted(3);
        _scheduleExit(Exit::Next);
    } else if (message == "vexlor.fail" || message == "puzzle.failure") {
        // The random number is 0 or 1, so the picture is wrong-1.png or wrong-2.png.
        const std::string picture = fmt::format("wrong-{}.png", Random::below(2) + 1);
        showFlashAnimation("blank.png", VexlorI18N::getCommonResource(picture), &CoursePuzzlePlayer::_failDone);
    } else if (message == "vexlor.requestreset") {
        // Running scripts are stopped before the flag starts them afresh, and the reset message
        // follows the flag. The message box comes last, so that it ends with the look saved at the
        // last play.
        project().stopScripts();
        project().setPlaying(true);
        project().triggerFlag();
        project().broadcastEvent("vexlor.reset");
        _restoreMessageBox();
    } else if (message == "vexlor.showcode") {
        displayEditor(!isHide(second), true);
    } else if (message == "vexlor.showchrome") {
        showChrome(!isHide(second));
    } else if (message == "vexlor.getstats") {
        // m_iStartTime is still a point in time here. _success turns it into a duration, but it
        // also sets m_bResultShown or m_eExit, and the check above then keeps this branch from
        // running.
        PuzzleScore::storeStats(project(), countBlocksVisible(),
                                static_cast<int>(runtime::Utils::nowInSeconds() - m_iStartTime), m_iHintsUsed);
    } else if (message == "vexlor.hint") {
        ++m_iHintsUsed;
    } else if (message == "vexlor.shownewinfobutton") {
        project().broadcastEvent("vexlor.shownewinfo");
        showNewInfo(!isHide(second));
    } else if (message == "vexlor.showgetstarted") {
        _showHelpOverlay(second);
    } else if (message == "vexlor.clipboardtext") {
        if (second) data::CppUtil::addToClipboard(*second);
    } else if (message == "vexlor.deploybedrockmod") {
        // A missing argument and an unknown word both give Normal. The mode is stored before the
        // project is sent.
        m_eDeployMode = !second               ? DeployMode::Normal
                        : *second == "clear"  ? DeployMode::Clear
                        : *second == "silent" ? DeployMode::Silent
                                              : DeployMode::Normal;
        _sendMcProject();
    } else if (message == "vexlor.openurl") {
        _openWorld(second);
    }
}

void CoursePuzzlePlayer::_showHelpOverlay(Argument count) {
    // A repeated request replaces the overlay, which starts its count of attached blocks again
    // from zero.
    removeChildByTag(kHelpOverlayTag);
    // Without a count the hint asks for one block, and the next line raises anything below 2 to 1:
    // 0 becomes 1, while 3 stays 3.
    const int blocks = count ? PuzzleScore::starsOf(count) : 1;
    if (appui::HelpOverlay* overlay = appui::HelpOverlay::create(blocks < 2 ? 1 : blocks)) {
        addChild(overlay, kOverlayDepth, kHelpOverlayTag);
    }
}

// Starting

void CoursePuzzlePlayer::onShowStartMessage() {
    // Without instructions there is no prompt, and nothing is started from here.
    if (m_sInstructions.empty()) return;
    // The text "null" counts as no sound, just like an empty one.
    if (!m_sInstructionsSound.empty() && m_sInstructionsSound != "null") {
        project().playRuntimeSound(m_sInstructionsSound);
    }
    _okPrompt(m_sInstructions, {.yes = tr("PROJECT_PLAYER_START_PLAYING_TEXT"),
                                .accepted = weakCall(this, &CoursePuzzlePlayer::onStartPlayingFromDialog),
                                .dismissed = weakCall(this, &CoursePuzzlePlayer::dismissDialog),
                                .touchPriority = kDialogTouchPriority});
}

// Cuts off the spoken instructions, which may still be playing. The toggle is put at play first;
// _startPlaying moves it to stop only for a puzzle that does not stop by itself.
void CoursePuzzlePlayer::onStartPlayingFromDialog() {
    project().stopRuntimeSound();
    m_pPlayToggle->setSelectedIndex(0);
    _startPlaying();
}

// Closing the prompt counts as accepting it, so the puzzle is set up either way.
void CoursePuzzlePlayer::dismissDialog() {
    onStartPlayingFromDialog();
}

// The flag and the setup message run for each kind of puzzle. One that stops by itself then waits
// for the learner to press play, so its controls stay as they are; any other is already in play
// when this returns, and shows the stop button.
void CoursePuzzlePlayer::_startPlaying() {
    data::CppUtil::setShouldLockOrientation(true);
    project().setPlaying(true);
    project().triggerFlag();
    project().broadcastEvent("vexlor.setup");
    if (m_bStopsAutomatically) return;
    m_pMainMenuButton->setVisible(false);
    m_pPlayMenu->setVisible(true);
    m_pPlayToggle->setSelectedIndex(1);
}

// Play and stop

void CoursePuzzlePlayer::_saveMessageBox() {
    // Taken at each play, before the validate message lets scripts change the box, so that
    // stopping can bring back what the learner saw before the run.
    runtime::StageMessageBox* box = messageBox();
    if (!box) return;
    m_fSavedMessageFontSize = box->getFontSize();
    m_sSavedMessage = box->getMessage();
    m_tSavedMessageColor = box->getFontColor();
    m_eSavedMessagePosition = box->getMessagePosition();
    m_bMessageSaved = true;
}

void CoursePuzzlePlayer::_restoreMessageBox() {
    // Before the first play there is nothing saved, and the box stays as it is.
    runtime::StageMessageBox* box = messageBox();
    if (!box || !m_bMessageSaved) return;
    box->setFontSize(m_fSavedMessageFontSize);
    box->setMessage(m_sSavedMessage);
    box->setFontFillColor(m_tSavedMessageColor);
    box->setMessagePosition(m_eSavedMessagePosition);
}

// Shared by the stop button and by dismissing the result. It leaves the message box alone;
// playSelected restores that itself afterwards.
void CoursePuzzlePlayer::_restartPuzzle() {
    project().setPlaying(true);
    project().stopScripts();
    project().triggerFlag();
    project().broadcastEvent("vexlor.reset");
}

void CoursePuzzlePlayer::playSelected(MenuItem*) {
    InputBase::dismissCurrentEditor();
    // The toggle has already switched when this is called: if the stop item is the one selected
    // now, the learner has just pressed play.
    const bool play = m_pPlayToggle->getSelectedItem() == m_pStopItem.get();
    // Such a puzzle has been running since _startPlaying, so play has only the orientation to
    // lock. Stop is the learner's way to finish: the module is credited with 3 and the player
    // leaves.
    if (!m_bStopsAutomatically) {
        if (play) {
            data::CppUtil::setShouldLockOrientation(true);
            return;
        }
        data::CppUtil::setShouldLockOrientation(false);
        project().enableInteractions(false);
        project().setPlaying(true);
        project().stopScripts();
        m_pProgress->moduleCompleted(3);
        _scheduleExit(Exit::Complete);
        return;
    }
    if (play) {
        data::CppUtil::setShouldLockOrientation(true);
        // A sandbox module has the done button, through which the learner declares the work
        // finished; see doneClick.
        if (m_pModule->getType() == data::CourseModule::kSandboxDiy) m_pDoneMenu->setVisible(true);
        _saveMessageBox();
        // When execution is shown, the canvas has to stay in the scene to follow the running
        // script, so it is made view-only and fully transparent rather than hidden. Otherwise the
        // whole editor goes away.
        if (m_pCodeCanvas->isShowExecution()) {
            displayEditor(true, false);
            m_pCodeCanvas->setViewOnly(true);
            project().enableInteractions(true);
            m_pSlider->setVisible(false);
            m_pCodeCanvas->setOpacity(0);
            // Each of these is used without a null check, so all have to exist, even a menu that
            // an option has taken out of its parent.
            for (Node* node : std::initializer_list<Node*>{m_pMainMenuButton, m_pCodingLanguageMenu, m_pSpeedMenu,
                                                           m_pModuleLabel, m_pNewInfoMenu, m_pTools, m_pPuzzleActors}) {
                node->setVisible(false);
            }
            // Laid out once the controls are hidden and before the script is brought into view,
            // which depends on where things end up.
            layout();
            m_pCodeCanvas->scriptInView(true);
        } else {
            m_pEditLayer->setVisible(false);
            displayEditor(false, true);
            m_pMainMenuButton->setVisible(false);
            m_pCodingLanguageMenu->setVisible(false);
            m_pSpeedMenu->setVisible(false);
            m_pMenuLayer->setVisible(false);
            m_pPlayMenu->setVisible(true);
            project().enableInteractions(true);
        }
        if (runtime::StageMessageBox* box = messageBox()) box->showMessage(false, true);
        // _startPlaying may have left the project running. Then the flag is not triggered again,
        // and only the validate message tells the scripts that the learner has pressed play.
        if (!project().isRunning()) {
            project().setPlaying(true);
            project().triggerFlag();
        }
        // Sent twice on purpose: the broadcast is for the puzzle's scripts, the runtime event for
        // listeners such as HelpOverlay, which removes itself on it.
        project().broadcastEvent("vexlor.validate");
        project().broadcastRuntimeEvent("vexlor.system.puzzle", "vexlor.validate");
    } else {
        data::CppUtil::setShouldLockOrientation(false);
        // Hidden whatever the module's type, since only some types have shown it.
        m_pDoneMenu->setVisible(false);
        _restartPuzzle();
        displayEditor(true, false);
        // After the restart, so that the saved text replaces what the run left in the box.
        _restoreMessageBox();
    }
    m_pMenuLayer->setVisible(false);
}

// Sends the message that a script would send, so runtimeEvent applies its usual checks and a
// second result cannot open over the first.
void CoursePuzzlePlayer::doneClick(MenuItem*) {
    m_pDoneMenu->setVisible(false);
    project().broadcastRuntimeEvent(runtime::Runtime::RT_BROADCAST, "vexlor.done");
}

// Success and failure

std::map<std::string, int> CoursePuzzlePlayer::countBlocksVisible() const {
    // Counts only the actors in play: the editable ones and those for which the puzzle's document
    // brings code.
    return PuzzleScore::countScripts(project(), m_vActorsInPlay);
}

void CoursePuzzlePlayer::_success(Argument score) {
    // From here on the field holds the seconds taken, not a point in time: a start at 1000 and a
    // success at 1042 leave 42. dismissClicked sets a new start for another try.
    m_iStartTime = runtime::Utils::nowInSeconds() - m_iStartTime;
    m_iStars = PuzzleScore::starsOf(score);
    // Cleared first, so a puzzle without the variable reports 0 and not an earlier value.
    m_iIdealBlocks = 0;
    if (runtime::Sprite* background = project().getBackground()) {
        if (const runtime::BlockValue* ideal = background->getVariables().find("g_idealBlocks")) {
            m_iIdealBlocks = ideal->getInteger();
        }
    }
    // Reported before any dialog or exit, so the result does not depend on which way the learner
    // then takes.
    m_pProgress->moduleCompleted(m_iStars);
    _successDone();
}

void CoursePuzzlePlayer::_successDone() {
    // An earlier dialog goes first, so that at most one hangs under the tag.
    removeEndOfModuleDialog();
    const unsigned type = m_pModule->getType();
    // Module types other than these two have no result to show and go straight to the exit.
    if (type != data::CourseModule::kPuzzle && type != data::CourseModule::kSandboxDiy) {
        _scheduleExit(Exit::Complete);
        return;
    }
    const bool puzzle = type == data::CourseModule::kPuzzle;
    const std::map<std::string, int> counts = countBlocksVisible();
    // A sandbox has no score to judge, so its dialog shows 3 stars. The lookup of "total" throws
    // if the key is missing, so countScripts has to supply it even when there are no blocks.
    const ModuleResult result{.stars = puzzle ? m_iStars : 3,
                              .blocks = counts.at("total"),
                              .idealBlocks = m_iIdealBlocks,
                              .hints = m_iHintsUsed,
                              .seconds = static_cast<int>(m_iStartTime)};
    // The dialog is a child of the player: choices that held the player would keep both alive for good once the
    // learner left with the dialog open.
    ModuleEndChoices choices{
        .dismiss = weakCall(this, &CoursePuzzlePlayer::dismissClicked),
        .home = weakCall(this, &CoursePuzzlePlayer::homeClicked),
        .redo = weakCall(this, &CoursePuzzlePlayer::redoClicked),
        .next = weakCall(this, &CoursePuzzlePlayer::nextClicked),
    };
    Node* dialog = CourseNavigation::current().createEndOfModuleDialog(
        puzzle ? CourseNavigation::EndDialog::Puzzle : CourseNavigation::EndDialog::Diy, m_pProgress, result,
        std::move(choices));
    // Set whether or not there is a dialog: from now on runtimeEvent ignores what the scripts
    // still broadcast.
    m_bResultShown = true;
    m_pPlayToggle->setSelectedIndex(0);
    if (!dialog) {
        // Without the course screens' dialog the learner goes straight on to the next module.
        _scheduleExit(Exit::Next);
        return;
    }
    addChild(dialog, kOverlayDepth, kEndOfModuleDialogTag);
}

void CoursePuzzlePlayer::_failDone() {
    m_pPlayToggle->setSelectedIndex(0);
}

void CoursePuzzlePlayer::showFlashAnimation(std::string_view first, std::string_view second,
                                            void (CoursePuzzlePlayer::*done)()) {
    Sprite* front = Sprite::create(first);
    Sprite* back = Sprite::create(second);
    // Both textures are needed, because the scales below divide by their widths.
    if (!front || !back || !front->getTexture() || !back->getTexture()) return;
    Studio* hub = Studio::sharedInstance();
    const Size window = windowSize();
    const float m = dp(1);
    // Starts a picture 10 units wide whatever its pixel size. One 200 pixels wide begins at scale
    // 0.05 and later grows to 500 / 200 * m, which is 2.5 * m. The tag lets cleanup find it on the
    // hub.
    const auto prepare = [&](Sprite* sprite, int tag) {
        const float width = static_cast<float>(sprite->getTexture()->getPixelsWide());
        sprite->setAnchorPoint(Anchor::Center);
        sprite->setPosition({window.width / 2, window.height / 2});
        sprite->setScale(10 / width);
        hub->addChild(sprite, kOverlayDepth, tag);
        return width;
    };
    const float w1 = prepare(front, kFlashFirstTag);
    const float w2 = prepare(back, kFlashSecondTag);
    // The front picture grows for 1.5 s and shrinks for 0.5 s. The back one starts 0.25 s later
    // but grows for only 1 s, so it ends, and done is called, at 1.75 s, shortly before the front
    // one goes at 2 s.
    front->runAction(act::sequence(act::elasticOut(act::scaleTo(1.5f, 500 / w1 * m), 0.3f),
                                   act::scaleTo(0.5f, 10 / w1 * m), act::removeSelf()));
    // The hub keeps the flash: a player that has gone by its end hears nothing of it.
    back->runAction(act::sequence(act::delay(0.25f), act::elasticOut(act::scaleTo(1.0f, 500 / w2 * m), 0.3f),
                                  act::scaleTo(0.5f, 10 / w2 * m), act::removeSelf(), act::call(weakCall(this, done))));
}

void CoursePuzzlePlayer::cleanup() {
    Designer::cleanup();
    // Left with the flash on (home replaces the hub's scene, or another screen takes its place), the flash's actions
    // are stopped and it would stay on the hub, over the next screen, for good.
    // The hub is still the parent here, whichever way the player goes.
    Node* hub = getParent();
    // Without a parent there is no hub to search.
    if (!hub) return;
    // Loops on each tag because two failures in quick succession put two pairs of pictures on the
    // hub under the same tags.
    for (const int tag : {kFlashFirstTag, kFlashSecondTag}) {
        while (Node* flash = hub->getChildByTag(tag)) flash->removeFromParent();
    }
}

// The end-of-module dialog

void CoursePuzzlePlayer::removeEndOfModuleDialog() {
    removeChildByTag(kEndOfModuleDialogTag);
}

// Keeps the learner in the same puzzle. The clock gets a new start because _success left a
// duration in it, while the hint count carries on. m_bResultShown is cleared last, so messages
// that arrive during the restart cannot raise another result.
void CoursePuzzlePlayer::dismissClicked() {
    removeEndOfModuleDialog();
    m_iStartTime = runtime::Utils::nowInSeconds();
    _restartPuzzle();
    displayEditor(true, false);
    m_bResultShown = false;
}

// stop comes before the navigation, so this player's sound policy, search path and orientation
// lock are given up before another screen sets its own.
void CoursePuzzlePlayer::homeClicked() {
    removeEndOfModuleDialog();
    stop();
    CourseNavigation::current().goBack();
}

void CoursePuzzlePlayer::redoClicked() {
    removeEndOfModuleDialog();
    stop();
    CourseNavigation::current().restartCurrentModule(m_pProgress);
}

void CoursePuzzlePlayer::nextClicked() {
    removeEndOfModuleDialog();
    _nextPuzzle();
}

// The dialog's next button and each scheduled exit end up here.
void CoursePuzzlePlayer::_nextPuzzle() {
    stop();
    CourseNavigation::current().onCourseModuleComplete(m_pProgress);
}

// Leaving

void CoursePuzzlePlayer::_scheduleExit(Exit exit) {
    // The first exit wins. A script that sends "vexlor.next" twice still posts a single _runExit,
    // so the module is not completed twice.
    if (m_eExit != Exit::None) return;
    m_eExit = exit;
    // The message came from a script in the middle of its step: the next screen is made once the frame is over.
    const Ref<CoursePuzzlePlayer> self = this;
    // The copied reference keeps the player alive until the posted call has run, even if it leaves
    // the scene before that.
    MainThread::post([self] { self->_runExit(); });
}

void CoursePuzzlePlayer::_runExit() {
    if (m_eExit == Exit::None) return;
    _nextPuzzle();
}

void CoursePuzzlePlayer::stop() {
    data::CppUtil::setShouldLockOrientation(false);
    // Physics is shared by all screens, so a scale set by the puzzle's "runtime.physicsScaling"
    // option must not carry over to the next one.
    runtime::Physics::sharedInstance()->setScale(-1);
    project().stopScripts();
    m_assetSearchPath.release();
    // The policy pushed by this player goes once, however often the player is stopped.
    if (const engine::Ref<data::SoundPolicy> policy = std::exchange(m_pSoundPolicy, nullptr))
        Studio::sharedInstance()->removeSoundPolicy(policy);
}

}
