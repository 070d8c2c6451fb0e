/*
 * Builds a pressable frame that holds a project's screenshot and a badge. The frame is filled
 * first and then handed to SpriteButton::init as the button's picture. A project without a
 * screenshot gets a turning spinner over the blank picture, until updateScreenshot removes it and
 * builds the picture again.
 */
#include "appui/projects/cards/ProjectInfoHeaderCard.h"

#include "appui/projects/cards/ProjectCardLayout.h"
#include "data/projects/ProjectItem.h"
#include "widgets/layout/Layout.h"
#include "widgets/pictures/ClipToFitSprite.h"

namespace appui {

namespace {

constexpr engine::Color kFrameTint = engine::Color::grey(239);
enum Depth { kScreenshot = 3, kSpinner = 4, kBadge = 10 };

}

bool ProjectInfoHeaderCard::init(data::ProjectItem* project) {
    if (!project) return false;
    m_pProject = project;
    m_pFrame = projectCard::makeProjectFrame(kFrameTint);
    m_pFrame->setAnchorPoint(Anchor::Center);
    initScreenshot();

    m_pBadge = makeSprite("projects/original-project-badge.png");
    m_pBadge->setVisible(project->isOriginalCommunityProject());
    const engine::Size frame = m_pFrame->getContentSize();
    const engine::Size badge = sizeOf(m_pBadge);
    // The badge sits over the lower right corner: a sixth of its width passes the frame's right
    // edge, and its foot is 10 points below the frame.
    m_pFrame->addChild(
        place(m_pBadge.get(), Anchor::Center, {frame.width - badge.width / 3, badge.height / 2 - dp(10)}), kBadge);

    if (!SpriteButton::init(m_pFrame, nullptr, true)) return false;
    setContentSize(frame);
    if (!project->hasScreenshot()) {
        auto* spinner = makeSprite("controls/spinner.png");
        // The spinner is a child of the card, not of the frame, because updateScreenshot looks it
        // up by tag among the card's own children.
        addChild(place(spinner, Anchor::Center, frame.center()), kSpinner, kSpinnerTag);
        spin(spinner);
    }
    return true;
}

void ProjectInfoHeaderCard::initScreenshot() {
    ClipToFitSprite* picture =
        m_pProject->hasScreenshot() ? ClipToFitSprite::create(m_pProject->getScreenshotFile()) : nullptr;
    if (!picture) picture = ClipToFitSprite::create("blank.png");
    const engine::Size frame = m_pFrame->getContentSize();
    const float margin = dp(projectCard::kFrameMargin);
    picture->setContentSize({frame.width - 2 * margin, frame.height - 2 * margin});
    m_pScreenshot = place(picture, Anchor::BottomLeft, {margin, margin});
    m_pFrame->addChild(m_pScreenshot, kScreenshot);
}

void ProjectInfoHeaderCard::updateScreenshot() {
    if (Node* spinner = getChildByTag(kSpinnerTag)) removeChild(spinner, true);
    // initScreenshot only adds a picture, so the earlier one must leave the frame first or both
    // would stay in it.
    if (m_pScreenshot) m_pScreenshot->removeFromParent();
    initScreenshot();
}

}
