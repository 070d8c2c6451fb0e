/*
 * Plays a project as soon as start is called and treats both stop and back as leaving, through
 * _leave. Since the stage is not shown again after a stop, the actors' state is not recorded
 * before the run.
 */
#include "designer/players/ProjectPlayerPlayOnly.h"

#include "designer/DesignerNavigation.h"
#include "platform/CppUtil.h"
#include "runtime/scheduler/Runtime.h"
#include "widgets/layout/Layout.h"

using namespace engine;

namespace editor {

namespace {

runtime::Runtime& project() {
    return *runtime::Runtime::sharedInstance();
}

}

// For a toggle 60 dp wide the margin asked for is 55 - 30 = 25 dp. If it is granted unchanged, the
// centre lies 25 + 30 = 55 dp from the edge, as in the base class; a larger safe margin moves it
// further left.
Point ProjectPlayerPlayOnly::_togglePosition() const {
    const float width = m_pToggle->getContentSize().width;
    const float margin = appui::VexlorLayer::_getSafeMargin(dp(55) - width / 2);
    return {windowSize().width - margin - width / 2, dp(55)};
}

bool ProjectPlayerPlayOnly::start() {
    const bool loaded = _loadProject();
    reset();
    layout();
    project().enableInteractions(false);
    m_pToggle->setSelectedIndex(kStopShown);
    _startPlaying();
    return loaded;
}

void ProjectPlayerPlayOnly::_startPlaying() {
    if (project().isRunning()) return;
    project().enableInteractions(true);
    data::CppUtil::setShouldLockOrientation(true);
    project().setPlaying(true);
    project().triggerFlag();
}

void ProjectPlayerPlayOnly::_stopPlaying() {
    _stopScripts();
}

void ProjectPlayerPlayOnly::playSelected(MenuItem*) {
    if (m_pToggle->getSelectedIndex() == kStopShown) return _startPlaying();
    _leave();
}

void ProjectPlayerPlayOnly::keyBackClicked() {
    if (_closeRunningDialog()) return;
    _leave();
}

void ProjectPlayerPlayOnly::_leave() {
    // In every language the player can be left: the app shell decides which screen then shows.
    const Ref<ProjectPlayerPlayOnly> self = this;
    // Scripts are stopped and the asset path is released before navigating, while self keeps this
    // player alive through the calls.
    _stopPlaying();
    _leavingProjectPlayer();
    DesignerNavigation::current().goBackAndShowProjectDetails(m_sProjectDir);
}

// Cuts the overlap from both sides, so that the band stays centred. With a band from 0 to 400 and
// a limit of 340, beyond is 60 and the band becomes 60 to 340, its middle still at 200.
void ProjectPlayerPlayOnly::_adjustBottomControlRect(Rect& band) const {
    const float limit = m_pToggle->getPositionX() - m_pToggle->getContentSize().width / 2 - dp(20);
    const float beyond = band.maxX() - limit;
    if (beyond <= 0) return;
    band.origin.x += beyond;
    band.size.width -= 2 * beyond;
}

}
