/*
 * Gives a project screen its dimmed backdrop, its action handling and a way out when the project
 * cannot be opened. init stores the project and caption and adds the backdrop, which layout later
 * positions. onEnter checks the project and, if it is invalid, shows the open error and leaves the
 * screen on either answer. The project may be null; report and play then do nothing.
 */
#include "appui/community/details/ProjectDetailsBase.h"

#include <algorithm>

#include "appui/shell/UIController.h"
#include "data/projects/ProjectItem.h"
#include "engine/ui/MenuItem.h"
#include "util/files/Directories.h"

using namespace engine;

namespace appui {

namespace {

constexpr uint8_t kBackdropOpacity = 64;

Sprite* makeScreenshot(const data::ProjectItem* project, Size area) {
    // A project without a screenshot, or with a file that yields no sprite, falls through to a
    // white box of the given area.
    if (project && project->hasScreenshot()) {
        if (Sprite* picture = Sprite::create(project->getScreenshotFile())) return picture;
    }
    return makeBox(area, colors::kWhite);
}

}

ProjectDetailsBase::~ProjectDetailsBase() = default;

bool ProjectDetailsBase::init(data::ProjectItem* project) {
    // Stored ahead of the base init, so that whatever the base calls on this object finds both
    // set.
    m_pProject = project;
    m_sCaption = project ? project->getName() : "TITLE OF PROJECT";
    if (!VexlorLayer::init()) return false;
    if (shouldShowScreenshot()) _addBackdrop();
    return true;
}

void ProjectDetailsBase::_addBackdrop() {
    const Size window = windowSize();
    const Size below = getSizeExcludingToolbar();
    Sprite* picture = makeScreenshot(m_pProject, below);
    const Size size = picture->getContentSize();
    if (size.width > 0 && size.height > 0) {
        // The larger factor wins, so the picture fills both measures and may overflow in one. With
        // a 1000 by 800 window, 1000 by 700 below the toolbar and a 500 by 400 picture, the
        // factors are 2 and 600 / 400 = 1.5, so it is scaled by 2. The test above keeps a zero
        // size out of the division.
        picture->setScale(std::max(below.width / size.width, (2 * below.height - window.height) / size.height));
    }
    picture->setColor(colors::kWhite);
    picture->setOpacity(kBackdropOpacity);
    addChild(picture, depth::kBackground, kBackdropTag);
}

void ProjectDetailsBase::layout() {
    if (Node* backdrop = getChildByTag(kBackdropTag)) place(backdrop, Anchor::Center, windowSize().center());
}

MenuItem* ProjectDetailsBase::_makeActionItem(Node* look, int id) {
    auto* item = MenuItemLabel::create(look, weakCall(this, &ProjectDetailsBase::_onMenuItemSelected));
    item->setTag(id);
    return item;
}

bool ProjectDetailsBase::onMenuItemSelected(int id) {
    switch (id) {
        case kReport: onReport(); return true;
        case kPlay: onPlay(); return true;
        case kLike: onLike(); return true;
        // kRemix and kRemixCount have no case here, so false reports them as unhandled.
        default: return false;
    }
}

void ProjectDetailsBase::onReport() {
    if (m_pProject) reportSelected(m_pProject);
}

void ProjectDetailsBase::onPlay() {
    if (m_pProject) UIController::sharedInstance()->goPlayOnlyPlayer(m_pProject);
}

void ProjectDetailsBase::onExplore() {
    onGoBack();
}

void ProjectDetailsBase::onEnter() {
    VexlorLayer::onEnter();
    if (m_pProject && !m_pProject->isValid()) {
        const Callback<> close = weakCall(this, &ProjectDetailsBase::onCloseInvalidProjectDialog);
        _okPrompt(m_pProject->getOpenError(), {.accepted = close, .dismissed = close});
    }
}

// Validity is asked again when the prompt closes, so a project that has become valid meanwhile
// keeps its folder.
void ProjectDetailsBase::onCloseInvalidProjectDialog() {
    // Only a copy in a shared cache may go; nothing of the user's own is deleted here.
    if (m_pProject && !m_pProject->isValid() && m_pProject->isShared()) {
        runtime::Utils::removeDir(m_pProject->getDirWithoutSlash());
    }
    onGoBack();
}

}
