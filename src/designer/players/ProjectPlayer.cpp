/*
 * Takes one project from loading to stopping and decides where the user goes next. start must
 * follow init, because it uses the toggle and edit button built there, loads the project and reads
 * the marker files that later handlers depend on. The toggle, the description dialog and the
 * autostart marker all lead to _startPlaying. Each way out calls _leavingProjectPlayer before it
 * navigates. The project itself lives in the shared runtime, while this object keeps the actors'
 * state from before the run.
 */
#include "designer/players/ProjectPlayer.h"

#include "data/projects/ProjectItem.h"
#include "data/projects/store/ProjectCatalog.h"
#include "designer/DesignerNavigation.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "platform/CppUtil.h"
#include "runtime/scheduler/Runtime.h"
#include "widgets/buttons/ImageButton.h"
#include "widgets/dialogs/InfoDialog.h"
#include "widgets/layout/Layout.h"
#include "widgets/toolbar/AppToolbar.h"

using namespace engine;

namespace editor {

namespace {

constexpr float kDialogDelay = 0.05f;
constexpr int kDialogPriority = -140;

runtime::Runtime& project() {
    return *runtime::Runtime::sharedInstance();
}

appui::InfoDialog* makeDialog() {
    auto* dialog = appui::InfoDialog::create({.touchPriority = kDialogPriority});
    dialog->setPadding(dp(10));
    return dialog;
}

void addToRunningScene(Node* dialog) {
    if (Node* scene = Director::sharedInstance()->getRunningScene()) scene->addChild(dialog, 200);
}

}

bool ProjectPlayer::init(std::string_view projectDir) {
    if (!ProjectPlayerBase::init(projectDir)) return false;
    m_pEditButton = ImageButton::create("projects/projects-button.png");
    m_pEditButton->setTarget(this, &ProjectPlayer::editButtonPressed);
    if (AppToolbar* toolbar = getToolbar()) toolbar->addButtonRight(m_pEditButton);
    return true;
}

// A failed load does not cut this short: the markers are still read and the toggle and stage still
// set up, and the failure is only reported in the result.
bool ProjectPlayer::start() {
    const bool loaded = _loadProject();
    m_bPlayOnly = _hasMarker(kPlayOnlyMarker);
    if (m_bPlayOnly) m_pEditButton->setVisible(false);
    // This has to follow the loading, since the original id is asked of the runtime's project.
    m_pLatestCopy = data::ProjectCatalog::getLatestProjectStatic(project().getOriginalId());
    reset();
    layout();
    // layout switches interactions on, so switching them off has to come after it. _startPlaying
    // turns them on again.
    project().enableInteractions(false);
    if (_hasMarker(kAutostartMarker)) {
        // reset left the toggle on play, and no tap has moved it, so the picture is set by hand to
        // match the run.
        m_pToggle->setSelectedIndex(kStopShown);
        _startPlaying();
    }
    return loaded;
}

void ProjectPlayer::onEnterTransitionDidFinish() {
    ProjectPlayerBase::onEnterTransitionDidFinish();
    // The short delay takes the dialog out of the transition's own callback. Being an action of
    // this node, it is cancelled by stopAllActions in onExit if the player leaves first.
    runAction(act::sequence(act::delay(kDialogDelay), act::call(this, &ProjectPlayer::onProjectLoadComplete)));
}

void ProjectPlayer::onProjectLoadComplete() {
    const std::string& description = project().getDescription();
    if (description.empty()) return;
    appui::InfoDialog* dialog = makeDialog();
    appui::InfoItems items = appui::InfoDialog::getLines(description);
    items.push_back({.linkText = tr("PROJECT_PLAYER_START_PLAYING_TEXT")});
    dialog->setAcceptTarget(weakCall(this, &ProjectPlayer::onStartPlayingFromDialog));
    dialog->setDismissTarget(weakCall(this, &ProjectPlayer::dismissDialog));
    addToRunningScene(dialog);
    dialog->show(items);
}

void ProjectPlayer::onStartPlayingFromDialog(Node*) {
    m_pToggle->setSelectedIndex(kStopShown);
    _startPlaying();
}

void ProjectPlayer::_startPlaying() {
    // An autostarted project with a description still shows its dialog, whose link asks for a
    // second start. Without this check that start would replace m_vStartState with positions from
    // the middle of the run.
    if (project().isRunning()) return;
    project().enableInteractions(true);
    data::CppUtil::setShouldLockOrientation(true);
    if (AppToolbar* toolbar = getToolbar()) toolbar->setVisible(false);
    // Taken before the flag is triggered, while no script of this run has moved an actor yet.
    m_vStartState = takeStartState();
    project().setPlaying(true);
    project().triggerFlag();
}

void ProjectPlayer::playSelected(MenuItem*) {
    // The toggle has already switched when this is called, so showing stop means that play was
    // just pressed.
    if (m_pToggle->getSelectedIndex() == kStopShown) return _startPlaying();

    project().enableInteractions(false);
    data::CppUtil::setShouldLockOrientation(false);
    // The toolbar comes back with the stop, so that its back and edit buttons can be reached.
    if (AppToolbar* toolbar = getToolbar()) toolbar->setVisible(true);
    if (!m_bPlayOnly) m_pEditButton->setVisible(true);
    project().setPlaying(true);
    project().stopScripts();
    // Only after stopScripts, or a script still running could move the actors away again.
    restoreStartState(m_vStartState);

    const Ref<ProjectPlayer> self = this;  // leaving lets the hub release this player
    // Autostart is tested first, so a project with both markers goes back. One with only the
    // play-only marker takes neither branch: it stays here, put back to its start, and can be
    // played again.
    if (_hasMarker(kAutostartMarker)) {
        _leavingProjectPlayer();
        DesignerNavigation::current().goBackFromPlayer();
    } else if (!m_bPlayOnly) {
        _openCopy();
    }
}

void ProjectPlayer::_openCopy() {
    _leavingProjectPlayer();
    DesignerNavigation::current().goCopyOfProject(m_sProjectDir);
}

void ProjectPlayer::editButtonPressed(MenuItem*) {
    // With an earlier copy at hand the user chooses: accept resumes that copy and cancel makes a
    // new one. Without one, a new copy is opened straight away.
    if (m_pLatestCopy) {
        appui::InfoDialog* dialog = makeDialog();
        appui::InfoItems items;
        items.push_back({.text = tr("PROJECT_PLAYER_ALREADY_CREATED_PROJECT")});
        items.push_back({.confirm = appui::InfoItem::Confirm{tr("PROJECT_PLAYER_CONTINUE_EDITING"),
                                                             tr("PROJECT_PLAYER_START_NEW")}});
        dialog->setAcceptTarget(weakCall(this, &ProjectPlayer::resumeButton));
        dialog->setCancelTarget(weakCall(this, &ProjectPlayer::buildNewButton));
        dialog->setDismissTarget(weakCall(this, &ProjectPlayer::dismissDialog));
        addToRunningScene(dialog);
        dialog->show(items);
        return;
    }
    if (!m_bPlayOnly) _openCopy();
}

void ProjectPlayer::buildNewButton(Node*) {
    if (!m_bPlayOnly) _openCopy();
}

void ProjectPlayer::resumeButton(Node*) {
    // The dialog opens without regard to m_bPlayOnly, so its handlers check it themselves.
    if (m_bPlayOnly) return;
    _leavingProjectPlayer();
    DesignerNavigation::current().goProject(m_pLatestCopy);
}

void ProjectPlayer::doFocusableKeyBackClicked() {
    // The first press only closes a dialog of the running project, and the next one leaves. The
    // reference taken below keeps this player alive until the navigation has returned.
    if (_closeRunningDialog()) return;
    const Ref<ProjectPlayer> self = this;
    _leavingProjectPlayer();
    DesignerNavigation::current().goBackFromPlayer();
}

}
