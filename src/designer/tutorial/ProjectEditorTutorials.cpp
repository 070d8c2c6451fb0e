// The project editor's step tutorial: the panel over the palette, keeping the editor in step with it, moving it on
// when the child does what the next step asks, and hiding it when the child wanders off.

#include "designer/ProjectEditor.h"
#include "designer/ProjectEditorLayout.h"
#include "designer/canvas/CodeCanvas.h"
#include "designer/dnd/DragLayer.h"
#include "designer/dnd/DragObject.h"
#include "designer/dnd/HelpDropTarget.h"
#include "designer/palette/ToolsPalette.h"
#include "designer/tutorial/TutorialDropdown.h"
#include "designer/tutorial/TutorialToolWindow.h"
#include "engine/ui/MenuItem.h"
#include "runtime/model/Block.h"
#include "runtime/model/Sprite.h"
#include "runtime/scheduler/Runtime.h"
#include "runtime/stage/ViewerLayer.h"
#include "runtime/tutorial/Tutorial.h"

using runtime::Runtime;

namespace editor {

namespace {
constexpr uint8_t kCodeOpacity = 255;
constexpr uint8_t kStageOpacity = 238;
// layoutTutorials takes an index other than this one as a running project.
constexpr int kPlayIndex = 0;
constexpr int kRunningIndex = 1;
}

// Makes the window and its toggle but shows neither steps nor panel; _startTutorial does that, and
// gives up when there is no window.
void ProjectEditor::_buildTutorial() {
    m_pTutorialWindow = TutorialToolWindow::create();
    m_pTutorialWindow->setListener(this);
    m_pTutorialWindow->setAnchorPoint({0, 0});
    m_pTutorialWindow->setVisible(false);
    if (m_pDragLayer) m_pDragLayer->addDraggable(m_pTutorialWindow, -1);
    m_pTutorialDropdown = TutorialDropdown::create("ide/tutorial-open.png", "ide/tutorial-close.png");
    m_pTutorialDropdown->setAnchorPoint({0.5f, 0.5f});
    m_pTutorialDropdown->setChainedTarget(weakCall(this, &ProjectEditor::afterUserTogglesTutorial));
}

// The order matters: show stores the steps, addItem puts the window in the dropdown and has it
// laid out if its size is off, and that layout works out the context, actor and block which
// syncIDEWithTutorial then reads.
void ProjectEditor::_startTutorial() {
    if (!m_pTutorialWindow) return;
    m_pTutorialWindow->setVisible(m_bHasTutorial);
    if (!m_bHasTutorial) return layoutTutorials();
    // The tutorial speaks for itself; the help avatar keeps its bubble to itself meanwhile.
    if (m_pHelpTarget) m_pHelpTarget->setPopupBubble(false);
    data::Tutorial* tutorial = Runtime::sharedInstance()->getTutorial();
    TutorialToolWindow::StepLists lists;
    for (int i = 0; i < tutorial->getNumTutorialSteps(); ++i) {
        lists.push_back(tutorial->getTutorialStep(i)->createContentArray());
    }
    m_pTutorialWindow->show(std::move(lists), tutorial);
    m_pTutorialDropdown->addItem(m_pTutorialWindow);
    syncIDEWithTutorial();
    afterOnTutorialStepChanged();
    // A hub already on display has entered this editor before it started: the first step shows now.
    if (isRunning()) m_pTutorialWindow->advanceStepTo(0);
    layoutTutorials();
}

TutorialToolWindow* ProjectEditor::getTutorialWindow() const {
    return m_pTutorialWindow;
}

TutorialDropdown* ProjectEditor::getTutorialDropdown() const {
    return m_pTutorialDropdown;
}

int ProjectEditor::getNumTutorialSteps() const {
    return m_bHasTutorial && m_pTutorialWindow ? m_pTutorialWindow->getNumSteps() : 0;
}

// 0 stands for the first step as well as for no tutorial; getNumTutorialSteps tells the two apart.
int ProjectEditor::getCurrentTutorialStep() const {
    return m_bHasTutorial && m_pTutorialWindow ? m_pTutorialWindow->getCurrentStep() : 0;
}

// The window keeps the step in range and calls back onTutorialStepChanged, so the editor needs no
// further syncing here.
void ProjectEditor::advanceTutorial() {
    if (m_pTutorialWindow) m_pTutorialWindow->advanceStep();
}

void ProjectEditor::advanceTutorialTo(int index) {
    if (m_pTutorialWindow) m_pTutorialWindow->advanceStepTo(index);
}

// "*" leaves a part open: the actor while nothing is being edited, and the third part in each
// case.
EditorState ProjectEditor::getEditorState() const {
    return {m_bShowingCode ? "code" : "stage", m_pEditingSprite ? m_pEditingSprite->getLabel() : "*", "*"};
}

// The window calls this after laying out the new step, so the expected values read here are
// already the new ones.
void ProjectEditor::onTutorialStepChanged() {
    syncIDEWithTutorial();
    afterOnTutorialStepChanged();
}

// Closing is just a flag. The steps and the current index stay, and a tap on the toggle opens the
// panel again.
void ProjectEditor::onTutorialDone() {
    m_bTutorialClosed = true;
    layoutTutorials();
    afterOnTutorialDone();
}

void ProjectEditor::onTutorialPlay() {
    if (!m_pPlayStopToggle) return;
    // The handler is given the toggle itself, so the toggle must already stand at running when it
    // is called.
    m_pPlayStopToggle->setSelectedIndex(kRunningIndex);
    onPlayOrStopSelected(m_pPlayStopToggle);
}

void ProjectEditor::onTutorialToolWindowCodeDropped(DragObject* drag) {
    // Code from the tutorial itself goes back where it came from; code from the canvas is deleted.
    if (!drag || !m_pCodeCanvas || drag->getSource() != static_cast<Draggable*>(m_pCodeCanvas.get())) return;
    m_pCodeCanvas->onTutorialToolWindowCodeDropped();
    saveUndo();
    setDirty(true);
}

void ProjectEditor::selectBackground() {
    runtime::Sprite* stage = Runtime::sharedInstance()->getBackground();
    m_pEditingSprite = stage;
    m_pLayout->showActorInParts(stage);
    runtime::ViewerLayer::sharedInstance()->hideOverlay();
}

// Looks only through the scripts of the sprite being edited, so callers switch to the block's
// actor first. The block found by id is compared by pointer, so another one with the same id does
// not count.
void ProjectEditor::scrollToScript(runtime::Block* block) {
    if (!block || !m_pCodeCanvas || !m_pEditingSprite) return;
    for (const auto& top : m_pEditingSprite->getScripts()) {
        if (top == block || top->findBlock(block->getWebId()) == block) return m_pCodeCanvas->scrollToScript(top);
    }
}

void ProjectEditor::blink(runtime::Block* block, int endWebId) {
    if (block && m_pCodeCanvas) m_pCodeCanvas->blink(block, endWebId);
}

// Works in a fixed order: actor or stage, then view, then script, because scrollToScript searches
// the sprite chosen in the first part.
void ProjectEditor::syncIDEWithTutorial() {
    if (!m_bHasTutorial || !m_pTutorialWindow) return;
    const bool overview = m_pCodeCanvas && m_pCodeCanvas->isShowOverview();
    // The overview is switched off while the editor moves to the step and put back at the end as
    // it was.
    if (m_pCodeCanvas) m_pCodeCanvas->setShowOverview(false);

    Runtime* runtime = Runtime::sharedInstance();
    const std::string& actor = m_pTutorialWindow->getExpectedActor();
    if (!actor.empty()) {
        // An actor the project does not have leaves the edited sprite alone. A stage is looked at
        // only when the step names no actor.
        if (runtime::Sprite* named = runtime->getSpriteByName(actor)) editSprite(named);
    } else if (!m_pTutorialWindow->getExpectedStage().empty()) {
        selectBackground();
    }
    const std::string& context = m_pTutorialWindow->getExpectedContext();
    // A context of "*" matches neither branch, so the view stays as the child left it, except in
    // the mode that takes the code view regardless.
    if (isInMinecraftMode() || context == "code") {
        _showEditor(true, true);
    } else if (context == "stage") {
        _showEditor(false, true);
    }

    const std::string& id = m_pTutorialWindow->getBlockId();
    const int webId = id.empty() ? -1 : std::atoi(id.c_str());
    // A negative id would match any block without one.
    if (runtime::Block* block = webId >= 0 ? runtime->findBlock(webId) : nullptr) {
        scrollToScript(block);
        const std::string& end = m_pTutorialWindow->getEndBlockId();
        // Without an end id the script is scrolled to but does not blink.
        if (!end.empty()) blink(block, std::atoi(end.c_str()));
    }
    if (m_pCodeCanvas) m_pCodeCanvas->setShowOverview(overview);
}

// Derives the panel's whole state from the flags, so it can be called after any change to them,
// and repeated calls do no harm to the state.
void ProjectEditor::layoutTutorials() {
    if (!m_pTutorialDropdown || !m_pTutorialWindow) return;
    const bool running = m_pPlayStopToggle && m_pPlayStopToggle->getSelectedIndex() != kPlayIndex;
    // Running hides the panel but leaves the closed and off-track flags alone, so the next call
    // after the project stops brings the panel back as it was.
    if (running) {
        m_pTutorialDropdown->showDropdown(false);
        m_pTutorialWindow->setEnabled(false);
        return;
    }
    const bool shows = m_bHasTutorial && !m_bTutorialClosed && !m_bOffTrack;
    if (shows && m_bShowingCode) {
        m_pTutorialDropdown->showDropdown(true);
        m_pTutorialDropdown->setDropdownOpacity(kCodeOpacity);
        m_pTutorialWindow->setEnabled(true);
        m_pTutorialWindow->setTouchInterceptionEnabled(false);
        // The panel covers the palette, so the palette is disabled while the panel shows and
        // enabled again in the last branch.
        if (m_pTools) m_pTools->setEnabled(false);
    } else if (shows) {
        m_pTutorialDropdown->setDropdownOpacity(kStageOpacity);
        m_pTutorialWindow->setEnabled(true);
        m_pTutorialDropdown->showDropdown(true);
        // Touches on the panel do not reach the stage below.
        m_pTutorialWindow->setTouchInterceptionEnabled(true);
        if (m_pTools) m_pTools->setEnabled(false);
    } else {
        m_pTutorialDropdown->showDropdown(false);
        m_pTutorialWindow->setEnabled(false);
        if (m_pTools) m_pTools->setEnabled(true);
    }
}

// Sorts the child's change into three cases: it fits the current step, it does what the next step
// asks, or it leads away. If the step expects "code", the next one "stage", and the child switches
// to the stage, the tutorial moves on; if the next one also expects "code", the panel hides.
void ProjectEditor::_onEditorStateChangedByUser(int change) {
    if (!m_bHasTutorial || !m_pTutorialWindow) return;
    const EditorState expected = m_pTutorialWindow->getExpectedEditorState();
    const EditorState current = getEditorState();
    if (expected.isConsistentWith(current, EditorStateChangeType::All)) {
        m_bOffTrack = false;
        return layoutTutorials();
    }
    // Only a switch of view can move the tutorial on, and only while the panel is neither closed
    // nor off track. Other mismatches hide it until the states agree again or the child taps the
    // toggle.
    if (change != EditorStateChangeType::ModeToggled || m_bTutorialClosed || m_bOffTrack) {
        m_bOffTrack = true;
        return layoutTutorials();
    }
    const EditorState next = m_pTutorialWindow->getEditorStateForNextStep();
    if (next.isConsistentWith(current, EditorStateChangeType::ModeToggled)) {
        m_pTutorialWindow->advanceStep();
    } else {
        m_bOffTrack = true;
        layoutTutorials();
    }
}

// One tap clears both flags, whichever of them hid the panel. The dropdown has already flipped
// itself by now; layoutTutorials then sets it to what the flags say.
void ProjectEditor::afterUserTogglesTutorial(engine::MenuItem* /*sender*/) {
    if (m_bTutorialClosed || m_bOffTrack) {
        m_bTutorialClosed = false;
        m_bOffTrack = false;
    } else {
        m_bTutorialClosed = true;
    }
    layoutTutorials();
    // Asked after the layout, since a running project keeps the panel shut. If it did open, the
    // editor returns to the step's place, which the child may have left.
    if (m_pTutorialDropdown && m_pTutorialDropdown->isToggled()) syncIDEWithTutorial();
}

void ProjectEditor::onEditorViewSwitchedByUser() {
    _onEditorStateChangedByUser(EditorStateChangeType::ModeToggled);
}

void ProjectEditor::simulateOnEnterForTutorials() {
    // Going to step 0 lays it out afresh and syncs the editor through the window's callback.
    if (m_bHasTutorial) advanceTutorialTo(0);
    afterOnEnterTransitionDidFinish();
}

void ProjectEditor::_refreshHelpUI() {
    m_pLayout->placeHelp();
}

}
