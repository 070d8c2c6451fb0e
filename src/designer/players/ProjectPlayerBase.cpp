/*
 * Builds the full-screen stage with its play/stop toggle and loads a project's folder into the
 * shared runtime. init stores the folder and creates the controls; a derived player's start then
 * calls _loadProject, reset and layout in that order. Runtime and viewer are shared instances, so
 * what is set on them here outlives the player. Loading may take hold of an asset search path,
 * which _leavingProjectPlayer gives up again.
 */
#include "designer/players/ProjectPlayerBase.h"

#include "data/AppFeatureFlags.h"
#include "designer/Studio.h"
#include "engine/core/FileUtils.h"
#include "platform/CppUtil.h"
#include "runtime/format/Serialize.h"
#include "runtime/format/SerializeContext.h"
#include "runtime/scheduler/Runtime.h"
#include "runtime/stage/ActorsLayer.h"
#include "runtime/stage/Stage.h"
#include "runtime/stage/StageMessageBox.h"
#include "runtime/stage/ViewerLayer.h"
#include "util/files/Files.h"
#include "widgets/buttons/ImageButton.h"
#include "widgets/layout/Layout.h"

using namespace engine;

namespace editor {

namespace {

constexpr std::string_view kShowChrome = "vexlor.showchrome";

runtime::Runtime& project() {
    return *runtime::Runtime::sharedInstance();
}

void clearMessageBox() {
    if (runtime::StageMessageBox* box = project().getStage()->getMessageBox()) {
        box->setMessage("");
        box->showMessage(false, true);
    }
}

}

bool ProjectPlayerBase::init(std::string_view projectDir) {
    if (!Designer::init()) return false;
    // Paths are later built by adding "/", so trailing slashes are cut: "/a/b//" becomes "/a/b",
    // while a lone "/" stays.
    m_sProjectDir = projectDir;
    while (m_sProjectDir.size() > 1 && m_sProjectDir.back() == '/') m_sProjectDir.pop_back();
    setKeypadEnabled(true);

    runtime::ViewerLayer* viewer = runtime::ViewerLayer::sharedInstance();
    viewer->addToParent(this, 0);
    viewer->setAnchorPoint({0, 0});
    viewer->setPosition({0, 0});

    m_pPlayItem = ImageButton::create("ide/play.png");
    m_pStopItem = ImageButton::create("ide/stop.png");
    m_pToggle = MenuItemToggle::create({m_pPlayItem, m_pStopItem});
    m_pToggle->setTarget(this, &ProjectPlayerBase::playSelected);
    m_pToggle->setAnchorPoint(Anchor::Center);
    m_pChrome = Menu::create({m_pToggle.get()});
    m_pChrome->setPosition({0, 0});
    addChild(m_pChrome, kChromeDepth);
    // _togglePosition is virtual and an override may measure m_pToggle, so it can be called only
    // once the toggle exists.
    m_pToggle->setPosition(_togglePosition());
    return true;
}

// The toggle is anchored at its centre, so this is where its middle goes: in a window 800 dp wide,
// x is 745 dp.
Point ProjectPlayerBase::_togglePosition() const {
    return {windowSize().width - dp(55), dp(55)};
}

bool ProjectPlayerBase::_hasMarker(std::string_view name) const {
    return runtime::Utils::fileExists(m_sProjectDir + "/" + std::string(name));
}

bool ProjectPlayerBase::_loadProject() {
    // Held before the project is read, so that the folder's assets can already be found while it
    // loads.
    if (data::AppFeatureFlags::appSupportsAssetDownloads()) m_assetSearchPath.hold(_getAssetDir());
    // The runtime is initialised for the new folder before its document is read, so a false result
    // does not mean that the previous project is still in place.
    project().init(m_sProjectDir + "/");
    const std::optional<std::string> text = runtime::Utils::read(m_sProjectDir + "/index.json", true);
    if (!text) return false;
    return runtime::Serialize::deserialize(*text, runtime::SerializeContext{});
}

// The viewer is attached again although init did so, since another screen may have taken the
// shared instance in the meantime. Showing the button here also undoes a "hide" that a project
// broadcast earlier.
void ProjectPlayerBase::reset() {
    runtime::ViewerLayer* viewer = runtime::ViewerLayer::sharedInstance();
    viewer->addToParent(this, 0);
    viewer->reset();
    // As in the editor, the stage's own speech runs to the right edge: nothing of the player's stands there.
    project().getStage()->getActorsLayer()->setUseRightPaddingForBgSpeechBubbles(false);
    setVisible(true);
    clearMessageBox();
    m_pToggle->setSelectedIndex(kPlayShown);
    showPlayStop(true);
    removeChildByTag(kRemovedOnResetTag);
}

// Leaves interactions switched on. A player that is not running yet has to switch them off after
// this call, as both start methods do.
void ProjectPlayerBase::layout() {
    project().enableInteractions(true);
    runtime::ViewerLayer* viewer = runtime::ViewerLayer::sharedInstance();
    viewer->setPosition({0, 0});
    viewer->setPanelSize(windowSize());
    viewer->allowEdit(false);
    m_pToggle->setScale(1);
    m_pToggle->setPosition(_togglePosition());
}

void ProjectPlayerBase::showPlayStop(bool visible) {
    m_pChrome->setVisible(visible);
}

void ProjectPlayerBase::runtimeEvent(std::string_view event, Argument first, Argument second) {
    if (event != runtime::Runtime::RT_BROADCAST || first != kShowChrome) return;
    // The broadcast's value is the second argument; any other value, or none, shows the button.
    showPlayStop(second != "hide");
}

void ProjectPlayerBase::onEnter() {
    Designer::onEnter();
    data::CppUtil::setLockOrientation(kOrientationLock);
}

// Cancels delayed calls such as the one for ProjectPlayer's description dialog, which could
// otherwise fire on a player that has left the screen.
void ProjectPlayerBase::onExit() {
    stopAllActions();
    if (m_pStopItem) m_pStopItem->stopAllActions();
    Designer::onExit();
}

void ProjectPlayerBase::_leavingProjectPlayer() {
    m_assetSearchPath.release();
}

// Closes one thing per call, the stage's question before the tagged dialog, so with both open it
// takes two presses of back to clear them.
bool ProjectPlayerBase::_closeRunningDialog() {
    if (closeStageQuestion()) return true;
    Node* dialog = Studio::sharedInstance()->getChildByTag(kRuntimeDialogTag);
    if (!dialog) return false;
    dialog->removeFromParent();
    project().getStage()->resetMessageBox();
    return true;
}

void ProjectPlayerBase::_stopScripts() {
    project().enableInteractions(false);
    data::CppUtil::setShouldLockOrientation(false);
    // Play mode stays on here, whereas the editor's ProjectRunner::onStop turns it off because
    // editing follows.
    project().setPlaying(true);
    project().stopScripts();
}

}
