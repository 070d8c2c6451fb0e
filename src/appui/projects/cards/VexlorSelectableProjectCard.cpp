/*
 * Shows a project's screenshot and name, and passes a tap to the listener. init builds all the
 * children, and update throws them away and runs init again, so both paths give the same card. A
 * null project is accepted and gets an empty name.
 */
#include "appui/projects/cards/VexlorSelectableProjectCard.h"

#include "appui/projects/cards/ProjectCardLayout.h"
#include "data/projects/ProjectItem.h"
#include "widgets/layout/Layout.h"

namespace appui {

namespace {

using namespace projectCard;

enum Depth { kFrame = 1, kName = 2, kScreenshot = 3 };

}

bool VexlorSelectableProjectCard::init(data::ProjectItem* project, engine::Size cellSize) {
    if (!VexlorCard::init()) return false;
    m_pProject = project;
    // On a rebuild the old screenshot has already been removed, and initScreenshot must not reach
    // for it through this pointer.
    m_pScreenshot = nullptr;
    m_cardSize = frameArea(cellSize);
    layOutContent(*this, cellSize);

    m_pName = makeNameLabel();
    addChild(m_pName, kName);
    m_pFrame = makeProjectFrame(colors::kWhite);
    addChild(place(m_pFrame, Anchor::Center, m_cardSize.center()), kFrame);
    initScreenshot();
    setName(m_pName, project ? project->getName() : std::string(), m_cardSize.width - dp(10));
    setSize(m_cardSize);
    return true;
}

void VexlorSelectableProjectCard::initScreenshot() {
    if (m_pScreenshot) m_pScreenshot->removeFromParent();
    m_pScreenshot = makeScreenshot(m_pProject, m_cardSize);
    m_pFrame->addChild(m_pScreenshot, kScreenshot);
}

void VexlorSelectableProjectCard::setSize(engine::Size size) {
    setContentSize({size.width, size.height + dp(kNameStrip)});
    layOutFrameAndName(m_pFrame, m_pScreenshot, m_pName, size);
}

void VexlorSelectableProjectCard::update(data::ProjectItem* project) {
    // m_cardSize leaves out the name strip, so it is added back to get the cell size that init
    // takes.
    const engine::Size cellSize{m_cardSize.width, m_cardSize.height + dp(kNameStrip)};
    removeAllChildrenWithCleanup(true);
    init(project, cellSize);
}

void VexlorSelectableProjectCard::tableCellTouched() {
    if (m_pListener) m_pListener->onCardTouched(m_pProject);
}

}
